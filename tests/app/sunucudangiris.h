#pragma once
// The main window's login step against a real tarnevooto-server: the session
// record the server keeps for this workstation (registered by the test), its
// user kind replaced when a test asks for another. The opening slides the
// server's demo data holds are not shown: these tests look at other screens.

#include "app/common/baglantikontrol.h"
#include "app/common/makine.h"
#include "app/girisbilgisi.h"
#include "app/tform1.h"
#include "promo/tacilisreklam.h"
#include "server/tservermethods1client.h"

inline void SunucudanGirisKur(quint16 port, int tip = 0)
{
    setAcilisReklamAcici([](QWidget *, const TSonucBilgisi &, const Connection &) { return std::optional<QString>(); });
    TForm1::setGirisAdimi([port, tip](Connection &bagc, TSonucBilgisi &sbilgi) {
        bagc.setParam(QStringLiteral("Port"), QString::number(port));
        if (!BaglantiKontrol(bagc, false))
            return false;
        {
            TServerMethods1Client proxy(&bagc);
            sbilgi.Kopyala(*proxy.BuyukGetir(BilgisayarIdAl()));
        }
        bagc.close();
        sbilgi.FDisip = QStringLiteral("127.0.0.1");
        if (tip)
            sbilgi.FMusteriTipi = tip;
        return true;
    });
}

// A test's own connection speaks for the user this workstation is registered
// to, as the program's connection does after the login.
inline void GirisliBaglanti(Connection &c)
{
    c.setIdentity({ BilgisayarIdAl().toStdString(), 0, {} });
    if (!BaglantiKontrol(c, false))
        return;
    TSonucBilgisi k;
    {
        TServerMethods1Client p(&c);
        k.Kopyala(*p.BuyukGetir(BilgisayarIdAl()));
    }
    c.close();
    k.FBILGISAYARID = BilgisayarIdAl();
    KimlikBagla(c, k);
}
