// The customer's account and documents: statement, orders, invoices, collections.
#include "appserver/sqlitestorage.h"

#include "appserver/siparisdurumu.h"
#include "appserver/tablewriter.h"

#include "platform/ondalik/ondalik.h"

#include <sqlite3.h>

namespace appserver {
namespace {

using wire::ColumnType;

// Shared by `hareket` and `sanalPosHareketi`. It ends with the `FROM` clause and a trailing space,
// so callers append only their `WHERE`. A NULL order number reads as 0.
constexpr const char *hareketAlanlari
    = "idno, carino, tarih, tur, ifnull(siparis, 0), vade, sanalpos, saat, turadi, evrak, aciklama, cins, borc, "
      "alacak FROM cari_hareket ";

// Reads the current row of a statement built on `hareketAlanlari`, by position. The field order
// here must match that column list.
CariHareket hareketOku(const Sorgu &q)
{
    CariHareket h;
    h.idno = int(q.integer(0));
    h.carino = int(q.integer(1));
    h.tarih = int(q.integer(2));
    h.tur = int(q.integer(3));
    h.siparis = int(q.integer(4));
    h.vade = int(q.integer(5));
    h.sanalpos = int(q.integer(6));
    h.saat = q.text(7);
    h.turAdi = q.text(8);
    h.evrak = q.text(9);
    h.aciklama = q.text(10);
    h.cins = q.text(11);
    h.borc = q.number(12);
    h.alacak = q.number(13);
    return h;
}

} // namespace

// Each selected value fills the table column at the same position. Currency is always `'TL'`, and
// `BAKIYE` and `D` come out as 0.0 and a blank for every row, so no running balance is produced
// here. Rows are in date order, with `sirano` deciding within a day.
std::string SqliteStorage::cariEkstre(int carino)
{
    static const std::vector<TableColumn> k {
        { "CARINO", ColumnType::Int32 },         { "TARIH", ColumnType::Date },
        { "TURADI", ColumnType::String, 30 },    { "EVRAK", ColumnType::String, 20 },
        { "BORC", ColumnType::Double },          { "ALACAK", ColumnType::Double },
        { "KUR", ColumnType::String, 5 },        { "BAKIYE", ColumnType::Double },
        { "D", ColumnType::String, 1 },          { "IDNO", ColumnType::Int32 },
        { "ACIKLAMA", ColumnType::String, 200 },
    };
    auto b = m_pool.al();
    auto q = b->sorgu("SELECT carino, tarih, turadi, evrak, borc, alacak, 'TL', 0.0, ' ', idno, aciklama "
                      "FROM cari_hareket WHERE carino = ?1 ORDER BY tarih, sirano");
    q.bind(1, carino);
    return tableFromStatement(k, q.handle());
}

std::string SqliteStorage::oncekiSiparisler(int carino)
{
    static const std::vector<TableColumn> k {
        { "CARINO", ColumnType::Int32 },
        { "IDNO", ColumnType::Int32 },
        { "TARIH", ColumnType::Date },
        { "KUR", ColumnType::String, 5 },
        { "KURTL", ColumnType::Double },
        { "VERENIDNO", ColumnType::Int32 },
        { "KARGO", ColumnType::String, 60 },
        { "TESLIM", ColumnType::String, 60 },
        { "VEREN", ColumnType::String, 40 },
        { "CARIKOD", ColumnType::String, 30 },
        { "CARIADI", ColumnType::String, 100 },
        { "VERGI", ColumnType::Double },
        { "NETTUTAR", ColumnType::Double },
        { "TUTAR", ColumnType::Double },
        { "DURUM", ColumnType::String, 30 },
        { "KARGOADI", ColumnType::String, 60 },
        { "VERENINNOTU", ColumnType::String, 1000 },
        { "ALANNOTU", ColumnType::String, 1000 },
    };
    // Built once because `durumMetniSql` yields a `std::string`. Being static keeps the text, and
    // the pointer handed to `sorgu`, valid for the life of the program.
    static const std::string sql
        = "SELECT s.carino, s.sirano, s.tarih, 'TL', 1.0, s.verenid, kt.adi, t.adi, ifnull(u.adi, ''), c.kod, c.adi, "
          "round(ifnull(sum(l.vergitutari), 0), 2), round(ifnull(sum(l.nettutar), 0), 2), "
          "round(ifnull(sum(l.tutar), 0), 2), "
        + durumMetniSql("s.durum")
        + ", kf.adi, s.aciklama, ifnull(n.alannotu, '') "
          "FROM siparis s JOIN cari c ON c.carino = s.carino JOIN teslim t ON t.id = s.teslim "
          "JOIN kargo_turu kt ON kt.id = s.kargo JOIN kargo_firma kf ON kf.sirano = s.kargofirma "
          "LEFT JOIN kullanici u ON u.sirano = s.verenid LEFT JOIN siparis_notu n ON n.siparis = s.sirano "
          "LEFT JOIN siparis_satir l ON l.siparis = s.sirano "
          "WHERE s.carino = ?1 GROUP BY s.sirano ORDER BY s.tarih DESC, s.sirano DESC";
    auto b = m_pool.al();
    auto q = b->sorgu(sql.c_str());
    q.bind(1, carino);
    return tableFromStatement(k, q.handle());
}

std::optional<int> SqliteStorage::siparisCarisi(int siparis)
{
    auto b = m_pool.al();
    // Returns the order's customer number, or `nullopt` for an unknown order.
    auto q = b->sorgu("SELECT carino FROM siparis WHERE sirano = ?1");
    q.bind(1, siparis);
    if (!q.step())
        return std::nullopt;
    return int(q.integer(0));
}

std::optional<SiparisDipi> SqliteStorage::siparisDipi(int siparis)
{
    auto b = m_pool.al();
    // An order missing its delivery, cargo type or cargo company row also yields `nullopt`,
    // because those joins are inner. `sizinMesaj` takes the order's own description and
    // `bizimMesaj` the note stored with it.
    auto q = b->sorgu("SELECT s.carino, s.durum, t.adi, kt.adi, kf.adi, ifnull(u.adi, ''), s.aciklama, "
                      "ifnull(n.alannotu, ''), ifnull(n.saticinotu, '') "
                      "FROM siparis s JOIN teslim t ON t.id = s.teslim JOIN kargo_turu kt ON kt.id = s.kargo "
                      "JOIN kargo_firma kf ON kf.sirano = s.kargofirma LEFT JOIN kullanici u ON u.sirano = s.verenid "
                      "LEFT JOIN siparis_notu n ON n.siparis = s.sirano WHERE s.sirano = ?1");
    q.bind(1, siparis);
    if (!q.step())
        return std::nullopt;
    SiparisDipi d;
    d.carino = int(q.integer(0));
    d.durum = std::string(durumAdi(int(q.integer(1))));
    d.teslim = q.text(2);
    d.kargo = q.text(3);
    d.kargoFirma = q.text(4);
    d.veren = q.text(5);
    d.sizinMesaj = q.text(6);
    d.bizimMesaj = q.text(7);
    d.saticiNotu = q.text(8);
    return d;
}

std::optional<CariHareket> SqliteStorage::hareket(int idno)
{
    // Built once from the shared column list, giving a stable text for the statement cache.
    static const std::string sql = std::string("SELECT ") + hareketAlanlari + "WHERE idno = ?1";
    auto b = m_pool.al();
    auto q = b->sorgu(sql.c_str());
    q.bind(1, idno);
    if (!q.step())
        return std::nullopt;
    return hareketOku(q);
}

std::optional<CariHareket> SqliteStorage::sanalPosHareketi(int sanalpos)
{
    // The `sanalpos > 0` test makes a lookup of 0 find nothing, even though entries with no
    // virtual-POS payment may carry 0 there.
    static const std::string sql = std::string("SELECT ") + hareketAlanlari + "WHERE sanalpos = ?1 AND sanalpos > 0";
    auto b = m_pool.al();
    auto q = b->sorgu(sql.c_str());
    q.bind(1, sanalpos);
    if (!q.step())
        return std::nullopt;
    return hareketOku(q);
}

std::string SqliteStorage::faturaSatirlari(const CariHareket &f)
{
    static const std::vector<TableColumn> k {
        { "OEMNO", ColumnType::String, 30 },
        { "STOKADI", ColumnType::String, 100 },
        { "FINISHKOD", ColumnType::String, 30 },
        { "MARKA", ColumnType::String, 40 },
        { "MODEL", ColumnType::String, 60 },
        { "ANAGRUP", ColumnType::String, 40 },
        { "BIRIM", ColumnType::String, 10 },
        { "STOKHAR_MIKTAR", ColumnType::Double },
        { "STOKHAR_TLBIRIMFIYATI", ColumnType::Double },
        { "STOKHAR_TLTUTAR", ColumnType::Double },
        { "STOKHAR_INDIRIM1", ColumnType::Double },
        { "STOKHAR_INDIRIM2", ColumnType::Double },
        { "KDV", ColumnType::Double },
        { "STOKHAR_TOPLAMINDIRIM", ColumnType::Double },
        { "STOKHAR_TOPLAMMASRAF", ColumnType::Double },
        { "STOKHAR_NETTLBIRIMFIYATI", ColumnType::Double },
        { "STOKHAR_NETTLTUTAR", ColumnType::Double },
        { "OZELKOD", ColumnType::String, 30 },
        { "BARKOD", ColumnType::String, 30 },
        { "STOKHAR_HAREKETTARIHI", ColumnType::Date },
        { "STOKHAR_HAREKETTIPI2", ColumnType::String, 30 },
        { "EVRAKNO", ColumnType::String, 20 },
        { "STOKHAR_TLVERGI", ColumnType::Double },
        { "IRSALIYEEVRAKNO", ColumnType::String, 20 },
        { "STOKHAR_IRSTARIHI", ColumnType::Date },
        { "SATIRACIKLMASI", ColumnType::String, 200 },
        { "STOKHAR_SAAT", ColumnType::String, 8 },
        { "STOKHAR_VADE", ColumnType::Int32 },
        { "SIPARISEVRAKNO", ColumnType::String, 20 },
        { "SIPARISTARIHI", ColumnType::Date },
        { "IRSALIYETIP2", ColumnType::String, 30 },
        { "STOKHAR_INDIRIM3", ColumnType::Double },
        { "STOKHAR_INDIRIM4", ColumnType::Double },
        { "STOKHAR_INDIRIM5", ColumnType::Double },
        { "STOKHAR_INDIRIM6", ColumnType::Double },
        { "STOKHAR_INDIRIM7", ColumnType::Double },
        { "STOKHAR_INDIRIM8", ColumnType::Double },
        { "STOKHAR_DOVIZBIRIMFIYATI", ColumnType::Double },
        { "STOKHAR_DOVIZVERGI", ColumnType::Double },
        { "STOKHAR_DOVIZTUTAR", ColumnType::Double },
        { "STOKHAR_PARTI", ColumnType::String, 20 },
        { "STOKHAR_BEDEN", ColumnType::String, 20 },
        { "STOKHAR_RENK", ColumnType::String, 20 },
        { "STOKHAR_MASRAF1", ColumnType::Double },
        { "STOKHAR_MASRAF2", ColumnType::Double },
        { "STOKHAR_DOVIZTOPLAMINDIRIM", ColumnType::Double },
        { "STOKHAR_DOVIZTOPLAMMASRAF", ColumnType::Double },
        { "STOKHAR_NETDOVIZBIRIMFIYATI", ColumnType::Double },
        { "STOKHAR_NETDOVIZTUTAR", ColumnType::Double },
        { "STOKHAR_KURTL", ColumnType::Double },
        { "SATICIADI", ColumnType::String, 40 },
        { "SIPARISTIPI", ColumnType::Int32 },
        { "IRSALIYETIPINO", ColumnType::Int32 },
        { "STOKCARIKOD", ColumnType::String, 30 },
        { "SUBE_NO", ColumnType::Int32 },
        { "STOKHAR_CARINO", ColumnType::Int32 },
        { "KUR_KURSIMGE", ColumnType::String, 5 },
        { "URETICIKODU", ColumnType::String, 30 },
        { "DPKOD", ColumnType::String, 30 },
        { "ENADI", ColumnType::String, 100 },
        { "PKOD", ColumnType::String, 30 },
        { "BELGENO", ColumnType::String, 20 },
        { "IDNO", ColumnType::Int32 },
    };
    // The invoice is what it delivered, priced as it was billed. The
    // foreign-currency columns hold nothing: the wholesaler invoices in TL.
    auto b = m_pool.al();
    // Lists the deliveries billed on invoice ?1, one row per delivery, in order-line then delivery
    // order. The invoice's own fields repeat on every row: ?2 is its date (movement and waybill
    // date), ?4 its document number (three columns), ?5 its time and ?7 its id. The order number
    // is rendered as, for example, 42 → `'SP000042'`. Missing stock or unit details fall back to
    // blanks and `'ADET'`. Each expression feeds the column at the same position in `k`.
    auto q = b->sorgu(
        "SELECT l.oemno, l.stokadi, l.finishkod, l.marka, l.model, ifnull(k.anagrup, ''), ifnull(k.birim, 'ADET'), "
        "d.miktar, d.birimfiyat, d.tutar, d.ind1, d.ind2, d.kdv, d.indirimtutar, 0.0, d.netbirimfiyat, d.nettutar, "
        "ifnull(k.ozelkod, ''), l.barkod, ?2, ?3, ?4, d.vergitutari, ?4, ?2, '', ?5, ?6, "
        "printf('SP%06d', s.sirano), s.tarih, 'Satış İrsaliyesi', d.ind3, d.ind4, 0.0, 0.0, 0.0, 0.0, "
        "0.0, 0.0, 0.0, '', '', '', 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, ifnull(tm.adi, ''), 1, 1, c.kod, 1, "
        "s.carino, 'TL', ifnull(k.ureticikodu, ''), ifnull(k.dpkod, ''), ifnull(k.digeradi, ''), "
        "ifnull(k.pkod, ''), ?4, ?7 "
        "FROM teslimat d JOIN siparis_satir l ON l.sirano = d.satir JOIN siparis s ON s.sirano = l.siparis "
        "JOIN cari c ON c.carino = s.carino LEFT JOIN temsilci tm ON tm.no = c.temsilcino "
        "LEFT JOIN stok k ON k.stokno = l.stokno WHERE d.fatura = ?1 ORDER BY l.sirano, d.sirano");
    q.bind(1, f.idno).bind(2, f.tarih).bind(3, f.turAdi).bind(4, f.evrak).bind(5, f.saat);
    // ?6 is the gap between due date and invoice date. For example, invoice date 100 and due date
    // 130 give 30.
    q.bind(6, f.vade - f.tarih).bind(7, f.idno);
    return tableFromStatement(k, q.handle());
}

std::string SqliteStorage::tahsilatSatirlari(const CariHareket &h)
{
    static const std::vector<TableColumn> k {
        { "Tarih", ColumnType::Date },
        { "Türü", ColumnType::String, 30 },
        { "Cins", ColumnType::String, 30 },
        { "EvrakNo", ColumnType::String, 20 },
        { "Vade", ColumnType::Date },
        { "Tutar", ColumnType::Double },
        { "Kur", ColumnType::String, 5 },
        { "KurTL", ColumnType::Double },
        { "Açıklama", ColumnType::String, 200 },
        { "Döviz Tutar", ColumnType::Double },
        { "Ref", ColumnType::String, 20 },
        { "Saat", ColumnType::String, 8 },
    };
    // Builds a one-row table from the entry alone; no database access is needed.
    TableWriter w(k, 512);
    w.beginRow();
    w.integer(h.tarih);
    w.text(h.turAdi);
    w.text(h.cins);
    w.text(h.evrak);
    w.integer(h.vade);
    // For a `Tediye` entry the amount is the debit side; for any other type it is the credit side.
    w.number(h.tur == Tediye ? h.borc : h.alacak);
    w.text("TL");
    w.number(1.0);
    w.text(h.aciklama);
    w.number(0.0);
    // `Ref` is the virtual-POS number when there is one; zero or negative gives an empty cell.
    w.text(h.sanalpos > 0 ? std::to_string(h.sanalpos) : std::string());
    w.text(h.saat);
    w.endRow();
    return w.finish();
}

// Returns gross, discount, net and tax totals of the invoice's deliveries. An invoice with none
// gives four zeros.
std::array<double, 4> SqliteStorage::faturaToplamlari(int faturaIdno)
{
    auto b = m_pool.al();
    auto q = b->sorgu("SELECT d.tutar, d.indirimtutar, d.nettutar, d.vergitutari FROM teslimat d "
                      "JOIN siparis_satir l ON l.sirano = d.satir WHERE d.fatura = ?1 ORDER BY l.sirano, d.sirano");
    q.bind(1, faturaIdno);
    std::array<double, 4> t {};
    while (q.step())
        for (int i = 0; i < 4; ++i)
            t[size_t(i)] = ondalikYuvarla(t[size_t(i)] + q.number(i), 2);
    return t;
}

} // namespace appserver
