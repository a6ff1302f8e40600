#pragma once
// "Raporlar": the logged-in user's two date-range reports, the orders received
// grouped by the seller who took them and the stock items sold. "Göster" runs
// the report of the page in front; the other page keeps its rows.

#include "server/records/baglantiu.h"
#include "server/resulttable.h"

#include <QDialog>

#include <memory>

class Connection;
class Izgara;
class QDateEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class Traporform : public QDialog
{
    Q_OBJECT

public:
    // `sbilgi` must outlive the window.
    Traporform(std::unique_ptr<Connection> bag, const TSonucBilgisi &sbilgi, QWidget *parent = nullptr);
    ~Traporform() override;

    // The active page's report. False when the connection could not be opened
    // (silently: the page stays as it was) or the call failed (reported).
    bool Goster();

    ResultTable siparis; // RaporAlinanSiparisler
    ResultTable stok; // RaporEnCokSatilanStoklar

    QTabWidget *sayfalar = nullptr;
    QWidget *siparisSayfasi = nullptr; // "Alınan Siparişler"
    QWidget *stokSayfasi = nullptr; // "Satılan Stoklar"
    Izgara *siparisIzgara = nullptr;
    Izgara *stokIzgara = nullptr;
    QDateEdit *tarih1 = nullptr;
    QDateEdit *tarih2 = nullptr;
    QPushButton *gosterDugmesi = nullptr;

private:
    std::unique_ptr<Connection> m_bag;
    const TSonucBilgisi &m_sbilgi;
};

// Opens the window modally and maximised on a private copy of the main connection.
void RaporlariAc(Connection &bagc, const TSonucBilgisi &sbilgi, QWidget *parent);
