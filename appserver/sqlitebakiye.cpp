// Order lines and what became of them: the order detail, the open balances and
// every line of a customer come from one column list; balance changes,
// deliveries with their invoices, and the date-range reports.
#include "appserver/sqlitestorage.h"

#include "appserver/siparisdurumu.h"
#include "appserver/tablewriter.h"

#include "platform/ondalik/ondalik.h"

#include <SQLiteCpp/Transaction.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace appserver {
namespace {

using wire::ColumnType;

// One column of the order-line lists: its name and type as the client table declares it, and the
// SQL expression that fills it.
struct SatirKolonu
{
    TableColumn kolon;
    const char *ifade;
    bool ayrintida; // the order detail's lines carry it too
};

// l: siparis_satir, s: siparis, c: cari, t: teslim, kt: kargo_turu, k: stok.
// The detail keeps its own order of columns; the lists put their extra ones
// where the balances window reads them.
const std::vector<SatirKolonu> &satirKolonlari()
{
    // Built once on first call and kept for the process. The order here is the order of the SELECT
    // and of the table's columns, so moving an entry moves that column in every list.
    static const std::vector<SatirKolonu> k {
        { { "VERILISTARIHI", ColumnType::Date }, "l.tarih", true },
        { { "BARKOD", ColumnType::String, 30 }, "l.barkod", true },
        { { "FINISHKOD", ColumnType::String, 30 }, "l.finishkod", true },
        { { "OEMNO", ColumnType::String, 30 }, "l.oemno", true },
        { { "STOKADI", ColumnType::String, 100 }, "l.stokadi", true },
        { { "MIKTAR", ColumnType::Double }, "l.miktar", true },
        { { "BIRIMFIYAT", ColumnType::Double }, "l.birimfiyat", true },
        { { "ILKFIYAT", ColumnType::Double }, "ifnull(l.ilkfiyat, l.birimfiyat)", false },
        { { "TUTAR", ColumnType::Double }, "l.tutar", true },
        { { "INDIRIMYAZI", ColumnType::String, 30 }, "l.indirimyazi", true },
        { { "NETBIRIMFIYAT", ColumnType::Double }, "l.netbirimfiyat", true },
        { { "KDV", ColumnType::Double }, "l.kdv", true },
        { { "VERGITUTARI", ColumnType::Double }, "l.vergitutari", true },
        { { "NETTUTAR", ColumnType::Double }, "l.nettutar", true },
        { { "VEREN", ColumnType::String, 40 }, "l.veren", true },
        { { "TESLIMEDILEN", ColumnType::Double }, "l.teslimedilen", true },
        { { "KALAN", ColumnType::Double }, "l.miktar - l.teslimedilen - l.iptal", true },
        { { "ELDEKI", ColumnType::Double }, "ifnull(k.kalan, 0.0)", false },
        { { "DURUM", ColumnType::Int32 }, "ifnull(k.durum, 0)", false },
        { { "ALINANSIPARIS", ColumnType::Double }, "ifnull(k.alinansiparis, 0.0)", false },
        { { "VERILENSIPARIS", ColumnType::Double }, "ifnull(k.verilensiparis, 0.0)", false },
        { { "SIPARISNO", ColumnType::Int32 }, "s.sirano", true },
        { { "TARIH", ColumnType::Date }, "s.tarih", true },
        { { "INDIRIMORANI1", ColumnType::Double }, "l.ind1", true },
        { { "INDIRIMORANI2", ColumnType::Double }, "l.ind2", true },
        { { "INDIRIMORANI3", ColumnType::Double }, "l.ind3", true },
        { { "INDIRIMORANI4", ColumnType::Double }, "l.ind4", true },
        { { "KUR", ColumnType::String, 5 }, "'TL'", true },
        { { "SAAT", ColumnType::String, 8 }, "l.saat", true },
        { { "ACIKLAMA", ColumnType::String, 200 }, "''", true },
        { { "OEM1", ColumnType::String, 30 }, "ifnull(k.oem1, '')", true },
        { { "OEM2", ColumnType::String, 30 }, "ifnull(k.oem2, '')", true },
        { { "OEM3", ColumnType::String, 30 }, "ifnull(k.oem3, '')", true },
        { { "OEM4", ColumnType::String, 30 }, "ifnull(k.oem4, '')", true },
        { { "DIGERADI", ColumnType::String, 100 }, "ifnull(k.digeradi, '')", true },
        { { "DPKOD", ColumnType::String, 30 }, "ifnull(k.dpkod, '')", true },
        { { "MARKA", ColumnType::String, 40 }, "l.marka", true },
        { { "MODEL", ColumnType::String, 60 }, "l.model", true },
        { { "ANAGRUP", ColumnType::String, 40 }, "ifnull(k.anagrup, '')", true },
        { { "OZELKOD", ColumnType::String, 30 }, "ifnull(k.ozelkod, '')", true },
        { { "PKOD", ColumnType::String, 30 }, "ifnull(k.pkod, '')", true },
        // The basket line the order line came from.
        { { "SIRANO", ColumnType::Int32 }, "l.sepetsirano", true },
        { { "CARINO", ColumnType::Int32 }, "s.carino", true },
        { { "AKTAR", ColumnType::Int32 }, "1", true },
        { { "STOKNO", ColumnType::Int32 }, "l.stokno", true },
        { { "INDIRIMTUTAR", ColumnType::Double }, "l.indirimtutar", true },
        { { "KURTL", ColumnType::Double }, "1.0", true },
        { { "VERENIDNO", ColumnType::Int32 }, "l.verenid", true },
        { { "TESLIMID", ColumnType::Int32 }, "s.teslim", true },
        { { "KARGOID", ColumnType::Int32 }, "s.kargo", true },
        { { "IDNO", ColumnType::Int32 }, "s.sirano", true },
        { { "VERENSIRANO", ColumnType::Int32 }, "l.verenid", true },
        { { "CARIKOD", ColumnType::String, 30 }, "c.kod", true },
        { { "CARIADI", ColumnType::String, 100 }, "c.adi", true },
        { { "STOK_STOKNO", ColumnType::Int32 }, "l.stokno", true },
        { { "URETICIKODU", ColumnType::String, 30 }, "ifnull(k.ureticikodu, '')", true },
        { { "TESLIM", ColumnType::String, 60 }, "t.adi", true },
        { { "KARGO", ColumnType::String, 60 }, "kt.adi", true },
        // The order line itself: what the balance changes name.
        { { "STOKHAR_NO", ColumnType::Int32 }, "l.sirano", false },
    };
    return k;
}

// The columns and the statement of one kind of order-line list.
struct SatirSorgusu
{
    std::vector<TableColumn> kolonlar;
    std::string sql;
};

// With ayrinti, the six entries marked false (ILKFIYAT, ELDEKI, DURUM, ALINANSIPARIS,
// VERILENSIPARIS, STOKHAR_NO) are skipped. Expressions and columns are pushed in step, so the n-th
// SELECT expression is the n-th TableColumn.
SatirSorgusu satirSorgusu(bool ayrinti, const char *kosulVeSira)
{
    SatirSorgusu s;
    s.sql = "SELECT ";
    for (const SatirKolonu &k : satirKolonlari()) {
        if (ayrinti && !k.ayrintida)
            continue;
        if (!s.kolonlar.empty())
            s.sql += ", ";
        s.sql += k.ifade;
        s.kolonlar.push_back(k.kolon);
    }
    // The stock join is LEFT, so a line whose stock row is gone still lists, with its k. columns
    // falling back through ifnull. The other joins are inner: a line whose order, customer,
    // delivery or cargo row is missing drops out of every list.
    s.sql += " FROM siparis_satir l JOIN siparis s ON s.sirano = l.siparis JOIN cari c ON c.carino = s.carino "
             "JOIN teslim t ON t.id = s.teslim JOIN kargo_turu kt ON kt.id = s.kargo "
             "LEFT JOIN stok k ON k.stokno = l.stokno ";
    // Pasted in as SQL text; the callers in this file pass literals that use ?1 and ?2
    // placeholders.
    s.sql += kosulVeSira;
    return s;
}

// A 32-bit id the client sees, drawn at random like the seeded ones so that
// other customers' documents cannot be counted through.
int rastgeleIdno(SqliteBaglanti &b)
{
    // One generator per thread, seeded once, so pool threads do not share its state.
    static thread_local std::mt19937 r { std::random_device {}() };
    std::uniform_int_distribution<int> d(1, 2000000000);
    // Draws again while the id is already taken in cari_hareket. The check runs on the caller's
    // connection, so inside teslimEt's IMMEDIATE transaction no other writer can take the same id
    // before the insert.
    for (;;) {
        const int idno = d(r);
        auto q = b.sorgu("SELECT 1 FROM cari_hareket WHERE idno = ?1");
        q.bind(1, idno);
        if (!q.step())
            return idno;
    }
}

} // namespace

std::string SqliteStorage::siparisSatirlari(int siparis)
{
    // Statement text and columns are built once per process. They give the lines of one order in
    // line order, with the detail's subset of columns.
    static const SatirSorgusu s = satirSorgusu(true, "WHERE l.siparis = ?1 ORDER BY l.sirano");
    auto b = m_pool.al();
    auto q = b->sorgu(s.sql.c_str());
    q.bind(1, siparis);
    return tableFromStatement(s.kolonlar, q.handle());
}

std::string SqliteStorage::bakiyeSatirlari(int carino)
{
    // An open balance is an order not yet completed (durum below 7) with a line that still has
    // quantity left. Left is ordered minus delivered minus cancelled, so 10 − 4 − 6 = 0 drops the
    // line and 10 − 4 − 5 = 1 keeps it. Oldest order first.
    static const SatirSorgusu s
        = satirSorgusu(false,
                       "WHERE s.carino = ?1 AND s.durum < 7 AND l.miktar - l.teslimedilen - l.iptal > 0 "
                       "ORDER BY s.tarih, s.sirano, l.sirano");
    auto b = m_pool.al();
    auto q = b->sorgu(s.sql.c_str());
    q.bind(1, carino);
    return tableFromStatement(s.kolonlar, q.handle());
}

std::string SqliteStorage::tumSiparisSatirlari(int carino, int stokno)
{
    static const SatirSorgusu hepsi
        = satirSorgusu(false, "WHERE s.carino = ?1 ORDER BY s.tarih DESC, s.sirano DESC, l.sirano");
    static const SatirSorgusu birKalem
        = satirSorgusu(false, "WHERE s.carino = ?1 AND l.stokno = ?2 ORDER BY s.tarih DESC, s.sirano DESC, l.sirano");
    // A stokno of 0 or below means every stock of the customer. Only then is ?2 left unbound,
    // since hepsi has no ?2.
    const SatirSorgusu &s = stokno > 0 ? birKalem : hepsi;
    auto b = m_pool.al();
    auto q = b->sorgu(s.sql.c_str());
    q.bind(1, carino);
    if (stokno > 0)
        q.bind(2, stokno);
    return tableFromStatement(s.kolonlar, q.handle());
}

namespace {

// Fifteen columns, read by position in bakiyeSatiriOku; a column added here shifts the indexes
// there.
constexpr const char *bakiyeSatiriSql
    = "SELECT l.sirano, l.siparis, s.carino, l.stokno, s.durum, l.barkod, l.miktar, l.teslimedilen, l.iptal, "
      "l.birimfiyat, l.kdv, l.ind1, l.ind2, l.ind3, l.ind4 FROM siparis_satir l "
      "JOIN siparis s ON s.sirano = l.siparis WHERE l.sirano = ?1";

// Reads one order line by its own sirano, together with its order's customer and state; nullopt
// when no line has that number. It takes the caller's connection so it can run inside the caller's
// transaction.
std::optional<BakiyeSatiri> bakiyeSatiriOku(SqliteBaglanti &b, int sirano)
{
    auto q = b.sorgu(bakiyeSatiriSql);
    q.bind(1, sirano);
    if (!q.step())
        return std::nullopt;
    BakiyeSatiri s;
    s.sirano = int(q.integer(0));
    s.siparis = int(q.integer(1));
    s.carino = int(q.integer(2));
    s.stokno = int(q.integer(3));
    s.siparisDurumu = int(q.integer(4));
    s.barkod = q.text(5);
    s.miktar = q.number(6);
    s.teslimEdilen = q.number(7);
    s.iptal = q.number(8);
    s.fiyat = q.number(9);
    s.kdv = q.number(10);
    // ind1–ind4 at columns 11–14 fill oranlar[0..3].
    for (int i = 0; i < 4; ++i)
        s.oranlar[size_t(i)] = q.number(11 + i);
    return s;
}

} // namespace

// Uses a pooled connection outside any transaction.
std::optional<BakiyeSatiri> SqliteStorage::bakiyeSatiri(int sirano)
{
    auto b = m_pool.al();
    return bakiyeSatiriOku(*b, sirano);
}

bool SqliteStorage::bakiyeGuncelle(int sirano, const std::function<void(BakiyeSatiri &)> &degistir)
{
    auto b = m_pool.al();
    // IMMEDIATE takes the write lock before the read, so no other writer can change the line
    // between reading it and writing it back. A return or throw before commit leaves t to roll
    // back as it is destroyed.
    SQLite::Transaction t(b->db(), SQLite::TransactionBehavior::IMMEDIATE);
    const auto eski = bakiyeSatiriOku(*b, sirano);
    if (!eski)
        return false;
    BakiyeSatiri s = *eski;
    degistir(s); // may throw: the transaction is rolled back
    // Of the fields the callback can change, iptal is written every time; price and rates are
    // written only when they differ, below.
    b->sorgu("UPDATE siparis_satir SET iptal = ?2 WHERE sirano = ?1").bind(1, sirano).bind(2, s.iptal).run();
    // Amounts are recomputed from the line's current quantity only when the price or the rates
    // changed; the rates are compared as a whole.
    if (s.fiyat != eski->fiyat || s.oranlar != eski->oranlar) {
        const SatirTutari tt = satirHesapla(s.fiyat, s.miktar, s.oranlar, s.kdv);
        // ilkfiyat keeps the first price through every later change.
        b->sorgu("UPDATE siparis_satir SET ilkfiyat = ifnull(ilkfiyat, birimfiyat), birimfiyat = ?2, ind1 = ?3, "
                 "ind2 = ?4, ind3 = ?5, ind4 = ?6, indirimyazi = ?7, tutar = ?8, indirimtutar = ?9, "
                 "vergitutari = ?10, netbirimfiyat = ?11, nettutar = ?12 WHERE sirano = ?1")
            .bind(1, sirano)
            .bind(2, s.fiyat)
            .bind(3, s.oranlar[0])
            .bind(4, s.oranlar[1])
            .bind(5, s.oranlar[2])
            .bind(6, s.oranlar[3])
            .bind(7, indirimYazisi(s.oranlar))
            .bind(8, tt.tutar)
            .bind(9, tt.indirimTutar)
            .bind(10, tt.vergiTutari)
            .bind(11, tt.netBirimFiyat)
            .bind(12, tt.netTutar)
            .run();
    }
    t.commit();
    return true;
}

// Delivers part of one line in one IMMEDIATE transaction. It checks the quantity, writes an
// invoice to the customer's ledger and open invoices, records the delivery, raises the delivered
// quantity and moves the order's state. Returns nullopt for an unknown line; an invalid quantity
// throws, and nothing is kept.
std::optional<Teslimat> SqliteStorage::teslimEt(int sirano, double miktar, int bugun, const std::string &saat)
{
    auto b = m_pool.al();
    SQLite::Transaction t(b->db(), SQLite::TransactionBehavior::IMMEDIATE);
    const auto s = bakiyeSatiriOku(*b, sirano);
    if (!s)
        return std::nullopt;
    // !(miktar > 0) also refuses NaN. With kalan() at 5, a request of 5 passes and 5.5 throws.
    if (!(miktar > 0) || miktar > s->kalan())
        throw std::invalid_argument("satırda kalan " + std::to_string(s->kalan()) + ", teslim edilmek istenen "
                                    + std::to_string(miktar));
    Teslimat r;
    r.siparis = s->siparis;
    r.carino = s->carino;
    r.eskiDurum = s->siparisDurumu;
    r.kalan = s->kalan() - miktar;

    // The invoice: the delivered quantity priced as the line stands now.
    const SatirTutari tt = satirHesapla(s->fiyat, miktar, s->oranlar, s->kdv);
    // The invoice total is net plus tax, rounded to two decimals.
    r.tutar = ondalikYuvarla(tt.netTutar + tt.vergiTutari, 2);
    {
        // The next invoice number is the largest numeric part after the two-character prefix among
        // sales invoices (tur 2), plus one. With SF000041 the highest, the new one is SF000042;
        // with none, SF000001. The write lock keeps two deliveries from drawing the same number.
        auto q = b->sorgu("SELECT ifnull(max(CAST(substr(evrak, 3) AS INTEGER)), 0) FROM cari_hareket WHERE tur = 2");
        q.step();
        char no[24];
        // %06lld pads to six digits; past 999999 the number only grows wider.
        std::snprintf(no, sizeof no, "SF%06lld", q.integer(0) + 1);
        r.faturaNo = no;
    }
    r.faturaIdno = rastgeleIdno(*b);
    const std::string aciklama = "Sipariş " + std::to_string(s->siparis) + " sevkiyatı";
    b->sorgu("INSERT INTO cari_hareket(idno, carino, tarih, saat, tur, turadi, evrak, borc, alacak, aciklama, "
             "siparis, vade) VALUES(?1, ?2, ?3, ?4, 2, 'Satış Faturası', ?5, ?6, 0, ?7, ?8, ?9)")
        .bind(1, r.faturaIdno)
        .bind(2, r.carino)
        .bind(3, bugun)
        .bind(4, saat)
        .bind(5, r.faturaNo)
        .bind(6, r.tutar)
        .bind(7, aciklama)
        .bind(8, r.siparis)
        .bind(9, bugun + 30)
        .run();
    // Open until collected: the desk's balance and the overdue warning read it.
    b->sorgu("INSERT INTO acik_fatura(carino, belgeno, tarih, vade, kalan) VALUES(?1, ?2, ?3, ?4, ?5)")
        .bind(1, r.carino)
        .bind(2, r.faturaNo)
        .bind(3, bugun)
        .bind(4, bugun + 30)
        .bind(5, r.tutar)
        .run();
    // The delivery keeps its own copy of price, rates and amounts, so a later price change on the
    // line leaves what was invoiced as it was. fatura ties it to the ledger row by idno.
    b->sorgu("INSERT INTO teslimat(satir, tarih, miktar, birimfiyat, kdv, ind1, ind2, ind3, ind4, tutar, "
             "indirimtutar, vergitutari, netbirimfiyat, nettutar, fatura) "
             "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)")
        .bind(1, sirano)
        .bind(2, bugun)
        .bind(3, miktar)
        .bind(4, s->fiyat)
        .bind(5, s->kdv)
        .bind(6, s->oranlar[0])
        .bind(7, s->oranlar[1])
        .bind(8, s->oranlar[2])
        .bind(9, s->oranlar[3])
        .bind(10, tt.tutar)
        .bind(11, tt.indirimTutar)
        .bind(12, tt.vergiTutari)
        .bind(13, tt.netBirimFiyat)
        .bind(14, tt.netTutar)
        .bind(15, r.faturaIdno)
        .run();
    b->sorgu("UPDATE siparis_satir SET teslimedilen = teslimedilen + ?2 WHERE sirano = ?1")
        .bind(1, sirano)
        .bind(2, miktar)
        .run();
    // Shipped; completed once no line of the order has anything left.
    bool acik = false;
    {
        // Runs after the update above, so the line just delivered counts with its new quantity.
        auto q = b->sorgu("SELECT 1 FROM siparis_satir WHERE siparis = ?1 AND miktar - teslimedilen - iptal > 0");
        q.bind(1, r.siparis);
        acik = q.step();
    }
    // While some line is still open, the state rises to SevkEdildi but never falls, so an order
    // already further on keeps its state. With none open it becomes Tamamlandi. For example, 5
    // becomes 6 while lines are open, and 7 once all are delivered.
    r.yeniDurum = acik ? std::max(r.eskiDurum, int(SevkEdildi)) : int(Tamamlandi);
    b->sorgu("UPDATE siparis SET durum = ?2 WHERE sirano = ?1").bind(1, r.siparis).bind(2, r.yeniDurum).run();
    t.commit();
    return r;
}

namespace {

// The customers of the scope: a representative's assigned ones or a dealer's own.
constexpr const char *kapsamKosulu = "(c.temsilcino = ?1 OR c.carino = ?2)";

} // namespace

// One row per order dated in the range, for the customers of the scope, with totals from the
// grouped subquery. Inner joins drop an order with no lines or no matching delivery, cargo type or
// cargo firm row.
std::string SqliteStorage::alinanSiparisler(const RaporAraligi &a)
{
    static const std::vector<TableColumn> k {
        { "SATICIADI", ColumnType::String, 50 }, { "IDNO", ColumnType::Double },
        { "CARINO", ColumnType::Int32 },         { "TARIH", ColumnType::Date },
        { "KUR", ColumnType::String, 5 },        { "KURTL", ColumnType::Double },
        { "VERENIDNO", ColumnType::Int32 },      { "KARGO", ColumnType::String, 50 },
        { "TESLIM", ColumnType::String, 50 },    { "VEREN", ColumnType::String, 50 },
        { "CARIKOD", ColumnType::String, 25 },   { "CARIADI", ColumnType::String, 100 },
        { "DURUM", ColumnType::String, 100 },    { "KARGOADI", ColumnType::String, 50 },
        { "VERGI", ColumnType::Double },         { "NETTUTAR", ColumnType::Double },
        { "TUTAR", ColumnType::Double },
    };
    // The seller is who took the order: a representative by his name, a dealer
    // who sent it himself by his user name. Totals as the order list rounds them.
    static const std::string sql
        = "SELECT CASE WHEN u.tip IN (1, 2) THEN ifnull(tm.adi, u.adi) ELSE ifnull(u.adi, '') END, s.sirano, "
          "s.carino, s.tarih, 'TL', 1.0, s.verenid, kt.adi, t.adi, ifnull(u.adi, ''), c.kod, c.adi, "
        + durumMetniSql("s.durum")
        + ", kf.adi, o.vergi, o.net, round(o.net + o.vergi, 2) "
          "FROM siparis s JOIN cari c ON c.carino = s.carino "
          "JOIN (SELECT l.siparis, round(sum(l.vergitutari), 2) AS vergi, round(sum(l.nettutar), 2) AS net "
          "      FROM siparis_satir l GROUP BY l.siparis) o ON o.siparis = s.sirano "
          "JOIN teslim t ON t.id = s.teslim JOIN kargo_turu kt ON kt.id = s.kargo "
          "JOIN kargo_firma kf ON kf.sirano = s.kargofirma LEFT JOIN kullanici u ON u.sirano = s.verenid "
          "LEFT JOIN temsilci tm ON tm.no = u.temsilcino "
          "WHERE s.tarih BETWEEN ?3 AND ?4 AND "
        + std::string(kapsamKosulu) + " ORDER BY s.tarih, s.sirano";
    auto b = m_pool.al();
    auto q = b->sorgu(sql.c_str());
    // ?1 and ?2 are the scope; ?3 and ?4 are the date bounds, both inclusive under BETWEEN.
    q.bind(1, a.kapsam.temsilcino).bind(2, a.kapsam.carino).bind(3, a.ilk).bind(4, a.son);
    return tableFromStatement(k, q.handle());
}

// Per stock, what was delivered in the range, taken from teslimat rows. A line ordered but not
// delivered counts nothing, and a line delivered twice in the range counts both times. Most sold
// first, ties by barcode.
std::string SqliteStorage::satilanStoklar(const RaporAraligi &a)
{
    static const std::vector<TableColumn> k {
        { "BARKOD", ColumnType::String, 50 },    { "KOD", ColumnType::String, 50 }, { "ADI", ColumnType::String, 100 },
        { "DEPARTMAN", ColumnType::String, 50 }, { "MIKTAR", ColumnType::Double },  { "NETTUTAR", ColumnType::Double },
        { "TLVERGI", ColumnType::Double },       { "TUTAR", ColumnType::Double },
    };
    // Sold is delivered (and so invoiced): the quantities and amounts as billed.
    static const std::string sql
        = "SELECT k.barkod, k.finishkod, k.adi, k.anagrup, sum(d.miktar), round(sum(d.nettutar), 2), "
          "round(sum(d.vergitutari), 2), round(round(sum(d.nettutar), 2) + round(sum(d.vergitutari), 2), 2) "
          "FROM teslimat d JOIN siparis_satir l ON l.sirano = d.satir JOIN siparis s ON s.sirano = l.siparis "
          "JOIN cari c ON c.carino = s.carino JOIN stok k ON k.stokno = l.stokno "
          "WHERE d.tarih BETWEEN ?3 AND ?4 AND "
        + std::string(kapsamKosulu) + " GROUP BY l.stokno ORDER BY sum(d.miktar) DESC, k.barkod";
    auto b = m_pool.al();
    auto q = b->sorgu(sql.c_str());
    // Bound in the same order as the order report, since both share kapsamKosulu's ?1 and ?2.
    q.bind(1, a.kapsam.temsilcino).bind(2, a.kapsam.carino).bind(3, a.ilk).bind(4, a.son);
    return tableFromStatement(k, q.handle());
}

} // namespace appserver
