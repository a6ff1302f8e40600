#pragma once
// How the other screens reach the outstanding balances window.

#include <QObject>
#include <QPointer>

class Connection;
class QWidget;
class Tbakiyesiparisler;
struct TSonucBilgisi;

// "Sipariş Bakiyeleriniz": the session's customer, modal.
void SiparisBakiyeleriniAc(Connection &bagc, const TSonucBilgisi &sbilgi, QWidget *parent);
// "Bakiyelerini Göster": the customer `carino` on a copy of the session record, modal and maximised.
void CariBakiyeleriniAc(Connection &bagc, const TSonucBilgisi &sbilgi, int carino, QWidget *parent);

// The main window's tab: the window is made and loaded each time the tab is
// shown and destroyed when it is hidden, so every visit reloads.
class BakiyeSekmesi : public QObject
{
    Q_OBJECT

public:
    BakiyeSekmesi(Connection &bagc, const TSonucBilgisi &sbilgi, QWidget *sekme);

    Tbakiyesiparisler *pencere() const;

signals:
    // After each load on show: false when it failed (reported already).
    void yuklendi(bool basarili);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void goster();

    Connection &m_bagc;
    const TSonucBilgisi &m_sbilgi;
    QWidget *m_sekme;
    QPointer<Tbakiyesiparisler> m_pencere;
};
