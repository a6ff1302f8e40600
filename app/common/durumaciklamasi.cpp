/*
 * Builds the status legend strip: a caption, then for each status its icon and its label, both
 * named after the code, each pair followed by a gap, and a closing stretch that keeps the whole
 * row packed to the left.
 */
#include "app/common/durumaciklamasi.h"

#include "app/common/durumsimgesi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

QFrame *DurumAciklamasi(QWidget *parent)
{
    auto *serit = new QFrame(parent);
    auto *yatay = new QHBoxLayout(serit);
    yatay->setContentsMargins(10, 4, 10, 4);
    yatay->setSpacing(0);
    yatay->addWidget(new QLabel(QStringLiteral("Durum Açıklaması:    "), serit));
    // The order here is the display order, not code order: 5 comes before 4, and 0 comes last.
    const struct
    {
        int kod;
        QString metin;
    } durumlar[] = {
        { 1, QStringLiteral(" Stok mevcut  ") },  { 2, QStringLiteral(" Telefon Açınız  ") },
        { 3, QStringLiteral(" Yolda  ") },        { 5, QStringLiteral(" Tedarik Sürecinde ") },
        { 4, QStringLiteral(" Özel Sipariş  ") }, { 0, QStringLiteral(" Yok  ") },
    };
    for (const auto &d : durumlar) {
        auto *simge = new QLabel(serit);
        simge->setObjectName(QStringLiteral("durumsimge%1").arg(d.kod));
        simge->setPixmap(DurumSimgesi(d.kod).pixmap(18, 18));
        simge->setToolTip(DurumAnlami(d.kod));
        yatay->addWidget(simge);
        auto *yazi = new QLabel(d.metin, serit);
        yazi->setObjectName(QStringLiteral("durumyazi%1").arg(d.kod));
        yatay->addWidget(yazi);
        yatay->addSpacing(10);
    }
    yatay->addStretch(1);
    return serit;
}
