/*
 * Opens the outstanding balances window in three ways. The two modal openers build it on the
 * stack, prepare it for their kind of caller, load it and run exec(), so it is destroyed when they
 * return. The tab version holds it through a QPointer, building it on show and deleting it on
 * hide.
 */
#include "account/bakiyeacici.h"

#include "account/tbakiyesiparisler.h"

#include <QEvent>
#include <QVBoxLayout>

void SiparisBakiyeleriniAc(Connection &bagc, const TSonucBilgisi &sbilgi, QWidget *parent)
{
    Tbakiyesiparisler pencere(bagc, sbilgi, parent);
    pencere.AcilisaHazirla(Tbakiyesiparisler::Acan::SiparisBakiyeleri);
    pencere.BakiyeAlalim();
    pencere.exec();
}

void CariBakiyeleriniAc(Connection &bagc, const TSonucBilgisi &sbilgi, int carino, QWidget *parent)
{
    TSonucBilgisi bilgi;
    // Working on a copy leaves the caller's session record unchanged while the window shows
    // another customer.
    bilgi.Kopyala(sbilgi);
    bilgi.FCARINO = carino;
    Tbakiyesiparisler pencere(bagc, bilgi, parent);
    pencere.AcilisaHazirla(Tbakiyesiparisler::Acan::CariBakiyeleri);
    pencere.BakiyeAlalim();
    pencere.exec();
}

BakiyeSekmesi::BakiyeSekmesi(Connection &bagc, const TSonucBilgisi &sbilgi, QWidget *sekme)
    : QObject(sekme)
    , m_bagc(bagc)
    , m_sbilgi(sbilgi)
    , m_sekme(sekme)
{
    // The window is later added to this layout, so one with zero margins is made when the tab has
    // none.
    if (!sekme->layout()) {
        auto *l = new QVBoxLayout(sekme);
        l->setContentsMargins(0, 0, 0, 0);
    }
    sekme->installEventFilter(this);
}

Tbakiyesiparisler *BakiyeSekmesi::pencere() const
{
    return m_pencere.data();
}

bool BakiyeSekmesi::eventFilter(QObject *nesne, QEvent *olay)
{
    // Only non-spontaneous show and hide events count here, the ones Qt sends when the application
    // changes visibility, as on a tab switch. Window-system events such as minimising are ignored.
    if (nesne == m_sekme && !olay->spontaneous()) {
        if (olay->type() == QEvent::Show && !m_pencere)
            goster();
        else if (olay->type() == QEvent::Hide)
            delete m_pencere.data();
    }
    return QObject::eventFilter(nesne, olay);
}

void BakiyeSekmesi::goster()
{
    m_pencere = new Tbakiyesiparisler(m_bagc, m_sbilgi, m_sekme);
    m_pencere->AcilisaHazirla(Tbakiyesiparisler::Acan::Sekme);
    m_sekme->layout()->addWidget(m_pencere);
    const bool basarili = m_pencere->BakiyeAlalim();
    // The window is shown even when the load failed; the result goes out in the signal.
    m_pencere->show();
    emit yuklendi(basarili);
}
