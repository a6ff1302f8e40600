// Outstanding order balances and their changes, every order line of a
// customer, and the logged-in user's two date-range reports.
//
// BakiyelerVer2 and TumSiparislerVer carry no session record, like the account
// methods: the session's user must be one who may act for the customer named. The changes and the reports carry the
// record and act only for the customers its user may act for.
#include "appserver/rpcerror.h"
#include "appserver/siparisdurumu.h"
#include "appserver/siparisyolu.h"
#include "appserver/storage.h"
#include "appserver/yetki.h"
#include "appserver/yontemkatalogu.h"

#include <cmath>

namespace appserver {
namespace {

// Positions shared by the three changes.
enum : int { Kayit, Stokno, SepetSirano, SiparisSirano, Adet, Bakiye, Barkod, Fiyat, Oran };

void cariVarMi(Cagri &c, int carino)
{
    if (!c.storage.cari(carino))
        throw RpcError::server("Cari bulunamadı");
    oturumCarisi(c, carino);
}

enum class Degisiklik { Sil, Miktar, Fiyat };

// The line the call names, once the caller may act for its customer and the
// item sent is the line's (the price change sends no item number).
void bakiyeDegistir(Cagri &c, Yanit &y, Degisiklik tur)
{
    const Kullanici k = dogrulanmisKullanici(c.storage, c.kayit(Kayit));
    if (tur == Degisiklik::Fiyat && k.tip != 2)
        throw RpcError::server("Fiyat değiştirme yetkiniz yok");
    const int sirano = c.int32(SiparisSirano);
    const auto satir = c.storage.bakiyeSatiri(sirano);
    if (!satir)
        throw RpcError::server("Sipariş satırı bulunamadı");
    // A line never changes customer, so the check holds inside the write below.
    if (!cariyeErisir(c.storage, k, satir->carino))
        throw RpcError::server("Bu cari hesap için işlem yetkiniz yok");
    const int stokno = c.int32(Stokno);
    const std::string &barkod = c.metin(Barkod);
    const double bakiye = c.sayi(Bakiye);
    const double fiyat = tur == Degisiklik::Fiyat ? c.sayi(Fiyat) : 0;
    const double oran = tur == Degisiklik::Fiyat ? c.sayi(Oran) : 0;
    if (tur == Degisiklik::Fiyat && !(fiyat > 0 && fiyat <= 1e9))
        throw RpcError::server("Fiyat sıfırdan büyük olmalıdır");
    if (tur == Degisiklik::Fiyat && !(oran >= 0 && oran <= 100))
        throw RpcError::server("İndirim oranı 0 ile 100 arasında olmalıdır");

    c.storage.bakiyeGuncelle(sirano, [&](BakiyeSatiri &s) {
        if ((tur != Degisiklik::Fiyat || stokno != 0) && stokno != s.stokno)
            throw RpcError::server("Stok bu sipariş satırının stoku değil");
        if (barkod != s.barkod)
            throw RpcError::server("Barkod bu sipariş satırının barkodu değil");
        if (s.siparisDurumu >= Tamamlandi)
            throw RpcError::server("Tamamlanmış siparişin satırı değiştirilemez");
        if (!(s.kalan() > 0))
            throw RpcError::server("Bu sipariş satırında kalan bakiye yok");
        switch (tur) {
        case Degisiklik::Sil:
            s.iptal = s.miktar - s.teslimEdilen;
            break;
        case Degisiklik::Miktar: {
            const double enCok = s.miktar - s.teslimEdilen;
            if (!(bakiye >= 1 && bakiye <= enCok && bakiye == std::floor(bakiye)))
                throw RpcError::server("Yeni bakiye 1 ile " + std::to_string(int(enCok))
                                       + " arasında bir tam sayı olmalıdır");
            s.iptal = enCok - bakiye;
            break;
        }
        case Degisiklik::Fiyat:
            s.fiyat = fiyat;
            s.oranlar = { oran, 0, 0, 0 };
            break;
        }
    });
    y.tamsayi(1);
}

RaporAraligi aralik(Cagri &c)
{
    const Kullanici k = dogrulanmisKullanici(c.storage, c.kayit(0));
    RaporAraligi a;
    a.kapsam = cariKapsami(k);
    a.ilk = c.gun(1);
    a.son = c.gun(2);
    if (a.ilk > a.son)
        std::swap(a.ilk, a.son);
    return a;
}

} // namespace

void bakiyeYontemleri(YontemKatalogu &kat)
{
    kat.uygula("BakiyelerVer2", [](Cagri &c, Yanit &y) {
        const int carino = c.int32(0);
        cariVarMi(c, carino);
        y.ham(c.storage.bakiyeSatirlari(carino));
    });
    kat.uygula("TumSiparislerVer", [](Cagri &c, Yanit &y) {
        const int carino = c.int32(0);
        cariVarMi(c, carino);
        y.ham(c.storage.tumSiparisSatirlari(carino, c.int32(1)));
    });

    kat.uygula("BakiyeDuzenle", [](Cagri &c, Yanit &y) { bakiyeDegistir(c, y, Degisiklik::Sil); });
    kat.uygula("BakiyeDegistir", [](Cagri &c, Yanit &y) { bakiyeDegistir(c, y, Degisiklik::Miktar); });
    kat.uygula("BakiyeFiyatDegistir", [](Cagri &c, Yanit &y) { bakiyeDegistir(c, y, Degisiklik::Fiyat); });

    kat.uygula("RaporAlinanSiparisler", [](Cagri &c, Yanit &y) { y.ham(c.storage.alinanSiparisler(aralik(c))); });
    kat.uygula("RaporEnCokSatilanStoklar", [](Cagri &c, Yanit &y) { y.ham(c.storage.satilanStoklar(aralik(c))); });
}

} // namespace appserver
