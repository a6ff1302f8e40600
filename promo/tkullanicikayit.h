#pragma once
// "Şifre Değiştirme İsteği": the customer's firm data, prefilled from the
// server, and the user data the user asks for, sent as a request mail.

#include "promo/postapenceresi.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Tkullanicikayit : public PostaPenceresi
{
    Q_OBJECT
public:
    explicit Tkullanicikayit(QWidget *parent = nullptr);
    // Prefills the fields; a connection failure is told and leaves the server's fields empty.
    void Ac(const TSonucBilgisi &bilgi, const Connection &baglanti);

    QLabel *lblid = nullptr;
    QLineEdit *firmaadi = nullptr, *adres1 = nullptr, *adres2 = nullptr, *ilce = nullptr, *sehir = nullptr,
              *telefon = nullptr, *fax = nullptr, *vd = nullptr, *vn = nullptr, *yetkili = nullptr,
              *kullaniciadi = nullptr, *sifre = nullptr, *mail = nullptr, *kargoambar = nullptr;

private:
    void Gonder();
};

void SifreIstegiAc(QWidget *sahip, const TSonucBilgisi &bilgi, const Connection &baglanti);
