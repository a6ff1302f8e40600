#pragma once
// "Sipariş Ayrıntısı": the lines of one order with its status, delivery and
// cargo, the two notes, and totals the client computes from the lines.

#include "server/records/baglantiu.h"
#include "server/resulttable.h"

#include <QDialog>

class Connection;
class Izgara;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class SiparisDipPaneli;

class Tayrinti_siparis : public QDialog
{
    Q_OBJECT

public:
    Tayrinti_siparis(Connection &bagc, const TSonucBilgisi &sbilgi, QWidget *parent = nullptr);
    ~Tayrinti_siparis() override;

    // Creates the window, loads the order, shows it modally.
    static void Ac(Connection &bagc, const TSonucBilgisi &sbilgi, qint32 idno, QWidget *parent);

    // The lines and the footer record, each over its own connection check; a
    // load that cannot connect leaves its part empty. Then SepetHesapla.
    void Yukle(qint32 idno);
    // The totals shown, the footer labels and notes filled, the window placed.
    void SepetHesapla();

    ResultTable sepet; // SiparisAyrintisi2
    TSiparisDipAyrinti asagi; // SiparisAytintisiDip

    Izgara *izgara = nullptr;
    SiparisDipPaneli *dip = nullptr;
    // The footer's labels and memos (dip's).
    QLabel *toplamlbl = nullptr, *indirimlbl = nullptr, *aratoplamlbl = nullptr, *vergilbl = nullptr,
           *geneltoplamlbl = nullptr;
    QLabel *durumlbl = nullptr, *teslimcinsilbl = nullptr, *kargocinsilbl = nullptr, *kargolbl = nullptr,
           *verenlbl = nullptr;
    QPlainTextEdit *sizinmesaj = nullptr; // "Mesajınız:"
    QPlainTextEdit *bizimmesaj = nullptr; // "Siparişi Alanın Notu:", the seller's note below it
    QPushButton *kapat = nullptr;
    QPushButton *excelkaydet = nullptr;

private:
    Connection &m_bagc;
    const TSonucBilgisi &m_sbilgi;
};
