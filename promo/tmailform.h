#pragma once
// "Mail Gönder": a subject and a free text, sent on a worker over the window's
// own connection together with the customer's stored details. The window stays
// open after a send and cannot be closed while one is going.

#include "promo/postapenceresi.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tmailform : public PostaPenceresi
{
    Q_OBJECT
public:
    explicit Tmailform(QWidget *parent = nullptr);
    void Ac(const TSonucBilgisi &bilgi, const Connection &baglanti);

    QLineEdit *baslik = nullptr; // "Konu:"
    QPlainTextEdit *konu = nullptr; // "Mail:"

    bool gonderiliyor() const;

    void reject() override; // also Escape and the title bar's close

private:
    void Gonder();
};

// Creates the window for the main window's menu and shows it modally.
void MailFormuAc(QWidget *sahip, const TSonucBilgisi &bilgi, const Connection &baglanti);
