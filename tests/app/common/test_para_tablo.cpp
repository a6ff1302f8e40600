// Money rounding and formats, the money format pass and the row checks.
#include "app/common/para.h"
#include "app/common/tablo.h"
#include "platform/sayibicimi.h"
#include "server/resulttable.h"

#include <QLocale>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <charconv>
#include <random>

namespace {

// Restores the default locale when it goes out of scope. m_eski is built from the current default
// before the constructor body replaces it, and that order is what makes the restore work.
class Yerel
{
public:
    explicit Yerel(const QLocale &l) { QLocale::setDefault(l); }
    ~Yerel() { QLocale::setDefault(m_eski); }

private:
    QLocale m_eski;
};

// A fixed US English locale gives known separators: "," for thousands and "." for decimals.
const QLocale en(QLocale::English, QLocale::UnitedStates);

ResultTable paket(std::string_view metin)
{
    // Malformed JSON makes boost::json::parse throw, so a typo in a test table fails that test.
    return decodeTable(boost::json::parse(metin));
}

// The rounding as the format defines it: YuvarlamaBicimi, separators dropped, read back.
double bicimdenYuvarla(double x)
{
    QString s = SayiBicimi(YuvarlamaBicimi, en).bicimle(x);
    // The thousands commas are dropped so that from_chars, which ignores the locale, can read the
    // text back; for example "-1,234.57" becomes -1234.57. If parsing fails, v stays 0.
    s.remove(u',');
    const std::string t = s.toStdString();
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

} // namespace

TEST(Para, IkiHaneYuvarlaCases)
{
    // The rows mix exact halves, which round away from zero (0.125 gives 0.13, -0.125 gives
    // -0.13), with literals that round down (1.005, 2.675), a carry into the next power of ten
    // (999.995 gives 1000), and negative and zero inputs that give 0.
    const std::pair<double, double> durumlar[] = {
        { 0.125, 0.13 },     { 1.005, 1.00 }, { -0.125, -0.13 }, { 256.5, 256.50 },   { 2.675, 2.67 },
        { 0.005, 0.01 },     { -0.004, 0.0 }, { 85.499, 85.50 }, { 999.995, 1000.0 }, { 1234567.891, 1234567.89 },
        { 100.885, 100.89 }, { 0.0, 0.0 },    { -0.0, 0.0 },     { 1e16, 1e16 },      { 302.67, 302.67 },
    };
    for (const auto &[x, beklenen] : durumlar)
        EXPECT_EQ(IkiHaneYuvarla(x), beklenen) << x;
}

TEST(Para, IkiHaneYuvarlaEqualsFormattingAndReadingBack)
{
    // A fixed seed keeps the 200,000 compared values the same on every run.
    std::mt19937_64 g(7);
    std::uniform_int_distribution<int64_t> binde(-100000000, 100000000);
    int yanlis = 0;
    for (int i = 0; i < 100000; ++i) {
        const double x = double(binde(g)) / 1000.0; // many x.xx5 values
        // Eighths are exact in binary, so values like 0.125 and 0.375 are true ties, and the rest
        // need no rounding at all.
        const double y = double(binde(g)) / 8.0; // every one a tie or exact
        // Each mismatch adds 1, counted over both samples.
        yanlis += IkiHaneYuvarla(x) != bicimdenYuvarla(x);
        yanlis += IkiHaneYuvarla(y) != bicimdenYuvarla(y);
    }
    EXPECT_EQ(yanlis, 0);
}

// The add-to-basket preview: 100.00 × 3, rates 10 and 5, VAT 18.
// Amounts as the price preview and the server meet them: the exact value of
// the stored double decides, not a 15-digit form of it.
TEST(Para, IkiHaneYuvarlaOnTheAmountsOfBasketLines)
{
    const struct
    {
        const char *ne;
        double x, beklenen;
    } durumlar[] = {
        // 197.75 x 6 less 15 %: 1008.525 is stored as 1008.52499999999997726...
        { "197.75 x 6 at 15 %", 197.75 * 6 - 197.75 * 6 * 15 / 100, 1008.52 },
        // 1901.75 less 30 %: 1331.225 is stored as 1331.22499999999990905...
        { "1901.75 at 30 %", 1901.75 - 1901.75 * 30 / 100, 1331.22 },
        { "300 less 10 % and 5 %", 300 - 30 - 270 * 5.0 / 100, 256.5 },
        { "85.50 with 18 % VAT", 85.5 * (1 + 18.0 / 100), 100.89 },
        { "a half cent stored above itself", 2.675 + 1e-12, 2.68 },
        { "negative halves away from zero", -0.125, -0.13 },
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(IkiHaneYuvarla(d.x), d.beklenen) << d.ne;
}

TEST(Para, FormatsFollowTheDefaultLocale)
{
    {
        const Yerel y(en);
        EXPECT_EQ(ParaBicimle(1234567.891), u"1,234,567.89");
        EXPECT_EQ(ParaBicimle(0), u"0.00");
        // The two-digit form pads the integer part, so 5 becomes "05.00".
        EXPECT_EQ(ParaBicimleIkiBasamak(5), u"05.00");
    }
    const Yerel y(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(ParaBicimle(1234567.891), u"1.234.567,89");
    EXPECT_EQ(ParaBicimleIkiBasamak(5), u"05,00");
    // NaN is formatted as an empty text.
    EXPECT_EQ(ParaBicimle(std::numeric_limits<double>::quiet_NaN()), u"");
}

TEST(Tablo, OndalikBicimleTouchesOnlyDoubleColumns)
{
    const Yerel y(en);
    ResultTable t = paket(R"({"columns":[
        {"name":"FIYAT","type":"double"},{"name":"STOKNO","type":"int32"},{"name":"ADET","type":"int64"},
        {"name":"ADI","type":"string","size":20},{"name":"TARIH","type":"date"},{"name":"SAAT","type":"datetime"},
        {"name":"BAKIYE","type":"currency"},{"name":"TUTAR","type":"bcd","precision":18,"scale":4},
        {"name":"KDVDAHIL","type":"double"}],
      "rows":[[1234567.891, 1234567, 7, "A", 45000, 45000.5, 1234.5, 1234.5, 0]]})");
    OndalikBicimle(t);
    for (int c = 0; c < t.columnCount(); ++c) {
        const bool cift = t.column(c).type == ColumnType::Double;
        // Only the two double columns get the money format. The int32, int64, string, date,
        // datetime, currency and bcd columns keep an empty display format.
        EXPECT_EQ(t.column(c).displayFormat, cift ? QStringLiteral("#,###,##0.00") : QString()) << c;
    }
    EXPECT_EQ(t.displayText(0, 0), u"1,234,567.89");
    EXPECT_EQ(t.displayText(0, 8), u"0.00");
    EXPECT_EQ(t.displayText(0, 1), u"1234567"); // an int32 column is shown unformatted
    // The currency column is not touched by the pass, so its value shows as plain 1234.5.
    EXPECT_EQ(t.displayText(0, 6), u"1234.5");
}

TEST(Tablo, DoluMuAndSecimVarMi)
{
    // The shared column part: each table below appends its own rows array and the closing brace.
    const char *sec = R"({"columns":[{"name":"SIRANO","type":"int32"},{"name":"SEC","type":"int32"}],"rows":)";
    ResultTable bos = paket(std::string(sec) + "[]}");
    EXPECT_FALSE(DoluMu(bos));
    EXPECT_FALSE(SecimVarMi(bos));

    // A null in SEC is not taken as a tick.
    ResultTable sifir = paket(std::string(sec) + "[[1,0],[2,0],[3,null]]}");
    EXPECT_TRUE(DoluMu(sifir));
    EXPECT_FALSE(SecimVarMi(sifir));
    EXPECT_TRUE(sifir.eof()); // the walk ran past the last row

    ResultTable secili = paket(std::string(sec) + "[[1,0],[2,1],[3,1]]}");
    // The cursor starts on row 2, yet it ends on row 1, so the search for a ticked row starts from
    // the top and not from the cursor.
    secili.setCursor(2);
    EXPECT_TRUE(SecimVarMi(secili));
    EXPECT_EQ(secili.cursor(), 1); // left at the first ticked row
    EXPECT_FALSE(secili.eof());

    // A closed table counts as neither filled nor ticked.
    secili.close();
    EXPECT_FALSE(DoluMu(secili));
    EXPECT_FALSE(SecimVarMi(secili));

    // A table without a SEC column can be filled but never has a selection.
    ResultTable secsiz = paket(R"({"columns":[{"name":"SIRANO","type":"int32"}],"rows":[[1]]})");
    EXPECT_TRUE(DoluMu(secsiz));
    EXPECT_FALSE(SecimVarMi(secsiz));
}
