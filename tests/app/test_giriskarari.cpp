// The login's decision in its order, and the public-address retries.
#include "app/common/webkoku.h"
#include "app/disip.h"
#include "app/girisbilgisi.h"
#include "support/dinlemebekle.h"

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <thread>

namespace {

// The table's order is the order of precedence the decision keeps. A failed call gives
// BaglantiKurulamadi whatever the record holds. A version mismatch comes before the credentials,
// so a newer version with a wrong name and password still gives YeniVersiyon. The registration
// check comes next. The password check comes last, and it is case-sensitive for the name too.
TEST(GirisKarari, TakesItsStepsInOrder)
{
    // The first argument of GirisKarariVer comes from dogrusonuc. The typed name and password come
    // from adi and sifre. The other fields fill the stored record. Version 6 is accepted in these
    // cases, while 5 and 7 both give YeniVersiyon.
    struct Durum
    {
        const char *ad;
        bool dogrusonuc;
        int version;
        bool varmi;
        const char *adi, *sifre;
        // In the accepted cases, tip 1 and 2 also ask for the account choice (cariSecimi); tip 3
        // does not.
        int aktif, tip;
        GirisKarari karar;
        bool ayarKaydet, cariSecimi;
    };
    const Durum durumlar[] = {
        { "no record", false, 6, true, "BAYI3", "1234", 1, 3, GirisKarari::BaglantiKurulamadi, false, false },
        { "newer version before a wrong password", true, 7, true, "X", "Y", 1, 3, GirisKarari::YeniVersiyon, false,
          false },
        { "older version", true, 5, true, "BAYI3", "1234", 1, 3, GirisKarari::YeniVersiyon, false, false },
        { "unregistered although matching", true, 6, false, "BAYI3", "1234", 1, 3, GirisKarari::IstekFormu, false,
          false },
        { "dealer", true, 6, true, "BAYI3", "1234", 1, 3, GirisKarari::Kabul, true, false },
        { "representative 1", true, 6, true, "BAYI3", "1234", 1, 1, GirisKarari::Kabul, true, true },
        { "representative 2", true, 6, true, "BAYI3", "1234", 1, 2, GirisKarari::Kabul, true, true },
        { "inactive saves the settings", true, 6, true, "BAYI3", "1234", 0, 3, GirisKarari::Hatali, true, false },
        { "wrong password", true, 6, true, "BAYI3", "12345", 1, 3, GirisKarari::Hatali, false, false },
        { "case matters", true, 6, true, "bayi3", "1234", 1, 3, GirisKarari::Hatali, false, false },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        TSonucBilgisi b;
        b.FVersion = d.version;
        b.FVarmi = d.varmi;
        // The stored name and password are the same in every case, so each case's outcome depends
        // only on what it types and on its flags.
        b.FADI = QStringLiteral("BAYI3");
        b.FSIFRE = QStringLiteral("1234");
        b.FAKTIF = d.aktif;
        b.FMusteriTipi = d.tip;
        const GirisKarariSonucu s
            = GirisKarariVer(d.dogrusonuc, b, QString::fromUtf8(d.adi), QString::fromUtf8(d.sifre));
        EXPECT_EQ(s.karar, d.karar);
        EXPECT_EQ(s.ayarKaydet, d.ayarKaydet);
        EXPECT_EQ(s.cariSecimi, d.cariSecimi);
    }
}

class DisIp : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The hooks go back to their defaults first, so no later test inherits the recording wait
        // or this server's root. The server must stop before the join, or the thread running it
        // would never end.
        disip::setBekle({});
        setWebKoku({});
        if (sunucu.is_running())
            sunucu.stop();
        if (is.joinable())
            is.join();
    }
    int baslat()
    {
        // An idle kept-alive connection is dropped after one second, so it does not hold the
        // server open for long.
        sunucu.set_keep_alive_timeout(1);
        sunucu.Get("/kok/ip.php", [this](const httplib::Request &, httplib::Response &res) {
            // The first two requests get 503 and the third gets the address. The address is padded
            // with a space and CRLF, which DisIpAl is expected to trim away.
            if (++istek < 3) {
                res.status = 503; // an error page is no address
                res.set_content("bakimda", "text/plain");
                return;
            }
            res.set_content(" 203.0.113.9\r\n", "text/plain");
        });
        return loopbackDinle(sunucu, is, "ip page server");
    }

    httplib::Server sunucu;
    std::thread is;
    // The counter is atomic because the handler runs on the server's thread while the test reads
    // it on its own.
    std::atomic_int istek { 0 };
};

TEST_F(DisIp, RetriesAfterEveryFailureAndAnswersTrimmed)
{
    const int port = baslat();
    setWebKoku(QStringLiteral("http://127.0.0.1:%1/kok/").arg(port));
    std::vector<std::chrono::milliseconds> beklemeler;
    // The wait hook only records each requested delay, so the retries happen at once and their
    // delays can be compared.
    disip::setBekle([&](std::chrono::milliseconds ms) { beklemeler.push_back(ms); });
    EXPECT_EQ(DisIpAl(), QStringLiteral("203.0.113.9"));
    EXPECT_EQ(istek.load(), 3);
    // Two failures before the success give exactly two waits of 1000 ms each. No wait follows the
    // successful answer.
    EXPECT_EQ(beklemeler, (std::vector<std::chrono::milliseconds>(2, std::chrono::milliseconds(1000))));
}

TEST_F(DisIp, StopsRetryingOnceToldSo)
{
    // Nothing listens there: every try fails at once.
    QTcpServer bos;
    ASSERT_TRUE(bos.listen(QHostAddress::LocalHost));
    const int port = bos.serverPort();
    bos.close();
    setWebKoku(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    int bekleme = 0;
    disip::setBekle([&](std::chrono::milliseconds) { ++bekleme; });
    // The predicate is asked before each further try. Once five waits have happened, bekle < 5 is
    // false and DisIpAl gives up with an empty string.
    EXPECT_TRUE(DisIpAl([&] { return bekleme < 5; }).isEmpty());
    EXPECT_EQ(bekleme, 5);
}

} // namespace
