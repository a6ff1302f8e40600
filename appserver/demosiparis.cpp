/*
 * Generates the demo's baskets and a year of orders for customers of representatives 1 and 2. It
 * then writes the orders with their lines and, for shipped or later orders, the delivered
 * quantities and teslimat rows. Kaynak draws stock items, caches them and prices each line for the
 * customer's discount group through kalemFiyati and satirHesapla, so basket, order and delivery
 * rows carry the same figures. Orders are gathered in memory, sorted by date and time, and only
 * then inserted, so their row ids follow time.
 */
#include "appserver/demomasa.h"

#include "appserver/demorastgele.h"
#include "appserver/siparisdurumu.h"
#include "appserver/tutar.h"

#include <SQLiteCpp/Statement.h>

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace appserver {
namespace {

// Customer numbers run from 1 to cariSayisi; both loops below scan this range.
constexpr int cariSayisi = 300;

// Stock item fields as read from stok. stokno stays 0 when the drawn number has no row.
struct Kalem
{
    int stokno = 0;
    std::string barkod, adi, marka, model, finishkod, oemno;
    double kdv = 0, liste = 0, kamp = 0;
    bool kampanya = false;
    int sinif = 0;
};

// One priced line. kalem points into Kaynak's cache, so the item's text can be copied into
// siparis_satir later.
struct Satir
{
    int stokno = 0;
    double miktar = 0, fiyat = 0, kdv = 0;
    Oranlar oranlar {};
    SatirTutari t;
    const Kalem *kalem = nullptr;
};

struct Siparis
{
    int carino = 0, tarih = 0, durum = Alindi, verenid = 0, teslim = 1, kargo = 1, firma = 1;
    std::string saat, veren, aciklama;
    std::vector<Satir> satirlar;
};

class Kaynak
{
public:
    Kaynak(SQLite::Database &db, DemoRastgele &r, int stokAdedi)
        : m_r(r)
        , m_stokAdedi(stokAdedi)
        , m_stok(db,
                 "SELECT barkod, adi, marka, model, finishkod, oemno, kdv, listefiyat, kampfiyat, kampanya, "
                 "indsinif FROM stok WHERE stokno = ?1")
        , m_oran(db, "SELECT ind1, ind2, ind3, ind4 FROM indirim WHERE grup = ?1 AND sinif = ?2")
    { }

    // Draws an item number as 1 + alt(stokAdedi) and reads its stok row only the first time that
    // number comes up. A number with no row keeps stokno 0 and is queried again on a later draw.
    const Kalem &kalem()
    {
        const int no = 1 + m_r.alt(m_stokAdedi);
        auto &k = m_kalemler[no];
        if (k.stokno == 0) {
            m_stok.bind(1, no);
            if (m_stok.executeStep()) {
                k.stokno = no;
                k.barkod = m_stok.getColumn(0).getString();
                k.adi = m_stok.getColumn(1).getString();
                k.marka = m_stok.getColumn(2).getString();
                k.model = m_stok.getColumn(3).getString();
                k.finishkod = m_stok.getColumn(4).getString();
                k.oemno = m_stok.getColumn(5).getString();
                k.kdv = m_stok.getColumn(6).getDouble();
                k.liste = m_stok.getColumn(7).getDouble();
                k.kamp = m_stok.getColumn(8).getDouble();
                k.kampanya = m_stok.getColumn(9).getInt() > 0;
                k.sinif = m_stok.getColumn(10).getInt();
            }
            // Reset even when no row came back, so the next bind starts a fresh query.
            m_stok.reset();
        }
        return k;
    }

    // A line priced the way SepetEkle2 prices it for the customer.
    Satir satir(int carino, int tip)
    {
        const Kalem &k = kalem();
        Oranlar grup {};
        // The discount group comes from the customer number as (carino − 1) % 6 + 1, so customer 7
        // is in group 1 and customer 12 in group 6.
        m_oran.bind(1, (carino - 1) % 6 + 1);
        m_oran.bind(2, k.sinif);
        // With no indirim row for the group and class, all four rates stay zero.
        if (m_oran.executeStep())
            for (int i = 0; i < 4; ++i)
                grup[size_t(i)] = m_oran.getColumn(i).getDouble();
        m_oran.reset();
        const KalemFiyati f = kalemFiyati(tip, k.kampanya, k.liste, k.kamp, grup);
        Satir s;
        s.stokno = k.stokno;
        s.kalem = &k;
        // Quantity is 1 + alt(4) when yuzde(70) holds, else 1 + alt(20), so most lines are small.
        s.miktar = double(1 + (m_r.yuzde(70) ? m_r.alt(4) : m_r.alt(20)));
        s.fiyat = f.fiyat;
        s.kdv = k.kdv;
        s.oranlar = f.oranlar;
        // Totals are computed once here and reused for the basket row, the order line and a full
        // delivery.
        s.t = satirHesapla(s.fiyat, s.miktar, s.oranlar, s.kdv);
        return s;
    }

private:
    DemoRastgele &m_r;
    int m_stokAdedi;
    SQLite::Statement m_stok, m_oran;
    // Declared after m_stokAdedi, so that member is already set when this initializer runs; there
    // is one slot per item number, and slot 0 is unused. The vector is never resized, so the Kalem
    // pointers held by Satir stay valid while Kaynak lives.
    std::vector<Kalem> m_kalemler = std::vector<Kalem>(size_t(m_stokAdedi) + 1);
};

std::string saat(DemoRastgele &r)
{
    char s[16];
    // Fixed-width fields make the strings compare in time order in the sort below.
    std::snprintf(s, sizeof s, "%02d:%02d:%02d", 8 + r.alt(10), r.alt(60), r.alt(60));
    return s;
}

// Representatives 1 and 2 have users; their customers are n ≡ 1, 2 (mod 5).
bool demoTemsilcisi(int carino)
{
    // For customer 7, (7 − 1) % 5 + 1 = 2, a demo customer; customer 3 gives 3 and is skipped.
    const int t = (carino - 1) % 5 + 1;
    return t == 1 || t == 2;
}

// Indexed by user id. Callers pass only 1 to 4, since orders and baskets are built only for demo
// customers.
const char *const kullaniciAdlari[] = { "", "TEMSILCI1", "TEMSILCI2", "BAYI3", "BAYI4" };

// Customer 1 is BAYI3's, customer 2 BAYI4's (kind 4); the others order through
// their representative.
int siparisVereni(int carino, DemoRastgele &r)
{
    const int temsilci = (carino - 1) % 5 + 1;
    // Customers 1 and 2 sometimes order through their own user, id 3 or 4. Otherwise, and for
    // every other customer, the representative places the order.
    if (carino <= 2 && r.yuzde(60))
        return carino + 2;
    return temsilci;
}

int kargoFirmasi(int kargo, DemoRastgele &r)
{
    // Each delivery kind draws from its own band of carrier ids, starting at 1, 4 and 6.
    switch (kargo) {
    case 1:
        return 1 + r.alt(3);
    case 2:
        return 4 + r.alt(2);
    default:
        return 6 + r.alt(2);
    }
}

const std::vector<std::string> notlar { "",
                                        "",
                                        "",
                                        "",
                                        "Acil gönderilsin.",
                                        "Faturayı depoya bırakın.",
                                        "Eksik kalan kalemler sonra gönderilebilir.",
                                        "Öğleden önce teslim lütfen." };

// The line delivered only in part: the first with two or more ordered (half
// of it goes), else the last of several (none of it goes).
const Satir *kismiSatir(const std::vector<Satir> &satirlar)
{
    for (const Satir &s : satirlar)
        if (s.miktar >= 2)
            return &s;
    // A single line of quantity 1 gives nullptr, so such an order is delivered whole.
    return satirlar.size() > 1 ? &satirlar.back() : nullptr;
}

} // namespace

void demoSiparisleriYaz(SQLite::Database &db, DemoRastgele &r, int stokAdedi, int bugun)
{
    Kaynak kaynak(db, r, stokAdedi);

    // Baskets: a few customers of representatives 1 and 2.
    SQLite::Statement sepet(
        db,
        "INSERT INTO sepet(carino, stokno, miktar, birimfiyat, kdv, ind1, ind2, ind3, ind4, indirimyazi, tutar, "
        "indirimtutar, vergitutari, netbirimfiyat, nettutar, tarih, saat, verenid, veren, sec) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20)");
    // Starting at 3 skips customers 1 and 2, and customer 6 fails n % 7 == 3. Customer 17
    // qualifies: its representative is 2 and 17 % 7 = 3.
    for (int n = 3; n <= cariSayisi; ++n) {
        if (!demoTemsilcisi(n) || n % 7 != 3)
            continue;
        const int verenid = (n - 1) % 5 + 1;
        const int adet = 1 + r.alt(5);
        std::vector<int> konan;
        for (int i = 0; i < adet; ++i) {
            const Satir s = kaynak.satir(n, 3);
            // stokno 0 means the drawn item had no stok row.
            if (s.stokno == 0 || std::find(konan.begin(), konan.end(), s.stokno) != konan.end())
                continue; // one line per item, as SepetEkle2 keeps it
            konan.push_back(s.stokno);
            int k = 1;
            sepet.bind(k++, n);
            sepet.bind(k++, s.stokno);
            sepet.bind(k++, s.miktar);
            sepet.bind(k++, s.fiyat);
            sepet.bind(k++, s.kdv);
            for (const double o : s.oranlar)
                sepet.bind(k++, o);
            sepet.bind(k++, indirimYazisi(s.oranlar));
            sepet.bind(k++, s.t.tutar);
            sepet.bind(k++, s.t.indirimTutar);
            sepet.bind(k++, s.t.vergiTutari);
            sepet.bind(k++, s.t.netBirimFiyat);
            sepet.bind(k++, s.t.netTutar);
            sepet.bind(k++, bugun - r.alt(5));
            sepet.bind(k++, saat(r));
            sepet.bind(k++, verenid);
            sepet.bind(k++, kullaniciAdlari[verenid]);
            sepet.bind(k++, r.yuzde(85) ? 1 : 0);
            sepet.exec();
            sepet.reset();
        }
    }

    // Orders: a year of them, completed unless recent.
    std::vector<Siparis> siparisler;
    // Builds one order with drawn header fields and up to eight distinct lines. An order whose
    // draws all fail is dropped.
    const auto ekle = [&](int n, int tarih, int durum) {
        Siparis o;
        o.carino = n;
        o.tarih = tarih;
        o.durum = durum;
        o.saat = saat(r);
        o.verenid = siparisVereni(n, r);
        o.veren = kullaniciAdlari[o.verenid];
        o.teslim = 1 + r.alt(3);
        o.kargo = 1 + r.alt(3);
        o.firma = kargoFirmasi(o.kargo, r);
        o.aciklama = r.sec(notlar);
        // Customer 2 is priced as kind 4, the BAYI4 user's kind; all others are priced as kind 3.
        const int tip = n == 2 ? 4 : 3;
        const int satir = 1 + r.alt(8);
        for (int i = 0; i < satir; ++i) {
            Satir s = kaynak.satir(n, tip);
            const bool var = std::any_of(o.satirlar.begin(), o.satirlar.end(),
                                         [&](const Satir &x) { return x.stokno == s.stokno; });
            if (s.stokno && !var) // an order holds an item once, as the basket it came from
                o.satirlar.push_back(std::move(s));
        }
        if (!o.satirlar.empty())
            siparisler.push_back(std::move(o));
    };
    for (int n = 1; n <= cariSayisi; ++n) {
        if (!demoTemsilcisi(n))
            continue;
        if (n == 1) {
            // The busy one: almost every working day of the past year.
            const QDate bas = QDate(1899, 12, 30).addDays(bugun - 365);
            // Stops 15 days before bugun, leaving recent days to the pipeline orders. dayOfWeek
            // values 1 to 5 are Monday to Friday.
            for (int g = bugun - 365; g < bugun - 14; ++g)
                if (bas.addDays(g - (bugun - 365)).dayOfWeek() <= 5 && r.yuzde(90))
                    ekle(n, g, Tamamlandi);
        } else {
            const int gecmis = 2 + r.alt(10);
            for (int i = 0; i < gecmis; ++i)
                ekle(n, bugun - 15 - r.alt(350), Tamamlandi);
        }
        // Along the pipeline: the later the state, the older the order.
        std::vector<int> durumlar;
        // Customers 1 and 2 get one open order in each state from Alindi through SevkEdildi.
        // Others get r.alt(4) orders in drawn states.
        if (n <= 2) {
            for (int d = Alindi; d <= SevkEdildi; ++d)
                durumlar.push_back(d);
        } else {
            for (int i = r.alt(4); i > 0; --i)
                durumlar.push_back(Alindi + r.alt(6));
        }
        for (const int d : durumlar)
            ekle(n, bugun - 2 * (d - 1) - r.alt(2), d);
    }
    // Stable, so orders with equal date and time keep generation order; inserting in this order
    // gives later orders higher row ids.
    std::stable_sort(siparisler.begin(), siparisler.end(), [](const Siparis &a, const Siparis &b) {
        return std::tie(a.tarih, a.saat) < std::tie(b.tarih, b.saat);
    });

    SQLite::Statement bas(db,
                          "INSERT INTO siparis(carino, tarih, saat, teslim, kargo, kargofirma, aciklama, verenid, "
                          "durum) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    SQLite::Statement sat(
        db,
        "INSERT INTO siparis_satir(siparis, sepetsirano, stokno, barkod, stokadi, marka, model, finishkod, oemno, "
        "miktar, birimfiyat, kdv, ind1, ind2, ind3, ind4, indirimyazi, tutar, indirimtutar, vergitutari, "
        "netbirimfiyat, nettutar, tarih, saat, verenid, veren) VALUES(?1, 0, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
        "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25)");
    SQLite::Statement miktarlar(db, "UPDATE siparis_satir SET teslimedilen = ?2, iptal = ?3 WHERE sirano = ?1");
    SQLite::Statement teslim(
        db,
        "INSERT INTO teslimat(satir, tarih, miktar, birimfiyat, kdv, ind1, ind2, ind3, ind4, tutar, indirimtutar, "
        "vergitutari, netbirimfiyat, nettutar) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
    for (const Siparis &o : siparisler) {
        bas.bind(1, o.carino);
        bas.bind(2, o.tarih);
        bas.bind(3, o.saat);
        bas.bind(4, o.teslim);
        bas.bind(5, o.kargo);
        bas.bind(6, o.firma);
        bas.bind(7, o.aciklama);
        bas.bind(8, o.verenid);
        bas.bind(9, o.durum);
        bas.exec();
        bas.reset();
        // The order's row id links its lines and, below, chooses partial deliveries.
        const long long no = db.getLastInsertRowid();
        // Shipped orders are delivered, some with one line only in part (the
        // rest stays open; always so for customers 1 and 2); completed ones
        // whole, some with part of a line cancelled. Chosen by the order's
        // number, so the generator's draws and the rest of the data stay as
        // they were.
        const Satir *eksik = nullptr;
        // A partial line goes to shipped orders of customers 1 and 2 and to every third shipped
        // order by row id; every seventh completed order gets one too.
        if (o.durum == SevkEdildi && (o.carino <= 2 || no % 3 == 0))
            eksik = kismiSatir(o.satirlar);
        if (o.durum == Tamamlandi && no % 7 == 0)
            eksik = kismiSatir(o.satirlar);
        for (const Satir &s : o.satirlar) {
            int k = 1;
            // k walks ?1 to ?25. sepetsirano is fixed at 0 in the SQL, so it takes no parameter.
            sat.bind(k++, static_cast<int64_t>(no));
            sat.bind(k++, s.stokno);
            for (const std::string *t : { &s.kalem->barkod, &s.kalem->adi, &s.kalem->marka, &s.kalem->model,
                                          &s.kalem->finishkod, &s.kalem->oemno })
                sat.bind(k++, *t);
            sat.bind(k++, s.miktar);
            sat.bind(k++, s.fiyat);
            sat.bind(k++, s.kdv);
            for (const double d : s.oranlar)
                sat.bind(k++, d);
            sat.bind(k++, indirimYazisi(s.oranlar));
            sat.bind(k++, s.t.tutar);
            sat.bind(k++, s.t.indirimTutar);
            sat.bind(k++, s.t.vergiTutari);
            sat.bind(k++, s.t.netBirimFiyat);
            sat.bind(k++, s.t.netTutar);
            sat.bind(k++, o.tarih);
            sat.bind(k++, o.saat);
            sat.bind(k++, o.verenid);
            sat.bind(k++, o.veren);
            sat.exec();
            sat.reset();
            // Orders before SevkEdildi have nothing delivered, so they get no quantities and no
            // teslimat row.
            if (o.durum < SevkEdildi)
                continue;
            const long long satir = db.getLastInsertRowid();
            double teslimEdilen = s.miktar, iptal = 0;
            if (&s == eksik) {
                // For example, 5 ordered gives floor(2.5) = 2 delivered, and a completed order
                // then cancels the other 3. A line of 1 delivers 0 and, if shipped, stays wholly
                // open.
                teslimEdilen = s.miktar >= 2 ? std::floor(s.miktar / 2) : 0;
                if (o.durum == Tamamlandi)
                    iptal = s.miktar - teslimEdilen;
            }
            miktarlar.bind(1, static_cast<int64_t>(satir));
            miktarlar.bind(2, teslimEdilen);
            miktarlar.bind(3, iptal);
            miktarlar.exec();
            miktarlar.reset();
            // A line with nothing delivered gets no teslimat row, and so no share of the invoice.
            if (teslimEdilen <= 0)
                continue;
            const SatirTutari t
                = teslimEdilen == s.miktar ? s.t : satirHesapla(s.fiyat, teslimEdilen, s.oranlar, s.kdv);
            k = 1;
            teslim.bind(k++, static_cast<int64_t>(satir));
            teslim.bind(k++, std::min(o.tarih + 1, bugun)); // the day it is invoiced
            teslim.bind(k++, teslimEdilen);
            teslim.bind(k++, s.fiyat);
            teslim.bind(k++, s.kdv);
            for (const double d : s.oranlar)
                teslim.bind(k++, d);
            for (const double d : { t.tutar, t.indirimTutar, t.vergiTutari, t.netBirimFiyat, t.netTutar })
                teslim.bind(k++, d);
            teslim.exec();
            teslim.reset();
        }
    }
}

} // namespace appserver
