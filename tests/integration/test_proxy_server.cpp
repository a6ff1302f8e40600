// The client's call layer against a real tarnevooto-server on loopback: the
// road of one order, operation by operation, as the screens will run it.
#include "app/common/baglantikontrol.h"
#include "app/common/tablo.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"
#include "support/serverprocess.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// All tests of the suite talk to one server process, created once and deleted after the last test,
// so what one test leaves on the server is still there for the next.
class ProxyServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_server = new ServerProcess(2000); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    // Waits between connection retries are made instant. The workstation's login record is fetched
    // once, copied into sbilgi and the connection closed. The identity is then set from the
    // record's computer id, row number and password, so later connections present it.
    void SetUp() override
    {
        baglantikontrol::setBekle([](std::chrono::milliseconds) {});
        bagc.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        bagc.setParam(QStringLiteral("Port"), QString::number(s_server->port()));
        ASSERT_TRUE(BaglantiKontrol(bagc, false));
        TServerMethods1Client proxy(&bagc);
        TSonucBilgisi *kayit = proxy.BuyukGetir(QStringLiteral("DEMO-BAYI3"));
        ASSERT_NE(kayit, nullptr);
        sbilgi.Kopyala(*kayit);
        bagc.close();
        bagc.setIdentity(
            { sbilgi.FBILGISAYARID.toStdString(), sbilgi.FSirano, sbilgi.FSIFRE.toStdString() }); // as after the login
    }
    // Undoes the no-op wait installed in SetUp, including any counting wait a test put in its
    // place.
    void TearDown() override { baglantikontrol::setBekle({}); }

    // Returns a fresh owned copy of the login record for calls that take it by unique_ptr and
    // consume it; sbilgi itself is never handed over.
    std::unique_ptr<TSonucBilgisi> kopya() const
    {
        auto k = std::make_unique<TSonucBilgisi>();
        k->Kopyala(sbilgi);
        return k;
    }

    // One operation: open, proxy, work, release, close.
    template<class F> void islem(F &&is)
    {
        ASSERT_TRUE(BaglantiKontrol(bagc, false));
        {
            TServerMethods1Client proxy(&bagc);
            is(proxy);
        }
        bagc.close();
    }

    // Reloads the customer's basket after every change, so the checks read what the server now
    // holds rather than a stale table.
    void sepetYenile()
    {
        islem([&](TServerMethods1Client &p) { sepet.loadPacket(std::move(*p.SepetVer2(sbilgi.FCARINO))); });
        OndalikBicimle(sepet);
    }

    static ServerProcess *s_server;
    Connection bagc;
    TSonucBilgisi sbilgi;
    // Kept as fixture members so the helpers and the lambdas in a test fill and read the same
    // tables.
    ResultTable stok;
    ResultTable sepet;
};

ServerProcess *ProxyServer::s_server = nullptr;

TEST_F(ProxyServer, LoginRecordOfRegisteredAndUnknownWorkstations)
{
    EXPECT_TRUE(sbilgi.FVarmi);
    EXPECT_EQ(sbilgi.FADI, QStringLiteral("BAYI3"));
    EXPECT_EQ(sbilgi.FSIFRE, QStringLiteral("1234"));
    EXPECT_EQ(sbilgi.FAKTIF, 1);
    EXPECT_EQ(sbilgi.FMusteriTipi, 3);
    EXPECT_EQ(sbilgi.FVersion, 6);
    EXPECT_GT(sbilgi.FCARINO, 0);
    EXPECT_EQ(sbilgi.FBILGISAYARID, QStringLiteral("DEMO-BAYI3"));

    // An unknown workstation still gets a record, marked not registered, rather than a null
    // pointer.
    islem([](TServerMethods1Client &p) {
        TSonucBilgisi *yok = p.BuyukGetir(QStringLiteral("BILINMEYEN-MAKINE"));
        ASSERT_NE(yok, nullptr);
        EXPECT_FALSE(yok->FVarmi);
        EXPECT_EQ(yok->FVersion, 6); // the version check must not fire before the registration check
    });
}

TEST_F(ProxyServer, SearchConsumesTheRecordCopyAndDeliversTheStockColumns)
{
    auto k = kopya();
    islem([&](TServerMethods1Client &p) {
        stok.loadPacket(std::move(*p.StokAraGetir(QStringLiteral("FRE"), std::move(k))));
    });
    // The moved-in copy is consumed by the call, while sbilgi is untouched.
    EXPECT_EQ(k, nullptr);
    EXPECT_EQ(sbilgi.FADI, QStringLiteral("BAYI3"));
    OndalikBicimle(stok);
    ASSERT_GT(stok.rowCount(), 0);
    for (const char *ad : { "STOK_STOKNO",
                            "BARKOD",
                            "ADI",
                            "MARKA",
                            "MODEL",
                            "FINISHKOD",
                            "OEMNO",
                            "OEM1",
                            "OEM4",
                            "URETICIKODU",
                            "DIGERADI",
                            "DPKOD",
                            "PKOD",
                            "BIRIM",
                            "ANAGRUP",
                            "OZELKOD",
                            "BARKOD_BARKODNO",
                            "DURUM",
                            "RESIM",
                            "Y",
                            "K",
                            "KDV",
                            "FIYAT",
                            "LISTEFIYAT1",
                            "KAMPFIYAT",
                            "NETFIYAT",
                            "KDVDAHIL",
                            "IND1",
                            "IND2",
                            "IND3",
                            "IND4",
                            "INDIRIMYAZI",
                            "KALAN",
                            "ALINANSIPARIS",
                            "VERILENSIPARIS" })
        EXPECT_GE(stok.columnIndex(QString::fromLatin1(ad)), 0) << ad;
    // Checked after OndalikBicimle: the price column carries a two-decimal display format, while
    // the stock number has none.
    const int fiyat = stok.columnIndex(u"FIYAT");
    EXPECT_EQ(stok.column(fiyat).displayFormat, QStringLiteral("#,###,##0.00"));
    EXPECT_TRUE(stok.column(stok.columnIndex(u"STOK_STOKNO")).displayFormat.isEmpty());

    // Quotes and search syntax are plain text to the server.
    for (const char *metin : { "FREN \"ON", "A'B\"C", " \"\"\" ", "OR AND NOT*" })
        islem([&](TServerMethods1Client &p) {
            ResultTable t;
            EXPECT_NO_THROW(t.loadPacket(std::move(*p.StokAraGetir(QString::fromLatin1(metin), kopya())))) << metin;
        });
}

TEST_F(ProxyServer, TheRoadOfOneOrder)
{
    islem(
        [&](TServerMethods1Client &p) { stok.loadPacket(std::move(*p.StokAraGetir(QStringLiteral("BAL"), kopya()))); });
    ASSERT_GE(stok.rowCount(), 2);
    // Adds stock row satir with the given quantity and returns SepetEkle2's result, 1 on success.
    // KDV, K and the stock number are read as doubles and cast to qint32.
    const auto ekle = [&](int satir, double miktar) {
        qint32 sonuc = 0;
        const auto d = [&](const char *ad) { return stok.asDouble(satir, stok.columnIndex(QString::fromLatin1(ad))); };
        const auto s = [&](const char *ad) { return stok.asString(satir, stok.columnIndex(QString::fromLatin1(ad))); };
        islem([&](TServerMethods1Client &p) {
            sonuc = p.SepetEkle2(kopya(), sbilgi.FCARINO, qint32(d("STOK_STOKNO")), s("BARKOD"), s("ADI"), miktar,
                                 qint32(d("KDV")), d("FIYAT"), d("IND1"), sbilgi.FSirano, qint32(d("K")), d("IND2"),
                                 d("IND3"), d("IND4"));
        });
        return sonuc;
    };

    // Add two items.
    ASSERT_EQ(ekle(0, 2), 1);
    ASSERT_EQ(ekle(1, 1), 1);
    sepetYenile();
    ASSERT_EQ(sepet.rowCount(), 2);
    // Column positions are looked up once and reused after each reload of the same basket.
    const int sirano = sepet.columnIndex(u"SIRANO"), stokno = sepet.columnIndex(u"STOKNO"),
              miktar = sepet.columnIndex(u"MIKTAR"), sec = sepet.columnIndex(u"SEC"),
              tutar = sepet.columnIndex(u"TUTAR"), birim = sepet.columnIndex(u"BIRIMFIYAT");
    const qint32 ilkSatir = qint32(sepet.asInt(0, sirano));
    EXPECT_EQ(sepet.asInt(0, stokno), qint64(stok.asDouble(0, stok.columnIndex(u"STOK_STOKNO"))));
    EXPECT_EQ(sepet.asDouble(0, miktar), 2);

    // Update the first line by its SIRANO; the client sends stokno 0.
    qint32 guncel = 0;
    islem([&](TServerMethods1Client &p) {
        guncel = p.SepetGuncelle2(kopya(), sbilgi.FCARINO, 0, sepet.asString(0, sepet.columnIndex(u"BARKOD")),
                                  sepet.asString(0, sepet.columnIndex(u"STOKADI")), 5,
                                  qint32(sepet.asDouble(0, sepet.columnIndex(u"KDV"))), sepet.asDouble(0, birim),
                                  sepet.asDouble(0, sepet.columnIndex(u"INDIRIMORANI1")), sbilgi.FSirano, ilkSatir,
                                  sepet.asDouble(0, sepet.columnIndex(u"INDIRIMORANI2")),
                                  sepet.asDouble(0, sepet.columnIndex(u"INDIRIMORANI3")),
                                  sepet.asDouble(0, sepet.columnIndex(u"INDIRIMORANI4")));
    });
    EXPECT_EQ(guncel, 1);
    sepetYenile();
    ASSERT_EQ(sepet.rowCount(), 2);
    const int ilk = sepet.asInt(0, sirano) == ilkSatir ? 0 : 1;
    EXPECT_EQ(sepet.asDouble(ilk, miktar), 5);
    // Example: quantity 5 at unit price P gives TUTAR 5 × P.
    EXPECT_DOUBLE_EQ(sepet.asDouble(ilk, tutar), 5 * sepet.asDouble(ilk, birim));

    // Untick everything: an order of nothing is refused.
    for (int r = 0; r < sepet.rowCount(); ++r)
        islem([&](TServerMethods1Client &p) { p.SepetSecimGuncelle(qint32(sepet.asInt(r, sirano)), 0); });
    // Every line is unticked; SecimVarMi confirms that no line is selected.
    sepetYenile();
    EXPECT_FALSE(SecimVarMi(sepet));

    ResultTable teslim, kargo, firmalar;
    islem([&](TServerMethods1Client &p) {
        teslim.loadPacket(std::move(*p.TeslimVer()));
        kargo.loadPacket(std::move(*p.KargoVer()));
    });
    ASSERT_GE(teslim.rowCount(), 3);
    ASSERT_GE(kargo.rowCount(), 1);
    EXPECT_EQ(teslim.column(0).type, ColumnType::Int32);
    EXPECT_EQ(teslim.column(1).type, ColumnType::String);
    // Delivery id comes from row 1 and cargo id from row 0, both read from column 0, which the
    // checks above show is Int32.
    const qint32 teslimId = qint32(teslim.asInt(1, 0)), kargoId = qint32(kargo.asInt(0, 0));
    // The carrier list arrives as rows and is read with loadRows, not loadPacket.
    islem([&](TServerMethods1Client &p) { firmalar.loadRows(*p.KargolarVer(kargoId)); });
    ASSERT_GE(firmalar.rowCount(), 1);
    const qint32 firma = qint32(firmalar.asInt(0, firmalar.columnIndex(u"SIRANO")));
    EXPECT_GE(firmalar.columnIndex(u"UYARI"), 0);

    // The note carries CRLF and Turkish letters, so the save covers multi-line non-ASCII text.
    const QString not_ = QStringLiteral("İki satırlık\r\nnot");
    bool kaydedildi = true;
    islem([&](TServerMethods1Client &p) {
        kaydedildi = p.SiparisKaydet(kopya(), sbilgi.FCARINO, teslimId, kargoId, not_, sbilgi.FSirano, firma);
    });
    // Refused because no line is ticked.
    EXPECT_FALSE(kaydedildi);

    // Tick the updated line, delete the other, and send the order.
    islem([&](TServerMethods1Client &p) { p.SepetSecimGuncelle(ilkSatir, 1); });
    // With exactly two lines, 1 - ilk is the index of the line that was not updated.
    const int diger = 1 - ilk;
    islem([&](TServerMethods1Client &p) {
        // The line is removed by its SIRANO; the second argument is its barcode and name joined by
        // a hyphen.
        p.SepetSatirSil(kopya(), qint32(sepet.asInt(diger, sirano)),
                        sepet.asString(diger, sepet.columnIndex(u"BARKOD")) + QLatin1Char('-')
                            + sepet.asString(diger, sepet.columnIndex(u"STOKADI")));
    });
    sepetYenile();
    ASSERT_EQ(sepet.rowCount(), 1);
    EXPECT_EQ(sepet.asInt(0, sec), 1);
    islem([&](TServerMethods1Client &p) {
        kaydedildi = p.SiparisKaydet(kopya(), sbilgi.FCARINO, teslimId, kargoId, not_, sbilgi.FSirano, firma);
    });
    EXPECT_TRUE(kaydedildi);
    sepetYenile();
    EXPECT_EQ(sepet.rowCount(), 0); // the ordered line left the basket

    // Empty a basket of one line.
    ASSERT_EQ(ekle(1, 3), 1);
    sepetYenile();
    ASSERT_EQ(sepet.rowCount(), 1);
    islem([&](TServerMethods1Client &p) { EXPECT_EQ(p.SepetHepsiniSil(kopya()), 1); });
    sepetYenile();
    EXPECT_EQ(sepet.rowCount(), 0);
    EXPECT_TRUE(sepet.isOpen());
}

TEST_F(ProxyServer, ServerErrorsSurfaceWithTheirText)
{
    islem([&](TServerMethods1Client &p) {
        try {
            // Opening screen 99 does not exist; the server's error arrives as wire::RemoteError
            // carrying the server-side class name and the message text.
            p.AcilisREklamVer(99);
            ADD_FAILURE() << "no error";
        } catch (const wire::RemoteError &e) {
            EXPECT_EQ(e.className(), QStringLiteral("EServerError"));
            EXPECT_TRUE(e.text().contains(QStringLiteral("Açılış ekranı yok: 99"))) << e.what();
        }
    });
    // Another customer's basket is refused to a dealer.
    auto yabanci = kopya();
    islem([&](TServerMethods1Client &p) {
        // Customer number FCARINO + 1 belongs to someone else, so adding to that basket throws.
        EXPECT_THROW(p.SepetEkle2(std::move(yabanci), sbilgi.FCARINO + 1, 1, QString(), QString(), 1, 18, 10, 0,
                                  sbilgi.FSirano, 0, 0, 0, 0),
                     wire::RemoteError);
    });
}

// What the start-up and notification refresh reads, through the proxy as the
// main window calls it: every stream as long as announced, the badge row typed.
TEST_F(ProxyServer, PromotionAnswersReadByTheProxy)
{
    islem([&](TServerMethods1Client &p) {
        EXPECT_TRUE(p.KayanYaziGetir().contains(QStringLiteral("<b>")));
        using Banner = QIODevice *(TServerMethods1Client::*)(qint64 &);
        const Banner bannerlar[] = { &TServerMethods1Client::BannerResimVer, &TServerMethods1Client::BannerResimVer2,
                                     &TServerMethods1Client::BannerResimVer3 };
        for (const Banner b : bannerlar) {
            qint64 boy = -1;
            QIODevice *akim = (p.*b)(boy);
            ASSERT_NE(akim, nullptr);
            EXPECT_GT(boy, 0);
            EXPECT_EQ(akim->readAll().size(), boy);
        }
        // Five opening screens are expected, and the badge row repeats that count in column 3.
        const qint32 adet = p.AcilisReklamAdet();
        EXPECT_EQ(adet, 5);
        TAcilisEkran *ilk = p.AcilisREklamVer(0);
        ASSERT_NE(ilk, nullptr);
        EXPECT_EQ(ilk->FArama, QStringLiteral("#KAMPANYA#"));
        EXPECT_TRUE(ilk->FResim.startsWith(QStringLiteral("FFD8")));
        TMobilCariBilgisi *cari = p.MobilCariBilgisiGetir(0, QStringLiteral("DEMO-BAYI3"));
        ASSERT_NE(cari, nullptr);
        EXPECT_EQ(cari->FCARINO, sbilgi.FCARINO);
        EXPECT_EQ(cari->FKULLANICIADI, QStringLiteral("BAYI3"));
        ResultTable *balon = p.BalonGetir(kopya());
        ASSERT_NE(balon, nullptr);
        ASSERT_EQ(balon->rowCount(), 1);
        ASSERT_EQ(balon->columnCount(), 5);
        EXPECT_EQ(balon->asInt(0, 3), adet);
        EXPECT_GT(balon->asDouble(0, 4), 0);
    });
}

TEST_F(ProxyServer, ConnectionCheckFailsAfterElevenAttemptsWhenTheServerIsGone)
{
    // Port 1 on loopback has no listener, so every attempt fails.
    Connection kapali;
    kapali.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    kapali.setParam(QStringLiteral("Port"), QStringLiteral("1")); // nothing listens there
    int bekleme = 0;
    // Replaces the instant wait with one that counts the waits and checks each is 500 ms; the
    // check is expected to give up after 11 waits.
    baglantikontrol::setBekle([&](std::chrono::milliseconds ms) {
        EXPECT_EQ(ms.count(), 500);
        ++bekleme;
    });
    EXPECT_FALSE(BaglantiKontrol(kapali, false));
    EXPECT_EQ(bekleme, 11);
    // With the check failed, even building a client on the closed connection throws
    // wire::WireError.
    EXPECT_THROW(TServerMethods1Client { &kapali }, wire::WireError);
}

} // namespace
