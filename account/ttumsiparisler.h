#pragma once
// "Sipariş Hareketleri": every order line of the customer worked for, or only
// those of one stock item, with what was delivered and what is still open.
// Loaded once before it is shown, on a private copy of the main connection.

#include "server/records/baglantiu.h"
#include "server/resulttable.h"

#include <QDialog>

#include <memory>

class Connection;
class Izgara;
class QPushButton;

class Ttumsiparisler : public QDialog
{
    Q_OBJECT

public:
    // `bilgi`'s CARINO is the customer; it must outlive the window. stokno 0: every item.
    Ttumsiparisler(std::unique_ptr<Connection> bagim, const TSonucBilgisi &bilgi, qint32 stokno,
                   QWidget *parent = nullptr);
    ~Ttumsiparisler() override;

    // The columns the user kind sees: kinds 1 and 2 the stock on hand, kind 3 no status.
    void KullaniciTipineUyarla();
    // Opens the connection (no retries), calls TumSiparislerVer, closes. False
    // after a failure, which went to the general error report.
    bool Getir();
    // 50,50, screen width − 100, screen height − 150.
    void Goster();

    qint32 stokno() const { return m_stokno; }

    ResultTable bakiyesepet; // TumSiparislerVer
    Izgara *izgara = nullptr;
    QPushButton *kapat = nullptr;
    QPushButton *excelkaydet = nullptr;

private:
    std::unique_ptr<Connection> m_bagim;
    const TSonucBilgisi &m_bilgi;
    qint32 m_stokno = 0;
};

// Opens the window modally for the session's customer and the item (0: all of
// them); a failed load is reported and the window is not shown.
void TumSiparisleriAc(Connection &bagc, const TSonucBilgisi &sbilgi, qint32 stokno, QWidget *parent);
