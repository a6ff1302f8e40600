#pragma once
// "Bakiye Siparişler": the customer's order lines not yet fully delivered,
// with the totals over all of them, the state and notes of the focused line's
// order, and the changes a line's balance allows (delete, a new remaining
// quantity, for one kind of user a new price). Embedded in the main window's
// tab or opened modally; every change is one call, then the list is fetched anew.

#include "server/records/baglantiu.h"
#include "server/resulttable.h"

#include <QDialog>

#include <functional>

class Connection;
class Izgara;
class QAction;
class QFrame;
class QMenu;
class QPushButton;
class SiparisDipPaneli;
class TServerMethods1Client;

class Tbakiyesiparisler : public QDialog
{
    Q_OBJECT

public:
    // Where the window is opened from: the main window's tab, the previous
    // orders' (and the stock list's) "Sipariş Bakiyeleriniz", the customer
    // list's "Bakiyelerini Göster".
    enum class Acan { Sekme, SiparisBakiyeleri, CariBakiyeleri };

    // `bilgi`'s CARINO is the customer; both must outlive the window.
    Tbakiyesiparisler(Connection &bagim, const TSonucBilgisi &bilgi, QWidget *parent = nullptr);
    ~Tbakiyesiparisler() override;

    // The columns and the price action by opener and user kind, and the frame.
    void AcilisaHazirla(Acan acan);
    // The lines, their totals and the focused line's order. False after a
    // failure, which went to the general error report; the list is as it was.
    bool BakiyeAlalim();
    // Left 50, screen width − 100, screen height − 150.
    void Goster();

    void BakiyeyiSil();
    void BakiyeDegistir();
    void FiyatDegistir();

    // The width the layout rule compares; 0 (the default) is the window's screen.
    void setEkranGenisligi(int piksel);
    int ekranGenisligi() const;
    // Wider screens than this weigh the columns, narrower ones fit them to their content.
    static constexpr int darEkranSiniri = 1152;
    void sutunDuzeni();

    ResultTable bakiyesepet; // BakiyelerVer2
    TSiparisDipAyrinti asagi; // the focused line's order

    Izgara *izgara = nullptr;
    SiparisDipPaneli *dip = nullptr;
    QFrame *durumAciklamasi = nullptr;
    QMenu *popup = nullptr;
    QAction *bakiyeyiSil = nullptr, *bakiyeDegistir = nullptr, *fiyatDegistir = nullptr;
    QPushButton *kapat = nullptr;
    QPushButton *excelkaydet = nullptr;

    // Embedded in the tab, Escape must not hide the list.
    void reject() override;

private:
    // Opens the main connection (no retries, no message), calls, closes. An
    // error of the open or the call goes to the general error report: false.
    bool cagir(const std::function<void(TServerMethods1Client &proxy)> &cagri);
    void odakDegisti(int satir);
    // A fresh copy of the window's session record for a changing call.
    std::unique_ptr<TSonucBilgisi> bilgiKopyasi() const;

    Connection &m_bagim;
    const TSonucBilgisi &m_bilgi;
    int m_ekranGenisligi = 0;
    int m_odakSatiri = -1; // the line whose order the footer shows
    int m_dipYuklemesi = 0; // footer loads so far
};
