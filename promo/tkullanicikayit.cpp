/*
 * A password-change request form with company details and user details, one field or two side by
 * side per grid row, and send and close buttons from dugmeSatiri. Ac takes the session and
 * connection through baglantiAl, shows the computer ID and the session's user and company names,
 * then fills the address and tax fields from the server's record for that ID. Gonder stops at the
 * first empty required field, then sends every field in one remote call and reports success.
 * SifreIstegiAc runs the whole thing modally.
 */
#include "promo/tkullanicikayit.h"

#include "app/common/async.h"
#include "app/common/mesajgoster.h"
#include "promo/uzakcagri.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel *bolumBasligi(const QString &metin, QWidget *ebeveyn)
{
    auto *l = new QLabel(metin, ebeveyn);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(15);
    l->setFont(f);
    return l;
}

} // namespace

Tkullanicikayit::Tkullanicikayit(QWidget *parent)
    : PostaPenceresi(parent)
{
    setObjectName(QStringLiteral("Tkullanicikayit"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme İsteği"));
    auto *izgara = new QGridLayout(this);
    izgara->setColumnMinimumWidth(1, 180);
    izgara->setColumnMinimumWidth(2, 180);
    // Creates the field, stores it in the member passed by reference and names it after that
    // member, so each member is set as it is placed.
    auto alan = [this](QLineEdit *&a, const char *ad) {
        a = new QLineEdit(this);
        a->setObjectName(QString::fromLatin1(ad));
        return a;
    };
    // Rows run from 0: the ID label, a section heading, seven company rows, a second heading and
    // four user rows; the buttons take the row after those.
    int satir = 0;
    lblid = new QLabel(this);
    lblid->setObjectName(QStringLiteral("lblid"));
    izgara->addWidget(lblid, satir++, 0, 1, 3);
    izgara->addWidget(bolumBasligi(QStringLiteral("Firma Bilgileri"), this), satir++, 0, 1, 3);
    // One field across both columns, or two side by side.
    auto ekle = [&](const QString &etiket, QLineEdit *a, QLineEdit *b = nullptr) {
        // Column 0 holds the caption; fields use columns 1 and 2, which keep a minimum width of
        // 180 each.
        izgara->addWidget(new QLabel(etiket, this), satir, 0);
        if (b) {
            izgara->addWidget(a, satir, 1);
            izgara->addWidget(b, satir, 2);
        } else {
            izgara->addWidget(a, satir, 1, 1, 2);
        }
        ++satir;
    };
    ekle(QStringLiteral("Firma Adı:"), alan(firmaadi, "firmaadi"));
    ekle(QStringLiteral("Adres:"), alan(adres1, "adres1"));
    ekle(QStringLiteral("Adres2:"), alan(adres2, "adres2"));
    ekle(QStringLiteral("İlçe/Şehir:"), alan(ilce, "ilce"), alan(sehir, "sehir"));
    ekle(QStringLiteral("Telefon/Fax:"), alan(telefon, "telefon"), alan(fax, "fax"));
    ekle(QStringLiteral("Vergi Dairesi / No:"), alan(vd, "vd"), alan(vn, "vn"));
    ekle(QStringLiteral("Yetkili:"), alan(yetkili, "yetkili"));
    izgara->addWidget(bolumBasligi(QStringLiteral("Kullanıcı Bilgileri"), this), satir++, 0, 1, 3);
    ekle(QStringLiteral("Kullanıcı Adı:"), alan(kullaniciadi, "kullaniciadi"));
    ekle(QStringLiteral("Şifre:"), alan(sifre, "sifre"));
    ekle(QStringLiteral("Mail:"), alan(mail, "mail"));
    ekle(QStringLiteral("Kargo Ambar:"), alan(kargoambar, "kargoambar"));

    izgara->addLayout(dugmeSatiri(), satir, 0, 1, 3);
    connect(gonder, &QPushButton::clicked, this, &Tkullanicikayit::Gonder);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
}

void Tkullanicikayit::Ac(const TSonucBilgisi &bilgi, const Connection &baglanti)
{
    // Runs first; the lines after it read con, Bilgim and m_idsi.
    baglantiAl(bilgi, baglanti);
    lblid->setText(QStringLiteral("Bilgisayar ID: ") + m_idsi);
    kullaniciadi->setText(Bilgim.FADI);
    firmaadi->setText(Bilgim.FCariAdi);
    try {
        UzaktanCagir(*con, true, [&](TServerMethods1Client &p) {
            const TMobilCariBilgisi *c = p.MobilCariBilgisiGetir(0, m_idsi);
            // With no record the address fields stay empty. A thrown failure also leaves them as
            // they are and is reported through GenelHataRaporu.
            if (!c)
                return;
            adres1->setText(c->FADRES1);
            adres2->setText(c->FADRES2);
            ilce->setText(c->FILCE);
            sehir->setText(c->FSEHIR);
            telefon->setText(c->FTEL1);
            fax->setText(c->FFAX1);
            vd->setText(c->FVERGIDAIRESI);
            vn->setText(c->FVERGINO);
        });
    } catch (...) {
        GenelHataRaporu(std::current_exception());
    }
}

void Tkullanicikayit::Gonder()
{
    // Checked in this order and only these nine; Adres2, fax, tax office and number, and Kargo
    // Ambar may stay empty.
    const std::pair<QLineEdit *, const char *> zorunlu[] = {
        { firmaadi, "Firma Adı boş olamaz !" },
        { adres1, "Adres boş olamaz !" },
        { ilce, "İlçe Adı boş olamaz !" },
        { sehir, "Şehir Adı boş olamaz !" },
        { telefon, "Telefon  boş olamaz !" },
        { yetkili, "Yetkili  boş olamaz !" },
        { kullaniciadi, "Kullanıcı  boş olamaz !" },
        { sifre, "Şifre  boş olamaz !" },
        { mail, "Mail  boş olamaz !" },
    };
    // The first field for which bos returns true ends the send, so later fields are not checked.
    for (const auto &[a, mesaj] : zorunlu)
        if (bos(a, QString::fromUtf8(mesaj)))
            return;
    try {
        const bool gitti = UzaktanCagir(*con, true, [&](TServerMethods1Client &p) {
            p.MailGonserCari(m_idsi, QStringLiteral("Şifre Değiştirme İsteği"), firmaadi->text(), adres1->text(),
                             adres2->text(), ilce->text(), sehir->text(), telefon->text(), fax->text(), vd->text(),
                             vn->text(), yetkili->text(), kullaniciadi->text(), sifre->text(), mail->text(),
                             kargoambar->text());
        });
        // The success message appears only when UzaktanCagir reports that the call went through; a
        // thrown error goes to GenelHataRaporu instead.
        if (gitti)
            BilgiGoster(QStringLiteral("İsteğiniz Gönderildi!"), this);
    } catch (...) {
        GenelHataRaporu(std::current_exception());
    }
}

// Stack-allocated and modal: returns only after the form is closed, and gives no result back.
void SifreIstegiAc(QWidget *sahip, const TSonucBilgisi &bilgi, const Connection &baglanti)
{
    Tkullanicikayit f(sahip);
    f.Ac(bilgi, baglanti);
    f.exec();
}
