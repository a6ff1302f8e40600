/*
 * Provides a spin box for a new remaining quantity and the dialog that shows a balance line around
 * it. BakiyeKutusu lets a value outside 1–1000 be typed and pulls it into the range only on focus
 * loss, on Enter or in fixup. Enter with a typed value above 0 emits girildi, which accepts the
 * dialog. Tbakiyedegistir fills read-only labels from a BakiyeSatiri, and the caller reads the
 * result with yeniBakiye.
 */
#include "account/tbakiyedegistir.h"

#include "account/ayrintipenceresi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

BakiyeKutusu::BakiyeKutusu(QWidget *parent)
    : QSpinBox(parent)
{
    setRange(enAz, enCok);
    setValue(enAz);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int BakiyeKutusu::yazilanDeger() const
{
    bool tamam = false;
    const int v = locale().toInt(cleanText(), &tamam);
    // Text the locale cannot read as a whole number, such as an emptied field, counts as 1.
    return tamam ? v : 1;
}

int BakiyeKutusu::araliktaDeger() const
{
    return std::clamp(yazilanDeger(), enAz, enCok);
}

QValidator::State BakiyeKutusu::validate(QString &metin, int &) const
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return QValidator::Intermediate;
    // Allowing at most nine digits keeps toInt at or below 999,999,999, inside int; signs,
    // separators and letters are rejected.
    if (t.size() > 9 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return QValidator::Invalid;
    const int v = t.toInt();
    // Out-of-range numbers are Intermediate rather than Invalid, so 2000 or 0 can stay in the
    // field until it is pulled into the range.
    return v >= enAz && v <= enCok ? QValidator::Acceptable : QValidator::Intermediate;
}

void BakiyeKutusu::fixup(QString &metin) const
{
    metin = locale().toString(araliktaDeger());
}

void BakiyeKutusu::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A typed 0 (or nothing valid above it) does not accept.
        if (yazilanDeger() > 0) {
            // Set before the signal, so a slot that reads yeniBakiye sees the value in range: a
            // typed 1500 is accepted as 1000.
            setValue(araliktaDeger());
            emit girildi();
        }
        // Enter is consumed even when nothing is accepted, so it never reaches the dialog.
        e->accept();
        return;
    }
    QSpinBox::keyPressEvent(e);
}

void BakiyeKutusu::focusOutEvent(QFocusEvent *e)
{
    setValue(araliktaDeger());
    QSpinBox::focusOutEvent(e);
}

Tbakiyedegistir::Tbakiyedegistir(const BakiyeSatiri &satir, int musteriTipi, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Tbakiyedegistir"));
    setWindowTitle(QStringLiteral("Bakiye Değiştir"));
    auto *dikey = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    dikey->addLayout(form);
    const QLocale yerel;
    auto sayi = [&yerel](double v) { return yerel.toString(v, 'g', QLocale::FloatingPointShortest); };
    const struct
    {
        const char *baslik;
        const char *ad;
        QString deger;
    } satirlar[] = {
        { "Barkod:", "barkod", satir.barkod },
        { "Açıklama:", "aciklama", satir.aciklama },
        { "Finish Kod:", "finishkod", satir.finishKod },
        { "Marka:", "marka", satir.marka },
        { "Model:", "model", satir.model },
        { "Alınan sipariş:", "alinansiparis", sayi(satir.miktar) },
        { "Teslim Edilen:", "teslimedilen", sayi(satir.teslimEdilen) },
        { "Eski bakiye:", "eskibakiye", sayi(satir.kalan) },
        { "Elimizde:", "elimizde", satir.eldeki },
    };
    for (const auto &s : satirlar) {
        QLabel *l = ayrinti::degerSatiri(form, QString::fromUtf8(s.baslik), s.ad);
        l->setText(s.deger);
        // The stock-on-hand label is found by its object name so it can be hidden below.
        if (QByteArray(s.ad) == "elimizde")
            elimizde = l;
    }
    elimizde->setVisible(musteriTipi != 0);

    yenibakiye = new BakiyeKutusu(this);
    yenibakiye->setObjectName(QStringLiteral("yenibakiye"));
    form->addRow(QStringLiteral("Yeni bakiye:"), yenibakiye);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    degistir = new QPushButton(QStringLiteral("Değiştir"), this);
    degistir->setObjectName(QStringLiteral("degistir"));
    vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    for (QPushButton *d : { degistir, vazgec }) {
        // No button becomes the dialog's default, so Enter accepts only through girildi.
        d->setAutoDefault(false);
        dugmeler->addWidget(d);
    }
    dikey->addLayout(dugmeler);
    connect(degistir, &QPushButton::clicked, this, &QDialog::accept);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(yenibakiye, &BakiyeKutusu::girildi, this, &QDialog::accept);
    // Focus and selection let a typed number replace the initial 1.
    yenibakiye->setFocus();
    yenibakiye->selectAll();
}
