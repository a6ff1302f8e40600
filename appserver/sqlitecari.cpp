// The representative's desk: customers of a scope, their pipeline, the report data.
#include "appserver/sqlitestorage.h"

#include "appserver/siparisdurumu.h"
#include "appserver/tablewriter.h"

#include "platform/ondalik/ondalik.h"

#include <SQLiteCpp/Transaction.h>

#include <sqlite3.h>

namespace appserver {
namespace {

using wire::ColumnType;

// The column order must follow the order `cariListesi` writes cells in. The statement yields 36
// values, but 37 columns are declared, because `DURUM` is computed in C++ from the balance rather
// than selected.
const std::vector<TableColumn> &cariKolonlari()
{
    // A function-local static is built once, on first call, and the language makes that
    // initialisation thread-safe.
    static const std::vector<TableColumn> k {
        { "CARIKOD", ColumnType::String, 30 },
        { "CARIADI", ColumnType::String, 100 },
        { "SATICISI", ColumnType::String, 40 },
        { "TLBAKIYE", ColumnType::Double },
        { "DURUM", ColumnType::String, 1 },
        { "SEPET", ColumnType::Int32 },
        { "ALINDI", ColumnType::Int32 },
        { "ONAYLANDI", ColumnType::Int32 },
        { "GORULDU", ColumnType::Int32 },
        { "HAZIRLANDI", ColumnType::Int32 },
        { "PARCALIHAZIRLANDI", ColumnType::Int32 },
        { "CARINO", ColumnType::Int32 },
        { "OZELKOD", ColumnType::String, 30 },
        { "KOD1", ColumnType::String, 30 },
        { "KOD2", ColumnType::String, 30 },
        { "KOD3", ColumnType::String, 30 },
        { "KOD4", ColumnType::String, 30 },
        { "KOD5", ColumnType::String, 30 },
        { "TEL1", ColumnType::String, 20 },
        { "TEL2", ColumnType::String, 20 },
        { "ILCE", ColumnType::String, 30 },
        { "IL", ColumnType::String, 30 },
        { "GSM", ColumnType::String, 20 },
        { "YETKILI", ColumnType::String, 50 },
        { "INDIRIM", ColumnType::Double },
        { "VADE", ColumnType::Int32 },
        { "VADEKONTROLGUN", ColumnType::Int32 },
        { "VADEKONTROLAY", ColumnType::Int32 },
        { "VERGIDAIRESI", ColumnType::String, 40 },
        { "VERGINO", ColumnType::String, 15 },
        { "ADRES1", ColumnType::String, 100 },
        { "ADRES2", ColumnType::String, 100 },
        { "ANAGRUP", ColumnType::String, 30 },
        { "ALTGRUP", ColumnType::String, 30 },
        { "FAX1", ColumnType::String, 20 },
        { "FAX2", ColumnType::String, 20 },
        { "EMAIL", ColumnType::String, 60 },
    };
    return k;
}

// The scope matches every customer of representative ?1, plus customer ?2 itself. The macro is
// pasted into string literals by adjacent-literal concatenation, so it only fits queries where the
// customer table is aliased `c`. `cariSecimi` spells the same test out in full.
#define KAPSAM "(c.temsilcino = ?1 OR c.carino = ?2)"

// Statement columns: 0–2 the first three cells, 3 the raw balance (rounded and
// turned into DURUM here), 4–35 the cells from SEPET on. The search text meets
// every text of the card but the representative's name, folded, with a unit
// separator between them so that no match spans two of them.
const char *const cariSecimi = R"sql(
SELECT c.kod, c.adi, ifnull(t.adi, ''),
  ifnull((SELECT sum(f.kalan) FROM acik_fatura f WHERE f.carino = c.carino), 0),
  (SELECT count(*) FROM sepet b WHERE b.carino = c.carino),
  (SELECT count(*) FROM siparis s WHERE s.carino = c.carino AND s.durum = 1),
  (SELECT count(*) FROM siparis s WHERE s.carino = c.carino AND s.durum = 2),
  (SELECT count(*) FROM siparis s WHERE s.carino = c.carino AND s.durum = 3),
  (SELECT count(*) FROM siparis s WHERE s.carino = c.carino AND s.durum = 5),
  (SELECT count(*) FROM siparis s WHERE s.carino = c.carino AND s.durum = 4),
  c.carino, ifnull(a.ozelkod, ''), ifnull(a.kod1, ''), ifnull(a.kod2, ''), ifnull(a.kod3, ''), ifnull(a.kod4, ''),
  ifnull(a.kod5, ''), c.telefon, ifnull(a.tel2, ''), ifnull(a.ilce, ''), c.sehir, ifnull(a.gsm, ''),
  ifnull(a.yetkili, ''), ifnull(a.indirim, 0), ifnull(a.vade, 0), ifnull(a.vadekontrolgun, 0),
  ifnull(a.vadekontrolay, 0), ifnull(a.vergidairesi, ''), ifnull(a.vergino, ''), ifnull(a.adres1, ''),
  ifnull(a.adres2, ''), ifnull(a.anagrup, ''), ifnull(a.altgrup, ''), ifnull(a.fax1, ''), ifnull(a.fax2, ''), c.mail
FROM cari c LEFT JOIN temsilci t ON t.no = c.temsilcino LEFT JOIN cari_ayrinti a ON a.carino = c.carino
WHERE (c.temsilcino = ?1 OR c.carino = ?2) AND CASE ?3
  WHEN 0 THEN ?4 = '' OR instr(katla(c.kod || char(31) || c.adi || char(31) || c.sehir || char(31) || c.telefon
    || char(31) || c.mail || char(31) || ifnull(a.ozelkod || char(31) || a.kod1 || char(31) || a.kod2 || char(31)
    || a.kod3 || char(31) || a.kod4 || char(31) || a.kod5 || char(31) || a.tel2 || char(31) || a.ilce || char(31)
    || a.gsm || char(31) || a.yetkili || char(31) || a.vergidairesi || char(31) || a.vergino || char(31) || a.adres1
    || char(31) || a.adres2 || char(31) || a.anagrup || char(31) || a.altgrup || char(31) || a.fax1 || char(31)
    || a.fax2, '')), ?4) > 0
  WHEN 1 THEN EXISTS (SELECT 1 FROM sepet b WHERE b.carino = c.carino)
  ELSE EXISTS (SELECT 1 FROM siparis s WHERE s.carino = c.carino AND s.durum = ?5) END
ORDER BY c.kod
)sql";

void kapsamBagla(Sorgu &q, const CariKapsami &k)
{
    // Every statement containing the scope predicate needs both ?1 and ?2 bound. Binding must
    // follow `sorgu`, which clears all bindings.
    q.bind(1, k.temsilcino).bind(2, k.carino);
}

// Debit, credit or settled, as the desk shows it beside the balance.
const char *bakiyeDurumu(double bakiye)
{
    // The sign is taken after rounding. For example, a raw balance of 0.004 rounds to 0.00 and
    // shows as settled (" ") rather than "B".
    return bakiye > 0 ? "B" : bakiye < 0 ? "A" : " ";
}

} // namespace

std::string SqliteStorage::cariListesi(const CariKapsami &k, const CariSuzgeci &s)
{
    auto b = m_pool.al();
    // `q` is declared after the lease `b`, so it is destroyed (and its statement reset) before the
    // connection goes back to the pool.
    auto q = b->sorgu(cariSecimi);
    kapsamBagla(q, k);
    // ?3 chooses the filter: 0 is text search, where an empty ?4 matches everyone. 1 keeps
    // customers with a basket. Any other value keeps customers having an order in status ?5. All
    // five parameters are bound whatever the choice. `instr` compares bytes, so ?4 only matches
    // text in the form `katla` produces.
    q.bind(3, int(s.tur)).bind(4, s.katli).bind(5, s.durum);
    TableWriter w(cariKolonlari(), 1 << 14);
    sqlite3_stmt *st = q.handle();
    while (q.step()) {
        w.beginRow();
        // The first three statement values are copied straight into `CARIKOD`, `CARIADI` and
        // `SATICISI`.
        w.fromStatement(st, 0, 3);
        const double bakiye = ondalikYuvarla(q.number(3), 2);
        w.number(bakiye);
        w.text(bakiyeDurumu(bakiye));
        // Copies statement values 4 through 35 (32 values) into `SEPET` … `EMAIL`. The SQL emits
        // the status-5 count before the status-4 count so that `HAZIRLANDI` precedes
        // `PARCALIHAZIRLANDI`.
        w.fromStatement(st, 4, 32);
        w.endRow();
    }
    return w.finish();
}

// Counts in-scope customers with at least one basket row. `count(*)` always yields one row; the 0
// fallback only covers a step that returns none.
int SqliteStorage::sepetliCariSayisi(const CariKapsami &k)
{
    auto b = m_pool.al();
    auto q = b->sorgu("SELECT count(*) FROM cari c WHERE " KAPSAM
                      " AND EXISTS (SELECT 1 FROM sepet b WHERE b.carino = c.carino)");
    kapsamBagla(q, k);
    return q.step() ? int(q.integer(0)) : 0;
}

// Element i holds the number of distinct customers having an order in status i+1. For example, a
// customer with three orders in status 2 adds 1 to `n[1]`.
std::array<int, 6> SqliteStorage::durumluCariSayilari(const CariKapsami &k)
{
    auto b = m_pool.al();
    auto q = b->sorgu("SELECT s.durum, count(DISTINCT s.carino) FROM siparis s JOIN cari c ON c.carino = s.carino "
                      "WHERE " KAPSAM " AND s.durum BETWEEN 1 AND 6 GROUP BY s.durum");
    kapsamBagla(q, k);
    std::array<int, 6> n {};
    // The `BETWEEN` 1 AND 6 filter keeps the index within 0..5. Statuses with no orders are never
    // returned and stay 0.
    while (q.step())
        n[size_t(q.integer(0) - 1)] = int(q.integer(1));
    return n;
}

// Returns the previous status, or `nullopt` when no order has that number. An `IMMEDIATE`
// transaction takes the write lock up front, so no other writer can change the row between the
// read and the update. An early return leaves the transaction uncommitted, and its destructor
// rolls it back.
std::optional<int> SqliteStorage::siparisDurumuDegistir(int siparis, int durum)
{
    auto b = m_pool.al();
    SQLite::Transaction t(b->db(), SQLite::TransactionBehavior::IMMEDIATE);
    int eski = 0;
    {
        auto q = b->sorgu("SELECT durum FROM siparis WHERE sirano = ?1");
        q.bind(1, siparis);
        if (!q.step())
            return std::nullopt;
        // The enclosing block ends the `SELECT`'s `Sorgu`, resetting it before the update runs.
        eski = int(q.integer(0));
    }
    // The update runs even when the new status equals the old one.
    b->sorgu("UPDATE siparis SET durum = ?2 WHERE sirano = ?1").bind(1, siparis).bind(2, durum).run();
    t.commit();
    return eski;
}

std::vector<Duyuru> SqliteStorage::duyurular()
{
    auto b = m_pool.al();
    auto q = b->sorgu("SELECT sira, baslik, arama, resim FROM duyuru ORDER BY sira");
    std::vector<Duyuru> v;
    while (q.step()) {
        Duyuru d { int(q.integer(0)), q.text(1), q.text(2), {} };
        // `sqlite3_column_blob` returns null for a NULL or zero-length image, and then `jpeg`
        // stays empty. The size is read after the pointer, as SQLite requires.
        if (const auto *p = static_cast<const char *>(sqlite3_column_blob(q.handle(), 3)))
            d.jpeg.assign(p, size_t(sqlite3_column_bytes(q.handle(), 3)));
        v.push_back(std::move(d));
    }
    return v;
}

std::optional<CariKarti> SqliteStorage::cariKarti(int carino)
{
    auto b = m_pool.al();
    auto q = b->sorgu("SELECT c.carino, c.kod, c.adi, c.sehir, ifnull(a.ilce, ''), ifnull(a.adres1, ''), "
                      "ifnull(a.adres2, ''), c.telefon, ifnull(a.tel2, ''), ifnull(a.vergidairesi, ''), "
                      "ifnull(a.vergino, ''), ifnull(t.adi, ''), ifnull(a.vade, 0) "
                      "FROM cari c LEFT JOIN temsilci t ON t.no = c.temsilcino "
                      "LEFT JOIN cari_ayrinti a ON a.carino = c.carino WHERE c.carino = ?1");
    q.bind(1, carino);
    if (!q.step())
        return std::nullopt;
    CariKarti k;
    k.carino = int(q.integer(0));
    // Entry i receives column i+1 of the `SELECT`. For example, `il` takes `c.sehir` (column 3)
    // and `temsilci` takes the representative's name (column 11). Reordering one side means
    // reordering the other.
    std::string *metinler[] = { &k.kod,  &k.adi,  &k.il,           &k.ilce,    &k.adres1,  &k.adres2,
                                &k.tel1, &k.tel2, &k.vergiDairesi, &k.vergiNo, &k.temsilci };
    for (size_t i = 0; i < std::size(metinler); ++i)
        *metinler[i] = q.text(int(i) + 1);
    k.vade = int(q.integer(12));
    return k;
}

std::vector<AcikKalem> SqliteStorage::acikKalemler(int carino)
{
    auto b = m_pool.al();
    // Only items with a non-zero remainder are listed, earliest due date first. `sirano` breaks
    // ties between items due on the same day.
    auto q = b->sorgu("SELECT belgeno, tarih, vade, kalan FROM acik_fatura WHERE carino = ?1 AND kalan <> 0 "
                      "ORDER BY vade, sirano");
    q.bind(1, carino);
    std::vector<AcikKalem> v;
    while (q.step())
        v.push_back({ q.text(0), int(q.integer(1)), int(q.integer(2)), q.number(3) });
    return v;
}

std::vector<SiparisOzeti> SqliteStorage::siparisOzetleri(int carino, int ilk, int son)
{
    auto b = m_pool.al();
    // The `LEFT JOIN` keeps orders that have no lines: `count(l.sirano)` gives 0 for them, and the
    // `ifnull`s turn their NULL sums into 0. Both ends of the date range are inclusive, and the
    // newest order comes first.
    auto q = b->sorgu("SELECT s.sirano, s.tarih, s.durum, ifnull(k.adi, ''), count(l.sirano), "
                      "ifnull(sum(l.nettutar), 0), ifnull(sum(l.vergitutari), 0) FROM siparis s "
                      "LEFT JOIN kullanici k ON k.sirano = s.verenid LEFT JOIN siparis_satir l ON l.siparis = s.sirano "
                      "WHERE s.carino = ?1 AND s.tarih BETWEEN ?2 AND ?3 GROUP BY s.sirano "
                      "ORDER BY s.tarih DESC, s.sirano DESC");
    q.bind(1, carino).bind(2, ilk).bind(3, son);
    std::vector<SiparisOzeti> v;
    while (q.step()) {
        SiparisOzeti o;
        o.sirano = int(q.integer(0));
        o.tarih = int(q.integer(1));
        o.durum = int(q.integer(2));
        o.veren = q.text(3);
        o.satirSayisi = int(q.integer(4));
        o.netTutar = q.number(5);
        o.vergiTutari = q.number(6);
        v.push_back(std::move(o));
    }
    return v;
}

std::vector<HareketSatiri> SqliteStorage::siparisHareketleri(int carino, int ilk, int son)
{
    auto b = m_pool.al();
    // The inner join drops orders that have no lines. Rows run oldest order first, lines in entry
    // order within each order.
    auto q = b->sorgu("SELECT s.tarih, s.sirano, l.veren, l.barkod, l.stokadi, l.miktar, l.birimfiyat, "
                      "l.indirimtutar, l.nettutar, l.vergitutari FROM siparis s "
                      "JOIN siparis_satir l ON l.siparis = s.sirano "
                      "WHERE s.carino = ?1 AND s.tarih BETWEEN ?2 AND ?3 ORDER BY s.tarih, s.sirano, l.sirano");
    q.bind(1, carino).bind(2, ilk).bind(3, son);
    std::vector<HareketSatiri> v;
    while (q.step()) {
        HareketSatiri h;
        h.tarih = int(q.integer(0));
        h.siparis = int(q.integer(1));
        h.veren = q.text(2);
        h.barkod = q.text(3);
        h.stokAdi = q.text(4);
        h.miktar = q.number(5);
        h.birimFiyat = q.number(6);
        h.indirimTutar = q.number(7);
        h.netTutar = q.number(8);
        h.vergiTutari = q.number(9);
        v.push_back(std::move(h));
    }
    return v;
}

std::vector<CariAlacagi> SqliteStorage::cariAlacaklari(const CariKapsami &k, int tarih)
{
    auto b = m_pool.al();
    // ?3 is the cutoff date, and only invoices dated on or before it count. The values are: the
    // total remainder; the positive remainder already past due; the earliest such due date (0 when
    // none); and the customer's term. For example, with a cutoff of 30 and invoices (dated 10, due
    // 20, 100 left), (12, 40, 50) and (15, 18, −30), the results are a total of 120, 100 overdue,
    // and earliest due date 20. The negative item enters only the total.
    auto q
        = b->sorgu("SELECT c.kod, c.adi, "
                   "ifnull((SELECT sum(f.kalan) FROM acik_fatura f WHERE f.carino = c.carino AND f.tarih <= ?3), 0), "
                   "ifnull((SELECT sum(f.kalan) FROM acik_fatura f WHERE f.carino = c.carino AND f.tarih <= ?3 "
                   "AND f.kalan > 0 AND f.vade < ?3), 0), "
                   "ifnull((SELECT min(f.vade) FROM acik_fatura f WHERE f.carino = c.carino AND f.tarih <= ?3 "
                   "AND f.kalan > 0 AND f.vade < ?3), 0), ifnull(a.vade, 0) "
                   "FROM cari c LEFT JOIN cari_ayrinti a ON a.carino = c.carino WHERE " KAPSAM " ORDER BY c.kod");
    kapsamBagla(q, k);
    q.bind(3, tarih);
    std::vector<CariAlacagi> v;
    while (q.step())
        v.push_back({ q.text(0), q.text(1), q.number(2), q.number(3), int(q.integer(4)), int(q.integer(5)) });
    return v;
}

} // namespace appserver
