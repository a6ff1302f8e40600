// The table codec cell by cell: texts of every length around the widths the
// UTF-8 conversion works in, and tables of several row blocks of every storage
// kind, each compared with values worked out here from the row number.
#include "server/resulttable.h"
#include "server/tablecolumn.h"

#include <QDate>
#include <QDateTime>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace json = boost::json;

namespace {

// ASCII of length n, from a varied alphabet so no two neighbours look alike.
std::u16string ascii(int n, int tohum = 0)
{
    static const std::u16string harfler = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-/";
    std::u16string s;
    for (int i = 0; i < n; ++i)
        s += harfler[size_t(i + tohum) % harfler.size()];
    return s;
}

std::string utf8(const std::u16string &s)
{
    return QString::fromStdU16String(s).toUtf8().toStdString();
}

std::string yazdir(const std::u16string &s)
{
    std::string o = utf8(s) + " (" + std::to_string(s.size()) + " units)";
    return o;
}

// Texts whose trailing ASCII run is every length from 0 to 64 behind no letter,
// a Turkish letter, two of them and a character outside the BMP, with Turkish
// letters at the start, in the middle and at the end.
std::vector<std::u16string> metinler()
{
    std::vector<std::u16string> m;
    for (int n = 0; n <= 64; ++n) {
        m.push_back(ascii(n));
        m.push_back(u"Ç" + ascii(n, 1));
        m.push_back(u"ÖÜ" + ascii(n, 2));
        m.push_back(u"𝄞" + ascii(n, 3));
        m.push_back(ascii(n, 4) + u"Ş");
        m.push_back(ascii(n / 2, 5) + u"ğ" + ascii(n - n / 2, 6));
        m.push_back(ascii(7, 7) + u"ı" + ascii(n, 8) + u"İ" + ascii(n, 9));
    }
    // As the testers saw them: the last ASCII run is 16 bytes long.
    m.push_back(u"VOLANT TURNA 2.0");
    m.push_back(u"ÖN FREN DİSKİ ARKA LEYLAK 1.6");
    m.push_back(u"ÖN KAPI 2015-2020");
    return m;
}

struct Uyusmazlik
{
    std::vector<std::string> satirlar;
    void denetle(int r, int c, QStringView gelen, const std::u16string &beklenen)
    {
        const QStringView b(beklenen.data(), qsizetype(beklenen.size()));
        if (gelen.size() == b.size() && gelen == b)
            return;
        if (satirlar.size() < 20)
            satirlar.push_back("row " + std::to_string(r) + " col " + std::to_string(c) + ": got "
                               + yazdir(gelen.toString().toStdU16String()) + ", expected " + yazdir(beklenen));
        else if (satirlar.size() == 20)
            satirlar.push_back("…");
    }
    std::string metin() const
    {
        std::string o;
        for (const auto &s : satirlar)
            o += s + "\n";
        return o;
    }
};

} // namespace

// Every text lands in its arena with its own length: no unit more, none less,
// and its neighbours in the arena untouched.
TEST(TableCodec, TextsOfEveryLengthAroundTheConversionStepsDecodeExactly)
{
    const std::vector<std::u16string> m = metinler();
    const size_t n = m.size();
    auto ikinci = [&](size_t r) { return m[(r * 7 + 3) % n]; };
    json::array satirlar;
    for (size_t r = 0; r < n; ++r) {
        json::array s;
        s.emplace_back(json::string(utf8(m[r])));
        if (r % 10 == 9)
            s.emplace_back(nullptr);
        else
            s.emplace_back(json::string(utf8(ikinci(r))));
        s.emplace_back(int64_t(r));
        satirlar.emplace_back(std::move(s));
    }
    json::object o;
    o["columns"] = json::parse(R"([{"name":"ADI","type":"string","size":200},
                                   {"name":"OEM","type":"string","size":200},{"name":"NO","type":"int32"}])");
    o["rows"] = std::move(satirlar);
    // Through the text form, as a reply arrives.
    const ResultTable t = decodeTable(json::parse(json::serialize(o)));

    ASSERT_EQ(t.rowCount(), int(n));
    Uyusmazlik u;
    for (size_t r = 0; r < n; ++r) {
        u.denetle(int(r), 0, t.stringView(int(r), 0), m[r]);
        if (r % 10 == 9)
            EXPECT_TRUE(t.isNull(int(r), 1)) << r;
        else
            u.denetle(int(r), 1, t.stringView(int(r), 1), ikinci(r));
        EXPECT_EQ(t.asInt(int(r), 2), qint64(r));
    }
    EXPECT_TRUE(u.satirlar.empty()) << u.metin();
}

// The conversion alone, from and into blocks of exactly the text's size: the
// texts of a packet end on a terminating zero and sit in an arena with room to
// spare, which hide a unit read or written past the end from AddressSanitizer.
TEST(TableCodec, Utf8ToUtf16StaysInsideItsBuffers)
{
    for (const std::u16string &m : metinler()) {
        const std::string b = utf8(m);
        const auto kaynak = std::make_unique<char[]>(b.size());
        std::memcpy(kaynak.get(), b.data(), b.size());
        const auto hedef = std::make_unique<char16_t[]>(b.size()); // never more units than bytes
        const size_t n = utf16From(std::string_view(kaynak.get(), b.size()), hedef.get());
        ASSERT_EQ(n, m.size()) << yazdir(m);
        EXPECT_TRUE(std::u16string(hedef.get(), n) == m) << yazdir(m);
    }
}

// The same conversion serves a local edit that arrives as UTF-8 bytes.
TEST(TableCodec, Utf8EditsOfEveryLengthKeepTheirLength)
{
    const std::vector<std::u16string> m = metinler();
    ResultTable t;
    ColumnDef d;
    d.name = QStringLiteral("ADI");
    d.type = ColumnType::String;
    d.size = 200;
    t.addColumn(d);
    t.open();
    for (size_t r = 0; r < m.size(); ++r) {
        t.appendRow();
        const std::string b = utf8(m[r]);
        t.setBytes(int(r), 0, QByteArray(b.data(), qsizetype(b.size())));
    }
    // Overwritten in place, each text again, so edits land between older ones.
    for (size_t r = 0; r < m.size(); r += 3) {
        const std::string b = utf8(m[m.size() - 1 - r]);
        t.setBytes(int(r), 0, QByteArray(b.data(), qsizetype(b.size())));
    }
    Uyusmazlik u;
    for (size_t r = 0; r < m.size(); ++r)
        u.denetle(int(r), 0, t.stringView(int(r), 0), r % 3 == 0 ? m[m.size() - 1 - r] : m[r]);
    EXPECT_TRUE(u.satirlar.empty()) << u.metin();
}

namespace {

// One column of the block test: its definition, the value of row r as the
// wire carries it and as the table hands it back. Fractions have short decimal
// forms: the JSON reader of this Boost rounds a 17-digit number to a neighbour.
struct Sutun
{
    const char *ad;
    ColumnType tur;
    int scale = 0;
    std::function<json::value(int)> tel;
    std::function<QVariant(int)> deger;
};

int32_t i32Of(int r)
{
    return int32_t(uint32_t(r) * 2654435761u); // both signs, up to the limits
}
int64_t i64Of(int r)
{
    return int64_t(uint64_t(r) * 0x9E3779B97F4A7C15ull);
}
int64_t kurusOf(int r) // currency in ten-thousandths
{
    return int64_t(r) * 7919 % 2000003 - 1000000;
}
QByteArray baytOf(int r)
{
    QByteArray b;
    for (int i = 0; i < r % 7; ++i)
        b += char((r * 31 + i * 7) & 0xFF);
    return b;
}
QString adOf(int r)
{
    return QStringLiteral("PARÇA %1 ŞĞÜ ").arg(r) + QString::fromStdU16String(ascii(r % 20, r));
}

const QDate kok(1899, 12, 30);

std::vector<Sutun> sutunlar()
{
    return {
        { "NO", ColumnType::Int32, 0, [](int r) { return json::value(int64_t(i32Of(r))); },
          [](int r) { return QVariant(int(i32Of(r))); } },
        { "BUYUK", ColumnType::Int64, 0, [](int r) { return json::value(i64Of(r)); },
          [](int r) { return QVariant(qlonglong(i64Of(r))); } },
        { "FIYAT", ColumnType::Double, 0, [](int r) { return json::value((r * 37 - 5550) / 100.0); },
          [](int r) { return QVariant((r * 37 - 5550) / 100.0); } },
        { "BAKIYE", ColumnType::Currency, 0, [](int r) { return json::value(double(kurusOf(r)) / 10000.0); },
          [](int r) { return QVariant(double(kurusOf(r)) / 10000.0); } },
        { "TUTAR", ColumnType::Bcd, 2, [](int r) { return json::value(double(r * 101 - 3000) / 100.0); },
          [](int r) { return QVariant(double(r * 101 - 3000) / 100.0); } },
        { "TARIH", ColumnType::Date, 0, [](int r) { return json::value(int64_t(43831 + 3 * r)); },
          [](int r) { return QVariant(QDate(2020, 1, 1).addDays(3 * r)); } },
        // Times in steps of 45 minutes, 1/32 of a day.
        { "SAAT", ColumnType::DateTime, 0, [](int r) { return json::value(45000 + r + (r % 32) / 32.0); },
          [](int r) { return QVariant(QDateTime(kok.addDays(45000 + r), QTime(0, 0).addSecs(45 * 60 * (r % 32)))); } },
        { "AKTIF", ColumnType::Bool, 0, [](int r) { return json::value(r % 3 == 1); },
          [](int r) { return QVariant(r % 3 == 1); } },
        { "ADI", ColumnType::String, 0, [](int r) { return json::value(adOf(r).toStdString()); },
          [](int r) { return QVariant(adOf(r)); } },
        { "RESIM", ColumnType::Bytes, 0, [](int r) { return json::value(baytOf(r).toBase64().toStdString()); },
          [](int r) { return QVariant(baytOf(r)); } },
    };
}

// Nulls scattered over the blocks, and on both sides of every block edge in two columns.
bool bos(int r, int c)
{
    return (r + 5 * c) % 61 == 0 || (c == 1 && r % 64 == 63) || (c == 2 && r % 64 == 0);
}

json::value paketOf(const std::vector<Sutun> &ss, int n)
{
    json::array tanim;
    for (const Sutun &s : ss) {
        json::object o;
        o["name"] = s.ad;
        o["type"] = json::string(wire::columnTypeName(s.tur));
        if (s.tur == ColumnType::Bcd) {
            o["precision"] = 18;
            o["scale"] = s.scale;
        }
        tanim.push_back(std::move(o));
    }
    json::array satirlar;
    for (int r = 0; r < n; ++r) {
        json::array satir;
        for (size_t c = 0; c < ss.size(); ++c)
            satir.push_back(bos(r, int(c)) ? json::value(nullptr) : ss[c].tel(r));
        satirlar.push_back(std::move(satir));
    }
    json::object o;
    o["columns"] = std::move(tanim);
    o["rows"] = std::move(satirlar);
    return o;
}

// Every cell of t against the worked values; the first mismatches as text.
std::string farklar(const ResultTable &t, const std::vector<Sutun> &ss, int n)
{
    std::string o;
    int adet = 0;
    auto ekle = [&](int r, int c, const std::string &ne) {
        if (++adet <= 20)
            o += "row " + std::to_string(r) + " " + ss[size_t(c)].ad + ": " + ne + "\n";
    };
    if (t.rowCount() != n)
        return "rowCount " + std::to_string(t.rowCount()) + ", expected " + std::to_string(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < int(ss.size()); ++c) {
            if (t.isNull(r, c) != bos(r, c)) {
                ekle(r, c, bos(r, c) ? "not null" : "null");
                continue;
            }
            if (bos(r, c))
                continue;
            const QVariant beklenen = ss[size_t(c)].deger(r), gelen = t.value(r, c);
            if (gelen != beklenen)
                ekle(r, c, gelen.toString().toStdString() + ", expected " + beklenen.toString().toStdString());
        }
    if (adet > 20)
        o += std::to_string(adet) + " mismatches in all\n";
    return o;
}

// Cells of two wire forms the same: numbers by value (a whole double travels as an integer).
std::string telFarklari(const json::value &a, const json::value &b)
{
    const json::array &x = a.as_array(), &y = b.as_array();
    if (x.size() != y.size())
        return "rows " + std::to_string(x.size()) + ", expected " + std::to_string(y.size());
    std::string o;
    for (size_t r = 0; r < x.size(); ++r) {
        const json::array &p = x[r].as_array(), &q = y[r].as_array();
        for (size_t c = 0; c < std::max(p.size(), q.size()); ++c) {
            const bool ayni = c < p.size() && c < q.size()
                && (p[c].is_number() && q[c].is_number() ? p[c].to_number<double>() == q[c].to_number<double>()
                                                         : p[c] == q[c]);
            if (!ayni && o.size() < 2000)
                o += "row " + std::to_string(r) + " cell " + std::to_string(c) + ": "
                    + (c < p.size() ? json::serialize(p[c]) : "-") + ", expected "
                    + (c < q.size() ? json::serialize(q[c]) : "-") + "\n";
        }
    }
    return o;
}

const int kSatirSayilari[] = { 0, 1, 63, 64, 65, 127, 128, 129, 300 };

} // namespace

TEST(TableCodec, TablesOfSeveralBlocksDecodeEveryCellOfEveryKind)
{
    const std::vector<Sutun> ss = sutunlar();
    for (const int n : kSatirSayilari) {
        SCOPED_TRACE(n);
        const json::value paket = paketOf(ss, n);
        const ResultTable t = decodeTable(json::parse(json::serialize(paket)));
        ASSERT_EQ(t.columnCount(), int(ss.size()));
        EXPECT_EQ(farklar(t, ss, n), "");
        EXPECT_EQ(t.cursor(), n ? 0 : -1);
        // Whole rows are written back as they came.
        EXPECT_EQ(telFarklari(encodeTable(t).at("rows"), paket.at("rows")), "");
    }
    // Currency and bcd keep their decimals exactly, not a nearby double.
    const ResultTable t = decodeTable(paketOf(ss, 3));
    EXPECT_EQ(t.asString(1, 3), u"-99.2081"); // 7919 - 1000000 ten-thousandths
    EXPECT_EQ(t.asString(2, 3), u"-98.4162");
    EXPECT_EQ(t.asString(1, 4), u"-28.99");
}

TEST(TableCodec, TablesOfSeveralBlocksEncodeAndLoadEveryCell)
{
    const std::vector<Sutun> ss = sutunlar();
    for (const int n : kSatirSayilari) {
        SCOPED_TRACE(n);
        // Built locally row by row, as edits do, then written.
        ResultTable yerel;
        for (const Sutun &s : ss) {
            ColumnDef d;
            d.name = QString::fromLatin1(s.ad);
            d.type = s.tur;
            d.precision = s.tur == ColumnType::Bcd ? 18 : 0;
            d.scale = s.scale;
            yerel.addColumn(d);
        }
        yerel.open();
        for (int r = 0; r < n; ++r) {
            yerel.appendRow();
            for (int c = 0; c < int(ss.size()); ++c)
                if (!bos(r, c))
                    yerel.setValue(r, c, ss[size_t(c)].deger(r));
        }
        EXPECT_EQ(farklar(yerel, ss, n), "");
        const json::value paket = paketOf(ss, n);
        EXPECT_EQ(telFarklari(encodeTable(yerel).at("rows"), paket.at("rows")), "");

        // Loaded into a table of the same columns (whole columns copied)…
        const ResultTable gelen = decodeTable(paket);
        ResultTable ayni;
        ayni.loadRows(gelen);
        EXPECT_EQ(farklar(ayni, ss, n), "");

        // … and into one that keeps other types for two of them and has one more
        // column (cell by cell conversion; the extra column all null).
        ResultTable baska;
        for (int c = 0; c < int(ss.size()); ++c) {
            ColumnDef d = gelen.column(c);
            if (d.name == u"NO")
                d.type = ColumnType::Int64;
            if (d.name == u"BAKIYE")
                d.type = ColumnType::Double;
            baska.addColumn(d);
        }
        ColumnDef ek;
        ek.name = QStringLiteral("EK");
        ek.type = ColumnType::Int32;
        baska.addColumn(ek);
        baska.open();
        baska.appendRow(); // old content the load replaces
        baska.setInt(0, int(ss.size()), 5);
        baska.loadRows(gelen);
        ASSERT_EQ(baska.rowCount(), n);
        std::string f;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < int(ss.size()); ++c) {
                if (baska.isNull(r, c) != bos(r, c))
                    f += "row " + std::to_string(r) + " " + ss[size_t(c)].ad + ": null differs\n";
                else if (!bos(r, c) && ss[size_t(c)].tur != ColumnType::Bytes
                         && baska.asString(r, c) != gelen.asString(r, c))
                    f += "row " + std::to_string(r) + " " + ss[size_t(c)].ad + ": " + baska.asString(r, c).toStdString()
                        + "\n";
            }
            if (!baska.isNull(r, int(ss.size())))
                f += "row " + std::to_string(r) + " EK is not null\n";
            if (!bos(r, 0) && baska.asInt(r, 0) != i32Of(r))
                f += "row " + std::to_string(r) + " NO as int64\n";
            if (!bos(r, 3) && baska.asDouble(r, 3) != double(kurusOf(r)) / 10000.0)
                f += "row " + std::to_string(r) + " BAKIYE as double\n";
            if (f.size() > 2000)
                break;
        }
        EXPECT_EQ(f, "");
    }
}
