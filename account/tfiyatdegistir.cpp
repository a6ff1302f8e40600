/*
 * Builds the price-change dialog with two amount fields prefilled with the line's price and
 * discount, two preview labels, and Değiştir/Vazgeç buttons that accept or reject it. The dialog
 * filters key releases of both fields and recomputes the preview through FiyatOnizle. It reads
 * each field's typed text via ParaKutusu::yazilanDeger, and the caller reads fiyat() and indirim()
 * after exec.
 */
#include "account/tfiyatdegistir.h"

#include "account/ayrintipenceresi.h"
#include "app/common/para.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// The discount is a percentage of the price: 200 at 10 gives 200 − 10·200/100 = 180 net and
// 180·1.18 = 212.40 VAT-inclusive, while a discount of 0 gives 200 and 236.
FiyatOnizleme FiyatOnizle(double fiyat, double indirim)
{
    FiyatOnizleme o;
    o.net = indirim > 0 ? fiyat - indirim * fiyat / 100 : fiyat;
    o.kdvDahil = o.net * 1.18;
    return o;
}

ParaKutusu::ParaKutusu(double enCok, QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setDecimals(2);
    setRange(0, enCok);
    setSuffix(QStringLiteral(" TL"));
    setGroupSeparatorShown(true);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Parses cleanText() with the field's own locale instead of using value(); text that does not
// parse, such as an empty field, yields 0.
double ParaKutusu::yazilanDeger() const
{
    bool tamam = false;
    const double v = locale().toDouble(cleanText(), &tamam);
    return tamam ? v : 0.0;
}

Tfiyatdegistir::Tfiyatdegistir(double fiyat, double indirim, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfiyatdegistir"));
    setWindowTitle(QStringLiteral("Fiyat Değiştir"));
    auto *dikey = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    dikey->addLayout(form);

    // The price field allows up to 999999999.99 and the discount 0 to 100; setValue clamps a
    // starting value outside the range to its nearer end.
    fiyatedit = new ParaKutusu(999999999.99, this);
    fiyatedit->setObjectName(QStringLiteral("fiyatedit"));
    fiyatedit->setValue(fiyat);
    form->addRow(QStringLiteral("Fiyat:"), fiyatedit);
    indirimedit = new ParaKutusu(100, this);
    indirimedit->setObjectName(QStringLiteral("indirimedit"));
    indirimedit->setValue(indirim);
    form->addRow(QStringLiteral("İndirim Oranı %:"), indirimedit);
    netfiyat = ayrinti::degerSatiri(form, QStringLiteral("Net Fiyat:"), "netfiyat");
    kdvdahilfiyat = ayrinti::degerSatiri(form, QStringLiteral("KDV Dahil Fiyat:"), "kdvdahilfiyat");
    for (QLabel *l : { netfiyat, kdvdahilfiyat })
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (ParaKutusu *k : { fiyatedit, indirimedit })
        k->installEventFilter(this);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    degistir = new QPushButton(QStringLiteral("Değiştir"), this);
    degistir->setObjectName(QStringLiteral("degistir"));
    vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    // Neither button becomes a default through focus, so Enter in a field does not press one.
    for (QPushButton *d : { degistir, vazgec }) {
        d->setAutoDefault(false);
        dugmeler->addWidget(d);
    }
    dikey->addLayout(dugmeler);
    connect(degistir, &QPushButton::clicked, this, &QDialog::accept);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(320);
}

void Tfiyatdegistir::onizle()
{
    const FiyatOnizleme o = FiyatOnizle(fiyat(), indirim());
    netfiyat->setText(ParaBicimleIkiBasamak(o.net));
    kdvdahilfiyat->setText(ParaBicimleIkiBasamak(o.kdvDahil));
}

bool Tfiyatdegistir::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyRelease && (nesne == fiyatedit || nesne == indirimedit))
        onizle();
    return QDialog::eventFilter(nesne, olay);
}
