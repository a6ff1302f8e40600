/*
 * A panel of three kinds of box in one row: the order facts in a form, two read-only message
 * memos, and the money amounts in a form. The constructor only builds widgets. bilgileriGoster
 * fills the facts and memos from a footer record, and toplamlariGoster fills the amounts from
 * SiparisToplami; each can be called in either order and as often as needed. Every label and memo
 * is public, with an object name matching its member.
 */
#include "account/siparisdippaneli.h"

#include "account/ayrintipenceresi.h"
#include "account/hesaplar.h"
#include "app/common/para.h"
#include "server/records/baglantiu.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

SiparisDipPaneli::SiparisDipPaneli(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("siparisdippaneli"));
    auto *alt = new QHBoxLayout(this);
    alt->setContentsMargins(0, 0, 0, 0);
    auto *bilgiKutusu = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    auto *bilgiFormu = new QFormLayout(bilgiKutusu);
    durumlbl = ayrinti::degerSatiri(bilgiFormu, QStringLiteral("Sipariş Durumu:"), "durumlbl");
    teslimcinsilbl = ayrinti::degerSatiri(bilgiFormu, QStringLiteral("Teslim Cinsi:"), "teslimcinsilbl");
    kargocinsilbl = ayrinti::degerSatiri(bilgiFormu, QStringLiteral("Kargo Cinsi:"), "kargocinsilbl");
    kargolbl = ayrinti::degerSatiri(bilgiFormu, QStringLiteral("Kargo:"), "kargolbl");
    verenlbl = ayrinti::degerSatiri(bilgiFormu, QStringLiteral("Veren:"), "verenlbl");
    // The stretch factors 3, 2, 2, 2 give the facts group a third of the row's width and each
    // other box two ninths.
    alt->addWidget(bilgiKutusu, 3);

    // Builds one titled, read-only memo box, appends it to the row and returns the memo. Because
    // it is called between the two forms, the memos sit in the middle.
    auto notKutusu = [this, alt](const QString &baslik, const char *ad) {
        auto *kutu = new QGroupBox(baslik, this);
        auto *y = new QVBoxLayout(kutu);
        auto *memo = new QPlainTextEdit(kutu);
        memo->setObjectName(QString::fromLatin1(ad));
        memo->setReadOnly(true);
        y->addWidget(memo);
        alt->addWidget(kutu, 2);
        return memo;
    };
    sizinmesaj = notKutusu(QStringLiteral("Mesajınız:"), "sizinmesaj");
    bizimmesaj = notKutusu(QStringLiteral("Siparişi Alanın Notu:"), "bizimmesaj");

    auto *tutarKutusu = new QGroupBox(QStringLiteral("Tutar"), this);
    auto *tutarFormu = new QFormLayout(tutarKutusu);
    toplamlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Toplam:"), "toplamlbl");
    indirimlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("İndirim Toplam:"), "indirimlbl");
    aratoplamlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Ara Toplam:"), "aratoplamlbl");
    vergilbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Vergi:"), "vergilbl");
    geneltoplamlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Genel Toplam:"), "geneltoplamlbl");
    // The amounts are right-aligned so their digits line up down the form.
    for (QLabel *l : { toplamlbl, indirimlbl, aratoplamlbl, vergilbl, geneltoplamlbl })
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    alt->addWidget(tutarKutusu, 2);
}

void SiparisDipPaneli::toplamlariGoster(const SiparisToplami &t)
{
    toplamlbl->setText(ParaBicimle(t.toplam));
    indirimlbl->setText(ParaBicimle(t.indirim));
    aratoplamlbl->setText(ParaBicimle(t.araToplam));
    vergilbl->setText(ParaBicimle(t.vergi));
    geneltoplamlbl->setText(ParaBicimleIkiBasamak(t.genelToplam));
}

void SiparisDipPaneli::bilgileriGoster(const TSiparisDipAyrinti &asagi, bool saticiNotu)
{
    // Values are set exactly as received, so an empty field clears what a previous order left in
    // the label.
    durumlbl->setText(asagi.FDurumu);
    teslimcinsilbl->setText(asagi.FTeslimCinsi);
    kargocinsilbl->setText(asagi.FKargoCinsi);
    kargolbl->setText(asagi.FKargo);
    verenlbl->setText(asagi.FVeren);
    sizinmesaj->setPlainText(asagi.FSizinMesaj);
    QString not_ = asagi.FBizimMesaj;
    if (saticiNotu && !asagi.FSaticiNotu.trimmed().isEmpty()) {
        for (const QString &satir :
             { QStringLiteral("----------------------"), QStringLiteral("Satıcı Notu:"), asagi.FSaticiNotu })
            not_ += (not_.isEmpty() ? QString() : QStringLiteral("\n")) + satir;
    }
    bizimmesaj->setPlainText(not_);
}
