// Open order balances, their changes, deliveries and the date-range reports
// against the in-process server. Every expectation is worked by hand or read
// from the database with the test's own SQL.
#include "sunucufixture.h"

#include "appserver/komutsatiri.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QDate>

#include <cmath>
#include <map>
#include <set>

namespace json = boost::json;

namespace {

double sayi(const json::value &v)
{
    // Accepts both double and integer JSON numbers; to_number throws on anything that is not a
    // number.
    return v.is_double() ? v.get_double() : double(v.to_number<long long>());
}

int bugun()
{
    // Today as whole days counted from the QDate epoch in the code, the scale the report tests
    // compare with siparis.tarih.
    return int(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

} // namespace

class Bakiyeler : public SunucuTesti
{
protected:
    // Each helper opens its own connection, so it sees what the server has committed; read-only
    // unless asked.
    SQLite::Database db(int kip = SQLite::OPEN_READONLY) const { return SQLite::Database(m_options.database, kip); }

    double tek(const std::string &sql, std::initializer_list<long long> bag = {}) const
    {
        auto d = db();
        SQLite::Statement q(d, sql);
        int i = 1;
        // Values are bound to ?1, ?2 … in the order given.
        for (const long long b : bag)
            q.bind(i++, static_cast<int64_t>(b));
        // NAN for no row or a NULL; NAN never compares equal, so an EXPECT_EQ on missing data
        // fails.
        return q.executeStep() && !q.getColumn(0).isNull() ? q.getColumn(0).getDouble() : NAN;
    }

    void yaz(const std::string &sql) const
    {
        auto d = db(SQLite::OPEN_READWRITE);
        // Database::exec runs every statement in the string, which lets the upgrade test pass
        // several separated by semicolons.
        d.exec(sql);
    }

    json::value tablo(const std::string &yontem, json::array params)
    {
        const json::array v = degerler(yontem, std::move(params));
        // The table is the last element of the values array; null when the call failed.
        return v.empty() ? json::value() : v.back();
    }

    static double hucre(const json::value &t, size_t satir, const char *ad)
    {
        const int k = kolon(t, ad);
        EXPECT_GE(k, 0) << ad;
        // A missing column records a failure and yields NAN rather than throwing.
        return k < 0 ? NAN : sayi(satirlar(t).at(satir).as_array().at(size_t(k)));
    }

    static std::string yazi(const json::value &t, size_t satir, const char *ad)
    {
        const int k = kolon(t, ad);
        EXPECT_GE(k, 0) << ad;
        return k < 0 ? std::string() : std::string(satirlar(t).at(satir).as_array().at(size_t(k)).as_string());
    }

    // The row of the order line, or -1.
    static int satirIndisi(const json::value &t, int stokharNo)
    {
        for (size_t r = 0; r < satirlar(t).size(); ++r)
            if (hucre(t, r, "STOKHAR_NO") == stokharNo)
                return int(r);
        return -1;
    }

    // An open line of the customer's orders not yet shipped, not yet used by the test.
    int acikSatir(int carino, std::set<int> &kullanilan) const
    {
        // Only lines of orders below state 6 are picked, ordered by sirano so runs pick the same
        // lines. The kullanilan set hands each line out once, and 0 means none is left.
        auto d = db();
        SQLite::Statement q(d,
                            "SELECT l.sirano FROM siparis_satir l JOIN siparis s ON s.sirano = l.siparis "
                            "WHERE s.carino = ?1 AND s.durum < 6 AND l.miktar - l.teslimedilen - l.iptal > 0 "
                            "ORDER BY l.sirano");
        q.bind(1, carino);
        while (q.executeStep())
            if (kullanilan.insert(q.getColumn(0).getInt()).second)
                return q.getColumn(0).getInt();
        return 0;
    }

    int acikSatirSayisi(int carino) const
    {
        // Counts lines open in any state below 7, including shipped orders, so it should equal the
        // number of rows BakiyelerVer2 lists.
        return int(tek("SELECT count(*) FROM siparis_satir l JOIN siparis s ON s.sirano = l.siparis "
                       "WHERE s.carino = ?1 AND s.durum < 7 AND l.miktar - l.teslimedilen - l.iptal > 0",
                       { carino }));
    }

    int komut(std::vector<std::string> a) const
    {
        // The program name goes first and --db last, so the command works on this test's copy.
        // argv points into a's strings, which outlive the call.
        a.insert(a.begin(), "tarnevooto-server");
        a.insert(a.end(), { "--db", m_options.database });
        std::vector<char *> argv;
        for (std::string &s : a)
            argv.push_back(s.data());
        return appserver::komutSatiri(int(argv.size()), argv.data());
    }
};

// Each change on its own line: 6 ordered, 1 delivered, 2 cancelled, so 3 open
// and at most 5. After each, BakiyelerVer2 shows what the database holds.
TEST_F(Bakiyeler, ChangesActOnlyWithinTheirRules)
{
    enum Yontem { Sil, Degistir, Fiyat };
    // Each case gets a fresh line, so a change made by one case cannot alter the outcome of the
    // next.
    const struct
    {
        const char *ad;
        Yontem yontem;
        const char *makine;
        int carino; // the line's customer
        double bakiye, fiyat, oran;
        bool barkodYanlis;
        // With NAN, the test checks that iptal reached 5: the 2 cancelled plus the 3 deleted.
        double kalanSonra; // NAN: the line leaves the list
        bool kabul;
    } durumlar[] = {
        { "dealer deletes his balance", Sil, "DEMO-BAYI3", 1, 3, 0, 0, false, NAN, true },
        { "dealer changes to 1", Degistir, "DEMO-BAYI3", 1, 1, 0, 0, false, 1, true },
        { "representative changes to the most", Degistir, "DEMO-TEMSILCI1", 1, 5, 0, 0, false, 5, true },
        { "above ordered less delivered", Degistir, "DEMO-BAYI3", 1, 6, 0, 0, false, 3, false },
        { "zero", Degistir, "DEMO-BAYI3", 1, 0, 0, 0, false, 3, false },
        { "not a whole number", Degistir, "DEMO-BAYI3", 1, 2.5, 0, 0, false, 3, false },
        { "another item's barcode", Sil, "DEMO-BAYI3", 1, 3, 0, 0, true, 3, false },
        { "dealer, another customer's line", Sil, "DEMO-BAYI3", 2, 3, 0, 0, false, 3, false },
        { "representative, not his customer", Degistir, "DEMO-TEMSILCI2", 1, 1, 0, 0, false, 3, false },
        { "kind 2 reprices", Fiyat, "DEMO-TEMSILCI2", 2, 6, 197.75, 15, false, 3, true },
        { "kind 1 may not reprice", Fiyat, "DEMO-TEMSILCI1", 1, 6, 197.75, 15, false, 3, false },
        { "kind 3 may not reprice", Fiyat, "DEMO-BAYI3", 1, 6, 197.75, 15, false, 3, false },
        { "price 0", Fiyat, "DEMO-TEMSILCI2", 2, 6, 0, 15, false, 3, false },
        { "rate above 100", Fiyat, "DEMO-TEMSILCI2", 2, 6, 100, 101, false, 3, false },
    };
    std::set<int> kullanilan;
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int no = acikSatir(d.carino, kullanilan);
        ASSERT_GT(no, 0);
        // Gives every case the same start: 6 − 1 − 2 = 3 open. Changing to 5 (6 − 1) is accepted
        // and 6 is refused. The rate 18 makes the VAT figure checkable.
        yaz("UPDATE siparis_satir SET miktar = 6, teslimedilen = 1, iptal = 2, kdv = 18 WHERE sirano = "
            + std::to_string(no));
        const double eskiFiyat = tek("SELECT birimfiyat FROM siparis_satir WHERE sirano = ?1", { no });
        const double eskiNet = tek("SELECT nettutar FROM siparis_satir WHERE sirano = ?1", { no });
        std::string barkod;
        int stokno = 0;
        {
            auto v = db();
            SQLite::Statement q(v, "SELECT barkod, stokno FROM siparis_satir WHERE sirano = ?1");
            q.bind(1, no);
            ASSERT_TRUE(q.executeStep());
            barkod = q.getColumn(0).getString();
            stokno = q.getColumn(1).getInt();
        }
        // A barcode the line does not carry, so only the barcode check can refuse the call.
        if (d.barkodYanlis)
            barkod = "ZZ999999";
        // The acting workstation's session; kayit then fetches its record inside that session.
        baglan(d.makine);
        const json::value k = kayit(d.makine);
        Cevap c;
        switch (d.yontem) {
        case Sil:
            c = cagir("BakiyeDuzenle", { k, stokno, 0, no, 6, d.bakiye, json::value(barkod) });
            break;
        case Degistir:
            c = cagir("BakiyeDegistir", { k, stokno, 0, no, d.bakiye, d.bakiye, json::value(barkod) });
            break;
        case Fiyat:
            c = cagir("BakiyeFiyatDegistir", { k, 0, 0, no, 6, 6, json::value(barkod), d.fiyat, d.oran });
            break;
        }
        if (d.kabul) {
            EXPECT_EQ(c.status, 200) << json::serialize(c.govde);
        } else {
            // A refusal must come back as an EServerError, not as an HTTP or transport failure.
            EXPECT_EQ(c.sinif(), "EServerError") << json::serialize(c.govde);
        }

        // Reads back in a session that may see the customer, whoever made the change.
        cariIcin(d.carino);
        const json::value t = tablo("BakiyelerVer2", { d.carino });
        ASSERT_TRUE(t.is_object());
        // Equal row counts show that the change neither dropped nor added other lines.
        EXPECT_EQ(int(satirlar(t).size()), acikSatirSayisi(d.carino));
        const int r = satirIndisi(t, no);
        if (std::isnan(d.kalanSonra)) {
            EXPECT_EQ(r, -1);
            EXPECT_EQ(tek("SELECT iptal FROM siparis_satir WHERE sirano = ?1", { no }), 5);
            continue;
        }
        ASSERT_GE(r, 0);
        EXPECT_EQ(hucre(t, size_t(r), "KALAN"), d.kalanSonra);
        EXPECT_EQ(hucre(t, size_t(r), "MIKTAR"), 6);
        EXPECT_EQ(hucre(t, size_t(r), "TESLIMEDILEN"), 1);
        // ILKFIYAT keeps the price from before the change, whether or not the line was repriced.
        EXPECT_EQ(hucre(t, size_t(r), "ILKFIYAT"), eskiFiyat);
        if (d.yontem == Fiyat && d.kabul) {
            // 197.75 × 6 with 15 %: the net is the double 1008.524999…, so 1008.52.
            EXPECT_EQ(hucre(t, size_t(r), "BIRIMFIYAT"), 197.75);
            EXPECT_EQ(hucre(t, size_t(r), "INDIRIMORANI1"), 15);
            EXPECT_EQ(hucre(t, size_t(r), "INDIRIMORANI2"), 0);
            EXPECT_EQ(hucre(t, size_t(r), "INDIRIMORANI4"), 0);
            EXPECT_EQ(yazi(t, size_t(r), "INDIRIMYAZI"), "15");
            // Gross 197.75 × 6 = 1186.50. The 15 % discount is 177.975, shown as 177.98. VAT at 18
            // % on the net is 181.53, and the net unit price is 1008.52 / 6 = 168.09.
            EXPECT_NEAR(hucre(t, size_t(r), "TUTAR"), 1186.50, 1e-9);
            EXPECT_NEAR(hucre(t, size_t(r), "NETTUTAR"), 1008.52, 1e-9);
            EXPECT_NEAR(hucre(t, size_t(r), "INDIRIMTUTAR"), 177.98, 1e-9);
            EXPECT_NEAR(hucre(t, size_t(r), "NETBIRIMFIYAT"), 168.09, 1e-9);
            EXPECT_NEAR(hucre(t, size_t(r), "VERGITUTARI"), 181.53, 1e-9);
        } else {
            // Refused changes and quantity changes leave the price and the net as they were.
            EXPECT_EQ(hucre(t, size_t(r), "BIRIMFIYAT"), eskiFiyat);
            EXPECT_EQ(hucre(t, size_t(r), "NETTUTAR"), eskiNet);
        }
    }
}

// A line with nothing open (a completed order's) cannot be changed, and a
// repriced line keeps its first price through a second change.
TEST_F(Bakiyeler, ClosedLinesStayAndTheFirstPriceIsKept)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    // The first line of a completed (state 7) order of customer 1; nothing on it is open.
    const int kapali = int(tek("SELECT l.sirano FROM siparis_satir l JOIN siparis s ON s.sirano = l.siparis "
                               "WHERE s.carino = 1 AND s.durum = 7 ORDER BY l.sirano LIMIT 1"));
    const double stokno = tek("SELECT stokno FROM siparis_satir WHERE sirano = ?1", { kapali });
    auto v = db();
    SQLite::Statement q(v, "SELECT barkod FROM siparis_satir WHERE sirano = ?1");
    q.bind(1, kapali);
    ASSERT_TRUE(q.executeStep());
    const std::string barkod = q.getColumn(0).getString();
    // Both calls use the anonymous session from SetUp.
    EXPECT_EQ(cagir("BakiyeDuzenle", { bayi, int(stokno), 0, kapali, 1, 1, json::value(barkod) }).sinif(),
              "EServerError");
    // A line number that matches no line is refused as well.
    EXPECT_EQ(cagir("BakiyeDuzenle", { bayi, 1, 0, 99999999, 1, 1, "X" }).sinif(), "EServerError");

    std::set<int> kullanilan;
    const int no = acikSatir(2, kullanilan);
    const double ilk = tek("SELECT birimfiyat FROM siparis_satir WHERE sirano = ?1", { no });
    const json::value temsilci = kayit("DEMO-TEMSILCI2");
    SQLite::Statement b(v, "SELECT barkod FROM siparis_satir WHERE sirano = ?1");
    b.bind(1, no);
    ASSERT_TRUE(b.executeStep());
    const std::string barkod2 = b.getColumn(0).getString();
    for (const double fiyat : { 200.0, 150.0 })
        EXPECT_EQ(cagir("BakiyeFiyatDegistir", { temsilci, 0, 0, no, 1, 1, json::value(barkod2), fiyat, 10 }).status,
                  200);
    baglan("DEMO-TEMSILCI2");
    const json::value t = tablo("BakiyelerVer2", { 2 });
    const int r = satirIndisi(t, no);
    ASSERT_GE(r, 0);
    EXPECT_EQ(hucre(t, size_t(r), "BIRIMFIYAT"), 150);
    EXPECT_EQ(hucre(t, size_t(r), "ILKFIYAT"), ilk);
}

// The seeded balances: customers 1 and 2 have lines open in every state 1–5
// whole and, in their shipped order, a line delivered in part; nothing of a
// completed order is open.
TEST_F(Bakiyeler, SeededBalancesHaveEveryKind)
{
    for (const int carino : { 1, 2 }) {
        SCOPED_TRACE(carino);
        cariIcin(carino);
        const json::value t = tablo("BakiyelerVer2", { carino });
        ASSERT_TRUE(t.is_object());
        EXPECT_EQ(int(satirlar(t).size()), acikSatirSayisi(carino));
        std::map<int, int> durumlar; // order state → open lines
        int kismi = 0;
        for (size_t r = 0; r < satirlar(t).size(); ++r) {
            // IDNO carries the order's sirano, which is used to look up its state.
            const int siparis = int(hucre(t, r, "IDNO"));
            const int durum = int(tek("SELECT durum FROM siparis WHERE sirano = ?1", { siparis }));
            ++durumlar[durum];
            EXPECT_EQ(hucre(t, r, "CARINO"), carino);
            // iptal is not a column of the table, so it is read from the database for the
            // comparison.
            EXPECT_EQ(hucre(t, r, "KALAN"),
                      hucre(t, r, "MIKTAR") - hucre(t, r, "TESLIMEDILEN")
                          - tek("SELECT iptal FROM siparis_satir WHERE sirano = ?1",
                                { (long long)hucre(t, r, "STOKHAR_NO") }));
            EXPECT_GT(hucre(t, r, "KALAN"), 0);
            // Orders before state 6 have nothing delivered; only shipped orders hold partial
            // deliveries.
            if (durum < 6)
                EXPECT_EQ(hucre(t, r, "TESLIMEDILEN"), 0);
            if (durum == 6)
                ++kismi;
            // ELDEKI and DURUM must mirror the item's kalan and durum in stok.
            EXPECT_EQ(hucre(t, r, "ELDEKI"),
                      tek("SELECT kalan FROM stok WHERE stokno = ?1", { (long long)hucre(t, r, "STOK_STOKNO") }));
            EXPECT_EQ(hucre(t, r, "DURUM"),
                      tek("SELECT durum FROM stok WHERE stokno = ?1", { (long long)hucre(t, r, "STOK_STOKNO") }));
        }
        // Indexing durumlar with [] adds a zero entry for an absent state, so the GT check fails
        // for that state; count(7) is used so no entry is created.
        for (int d = 1; d <= 6; ++d)
            EXPECT_GT(durumlar[d], 0) << "state " << d;
        EXPECT_EQ(durumlar.count(7), 0u);
        EXPECT_GT(kismi, 0);
    }
    // A customer number with no customer is refused.
    EXPECT_EQ(cagir("BakiyelerVer2", { 99999 }).sinif(), "EServerError");
}

TEST_F(Bakiyeler, AllOrderLinesOrOneItemsNewestFirst)
{
    baglan("DEMO-BAYI3"); // customer 1
    // An item number of 0 asks for all of the customer's lines; a stokno limits them to that item.
    const json::value hepsi = tablo("TumSiparislerVer", { 1, 0 });
    ASSERT_TRUE(hepsi.is_object());
    EXPECT_EQ(double(satirlar(hepsi).size()),
              tek("SELECT count(*) FROM siparis_satir l JOIN siparis s ON s.sirano = l.siparis WHERE s.carino = 1"));
    // Dates never rise from row to row, so the list is newest first.
    for (size_t r = 1; r < satirlar(hepsi).size(); ++r)
        ASSERT_GE(hucre(hepsi, r - 1, "TARIH"), hucre(hepsi, r, "TARIH")) << r;
    // An item the customer ordered more than once.
    const int stokno = int(tek("SELECT l.stokno FROM siparis_satir l JOIN siparis s ON s.sirano = l.siparis "
                               "WHERE s.carino = 1 GROUP BY l.stokno HAVING count(*) > 1 ORDER BY l.stokno LIMIT 1"));
    ASSERT_GT(stokno, 0);
    const json::value bir = tablo("TumSiparislerVer", { 1, stokno });
    EXPECT_EQ(double(satirlar(bir).size()),
              tek("SELECT count(*) FROM siparis_satir l JOIN siparis s ON s.sirano = l.siparis "
                  "WHERE s.carino = 1 AND l.stokno = ?1",
                  { stokno }));
    for (size_t r = 0; r < satirlar(bir).size(); ++r)
        EXPECT_EQ(hucre(bir, r, "STOK_STOKNO"), stokno);
    EXPECT_EQ(cagir("TumSiparislerVer", { 99999, 0 }).sinif(), "EServerError");
}

// A delivery through the staff command: the balance, the order detail and the
// statement agree with what was delivered, also after the rest is repriced.
TEST_F(Bakiyeler, DeliveryIsBilledAndShowsEverywhere)
{
    baglan("DEMO-TEMSILCI2"); // customer 2, and the repricing below
    // A one-line order of customer 2: 5 × 100.00 with 10 % and 5 %, VAT 18.
    std::set<int> kullanilan;
    const int no = acikSatir(2, kullanilan);
    ASSERT_GT(no, 0);
    const int siparis = int(tek("SELECT siparis FROM siparis_satir WHERE sirano = ?1", { no }));
    // Leaves the order with this one line, so its invoice bills this line alone.
    yaz("DELETE FROM siparis_satir WHERE siparis = " + std::to_string(siparis) + " AND sirano <> "
        + std::to_string(no));
    yaz("UPDATE siparis_satir SET miktar = 5, birimfiyat = 100, kdv = 18, ind1 = 10, ind2 = 5, ind3 = 0, ind4 = 0 "
        "WHERE sirano = "
        + std::to_string(no));
    // Counts taken before delivery, to measure what the delivery adds.
    const double hareketler = tek("SELECT count(*) FROM cari_hareket WHERE carino = 2");
    const double acik = tek("SELECT sum(kalan) FROM acik_fatura WHERE carino = 2");

    // The command returns 0 on success and 1 when it refuses.
    ASSERT_EQ(komut({ "deliver", std::to_string(no), "3" }), 0);
    // 3 × 100.00 with 10 % and 5 %: 300.00 gross, 256.50 net, 46.17 VAT, 302.67.
    const json::value b = tablo("BakiyelerVer2", { 2 });
    const int r = satirIndisi(b, no);
    ASSERT_GE(r, 0);
    EXPECT_EQ(hucre(b, size_t(r), "TESLIMEDILEN"), 3);
    // 5 ordered − 3 delivered = 2 left.
    EXPECT_EQ(hucre(b, size_t(r), "KALAN"), 2);
    const json::value a = tablo("SiparisAyrintisi2", { 2, siparis });
    ASSERT_EQ(satirlar(a).size(), 1u);
    EXPECT_EQ(hucre(a, 0, "TESLIMEDILEN"), 3);
    EXPECT_EQ(hucre(a, 0, "KALAN"), 2);
    // A partial delivery moves the order to state 6.
    EXPECT_EQ(tek("SELECT durum FROM siparis WHERE sirano = ?1", { siparis }), 6);

    const json::value e = tablo("CariEkstreVer", { 2 });
    // Exactly one new statement line, the invoice.
    ASSERT_EQ(double(satirlar(e).size()), hareketler + 1);
    int fatura = 0;
    for (size_t i = 0; i < satirlar(e).size(); ++i)
        if (yazi(e, i, "TURADI") == "Satış Faturası"
            && tek("SELECT siparis FROM cari_hareket WHERE idno = ?1", { (long long)hucre(e, i, "IDNO") }) == siparis) {
            fatura = int(hucre(e, i, "IDNO"));
            // The discounts apply one after another: 300 × 0.90 = 270, then × 0.95 = 256.50.
            // Adding 18 % VAT of 46.17 gives 302.67.
            EXPECT_NEAR(hucre(e, i, "BORC"), 302.67, 1e-9);
        }
    ASSERT_NE(fatura, 0);
    // The customer's open invoices grow by the new invoice, within half a cent.
    EXPECT_NEAR(tek("SELECT sum(kalan) FROM acik_fatura WHERE carino = 2"), acik + 302.67, 0.005);

    // Run again after repricing, to show the invoice already made is not recomputed.
    const auto faturaDogru = [&] {
        const json::value f = tablo("FaturaGetir", { 2, fatura });
        ASSERT_EQ(satirlar(f).size(), 1u);
        EXPECT_EQ(hucre(f, 0, "STOKHAR_MIKTAR"), 3);
        EXPECT_EQ(hucre(f, 0, "STOKHAR_TLBIRIMFIYATI"), 100);
        EXPECT_NEAR(hucre(f, 0, "STOKHAR_TLTUTAR"), 300.00, 1e-9);
        EXPECT_NEAR(hucre(f, 0, "STOKHAR_NETTLTUTAR"), 256.50, 1e-9);
        EXPECT_NEAR(hucre(f, 0, "STOKHAR_TLVERGI"), 46.17, 1e-9);
        const json::value t = tablo("FaturaAltGetir", { fatura });
        EXPECT_NEAR(hucre(t, 0, "MATRAH"), 256.50, 1e-9);
        EXPECT_NEAR(hucre(t, 0, "KDVDAHIL"), 302.67, 1e-9);
    };
    faturaDogru();

    // More than remains is refused and changes nothing.
    EXPECT_EQ(komut({ "deliver", std::to_string(no), "3" }), 1);
    EXPECT_EQ(tek("SELECT teslimedilen FROM siparis_satir WHERE sirano = ?1", { no }), 3);
    EXPECT_EQ(tek("SELECT count(*) FROM cari_hareket WHERE carino = 2"), hareketler + 1);
    // An unknown line is refused too.
    EXPECT_EQ(komut({ "deliver", "99999999", "1" }), 1);

    // The rest repriced: the invoice already made stays as billed.
    auto v = db();
    SQLite::Statement q(v, "SELECT barkod FROM siparis_satir WHERE sirano = ?1");
    q.bind(1, no);
    ASSERT_TRUE(q.executeStep());
    // Reprices the remaining quantity to 80 with no discount.
    EXPECT_EQ(cagir("BakiyeFiyatDegistir",
                    { kayit("DEMO-TEMSILCI2"), 0, 0, no, 5, 5, json::value(q.getColumn(0).getString()), 80, 0 })
                  .status,
              200);
    faturaDogru();

    // The rest delivered: the line leaves the balances, the order is completed,
    // and the second invoice bills 2 × 80.00 at VAT 18: 160.00 + 28.80.
    ASSERT_EQ(komut({ "deliver", std::to_string(no), "2" }), 0);
    EXPECT_EQ(satirIndisi(tablo("BakiyelerVer2", { 2 }), no), -1);
    EXPECT_EQ(tek("SELECT durum FROM siparis WHERE sirano = ?1", { siparis }), 7);
    // idno <> fatura picks the second invoice: 2 × 80 = 160.00, plus 18 % VAT of 28.80, gives
    // 188.80.
    EXPECT_NEAR(tek("SELECT borc FROM cari_hareket WHERE siparis = ?1 AND idno <> ?2", { siparis, fatura }), 188.80,
                1e-9);
}

// The orders report: one row per order of the scope dated within the range,
// its amounts the sums of its lines.
TEST_F(Bakiyeler, OrdersReportKeepsToScopeAndDates)
{
    // A 400-day window ending today, on the same day scale as siparis.tarih.
    const int son = bugun(), ilk = son - 400;
    const struct
    {
        const char *makine;
        const char *kapsam; // the scope's customers in SQL
        std::set<std::string> saticilar;
    } durumlar[] = {
        { "DEMO-TEMSILCI1", "c.temsilcino = 1", { "AHMET YILMAZ", "BAYI3" } },
        { "DEMO-BAYI3", "c.carino = 1", { "AHMET YILMAZ", "BAYI3" } },
        { "DEMO-BAYI4", "c.carino = 2", { "ELİF KARA", "BAYI4" } },
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.makine);
        const json::value t = tablo("RaporAlinanSiparisler", { kayit(d.makine), ilk, son });
        ASSERT_TRUE(t.is_object());
        // siparis_satir is joined with a comma, and its condition l.siparis = s.sirano is added at
        // each use. count(DISTINCT s.sirano) therefore counts only orders that have at least one
        // line.
        const std::string kosul
            = std::string(" FROM siparis s JOIN cari c ON c.carino = s.carino, siparis_satir l WHERE ") + d.kapsam
            + " AND s.tarih BETWEEN ?1 AND ?2";
        EXPECT_EQ(double(satirlar(t).size()),
                  tek("SELECT count(DISTINCT s.sirano)" + kosul + " AND l.siparis = s.sirano", { ilk, son }));
        std::set<std::string> saticilar;
        double toplam = 0;
        for (size_t r = 0; r < satirlar(t).size(); ++r) {
            saticilar.insert(yazi(t, r, "SATICIADI"));
            const long long siparis = (long long)hucre(t, r, "IDNO");
            // Each order's net and VAT are its lines' sums, rounded to 2 decimals separately, as
            // the report is expected to show them.
            const double net = tek("SELECT round(sum(nettutar), 2) FROM siparis_satir WHERE siparis = ?1", { siparis });
            const double kdv
                = tek("SELECT round(sum(vergitutari), 2) FROM siparis_satir WHERE siparis = ?1", { siparis });
            EXPECT_NEAR(hucre(t, r, "NETTUTAR"), net, 1e-9);
            EXPECT_NEAR(hucre(t, r, "VERGI"), kdv, 1e-9);
            EXPECT_NEAR(hucre(t, r, "TUTAR"), net + kdv, 0.001);
            toplam += hucre(t, r, "TUTAR");
        }
        EXPECT_EQ(saticilar, d.saticilar);
        // The report's total is checked against the per-order rounded sums, not against one
        // rounded grand total.
        EXPECT_NEAR(toplam,
                    tek("SELECT sum(t) FROM (SELECT round(sum(l.nettutar), 2) + round(sum(l.vergitutari), 2) AS t"
                            + kosul + " AND l.siparis = s.sirano GROUP BY s.sirano)",
                        { ilk, son }),
                    0.01);
    }

    // Days count whole and both ends are in; the dates may come either way round.
    const int gun = int(tek("SELECT tarih FROM siparis WHERE carino = 1 ORDER BY tarih DESC LIMIT 1 OFFSET 20"));
    const double oGun = tek("SELECT count(*) FROM siparis WHERE carino = 1 AND tarih = ?1", { gun });
    ASSERT_GT(oGun, 0);
    const json::value bayi = kayit("DEMO-BAYI3");
    // Fractions of the same day, given in reverse order, must still select exactly that day's
    // orders.
    EXPECT_EQ(double(satirlar(tablo("RaporAlinanSiparisler", { bayi, gun + 0.9, gun + 0.1 })).size()), oGun);
    const double ikiGun
        = tek("SELECT count(*) FROM siparis WHERE carino = 1 AND tarih BETWEEN ?1 AND ?2", { gun - 1, gun });
    // Reversed whole days gun and gun − 1 must include both days.
    EXPECT_EQ(double(satirlar(tablo("RaporAlinanSiparisler", { bayi, gun, gun - 1 })).size()), ikiGun);

    // A record fetched for a workstation the data does not have, then a null record, must both be
    // refused.
    EXPECT_EQ(cagir("RaporAlinanSiparisler", { kayit("BILINMEYEN-MAKINE"), ilk, son }).sinif(), "EServerError");
    EXPECT_EQ(cagir("RaporAlinanSiparisler", { nullptr, ilk, son }).sinif(), "EServerError");
    // A start day of 0 is refused by the stocks report.
    EXPECT_EQ(cagir("RaporEnCokSatilanStoklar", { bayi, 0, son }).sinif(), "EServerError");
}

// Sold is delivered: the stocks report sums the deliveries of the scope.
TEST_F(Bakiyeler, StocksReportSumsTheDeliveries)
{
    const int son = bugun(), ilk = son - 400;
    const struct
    {
        const char *makine;
        const char *kapsam;
    } durumlar[] = { { "DEMO-TEMSILCI1", "c.temsilcino = 1" }, { "DEMO-BAYI3", "c.carino = 1" } };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.makine);
        const json::value t = tablo("RaporEnCokSatilanStoklar", { kayit(d.makine), ilk, son });
        ASSERT_TRUE(t.is_object());
        const std::string kaynak
            = std::string(" FROM teslimat d JOIN siparis_satir l ON l.sirano = d.satir JOIN siparis s ON "
                          "s.sirano = l.siparis JOIN cari c ON c.carino = s.carino WHERE ")
            + d.kapsam + " AND d.tarih BETWEEN ?1 AND ?2";
        // One row per item delivered in the scope within the range; deliveries are dated by
        // teslimat.tarih, not by the order's date.
        EXPECT_EQ(double(satirlar(t).size()), tek("SELECT count(DISTINCT l.stokno)" + kaynak, { ilk, son }));
        double miktar = 0, net = 0;
        for (size_t r = 0; r < satirlar(t).size(); ++r) {
            if (r > 0)
                EXPECT_GE(hucre(t, r - 1, "MIKTAR"), hucre(t, r, "MIKTAR"));
            EXPECT_NEAR(hucre(t, r, "TUTAR"), hucre(t, r, "NETTUTAR") + hucre(t, r, "TLVERGI"), 0.001);
            miktar += hucre(t, r, "MIKTAR");
            net += hucre(t, r, "NETTUTAR");
        }
        EXPECT_EQ(miktar, tek("SELECT sum(d.miktar)" + kaynak, { ilk, son }));
        // The tolerance grows by 0.01 per row, allowing for each row's own rounding.
        EXPECT_NEAR(net, tek("SELECT sum(d.nettutar)" + kaynak, { ilk, son }), 0.01 * satirlar(t).size());
    }
}

// A database from before deliveries were kept: shipped and completed orders
// count as delivered whole, each by the invoice made from it.
TEST_F(Bakiyeler, OlderDatabaseIsUpgradedOnOpening)
{
    // The server is stopped before the schema change and reopens the changed copy at 777.
    m_server.reset();
    // Removes the delivery table and the three newer columns, giving the copy the older layout.
    yaz("DROP TABLE teslimat; ALTER TABLE siparis_satir DROP COLUMN teslimedilen; "
        "ALTER TABLE siparis_satir DROP COLUMN iptal; ALTER TABLE siparis_satir DROP COLUMN ilkfiyat;");
    yenidenBaslat(m_options);
    // Counts lines breaking the upgrade rule. Lines of orders in state 6 or above must be fully
    // delivered and the others not at all, with iptal 0 and ilkfiyat NULL everywhere.
    EXPECT_EQ(tek("SELECT count(*) FROM siparis_satir l JOIN siparis s ON s.sirano = l.siparis "
                  "WHERE (s.durum >= 6) <> (l.teslimedilen = l.miktar) OR l.iptal <> 0 OR l.ilkfiyat IS NOT NULL"),
              0);
    // One delivery row for each line of each order an invoice (tur = 2) was made from.
    EXPECT_EQ(tek("SELECT count(*) FROM teslimat"),
              tek("SELECT count(*) FROM cari_hareket h JOIN siparis_satir l ON l.siparis = h.siparis WHERE h.tur = 2"));
    // An invoice's lines are again its order's lines.
    const int fatura = int(tek("SELECT idno FROM cari_hareket WHERE carino = 1 AND tur = 2 ORDER BY tarih LIMIT 1"));
    baglan("DEMO-BAYI3");
    const json::value f = tablo("FaturaGetir", { 1, fatura });
    ASSERT_TRUE(f.is_object());
    // The invoice lists exactly its order's lines.
    EXPECT_EQ(double(satirlar(f).size()),
              tek("SELECT count(*) FROM siparis_satir l JOIN cari_hareket h ON h.siparis = l.siparis "
                  "WHERE h.idno = ?1",
                  { fatura }));
    const json::value t = tablo("BakiyelerVer2", { 1 });
    EXPECT_EQ(int(satirlar(t).size()), acikSatirSayisi(1));
}
