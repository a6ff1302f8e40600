// Decoding the table form of docs/protocol.md, the hot path of every list:
// the cells go straight from the parsed JSON into the typed column storage.
#include "server/resulttable.h"

#include "server/resulttableimpl.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace json = boost::json;

namespace {

// Every decoding error ends here as a TableError exception carrying the message.
[[noreturn]] void bozuk(const QString &neden)
{
    throw TableError(QStringLiteral("Tablo paketi bozuk: %1").arg(neden).toStdString());
}

[[noreturn]] void hucreBozuk(size_t r, const TableColumn &k, const char *beklenen, const json::value &v)
{
    // Indexed by json::kind in the order null, bool, int64, uint64, double, string, array, object,
    // so both integer kinds share one name.
    static const char *const adlar[] = { "null", "true/false", "tamsayı", "tamsayı", "sayı", "metin", "dizi", "nesne" };
    const int tur = int(v.kind());
    // Rows are numbered from 1 in the message.
    bozuk(QStringLiteral("%1. satır, \"%2\" sütunu: %3 bekleniyordu, %4 geldi")
              .arg(r + 1)
              .arg(k.def.name, QString::fromUtf8(beklenen), QString::fromUtf8(adlar[tur])));
}

QString qstr(json::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A missing or null member gives 0. Only integers from 0 to INT_MAX are accepted, and a double
// such as 5.0 is rejected here, unlike in tamsayi.
int tamsayiUye(const json::object &o, json::string_view ad, size_t i)
{
    const json::value *v = o.if_contains(ad);
    if (!v || v->is_null())
        return 0;
    if (v->is_int64() && v->get_int64() >= 0 && v->get_int64() <= std::numeric_limits<int>::max())
        return int(v->get_int64());
    if (v->is_uint64() && v->get_uint64() <= uint64_t(std::numeric_limits<int>::max()))
        return int(v->get_uint64());
    bozuk(QStringLiteral("%1. sütunun \"%2\" değeri eksi olmayan bir tamsayı değil").arg(i + 1).arg(qstr(ad)));
}

// A column needs an object with a non-empty string name and a string type that
// wire::columnTypeFromName knows; size, precision and scale are optional and default to 0.
ColumnDef sutunTanimi(const json::value &v, size_t i)
{
    const json::object *o = v.if_object();
    if (!o)
        bozuk(QStringLiteral("%1. sütun bir nesne değil").arg(i + 1));
    const json::value *ad = o->if_contains("name");
    if (!ad || !ad->is_string() || ad->get_string().empty())
        bozuk(QStringLiteral("%1. sütunun adı (\"name\") yok").arg(i + 1));
    const json::value *tur = o->if_contains("type");
    if (!tur || !tur->is_string())
        bozuk(QStringLiteral("%1. sütunun (\"%2\") türü (\"type\") yok").arg(i + 1).arg(qstr(ad->get_string())));
    const auto t = wire::columnTypeFromName(std::string_view(tur->get_string()));
    if (!t)
        bozuk(QStringLiteral("%1. sütunun (\"%2\") türü bilinmiyor: \"%3\"")
                  .arg(i + 1)
                  .arg(qstr(ad->get_string()), qstr(tur->get_string())));
    ColumnDef d;
    d.name = qstr(ad->get_string());
    d.type = *t;
    d.size = tamsayiUye(*o, "size", i);
    d.precision = tamsayiUye(*o, "precision", i);
    d.scale = tamsayiUye(*o, "scale", i);
    return d;
}

// A whole number: an integer, or a number with no fraction (a writer may send 5 as 5E0).
bool tamsayi(const json::value &v, int64_t *out)
{
    switch (v.kind()) {
    case json::kind::int64:
        *out = v.get_int64();
        return true;
    case json::kind::uint64:
        *out = int64_t(v.get_uint64());
        // *out is already written when the value is too large, so callers must use it only when
        // the result is true.
        return v.get_uint64() <= uint64_t(std::numeric_limits<int64_t>::max());
    case json::kind::double_: {
        // Range first: converting a double outside int64 is undefined.
        const double d = v.get_double();
        // The range test is written negated so that NaN fails it too; infinity passes the trunc
        // test and is caught by the range.
        if (d != std::trunc(d) || !(std::fabs(d) < 9.2e18))
            return false;
        *out = int64_t(d);
        return true;
    }
    default:
        return false;
    }
}

// Any integer is accepted as a double, so a uint64 above 2^53 loses precision; a double must be
// finite.
bool sayi(const json::value &v, double *out)
{
    switch (v.kind()) {
    case json::kind::int64:
        *out = double(v.get_int64());
        return true;
    case json::kind::uint64:
        *out = double(v.get_uint64());
        return true;
    case json::kind::double_:
        *out = v.get_double();
        return std::isfinite(*out);
    default:
        return false;
    }
}

using Depo = TableColumn::Storage;
using Satirlar = std::vector<const json::value *>;

// The storage is a template parameter, so each branch compiles to its own function and the
// per-cell work does no storage switch.
template<Depo S> void hucreOku(TableColumn &k, size_t r, const json::value &v)
{
    int64_t n;
    double x;
    if constexpr (S == Depo::I32) {
        // Values are accepted only as whole numbers that fit int32, so 5E0 passes and 5.5 or
        // 3000000000 fails.
        if (!tamsayi(v, &n) || n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            hucreBozuk(r, k, "32 bitlik tamsayı", v);
        k.i32[r] = int32_t(n);
    } else if constexpr (S == Depo::I64) {
        if (!tamsayi(v, &n))
            hucreBozuk(r, k, "64 bitlik tamsayı", v);
        k.i64[r] = n;
    } else if constexpr (S == Depo::F64) {
        if (!sayi(v, &x))
            hucreBozuk(r, k, "sonlu bir sayı", v);
        k.f64[r] = x;
    } else if constexpr (S == Depo::Fixed) {
        // fixedFrom writes the scaled integer straight into the row's cell, and a value it cannot
        // scale fails the cell.
        if (!sayi(v, &x) || !k.fixedFrom(x, &k.i64[r]))
            hucreBozuk(r, k, "sabit ondalığa sığan bir sayı", v);
    } else if constexpr (S == Depo::U8) {
        if (!v.is_bool())
            hucreBozuk(r, k, "true/false", v);
        k.u8[r] = v.get_bool();
    } else if constexpr (S == Depo::Bin) {
        if (!v.is_string())
            hucreBozuk(r, k, "base64 metni", v);
        const json::string &s = v.get_string();
        // Decoding stops at the first bad base64 character instead of skipping it.
        const auto b = QByteArray::fromBase64Encoding(QByteArray::fromRawData(s.data(), qsizetype(s.size())),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (b.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
            hucreBozuk(r, k, "geçerli bir base64 metni", v);
        // The decoded bytes go through setBytes, which appends them to the arena and sets the
        // row's offset and length.
        k.setBytes(int(r), b.decoded.constData(), size_t(b.decoded.size()));
    }
}

// Room for a column's texts, judged from a sample of rows; UTF-8 bytes bound UTF-16 units.
void metinYeriAyir(TableColumn &k, const Satirlar &satirlar, size_t c)
{
    // About 256 rows are sampled whatever the size: 1000 rows give a step of 3 and samples at rows
    // 0, 3, …, 999, which is 334 samples. A null or non-string cell still counts as a sample with
    // 0 bytes.
    const size_t n = satirlar.size(), adim = std::max<size_t>(1, n / 256);
    size_t bayt = 0, ornek = 0;
    for (size_t r = 0; r < n; r += adim, ++ornek)
        if (const json::string *s = satirlar[r][c].if_string())
            bayt += s->size();
    if (ornek)
        k.chars.reserve(size_t(double(bayt) / double(ornek) * double(n) * 1.05) + 16);
}

// A block of rows of one column: the type is decided once per block and the
// column's storage is written front to back.
template<Depo S> void sutunOku(TableColumn &k, const Satirlar &satirlar, size_t c, size_t bas, size_t son)
{
    for (size_t r = bas; r < son; ++r) {
        const json::value &v = satirlar[r][c];
        // Rows left unmarked stay not-null because decodeTable cleared every mark before the
        // blocks were read.
        if (v.is_null()) {
            k.markNull(int(r), true);
        } else if constexpr (S == Depo::Text) {
            const json::string *s = v.if_string();
            if (!s)
                hucreBozuk(r, k, "metin", v);
            // The UTF-8 byte count bounds the UTF-16 units, so checking it keeps every offset and
            // length within uint32_t.
            if (k.chars.n + s->size() > std::numeric_limits<uint32_t>::max())
                k.fail(QStringLiteral("metinler sütuna sığmıyor"));
            // Grows by the byte count, which is enough for any UTF-8 input, then gives back what
            // utf16From did not use.
            char16_t *p = k.chars.grow(s->size());
            const size_t u = utf16From(std::string_view(*s), p);
            k.chars.giveBack(s->size() - u);
            k.off[r] = uint32_t(p - k.chars.data());
            k.len[r] = uint32_t(u);
        } else {
            hucreOku<S>(k, r, v);
        }
    }
}

// Rows are read in blocks that stay in the cache while every column takes its
// cells from them: row by row would scatter the writes over all the columns,
// column by column would fetch every row from memory once per column.
void bloklarOku(std::vector<TableColumn> &cols, const Satirlar &satirlar)
{
    // 64 rows per block; the storage switch below runs once per column per block, not once per
    // cell.
    constexpr size_t blok = 64;
    for (size_t bas = 0; bas < satirlar.size(); bas += blok) {
        const size_t son = std::min(satirlar.size(), bas + blok);
        for (size_t c = 0; c < cols.size(); ++c) {
            TableColumn &k = cols[c];
            switch (k.storage) {
            case Depo::Text:
                sutunOku<Depo::Text>(k, satirlar, c, bas, son);
                break;
            case Depo::I32:
                sutunOku<Depo::I32>(k, satirlar, c, bas, son);
                break;
            case Depo::I64:
                sutunOku<Depo::I64>(k, satirlar, c, bas, son);
                break;
            case Depo::F64:
                sutunOku<Depo::F64>(k, satirlar, c, bas, son);
                break;
            case Depo::Fixed:
                sutunOku<Depo::Fixed>(k, satirlar, c, bas, son);
                break;
            case Depo::U8:
                sutunOku<Depo::U8>(k, satirlar, c, bas, son);
                break;
            case Depo::Bin:
                sutunOku<Depo::Bin>(k, satirlar, c, bas, son);
                break;
            }
        }
    }
}

} // namespace

// Every check on the shape runs before any cell is decoded, and any failure throws from bozuk, so
// a caller gets either a whole table or an exception.
ResultTable decodeTable(const json::value &v)
{
    const json::object *o = v.if_object();
    if (!o)
        bozuk(QStringLiteral("bir nesne bekleniyordu"));
    const json::value *sutunlar = o->if_contains("columns");
    if (!sutunlar || !sutunlar->is_array())
        bozuk(QStringLiteral("sütun listesi (\"columns\") yok"));
    const json::value *satirlarV = o->if_contains("rows");
    if (!satirlarV || !satirlarV->is_array())
        bozuk(QStringLiteral("satır listesi (\"rows\") yok"));
    const json::array &satirlar = satirlarV->get_array();
    // Rows are indexed with int in the column calls below, so a count above INT_MAX is rejected
    // before any row is read.
    if (satirlar.size() > size_t(std::numeric_limits<int>::max()))
        bozuk(QStringLiteral("satır sayısı çok büyük"));

    ResultTable t;
    auto &d = *t.d;
    const json::array &tanimlar = sutunlar->get_array();
    d.cols.reserve(tanimlar.size());
    for (size_t i = 0; i < tanimlar.size(); ++i) {
        ColumnDef def = sutunTanimi(tanimlar[i], i);
        // The name is looked up in the table before its own column is added, so a repeated name is
        // reported when its second column arrives.
        if (t.columnIndex(def.name) >= 0)
            bozuk(QStringLiteral("\"%1\" sütunu iki kez var").arg(def.name));
        d.cols.emplace_back(std::move(def));
    }
    d.open = true;

    const size_t n = satirlar.size(), sutun = d.cols.size();
    // Holds a pointer to each row's first cell, so satirVeri[r][c] reaches a cell without going
    // through the array again; the pointers stay valid only as long as v does.
    Satirlar satirVeri(n);
    for (size_t r = 0; r < n; ++r) {
        const json::array *satir = satirlar[r].if_array();
        if (!satir)
            bozuk(QStringLiteral("%1. satır bir dizi değil").arg(r + 1));
        // Every row must have exactly one cell per column; this is what makes the unchecked
        // indexing in sutunOku possible.
        if (satir->size() != sutun)
            bozuk(QStringLiteral("%1. satırda %2 hücre var, %3 bekleniyordu").arg(r + 1).arg(satir->size()).arg(sutun));
        satirVeri[r] = satir->data();
    }
    for (size_t c = 0; c < sutun; ++c) {
        TableColumn &k = d.cols[c];
        // Every column is sized to the full row count before any block is read, because the blocks
        // write cells by row index.
        k.resize(int(n));
        std::fill(k.nulls.begin(), k.nulls.end(), 0); // the cells mark their nulls
        if (k.storage == Depo::Text)
            metinYeriAyir(k, satirVeri, c);
    }
    bloklarOku(d.cols, satirVeri);
    // Shrinks only when cap is more than chars.n / 4 + 1024 above chars.n (13524 for chars.n =
    // 10000), which undoes a sample estimate that came out too large.
    for (TableColumn &k : d.cols)
        if (k.chars.cap > k.chars.n + k.chars.n / 4 + 1024)
            k.chars.shrink();
    d.rows = int(n);
    // The cursor starts on the first row, or at -1 when there are no rows.
    d.cursor = n > 0 ? 0 : -1;
    return t;
}
