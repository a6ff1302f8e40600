#pragma once
// The page "Önceki Siparişler": the orders of the customer worked for, loaded
// anew in the background each time the page is shown; "Siparişi İncele" (or a
// double-click) opens an order's detail.

#include "server/resulttable.h"

#include <QObject>

class Connection;
class Izgara;
class MesgulGosterge;
class QAction;
class QMenu;
class QWidget;
class SekmeYukleme;
struct TSonucBilgisi;

class OncekiSiparisler : public QObject
{
    Q_OBJECT

public:
    struct Denetimler
    {
        MesgulGosterge *gifoncekiler = nullptr;
        QWidget *sonceki = nullptr; // the grid is made on it
    };

    OncekiSiparisler(Connection &bagc, TSonucBilgisi &sbilgi, Denetimler denetimler, QObject *parent = nullptr);
    ~OncekiSiparisler() override;

    void SayfaGosterildi();
    bool yukleniyor() const;

    // The focused order's detail window; nothing without a focused row.
    void SiparisiIncele();

    ResultTable ONCEKILER;
    Izgara *izgara = nullptr;
    QMenu *popup = nullptr;
    QAction *siparisiIncele = nullptr;
    // The windows of the outstanding balances and of every order movement
    // connect here; disabled until they do.
    QAction *siparisBakiyeleri = nullptr;
    QAction *tumSiparisler = nullptr;

signals:
    void yuklendi(bool hata);

private:
    void grideKur();
    bool getir(); // worker
    void yuklemeBitti();

    Connection &m_bagc;
    TSonucBilgisi &m_sbilgi;
    Denetimler m_d;
    SekmeYukleme *m_yukleme = nullptr;
    qint32 m_carino = 0; // taken on the UI thread before each fetch
};
