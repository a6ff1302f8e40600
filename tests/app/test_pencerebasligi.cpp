// Window titles as the window manager reads them. The toolkit can add text of
// its own to a title on the way to the window system, which the widget's
// windowTitle() never shows; so the windows are shown on a real X server
// (Xvfb) and their _NET_WM_NAME is read back with xprop.
#include "app/common/mesajgoster.h"
#include "app/common/surec.h"
#include "app/tform1.h"
#include "app/tgirisform.h"
#include "support/modalyanit.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The window's title as the window manager reads it.
QString pencereYoneticisindekiAd(WId pencere)
{
    QProcess xprop;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // letters, not octal escapes
    xprop.setProcessEnvironment(ortam);
    xprop.start(QStringLiteral("xprop"),
                { QStringLiteral("-id"), QString::number(pencere), QStringLiteral("_NET_WM_NAME") });
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("<xprop did not answer>");
    const QString cikti = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype bas = cikti.indexOf(u'"'), son = cikti.lastIndexOf(u'"');
    return bas >= 0 && son > bas ? cikti.mid(bas + 1, son - bas - 1) : cikti;
}

// Runs only inside the X server started by the test below.
TEST(PencereBasligiXcb, DISABLED_TitlesAsTheWindowManagerReadsThem)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    setSurecBitir([](int kod) { throw SurecBitti { kod }; });
    TForm1::setGirisAdimi([](Connection &, TSonucBilgisi &b) {
        b.FDisip = QStringLiteral("203.0.113.7");
        b.FMusteriTipi = 3;
        return true;
    });
    {
        TForm1 pencere;
        pencere.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
        EXPECT_EQ(pencereYoneticisindekiAd(pencere.winId()), QStringLiteral("Tarnevo Otomotiv B2B Programı"));

        Tgirisform giris(nullptr);
        giris.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&giris));
        EXPECT_EQ(pencereYoneticisindekiAd(giris.winId()), QStringLiteral("Giriş"));
        giris.hide();

        // A narrow message box: its kind's caption alone.
        QString kutuAdi;
        ModalYanit yanit;
        yanit.cevapla(QStringLiteral("Tamam"), QStringLiteral("Satır silindi !"), QStringLiteral("Bilgi"),
                      [&](QWidget *kutu) {
                          QTest::qWaitForWindowExposed(kutu->windowHandle());
                          kutuAdi = pencereYoneticisindekiAd(kutu->winId());
                      });
        BilgiGoster(QStringLiteral("Satır silindi !"), &pencere);
        EXPECT_TRUE(yanit.bekle());
        EXPECT_EQ(kutuAdi, QStringLiteral("Bilgi"));
        pencere.hide();
    }
    TForm1::setGirisAdimi({});
    setSurecBitir({});
}

TEST(PencereBasligi, WindowManagerShowsExactlyTheWindowTitles)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        GTEST_SKIP() << "Xvfb or xprop is missing (scripts/setup installs xvfb and x11-utils)";

    // Xvfb picks a free display itself and writes its number to our pipe.
    QProcess sunucu;
    sunucu.start(xvfb,
                 { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("1280x1024x24") });
    ASSERT_TRUE(sunucu.waitForStarted(10000));
    QByteArray ekran;
    for (int i = 0; i < 100 && !ekran.contains('\n'); ++i) {
        sunucu.waitForReadyRead(100);
        ekran += sunucu.readAllStandardOutput();
    }
    ASSERT_TRUE(ekran.contains('\n')) << "Xvfb gave no display number";

    QProcess icerde;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(ekran.trimmed()));
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No OpenGL: titles do not need it, and Mesa's driver, unloaded at exit,
    // leaves allocations that a leak checker can neither attribute nor suppress.
    ortam.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    icerde.setProcessEnvironment(ortam);
    icerde.setProcessChannelMode(QProcess::MergedChannels);
    icerde.start(QCoreApplication::applicationFilePath(),
                 { QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=PencereBasligiXcb.DISABLED_TitlesAsTheWindowManagerReadsThem") });
    const bool bitti = icerde.waitForFinished(120000);
    if (!bitti)
        icerde.kill();
    const QString cikti = QString::fromUtf8(icerde.readAll());
    sunucu.terminate();
    sunucu.waitForFinished(5000);
    ASSERT_TRUE(bitti) << cikti.toStdString();
    EXPECT_EQ(icerde.exitCode(), 0) << cikti.toStdString();
    EXPECT_TRUE(cikti.contains(QStringLiteral("[  PASSED  ] 1 test"))) << cikti.toStdString();
}

} // namespace
