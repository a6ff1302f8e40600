// Ticker, banners, badges, opening slides, notifications and the mail and
// request windows against a tarnevooto-server of their own; what the window
// should show is asked of the server on a connection of the test.
#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "app/common/makine.h"
#include "app/common/surec.h"
#include "app/tform1.h"
#include "bayisunucusu.h"
#include "platform/kayanserit.h"
#include "platform/wire/gericagrikanali.h"
#include "promo/sekmerozeti.h"
#include "promo/tacilisreklam.h"
#include "promo/tanitimyukleyici.h"
#include "promo/tgeribildirim.h"
#include "promo/tkullanicikayit.h"
#include "promo/tmailform.h"
#include "server/akisoku.h"
#include "server/tservermethods1client.h"
#include "sunucudangiris.h"
#include "support/modalyanit.h"
#include "support/serverprocess.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include <unistd.h>

namespace {

// A picture of the widget into the folder TANITIM_PNG names, when it does.
// `kayma`: ms to let the bands scroll in first.
void resmiAl(QWidget *w, const QString &ad, int kayma = 0)
{
    const QByteArray k = qgetenv("TANITIM_PNG");
    // Without TANITIM_PNG the function returns at once, so the `kayma` wait costs nothing in
    // ordinary runs.
    if (k.isEmpty())
        return;
    QTest::qWait(kayma);
    // processEvents lets pending paints finish before grab() takes the picture.
    QApplication::processEvents();
    w->grab().save(QDir(QString::fromLocal8Bit(k)).filePath(ad + QStringLiteral(".png")));
}

class TanitimTest : public BayiSunucusu<TanitimTest>
{
public:
    // Short held polls, so that the test crosses empty ones too.
    static QStringList sunucuSecenekleri() { return { QStringLiteral("--callback-hold"), QStringLiteral("2000") }; }

protected:
    void SetUp() override
    {
        // General error reports are collected into raporlar instead of being shown. TearDown fails
        // the test if any were made.
        setSurecBitir([](int kod) { throw SurecBitti { kod }; });
        baglantikontrol::setBekle([](std::chrono::milliseconds) {});
        setGenelHataRaporu([this](const QString &m) { raporlar << m; });
        // This is the test's own connection to the fixture's server, kept apart from the window's,
        // so expected values can be asked for directly.
        bag.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        bag.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
        GirisliBaglanti(bag);
        ASSERT_TRUE(BaglantiKontrol(bag, false));
        {
            TServerMethods1Client p(&bag);
            // The workstation's session record is copied into oturum. Dialogs opened without the
            // main window and BalonGetir use this copy.
            oturum.Kopyala(*p.BuyukGetir(BilgisayarIdAl()));
        }
        // The connection is closed after SetUp. Tests reopen it through BaglantiKontrol when they
        // need it.
        bag.close();
    }
    void TearDown() override
    {
        pencere.reset();
        TForm1::setGirisAdimi({});
        setAcilisReklamAcici({});
        setSurecBitir({});
        setGenelHataRaporu({});
        baglantikontrol::setBekle({});
        // Reports are checked last, so any raised while the window was being destroyed are counted
        // too.
        EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u'\n').toStdString();
    }

    // A command of the server's staff; its standard output.
    static QString komut(const QStringList &args)
    {
        QProcess p;
        // The server executable runs with the given arguments plus --db pointing at the fixture's
        // database. A timeout or a non-zero exit fails the test, but stdout is still returned.
        p.start(QStringLiteral(TARNEVO_SERVER_EXE), args + QStringList { QStringLiteral("--db"), sunucu->database() });
        EXPECT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << args.join(u' ').toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The main window logged in; the slides are counted, not shown, unless `slaytlar`.
    TForm1 &olustur(bool slaytlar = false)
    {
        SunucudanGirisKur(sunucu->port());
        if (slaytlar)
            setAcilisReklamAcici({});
        else
            setAcilisReklamAcici([this](QWidget *, const TSonucBilgisi &, const Connection &) {
                ++slaytAcilisi;
                return std::optional<QString>();
            });
        pencere = std::make_unique<TForm1>();
        pencere->resize(1366, 768);
        pencere->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pencere.get()));
        return *pencere;
    }
    bool yuklemeBitti(int sayi = 1)
    {
        // The wait ends once at least `sayi` loading runs have been counted and none is in
        // progress, giving up after 10 s.
        return QTest::qWaitFor(
            [&] { return pencere->tanitim->calismaSayisi() >= sayi && !pencere->tanitim->yukleniyor(); }, 10000);
    }
    QString sekme(QWidget *sayfa) const
    {
        return pencere->sPageControl1->tabText(pencere->sPageControl1->indexOf(sayfa));
    }
    static QString kayanMetin(const TForm1 &w)
    {
        // The text of the ticker's first item, or an empty string when it has none.
        return w.kayanyazi->ogeler().isEmpty() ? QString() : w.kayanyazi->ogeler().first().metin;
    }

    std::unique_ptr<TForm1> pencere;
    TSonucBilgisi oturum;
    Connection bag;
    QStringList raporlar;
    int slaytAcilisi = 0;
};

} // namespace

TEST_F(TanitimTest, LoginLoadsTickerBannersAndBadgesAndNotificationsReloadThem)
{
    // What the server holds, asked on a connection of the test.
    QString yazi;
    QByteArray serit;
    QList<double> balon;
    ASSERT_TRUE(BaglantiKontrol(bag, false));
    {
        TServerMethods1Client p(&bag);
        yazi = p.KayanYaziGetir();
        qint64 boy = 0;
        // AkisOku reads `boy` bytes from the stream. A failed read leaves serit empty.
        QIODevice *a = p.BannerResimVer2(boy);
        serit = AkisOku(a, boy).value_or(QByteArray());
        const ResultTable *t = p.BalonGetir(std::make_unique<TSonucBilgisi>(oturum));
        ASSERT_EQ(t->rowCount(), 1);
        // BalonGetir's single row holds the five badge values in columns 0 to 4. They are compared
        // with the tab captions below.
        for (int k = 0; k < 5; ++k)
            balon << t->asDouble(0, k);
    }
    bag.close();
    ASSERT_FALSE(yazi.isEmpty());

    TForm1 &w = olustur();
    ASSERT_TRUE(yuklemeBitti());
    EXPECT_EQ(kayanMetin(w), yazi);
    EXPECT_EQ(w.kayanyazi->ogeler().first().stil, KayanSerit::Stil::Html);
    EXPECT_TRUE(w.kayanyazi->zamanlayiciCalisiyor());
    ASSERT_NE(w.RxGIFAnimator1->movie(), nullptr);
    EXPECT_EQ(w.RxGIFAnimator1->movie()->state(), QMovie::Running);
    EXPECT_EQ(w.RxGIFAnimator1->movie()->frameCount(), 3);
    EXPECT_EQ(w.RxGIFAnimator1->size(), QSize(409, 100));
    // The strip is exactly as tall as the picture the server sends, which is 40 px.
    EXPECT_EQ(w.RxGIFAnimator2->height(), QImage::fromData(serit).height());
    EXPECT_EQ(w.RxGIFAnimator2->height(), 40);
    EXPECT_TRUE(w.RealTimeMarquee1->isVisible());
    EXPECT_TRUE(w.RealTimeMarquee1->zamanlayiciCalisiyor());
    EXPECT_EQ(w.RealTimeMarquee1->height(), 60);
    // Panel5 is expected to be the marquee's 60 px plus the strip's 40 px, that is 100.
    EXPECT_EQ(w.Panel5->height(), 60 + 40);
    EXPECT_EQ(sekme(w.ssepet), RozetBasligi(qint64(balon[0]), QStringLiteral("Sepet")));
    EXPECT_EQ(sekme(w.syeniler), RozetBasligi(qint64(balon[1]), QStringLiteral("Yeni Stoklar")));
    EXPECT_EQ(sekme(w.skampanyali), RozetBasligi(qint64(balon[2]), QStringLiteral("Kampanyalı")));
    EXPECT_EQ(sekme(w.sTabSheetduyuru), RozetBasligi(qint64(balon[3]), QStringLiteral("Duyurular")));
    // The fifth value goes through RozetSayisi instead of a plain cast to qint64.
    EXPECT_EQ(sekme(w.sTabbakiyeler), RozetBasligi(RozetSayisi(balon[4]), QStringLiteral("Bakiyeler")));
    // The server holds five slides, and the hook counted one opening at login.
    EXPECT_EQ(w._acilisadet, 5);
    EXPECT_EQ(slaytAcilisi, 1);
    // The 14 s wait happens only when TANITIM_PNG is set, because resmiAl returns before waiting
    // otherwise.
    resmiAl(&w, QStringLiteral("anapencere"), 14000);

    // The wholesaler changes the ticker and notifies.
    ASSERT_TRUE(w.DSClientCallbackChannelManager1->kanal());
    // The test waits until the callback channel reports that it is registered, and only then sends
    // a notify.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.DSClientCallbackChannelManager1->kanal()->kayitli(); }, 5000));
    const QString yeni = QStringLiteral("YENİ <b>duyuru</b>");
    komut({ QStringLiteral("ticker"), yeni });
    QElapsedTimer sure;
    sure.start();
    komut({ QStringLiteral("notify") });
    EXPECT_TRUE(QTest::qWaitFor([&] { return kayanMetin(w) == yeni; }, 10000)) << kayanMetin(w).toStdString();
    // The delay from notify to the new ticker text is printed, not asserted.
    std::cout << "notify -> ticker shown: " << sure.elapsed() << " ms" << std::endl;
    ASSERT_TRUE(yuklemeBitti(2));
    // The slides were seen and the count did not change: they do not come again.
    EXPECT_EQ(slaytAcilisi, 1);

    // Several notifications in a row: a bounded number of runs, not one per notification piling up.
    const int once = w.tanitim->calismaSayisi();
    // Four notifications in a row may cause at most four more runs, checked after 3 s and after at
    // least one run has finished.
    for (int i = 0; i < 4; ++i)
        komut({ QStringLiteral("notify") });
    QTest::qWait(3000);
    ASSERT_TRUE(yuklemeBitti(once + 1));
    EXPECT_LE(w.tanitim->calismaSayisi() - once, 4);

    // The strip removed, and a new slide: the strip collapses and the slides come again.
    komut({ QStringLiteral("banner"), QStringLiteral("2"), QStringLiteral("--clear") });
    const QString eklendi = komut({ QStringLiteral("slide"), QStringLiteral("add"), QStringLiteral("Yeni Slayt"),
                                    QStringLiteral("-"), QStringLiteral("FREN") });
    komut({ QStringLiteral("notify") });
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.RxGIFAnimator2->height() == 0; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return slaytAcilisi == 2; }, 10000));
    EXPECT_EQ(w._acilisadet, 6);
    EXPECT_EQ(sekme(w.sTabSheetduyuru), QStringLiteral("6=Duyurular"));

    // The server as the other tests expect it.
    QTemporaryDir gecici;
    const QString dosya = gecici.filePath(QStringLiteral("serit.gif"));
    QFile f(dosya);
    // The strip bytes saved before the test are written to a temporary file and uploaded again.
    // The added slide is removed by the part of its add output after ':'.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(serit) == serit.size());
    f.close();
    komut({ QStringLiteral("banner"), QStringLiteral("2"), dosya });
    komut({ QStringLiteral("slide"), QStringLiteral("remove"), eklendi.section(u':', 1).trimmed() });
    komut({ QStringLiteral("ticker"), yazi });
}

TEST_F(TanitimTest, RefreshesAskedDuringARunBecomeOneMoreRun)
{
    TForm1 &w = olustur();
    ASSERT_TRUE(yuklemeBitti());
    // The first call starts a run, and the five calls during it collapse into one more run. With
    // the login run that makes 3.
    w.GeriBildirimAlQue();
    EXPECT_TRUE(w.tanitim->yukleniyor());
    for (int i = 0; i < 5; ++i)
        w.GeriBildirimAlQue();
    ASSERT_TRUE(yuklemeBitti(3));
    // Waiting a further 200 ms shows that no fourth run follows.
    QTest::qWait(200);
    EXPECT_EQ(w.tanitim->calismaSayisi(), 3);

    // Bytes that are no picture change nothing; the corner keeps its animation.
    QMovie *film = w.RxGIFAnimator1->movie();
    ASSERT_NE(film, nullptr);
    // None of these byte arrays is a usable picture, so the corner keeps its movie, the strip
    // stays 40 px and Panel5 stays 100.
    w.tanitim->koseBanneriGoster(QByteArray(5000, 'x'));
    w.tanitim->seritBanneriGoster(QByteArray("no gif"));
    w.tanitim->altBanneriGoster(QByteArray("BM but short"));
    EXPECT_EQ(w.RxGIFAnimator1->movie(), film);
    EXPECT_EQ(w.RxGIFAnimator2->height(), 40);
    EXPECT_EQ(w.Panel5->height(), 100);
    // An empty answer: the strip and the bottom banner go, the ticker stays.
    w.tanitim->seritBanneriGoster(std::nullopt);
    w.tanitim->altBanneriGoster(std::nullopt);
    EXPECT_EQ(w.RxGIFAnimator2->height(), 0);
    EXPECT_EQ(w.Panel5->height(), 40);
    EXPECT_FALSE(w.RealTimeMarquee1->isVisible());
    EXPECT_FALSE(w.RealTimeMarquee1->zamanlayiciCalisiyor());
    // An empty ticker text: running with no item.
    w.tanitim->kayanYaziGoster(QStringLiteral("   "));
    EXPECT_TRUE(w.kayanyazi->ogeler().isEmpty());
    EXPECT_TRUE(w.kayanyazi->isActive());
}

TEST_F(TanitimTest, ServerDownAtStartShowsTheConnectionMessageOnce)
{
    QTcpServer bos;
    // Listening on an ephemeral port and then closing it leaves a port number that refuses
    // connections.
    ASSERT_TRUE(bos.listen(QHostAddress::LocalHost));
    const quint16 kapali = bos.serverPort();
    bos.close();
    QStringList mesajlar;
    // Messages are collected instead of shown, so the test can count them.
    baglantikontrol::setMesajGoster([&](const QString &m) { mesajlar << m; });
    // The login step is accepted without the server. The connection points at the closed port and
    // the session comes from the fixture's copy.
    TForm1::setGirisAdimi([&](Connection &bagc, TSonucBilgisi &sbilgi) {
        bagc.setParam(QStringLiteral("Port"), QString::number(kapali));
        sbilgi.Kopyala(oturum);
        sbilgi.FDisip = QStringLiteral("127.0.0.1");
        return true;
    });
    // The window is never shown; its loading run goes ahead anyway and fails to connect.
    pencere = std::make_unique<TForm1>();
    ASSERT_TRUE(yuklemeBitti());
    QTest::qWait(100);
    baglantikontrol::setMesajGoster({});
    // The list holds exactly one entry, equal to baglantikontrol::mesaj, so the connection failure
    // is reported once.
    EXPECT_EQ(mesajlar, QStringList { QString::fromUtf8(baglantikontrol::mesaj) });
    EXPECT_TRUE(pencere->kayanyazi->ogeler().isEmpty());
    EXPECT_EQ(pencere->RxGIFAnimator1->movie(), nullptr); // the designed picture stays
    EXPECT_FALSE(pencere->RxGIFAnimator1->pixmap().isNull());
    // With no answer from the server, no slides are counted.
    EXPECT_EQ(pencere->_acilisadet, 0);
}

TEST_F(TanitimTest, SlidesBrowseInOrderAndLoadsNeverOverlap)
{
    QStringList basliklar;
    // The slide titles are fetched on the test's connection, so the dialog's labels can be
    // compared with them.
    ASSERT_TRUE(BaglantiKontrol(bag, false));
    {
        TServerMethods1Client p(&bag);
        for (const TAcilisEkran &e : p.AcilisEkranlarVer2()->FEkranlar)
            basliklar << e.FBaslik;
    }
    bag.close();
    ASSERT_EQ(basliklar.size(), 5);

    QWidget sahip;
    sahip.resize(1000, 800);
    sahip.show();
    Tacilisreklam d(&sahip);
    d.Ac(oturum, bag);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The wait lasts until the first slide has loaded and no load is in flight.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.yuklenenSayisi() == 1 && !d.yukleniyor(); }, 5000));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("1 / 5"));
    EXPECT_EQ(d.Label1->text(), basliklar[0]);
    EXPECT_EQ(d.arama, QStringLiteral("#KAMPANYA#"));
    EXPECT_EQ(d.cxImage1->resim().size(), QSize(605, 405));
    EXPECT_EQ(d.size(), QSize(606, 480));
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    resmiAl(&d, QStringLiteral("slaytlar"));

    // The first slide has no previous one.
    QTest::keyClick(&d, Qt::Key_Left);
    EXPECT_FALSE(d.yukleniyor());
    EXPECT_EQ(d.sirasi, 1);

    // Three steps at once: the load in flight ends, then only the newest runs.
    QTest::keyClick(&d, Qt::Key_Right);
    EXPECT_TRUE(d.yukleniyor());
    EXPECT_FALSE(d.Button2->isEnabled());
    QTest::keyClick(&d, Qt::Key_Right);
    QTest::keyClick(&d, Qt::Key_Right);
    EXPECT_EQ(d.Label2->text(), QStringLiteral("4 / 5"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.yukleniyor() && d.Button2->isEnabled(); }, 5000));
    // Only three loads happened: slide 1, slide 2 (already in flight) and slide 4. Slide 3 was
    // skipped.
    EXPECT_EQ(d.yuklenenSayisi(), 3);
    EXPECT_EQ(d.Label1->text(), basliklar[3]);
    EXPECT_EQ(d.Label2->text(), QStringLiteral("4 / 5"));

    d.Button2->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.yukleniyor(); }, 5000));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("5 / 5"));
    // On slide 5, Button2 starts no load and sirasi stays at 5.
    d.Button2->click(); // the last has no next one
    EXPECT_FALSE(d.yukleniyor());
    EXPECT_EQ(d.sirasi, 5);

    // The zoom enlarges the picture; the wheel moves the bar too.
    d.zoom->setValue(200);
    EXPECT_EQ(d.cxImage1->yakinlik(), 200);

    // A blank keyword: the click only closes.
    d.arama = QStringLiteral("  ");
    QTest::mouseClick(d.cxImage1, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());

    // Any other key closes with Cancel.
    Tacilisreklam d2(&sahip);
    d2.show();
    QTest::keyClick(&d2, Qt::Key_A);
    EXPECT_EQ(d2.result(), QDialog::Rejected);
    EXPECT_FALSE(d2.isVisible());
}

TEST_F(TanitimTest, ASlideClickedOpensItsKeywordInTheMainWindow)
{
    TForm1 &w = olustur(true);
    // Goes to slide `n`, then clicks its picture.
    auto tikla = [](int n) {
        // The returned action runs on the modal dialog. It waits for the first load, steps right
        // n−1 times (waiting after each step), then clicks the picture.
        return [n](QWidget *m) {
            auto *d = qobject_cast<Tacilisreklam *>(m);
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return d->yuklenenSayisi() >= 1 && !d->yukleniyor(); }, 5000));
            for (int i = 1; i < n; ++i) {
                QTest::keyClick(d, Qt::Key_Right);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !d->yukleniyor(); }, 5000));
            }
            QTest::mouseClick(d->cxImage1, Qt::LeftButton);
        };
    };
    ModalYanit yanit;
    // The start-up dialog is answered by clicking slide 2; the main window then moves to the
    // syeniler page.
    yanit.cevapla({}, {}, {}, tikla(2)); // "#YENİ#", at start-up
    ASSERT_TRUE(yanit.bekle(15000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.sPageControl1->currentWidget() == w.syeniler; }, 5000));

    // The seen flag is cleared so that AcilisReklamGoster opens the dialog again.
    w._acilisgoruldu = false;
    yanit.cevapla({}, {}, {}, tikla(1)); // "#KAMPANYA#"
    w.tanitim->AcilisReklamGoster();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(w.sPageControl1->currentWidget(), w.skampanyali);

    w._acilisgoruldu = false;
    yanit.cevapla({}, {}, {}, tikla(3)); // a catalogue word
    w.tanitim->AcilisReklamGoster();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(w.araedit->text(), QStringLiteral("FREN"));
    EXPECT_EQ(w.sPageControl1->currentWidget(), w.sstoklistesi);
    // The keyword is put into the search edit and a search starts. The edit becomes enabled again
    // when that search ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.araedit->isEnabled(); }, 10000)); // the search has ended
}

TEST_F(TanitimTest, MailWindowChecksSendsTwiceAndReportsAFailureOnce)
{
    // Mails already in the outbox with this subject are counted first, so the check below adds 2
    // to that count.
    const int once = komut({ QStringLiteral("outbox") }).count(QStringLiteral("Kampanya sorusu"));
    Tmailform f;
    f.Ac(oturum, bag);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Mail Gönder"));
    EXPECT_EQ(QApplication::focusWidget(), f.baslik);

    ModalYanit yanit;
    // A title of blanks only is refused with a warning, and focus goes back to the title field.
    f.baslik->setText(QStringLiteral("   "));
    yanit.cevapla(QStringLiteral("Tamam"), QStringLiteral("Lütfen Başlık Giriniz !"), QStringLiteral("Uyarı"));
    f.gonder->click();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(f.focusWidget(), f.baslik);

    f.baslik->setText(QStringLiteral("Kampanya sorusu"));
    // A body of blanks and newlines only is refused the same way, with focus on the body.
    f.konu->setPlainText(QStringLiteral(" \n "));
    yanit.cevapla(QStringLiteral("Tamam"), QStringLiteral("Lütfen Konu Giriniz !"), QStringLiteral("Uyarı"));
    f.gonder->click();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(f.focusWidget(), f.konu);

    f.konu->setPlainText(QStringLiteral("a b\nc"));
    for (int i = 0; i < 2; ++i) {
        yanit.cevapla(QStringLiteral("Tamam"), QStringLiteral("Mail Gönderildi !"), QStringLiteral("Bilgi"));
        f.gonder->click();
        // During a send, Gönder is disabled and Kapat does not close the window.
        EXPECT_FALSE(f.gonder->isEnabled());
        f.kapat->click(); // no closing during a send
        EXPECT_TRUE(f.isVisible());
        ASSERT_TRUE(yanit.bekle());
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.gonder->isEnabled(); }, 2000));
    }
    resmiAl(&f, QStringLiteral("mail"));
    const QString kutu = komut({ QStringLiteral("outbox") });
    EXPECT_EQ(kutu.count(QStringLiteral("Kampanya sorusu")), once + 2);
    // The body's two lines "a b" and "c" appear in the outbox as "a b",c.
    EXPECT_TRUE(kutu.contains(QStringLiteral(R"("a b",c)"))) << kutu.toStdString();

    // The server unreachable: the failure once, and "Gönder" usable again.
    QTcpServer bos;
    ASSERT_TRUE(bos.listen(QHostAddress::LocalHost));
    // The port is set while it is still bound and closed right after, so by the send nothing
    // answers there.
    f.con->setParam(QStringLiteral("Port"), QString::number(bos.serverPort()));
    bos.close();
    yanit.cevapla(QStringLiteral("Tamam"), QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"),
                  QStringLiteral("Hata"));
    f.gonder->click();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.gonder->isEnabled(); }, 2000));
    QTest::qWait(100);
    // Two warnings, two "Mail Gönderildi" messages and one failure make 5, so the failure was
    // shown exactly once.
    EXPECT_EQ(yanit.gorulenler().size(), 5);
    f.kapat->click();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(TanitimTest, RequestFormIsPrefilledChecksItsFieldsAndSends)
{
    TMobilCariBilgisi cari;
    ASSERT_TRUE(BaglantiKontrol(bag, false));
    {
        TServerMethods1Client p(&bag);
        // The customer record is fetched on the test's connection, so the pre-filled fields can be
        // compared with it.
        cari.Kopyala(*p.MobilCariBilgisiGetir(0, BilgisayarIdAl()));
    }
    bag.close();

    Tkullanicikayit k;
    k.Ac(oturum, bag);
    k.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k));
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Şifre Değiştirme İsteği"));
    EXPECT_EQ(k.lblid->text(), QStringLiteral("Bilgisayar ID: ") + BilgisayarIdAl());
    EXPECT_EQ(k.kullaniciadi->text(), oturum.FADI);
    EXPECT_EQ(k.firmaadi->text(), oturum.FCariAdi);
    EXPECT_EQ(k.adres1->text(), cari.FADRES1);
    EXPECT_EQ(k.ilce->text(), cari.FILCE);
    EXPECT_EQ(k.sehir->text(), cari.FSEHIR);
    EXPECT_EQ(k.telefon->text(), cari.FTEL1);
    EXPECT_EQ(k.vn->text(), cari.FVERGINO);
    EXPECT_TRUE(k.yetkili->text().isEmpty());
    EXPECT_TRUE(k.sifre->text().isEmpty());
    // A non-empty address keeps the comparison above from passing on two empty strings.
    ASSERT_FALSE(k.adres1->text().isEmpty());
    resmiAl(&k, QStringLiteral("istek"));

    k.sifre->setText(QStringLiteral("yeni1234"));
    k.mail->setText(QStringLiteral("bayi@ornek.example"));
    ModalYanit yanit;
    // The expected text has the double blank exactly as the window shows it. The missing contact
    // person is reported and focus goes to that field.
    yanit.cevapla(QStringLiteral("Tamam"), QStringLiteral("Yetkili  boş olamaz !"), QStringLiteral("Uyarı"));
    k.gonder->click();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(k.focusWidget(), k.yetkili);

    k.yetkili->setText(QStringLiteral("Ahmet Usta"));
    yanit.cevapla(QStringLiteral("Tamam"), QStringLiteral("İsteğiniz Gönderildi!"), QStringLiteral("Bilgi"));
    k.gonder->click();
    ASSERT_TRUE(yanit.bekle());
    const QString kutu = komut({ QStringLiteral("outbox") });
    EXPECT_TRUE(kutu.contains(QStringLiteral("Ahmet Usta"))) << kutu.toStdString();
    // The window stays open after a successful send.
    EXPECT_TRUE(k.isVisible());
}

TEST_F(TanitimTest, MenuOpensTheMailAndRequestWindows)
{
    TForm1 &w = olustur();
    ASSERT_TRUE(yuklemeBitti());
    ModalYanit yanit;
    // M1 opens the mail window and N4 the request window; each is closed with its Kapat button.
    yanit.cevapla(QStringLiteral("Kapat"), {}, QStringLiteral("Mail Gönder"));
    w.M1->trigger();
    ASSERT_TRUE(yanit.bekle());
    yanit.cevapla(QStringLiteral("Kapat"), {}, QStringLiteral("Şifre Değiştirme İsteği"));
    w.N4->trigger();
    ASSERT_TRUE(yanit.bekle());
}

// A measurement, run on request (TANITIM_OLCUM=1): the processor time the idle
// main window takes with the ticker, the bottom banner and the animated corner
// banner running, over 10 s.
TEST_F(TanitimTest, ProcessorTimeOfTheIdleWindow)
{
    if (qEnvironmentVariableIsEmpty("TANITIM_OLCUM"))
        GTEST_SKIP() << "a 10 s measurement; set TANITIM_OLCUM=1 to run it";
    TForm1 &w = olustur();
    ASSERT_TRUE(yuklemeBitti());
    ASSERT_TRUE(w.kayanyazi->zamanlayiciCalisiyor());
    ASSERT_TRUE(w.RealTimeMarquee1->zamanlayiciCalisiyor());
    ASSERT_EQ(w.RxGIFAnimator1->movie()->state(), QMovie::Running);
    // A 1 s wait lets start-up work settle before the measurement begins.
    QTest::qWait(1000);
    // utime + stime of this process, in clock ticks (fields 14 and 15 of /proc/self/stat).
    auto islemciZamani = [] {
        QFile f(QStringLiteral("/proc/self/stat"));
        if (!f.open(QIODevice::ReadOnly))
            return -1LL;
        const QByteArray s = f.readAll();
        // Parsing starts after the last ')', because the command name may contain blanks; the +2
        // skips ") ". Index 11 is then utime (field 14) and index 12 is stime (field 15).
        const QList<QByteArray> alanlar = s.mid(s.lastIndexOf(')') + 2).split(' ');
        return alanlar.value(11).toLongLong() + alanlar.value(12).toLongLong();
    };
    const long long bas = islemciZamani();
    QElapsedTimer sure;
    sure.start();
    QTest::qWait(10000);
    const double saniye = sure.elapsed() / 1000.0;
    // Ticks divided by clock ticks per second give processor seconds, scaled to the elapsed time.
    // For example, 250 ticks at 100 Hz over 10 s give 25 %.
    const double yuzde = 100.0 * (islemciZamani() - bas) / double(sysconf(_SC_CLK_TCK)) / saniye;
    std::cout << "idle main window, ticker + bottom banner + corner GIF: " << yuzde << " % of one core over " << saniye
              << " s (" << QGuiApplication::platformName().toStdString() << ")" << std::endl;
    EXPECT_LT(yuzde, 25.0);
}
