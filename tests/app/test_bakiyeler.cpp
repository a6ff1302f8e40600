// The outstanding balances window in its three uses, against a
// tarnevooto-server of its own: what each opener and user kind shows, the
// changes as the server then lists the line, a dealer's refused repricing,
// the layout rule and the tab's lifecycle; the expected lines are the
// server's own answers on a connection of the test.
#include "account/bakiyeacici.h"
#include "account/oncekisiparisler.h"
#include "account/siparisdippaneli.h"
#include "account/tbakiyedegistir.h"
#include "account/tbakiyesiparisler.h"
#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "app/common/makine.h"
#include "app/common/surec.h"
#include "app/tform1.h"
#include "catalogue/stoklistesi.h"
#include "platform/grid/izgara.h"
#include "promo/sekmerozeti.h"
#include "server/tservermethods1client.h"
#include "sunucudangiris.h"
#include "support/modalyanit.h"
#include "support/serverprocess.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A picture of the widget into the folder BAKIYE_PNG names, when it does.
void resmiAl(QWidget *w, const QString &ad)
{
    // With BAKIYE_PNG unset or empty no picture is taken, so normal runs write no files.
    const QByteArray k = qgetenv("BAKIYE_PNG");
    if (k.isEmpty())
        return;
    // Pending events are processed first so queued layout and paint updates are in the grabbed
    // picture.
    QApplication::processEvents();
    w->grab().save(QDir(QString::fromLocal8Bit(k)).filePath(ad + QStringLiteral(".png")));
}

// One server process serves the whole suite; each test logs its own connection in and keeps the
// server's own session record as the baseline the window's behaviour is compared to.
class BakiyelerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sunucu = new ServerProcess(2000);
        // The workstation is registered as BAYI3 before any test runs; the test that re-registers
        // it puts this registration back when it ends.
        ASSERT_TRUE(sunucu->run({ QStringLiteral("register"), BilgisayarIdAl(), QStringLiteral("BAYI3") }));
    }
    static void TearDownTestSuite()
    {
        delete sunucu;
        sunucu = nullptr;
    }

    void SetUp() override
    {
        // The Turkish locale is set for every test and reset to C in TearDown so it does not leak
        // into other suites.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // A path that would end the program throws SurecBitti instead, so it unwinds the test
        // rather than exiting the test binary.
        setSurecBitir([](int kod) { throw SurecBitti { kod }; });
        // The connection check's wait does nothing, so checks against the local server never
        // sleep.
        baglantikontrol::setBekle([](std::chrono::milliseconds) {});
        // Every general error report is collected; TearDown expects none, so a test that provokes
        // one must clear the list itself.
        setGenelHataRaporu([this](const QString &m) { raporlar << m; });
        // The session comes from the server over a separate connection, so oturum is what the
        // server itself says about this workstation.
        sunucuda([&](TServerMethods1Client &p) { oturum.Kopyala(*p.BuyukGetir(BilgisayarIdAl())); });
        bag.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        bag.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
        GirisliBaglanti(bag);
    }
    void TearDown() override
    {
        // The window goes first, while the test's hooks are still installed, so anything it does
        // while being destroyed still reaches them.
        pencere.reset();
        // Clears the login step set for TForm1 so it does not carry over into the next test's
        // window.
        TForm1::setGirisAdimi({});
        setSurecBitir({});
        setGenelHataRaporu({});
        baglantikontrol::setBekle({});
        QLocale::setDefault(QLocale::c());
        // The failure message lists every collected report, one per line.
        EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u'\n').toStdString();
    }

    // Each call opens, logs in and closes its own connection, independent of bag and of any
    // window's connection.
    template<class F> static void sunucuda(F &&f)
    {
        Connection c;
        c.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        c.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
        GirisliBaglanti(c);
        // An ASSERT here returns from this helper only: f is skipped, but the calling test carries
        // on.
        ASSERT_TRUE(BaglantiKontrol(c, false));
        {
            // The client lives in its own scope so it is gone before the connection it points to
            // is closed.
            TServerMethods1Client p(&c);
            f(p);
        }
        c.close();
    }
    // The server's current balance list for a customer, used as the expected answer.
    static ResultTable bakiyeler(qint32 carino)
    {
        ResultTable t;
        sunucuda([&](TServerMethods1Client &p) { t.loadPacket(std::move(*p.BakiyelerVer2(carino))); });
        return t;
    }
    // The row of the order line, -1 when it is not listed.
    static int satirBul(const ResultTable &t, qint32 stokharNo)
    {
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.asInt(r, t.columnIndex(u"STOKHAR_NO")) == stokharNo)
                return r;
        return -1;
    }

    // The kind is passed on to the login step, then a main window at 1366x768 is shown and waited
    // for; it is kept in pencere so TearDown destroys it.
    TForm1 &olustur(int tip)
    {
        SunucudanGirisKur(sunucu->port(), tip);
        pencere = std::make_unique<TForm1>();
        pencere->resize(1366, 768);
        pencere->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pencere.get()));
        return *pencere;
    }
    // The tab's window, made by showing the tab.
    Tbakiyesiparisler *sekmeyiGoster()
    {
        pencere->sPageControl1->setCurrentWidget(pencere->sTabbakiyeler);
        // May be null, so callers check it before use.
        return pencere->bakiyeSekmesi->pencere();
    }

    static ServerProcess *sunucu;
    std::unique_ptr<TForm1> pencere;
    TSonucBilgisi oturum;
    Connection bag;
    QStringList raporlar;
};

ServerProcess *BakiyelerTest::sunucu = nullptr;

// The five visibility flags, compared as a whole by the defaulted ==; operator<< lets a failed
// comparison print every flag by name.
struct Gorunum
{
    bool ilkFiyat, eldeki, alinanVerilen, durum, fiyatDegistir;
    bool operator==(const Gorunum &) const = default;
};

std::ostream &operator<<(std::ostream &o, const Gorunum &g)
{
    return o << "İlkFiyat " << g.ilkFiyat << ", Eldeki " << g.eldeki << ", Alınan/Verilen " << g.alinanVerilen
             << ", Durum " << g.durum << ", Fiyat Değiştir " << g.fiyatDegistir;
}

// Also checks that the order-received and order-given columns are shown together, which is why one
// flag stands for both.
Gorunum gorunum(const Tbakiyesiparisler &w)
{
    const Izgara &g = *w.izgara;
    // A shown column is offered too; a hidden one is not.
    for (QStringView a : { u"ILKFIYAT", u"ELDEKI", u"ALINANSIPARIS", u"VERILENSIPARIS", u"DURUM" })
        EXPECT_EQ(g.sutunGorunur(a), g.sutunSunulur(a)) << a.toString().toStdString();
    EXPECT_EQ(g.sutunGorunur(u"ALINANSIPARIS"), g.sutunGorunur(u"VERILENSIPARIS"));
    // The price-change flag uses isVisible, which is true only when the widget and all its
    // ancestors are shown, so the window must be on screen when this runs.
    return { g.sutunGorunur(u"ILKFIYAT"), g.sutunGorunur(u"ELDEKI"), g.sutunGorunur(u"ALINANSIPARIS"),
             g.sutunGorunur(u"DURUM"), w.fiyatDegistir->isVisible() };
}

// Every opener is crossed with customer kinds 0 to 4; flags follow Gorunum's order, e.g. kind 2 on
// the tab shows all five, while no kind opened from SiparisBakiyeleri shows Alınan/Verilen.
TEST_F(BakiyelerTest, OpeningTableByOpenerAndUserKind)
{
    using A = Tbakiyesiparisler::Acan;
    constexpr bool E = true, H = false;
    const struct
    {
        A acan;
        int tip;
        Gorunum beklenen;
    } ornekler[] = {
        { A::Sekme, 0, { H, H, H, E, H } },
        { A::Sekme, 1, { H, E, E, E, H } },
        { A::Sekme, 2, { E, E, E, E, E } },
        { A::Sekme, 3, { H, H, H, H, H } },
        { A::Sekme, 4, { H, H, H, E, H } },
        { A::SiparisBakiyeleri, 0, { H, H, H, E, H } },
        { A::SiparisBakiyeleri, 1, { H, E, H, E, H } },
        { A::SiparisBakiyeleri, 2, { E, E, H, E, E } },
        { A::SiparisBakiyeleri, 3, { H, H, H, H, H } },
        { A::SiparisBakiyeleri, 4, { H, H, H, E, H } },
        { A::CariBakiyeleri, 0, { H, E, E, E, H } },
        { A::CariBakiyeleri, 1, { H, E, E, E, H } },
        { A::CariBakiyeleri, 2, { E, E, E, E, E } },
        { A::CariBakiyeleri, 3, { H, E, E, E, H } },
        { A::CariBakiyeleri, 4, { H, E, E, E, H } },
    };
    // The session customer's line count is the expected count for every case, and it must be
    // positive for that equality to mean anything.
    const int satirSayisi = bakiyeler(oturum.FCARINO).rowCount();
    ASSERT_GT(satirSayisi, 0);
    for (const auto &o : ornekler) {
        SCOPED_TRACE(::testing::Message() << "opener " << int(o.acan) << ", kind " << o.tip);
        // A copy of the session differing only in the customer kind; oturum itself stays as the
        // server gave it.
        TSonucBilgisi bilgi;
        bilgi.Kopyala(oturum);
        bilgi.FMusteriTipi = o.tip;
        if (o.acan == A::Sekme) {
            // The tab's page as the main window has it (its own wiring is tested below).
            QWidget sayfa;
            sayfa.resize(1200, 500);
            BakiyeSekmesi sekme(bag, bilgi, &sayfa);
            sayfa.show();
            Tbakiyesiparisler *w = sekme.pencere();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(gorunum(*w), o.beklenen);
            // Embedded, the window is not a top-level window, has no close button and fills its
            // page exactly.
            EXPECT_FALSE(w->isWindow());
            EXPECT_FALSE(w->kapat->isVisible());
            EXPECT_EQ(w->geometry(), sayfa.rect());
            EXPECT_EQ(w->bakiyesepet.rowCount(), satirSayisi);
            // The tab case is done; the rest is for the two openers that show a modal dialog.
            continue;
        }
        // Read inside the dialog handler while the dialog is still open; if the handler never runs
        // they keep these defaults and the checks fail.
        Gorunum g {};
        int satir = -1;
        bool buyuk = false;
        ModalYanit yanit;
        yanit.cevapla(QStringLiteral("Kapat"), {}, QStringLiteral("Bakiye Siparişler"), [&](QWidget *d) {
            auto *w = qobject_cast<Tbakiyesiparisler *>(d);
            ASSERT_NE(w, nullptr);
            g = gorunum(*w);
            satir = w->bakiyesepet.rowCount();
            buyuk = w->isMaximized();
        });
        if (o.acan == A::SiparisBakiyeleri)
            SiparisBakiyeleriniAc(bag, bilgi, nullptr);
        else
            CariBakiyeleriniAc(bag, bilgi, oturum.FCARINO, nullptr);
        EXPECT_TRUE(yanit.bekle());
        EXPECT_EQ(g, o.beklenen);
        EXPECT_EQ(satir, satirSayisi);
        // Only the customer-balances opener maximizes its dialog.
        EXPECT_EQ(buyuk, o.acan == A::CariBakiyeleri);
    }
}

TEST_F(BakiyelerTest, EveryEntryOpensTheSessionsCustomerAndTheCustomerListAnother)
{
    // Kind 3, the session's kind; both the previous-orders entry and the stock-list entry must be
    // enabled and list the session's customer.
    TForm1 &w = olustur(3);
    for (QAction *a : { w.oncekiSiparisler->siparisBakiyeleri, w.stokListesi->siparisBakiyeleriEylemi }) {
        ASSERT_TRUE(a->isEnabled());
        int satir = -1;
        ModalYanit yanit;
        yanit.cevapla(QStringLiteral("Kapat"), {}, QStringLiteral("Bakiye Siparişler"),
                      [&](QWidget *d) { satir = qobject_cast<Tbakiyesiparisler *>(d)->bakiyesepet.rowCount(); });
        a->trigger();
        EXPECT_TRUE(yanit.bekle());
        EXPECT_EQ(satir, bakiyeler(oturum.FCARINO).rowCount());
    }

    // Another customer's balances are a representative's view: the workstation
    // is his (representative 1: customers 1, 6, 11, …) for the rest.
    ASSERT_TRUE(sunucu->run({ QStringLiteral("register"), BilgisayarIdAl(), QStringLiteral("TEMSILCI1") }));
    // The guard restores the BAYI3 registration at scope end, also when an ASSERT returns early,
    // so later tests log in as the dealer again.
    const auto geriAl = qScopeGuard([] {
        EXPECT_TRUE(sunucu->run({ QStringLiteral("register"), BilgisayarIdAl(), QStringLiteral("BAYI3") }));
    });
    // The window's connection logs in again so it acts under the new registration.
    GirisliBaglanti(w.bagc);
    int baska = 0;
    // Visits 6, 11, …, 56 and stops at the first customer with any line; if none has one, baska
    // stays 0 and the ASSERT below fails.
    for (int c = 6; c < 60 && !baska; c += 5)
        if (bakiyeler(c).rowCount() > 0)
            baska = c;
    ASSERT_GT(baska, 0);
    // The server's list for that customer, fetched before the dialog opens, is what the dialog
    // must show.
    const ResultTable beklenen = bakiyeler(baska);

    // The customer's number goes on a copy; the session keeps its own.
    std::vector<qint32> siparisSatirlari;
    ModalYanit yanit;
    yanit.cevapla(QStringLiteral("Kapat"), {}, QStringLiteral("Bakiye Siparişler"), [&](QWidget *d) {
        const ResultTable &t = qobject_cast<Tbakiyesiparisler *>(d)->bakiyesepet;
        for (int r = 0; r < t.rowCount(); ++r)
            siparisSatirlari.push_back(qint32(t.asInt(r, t.columnIndex(u"STOKHAR_NO"))));
        resmiAl(d, QStringLiteral("bakiyelerini_goster"));
    });
    // The customer number goes as its own argument beside the window's session.
    CariBakiyeleriniAc(w.bagc, w.sbilgi, baska, &w);
    EXPECT_TRUE(yanit.bekle());
    // Same count and same lines in the same order as the server's list.
    ASSERT_EQ(int(siparisSatirlari.size()), beklenen.rowCount());
    for (int r = 0; r < beklenen.rowCount(); ++r)
        EXPECT_EQ(siparisSatirlari[size_t(r)], beklenen.asInt(r, beklenen.columnIndex(u"STOKHAR_NO")));
    // Opening another customer's balances leaves the session's customer number as it was.
    EXPECT_EQ(w.sbilgi.FCARINO, oturum.FCARINO);
}

TEST_F(BakiyelerTest, ChangeAndDeleteAsTheServerThenListsTheLine)
{
    // Snapshot before any change; the final row count is compared against it.
    const ResultTable once = bakiyeler(oturum.FCARINO);
    // A line with at least 2 open of what is not delivered, to set it to 1.
    int r = -1;
    // The first row with at least 2 undelivered and at least 2 remaining, e.g. MIKTAR 5,
    // TESLIMEDILEN 2, KALAN 3 qualifies, so setting the balance to 1 is a real decrease.
    for (int i = 0; i < once.rowCount() && r < 0; ++i)
        if (once.asDouble(i, once.columnIndex(u"MIKTAR")) - once.asDouble(i, once.columnIndex(u"TESLIMEDILEN")) >= 2
            && once.asDouble(i, once.columnIndex(u"KALAN")) >= 2)
            r = i;
    ASSERT_GE(r, 0);
    const qint32 harno = qint32(once.asInt(r, once.columnIndex(u"STOKHAR_NO")));

    olustur(3);
    Tbakiyesiparisler *w = sekmeyiGoster();
    ASSERT_NE(w, nullptr);
    // The row is looked up in the window's own list, not reused from the server snapshot's index.
    w->izgara->setOdak(satirBul(w->bakiyesepet, harno));
    resmiAl(pencere.get(), QStringLiteral("bakiyeler_sekmesi"));
    {
        // Three dialogs in order: the "Soru" question answered "Evet", the change dialog filled in
        // by its handler, then the "Bilgi" confirmation answered "Tamam".
        ModalYanit yanit;
        yanit.cevapla(QStringLiteral("Evet"), QStringLiteral("Değiştirmek"), QStringLiteral("Soru"));
        yanit.cevapla({}, {}, QStringLiteral("Bakiye Değiştir"), [](QWidget *d) {
            auto *b = qobject_cast<Tbakiyedegistir *>(d);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->elimizde->isHidden());
            resmiAl(d, QStringLiteral("bakiye_degistir"));
            b->yenibakiye->setFocus();
            // Ctrl+A selects the current balance so typing "1" replaces it instead of appending;
            // Return submits the dialog.
            QTest::keyClick(b->yenibakiye, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(b->yenibakiye, "1");
            QTest::keyClick(b->yenibakiye, Qt::Key_Return);
        });
        yanit.cevapla(QStringLiteral("Tamam"), QStringLiteral("Bakiye Değiştirildi !"), QStringLiteral("Bilgi"));
        w->bakiyeDegistir->trigger();
        ASSERT_TRUE(yanit.bekle());
    }
    {
        // The server now lists the line with KALAN 1, and the window's list, fetched anew, agrees.
        const ResultTable sonra = bakiyeler(oturum.FCARINO);
        const int s = satirBul(sonra, harno);
        ASSERT_GE(s, 0);
        EXPECT_EQ(sonra.asDouble(s, sonra.columnIndex(u"KALAN")), 1.0);
        const int g = satirBul(w->bakiyesepet, harno);
        ASSERT_GE(g, 0) << "the list was fetched anew";
        EXPECT_EQ(w->bakiyesepet.asDouble(g, w->bakiyesepet.columnIndex(u"KALAN")), 1.0);
    }

    // The list was reloaded after the change, so focus is set on the line again before deleting.
    w->izgara->setOdak(satirBul(w->bakiyesepet, harno));
    ModalYanit sil;
    sil.cevapla(QStringLiteral("Evet"), QStringLiteral("Silmek"), QStringLiteral("Soru"));
    w->bakiyeyiSil->trigger();
    ASSERT_TRUE(sil.bekle());
    // After "Evet" the line is gone on the server and in the window.
    EXPECT_EQ(satirBul(bakiyeler(oturum.FCARINO), harno), -1);
    EXPECT_EQ(satirBul(w->bakiyesepet, harno), -1);
    // Exactly one line fewer than the first snapshot, so the balance change neither added nor
    // removed a line.
    EXPECT_EQ(w->bakiyesepet.rowCount(), once.rowCount() - 1);
}

TEST_F(BakiyelerTest, ADealersRepricingIsRefusedAndTheListStays)
{
    olustur(3);
    Tbakiyesiparisler *w = sekmeyiGoster();
    ASSERT_NE(w, nullptr);
    // Row 1 is used below, so at least two lines are needed.
    ASSERT_GT(w->bakiyesepet.rowCount(), 1);
    // Kind 3 does not get the price-change entry.
    EXPECT_FALSE(w->fiyatDegistir->isVisible());
    w->izgara->setOdak(1);
    const int cFiyat = w->bakiyesepet.columnIndex(u"BIRIMFIYAT");
    const double fiyat = w->bakiyesepet.asDouble(1, cFiyat);
    const int satir = w->bakiyesepet.rowCount();
    ModalYanit yanit;
    // The handler types 1 into the price field, then "Değiştir" is pressed.
    yanit.cevapla(QStringLiteral("Değiştir"), {}, QStringLiteral("Fiyat Değiştir"), [](QWidget *d) {
        auto *f = qobject_cast<QDoubleSpinBox *>(d->findChild<QWidget *>(QStringLiteral("fiyatedit")));
        ASSERT_NE(f, nullptr);
        f->setFocus();
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f, "1");
    });
    w->FiyatDegistir(); // the menu hides it from dealers; the server is the guard
    EXPECT_TRUE(yanit.bekle());
    // The refusal arrives as one general error report carrying the server's message; it is cleared
    // so TearDown's empty check still passes.
    ASSERT_EQ(raporlar.size(), 1);
    EXPECT_TRUE(raporlar.first().contains(QStringLiteral("Fiyat değiştirme yetkiniz yok")))
        << raporlar.first().toStdString();
    raporlar.clear();
    // After the refusal the list keeps its size, row 1's price and the focused row.
    EXPECT_EQ(w->bakiyesepet.rowCount(), satir);
    EXPECT_EQ(w->bakiyesepet.asDouble(1, cFiyat), fiyat);
    EXPECT_EQ(w->izgara->odakSatiri(), 1);
}

TEST_F(BakiyelerTest, ScreensUpTo1152FitTheColumnsWiderOnesWeighThem)
{
    // Built directly on the test's connection and session (kind 3), without a main window.
    Tbakiyesiparisler w(bag, oturum);
    w.AcilisaHazirla(Tbakiyesiparisler::Acan::Sekme);
    w.resize(1366, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.BakiyeAlalim());
    // The grid's width at 1366x700, which the weighted unit is computed from.
    const int genislik = w.izgara->width();

    // 1153 is the narrowest width that still weighs columns.
    w.setEkranGenisligi(1153);
    resmiAl(&w, QStringLiteral("bakiyeler_agirlikli"));
    // Kind 3 (the session's): 17 visible columns of weights 1,2,2,2,3,1,1,1,2,1,1,1,1,1,1,1 = 22 without "Durum".
    const int birim = (genislik - 30) / 22;
    const struct
    {
        const char *alan;
        int agirlik;
    } agirliklar[]
        = { { "VERILISTARIHI", 1 }, { "BARKOD", 2 }, { "STOKADI", 3 }, { "INDIRIMYAZI", 2 }, { "KALAN", 1 } };
    for (const auto &a : agirliklar)
        EXPECT_EQ(w.izgara->sutunGenisligi(QString::fromLatin1(a.alan)), a.agirlik * birim) << a.alan;

    // At 1152 and below the columns fit their content instead of taking weighted widths.
    w.setEkranGenisligi(1152);
    // Fitted: the names get what their longest text needs, the short dates less than a weighted unit × 3.
    const ResultTable &t = w.bakiyesepet;
    const QFontMetrics fm(w.izgara->gorunum()->font());
    int enUzun = 0;
    for (int r = 0; r < t.rowCount(); ++r)
        enUzun = std::max(enUzun, fm.horizontalAdvance(t.asString(r, t.columnIndex(u"STOKADI"))));
    EXPECT_GE(w.izgara->sutunGenisligi(u"STOKADI"), enUzun);
    EXPECT_NE(w.izgara->sutunGenisligi(u"STOKADI"), 3 * birim);
    EXPECT_NE(w.izgara->sutunGenisligi(u"BARKOD"), 2 * birim);
    // And back on a resize.
    w.setEkranGenisligi(1153);
    w.resize(1200, 600);
    QApplication::processEvents();
    // Back in weighted mode, a resize recomputes the unit from the new grid width.
    EXPECT_EQ(w.izgara->sutunGenisligi(u"STOKADI"), 3 * ((w.izgara->width() - 30) / 22));
}

TEST_F(BakiyelerTest, TheTabReloadsOnEachShowAndItsWindowGoesOnHide)
{
    TForm1 &f = olustur(3);
    // QPointer becomes null once the window is destroyed, which the tab switch below relies on.
    QPointer<Tbakiyesiparisler> ilk = sekmeyiGoster();
    ASSERT_FALSE(ilk.isNull());
    const int satir = ilk->bakiyesepet.rowCount();
    ASSERT_GT(satir, 0);
    const qint32 harno = qint32(ilk->bakiyesepet.asInt(0, ilk->bakiyesepet.columnIndex(u"STOKHAR_NO")));

    // Escape in the embedded window does not close it.
    ilk->izgara->gorunum()->setFocus();
    // Escape, which can close the window when it stands alone, must leave the embedded one open.
    QTest::keyClick(ilk->izgara->gorunum(), Qt::Key_Escape);
    EXPECT_TRUE(ilk->isVisible());

    // Leaving the tab destroys its window and the tab reports no window.
    f.sPageControl1->setCurrentWidget(f.sstoklistesi);
    EXPECT_TRUE(ilk.isNull()) << "destroyed on hide";
    EXPECT_EQ(f.bakiyeSekmesi->pencere(), nullptr);

    // Meanwhile the line's balance goes (as another workstation would do it).
    sunucuda([&](TServerMethods1Client &p) {
        const ResultTable t = bakiyeler(oturum.FCARINO);
        const int r = satirBul(t, harno);
        auto k = std::make_unique<TSonucBilgisi>();
        k->Kopyala(oturum);
        p.BakiyeDuzenle(std::move(k), qint32(t.asInt(r, t.columnIndex(u"STOK_STOKNO"))),
                        qint32(t.asInt(r, t.columnIndex(u"SIRANO"))), harno, t.asDouble(r, t.columnIndex(u"MIKTAR")),
                        t.asDouble(r, t.columnIndex(u"KALAN")), t.asString(r, t.columnIndex(u"BARKOD")));
    });
    // Showing the tab again builds a new window whose list is fetched anew.
    Tbakiyesiparisler *ikinci = sekmeyiGoster();
    ASSERT_NE(ikinci, nullptr);
    EXPECT_EQ(ikinci->bakiyesepet.rowCount(), satir - 1);
    EXPECT_EQ(satirBul(ikinci->bakiyesepet, harno), -1);
}

// The busiest demo customer's tab: from the tab shown to its lines on screen,
// and the longest time the event loop did not turn meanwhile.
TEST_F(BakiyelerTest, TabLoadTimeAndLongestStall)
{
    // A 1 ms timer records the largest gap between its ticks; a long gap means the event loop was
    // blocked.
    TForm1 &f = olustur(3);
    QElapsedTimer saat;
    qint64 enUzun = 0, son = 0;
    QTimer nabiz;
    nabiz.setInterval(1);
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        // enUzun is never reset, so it is the longest stall over all five rounds, including the 20
        // ms waits.
        enUzun = std::max(enUzun, saat.elapsed() - son);
        son = saat.elapsed();
    });
    std::vector<qint64> sureler;
    // Each round leaves the tab first so showing it again builds and loads a new window.
    for (int i = 0; i < 5; ++i) {
        f.sPageControl1->setCurrentWidget(f.sstoklistesi);
        QTest::qWait(20);
        nabiz.start();
        saat.start();
        // son is reset because saat was just restarted.
        son = 0;
        f.sPageControl1->setCurrentWidget(f.sTabbakiyeler);
        Tbakiyesiparisler *w = f.bakiyeSekmesi->pencere();
        // The time is taken only once the grid has visible rows and queued events are processed.
        ASSERT_TRUE(w && w->izgara->gorunenSatirSayisi() > 0);
        QApplication::processEvents();
        sureler.push_back(saat.elapsed());
        QTest::qWait(20);
        nabiz.stop();
    }
    // Sorted, so front and back are the fastest and slowest of five and index 2 is the median;
    // only the printout uses them.
    std::sort(sureler.begin(), sureler.end());
    std::cout << "[ measure  ] balances tab, customer " << oturum.FCARINO << ", "
              << f.bakiyeSekmesi->pencere()->bakiyesepet.rowCount() << " lines: shown in " << sureler.front() << "–"
              << sureler.back() << " ms (median " << sureler[2] << "), longest stall " << enUzun << " ms\n";
}

} // namespace
