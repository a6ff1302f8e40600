// The new-version download against the reference server: saved and started
// silently; a failed answer starts nothing; a version mismatch at login.
#include "app/tdosyaindir.h"
#include "app/tgirisform.h"
#include "girissunucusu.h"
#include "support/modalyanit.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <httplib.h>

namespace {

struct Baslatma
{
    QString dosya;
    QStringList argumanlar;
    QString duyuru; // sLabel1 of the dialog at that moment
};

class DosyaIndir : public GirisSunucusu
{
protected:
    void baslat(const ServerProcess &s)
    {
        hazirla(s);
        QFile::remove(Tdosyaindir::HedefDosya());
        Tdosyaindir::setBaslatici([this](const QString &dosya, const QStringList &argumanlar) {
            auto *d = qobject_cast<Tdosyaindir *>(QApplication::activeModalWidget());
            // The dialog is looked up as the active modal widget; when none is modal, duyuru stays
            // empty instead of going through a null pointer.
            baslatmalar.push_back({ dosya, argumanlar, d ? d->sLabel1->text() : QString() });
            return true;
        });
    }
    // The starter is cleared first: the recording lambda captures this fixture, so a later start
    // request would otherwise reach a destroyed baslatmalar.
    void TearDown() override
    {
        Tdosyaindir::setBaslatici({});
        QFile::remove(Tdosyaindir::HedefDosya());
        GirisSunucusu::TearDown();
    }
    // Fetches the setup straight from the reference server's web port, with 5-second connect and
    // read timeouts, giving the bytes the saved download must match; any failed request yields an
    // empty array.
    static QByteArray sunucudaki(const ServerProcess &s)
    {
        httplib::Client c("127.0.0.1", s.webPort());
        c.set_connection_timeout(5);
        c.set_read_timeout(5);
        const auto r = c.Get("/exe/TarnevoOtoSetup.exe");
        return r ? QByteArray::fromStdString(r->body) : QByteArray();
    }

    // One entry per start request, in call order; a test expects exactly one after a good download
    // and none after a failure.
    std::vector<Baslatma> baslatmalar;
};

class DosyaIndirAyni : public DosyaIndir
{
protected:
    // One server process is shared by every test of this suite: started once here and released in
    // TearDownTestSuite.
    static void SetUpTestSuite() { s_sunucu = sunucuBaslat(); }
    static void TearDownTestSuite() { s_sunucu.reset(); }
    void SetUp() override { baslat(*s_sunucu); }
    static std::unique_ptr<ServerProcess> s_sunucu;
};
std::unique_ptr<ServerProcess> DosyaIndirAyni::s_sunucu;

TEST_F(DosyaIndirAyni, SavesTheSetupOverTheOldFileAndStartsItSilently)
{
    {
        // An old file with different content is written first, so the byte comparison below proves
        // the download replaced it rather than leaving it.
        QFile eski(Tdosyaindir::HedefDosya());
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("eski kurulum");
    }
    const QByteArray beklenen = sunucudaki(*s_sunucu);
    // The reference body must exceed 2048 bytes, so an empty or tiny answer cannot pass the
    // comparison by accident.
    ASSERT_GT(beklenen.size(), 2048);

    // Built with 7, and the announcement below ends with "Version: 7-6".
    Tdosyaindir d(nullptr, 7);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Dosya İndir"));
    EXPECT_EQ(d.findChild<QLabel *>("sLabel1")->text(),
              QStringLiteral("Tarnevo Otomotiv B2B Programının\r\nYeni versiyonu indirilecektir\r\n"
                             "Lütfen Bekleyiniz...!\r\nVersion: 7-6"));
    EXPECT_FALSE(d.basladi);
    d.show();
    // Waits up to 20 seconds for bitisler to get an entry; the download and the start happen only
    // after show().
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!bitisler.empty()); }, 20000));
    EXPECT_EQ(bitisler, std::vector<int> { 0 });
    ASSERT_EQ(baslatmalar.size(), 1u);
    EXPECT_EQ(baslatmalar[0].dosya, Tdosyaindir::HedefDosya());
    EXPECT_TRUE(baslatmalar[0].dosya.endsWith(QStringLiteral("/TarnevoOtoSetup.exe")));
    // The setup is started with the single argument /silent, so no installer questions are asked.
    EXPECT_EQ(baslatmalar[0].argumanlar, QStringList { QStringLiteral("/silent") });
    QFile kayitli(Tdosyaindir::HedefDosya());
    ASSERT_TRUE(kayitli.open(QIODevice::ReadOnly));
    EXPECT_EQ(kayitli.readAll(), beklenen);

    const QLocale yerel;
    // The size is shown in megabytes with two decimals in the current locale. For example,
    // 3,145,728 bytes gives 3.00, with the locale's decimal separator. Both sides of the slash are
    // equal because the whole file arrived, and the percentage is 100.
    const QString mb = yerel.toString(beklenen.size() / 1024.0 / 1024.0, 'f', 2);
    EXPECT_EQ(d.findChild<QLabel *>("bilgi")->text(),
              QStringLiteral("Bilgi: %") + yerel.toString(100.0, 'f', 2) + QStringLiteral("  İndirilen: ") + mb
                  + QLatin1Char('/') + mb + QStringLiteral(" Mb"));
    auto *bar = d.findChild<QProgressBar *>("ProgressBar1");
    // The bar counts bytes: its maximum and its final value are both the body size.
    EXPECT_EQ(bar->maximum(), beklenen.size());
    EXPECT_EQ(bar->value(), beklenen.size());

    // Another activation starts nothing more.
    d.FormActivate();
    // A short wait lets any queued work run, so a second start would show up in baslatmalar before
    // the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(baslatmalar.size(), 1u);
}

TEST_F(DosyaIndirAyni, AFailedAnswerIsReportedAndNothingIsStarted)
{
    // Listening and then closing yields a local port with no listener, so the second case fails at
    // connecting rather than at HTTP.
    QTcpServer bos;
    ASSERT_TRUE(bos.listen(QHostAddress::LocalHost));
    const quint16 kapali = bos.serverPort();
    bos.close();
    struct Durum
    {
        QString kok, hata;
    };
    const QString web = QStringLiteral("http://127.0.0.1:%1/").arg(s_sunucu->webPort());
    // There are two failure cases. The first is a root under the web server with no file, which
    // gets a 404. The second is the closed port, which cannot be connected to. Each expects its
    // own reason in the error box.
    for (const Durum &h :
         { Durum { web + QStringLiteral("yok/"), QStringLiteral("Sunucu yanıtı HTTP 404") },
           Durum { QStringLiteral("http://127.0.0.1:%1/").arg(kapali), QStringLiteral("Sunucuya bağlanılamadı") } }) {
        SCOPED_TRACE(h.hata.toStdString());
        // bitisler is cleared per case, because the fixture and its vector outlive the loop's
        // iterations.
        bitisler.clear();
        setGuncellemeKoku(h.kok);
        Tdosyaindir d(nullptr, 5);
        ModalYanit yanit;
        // The error box must read "Hata Oluştu !", a line break, then "Hata: " and the reason,
        // titled Hata; it is answered with Tamam.
        yanit.cevapla(QStringLiteral("Tamam"), QStringLiteral("Hata Oluştu !\r\nHata: ") + h.hata,
                      QStringLiteral("Hata"));
        d.show();
        EXPECT_TRUE(yanit.bekle(20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!bitisler.empty()); }, 5000));
        EXPECT_EQ(bitisler, std::vector<int> { 0 });
        EXPECT_TRUE(baslatmalar.empty());
        // baslat removed the target beforehand, so a file here could only come from the failed
        // download.
        EXPECT_FALSE(QFile::exists(Tdosyaindir::HedefDosya()));
    }
}

TEST(DosyaIndirIlerleme, WithoutAnnouncedLengthNothingChangesElseTheTextAndBarFollow)
{
    Tdosyaindir d(nullptr, 7);
    // With no announced length (total 0), the label stays empty and the bar keeps its unset value
    // of -1.
    d.NetHTTPClient1ReceiveData(0, 4096);
    EXPECT_TRUE(d.bilgi->text().isEmpty());
    EXPECT_EQ(d.ProgressBar1->value(), -1);
    // Total 4 MiB and 1 MiB received. 1/4 gives 25.00 %, and "1.00/4.00 Mb" follows. The bar's
    // maximum takes the total in bytes and its value the received bytes.
    d.NetHTTPClient1ReceiveData(4 * 1024 * 1024, 1024 * 1024);
    const QLocale y;
    EXPECT_EQ(d.bilgi->text(),
              QStringLiteral("Bilgi: %") + y.toString(25.0, 'f', 2) + QStringLiteral("  İndirilen: ")
                  + y.toString(1.0, 'f', 2) + QLatin1Char('/') + y.toString(4.0, 'f', 2) + QStringLiteral(" Mb"));
    EXPECT_EQ(d.ProgressBar1->maximum(), 4 * 1024 * 1024);
    EXPECT_EQ(d.ProgressBar1->value(), 1024 * 1024);
}

class DosyaIndirYeniSurum : public DosyaIndir
{
protected:
    static void SetUpTestSuite()
    {
        // The server is started with --client-version 7, so a login from this client meets a
        // different version and leads to the download.
        s_sunucu = sunucuBaslat({ QStringLiteral("--client-version"), QStringLiteral("7") });
    }
    static void TearDownTestSuite() { s_sunucu.reset(); }
    void SetUp() override { baslat(*s_sunucu); }
    static std::unique_ptr<ServerProcess> s_sunucu;
};
std::unique_ptr<ServerProcess> DosyaIndirYeniSurum::s_sunucu;

TEST_F(DosyaIndirYeniSurum, LoginOfAnotherVersionDownloadsAndEnds)
{
    // BAYI3 is registered on this suite's server before the login form is used.
    kaydet(*s_sunucu, "BAYI3");
    Tgirisform g;
    g.bagim = &bagc;
    g.Bilgim = &sbilgi;
    g.show();
    // The edits are cleared first, so keyClicks types into empty fields instead of appending to
    // prefilled text.
    g.adi->clear();
    g.sifre->clear();
    QTest::keyClicks(g.adi, "BAYI3");
    QTest::keyClicks(g.sifre, "1234");
    QTest::mouseClick(g.Button1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!bitisler.empty()); }, 20000));
    EXPECT_EQ(bitisler.front(), 0);
    ASSERT_EQ(baslatmalar.size(), 1u);
    // The announcement seen at start time ends in "7-6", showing that the dialog was built with
    // the server's version 7.
    EXPECT_TRUE(baslatmalar[0].duyuru.endsWith(QStringLiteral("7-6")));
    EXPECT_EQ(baslatmalar[0].argumanlar, QStringList { QStringLiteral("/silent") });
    EXPECT_EQ(sbilgi.FVersion, 7);
    // The login form is not accepted; the download and its exit replace a normal login.
    EXPECT_NE(g.result(), int(QDialog::Accepted));
}

} // namespace
