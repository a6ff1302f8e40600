// Stock search: the hot path. Rows go from the statement straight into the reply text.
#include "appserver/sqlitestorage.h"

#include "appserver/tablewriter.h"
#include "appserver/turkcekatla.h"
#include "appserver/tutar.h"

#include "platform/ondalik/ondalik.h"

#include <sqlite3.h>

#include <optional>
#include <stdexcept>

namespace appserver {
namespace {

using wire::ColumnType;

// Statement column 0 holds the item's first 23 cells, already written (the
// stored column satir); the prices of the customer follow.
#define STOK_SECIM                                                                                                     \
    "SELECT s.satir, s.kampanya, s.kdv, s.listefiyat, s.kampfiyat, "                                                   \
    "ifnull(i.ind1, 0), ifnull(i.ind2, 0), ifnull(i.ind3, 0), ifnull(i.ind4, 0), "                                     \
    "s.kalan, s.alinansiparis, s.verilensiparis "

constexpr int hazirHucre = 23;

const char *const aramaIndeksle
    = STOK_SECIM "FROM stok_ara JOIN stok s ON s.stokno = stok_ara.rowid "
                 "LEFT JOIN indirim i ON i.grup = ?2 AND i.sinif = s.indsinif "
                 "WHERE stok_ara MATCH ?1 AND instr(s.arama, ?3) > 0 ORDER BY stok_ara.rowid";

// Too short for trigrams: a plain scan, still parameterised.
const char *const aramaTarama = STOK_SECIM "FROM stok s LEFT JOIN indirim i ON i.grup = ?2 AND i.sinif = s.indsinif "
                                           "WHERE instr(s.arama, ?1) > 0 ORDER BY s.stokno";

const std::vector<TableColumn> &stokKolonlari()
{
    static const std::vector<TableColumn> k {
        { "STOK_STOKNO", ColumnType::Int32 },
        { "BARKOD", ColumnType::String, 30 },
        { "ADI", ColumnType::String, 100 },
        { "MARKA", ColumnType::String, 30 },
        { "MODEL", ColumnType::String, 60 },
        { "FINISHKOD", ColumnType::String, 30 },
        { "OEMNO", ColumnType::String, 30 },
        { "OEM1", ColumnType::String, 30 },
        { "OEM2", ColumnType::String, 30 },
        { "OEM3", ColumnType::String, 30 },
        { "OEM4", ColumnType::String, 30 },
        { "URETICIKODU", ColumnType::String, 30 },
        { "DIGERADI", ColumnType::String, 100 },
        { "DPKOD", ColumnType::String, 10 },
        { "PKOD", ColumnType::String, 10 },
        { "BIRIM", ColumnType::String, 10 },
        { "ANAGRUP", ColumnType::String, 30 },
        { "OZELKOD", ColumnType::String, 30 },
        { "BARKOD_BARKODNO", ColumnType::Int32 },
        { "DURUM", ColumnType::Int32 },
        { "RESIM", ColumnType::Int32 },
        { "Y", ColumnType::Int32 },
        { "K", ColumnType::Int32 },
        { "KDV", ColumnType::Double },
        { "FIYAT", ColumnType::Double },
        { "LISTEFIYAT1", ColumnType::Double },
        { "KAMPFIYAT", ColumnType::Double },
        { "NETFIYAT", ColumnType::Double },
        { "KDVDAHIL", ColumnType::Double },
        { "IND1", ColumnType::Double },
        { "IND2", ColumnType::Double },
        { "IND3", ColumnType::Double },
        { "IND4", ColumnType::Double },
        { "INDIRIMYAZI", ColumnType::String, 30 },
        { "KALAN", ColumnType::Double },
        { "ALINANSIPARIS", ColumnType::Double },
        { "VERILENSIPARIS", ColumnType::Double },
    };
    return k;
}

// The text's trigrams as an FTS5 AND query, each a quoted string (inside quotes
// only the quote itself needs doubling). A dozen narrow the rows enough; the
// substring check of the statement decides.
std::string ftsIfadesi(const std::string &metin)
{
    std::vector<size_t> bas; // start of each character
    for (size_t i = 0; i < metin.size(); ++i)
        if ((static_cast<unsigned char>(metin[i]) & 0xC0) != 0x80)
            bas.push_back(i);
    bas.push_back(metin.size());
    std::string q;
    for (size_t k = 0; k + 3 < bas.size() && k < 12; ++k) {
        if (!q.empty())
            q.append(" AND ");
        q.push_back('"');
        for (size_t i = bas[k]; i < bas[k + 3]; ++i) {
            if (metin[i] == '"')
                q.push_back('"');
            q.push_back(metin[i]);
        }
        q.push_back('"');
    }
    return q;
}

// The promoted lists: the flagged items, each list through its partial index.
const char *const yeniler = STOK_SECIM "FROM stok s LEFT JOIN indirim i ON i.grup = ?1 AND i.sinif = s.indsinif "
                                       "WHERE s.yeni = 1 ORDER BY s.stokno";
const char *const kampanyalilar = STOK_SECIM "FROM stok s LEFT JOIN indirim i ON i.grup = ?1 AND i.sinif = s.indsinif "
                                             "WHERE s.kampanya = 1 ORDER BY s.stokno";

// The campaign list's columns: the stock row, then the list price the campaign replaces.
const std::vector<TableColumn> &kampanyaKolonlari()
{
    static const std::vector<TableColumn> k = [] {
        std::vector<TableColumn> v = stokKolonlari();
        v.push_back({ "ESKIFIYAT", ColumnType::Double });
        return v;
    }();
    return k;
}

// The cells of one stock row of the search and the promoted lists, priced by
// kalemFiyati for the customer's discount group as a user of that kind sees it.
void stokHucreleri(TableWriter &w, sqlite3_stmt *st, int kullaniciTipi)
{
    const auto *hazir = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    const int boy = sqlite3_column_bytes(st, 0);
    if (!hazir || boy < 2 || hazir[0] != '[' || hazir[boy - 1] != ']')
        throw std::runtime_error("stok satırı bozuk");
    const std::string_view hucreler(hazir + 1, size_t(boy - 2));
    const bool kampanyali = sqlite3_column_int(st, 1) > 0;
    const double kdv = sqlite3_column_double(st, 2);
    const double liste = sqlite3_column_double(st, 3);
    const double kamp = sqlite3_column_double(st, 4);
    Oranlar grup {};
    for (int i = 0; i < 4; ++i)
        grup[size_t(i)] = sqlite3_column_double(st, 5 + i);
    const KalemFiyati f = kalemFiyati(kullaniciTipi, kampanyali, liste, kamp, grup);
    if (kampanyali == f.kampanya) {
        w.preformatted(hucreler, hazirHucre);
    } else {
        // The stored K, the last prepared cell, says campaign; this user buys it
        // as an ordinary item, so the row must not say otherwise.
        const size_t virgul = hucreler.rfind(',');
        if (virgul == std::string_view::npos)
            throw std::runtime_error("stok satırı bozuk");
        w.preformatted(hucreler.substr(0, virgul), hazirHucre - 1);
        w.integer(f.kampanya ? 1 : 0);
    }
    const double net = ondalikYuvarla(indirimli(f.fiyat, f.oranlar), 2);
    w.number(kdv);
    w.number(f.fiyat);
    w.number(liste);
    w.number(f.kampanyaFiyati);
    w.number(net);
    w.number(ondalikYuvarla(net * (1 + kdv / 100), 2));
    for (const double r : f.oranlar)
        w.number(r);
    w.text(indirimYazisi(f.oranlar));
    w.fromStatement(st, 9, 3);
}

// The customer's discount group and the kind of user the customer is: 4 when
// its dealer accounts are all of kind 4, else 3. Nothing for an unknown customer.
struct CariFiyatBilgisi
{
    int grup = 0;
    int tip = 3;
};

std::optional<CariFiyatBilgisi> cariFiyatBilgisi(SqliteBaglanti &b, int carino)
{
    auto q = b.sorgu("SELECT c.indirimgrubu, ifnull((SELECT min(k.tip) FROM kullanici k WHERE k.carino = c.carino "
                     "AND k.tip IN (3, 4)), 3) FROM cari c WHERE c.carino = ?1");
    q.bind(1, carino);
    if (!q.step())
        return std::nullopt;
    return CariFiyatBilgisi { int(q.integer(0)), int(q.integer(1)) };
}

} // namespace

std::string SqliteStorage::stokAra(const std::string &katli, int carino, int kullaniciTipi)
{
    auto b = m_pool.al();
    int grup = 0;
    {
        auto q = b->sorgu("SELECT indirimgrubu FROM cari WHERE carino = ?1");
        q.bind(1, carino);
        if (q.step())
            grup = int(q.integer(0));
    }
    TableWriter w(stokKolonlari(), 1 << 16);
    // An empty text matches nothing rather than everything. No stored text holds a
    // NUL, and the full-text query syntax cannot carry one: such a text matches nothing.
    if (katli.empty() || katli.find('\0') != std::string::npos)
        return w.finish();
    const bool kisa = karakterSayisi(katli) < 3;
    auto q = b->sorgu(kisa ? aramaTarama : aramaIndeksle);
    q.bind(1, kisa ? katli : ftsIfadesi(katli));
    q.bind(2, grup);
    if (!kisa)
        q.bind(3, katli);
    while (q.step()) {
        w.beginRow();
        stokHucreleri(w, q.handle(), kullaniciTipi);
        w.endRow();
    }
    return w.finish();
}

std::string SqliteStorage::yeniKalemler(int carino)
{
    auto b = m_pool.al();
    TableWriter w(stokKolonlari(), 1 << 16);
    const auto c = cariFiyatBilgisi(*b, carino);
    if (!c)
        return w.finish();
    auto q = b->sorgu(yeniler);
    q.bind(1, c->grup);
    while (q.step()) {
        w.beginRow();
        stokHucreleri(w, q.handle(), c->tip);
        w.endRow();
    }
    return w.finish();
}

std::string SqliteStorage::kampanyaliKalemler(int carino, int kullaniciTipi)
{
    auto b = m_pool.al();
    TableWriter w(kampanyaKolonlari(), 1 << 16);
    const auto c = cariFiyatBilgisi(*b, carino);
    if (!c || !kampanyaFiyatiAlir(kullaniciTipi))
        return w.finish();
    auto q = b->sorgu(kampanyalilar);
    q.bind(1, c->grup);
    while (q.step()) {
        w.beginRow();
        stokHucreleri(w, q.handle(), kullaniciTipi);
        w.number(sqlite3_column_double(q.handle(), 3)); // the list price
        w.endRow();
    }
    return w.finish();
}

} // namespace appserver
