// Money rounding, search folding and the JSON text writer.
#include "appserver/jsonout.h"
#include "appserver/turkcekatla.h"
#include "appserver/tutar.h"
#include "platform/ondalik/ondalik.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

using namespace appserver;

// The server rounds amounts with the client's function: halves away from zero
// on the exact stored value. 1.005 is stored as 1.00499999999999989…, 2.675 as
// 2.67499999999999982…, 1234567.895 as 1234567.89500000001…
TEST(Tutar, TwoDecimalsHalvesAwayFromZeroOnTheStoredValue)
{
    // Each pair is an input and the exact double that ondalikYuvarla(x, 2) must return. EXPECT_EQ
    // compares bit for bit, so an expected 1.00 passes only if rounding lands on the same double
    // as that literal. 85.49999999999999 must give 85.5, and 0.004 must give 0.
    const std::pair<double, double> durumlar[] = {
        { 0.125, 0.13 },    { -0.125, -0.13 },          { 256.5, 256.5 }, { 1.005, 1.00 },
        { 2.675, 2.67 },    { 46.17, 46.17 },           { 0.004, 0 },     { 85.49999999999999, 85.5 },
        { 100.89, 100.89 }, { 1234567.895, 1234567.9 },
    };
    // Streaming x into the failure message names the input of a failing case.
    for (const auto &[x, beklenen] : durumlar)
        EXPECT_EQ(ondalikYuvarla(x, 2), beklenen) << x;
}

TEST(Tutar, RatesCompoundAndSkipZeroOrNegative)
{
    // Worked: 300 less 10 % is 270, and 5 % of 270 is 13.5, which leaves 256.5. Each rate applies
    // to what the rates before it left.
    EXPECT_EQ(indirimli(300, { 10, 5, 0, 0 }), 256.5);
    // A zero rate between two others must be skipped, so the later rate still compounds on the
    // first.
    EXPECT_EQ(indirimli(300, { 10, 0, 5, 0 }), indirimli(300, { 10, 5, 0, 0 }));
    // A negative rate must leave the price untouched rather than raise it.
    EXPECT_EQ(indirimli(300, { -10, 0, 0, 0 }), 300);
    // indirimYazisi joins the positive rates with '+', skipping the zero between them.
    EXPECT_EQ(indirimYazisi({ 10, 0, 5, 0 }), "10+5");
    // The rate text uses a decimal comma, and a whole rate is written without decimals.
    EXPECT_EQ(indirimYazisi({ 12.5, 0, 0, 0 }), "12,5");
    // With no positive rate the text is empty.
    EXPECT_EQ(indirimYazisi({ 0, -3, 0, 0 }), "");
}

TEST(Tutar, LineAmountsRoundAtTheSamePointsAsThePreview)
{
    // The inputs are price, quantity, four rates and VAT percent. The expected outputs are gross,
    // discount, net, net unit price and VAT amount, each compared exactly.
    struct Durum
    {
        double fiyat, miktar;
        Oranlar oranlar;
        double kdv;
        double tutar, indirim, net, netBirim, vergi;
    };
    // First row worked: gross 300, net 256.5, discount 43.5, net unit 256.5 / 3 = 85.5, VAT 256.5
    // × 0.18 = 46.17. In the 0.125 row the gross itself is rounded, to 0.13.
    const Durum durumlar[] = {
        { 100, 3, { 10, 5, 0, 0 }, 18, 300, 43.5, 256.5, 85.5, 46.17 },
        { 100, 3, { 10, 0, 5, 0 }, 18, 300, 43.5, 256.5, 85.5, 46.17 }, // a zero between rates
        { 100, 3, { -10, 0, 0, 0 }, 18, 300, 0, 300, 100, 54 }, // a negative rate is skipped
        { 0.125, 1, {}, 0, 0.13, 0, 0.13, 0.13, 0 },
        { 10.01, 7, { 12.5, 0, 0, 0 }, 18, 70.07, 8.76, 61.31, 8.76, 11.04 }, // net 61.31125
        { 33.33, 3, { 10, 10, 10, 10 }, 8, 99.99, 34.39, 65.6, 21.87, 5.25 }, // net unit 21.8666…
        // Net 0.015 is stored as 0.01499999999999999944…: it rounds down, like the preview.
        { 0.01, 3, { 50, 0, 0, 0 }, 18, 0.03, 0.02, 0.01, 0, 0 },
        // Net 1186.50 − 177.975 and 1901.75 − 570.525 come out as 1008.52499999999997…
        // and 1331.22499999999990…: below the half, as the preview rounds them.
        { 197.75, 6, { 15, 0, 0, 0 }, 18, 1186.5, 177.98, 1008.52, 168.09, 181.53 },
        { 1901.75, 1, { 30, 0, 0, 0 }, 18, 1901.75, 570.53, 1331.22, 1331.22, 239.62 },
    };
    for (const Durum &d : durumlar) {
        // Tags each failure with the row's price, quantity and VAT so the failing case can be told
        // apart.
        SCOPED_TRACE(testing::Message() << d.fiyat << " x " << d.miktar << ", VAT " << d.kdv);
        const SatirTutari t = satirHesapla(d.fiyat, d.miktar, d.oranlar, d.kdv);
        EXPECT_EQ(t.tutar, d.tutar);
        EXPECT_EQ(t.indirimTutar, d.indirim);
        EXPECT_EQ(t.netTutar, d.net);
        EXPECT_EQ(t.netBirimFiyat, d.netBirim);
        EXPECT_EQ(t.vergiTutari, d.vergi);
    }
}

TEST(Tutar, CustomerPriceOfAnItem)
{
    const Oranlar grup { 20, 5, 0, 0 };
    // Without the campaign flag, every kind from 1 to 4 sells at list price with the group's
    // rates.
    for (const int tip : { 1, 2, 3, 4 }) {
        SCOPED_TRACE(tip);
        const KalemFiyati liste = kalemFiyati(tip, false, 100, 0, grup);
        EXPECT_EQ(liste.fiyat, 100);
        EXPECT_EQ(liste.oranlar, grup);
        EXPECT_FALSE(liste.kampanya);
    }
    for (const int tip : { 1, 2, 3 }) {
        SCOPED_TRACE(tip);
        // With a campaign and a campaign price, the line must take that price and carry no rates
        // at all, so no discount stacks on the campaign price.
        const KalemFiyati kampanya = kalemFiyati(tip, true, 100, 80, grup);
        EXPECT_EQ(kampanya.fiyat, 80);
        EXPECT_EQ(kampanya.oranlar, Oranlar {});
        EXPECT_TRUE(kampanya.kampanya);
        EXPECT_EQ(kampanya.kampanyaFiyati, 80);
        EXPECT_EQ(kalemFiyati(tip, true, 100, 0, grup).fiyat, 100); // a campaign without its price sells at list price
    }
    // Kind 4 gets no campaign prices: list price, the group's rates, no campaign shown.
    const KalemFiyati dort = kalemFiyati(4, true, 100, 80, grup);
    EXPECT_EQ(dort.fiyat, 100);
    EXPECT_EQ(dort.oranlar, grup);
    EXPECT_FALSE(dort.kampanya);
    EXPECT_EQ(dort.kampanyaFiyati, 0);
}

TEST(Tutar, TurkishMoneyText)
{
    // The expected text uses a dot between thousands and a comma before exactly two decimals. The
    // 999.995 case must carry into a new thousands group, giving "1.000,00".
    const std::pair<double, const char *> durumlar[] = {
        { 12345.67, "12.345,67" },       { 0.5, "0,50" },   { 1000, "1.000,00" },
        { 999.995, "1.000,00" },         { 100, "100,00" }, { -5.1, "-5,10" },
        { 1234567.891, "1.234.567,89" }, { 0, "0,00" },
    };
    for (const auto &[x, beklenen] : durumlar)
        EXPECT_EQ(tlBicimle(x), beklenen) << x;
}

TEST(Katla, TurkishLettersMeetTheirPlainForms)
{
    // katla must uppercase and map each Turkish letter to its plain form, dotted and dotless i
    // alike to I. Quotes, digits and dashes stay. The € and ñ case must come back unchanged, ñ
    // still lowercase.
    const std::pair<const char *, const char *> durumlar[] = {
        { "yağ filtresi", "YAG FILTRESI" }, { "ŞAFT İĞNE ışık", "SAFT IGNE ISIK" },
        { "çözüm ÖÜÇ", "COZUM OUC" },       { "FREN \"BAL", "FREN \"BAL" },
        { "abc-123", "ABC-123" },           { "€ ñ", "€ ñ" },
    };
    for (const auto &[girdi, beklenen] : durumlar)
        EXPECT_EQ(katla(girdi), beklenen) << girdi;
    // kirp must strip spaces, tabs, CR and LF from both ends; an all-space input gives an empty
    // string.
    EXPECT_EQ(kirp("  \t FRE \r\n"), "FRE");
    EXPECT_EQ(kirp("   "), "");
    // karakterSayisi must count letters, not bytes: "ĞÜŞ" is six UTF-8 bytes but three letters.
    EXPECT_EQ(karakterSayisi("ĞÜŞ"), 3u);
}

TEST(JsonOut, StringsAlwaysParseBack)
{
    // Each pair is raw input and the text boost::json must read back from quoted's output. Invalid
    // UTF-8 must still give parseable JSON: a lone lead byte becomes one U+FFFD, and an encoded
    // surrogate gives one U+FFFD per byte.
    const std::pair<std::string, std::string> durumlar[] = {
        { "FREN BALATASI ÖN", "FREN BALATASI ÖN" },
        { "a\"b\\c\r\n\t\x01", "a\"b\\c\r\n\t\x01" },
        { std::string("AS\xC4-1"), "AS\xEF\xBF\xBD-1" }, // a cut letter becomes U+FFFD
        { std::string("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" }, // no surrogates in UTF-8
    };
    for (const auto &[girdi, beklenen] : durumlar) {
        const std::string j = jsonout::quoted(girdi);
        boost::json::error_code ec;
        // Parsing with an error_code turns malformed output into an assertion that prints it,
        // instead of an exception.
        const boost::json::value v = boost::json::parse(j, ec);
        ASSERT_FALSE(ec) << j;
        EXPECT_EQ(v.as_string(), beklenen);
    }
    // number appends to an existing string: 0.1 keeps its short form, 18 is written without
    // decimals, and NaN must become null, as JSON has no NaN.
    std::string n;
    jsonout::number(n, 0.1);
    n.push_back(',');
    jsonout::number(n, 18);
    n.push_back(',');
    jsonout::number(n, std::nan(""));
    EXPECT_EQ(n, "0.1,18,null");
}
