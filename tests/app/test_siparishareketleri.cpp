// "Sipariş Hareketleri" and "Raporlar" driven through the real main window
// against a tarnevooto-server of their own; what the windows show is checked
// against the server's own answers on a connection of the test.
#include "account/oncekisiparisler.h"
#include "account/traporform.h"
#include "account/ttumsiparisler.h"
#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "app/common/makine.h"
#include "app/common/para.h"
#include "app/common/surec.h"
#include "app/tform1.h"
#include "catalogue/stoklistesi.h"
#include "platform/grid/izgara.h"
#include "server/tservermethods1client.h"
#include "sunucudangiris.h"
#include "support/modalyanit.h"
#include "support/serverprocess.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

// A picture of the window into the folder HESAP_PNG names, when it does.
void resmiAl(QWidget *w, const QString &ad)
{
    // Screenshots are opt-in: when HESAP_PNG is unset or empty the widget is neither resized nor
    // saved.
    const QByteArray klasor = qgetenv("HESAP_PNG");
    if (klasor.isEmpty())
        return;
    // The old size is restored afterwards so a capture at 1280×720 does not change the layout the
    // test goes on checking.
    const QSize eski = w->size();
    w->resize(1280, 720);
    // Events are processed so the resize is laid out before grab() paints the widget.
    QApplication::processEvents();
    w->grab().save(QDir(QString::fromLocal8Bit(klasor)).filePath(ad + QStringLiteral(".png")));
    w->resize(eski);
}

// The column is looked up by name on each call, so callers need no column indexes.
QString metin(const ResultTable &t, int r, QStringView alan)
{
    return t.asString(r, t.columnIndex(alan));
}

double sayi(const ResultTable &t, int r, QStringView alan)
{
    return t.asDouble(r, t.columnIndex(alan));
}

} // namespace

class SiparisHareketleriTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // One server process is shared by every test in the suite, and the register command must
        // succeed before any of them runs.
        sunucu = new ServerProcess(2000);
        ASSERT_TRUE(sunucu->run({ QStringLiteral("register"), BilgisayarIdAl(), QStringLiteral("BAYI3") }));
    }
    static void TearDownTestSuite()
    {
        delete sunucu;
        sunucu = nullptr;
    }

    // Each test installs its own hooks: a forced process exit throws SurecBitti instead of ending
    // the run, connection-check waits return at once, and every general error report is collected
    // into raporlar for TearDown to check.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        setSurecBitir([](int kod) { throw SurecBitti { kod }; });
        baglantikontrol::setBekle([](std::chrono::milliseconds) {});
        setGenelHataRaporu([this](const QString &m) { raporlar << m; });
        oturum = std::make_unique<TSonucBilgisi>();
        // The session fetched by this machine's id gives FCARINO, the customer number that each
        // test's server-side expectations are built from.
        sunucuda([&](TServerMethods1Client &p) { oturum->Kopyala(*p.BuyukGetir(BilgisayarIdAl())); });
    }
    void TearDown() override
    {
        // A background load of previous orders still running is awaited before the form is
        // destroyed, so it never finishes against a deleted window.
        if (pencere)
            EXPECT_TRUE(QTest::qWaitFor([this] { return !pencere->oncekiSiparisler->yukleniyor(); }, 15000));
        pencere.reset();
        // Every hook is set back to empty because the installed lambdas capture this, which is
        // gone once the test object is destroyed.
        TForm1::setGirisAdimi({});
        setSurecBitir({});
        setGenelHataRaporu({});
        baglantikontrol::setBekle({});
        QLocale::setDefault(QLocale::c());
        // Any report still here fails the test, so a test that provokes one on purpose must clear
        // raporlar itself.
        EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u'\n').toStdString();
    }

    // Runs f on a separate, logged-in connection of the test's own, so server answers are read
    // independently of the window's connection.
    template<class F> static void sunucuda(F &&f)
    {
        Connection c;
        c.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        c.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
        GirisliBaglanti(c);
        // A failed ASSERT here returns only from sunucuda, not from the calling test.
        ASSERT_TRUE(BaglantiKontrol(c, false));
        {
            TServerMethods1Client p(&c);
            // The client lives in its own scope so it is destroyed before the connection is
            // closed.
            f(p);
        }
        c.close();
    }

    TForm1 &olustur(int tip = 0)
    {
        // The login is prepared with the server's port and the kind tip before the form is built;
        // the dealer test uses 0 and the representative tests use 1.
        SunucudanGirisKur(sunucu->port(), tip);
        pencere = std::make_unique<TForm1>();
        pencere->resize(1280, 800);
        pencere->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pencere.get()));
        return *pencere;
    }

    // Triggers the action and reads the order movements window it opens.
    struct Acilan
    {
        qint32 stokno = -1;
        std::set<qint64> satirlar; // STOKHAR_NO
        std::set<qint32> stoklar; // STOK_STOKNO
        bool durumGorunur = false, durumSunulur = false, eldekiGorunur = false;
        QString baslik;
    };
    // The answer for a window titled "Sipariş Hareketleri" is registered before the action fires,
    // so it is in place when the window opens; the callback copies what the window holds into a.
    Acilan ac(QAction *eylem, const QString &resim = {})
    {
        Acilan a;
        ModalYanit yanit;
        yanit.cevapla(QStringLiteral("Kapat"), {}, QStringLiteral("Sipariş Hareketleri"), [&](QWidget *w) {
            auto *p = qobject_cast<Ttumsiparisler *>(w);
            // A window of another class with that title is skipped, leaving a at its defaults,
            // e.g. stokno -1.
            if (!p)
                return;
            a.stokno = p->stokno();
            const ResultTable &t = p->bakiyesepet;
            for (int r = 0; r < t.rowCount(); ++r) {
                // Sets drop duplicates and grid order, so comparing with the server's answer
                // checks only which lines are shown.
                a.satirlar.insert(t.asInt(r, t.columnIndex(u"STOKHAR_NO")));
                a.stoklar.insert(qint32(t.asInt(r, t.columnIndex(u"STOK_STOKNO"))));
            }
            a.durumGorunur = p->izgara->sutunGorunur(u"DURUM");
            a.durumSunulur = p->izgara->sutunSunulur(u"DURUM");
            a.eldekiGorunur = p->izgara->sutunGorunur(u"ELDEKI");
            a.baslik = p->windowTitle();
            if (!resim.isEmpty())
                resmiAl(p, resim);
        });
        EXPECT_TRUE(eylem->isEnabled());
        eylem->trigger();
        // If no window is seen within 15 seconds the test fails, and a is returned with its
        // defaults.
        EXPECT_TRUE(yanit.bekle(15000));
        return a;
    }

    // The server's own list for the same customer and item, read on the test's connection; stokno
    // 0 asks for every item.
    static std::set<qint64> sunucuSatirlari(qint32 carino, qint32 stokno)
    {
        ResultTable t;
        sunucuda([&](TServerMethods1Client &p) { t.loadPacket(std::move(*p.TumSiparislerVer(carino, stokno))); });
        std::set<qint64> s;
        for (int r = 0; r < t.rowCount(); ++r)
            s.insert(t.asInt(r, t.columnIndex(u"STOKHAR_NO")));
        return s;
    }

    static ServerProcess *sunucu;
    std::unique_ptr<TForm1> pencere;
    std::unique_ptr<TSonucBilgisi> oturum;
    QStringList raporlar;
};

ServerProcess *SiparisHareketleriTest::sunucu = nullptr;

// "Tüm Siparişler" asks for every item: all of the customer's lines. The
// dealer (kind 3) sees no status column, not even in the column chooser.
TEST_F(SiparisHareketleriTest, AllOrdersShowsEveryLineAndADealerNoStatus)
{
    TForm1 &w = olustur();
    const Acilan a = ac(w.oncekiSiparisler->tumSiparisler, QStringLiteral("siparis_hareketleri"));
    EXPECT_EQ(a.baslik, QStringLiteral("Sipariş Hareketleri"));
    // "Tüm Siparişler" sends item number 0, which the server answers with all of the customer's
    // lines.
    EXPECT_EQ(a.stokno, 0);
    const std::set<qint64> beklenen = sunucuSatirlari(oturum->FCARINO, 0);
    // More than 50 lines keeps the equality check from passing on a near-empty answer.
    EXPECT_GT(beklenen.size(), 50u);
    EXPECT_EQ(a.satirlar, beklenen);
    EXPECT_GT(a.stoklar.size(), 1u);
    EXPECT_FALSE(a.durumGorunur);
    EXPECT_FALSE(a.durumSunulur);
    EXPECT_FALSE(a.eldekiGorunur);
}

// "Siparişleri Göster" on a stock row asks for that row's item only; a
// representative sees the status and the stock on hand.
TEST_F(SiparisHareketleriTest, ShowOrdersOfTheFocusedItemOnly)
{
    // An item the customer ordered, found by its code.
    ResultTable hepsi;
    sunucuda([&](TServerMethods1Client &p) { hepsi.loadPacket(std::move(*p.TumSiparislerVer(oturum->FCARINO, 0))); });
    ASSERT_GT(hepsi.rowCount(), 0);
    // The first line of all orders supplies an item the customer is known to have ordered, along
    // with its barcode for the search.
    const qint32 stokno = qint32(hepsi.asInt(0, hepsi.columnIndex(u"STOK_STOKNO")));
    const QString barkod = metin(hepsi, 0, u"BARKOD");

    TForm1 &w = olustur(1);
    QSignalSpy bitti(w.stokListesi, &StokListesi::aramaBitti);
    w.araedit->setText(barkod);
    QTest::keyClick(w.araedit, Qt::Key_Return);
    // aramaBitti may already have fired during keyClick, so the count is checked before waiting.
    ASSERT_TRUE(bitti.count() > 0 || bitti.wait(15000));
    const ResultTable &stok = w.stokListesi->stok;
    int satir = -1;
    // The loop keeps the last row whose STOK_STOKNO matches; a row must match or the test stops.
    for (int r = 0; r < stok.rowCount(); ++r)
        if (stok.asInt(r, stok.columnIndex(u"STOK_STOKNO")) == stokno)
            satir = r;
    ASSERT_GE(satir, 0);
    // The focused row decides which item the action asks for.
    w.stokListesi->cxGrid1->setOdak(satir);

    const Acilan a = ac(w.stokListesi->siparisleriGosterEylemi);
    EXPECT_EQ(a.stokno, stokno);
    EXPECT_EQ(a.satirlar, sunucuSatirlari(oturum->FCARINO, stokno));
    EXPECT_EQ(a.stoklar, std::set<qint32> { stokno });
    // Fewer lines than the full list shows the item filter actually narrowed the answer.
    EXPECT_LT(a.satirlar.size(), size_t(hepsi.rowCount()));
    EXPECT_TRUE(a.durumGorunur);
    EXPECT_TRUE(a.eldekiGorunur);
}

// A failed load goes to the general error report and the window does not open.
TEST_F(SiparisHareketleriTest, AFailedLoadIsReportedAndNothingOpens)
{
    TForm1 &w = olustur();
    // Pointing the form's connection at port 1 makes the load fail.
    w.bagc.setParam(QStringLiteral("Port"), QStringLiteral("1"));
    ModalYanit yanit(50);
    w.oncekiSiparisler->tumSiparisler->trigger();
    EXPECT_TRUE(yanit.gorulenler().isEmpty());
    // Exactly one report is expected, and it is cleared so TearDown does not count it; the port is
    // then restored for TearDown's wait.
    EXPECT_EQ(raporlar.size(), 1);
    raporlar.clear();
    w.bagc.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
}

// The orders report collapsed by seller, each group's footer the sum of the
// server's rows of that seller; the stocks page's "Göster" leaves the orders.
TEST_F(SiparisHareketleriTest, ReportsByDateRangeGroupedBySeller)
{
    TForm1 &w = olustur(1);
    ASSERT_TRUE(w.R1->isVisible());
    const QDate bugun = QDate::currentDate(), bas = bugun.addDays(-365);
    // Turns a date into a day count from 30 Dec 1899, the form the report calls take; for example,
    // 1 Jan 1900 gives 2.0.
    const auto gun = [](const QDate &d) { return double(QDate(1899, 12, 30).daysTo(d)); };
    ResultTable siparisler, stoklar;
    sunucuda([&](TServerMethods1Client &p) {
        auto k = std::make_unique<TSonucBilgisi>();
        k->Kopyala(*oturum);
        siparisler.loadPacket(std::move(*p.RaporAlinanSiparisler(std::move(k), gun(bas), gun(bugun))));
        k = std::make_unique<TSonucBilgisi>();
        k->Kopyala(*oturum);
        stoklar.loadPacket(std::move(*p.RaporEnCokSatilanStoklar(std::move(k), gun(bas), gun(bugun))));
    });
    // std::map orders sellers by name, and the loop below expects the grid's groups in that same
    // order, index by index.
    std::map<QString, std::pair<int, double>> saticilar; // seller → orders, sum of TUTAR
    double genel = 0;
    for (int r = 0; r < siparisler.rowCount(); ++r) {
        auto &s = saticilar[metin(siparisler, r, u"SATICIADI")];
        ++s.first;
        s.second += sayi(siparisler, r, u"TUTAR");
        genel += sayi(siparisler, r, u"TUTAR");
    }
    ASSERT_GE(saticilar.size(), 2u);
    ASSERT_GT(stoklar.rowCount(), 0);

    // The window has no button of its own to close it: the test closes it once looked at.
    bool denetlendi = false;
    const auto incele = [&](Traporform *p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Raporlar"));
        EXPECT_TRUE(p->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(p->tarih1->date(), bugun);
        EXPECT_EQ(p->tarih2->date(), bugun);
        EXPECT_EQ(p->sayfalar->tabText(0), QStringLiteral("Alınan Siparişler"));
        EXPECT_EQ(p->sayfalar->tabText(1), QStringLiteral("Satılan Stoklar"));
        // The window opens with both dates set to today; moving the start back a year matches the
        // range fetched above.
        p->tarih1->setDate(bas);
        QTest::mouseClick(p->gosterDugmesi, Qt::LeftButton);
        ASSERT_EQ(p->siparis.rowCount(), siparisler.rowCount());
        Izgara *g = p->siparisIzgara;
        // The seller column is hidden because the rows are grouped by it.
        EXPECT_FALSE(g->sutunGorunur(u"SATICIADI"));
        ASSERT_EQ(g->grupSayisi(), int(saticilar.size()));
        int i = 0;
        for (const auto &[satici, o] : saticilar) {
            SCOPED_TRACE(satici.toStdString());
            EXPECT_TRUE(g->grupBasligi(i).contains(satici));
            EXPECT_FALSE(g->grupAcik(i));
            EXPECT_EQ(g->grupSatirSayisi(i), o.first);
            EXPECT_EQ(g->grupAltBilgiMetni(i, u"TUTAR"), ParaBicimle(o.second));
            // The TARIH footer shows a row count, not a date.
            EXPECT_EQ(g->grupAltBilgiMetni(i, u"TARIH"), QString::number(o.first));
            ++i;
        }
        EXPECT_EQ(g->altBilgiMetni(u"TUTAR"), ParaBicimle(genel));
        EXPECT_EQ(g->altBilgiMetni(u"TARIH"), QString::number(siparisler.rowCount()));
        resmiAl(p, QStringLiteral("raporlar_siparisler"));

        // The first CARINO is kept to prove that "Göster" on the stocks page leaves the loaded
        // orders and their grouping untouched.
        const qint64 ilk = p->siparis.asInt(0, p->siparis.columnIndex(u"CARINO"));
        p->sayfalar->setCurrentWidget(p->stokSayfasi);
        QTest::mouseClick(p->gosterDugmesi, Qt::LeftButton);
        ASSERT_EQ(p->stok.rowCount(), stoklar.rowCount());
        double miktar = 0;
        for (int r = 0; r < stoklar.rowCount(); ++r)
            miktar += sayi(stoklar, r, u"MIKTAR");
        EXPECT_EQ(p->stokIzgara->altBilgiMetni(u"MIKTAR"), ParaBicimle(miktar));
        EXPECT_EQ(p->stokIzgara->odakSatiri(), 0);
        EXPECT_EQ(p->siparis.rowCount(), siparisler.rowCount());
        EXPECT_EQ(p->siparis.asInt(0, p->siparis.columnIndex(u"CARINO")), ilk);
        EXPECT_EQ(g->grupSayisi(), int(saticilar.size()));
        resmiAl(p, QStringLiteral("raporlar_stoklar"));
        // The expanded-groups picture is taken only when screenshots are on, since expanding and
        // moving focus would change the grid state checked above.
        if (!qEnvironmentVariableIsEmpty("HESAP_PNG")) {
            p->sayfalar->setCurrentWidget(p->siparisSayfasi);
            g->gruplariGenislet();
            g->setOdak(g->gorunumSatiri(2));
            resmiAl(p, QStringLiteral("raporlar_siparisler_acik"));
        }
    };
    // The report window is modal, so a 20 ms timer polls for it while it is open, inspects it once
    // and rejects it to let trigger() return.
    QTimer zaman;
    zaman.setInterval(20);
    QObject::connect(&zaman, &QTimer::timeout, [&] {
        auto *p = qobject_cast<Traporform *>(QApplication::activeModalWidget());
        // denetlendi stops later ticks from inspecting the same window again before it closes.
        if (!p || denetlendi)
            return;
        denetlendi = true;
        incele(p);
        p->reject();
    });
    zaman.start();
    w.R1->trigger();
    // If the window never became the active modal widget, incele never ran and this fails.
    EXPECT_TRUE(denetlendi);
}
