// The add dialog's preview against what the reference server stores: for
// awkward prices and rates both sides round the same way, so the net amount a
// dealer saw before adding is the net amount of his basket line.
#include "app/common/baglantikontrol.h"
#include "catalogue/fiyatonizleme.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"
#include "support/serverprocess.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// One case: the item's list price, quantity, four discount rates and VAT percent, with an optional
// hand-worked net and net unit price.
struct Durum
{
    double fiyat;
    int adet;
    std::array<double, 4> oranlar;
    double kdv;
    double elleNet = -1; // worked by hand, where given; -1: the server and the preview must only agree
    // Checked only when elleNet is given, so both must be filled in together.
    double elleNetBirim = -1;
};

// Case i is written onto the i-th non-campaign item by stock number. The demo data therefore needs
// at least as many such items as there are cases, or the test stops at the size check.
const Durum durumlar[] = {
    // 1186.50 − 177.975 comes out as 1008.52499999999997…, 1901.75 − 570.525 as
    // 1331.22499999999990…: both below the half.
    { 197.75, 6, { 15, 0, 0, 0 }, 18, 1008.52, 168.09 },
    { 1901.75, 1, { 30, 0, 0, 0 }, 18, 1331.22, 1331.22 },
    { 2.675, 1, {}, 18 }, // stored below 2.675
    { 1.005, 1, {}, 8 }, // stored below 1.005
    { 0.125, 1, {}, 18 }, // an exact half
    { 0.01, 3, { 50, 0, 0, 0 }, 18 }, // net 0.015, stored below
    { 10.01, 7, { 12.5, 0, 0, 0 }, 18 },
    { 33.33, 3, { 10, 10, 10, 10 }, 8 },
    { 19.99, 13, { 7.5, 0, 2.5, 0 }, 18 },
    { 1234.565, 1, {}, 18 },
    { 99.95, 11, { 33.3, 0, 0, 0 }, 18 },
    { 4.35, 100, { 5, 5, 0, 0 }, 1 },
    { 8.2, 7, { 15, 0, 0, 0 }, 18 },
    { 145.45, 2, { 20, 10, 5, 0 }, 18 },
    { 5.015, 3, {}, 18 },
    { 2.5, 9, { 1.5, 0, 0, 0 }, 18 },
    { 1008.525, 1, {}, 18 },
    { 0.355, 5, { 10, 0, 0, 0 }, 18 },
};

// One server process serves the whole suite. Each test logs in as DEMO-BAYI3 in SetUp and runs
// every server operation on a connection of its own.
class OnizlemeSunucu : public ::testing::Test
{
protected:
    // Created once before the first test and deleted after the last. Tests share its database, so
    // items rewritten by one run remain for the next.
    static void SetUpTestSuite() { s_server = new ServerProcess(2000); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // Swaps the connection check's wait for one that returns at once, so retries cost no time.
        // TearDown clears it again with an empty function.
        baglantikontrol::setBekle([](std::chrono::milliseconds) {});
        bagc.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        bagc.setParam(QStringLiteral("Port"), QString::number(s_server->port()));
        // The first call goes out without an identity. The login result is copied into sbilgi, and
        // a null result fails the setup.
        islem([&](TServerMethods1Client &p) {
            TSonucBilgisi *k = p.BuyukGetir(QStringLiteral("DEMO-BAYI3"));
            ASSERT_NE(k, nullptr);
            sbilgi.Kopyala(*k);
        });
        // From here on every call carries the workstation id, order number and password from the
        // login.
        bagc.setIdentity(
            { sbilgi.FBILGISAYARID.toStdString(), sbilgi.FSirano, sbilgi.FSIFRE.toStdString() }); // as after the login
    }
    void TearDown() override { baglantikontrol::setBekle({}); }

    // Server calls take ownership of a TSonucBilgisi, so each call gets a fresh copy of sbilgi.
    std::unique_ptr<TSonucBilgisi> kopya() const
    {
        auto k = std::make_unique<TSonucBilgisi>();
        k->Kopyala(sbilgi);
        return k;
    }

    // The client lives in an inner block so it is destroyed before the connection closes. A failed
    // connection check returns from islem only, so the calling test goes on and fails at its own
    // later assertions.
    template<class F> void islem(F &&is)
    {
        ASSERT_TRUE(BaglantiKontrol(bagc, false));
        {
            TServerMethods1Client p(&bagc);
            is(p);
        }
        bagc.close();
    }

    // Gives one ordinary item per case the case's list price and VAT, and a
    // discount class of its own whose rates in BAYI3's group (1) are the case's.
    std::vector<std::pair<int, QString>> kalemleriHazirla()
    {
        std::vector<std::pair<int, QString>> kalemler; // number and code
        sqlite3 *db = nullptr;
        // Writes straight into the server's database file. The 5000 ms busy timeout waits out a
        // lock the running server may hold instead of failing at once.
        EXPECT_EQ(sqlite3_open(s_server->database().toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt *st = nullptr;
        // Non-campaign items only, ordered by stock number so the case-to-item mapping is stable.
        // LIMIT takes the number of cases.
        sqlite3_prepare_v2(db, "SELECT stokno, barkod FROM stok WHERE kampanya = 0 ORDER BY stokno LIMIT ?1", -1, &st,
                           nullptr);
        sqlite3_bind_int(st, 1, int(std::size(durumlar)));
        while (sqlite3_step(st) == SQLITE_ROW)
            kalemler.emplace_back(sqlite3_column_int(st, 0),
                                  QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))));
        sqlite3_finalize(st);
        // All rate and price writes go in one transaction, and only the COMMIT's result is
        // checked.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (size_t i = 0; i < kalemler.size(); ++i) {
            const Durum &d = durumlar[i];
            // A discount class of its own per case: case 0 gets 1000, case 1 gets 1001. INSERT OR
            // REPLACE lets a second run overwrite the rows left by the first.
            const int sinif = 1000 + int(i);
            sqlite3_prepare_v2(db,
                               "INSERT OR REPLACE INTO indirim(grup, sinif, ind1, ind2, ind3, ind4) "
                               "VALUES(1, ?1, ?2, ?3, ?4, ?5)",
                               -1, &st, nullptr);
            sqlite3_bind_int(st, 1, sinif);
            for (int k = 0; k < 4; ++k)
                sqlite3_bind_double(st, 2 + k, d.oranlar[size_t(k)]);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
            // ?1 is the stock number, ?2 the list price, ?3 the VAT and ?4 the case's own discount
            // class.
            sqlite3_prepare_v2(db, "UPDATE stok SET listefiyat = ?2, kdv = ?3, indsinif = ?4 WHERE stokno = ?1", -1,
                               &st, nullptr);
            sqlite3_bind_int(st, 1, kalemler[i].first);
            sqlite3_bind_double(st, 2, d.fiyat);
            sqlite3_bind_double(st, 3, d.kdv);
            sqlite3_bind_int(st, 4, sinif);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
        EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return kalemler;
    }

    static ServerProcess *s_server;
    Connection bagc;
    TSonucBilgisi sbilgi;
};

ServerProcess *OnizlemeSunucu::s_server = nullptr;

// Looks the column up by name for each cell and reads it as a double.
double hucre(const ResultTable &t, int r, QStringView ad)
{
    return t.asDouble(r, t.columnIndex(ad));
}

TEST_F(OnizlemeSunucu, StoredLineEqualsThePreviewOfItsSearchRow)
{
    const auto kalemler = kalemleriHazirla();
    ASSERT_EQ(kalemler.size(), std::size(durumlar));
    // Emptying the basket first means the line found by stock number later is the one this test
    // added.
    islem([&](TServerMethods1Client &p) { p.SepetHepsiniSil(kopya()); });

    for (size_t i = 0; i < kalemler.size(); ++i) {
        const Durum &d = durumlar[i];
        SCOPED_TRACE(testing::Message() << d.fiyat << " x " << d.adet << ", rates " << d.oranlar[0] << "/"
                                        << d.oranlar[1] << "/" << d.oranlar[2] << "/" << d.oranlar[3]);
        const auto &[stokno, barkod] = kalemler[i];
        // The row as the client sees it, found by the item's own code.
        ResultTable stok;
        // A search by code can return other items too. The row with this stock number is the one
        // used, and the last match wins.
        islem([&](TServerMethods1Client &p) { stok.loadPacket(std::move(*p.StokAraGetir(barkod, kopya()))); });
        int r = -1;
        for (int s = 0; s < stok.rowCount(); ++s)
            if (stok.asInt(s, stok.columnIndex(u"STOK_STOKNO")) == stokno)
                r = s;
        ASSERT_GE(r, 0) << barkod.toStdString();
        const double fiyat = hucre(stok, r, u"FIYAT");
        const std::array<double, 4> oranlar { hucre(stok, r, u"IND1"), hucre(stok, r, u"IND2"), hucre(stok, r, u"IND3"),
                                              hucre(stok, r, u"IND4") };
        // Exact equality shows that the search row carries exactly the price and rates written
        // into the database above.
        ASSERT_EQ(fiyat, d.fiyat);
        ASSERT_EQ(oranlar, d.oranlar);
        const double kdv = hucre(stok, r, u"KDV");

        // The search's own net and VAT-inclusive prices are one piece's preview.
        const FiyatOnizleme tek = FiyatOnizlemeHesapla(fiyat, 1, kdv, oranlar);
        // Compared with EXPECT_EQ, not a tolerance: the server's number must be the very double
        // the preview computes.
        EXPECT_EQ(hucre(stok, r, u"NETFIYAT"), tek.netTutar);
        EXPECT_EQ(hucre(stok, r, u"KDVDAHIL"), tek.kdvDahilBirimFiyat);

        // The preview for the case's quantity is what the add dialog would show before the dealer
        // adds.
        const FiyatOnizleme o = FiyatOnizlemeHesapla(fiyat, d.adet, kdv, oranlar);
        qint32 sonuc = 0;
        islem([&](TServerMethods1Client &p) {
            sonuc = p.SepetEkle2(kopya(), sbilgi.FCARINO, stokno, barkod, QString(), d.adet, kdv, fiyat, oranlar[0],
                                 sbilgi.FSirano, 0, oranlar[1], oranlar[2], oranlar[3]);
        });
        // Any result other than 1 stops the test at this case.
        ASSERT_EQ(sonuc, 1);
        ResultTable sepet;
        // The basket is fetched again after each add, and the new line is found by stock number.
        islem([&](TServerMethods1Client &p) { sepet.loadPacket(std::move(*p.SepetVer2(sbilgi.FCARINO))); });
        int b = -1;
        for (int s = 0; s < sepet.rowCount(); ++s)
            if (sepet.asInt(s, sepet.columnIndex(u"STOKNO")) == stokno)
                b = s;
        ASSERT_GE(b, 0);
        EXPECT_EQ(hucre(sepet, b, u"NETTUTAR"), o.netTutar);
        EXPECT_EQ(hucre(sepet, b, u"NETBIRIMFIYAT"), o.netBirimFiyat);
        // Hand-worked check, for example 197.75 × 6: net 1008.52, and net unit 1008.52 / 6 =
        // 168.0866…, which rounds to 168.09.
        if (d.elleNet >= 0) {
            EXPECT_EQ(o.netTutar, d.elleNet);
            EXPECT_EQ(hucre(sepet, b, u"NETTUTAR"), d.elleNet);
            EXPECT_EQ(hucre(sepet, b, u"NETBIRIMFIYAT"), d.elleNetBirim);
        }
    }
}

} // namespace
