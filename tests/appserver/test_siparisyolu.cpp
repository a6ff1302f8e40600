// The order road against the in-process server: login record, search, basket, order.
#include "sunucufixture.h"

#include "server/records/baglantiu.h"
#include "server/records/kayitjson.h"

#include <QByteArray>
#include <QDate>

#include <array>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace json = boost::json;

namespace {

// to_number<double> accepts both integer and fractional JSON numbers, so a cell stored as 100 and
// one stored as 100.0 compare alike against a double expectation.
double sayi(const json::value &v)
{
    return v.to_number<double>();
}

// The record is taken by value and returned changed, so the caller's record is left as it was.
// Tests use this to forge a single field of an otherwise valid record.
json::value degistir(json::value kayit, const char *alan, json::value deger)
{
    kayit.as_object()["fields"].as_object()[alan] = std::move(deger);
    return kayit;
}

} // namespace

class SiparisYolu : public SunucuTesti
{
protected:
    // Every call opens a new read-only connection, so each read sees what the server has committed
    // by then.
    SQLite::Database db() const { return SQLite::Database(m_options.database, SQLite::OPEN_READONLY); }

    // An item that is not on campaign, with its code, name and OEM number.
    struct Kalem
    {
        int no;
        std::string barkod, adi, oemno;
    };
    // kosul is pasted into the SQL as text. The item with the lowest stokno that matches it is
    // returned.
    Kalem kalem(const char *kosul) const
    {
        auto d = db();
        SQLite::Statement q(
            d, std::string("SELECT stokno, barkod, adi, oemno FROM stok WHERE ") + kosul + " ORDER BY stokno LIMIT 1");
        EXPECT_TRUE(q.executeStep());
        return { q.getColumn(0).getInt(), q.getColumn(1).getString(), q.getColumn(2).getString(),
                 q.getColumn(3).getString() };
    }

    // Gives the item a known list price and VAT, off campaign, and its discount
    // class in the customer's group the given rates; the server must take these.
    void fiyatla(int stokno, double liste, int grup, const std::array<double, 4> &oranlar) const
    {
        // A writable connection, since prices and rates are written straight into the database,
        // bypassing the server.
        SQLite::Database d(m_options.database, SQLite::OPEN_READWRITE);
        SQLite::Statement s(d,
                            "UPDATE stok SET listefiyat = ?2, kdv = 18, kampanya = 0, kampfiyat = 0 "
                            "WHERE stokno = ?1");
        s.bind(1, stokno);
        s.bind(2, liste);
        s.exec();
        // Rates live per group and per discount class, so this also changes them for every other
        // item that shares the class within that group.
        SQLite::Statement i(d,
                            "UPDATE indirim SET ind1 = ?3, ind2 = ?4, ind3 = ?5, ind4 = ?6 WHERE grup = ?1 "
                            "AND sinif = (SELECT indsinif FROM stok WHERE stokno = ?2)");
        i.bind(1, grup);
        i.bind(2, stokno);
        for (int k = 0; k < 4; ++k)
            i.bind(3 + k, oranlar[size_t(k)]);
        // Exactly one indirim row must match the group and the item's class; otherwise the rates
        // the test expects would not be in place.
        ASSERT_EQ(i.exec(), 1);
    }

    json::value guncelle(const json::value &kayit, int carino, int sirano, double miktar, double fiyat, int verenid)
    {
        // Same wire order as ekle, except that position 10 carries the line's sirano to name the
        // line, and position 2 (stokno) is 0.
        const json::array v = degerler(
            "SepetGuncelle2", { kayit, carino, 0, "", "", miktar, 18.0, fiyat, 0.0, verenid, sirano, 0.0, 0.0, 0.0 });
        // An empty reply becomes a null value, which then fails the caller's comparison with 1 or
        // 0.
        return v.empty() ? json::value() : v[0];
    }

    static std::string yazi(const json::value &tablo, size_t satir, const char *ad)
    {
        // The column is found by name through kolon, so these checks do not depend on the column
        // order of the table.
        return std::string(satirlar(tablo).at(satir).as_array().at(size_t(kolon(tablo, ad))).as_string());
    }

    json::value ara(const std::string &metin, const json::value &kayit)
    {
        const json::array v = degerler("StokAraGetir", { json::value(metin), kayit });
        return v.empty() ? json::value() : v[0];
    }

    // SepetEkle2 in wire order; the result value.
    json::value ekle(const json::value &kayit, int carino, int stokno, double miktar, double fiyat, double ind1,
                     double ind2, int verenid = 3)
    {
        const json::array v = degerler(
            "SepetEkle2", { kayit, carino, stokno, "", "", miktar, 18.0, fiyat, ind1, verenid, 0, ind2, 0.0, 0.0 });
        return v.empty() ? json::value() : v[0];
    }

    json::value sepet(int carino)
    {
        // The basket is read through cariDegerler for the given customer. The first value returned
        // is the table.
        const json::array v = cariDegerler(carino, "SepetVer2", { carino });
        return v.empty() ? json::value() : v[0];
    }

    static double hucre(const json::value &tablo, size_t satir, const char *ad)
    {
        return sayi(satirlar(tablo).at(satir).as_array().at(size_t(kolon(tablo, ad))));
    }
};

TEST_F(SiparisYolu, BuyukGetirGivesTheRegisteredUsersRecord)
{
    // BAYI3's registered record, read back into a TSonucBilgisi, must carry the seeded user,
    // customer and seller fields.
    const auto bayi = kayit::oku<TSonucBilgisi>(kayit("DEMO-BAYI3"));
    ASSERT_TRUE(bayi);
    EXPECT_TRUE(bayi->FVarmi);
    EXPECT_EQ(bayi->FSirano, 3);
    EXPECT_EQ(bayi->FADI, "BAYI3");
    EXPECT_EQ(bayi->FSIFRE, "1234");
    EXPECT_EQ(bayi->FAKTIF, 1);
    EXPECT_EQ(bayi->FMusteriTipi, 3);
    EXPECT_EQ(bayi->FVersion, 6);
    EXPECT_EQ(bayi->FCARINO, 1);
    EXPECT_EQ(bayi->Fcarikod, "120.01.0001");
    EXPECT_FALSE(bayi->FCariAdi.isEmpty());
    EXPECT_EQ(bayi->FSaticiNo, 1);
    EXPECT_EQ(bayi->FSaticiAdi, "AHMET YILMAZ");
    EXPECT_FALSE(bayi->FSaticiMail.isEmpty());
    EXPECT_FALSE(bayi->FSaticiTelefon.isEmpty());
    EXPECT_FALSE(bayi->FKullanicimail.isEmpty());
    EXPECT_EQ(bayi->FBILGISAYARID, "DEMO-BAYI3");

    // A representative record has no customer of its own: FCARINO is 0 and the customer code is
    // empty.
    const auto temsilci = kayit::oku<TSonucBilgisi>(kayit("DEMO-TEMSILCI2"));
    EXPECT_EQ(temsilci->FMusteriTipi, 2);
    EXPECT_EQ(temsilci->FCARINO, 0);
    EXPECT_TRUE(temsilci->Fcarikod.isEmpty());
    EXPECT_EQ(temsilci->FSaticiNo, 2);

    // An inactive user is still found (FVarmi), but with FAKTIF 0.
    const auto pasif = kayit::oku<TSonucBilgisi>(kayit("DEMO-PASIFBAYI"));
    EXPECT_TRUE(pasif->FVarmi);
    EXPECT_EQ(pasif->FAKTIF, 0);

    // Even an unknown machine gets a parsed record, which is dereferenced without a check: FVarmi
    // is false, FSirano is 0 and FVersion is still 6.
    const auto bilinmeyen = kayit::oku<TSonucBilgisi>(kayit("BILINMEYEN-MAKINE"));
    EXPECT_FALSE(bilinmeyen->FVarmi);
    EXPECT_EQ(bilinmeyen->FVersion, 6);
    EXPECT_EQ(bilinmeyen->FSirano, 0);
}

TEST_F(SiparisYolu, SearchFindsByCodeOemAndFoldedTurkishWords)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    const Kalem k = kalem("kampanya = 0");
    struct Durum
    {
        std::string metin;
        const char *neden;
    };
    const Durum bulunanlar[] = {
        { k.barkod, "code" },
        { "  " + k.barkod.substr(2) + " ", "part of the code, blanks trimmed" },
        { k.oemno, "OEM number" },
        { k.adi, "whole name, Turkish letters" },
    };
    for (const Durum &d : bulunanlar) {
        SCOPED_TRACE(d.neden);
        const json::value t = ara(d.metin, bayi);
        bool var = false;
        for (const auto &s : satirlar(t))
            var = var || s.as_array().at(0).as_int64() == k.no;
        EXPECT_TRUE(var) << d.metin;
    }

    // "yağ filtresi" typed with Turkish letters, as the client sends it, and in any case.
    int64_t beklenen = 0;
    {
        auto d = db();
        // SQLite's LIKE folds case only for ASCII, so the pattern is written in the stored
        // upper-case Turkish form to get the true count.
        beklenen = d.execAndGet("SELECT count(*) FROM stok WHERE adi LIKE '%YAĞ FİLTRESİ%'").getInt64();
    }
    ASSERT_GT(beklenen, 0);
    // All four spellings must return exactly that count, so the server has to fold ğ to g and İ or
    // ı to I, in either case.
    for (const char *metin : { "YAĞ FİLTRESİ", "YAG FILTRESI", "yağ fİltresİ", "Yag Filtresi" }) {
        SCOPED_TRACE(metin);
        const json::value t = ara(metin, bayi);
        EXPECT_EQ(int64_t(satirlar(t).size()), beklenen);
        const int adi = kolon(t, "ADI");
        // Every hit must contain the name in its stored form, so the matches come from the name
        // column and not from some other field.
        for (const auto &s : satirlar(t))
            EXPECT_NE(std::string(s.as_array().at(size_t(adi)).as_string()).find("YAĞ FİLTRESİ"), std::string::npos);
    }
}

TEST_F(SiparisYolu, SearchTextsWithQuotesAndSyntaxAreJustText)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    // Quotes, SQL, full-text operators and LIKE wildcards must all be searched as literal text:
    // the reply is a table, and it has no rows.
    for (const char *metin :
         { "FREN \"BAL", "'; DROP TABLE stok; --", "AND OR NOT *", "\"\"\"", "a\"b", "%_%", "NEAR(x" }) {
        SCOPED_TRACE(metin);
        const json::value t = ara(metin, bayi);
        ASSERT_TRUE(t.is_object());
        EXPECT_EQ(satirlar(t).size(), 0u);
    }
    EXPECT_EQ(satirlar(ara("   ", bayi)).size(), 0u); // nothing rather than everything
    // Still finding rows afterwards shows that the DROP TABLE text did nothing.
    EXPECT_GT(satirlar(ara("FRE", bayi)).size(), 0u); // the table survived
}

TEST_F(SiparisYolu, SearchReturnsEveryStockColumnWithItsTypeAndPrices)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    const json::value t = ara("FREN", bayi);
    const std::pair<const char *, const char *> kolonlar[] = {
        { "STOK_STOKNO", "int32" },
        { "BARKOD", "string" },
        { "ADI", "string" },
        { "MARKA", "string" },
        { "MODEL", "string" },
        { "FINISHKOD", "string" },
        { "OEMNO", "string" },
        { "OEM1", "string" },
        { "OEM2", "string" },
        { "OEM3", "string" },
        { "OEM4", "string" },
        { "URETICIKODU", "string" },
        { "DIGERADI", "string" },
        { "DPKOD", "string" },
        { "PKOD", "string" },
        { "BIRIM", "string" },
        { "ANAGRUP", "string" },
        { "OZELKOD", "string" },
        { "BARKOD_BARKODNO", "int32" },
        { "DURUM", "int32" },
        { "RESIM", "int32" },
        { "Y", "int32" },
        { "K", "int32" },
        { "KDV", "double" },
        { "FIYAT", "double" },
        { "LISTEFIYAT1", "double" },
        { "KAMPFIYAT", "double" },
        { "NETFIYAT", "double" },
        { "KDVDAHIL", "double" },
        { "IND1", "double" },
        { "IND2", "double" },
        { "IND3", "double" },
        { "IND4", "double" },
        { "INDIRIMYAZI", "string" },
        { "KALAN", "double" },
        { "ALINANSIPARIS", "double" },
        { "VERILENSIPARIS", "double" },
    };
    const json::array &tanim = t.at("columns").as_array();
    for (const auto &[ad, tur] : kolonlar) {
        const int i = kolon(t, ad);
        ASSERT_GE(i, 0) << ad;
        EXPECT_EQ(tanim[size_t(i)].at("type").as_string(), tur) << ad;
        // Only string columns have to declare a positive size.
        if (std::string_view(tur) == "string") {
            EXPECT_GT(tanim[size_t(i)].at("size").as_int64(), 0) << ad;
        }
    }
    ASSERT_GT(satirlar(t).size(), 10u);

    // Customer 1 is in discount group 1; an item's class picks the rates.
    auto d = db();
    SQLite::Statement oran(d,
                           "SELECT i.ind1, i.ind2, i.ind3, i.ind4 FROM stok s JOIN indirim i "
                           "ON i.grup = 1 AND i.sinif = s.indsinif WHERE s.stokno = ?");
    // kampanyali is counted but not asserted, since the sample may hold no campaign rows.
    int kampanyali = 0, indirimli = 0;
    for (size_t r = 0; r < satirlar(t).size(); ++r) {
        const auto &s = satirlar(t)[r].as_array();
        ASSERT_EQ(s.size(), tanim.size());
        const double fiyat = hucre(t, r, "FIYAT");
        double ind[4];
        for (int k = 0; k < 4; ++k)
            ind[k] = hucre(t, r, ("IND" + std::to_string(k + 1)).c_str());
        // Rows with K above zero must show the campaign price with all four rates at zero. Every
        // other row shows the list price and the rates of group 1 for its class.
        if (hucre(t, r, "K") > 0) {
            ++kampanyali;
            EXPECT_EQ(fiyat, hucre(t, r, "KAMPFIYAT"));
            EXPECT_EQ(ind[0] + ind[1] + ind[2] + ind[3], 0);
        } else {
            EXPECT_EQ(fiyat, hucre(t, r, "LISTEFIYAT1"));
            // The statement is reset and rebound for each row, so one prepared query serves the
            // whole loop.
            oran.reset();
            oran.bind(1, int(s.at(0).as_int64()));
            ASSERT_TRUE(oran.executeStep());
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(ind[k], oran.getColumn(k).getDouble());
        }
        // The rates apply one after another, not summed. For example, 100 with 10 and 5 gives 100
        // − 10 = 90, then 90 − 4.5 = 85.5.
        double net = fiyat;
        for (const double o : ind)
            if (o > 0)
                net -= net * o / 100;
        indirimli += net < fiyat;
        // The tolerance allows the server's rounding to two decimals (half a cent) plus some
        // floating-point slack.
        EXPECT_NEAR(hucre(t, r, "NETFIYAT"), net, 0.005 + 1e-9);
        EXPECT_NEAR(hucre(t, r, "KDVDAHIL"), hucre(t, r, "NETFIYAT") * (1 + hucre(t, r, "KDV") / 100), 0.005 + 1e-9);
    }
    // At least one row must actually be discounted, or the rate checks above would prove little.
    EXPECT_GT(indirimli, 0);
    (void)kampanyali; // present or not depending on the sample
}

TEST_F(SiparisYolu, AddStoresTheServersOwnPriceRatesAndVat)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    const Kalem k = kalem("kampanya = 0");
    // List price 100, and rates 10 and 5 in group 1, the group of customer 1, BAYI3's customer.
    fiyatla(k.no, 100, 1, { 10, 0, 5, 0 });
    const json::value bul = ara(k.barkod, bayi);
    ASSERT_EQ(satirlar(bul).size(), 1u);
    EXPECT_EQ(hucre(bul, 0, "FIYAT"), 100); // the price the search shows is the price the line gets

    // Price, rates, VAT and the campaign flag of the call are nonsense on purpose.
    const json::array v
        = degerler("SepetEkle2", { bayi, 1, k.no, "YANLIS", "YANLIS", 3.0, 500.0, -5.0, 150.0, 3, 1, -1.0, 0.0, 99.0 });
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], 1);
    const json::value t = sepet(1);
    ASSERT_EQ(satirlar(t).size(), 1u);
    const std::pair<const char *, double> beklenen[] = {
        { "MIKTAR", 3 },
        { "BIRIMFIYAT", 100 },
        { "KDV", 18 },
        { "INDIRIMORANI1", 10 },
        { "INDIRIMORANI2", 0 },
        { "INDIRIMORANI3", 5 },
        { "INDIRIMORANI4", 0 },
        { "TUTAR", 300 },
        { "INDIRIMTUTAR", 43.5 },
        { "NETTUTAR", 256.5 },
        { "NETBIRIMFIYAT", 85.5 },
        { "VERGITUTARI", 46.17 },
        { "SEC", 1 },
        { "STOKNO", double(k.no) },
    };
    for (const auto &[ad, deger] : beklenen)
        EXPECT_EQ(hucre(t, 0, ad), deger) << ad;
    // The date is a day count from 1899-12-30, the day-zero convention of Delphi's TDateTime.
    EXPECT_EQ(hucre(t, 0, "VERILISTARIHI"), QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    // Zero rates are left out of the text, so rates 10, 0, 5, 0 read "10+5".
    EXPECT_EQ(yazi(t, 0, "INDIRIMYAZI"), "10+5");
    EXPECT_EQ(yazi(t, 0, "VEREN"), "BAYI3");
    EXPECT_EQ(yazi(t, 0, "STOKADI"), k.adi);
    EXPECT_EQ(yazi(t, 0, "BARKOD"), k.barkod);

    // The same item again: one line, quantities added, amounts recomputed.
    ASSERT_EQ(ekle(bayi, 1, k.no, 2, 1, 0, 0), 1);
    const json::value iki = sepet(1);
    ASSERT_EQ(satirlar(iki).size(), 1u);
    // The second add of 2 goes into the same line: 5 × 100 = 500, then × 0.9 × 0.95 = 427.5. The
    // price of 1 sent with the call is ignored.
    EXPECT_EQ(hucre(iki, 0, "MIKTAR"), 5);
    EXPECT_EQ(hucre(iki, 0, "TUTAR"), 500);
    EXPECT_EQ(hucre(iki, 0, "NETTUTAR"), 427.5);

    // Another customer's discount group gives that customer's rates.
    fiyatla(k.no, 100, 2, { 25, 0, 0, 0 });
    // Customer 2 is in group 2, now at 25 %. So 3 × 100 = 300 less 75 gives 225, whatever rates of
    // 10 and 5 the call sends.
    ASSERT_EQ(ekle(kayit("DEMO-BAYI4"), 2, k.no, 3, 100, 10, 5, 4), 1);
    EXPECT_EQ(hucre(sepet(2), 0, "NETTUTAR"), 225);
    EXPECT_EQ(hucre(sepet(2), 0, "INDIRIMORANI1"), 25);
}

TEST_F(SiparisYolu, CampaignItemsGoInAtTheirCampaignPriceWithoutDiscounts)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    const Kalem k = kalem("kampanya = 0");
    fiyatla(k.no, 100, 1, { 10, 0, 5, 0 });
    {
        // The campaign is switched on by hand after fiyatla, because fiyatla clears it.
        SQLite::Database d(m_options.database, SQLite::OPEN_READWRITE);
        d.exec("UPDATE stok SET kampanya = 1, kampfiyat = 80 WHERE stokno = " + std::to_string(k.no));
    }
    // The rates 10 and 5 exist in the group and are also sent with the call, yet the line gets no
    // discount: 2 × 80 = 160 both gross and net.
    ASSERT_EQ(ekle(bayi, 1, k.no, 2, 100, 10, 5), 1);
    const json::value t = sepet(1);
    EXPECT_EQ(hucre(t, 0, "BIRIMFIYAT"), 80);
    EXPECT_EQ(hucre(t, 0, "TUTAR"), 160);
    EXPECT_EQ(hucre(t, 0, "INDIRIMTUTAR"), 0);
    EXPECT_EQ(hucre(t, 0, "NETTUTAR"), 160);
    EXPECT_EQ(hucre(t, 0, "INDIRIMORANI1") + hucre(t, 0, "INDIRIMORANI3"), 0);
    // The search must show the same campaign price that the basket line got.
    EXPECT_EQ(hucre(ara(k.barkod, bayi), 0, "FIYAT"), 80);
}

// Kind-4 dealers get no campaign prices. Demo item 12 (ZR241801) is on campaign:
// list 273.50, campaign 240.68, VAT 18, and its discount class gives customer 2's
// group (BAYI4's) 30 %. By hand, for BAYI4: net 273.50 − 82.05 = 191.45, with VAT
// 191.45 × 1.18 = 225.911 → 225.91; two pieces 547.00 − 164.10 = 382.90, VAT
// 68.922 → 68.92; three pieces 820.50 − 246.15 = 574.35, VAT 103.383 → 103.38.
TEST_F(SiparisYolu, KindFourDealersBuyCampaignItemsAtListPriceWithTheirDiscounts)
{
    {
        auto d = db();
        SQLite::Statement q(d,
                            "SELECT s.barkod, s.kampanya, s.listefiyat, s.kampfiyat, s.kdv, i.ind1, i.ind2, i.ind3, "
                            "i.ind4 FROM stok s JOIN indirim i ON i.grup = 2 AND i.sinif = s.indsinif "
                            "WHERE s.stokno = 12");
        ASSERT_TRUE(q.executeStep());
        // The figures in the comment above hold only for this exact item. If the demo changes, the
        // test stops here instead of failing on wrong numbers.
        ASSERT_EQ(q.getColumn(0).getString(), "ZR241801") << "the demo data changed: work the figures again";
        ASSERT_EQ(q.getColumn(1).getInt(), 1);
        ASSERT_EQ(q.getColumn(2).getDouble(), 273.5);
        ASSERT_EQ(q.getColumn(3).getDouble(), 240.68);
        ASSERT_EQ(q.getColumn(4).getDouble(), 18);
        ASSERT_EQ(q.getColumn(5).getDouble(), 30);
        ASSERT_EQ(q.getColumn(6).getDouble() + q.getColumn(7).getDouble() + q.getColumn(8).getDouble(), 0);
    }
    const json::value bayi4 = kayit("DEMO-BAYI4");
    const json::value bul = ara("ZR241801", bayi4);
    ASSERT_EQ(satirlar(bul).size(), 1u);
    const std::pair<const char *, double> satir[] = {
        { "FIYAT", 273.5 },     { "LISTEFIYAT1", 273.5 }, { "KAMPFIYAT", 0 }, { "NETFIYAT", 191.45 },
        { "KDVDAHIL", 225.91 }, { "IND1", 30 },           { "IND2", 0 },      { "K", 0 }, // not a campaign item for him
    };
    for (const auto &[ad, deger] : satir)
        EXPECT_EQ(hucre(bul, 0, ad), deger) << ad;
    EXPECT_EQ(yazi(bul, 0, "INDIRIMYAZI"), "30");

    // The campaign price 240.68 sent with the call is dropped in favour of the list price 273.5
    // with 30 %: 2 × 273.5 = 547, less 164.1, gives 382.9.
    ASSERT_EQ(ekle(bayi4, 2, 12, 2, 240.68, 0, 0, 4), 1); // the campaign price sent is not used
    const json::value t = sepet(2);
    ASSERT_EQ(satirlar(t).size(), 1u);
    const std::pair<const char *, double> eklenen[] = {
        { "BIRIMFIYAT", 273.5 }, { "INDIRIMORANI1", 30 },     { "TUTAR", 547 },         { "INDIRIMTUTAR", 164.1 },
        { "NETTUTAR", 382.9 },   { "NETBIRIMFIYAT", 191.45 }, { "VERGITUTARI", 68.92 },
    };
    for (const auto &[ad, deger] : eklenen)
        EXPECT_EQ(hucre(t, 0, ad), deger) << ad;

    // A change of quantity prices the line the same way.
    ASSERT_EQ(guncelle(bayi4, 2, int(hucre(t, 0, "SIRANO")), 3, 240.68, 4), 1);
    // Updating to 3 pieces gives 820.5, less 246.15 = 574.35, with 103.38 VAT, which matches the
    // comment above the test.
    const json::value u = sepet(2);
    const std::pair<const char *, double> degisen[] = {
        { "BIRIMFIYAT", 273.5 }, { "TUTAR", 820.5 },          { "INDIRIMTUTAR", 246.15 },
        { "NETTUTAR", 574.35 },  { "NETBIRIMFIYAT", 191.45 }, { "VERGITUTARI", 103.38 },
    };
    for (const auto &[ad, deger] : degisen)
        EXPECT_EQ(hucre(u, 0, ad), deger) << ad;

    // A record that claims another kind changes nothing: the stored kind decides.
    EXPECT_EQ(hucre(ara("ZR241801", degistir(bayi4, "FMusteriTipi", 3)), 0, "FIYAT"), 273.5);

    // Kind 3 keeps the campaign price, and so does a representative: the rule
    // follows the user's kind, not the customer.
    const json::value bayi3 = ara("ZR241801", kayit("DEMO-BAYI3"));
    // The same item searched as BAYI3 keeps the campaign: price 240.68, K 1, and no discount rate.
    EXPECT_EQ(hucre(bayi3, 0, "FIYAT"), 240.68);
    EXPECT_EQ(hucre(bayi3, 0, "KAMPFIYAT"), 240.68);
    EXPECT_EQ(hucre(bayi3, 0, "NETFIYAT"), 240.68);
    EXPECT_EQ(hucre(bayi3, 0, "K"), 1);
    EXPECT_EQ(hucre(bayi3, 0, "IND1"), 0);
    // A representative's record pointed at customer 2, BAYI4's customer, still sees the campaign.
    // So the user's kind, not the customer's, decides.
    const json::value temsilci = ara("ZR241801", degistir(kayit("DEMO-TEMSILCI2"), "FCARINO", 2));
    EXPECT_EQ(hucre(temsilci, 0, "FIYAT"), 240.68);
    EXPECT_EQ(hucre(temsilci, 0, "K"), 1);
}

TEST_F(SiparisYolu, InvalidAddsAnswerZeroAndStoreNothing)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    const Kalem k = kalem("kampanya = 0");
    // Zero, negative, unknown and negative item numbers each answer 0, and afterwards the basket
    // must still be empty.
    EXPECT_EQ(ekle(bayi, 1, k.no, 0, 100, 0, 0), 0); // no quantity
    EXPECT_EQ(ekle(bayi, 1, k.no, -2, 100, 0, 0), 0); // negative quantity
    EXPECT_EQ(ekle(bayi, 1, 99999999, 1, 100, 0, 0), 0); // unknown item
    EXPECT_EQ(ekle(bayi, 1, -1, 1, 100, 0, 0), 0);
    EXPECT_EQ(satirlar(sepet(1)).size(), 0u);
}

TEST_F(SiparisYolu, UpdateNamesTheLineBySiranoAndOnlyRepresentativesReprice)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    const Kalem k = kalem("kampanya = 0");
    fiyatla(k.no, 100, 1, { 10, 0, 5, 0 });
    ASSERT_EQ(ekle(bayi, 1, k.no, 3, 100, 10, 5), 1);
    // Every later update names this one line by its sirano.
    const int sirano = int(hucre(sepet(1), 0, "SIRANO"));

    struct Durum
    {
        const char *neden;
        const char *makine;
        int verenid;
        double miktar, fiyat;
        double birim, tutar, net; // the stored line afterwards
    };
    // Traced with list 100 and rates 10 and 5: the dealer's price of 50 is ignored, giving 4 × 100
    // = 400, then 400 × 0.9 × 0.95 = 342. Representative 1 sets 50, giving 200, then 171. A price
    // of 0 brings every amount to 0.
    const Durum durumlar[] = {
        { "dealer: quantity taken, price stays the server's", "DEMO-BAYI3", 3, 4, 50, 100, 400, 342 },
        { "representative 1 reprices", "DEMO-TEMSILCI1", 1, 4, 50, 50, 200, 171 },
        { "representative 1 back to a price of 0", "DEMO-TEMSILCI1", 1, 2, 0, 0, 0, 0 },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.neden);
        EXPECT_EQ(guncelle(kayit(d.makine), 1, sirano, d.miktar, d.fiyat, d.verenid), 1);
        const json::value t = sepet(1);
        ASSERT_EQ(satirlar(t).size(), 1u);
        EXPECT_EQ(hucre(t, 0, "MIKTAR"), d.miktar);
        EXPECT_EQ(hucre(t, 0, "BIRIMFIYAT"), d.birim);
        EXPECT_EQ(hucre(t, 0, "TUTAR"), d.tutar);
        EXPECT_EQ(hucre(t, 0, "NETTUTAR"), d.net);
        // The stored discount amount must always equal gross minus net.
        EXPECT_EQ(hucre(t, 0, "INDIRIMTUTAR"), d.tutar - d.net);
        EXPECT_EQ(hucre(t, 0, "INDIRIMORANI3"), 5); // the server's rates, not the call's zeros
        EXPECT_EQ(hucre(t, 0, "STOKNO"), k.no); // stokno 0 of the call changed nothing
    }

    // Representative 2 (kind 2) for his own customer 2.
    const json::value temsilci2 = kayit("DEMO-TEMSILCI2");
    ASSERT_EQ(ekle(kayit("DEMO-BAYI4"), 2, k.no, 1, 1, 0, 0, 4), 1);
    const int ikinci = int(hucre(sepet(2), 0, "SIRANO"));
    // Representative 2 reprices customer 2's line to 12.5, so 2 × 12.5 = 25 gross.
    EXPECT_EQ(guncelle(temsilci2, 2, ikinci, 2, 12.5, 2), 1);
    EXPECT_EQ(hucre(sepet(2), 0, "BIRIMFIYAT"), 12.5);
    EXPECT_EQ(hucre(sepet(2), 0, "TUTAR"), 25);

    // Lines of another basket, unknown lines, bad quantities or prices: 0, nothing changes.
    const json::value once1 = sepet(1), once2 = sepet(2);
    const json::value temsilci1 = kayit("DEMO-TEMSILCI1");
    // A line of customer 2 named through customer 1, an unknown sirano, quantity 0 and a negative
    // price each answer 0 instead of an error.
    EXPECT_EQ(guncelle(bayi, 1, ikinci, 9, 1, 3), 0); // customer 2's line through customer 1
    EXPECT_EQ(guncelle(bayi, 1, sirano + 1000, 9, 1, 3), 0);
    EXPECT_EQ(guncelle(bayi, 1, sirano, 0, 1, 3), 0);
    EXPECT_EQ(guncelle(temsilci1, 1, sirano, 2, -1, 1), 0);
    // Naming customer 2 with BAYI3's record is not an answer of 0 but a server error.
    EXPECT_EQ(cagir("SepetGuncelle2", { bayi, 2, 0, "", "", 9.0, 18.0, 1.0, 0.0, 3, ikinci, 0.0, 0.0, 0.0 }).sinif(),
              "EServerError"); // not his customer
    EXPECT_EQ(sepet(1), once1);
    EXPECT_EQ(sepet(2), once2);
}

TEST_F(SiparisYolu, TicksAndDeletesAreStored)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    const Kalem k = kalem("kampanya = 0");
    ASSERT_EQ(ekle(bayi, 1, k.no, 3, 100, 10, 5), 1);
    const int sirano = int(hucre(sepet(1), 0, "SIRANO"));
    // Setting the tick returns an empty array, and the change is then seen in SEC.
    EXPECT_EQ(cariDegerler(1, "SepetSecimGuncelle", { sirano, 0 }).size(), 0u);
    EXPECT_EQ(hucre(sepet(1), 0, "SEC"), 0);
    cariDegerler(1, "SepetSecimGuncelle", { sirano, 1 });
    EXPECT_EQ(hucre(sepet(1), 0, "SEC"), 1);

    EXPECT_EQ(degerler("SepetSatirSil", { bayi, sirano, "x-y" })[0], 1);
    // The second delete of the same line finds nothing and answers 0.
    EXPECT_EQ(degerler("SepetSatirSil", { bayi, sirano, "x-y" })[0], 0);
    EXPECT_EQ(satirlar(sepet(1)).size(), 0u);
}

TEST_F(SiparisYolu, BasketCarriesTheGridsColumnsWithTheirTypes)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    ASSERT_EQ(ekle(bayi, 1, kalem("kampanya = 0").no, 1, 1, 0, 0), 1);
    const json::value t = sepet(1);
    const std::pair<const char *, const char *> kolonlar[] = {
        { "SEC", "int32" },
        { "SIRANO", "int32" },
        { "STOKNO", "int32" },
        { "STOK_STOKNO", "int32" },
        { "CARINO", "int32" },
        { "VERILISTARIHI", "date" },
        { "TARIH", "date" },
        { "SAAT", "string" },
        { "BARKOD", "string" },
        { "STOKADI", "string" },
        { "MARKA", "string" },
        { "MODEL", "string" },
        { "FINISHKOD", "string" },
        { "OEMNO", "string" },
        { "OEM1", "string" },
        { "OEM2", "string" },
        { "OEM3", "string" },
        { "OEM4", "string" },
        { "DIGERADI", "string" },
        { "DPKOD", "string" },
        { "PKOD", "string" },
        { "ANAGRUP", "string" },
        { "OZELKOD", "string" },
        { "URETICIKODU", "string" },
        { "MIKTAR", "double" },
        { "BIRIMFIYAT", "double" },
        { "KDV", "double" },
        { "INDIRIMORANI1", "double" },
        { "INDIRIMORANI2", "double" },
        { "INDIRIMORANI3", "double" },
        { "INDIRIMORANI4", "double" },
        { "INDIRIMYAZI", "string" },
        { "TUTAR", "double" },
        { "INDIRIMTUTAR", "double" },
        { "VERGITUTARI", "double" },
        { "NETBIRIMFIYAT", "double" },
        { "NETTUTAR", "double" },
        { "KUR", "string" },
        { "KURTL", "double" },
        { "VEREN", "string" },
        { "VERENIDNO", "int32" },
        { "VERENSIRANO", "int32" },
        { "DURUM", "int32" },
        { "KALAN", "double" },
        { "SIPARISNO", "int32" },
        { "ACIKLAMA", "string" },
        { "AKTAR", "int32" },
        { "TESLIMID", "int32" },
        { "KARGOID", "int32" },
        { "IDNO", "int32" },
        { "CARIKOD", "string" },
        { "CARIADI", "string" },
    };
    const json::array &tanim = t.at("columns").as_array();
    for (const auto &[ad, tur] : kolonlar) {
        const int i = kolon(t, ad);
        ASSERT_GE(i, 0) << ad;
        EXPECT_EQ(tanim[size_t(i)].at("type").as_string(), tur) << ad;
    }
    // Each row must have exactly as many cells as the table declares columns.
    EXPECT_EQ(satirlar(t).at(0).as_array().size(), tanim.size());
    EXPECT_EQ(yazi(t, 0, "CARIKOD"), "120.01.0001");
}

TEST_F(SiparisYolu, OrderTakesExactlyTheTickedLines)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    // TeslimVer and KargoVer are lookups that take no parameters. They need enough rows for the
    // order cases below.
    const json::value teslim = degerler("TeslimVer", {})[0];
    const json::value kargo = degerler("KargoVer", {})[0];
    ASSERT_GE(satirlar(teslim).size(), 3u);
    ASSERT_GE(satirlar(kargo).size(), 2u);
    EXPECT_EQ(teslim.at("columns").as_array()[0].at("type").as_string(), "int32");
    EXPECT_EQ(teslim.at("columns").as_array()[1].at("type").as_string(), "string");
    const json::value firmalar = degerler("KargolarVer", { 1 })[0];
    ASSERT_GE(kolon(firmalar, "UYARI"), 0);
    ASSERT_GE(satirlar(firmalar).size(), 2u);
    int uyarili = 0;
    for (const auto &s : satirlar(firmalar))
        uyarili += !s.as_array().at(size_t(kolon(firmalar, "UYARI"))).as_string().empty();
    EXPECT_GT(uyarili, 0);
    EXPECT_LT(uyarili, int(satirlar(firmalar).size()));
    const int firma = int(sayi(satirlar(firmalar)[0].as_array().at(size_t(kolon(firmalar, "SIRANO")))));
    // The first company of cargo kind 2 is used as a company that does not match kind 1.
    const int baskaTurFirmasi = int(sayi(satirlar(degerler("KargolarVer", { 2 })[0])[0].as_array().at(0)));

    auto d = db();
    // Orders made by this test are told apart by a sirano above this highest one from the demo
    // data.
    const int oncekiSiparis = d.execAndGet("SELECT ifnull(max(sirano), 0) FROM siparis").getInt(); // the demo's
    SQLite::Statement q(d, "SELECT stokno FROM stok WHERE kampanya = 0 ORDER BY stokno LIMIT 3");
    std::vector<int> kalemler;
    while (q.executeStep())
        kalemler.push_back(q.getColumn(0).getInt());
    for (const int no : kalemler)
        ASSERT_EQ(ekle(bayi, 1, no, 1, 10, 0, 0), 1);
    const json::value once = sepet(1);
    // The second of the three lines is unticked, so the order must take the first and third only.
    const int birakilan = int(hucre(once, 1, "SIRANO"));
    cariDegerler(1, "SepetSecimGuncelle", { birakilan, 0 });

    const std::string not_ = "Satır 1\r\nİkinci satır \"tırnaklı\"";
    auto kaydet = [&](int tes, int tur, int frm) {
        const json::array v = degerler("SiparisKaydet", { bayi, 1, tes, tur, not_, 3, frm });
        return v.empty() ? json::value() : v[0];
    };
    // All three bad calls run before the good one, and the basket must still hold every line
    // afterwards.
    EXPECT_EQ(kaydet(99, 1, firma), false); // unknown delivery kind
    EXPECT_EQ(kaydet(1, 1, 999), false); // unknown company
    EXPECT_EQ(kaydet(1, 1, baskaTurFirmasi), false); // company of another cargo kind
    EXPECT_EQ(satirlar(sepet(1)).size(), 3u); // nothing left the basket
    EXPECT_EQ(kaydet(2, 1, firma), true);

    const json::value sonra = sepet(1);
    ASSERT_EQ(satirlar(sonra).size(), 1u);
    EXPECT_EQ(hucre(sonra, 0, "SIRANO"), birakilan);
    auto d2 = db();
    SQLite::Statement s(d2,
                        "SELECT aciklama, teslim, kargo, kargofirma, verenid, "
                        "(SELECT group_concat(stokno) FROM siparis_satir WHERE siparis = siparis.sirano) "
                        "FROM siparis WHERE carino = 1 AND sirano > ?1");
    s.bind(1, oncekiSiparis);
    ASSERT_TRUE(s.executeStep());
    EXPECT_EQ(s.getColumn(0).getString(), not_);
    EXPECT_EQ(s.getColumn(1).getInt(), 2);
    EXPECT_EQ(s.getColumn(2).getInt(), 1);
    EXPECT_EQ(s.getColumn(3).getInt(), firma);
    EXPECT_EQ(s.getColumn(4).getInt(), 3);
    // The order's items are the first and third item, with the unticked middle one left out.
    EXPECT_EQ(s.getColumn(5).getString(), std::to_string(kalemler[0]) + "," + std::to_string(kalemler[2]));
    // Only one order may have been created.
    EXPECT_FALSE(s.executeStep());

    cariDegerler(1, "SepetSecimGuncelle", { birakilan, 0 });
    // With the last line unticked as well, there is nothing to order, so the call answers false.
    EXPECT_EQ(kaydet(2, 1, firma), false); // nothing ticked
    EXPECT_EQ(satirlar(sepet(1)).size(), 1u);
}

// Three baskets on one server, each with ticked and unticked lines: an order
// takes the ticked lines of its own customer only, and the other baskets keep
// every line and tick. Customer 6 belongs to representative 1.
TEST_F(SiparisYolu, OrderTakesOnlyTheCallersCustomersLines)
{
    std::vector<int> k;
    {
        auto d = db();
        SQLite::Statement q(d, "SELECT stokno FROM stok WHERE kampanya = 0 ORDER BY stokno LIMIT 5");
        while (q.executeStep())
            k.push_back(q.getColumn(0).getInt());
    }
    ASSERT_EQ(k.size(), 5u);
    struct Sepet
    {
        int carino;
        json::value kayit;
        int verenid;
        std::vector<std::pair<int, double>> kalemler; // item, quantity
        std::vector<size_t> bosSecim; // lines left unticked
    };
    Sepet sepetler[] = {
        { 1, kayit("DEMO-BAYI3"), 3, { { k[0], 2 }, { k[1], 1 }, { k[2], 5 } }, { 1 } },
        { 2, kayit("DEMO-BAYI4"), 4, { { k[0], 7 }, { k[3], 1 }, { k[4], 3 } }, { 2 } },
        { 6, degistir(kayit("DEMO-TEMSILCI1"), "FCARINO", 6), 1, { { k[2], 4 }, { k[3], 9 } }, {} },
    };
    for (const Sepet &b : sepetler) {
        for (const auto &[no, miktar] : b.kalemler)
            ASSERT_EQ(ekle(b.kayit, b.carino, no, miktar, 0, 0, 0, b.verenid), 1);
        const json::value t = sepet(b.carino);
        ASSERT_EQ(satirlar(t).size(), b.kalemler.size());
        for (const size_t i : b.bosSecim)
            cariDegerler(b.carino, "SepetSecimGuncelle", { int(hucre(t, i, "SIRANO")), 0 });
    }
    auto kaydet = [&](const Sepet &b) {
        const json::array v = degerler("SiparisKaydet", { b.kayit, b.carino, 1, 1, "", b.verenid, 1 });
        return v.empty() ? json::value() : v[0];
    };
    // The lines of the orders this test makes, as "item×quantity", in basket order.
    const int oncekiSiparis = db().execAndGet("SELECT ifnull(max(sirano), 0) FROM siparis").getInt(); // the demo's
    // miktar is stored as a real, so the text reads like "5x2.0".
    auto siparisSatirlari = [&](int carino) {
        auto d = db();
        SQLite::Statement q(d,
                            "SELECT group_concat(satir, ',') FROM (SELECT l.stokno || 'x' || l.miktar AS satir "
                            "FROM siparis s JOIN siparis_satir l ON l.siparis = s.sirano WHERE s.carino = ?1 "
                            "AND s.sirano > ?2 ORDER BY l.sirano)");
        q.bind(1, carino);
        q.bind(2, oncekiSiparis);
        // group_concat over no rows gives NULL, which is turned into an empty string here.
        return q.executeStep() && !q.getColumn(0).isNull() ? q.getColumn(0).getString() : std::string();
    };
    auto kalanlar = [&](int carino) {
        std::vector<int> v;
        const json::value t = sepet(carino);
        for (size_t i = 0; i < satirlar(t).size(); ++i)
            v.push_back(int(hucre(t, i, "STOKNO")));
        return v;
    };
    auto no = [](int n) { return std::to_string(n); };

    // The whole tables are snapshots, so any change to a line or a tick in the other baskets fails
    // the equality checks.
    const json::value once2 = sepet(2), once6 = sepet(6);
    ASSERT_EQ(kaydet(sepetler[0]), true);
    EXPECT_EQ(siparisSatirlari(1), no(k[0]) + "x2.0," + no(k[2]) + "x5.0");
    EXPECT_EQ(kalanlar(1), std::vector<int> { k[1] });
    EXPECT_EQ(sepet(2), once2);
    EXPECT_EQ(sepet(6), once6);
    EXPECT_EQ(siparisSatirlari(2), "");
    EXPECT_EQ(siparisSatirlari(6), "");

    const json::value once1 = sepet(1);
    ASSERT_EQ(kaydet(sepetler[2]), true); // the representative, for customer 6
    EXPECT_EQ(siparisSatirlari(6), no(k[2]) + "x4.0," + no(k[3]) + "x9.0");
    EXPECT_EQ(kalanlar(6), std::vector<int> {});
    EXPECT_EQ(sepet(1), once1);
    EXPECT_EQ(sepet(2), once2);

    ASSERT_EQ(kaydet(sepetler[1]), true);
    EXPECT_EQ(siparisSatirlari(2), no(k[0]) + "x7.0," + no(k[3]) + "x1.0");
    EXPECT_EQ(kalanlar(2), std::vector<int> { k[4] });
    // The line left unticked stays in the basket, still unticked.
    EXPECT_EQ(hucre(sepet(2), 0, "SEC"), 0);
    EXPECT_EQ(sepet(1), once1);
    EXPECT_EQ(siparisSatirlari(1), no(k[0]) + "x2.0," + no(k[2]) + "x5.0"); // the first order unchanged

    // Emptying one basket leaves the others alone too.
    EXPECT_EQ(degerler("SepetHepsiniSil", { sepetler[1].kayit })[0], 1);
    // SepetHepsiniSil takes only the record and empties customer 2's basket, which is BAYI4's
    // record's customer.
    EXPECT_EQ(kalanlar(2), std::vector<int> {});
    EXPECT_EQ(sepet(1), once1);
}

TEST_F(SiparisYolu, RecordsThatDoNotHoldAreRefused)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    const json::value temsilci = kayit("DEMO-TEMSILCI1"); // representative 1: customers 1, 6, 11, ...
    const Kalem k = kalem("kampanya = 0");
    struct Durum
    {
        const char *neden;
        json::value kayit;
        int carino;
        int verenid;
    };
    // BAYI3's FSirano is 3 (checked in the first test), so a giver of 4 does not match the
    // record's user. The forged machine ID and password must fail against the stored ones.
    const Durum reddedilenler[] = {
        { "another dealer's customer", bayi, 2, 3 },
        { "machine registered to someone else", degistir(bayi, "FBILGISAYARID", "DEMO-BAYI4"), 1, 3 },
        { "unregistered machine", degistir(bayi, "FBILGISAYARID", "BASKA-MAKINE"), 1, 3 },
        { "password changed", degistir(bayi, "FSIFRE", "9999"), 1, 3 },
        { "inactive user", kayit("DEMO-PASIFBAYI"), 3, 5 },
        { "no record", json::value(), 1, 3 },
        { "giver is not the record's user", bayi, 1, 4 },
        { "representative, customer of another", temsilci, 2, 1 },
    };
    for (const Durum &d : reddedilenler) {
        SCOPED_TRACE(d.neden);
        const Cevap c = cagir("SepetEkle2",
                              { d.kayit, d.carino, k.no, "", "", 1.0, 18.0, 10.0, 0.0, d.verenid, 0, 0.0, 0.0, 0.0 });
        EXPECT_EQ(c.status, 500);
        EXPECT_EQ(c.sinif(), "EServerError");
    }
    // No refused call may have left a line behind in either basket.
    EXPECT_EQ(satirlar(sepet(1)).size(), 0u);
    EXPECT_EQ(satirlar(sepet(2)).size(), 0u);

    // Customer 6 belongs to representative 1, so this add is accepted. It goes to basket 6, which
    // leaves basket 1 still empty for the next add.
    EXPECT_EQ(ekle(temsilci, 6, k.no, 1, 10, 0, 0, 1), 1); // his own customer
    ASSERT_EQ(ekle(bayi, 1, k.no, 1, 10, 0, 0), 1);
    // Another dealer cannot delete the line: it is not in his customer's basket.
    const int sirano = int(hucre(sepet(1), 0, "SIRANO"));
    // The delete by BAYI4 answers 0 rather than an error, and the line stays in the basket.
    EXPECT_EQ(degerler("SepetSatirSil", { kayit("DEMO-BAYI4"), sirano, "" })[0], 0);
    EXPECT_EQ(satirlar(sepet(1)).size(), 1u);
    EXPECT_EQ(cagir("SiparisKaydet", { bayi, 2, 1, 1, "", 3, 1 }).status, 500);
    // A record whose FCARINO is forged to another dealer's customer is refused even for a plain
    // search.
    EXPECT_EQ(cagir("StokAraGetir", { "FREN", degistir(bayi, "FCARINO", 2) }).status, 500);
}

TEST_F(SiparisYolu, PicturesComeAsJpegStreamsWithTheirSize)
{
    const Kalem resimli = kalem("resimno IS NOT NULL");
    const json::array v = degerler("ResimVer5", { resimli.no, nullptr });
    ASSERT_EQ(v.size(), 2u);
    // The picture arrives as base64 text in the second value. The first value must equal the
    // length of the decoded bytes.
    const QByteArray jpeg = QByteArray::fromBase64(QByteArray(v[1].as_string().c_str()));
    EXPECT_EQ(v[0].as_int64(), jpeg.size());
    EXPECT_GE(jpeg.size(), 1200);
    // These are the JPEG start-of-image and end-of-image markers, so the whole file must be
    // present.
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8\xFF"));
    EXPECT_TRUE(jpeg.endsWith("\xFF\xD9"));
    // No picture, 0, a negative number and an unknown item all give size 0 and an empty string,
    // not an error.
    for (const int no : { kalem("resimno IS NULL").no, 0, -7, 99999999 }) {
        SCOPED_TRACE(no);
        const json::array bos = degerler("ResimVer5", { no, nullptr });
        ASSERT_EQ(bos.size(), 2u);
        EXPECT_EQ(bos[0].as_int64(), 0);
        EXPECT_EQ(bos[1].as_string(), "");
    }
}

TEST_F(SiparisYolu, OverdueWarningOfTheDemoDealers)
{
    const std::pair<int, std::string> durumlar[] = {
        { 1, "Vadesi geçmiş bakiyeniz bulunmaktadır: 12.345,67 TL (45 gün)" }, // BAYI3
        { 2, "" }, // BAYI4: open amounts not yet due, a settled one past its date
    };
    for (const auto &[carino, metin] : durumlar) {
        const json::array v = cariDegerler(carino, "CariVadeGunGecmismiBul", { carino });
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].as_string(), metin) << carino;
    }
    // No customer of the session's user: refused, not answered empty.
    baglan("DEMO-BAYI3");
    // Customer 2 exists but is BAYI4's, so it is refused for BAYI3 just like the customers that do
    // not exist.
    for (const int carino : { 99999, -1, 2 })
        EXPECT_EQ(cagir("CariVadeGunGecmismiBul", { carino }).sinif(), "EServerError") << carino;

    // A database seeded before the open invoices existed: no warning, no error.
    m_server.reset();
    {
        // This runs after m_server.reset(), so the table is dropped with no server running.
        // yenidenBaslat then starts a new one on the altered file.
        SQLite::Database d(m_options.database, SQLite::OPEN_READWRITE);
        d.exec("DROP TABLE acik_fatura");
    }
    yenidenBaslat(m_options);
    // Without the acik_fatura table the warning is empty and no error is raised.
    EXPECT_EQ(cariDegerler(1, "CariVadeGunGecmismiBul", { 1 }).at(0).as_string(), "");
}
