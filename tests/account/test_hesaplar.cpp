// The statement's running balance, which detail a movement opens, and the
// order detail's totals, with figures worked by hand.
#include "account/hesaplar.h"
#include "app/common/para.h"
#include "server/resulttable.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

ColumnDef sutun(const QString &ad, ColumnType tur, int boy = 0)
{
    ColumnDef c;
    c.name = ad;
    c.type = tur;
    c.size = boy;
    return c;
}

// One case: the debit and credit pairs going in, and the balance and side letter expected after
// each row.
struct BakiyeOrnegi
{
    const char *ad;
    std::vector<BorcAlacak> satirlar;
    std::vector<double> bakiye;
    std::vector<const char *> d;
};

// Each balance is the previous one plus debit minus credit, starting from zero. The letter is B
// when the balance is positive, A when negative and a blank when exactly zero. For the fourth
// case: 0 − 200 = −200, then −200 + 150 = −50, then −50 + 80 − 10 = 20.
TEST(YuruyenBakiye, TableOfCases)
{
    const BakiyeOrnegi ornekler[] = {
        { "empty statement", {}, {}, {} },
        { "debit then an equal credit ends at exactly zero", { { 100, 0 }, { 0, 100 } }, { 100, 0 }, { "B", " " } },
        { "a first row with only a credit starts negative", { { 0, 50 } }, { -50 }, { "A" } },
        { "negative start, back to the debit side",
          { { 0, 200 }, { 150, 0 }, { 80, 10 } },
          { -200, -50, 20 },
          { "A", "A", "B" } },
        { "a row with both sides counts their difference", { { 30, 30 }, { 12.5, 2.5 } }, { 0, 10 }, { " ", "B" } },
    };
    for (const auto &o : ornekler) {
        SCOPED_TRACE(o.ad);
        const auto adimlar = YuruyenBakiye(o.satirlar);
        // ASSERT, so that a wrong length stops the test before the loop reads past either vector.
        ASSERT_EQ(adimlar.size(), o.bakiye.size());
        for (size_t i = 0; i < adimlar.size(); ++i) {
            EXPECT_DOUBLE_EQ(adimlar[i].bakiye, o.bakiye[i]) << "row " << i;
            EXPECT_EQ(adimlar[i].d, QString::fromLatin1(o.d[i])) << "row " << i;
        }
    }
}

// Pre-fills BAKIYE with 999 and D with X, so the test shows that BakiyeHesapla overwrites both
// rather than keeping the incoming values.
ResultTable ekstreTablosu(const std::vector<BorcAlacak> &satirlar)
{
    ResultTable t;
    t.addColumn(sutun(QStringLiteral("BORC"), ColumnType::Double));
    t.addColumn(sutun(QStringLiteral("ALACAK"), ColumnType::Double));
    t.addColumn(sutun(QStringLiteral("BAKIYE"), ColumnType::Double));
    t.addColumn(sutun(QStringLiteral("D"), ColumnType::String, 1));
    t.open();
    for (const auto &s : satirlar) {
        const int r = t.appendRow();
        t.setDouble(r, 0, s.borc);
        t.setDouble(r, 1, s.alacak);
        // What the server sends here is not used.
        t.setDouble(r, 2, 999);
        t.setString(r, 3, u"X");
    }
    return t;
}

TEST(YuruyenBakiye, WrittenIntoTheStatementInRowOrder)
{
    // Through rows 0 to 2 the balance is −50 (A), then −50 + 100 = 50 (B), then 50 − 50 = 0
    // (blank).
    ResultTable t = ekstreTablosu({ { 0, 50 }, { 100, 0 }, { 0, 50 } });
    // The cursor starts on the last row. Afterwards it must be on the first row with controls
    // enabled again.
    t.setCursor(2);
    BakiyeHesapla(t);
    EXPECT_DOUBLE_EQ(t.asDouble(0, 2), -50);
    EXPECT_DOUBLE_EQ(t.asDouble(1, 2), 50);
    EXPECT_DOUBLE_EQ(t.asDouble(2, 2), 0);
    EXPECT_EQ(t.asString(0, 3), u"A");
    EXPECT_EQ(t.asString(1, 3), u"B");
    EXPECT_EQ(t.asString(2, 3), u" ");
    EXPECT_EQ(t.cursor(), 0);
    EXPECT_FALSE(t.controlsDisabled());
}

// Only the exact, case-sensitive names Tahsilat and Tediye are collections. Otherwise a name
// containing Fatura in that case is an invoice, so a trailing space, capitals or lower case fall
// to Yok.
TEST(HareketSinifi, ExactCollectionNamesOtherwiseAnyInvoice)
{
    const struct
    {
        const char *turAdi;
        HareketTuru beklenen;
    } ornekler[] = {
        { "Tahsilat", HareketTuru::Tahsilat },
        { "Tediye", HareketTuru::Tahsilat },
        { "tahsilat", HareketTuru::Yok },
        { "Tahsilat ", HareketTuru::Yok },
        { "TEDİYE", HareketTuru::Yok },
        { "Satış Faturası", HareketTuru::Fatura },
        { "Tahsilat Faturası", HareketTuru::Fatura },
        { "İade Fatura", HareketTuru::Fatura },
        { "Fatura", HareketTuru::Fatura },
        { "satış faturası", HareketTuru::Yok },
        { "Devir", HareketTuru::Yok },
        { "", HareketTuru::Yok },
    };
    for (const auto &o : ornekler)
        EXPECT_EQ(HareketSinifi(QString::fromUtf8(o.turAdi)), o.beklenen) << o.turAdi;
}

TEST(SiparisToplami, WorkedExampleWithTheFixedVatFactor)
{
    ResultTable t;
    t.addColumn(sutun(QStringLiteral("TUTAR"), ColumnType::Double));
    t.addColumn(sutun(QStringLiteral("INDIRIMTUTAR"), ColumnType::Double));
    t.open();
    for (auto [tutar, indirim] : { std::pair { 100.0, 10.0 }, std::pair { 50.25, 0.25 } }) {
        const int r = t.appendRow();
        t.setDouble(r, 0, tutar);
        t.setDouble(r, 1, indirim);
    }
    // Gross 100 + 50.25 = 150.25 and discount 10 + 0.25 = 10.25, giving 140.00 net. The grand
    // total is 140 × 1.18 = 165.20, and VAT is the grand total minus net, 25.20.
    const SiparisToplami s = SiparisToplamiHesapla(t);
    EXPECT_DOUBLE_EQ(s.toplam, 150.25);
    EXPECT_DOUBLE_EQ(s.indirim, 10.25);
    EXPECT_DOUBLE_EQ(s.araToplam, 140.00);
    // NEAR, because the VAT is the difference of two doubles.
    EXPECT_NEAR(s.vergi, 25.20, 1e-9);
    EXPECT_DOUBLE_EQ(s.genelToplam, 165.20);
}

TEST(SiparisToplami, RunningSumsAreRoundedAtEachLine)
{
    // 0.004 + 0.004 + 0.004: each running sum rounds back to 0.00, where the
    // plain sum 0.012 would round to 0.01.
    const SiparisToplami s
        = SiparisToplamiHesapla(std::vector<BorcAlacak> { { 0.004, 0 }, { 0.004, 0 }, { 0.004, 0 } });
    EXPECT_DOUBLE_EQ(s.toplam, 0.0);
    // 33.33 × 1.18 = 39.3294 → 39.33; VAT 6.00, total 39.33.
    const SiparisToplami k = SiparisToplamiHesapla(std::vector<BorcAlacak> { { 33.33, 0 } });
    EXPECT_NEAR(k.vergi, 6.00, 1e-9);
    EXPECT_DOUBLE_EQ(k.genelToplam, 39.33);
}

TEST(SiparisToplami, EmptyOrderIsAllZeroAndTheGrandTotalShowsTwoIntegerDigits)
{
    ResultTable bos;
    bos.addColumn(sutun(QStringLiteral("TUTAR"), ColumnType::Double));
    bos.addColumn(sutun(QStringLiteral("INDIRIMTUTAR"), ColumnType::Double));
    bos.open();
    ResultTable yuklenmedi; // the lines never arrived: a closed table
    // An opened table with no rows and a table never opened both give all zeros.
    for (const ResultTable *t : { &bos, &yuklenmedi }) {
        const SiparisToplami s = SiparisToplamiHesapla(*t);
        EXPECT_EQ(s.toplam, 0);
        EXPECT_EQ(s.indirim, 0);
        EXPECT_EQ(s.araToplam, 0);
        EXPECT_EQ(s.vergi, 0);
        EXPECT_EQ(s.genelToplam, 0);
    }
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // ParaBicimleIkiBasamak pads the integer part to two digits, where ParaBicimle does not.
    EXPECT_EQ(ParaBicimleIkiBasamak(0), QStringLiteral("00,00"));
    EXPECT_EQ(ParaBicimle(0), QStringLiteral("0,00"));
    QLocale::setDefault(QLocale::c());
}

} // namespace
