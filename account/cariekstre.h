#pragma once
// The page "Cari Ekstre": the statement of the customer worked for, loaded
// anew in the background each time the page is shown, with the running
// balance the client computes in the server's row order; "Hareket İncele"
// (or a double-click) opens the invoice or collection behind a movement.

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

class CariEkstre : public QObject
{
    Q_OBJECT

public:
    struct Denetimler
    {
        MesgulGosterge *gifekstre = nullptr;
        QWidget *sccariekstre = nullptr; // the grid is made on it
    };

    CariEkstre(Connection &bagc, TSonucBilgisi &sbilgi, Denetimler denetimler, QObject *parent = nullptr);
    ~CariEkstre() override;

    // Each time the page becomes the current one.
    void SayfaGosterildi();
    bool yukleniyor() const;

    // The focused movement's detail: a collection or an invoice, else nothing.
    void HareketIncele();

    ResultTable EKSTRE;
    Izgara *izgara = nullptr;
    QMenu *popup = nullptr;
    QAction *hareketIncele = nullptr;

signals:
    // After each load, its failure message already answered.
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
