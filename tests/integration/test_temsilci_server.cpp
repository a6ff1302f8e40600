// The representative's desk and the promoted lists through the client's proxy
// against a real tarnevooto-server, and the staff command that moves an order
// run as its own process while that server serves the same database.
#include "app/common/baglantikontrol.h"
#include "server/akisoku.h"
#include "server/connection.h"
#include "server/records/resimmetni.h"
#include "server/tservermethods1client.h"
#include "support/serverprocess.h"

#include <QDate>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

// Fixture shared by both tests: one server process serves the whole suite, so rows changed by one
// test stay changed for the next. SetUp logs in as the demo representative before each test. Every
// server call goes through islem, which opens the connection, runs one exchange through a fresh
// proxy and closes it again.
class TemsilciServer : public ::testing::Test
{
protected:
    // Created once per suite and deleted in TearDownTestSuite; tests reach the server only through
    // s_server, which is null outside the suite.
    static void SetUpTestSuite() { s_server = new ServerProcess(2000); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // The retry wait becomes a no-op so that a failed attempt inside BaglantiKontrol does not
        // sleep; TearDown puts the default back.
        baglantikontrol::setBekle([](std::chrono::milliseconds) {});
        bagc.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        bagc.setParam(QStringLiteral("Port"), QString::number(s_server->port()));
        // The record is copied out inside the lambda because it is read through the proxy, which
        // is destroyed when islem returns.
        islem([&](TServerMethods1Client &p) { sbilgi.Kopyala(*p.BuyukGetir(QStringLiteral("DEMO-TEMSILCI1"))); });
        bagc.setIdentity(
            { sbilgi.FBILGISAYARID.toStdString(), sbilgi.FSirano, sbilgi.FSIFRE.toStdString() }); // as after the login
    }
    void TearDown() override { baglantikontrol::setBekle({}); }

    // Proxy calls take the session record by unique_ptr, that is, they take ownership of it;
    // handing each call a fresh copy keeps sbilgi whole for the calls after it.
    std::unique_ptr<TSonucBilgisi> kopya() const
    {
        auto k = std::make_unique<TSonucBilgisi>();
        k->Kopyala(sbilgi);
        return k;
    }

    // ASSERT_TRUE can only return from this helper, not from the test, so after a failed
    // connection the caller carries on with its results left at their defaults. The inner block
    // destroys the proxy before the connection is closed.
    template<class F> void islem(F &&is)
    {
        ASSERT_TRUE(BaglantiKontrol(bagc, false));
        {
            TServerMethods1Client proxy(&bagc);
            is(proxy);
        }
        bagc.close();
    }

    // One integer from the server's database, read beside the running server.
    static long long sayi(const char *sql)
    {
        // -1 marks a failure to open, prepare or step. An aggregate over no rows still returns one
        // row: min() of nothing is NULL, which sqlite3_column_int64 reads as 0, so the ASSERT_GT
        // on the order number catches an empty selection.
        long long v = -1;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(s_server->database().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
            == SQLITE_OK) {
            // The server may hold a write lock on the same file; waiting up to 5000 ms turns
            // SQLITE_BUSY into a delayed read instead of a -1.
            sqlite3_busy_timeout(db, 5000);
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                v = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        // sqlite3_open_v2 can hand back a handle even when it fails, and sqlite3_close accepts
        // null, so closing unconditionally covers both paths.
        sqlite3_close(db);
        return v;
    }

    TTusSonuclari tuslar()
    {
        TTusSonuclari t;
        islem([&](TServerMethods1Client &p) { t.Kopyala(*p.TusSonuclariVer(kopya())); });
        return t;
    }

    // n is the desk state whose customer list is asked for; the result holds the CARINO of each
    // listed row, in the server's order.
    std::vector<qint64> liste(int n)
    {
        ResultTable t;
        islem([&](TServerMethods1Client &p) { t.loadRows(*p.CariSepetVer(kopya(), n)); });
        std::vector<qint64> v;
        for (int r = 0; r < t.rowCount(); ++r)
            v.push_back(t.asInt(r, t.columnIndex(u"CARINO")));
        return v;
    }

    static ServerProcess *s_server;
    Connection bagc;
    TSonucBilgisi sbilgi;
};

ServerProcess *TemsilciServer::s_server = nullptr;

TEST_F(TemsilciServer, DeskCountsListsAndTheOrderStateCommand)
{
    const TTusSonuclari t = tuslar();
    // Desk counts in state order, so index n - 2 pairs each count with the list for state n, from
    // 2 up to 7.
    const qint32 sayilar[]
        = { t.FAlindi, t.FOnaylandi, t.FGoruldu, t.FParcaliHazirlandi, t.FHazirlandi, t.FSevkEdildi };
    // Every state must have customers in the demo data, and each list must be exactly as long as
    // the count the desk shows for it.
    for (int n = 2; n <= 7; ++n) {
        EXPECT_GT(sayilar[n - 2], 0) << n;
        EXPECT_EQ(int(liste(n).size()), sayilar[n - 2]) << n;
    }

    ResultTable bulunan;
    // A lower-case Turkish query with dotless ı must find exactly the one customer whose name
    // holds the capitalised form.
    islem([&](TServerMethods1Client &p) { bulunan.loadRows(*p.CariAra(kopya(), QStringLiteral("yıldız"))); });
    ASSERT_EQ(bulunan.rowCount(), 1);
    EXPECT_EQ(bulunan.asString(0, bulunan.columnIndex(u"CARIADI")), QStringLiteral("Yıldız Oto Yedek Parça Ltd. Şti."));

    // Customer 1's received order goes on to approved; customer 1 keeps being
    // listed as received only if it has another received order.
    const long long siparis = sayi("SELECT min(sirano) FROM siparis WHERE carino = 1 AND durum = 1");
    ASSERT_GT(siparis, 0);
    // Other received orders of customer 1. With three received orders this is 2: after the change
    // customer 1 stays in the received list and FAlindi is unchanged. With one it is 0: customer 1
    // leaves that list and FAlindi drops by one, so the desk counts customers, not orders.
    const long long baskaAlinan = sayi("SELECT count(*) FROM siparis WHERE carino = 1 AND durum = 1") - 1;
    // The staff command runs as a separate process against the same database while the server
    // keeps serving it; it names the target state by word.
    ASSERT_TRUE(
        s_server->run({ QStringLiteral("order-state"), QString::number(siparis), QStringLiteral("onaylandi") }));
    // The state word must be stored as durum 2, where the order was durum 1 before.
    EXPECT_EQ(sayi(("SELECT durum FROM siparis WHERE sirano = " + std::to_string(siparis)).c_str()), 2);
    const TTusSonuclari sonra = tuslar();
    const std::vector<qint64> alinan = liste(2), onaylanan = liste(3);
    // Customer 1 appears at most once in each list, and in the received list only while it still
    // has another received order.
    EXPECT_EQ(std::count(alinan.begin(), alinan.end(), 1), baskaAlinan > 0 ? 1 : 0);
    EXPECT_EQ(std::count(onaylanan.begin(), onaylanan.end(), 1), 1);
    EXPECT_EQ(sonra.FAlindi, t.FAlindi - (baskaAlinan > 0 ? 0 : 1));
    EXPECT_EQ(int(alinan.size()), sonra.FAlindi);
    EXPECT_EQ(int(onaylanan.size()), sonra.FOnaylandi);
    // An order number that does not exist makes the command report failure.
    EXPECT_FALSE(s_server->run({ QStringLiteral("order-state"), QStringLiteral("99999999"), QStringLiteral("2") }));
}

TEST_F(TemsilciServer, ReportStreamAndPromotedListsThroughTheProxy)
{
    // The report call takes days as doubles counted from this base; bugun - 60 to bugun asks for
    // the last sixty days.
    const double bugun = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    std::optional<QByteArray> pdf;
    islem([&](TServerMethods1Client &p) {
        qint64 boy = 0;
        QIODevice *akis = p.RaporGetir(7, 7, sbilgi.FSirano, 1, QStringLiteral("AHMET YILMAZ"), bugun - 60, bugun, boy);
        // AkisOku reads boy bytes from the stream; an empty optional fails the assertion below.
        pdf = AkisOku(akis, boy);
    });
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(pdf->startsWith("%PDF-"));
    // trimmed() allows a line break after the end marker.
    EXPECT_TRUE(pdf->trimmed().endsWith("%%EOF"));

    ResultTable kamp;
    islem([&](TServerMethods1Client &p) { kamp.loadPacket(std::move(*p.KampanyaliVer2(1, sbilgi.FMusteriTipi))); });
    // The campaign list must hold exactly the stock rows flagged for campaign in the database,
    // each with a previous-price column.
    EXPECT_EQ(kamp.rowCount(), sayi("SELECT count(*) FROM stok WHERE kampanya = 1"));
    ASSERT_GE(kamp.columnIndex(u"ESKIFIYAT"), 0);
    for (int r = 0; r < kamp.rowCount(); ++r)
        EXPECT_LT(kamp.asDouble(r, kamp.columnIndex(u"FIYAT")), kamp.asDouble(r, kamp.columnIndex(u"ESKIFIYAT")));

    ResultTable yeni;
    islem([&](TServerMethods1Client &p) { yeni.loadPacket(std::move(*p.YenilerVer2(1))); });
    EXPECT_EQ(yeni.rowCount(), sayi("SELECT count(*) FROM stok WHERE yeni = 1"));

    QList<TAcilisEkran> slaytlar;
    islem([&](TServerMethods1Client &p) { slaytlar = p.AcilisEkranlarVer2()->FEkranlar; });
    // The opening screen must offer at least four slides; their search keys are gathered to look
    // for the two special keys below.
    ASSERT_GE(slaytlar.size(), 4);
    QStringList anahtarlar;
    for (const TAcilisEkran &e : slaytlar) {
        anahtarlar << e.FArama;
        // A slide without a picture has an empty FResim and is skipped; any other must decode to
        // picture bytes.
        if (!e.FResim.isEmpty()) {
            const auto jpeg = ResimMetniCoz(e.FResim);
            ASSERT_TRUE(jpeg);
            EXPECT_TRUE(jpeg->startsWith("\xFF\xD8\xFF"));
        }
    }
    EXPECT_TRUE(anahtarlar.contains(QStringLiteral("#KAMPANYA#")));
    EXPECT_TRUE(anahtarlar.contains(QStringLiteral("#YEN\u0130#")));
}

} // namespace
