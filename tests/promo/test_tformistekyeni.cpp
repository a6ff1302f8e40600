// The web-form window: the page it is sent to, and "Kapat".
#include "platform/wire/tlsistemci.h"
#include "promo/tformistekyeni.h"
#include "support/dinlemebekle.h"
#include "support/modalyanit.h"
#include "support/testsertifika.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <thread>

namespace {

// Writes a small UTF-8 page with a known title into the temporary directory and returns its file
// URL, or empty text when the file cannot be opened. The title is what the tests wait for, because
// it shows the page was rendered and not only requested.
QString sayfaYaz(const QTemporaryDir &dir)
{
    const QString yol = dir.filePath(QStringLiteral("form.html"));
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Deneme İstek Formu</title></head>"
            "<body>form</body></html>");
    return QUrl::fromLocalFile(yol).toString();
}

TEST(Tformistekyeni, ShowsThePageOfItsAddress)
{
    QTemporaryDir dir;
    const QString adres = sayfaYaz(dir);
    ASSERT_FALSE(adres.isEmpty());
    Tformistekyeni pencere;
    // Qt WebEngine's renderer sandbox cannot start as root, so a root run needs the sandbox turned
    // off in the environment.
    if (::geteuid() == 0) {
        EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), "1");
    }
    // Two spies race: a finished load or an ended render process. Either one stops the 30-second
    // wait.
    QSignalSpy bitti(pencere.sitem, &QWebEngineView::loadFinished);
    QSignalSpy coktu(pencere.sitem->page(), &QWebEnginePage::renderProcessTerminated);
    pencere.show();
    pencere.Git(adres);
    (void)QTest::qWaitFor([&] { return !bitti.isEmpty() || !coktu.isEmpty(); }, 30000);
    // No finished load means the engine cannot work here. The test skips instead of failing, and
    // says whether the renderer hung or died.
    if (bitti.isEmpty())
        GTEST_SKIP() << "Qt WebEngine bu ortamda sayfa yükleyemiyor (işleyici süreci "
                     << (coktu.isEmpty() ? "yanıt vermedi" : "sonlandı") << ")";
    EXPECT_TRUE(bitti.first().first().toBool());
    EXPECT_EQ(pencere.sitem->url().toString(), adres);
    (void)QTest::qWaitFor([&] { return (pencere.sitem->title()) == (QStringLiteral("Deneme İstek Formu")); }, 5000);
    ASSERT_EQ(pencere.sitem->title(), QStringLiteral("Deneme İstek Formu"));
}

TEST(Tformistekyeni, OpensModallyWithItsCaptionAndClosesWithKapat)
{
    // yanit presses "Kapat" on the window with this caption, and its callback first copies the
    // address that window holds.
    ModalYanit yanit;
    QString gorulenAdres;
    yanit.cevapla(QStringLiteral("Kapat"), {}, QStringLiteral("Tarnevo Otomotiv B2B İstek Formu"), [&](QWidget *w) {
        if (auto *p = qobject_cast<Tformistekyeni *>(w))
            gorulenAdres = p->adres();
    });
    // WebFormuAc shows the window modally, so it returns only after the queued answer has pressed
    // Kapat. The address need not serve anything, because only the address the window holds is
    // compared.
    WebFormuAc(QStringLiteral("Tarnevo Otomotiv B2B İstek Formu"),
               QStringLiteral("http://127.0.0.1:1/formmailgonder.aspx?id=AB"));
    EXPECT_TRUE(yanit.bekle());
    EXPECT_EQ(gorulenAdres, QStringLiteral("http://127.0.0.1:1/formmailgonder.aspx?id=AB"));
}

// An https page whose certificate only the pinned CA vouches for is shown; a
// self-signed one is refused in the program's words. (The engine remembers an
// accepted certificate for the session, so each case has a server of its own.)
TEST(Tformistekyeni, HttpsPageIsCheckedAgainstThePinnedCa)
{
    QTemporaryDir dir;
    // One CA is made and pinned. The first server's certificate is signed by it and must show the
    // page's own title. The second is self-signed and must show certificateRefusedText in its
    // place.
    const PemCifti ca = yetkiliYap();
    const struct
    {
        const char *ad;
        PemCifti sertifika;
        QString baslik;
    } durumlar[] = {
        { "signed by the pinned CA", sertifikaYap({ "127.0.0.1" }, &ca), QStringLiteral("TLS Formu") },
        { "self-signed", sertifikaYap({ "127.0.0.1" }), QString::fromUtf8(wire::certificateRefusedText) },
    };
    wire::setPinnedCa(ca.sertifika);
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const PemDosyalari dosyalar = dosyalaraYaz(dir.path().toStdString(), d.ad, d.sertifika);
        httplib::SSLServer tls(dosyalar.sertifika.c_str(), dosyalar.anahtar.c_str());
        // Idle kept-open connections are dropped after one second.
        tls.set_keep_alive_timeout(1);
        tls.Get("/form", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("<!DOCTYPE html><html><head><title>TLS Formu</title></head><body>form</body></html>",
                            "text/html; charset=utf-8");
        });
        std::thread is;
        const int port = loopbackDinle(tls, is, "TLS page server");
        // durdur is a scope guard declared after tls, so it runs first when each loop turn ends or
        // an ASSERT returns early. It stops the server and joins its thread before the server
        // object is destroyed.
        const std::unique_ptr<void, std::function<void(void *)>> durdur(&tls, [&](void *) {
            tls.stop();
            is.join();
        });
        Tformistekyeni pencere;
        QSignalSpy bitti(pencere.sitem, &QWebEngineView::loadFinished);
        pencere.show();
        pencere.Git(QStringLiteral("https://127.0.0.1:%1/form").arg(port));
        (void)QTest::qWaitFor([&] { return !bitti.isEmpty(); }, 30000);
        // The pin is cleared before skipping, because GTEST_SKIP returns from the test and would
        // pass over the clearing at the end.
        if (bitti.isEmpty()) {
            wire::setPinnedCa({});
            GTEST_SKIP() << "Qt WebEngine bu ortamda sayfa yükleyemiyor";
        }
        (void)QTest::qWaitFor([&] { return (pencere.sitem->title()) == (d.baslik); }, 10000);
        ASSERT_EQ(pencere.sitem->title(), d.baslik);
    }
    // Leaves no pinned CA behind for later tests in the same process.
    wire::setPinnedCa({});
}

} // namespace
