// The customer's account and its documents: statement, previous orders and
// their detail, invoices, collections and card-payment receipts.
//
// None of these calls carries a session record: the session's user, bound at
// the handshake, must be one who may act for the customer named or the
// document's customer. A call that names the customer gets only that
// customer's documents; one that names only a document answers only for a
// document of the kind it asks for. The client sends customer 0 with the order
// footer; any other customer is held to the order as everywhere else.
#include "appserver/raporlar.h"
#include "appserver/rpcerror.h"
#include "appserver/siparisyolu.h"
#include "appserver/storage.h"
#include "appserver/tablewriter.h"
#include "appserver/yetki.h"
#include "appserver/yontemkatalogu.h"

#include "platform/ondalik/ondalik.h"
#include "server/records/kayitjson.h"

namespace appserver {
namespace {

void cariVarMi(Cagri &c, int carino)
{
    if (!c.storage.cari(carino))
        throw RpcError::server("Cari bulunamadı");
    oturumCarisi(c, carino);
}

void siparisCarininMi(Cagri &c, int carino, int siparis)
{
    const auto sahibi = c.storage.siparisCarisi(siparis);
    if (!sahibi)
        throw RpcError::server("Sipariş bulunamadı");
    if (*sahibi != carino)
        throw RpcError::server("Bu sipariş bu cari hesaba ait değil");
    oturumCarisi(c, carino, "sipariş");
}

CariHareket fatura(Cagri &c, int idno)
{
    const auto h = c.storage.hareket(idno);
    if (!h || h->tur != Fatura)
        throw RpcError::server("Fatura bulunamadı");
    oturumCarisi(c, h->carino, "fatura");
    return *h;
}

bool tahsilatMi(const CariHareket &h)
{
    return h.tur == TahsilatHareketi || h.tur == Tediye;
}

} // namespace

void hesapYontemleri(YontemKatalogu &kat)
{
    kat.uygula("CariEkstreVer", [](Cagri &c, Yanit &y) {
        const int carino = c.int32(0);
        cariVarMi(c, carino);
        y.ham(c.storage.cariEkstre(carino));
    });

    kat.uygula("OncekiSiparisler", [](Cagri &c, Yanit &y) {
        const int carino = c.int32(0);
        cariVarMi(c, carino);
        y.ham(c.storage.oncekiSiparisler(carino));
    });

    kat.uygula("SiparisAyrintisi2", [](Cagri &c, Yanit &y) {
        siparisCarininMi(c, c.int32(0), c.int32(1));
        y.ham(c.storage.siparisSatirlari(c.int32(1)));
    });

    kat.uygula("SiparisAytintisiDip", [](Cagri &c, Yanit &y) {
        const int carino = c.int32(0);
        const auto d = c.storage.siparisDipi(c.int32(1));
        if (!d)
            throw RpcError::server("Sipariş bulunamadı");
        if (carino != 0 && d->carino != carino)
            throw RpcError::server("Bu sipariş bu cari hesaba ait değil");
        oturumCarisi(c, d->carino, "sipariş");
        TSiparisDipAyrinti r;
        const auto q = [](const std::string &s) { return QString::fromStdString(s); };
        r.FDurumu = q(d->durum);
        r.FTeslimCinsi = q(d->teslim);
        r.FKargoCinsi = q(d->kargo);
        r.FKargo = q(d->kargoFirma);
        r.FVeren = q(d->veren);
        r.FSizinMesaj = q(d->sizinMesaj);
        r.FBizimMesaj = q(d->bizimMesaj);
        r.FSaticiNotu = q(d->saticiNotu);
        y.kayit(kayit::yaz(r));
    });

    kat.uygula("FaturaGetir", [](Cagri &c, Yanit &y) {
        const CariHareket f = fatura(c, c.int32(1));
        if (f.carino != c.int32(0))
            throw RpcError::server("Bu fatura bu cari hesaba ait değil");
        y.ham(c.storage.faturaSatirlari(f));
    });

    // The totals are the sums of the invoice's lines, so the window shows what
    // its lines add up to.
    kat.uygula("FaturaAltGetir", [](Cagri &c, Yanit &y) {
        const CariHareket f = fatura(c, c.int32(0));
        const auto t = c.storage.faturaToplamlari(f.idno);
        static const std::vector<TableColumn> k {
            { "TOPLAM", wire::ColumnType::Double },   { "TOPLAMINDIRIM", wire::ColumnType::Double },
            { "MATRAH", wire::ColumnType::Double },   { "KDVTUTAR", wire::ColumnType::Double },
            { "KDVDAHIL", wire::ColumnType::Double },
        };
        TableWriter w(k, 256);
        w.beginRow();
        for (const double v : { t[0], t[1], t[2], t[3], ondalikYuvarla(t[2] + t[3], 2) })
            w.number(v);
        w.endRow();
        y.ham(w.finish());
    });

    kat.uygula("Tahsilat", [](Cagri &c, Yanit &y) {
        const auto h = c.storage.hareket(c.int32(0));
        if (!h || !tahsilatMi(*h))
            throw RpcError::server("Tahsilat bulunamadı");
        oturumCarisi(c, h->carino, "tahsilat");
        y.ham(c.storage.tahsilatSatirlari(*h));
    });

    // 0 for anything but a card payment, an unknown id included: the client
    // then offers no receipt.
    kat.uygula("SanalposSiranoVer", [](Cagri &c, Yanit &y) {
        const auto h = c.storage.hareket(c.int32(0));
        if (h)
            oturumCarisi(c, h->carino, "hareket");
        y.tamsayi(h && tahsilatMi(*h) ? h->sanalpos : 0);
    });

    kat.uygula("SAnalPosPdfVer", [](Cagri &c, Yanit &y) {
        const auto h = c.storage.sanalPosHareketi(c.int32(0));
        if (!h)
            throw RpcError::server("Sanal POS makbuzu bulunamadı");
        oturumCarisi(c, h->carino, "makbuz");
        const auto cari = c.storage.cariKarti(h->carino);
        if (!cari)
            throw RpcError::server("Cari bulunamadı");
        const std::string pdf = raporHavuzunda([&] { return sanalPosMakbuzu(*cari, *h); });
        y.tamsayi(static_cast<long long>(pdf.size()));
        y.akim(pdf);
    });
}

} // namespace appserver
