// The client and tarnevooto-server over TLS on loopback, with certificates made
// for the test: calls and the callback channel with a pinned CA, the refusals
// of a wrong certificate, mismatched protocols, bad server files, a download.
#include "app/common/baglantikontrol.h"
#include "app/kurulumindir.h"
#include "platform/wire/gericagrikanali.h"
#include "platform/wire/tlsistemci.h"
#include "platform/wire/wireerror.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"
#include "support/dinlemebekle.h"
#include "support/serverprocess.h"
#include "support/testsertifika.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace std::chrono_literals;
using Saat = std::chrono::steady_clock;

namespace {

// Paths of a PEM certificate and its key, as written into the suite's temporary directory.
struct Dosyalar
{
    QString sertifika, anahtar;
};

class TlsSunucu : public ::testing::Test
{
protected:
    // Order matters: the directory must exist before yaz writes into it, and the server
    // certificate must exist before the server starts with it. The second CA signs nothing here;
    // pinning it makes the first CA's certificates fail verification.
    static void SetUpTestSuite()
    {
        s_dizin = new QTemporaryDir;
        s_ca = yetkiliYap();
        s_baskaCa = yetkiliYap("Baska Test CA");
        // The certificate names both the loopback address and localhost, so either form of the
        // host verifies.
        s_iyi = yaz("iyi", sertifikaYap({ "127.0.0.1", "localhost" }, &s_ca));
        s_sunucu = new ServerProcess(2000, tlsArgumanlari(s_iyi));
    }
    // The server goes first so its process has stopped before the directory holding its
    // certificate and key is removed.
    static void TearDownTestSuite()
    {
        delete s_sunucu;
        delete s_dizin;
    }
    void SetUp() override
    {
        // Each test starts pinned to the suite's CA; the hooks count retry waits and keep the last
        // message that would be shown to the user.
        wire::setPinnedCa(s_ca.sertifika);
        baglantikontrol::setBekle([this](std::chrono::milliseconds) { ++bekleme; });
        baglantikontrol::setMesajGoster([this](const QString &m) { mesaj = m; });
    }
    void TearDown() override
    {
        // Puts back the unpinned state and the default hooks so that later suites see the system
        // trust store.
        wire::setPinnedCa({});
        baglantikontrol::setBekle({});
        baglantikontrol::setMesajGoster({});
    }

    static Dosyalar yaz(const char *ad, const PemCifti &p)
    {
        const PemDosyalari d = dosyalaraYaz(s_dizin->path().toStdString(), ad, p);
        return { QString::fromStdString(d.sertifika), QString::fromStdString(d.anahtar) };
    }
    static QStringList tlsArgumanlari(const Dosyalar &d)
    {
        return { QStringLiteral("--tls-cert"), d.sertifika, QStringLiteral("--tls-key"), d.anahtar };
    }
    // "https" makes the connection use TLS; the plain-HTTP case passes "tcp/ip" to the same port
    // instead.
    static void ayarla(Connection &c, quint16 port, const char *protokol = "https")
    {
        c.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        c.setParam(QStringLiteral("Port"), QString::number(port));
        c.setParam(QStringLiteral("CommunicationProtocol"), QString::fromLatin1(protokol));
    }

    static QTemporaryDir *s_dizin;
    static PemCifti s_ca, s_baskaCa;
    static Dosyalar s_iyi;
    static ServerProcess *s_sunucu;
    // Set to 0 before each attempt that must be refused; a refusal that is retried would raise it.
    std::atomic<int> bekleme { 0 };
    QString mesaj;
};

QTemporaryDir *TlsSunucu::s_dizin = nullptr;
PemCifti TlsSunucu::s_ca, TlsSunucu::s_baskaCa;
Dosyalar TlsSunucu::s_iyi;
ServerProcess *TlsSunucu::s_sunucu = nullptr;

TEST_F(TlsSunucu, LoginSearchAndTheCallbackChannelWithThePinnedCa)
{
    Connection bagc;
    ayarla(bagc, s_sunucu->port());
    // The message captured by the hook explains a failed login.
    ASSERT_TRUE(BaglantiKontrol(bagc, true)) << mesaj.toStdString();
    auto sbilgi = std::make_unique<TSonucBilgisi>();
    {
        TServerMethods1Client proxy(&bagc);
        TSonucBilgisi *kayit = proxy.BuyukGetir(QStringLiteral("DEMO-BAYI3"));
        ASSERT_NE(kayit, nullptr);
        EXPECT_TRUE(kayit->FVarmi);
        sbilgi->Kopyala(*kayit);
        // StokAraGetir takes the record by unique_ptr, so sbilgi is moved from and empty after
        // this line.
        const ResultTable *stok = proxy.StokAraGetir(QStringLiteral("FRE"), std::move(sbilgi)); // the proxy's
        ASSERT_NE(stok, nullptr);
        EXPECT_GT(stok->rowCount(), 0);
    }
    bagc.close();

    std::atomic<int> cagri { 0 };
    // The callback channel reuses the endpoint of the login connection, which is already closed.
    // Each callback is counted and answered with true.
    wire::GeriCagriKanali kanal(bagc.endpoint(), [&](const boost::json::value &) {
        ++cagri;
        return boost::json::value(true);
    });
    // Polls every 10 ms for up to 10 s and evaluates the condition once more at the end, so a
    // condition that turns true right at the deadline still passes.
    const auto bekle = [](auto kosul) {
        const auto son = Saat::now() + 10s;
        while (!kosul() && Saat::now() < son)
            std::this_thread::sleep_for(10ms);
        return kosul();
    };
    // The channel must be registered before the notify command runs; otherwise the command could
    // run before the server knows of the channel.
    ASSERT_TRUE(bekle([&] { return kanal.kayitli(); }));
    ASSERT_TRUE(s_sunucu->run({ QStringLiteral("notify"), QStringLiteral("7") }));
    // Exactly one callback must arrive for the one notify.
    EXPECT_TRUE(bekle([&] { return cagri.load() == 1; }));
}

// Every refusal is told at the first attempt with its own text; the server
// with the right certificate keeps answering meanwhile.
TEST_F(TlsSunucu, AWrongCertificateIsRefusedAtOnceWithItsMessage)
{
    // Three extra servers, each failing in one way: a certificate for another host name from the
    // same CA, one whose validity lies wholly in the past, and one signed by itself.
    const Dosyalar baskaAd = yaz("baskaad", sertifikaYap({ "baska.example" }, &s_ca));
    const Dosyalar eski = yaz("eski", sertifikaYap({ "127.0.0.1" }, &s_ca, false, -10, -1));
    const Dosyalar kendinden = yaz("kendinden", sertifikaYap({ "127.0.0.1" }));
    ServerProcess baskaAdSunucu(50, tlsArgumanlari(baskaAd));
    ServerProcess eskiSunucu(50, tlsArgumanlari(eski));
    ServerProcess kendindenSunucu(50, tlsArgumanlari(kendinden));
    const struct
    {
        const char *ad;
        quint16 port;
        std::string ca; // empty: the system's trust store
    } durumlar[] = {
        { "pinned to another CA", s_sunucu->port(), s_baskaCa.sertifika },
        { "certificate for another host", baskaAdSunucu.port(), s_ca.sertifika },
        { "expired certificate", eskiSunucu.port(), s_ca.sertifika },
        { "self-signed, system trust store", kendindenSunucu.port(), {} },
    };
    // Each case sets its own pin and clears the counters; SCOPED_TRACE names the case in any
    // failure.
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        wire::setPinnedCa(d.ca);
        bekleme = 0;
        mesaj.clear();
        Connection bagc;
        ayarla(bagc, d.port);
        const auto bas = Saat::now();
        EXPECT_FALSE(BaglantiKontrol(bagc, true));
        // A refused certificate is reported from the first handshake, well inside 3 s, with no
        // wait and no retry.
        EXPECT_LT(Saat::now() - bas, 3s);
        EXPECT_EQ(mesaj, QString::fromUtf8(wire::certificateRefusedText));
        EXPECT_EQ(bekleme, 0); // not tried again

        // After each refusal the suite's server, with the right pin, must still accept a
        // connection, so the refusal came from the case and not from a broken server.
        wire::setPinnedCa(s_ca.sertifika);
        Connection iyi;
        ayarla(iyi, s_sunucu->port());
        EXPECT_TRUE(BaglantiKontrol(iyi, false));
    }
}

TEST_F(TlsSunucu, MismatchedProtocolsFailFastWithAClearText)
{
    // Plain HTTP to the TLS port: the server says what it wants.
    Connection duz;
    // Plain HTTP to the TLS port must fail with a RemoteError whose text names TLS, within 3 s
    // rather than at a read timeout.
    ayarla(duz, s_sunucu->port(), "tcp/ip");
    auto bas = Saat::now();
    try {
        duz.open();
        ADD_FAILURE() << "plain HTTP opened a TLS port";
    } catch (const wire::RemoteError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("TLS"))) << e.what();
    }
    EXPECT_LT(Saat::now() - bas, 3s);

    // TLS to a plain port.
    httplib::Server duzSunucu;
    std::thread is;
    // loopbackDinle starts a plain HTTP server in thread is and returns the port it listens on;
    // the server is stopped and the thread joined at the end.
    const int port = loopbackDinle(duzSunucu, is, "plain server");
    Connection tls;
    ayarla(tls, quint16(port));
    bas = Saat::now();
    try {
        tls.open();
        ADD_FAILURE() << "TLS opened a plain port";
    } catch (const wire::SecureChannelError &e) {
        // A handshake that fails because the peer does not speak TLS is not a certificate refusal
        // and carries the generic secure-channel text.
        EXPECT_FALSE(e.certificateRefused());
        EXPECT_TRUE(e.text().contains(QStringLiteral("Güvenli bağlantı kurulamadı"))) << e.what();
    }
    EXPECT_LT(Saat::now() - bas, 3s);
    // stop() must come first, or join() would wait on a listen loop that never returns.
    duzSunucu.stop();
    is.join();
}

// The body limits are those of plain HTTP: a length above 8 MiB and a chunked
// body that grows past it are refused with 413 and the error body.
TEST_F(TlsSunucu, BodyLimitsHoldOverTls)
{
    // One byte over the 8 MiB limit: 8 388 609 bytes.
    const std::string buyuk(8 * 1024 * 1024 + 1, 'x');
    const struct
    {
        const char *ad;
        bool parcali;
    } durumlar[] = { { "Content-Length", false }, { "chunked", true } };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A raw HTTP client, not the proxy, so the body goes out as given; the 10 s timeouts only
        // bound the wait, and the refusal must come sooner.
        auto c = wire::makeHttpClient("https://127.0.0.1:" + std::to_string(s_sunucu->port()));
        c->set_read_timeout(10, 0);
        c->set_write_timeout(10, 0);
        const auto bas = Saat::now();
        // The chunked body has no length up front. The provider gets ofs, the bytes sent so far,
        // writes at most 64 KiB each time and ends the body once all is written: 128 pieces of 65
        // 536 bytes and a last piece of 1 byte.
        const httplib::Result r = d.parcali
            ? c->Post(
                "/datasnap/call",
                [&](size_t ofs, httplib::DataSink &sink) {
                    if (ofs >= buyuk.size())
                        sink.done();
                    else
                        sink.write(buyuk.data() + ofs, std::min<size_t>(65536, buyuk.size() - ofs));
                    return true;
                },
                "application/json")
            : c->Post("/datasnap/call", buyuk, "application/json");
        // A missing response, such as a reset connection, fails here with the library's error name
        // instead of reaching the status check.
        ASSERT_TRUE(r) << httplib::to_string(r.error());
        EXPECT_EQ(r->status, 413);
        // The 413 reply must carry the server's error body, which names EProtocolError.
        EXPECT_NE(r->body.find("EProtocolError"), std::string::npos) << r->body;
        EXPECT_LT(Saat::now() - bas, 5s);
    }
}

TEST_F(TlsSunucu, ServerStartRefusesMissingOrMismatchedFiles)
{
    // A certificate from the same CA, used only for its key, which does not belong to the good
    // certificate.
    const Dosyalar baska = yaz("baska", sertifikaYap({ "127.0.0.1" }, &s_ca));
    const struct
    {
        const char *ad;
        QStringList argumanlar;
        const char *beklenen;
    } durumlar[] = {
        { "missing key file",
          { "--tls-cert", s_iyi.sertifika, "--tls-key", s_dizin->filePath("yok.key") },
          "Anahtar dosyası okunamadı" },
        { "key of another certificate",
          { "--tls-cert", s_iyi.sertifika, "--tls-key", baska.anahtar },
          "Özel anahtar sertifikaya ait değil" },
        { "key as certificate",
          { "--tls-cert", s_iyi.anahtar, "--tls-key", s_iyi.anahtar },
          "Sertifika dosyasında PEM sertifika yok" },
        { "certificate without key", { "--tls-cert", s_iyi.sertifika }, "birlikte verilmeli" },
    };
    // Each case starts the server executable itself, on the suite server's database. It must exit
    // with a non-zero code within 10 s, never print that it is listening, and leave the expected
    // text on standard error.
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        QProcess p;
        p.start(QStringLiteral(TARNEVO_SERVER_EXE),
                QStringList { "serve", "--db", s_sunucu->database(), "--port", "0", "--web-port", "0" } + d.argumanlar);
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_NE(p.exitCode(), 0);
        EXPECT_FALSE(p.readAllStandardOutput().contains("listening"));
        // Standard error is read as UTF-8 because the expected texts hold Turkish letters.
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QString::fromUtf8(d.beklenen)));
    }
}

TEST_F(TlsSunucu, SetupDownloadOverHttpsChecksTheCertificate)
{
    // The setup file is fetched over HTTPS from the server's web port with the suite CA pinned.
    const QString adres = QStringLiteral("https://127.0.0.1:%1/exe/TarnevoOtoSetup.exe").arg(s_sunucu->webPort());
    const IndirmeSonucu iyi = KurulumIndir(adres);
    EXPECT_TRUE(iyi.tamam) << iyi.hata.toStdString();
    EXPECT_GT(iyi.govde.size(), 0);

    // Pinning the other CA must refuse the download with the same text as a refused call and leave
    // the body empty.
    wire::setPinnedCa(s_baskaCa.sertifika);
    const IndirmeSonucu red = KurulumIndir(adres);
    EXPECT_FALSE(red.tamam);
    EXPECT_TRUE(red.govde.isEmpty());
    EXPECT_EQ(red.hata, QString::fromUtf8(wire::certificateRefusedText));
}

} // namespace
