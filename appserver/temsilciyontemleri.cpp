// The representative's desk: customers by search and by pipeline state, the
// counts on its buttons, and its PDF reports.
#include "appserver/raporlar.h"
#include "appserver/rpcerror.h"
#include "appserver/siparisdurumu.h"
#include "appserver/siparisyolu.h"
#include "appserver/storage.h"
#include "appserver/turkcekatla.h"
#include "appserver/yetki.h"
#include "appserver/yontemkatalogu.h"

#include "server/records/kayitjson.h"

#include <cmath>
#include <utility>

namespace appserver {

// The desk's customer lists and counts are for representatives only.
static Kullanici temsilci(Cagri &c)
{
    Kullanici k = dogrulanmisKullanici(c.storage, c.kayit(0));
    if (!temsilciMi(k))
        throw RpcError::server("Bu işlem yalnızca satış temsilcileri içindir");
    return k;
}

void temsilciYontemleri(YontemKatalogu &kat)
{
    kat.uygula("CariAra", [](Cagri &c, Yanit &y) {
        const Kullanici k = temsilci(c);
        CariSuzgeci s;
        s.katli = katla(kirp(c.metin(1)));
        y.ham(c.storage.cariListesi(cariKapsami(k), s));
    });

    kat.uygula("CariSepetVer", [](Cagri &c, Yanit &y) {
        const Kullanici k = temsilci(c);
        const int n = c.int32(1);
        if (n < 1 || n > 7)
            throw RpcError::server("Geçersiz liste numarası: " + std::to_string(n));
        CariSuzgeci s;
        s.tur = n == 1 ? CariSuzgeci::Sepetli : CariSuzgeci::Durumlu;
        s.durum = listeDurumu(n);
        y.ham(c.storage.cariListesi(cariKapsami(k), s));
    });

    // The customers with basket lines, the number the basket button shows.
    kat.uygula("SepetSayisi", [](Cagri &c, Yanit &y) {
        const Kullanici k = temsilci(c);
        y.tamsayi(c.storage.sepetliCariSayisi(cariKapsami(k)));
    });

    // Customers, not orders, in every state: a button's number is the row count
    // of the list it opens.
    kat.uygula("TusSonuclariVer", [](Cagri &c, Yanit &y) {
        const Kullanici k = temsilci(c);
        const std::array<int, 6> n = c.storage.durumluCariSayilari(cariKapsami(k));
        TTusSonuclari t;
        t.FAlindi = n[Alindi - 1];
        t.FOnaylandi = n[Onaylandi - 1];
        t.FGoruldu = n[Goruldu - 1];
        t.FParcaliHazirlandi = n[ParcaliHazirlandi - 1];
        t.FHazirlandi = n[Hazirlandi - 1];
        t.FSevkEdildi = n[SevkEdildi - 1];
        y.kayit(kayit::yaz(t));
    });

    // No session record here: idno, the user's number, must be the session's
    // user, and the customer one he may act for. `bolum` repeats the report
    // number and `saticiadi` the row's representative; the server takes both
    // from its own data.
    kat.uygula("RaporGetir", [](Cagri &c, Yanit &y) {
        const int rapor = c.int32(0);
        const std::optional<Kullanici> k = oturumKullanicisi(c);
        if (c.int32(2) != k->sirano)
            throw RpcError::server("Rapor isteyen kullanıcı oturumun kullanıcısı değil");
        if (rapor != 6 && rapor != 7)
            throw RpcError::server("Bilinmeyen rapor: " + std::to_string(rapor));
        int ilk = c.gun(5), son = c.gun(6);
        if (ilk > son)
            std::swap(ilk, son);
        const int carino = c.int32(3);
        std::string pdf;
        if (carino == 0 && rapor == 6) {
            std::string kimin = k->adi;
            if (temsilciMi(*k))
                if (const auto t = c.storage.temsilci(k->temsilcino))
                    kimin = "Satış Temsilcisi: " + t->adi;
            pdf = raporHavuzunda([&] { return topluAlacakRaporu(c.storage, cariKapsami(*k), kimin, son); });
        } else {
            if (!cariyeErisir(c.storage, *k, carino))
                throw RpcError::server("Bu cari hesap için işlem yetkiniz yok");
            const auto cari = c.storage.cariKarti(carino);
            if (!cari)
                throw RpcError::server("Cari bulunamadı");
            pdf = raporHavuzunda([&] {
                return rapor == 6 ? cariOzetiRaporu(c.storage, *cari, son)
                                  : alisSatisRaporu(c.storage, *cari, ilk, son);
            });
        }
        y.tamsayi(static_cast<long long>(pdf.size()));
        y.akim(pdf);
    });
}

} // namespace appserver
