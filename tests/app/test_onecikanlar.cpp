// The pages "Yeni Stoklar", "Kampanyalı Stoklar" and "Duyurular", and the
// keyword dispatch, driven through the real main window against a
// tarnevooto-server of its own.
#include "app/common/baglantikontrol.h"
#include "app/common/makine.h"
#include "app/common/surec.h"
#include "app/gorunum.h"
#include "app/tform1.h"
#include "bayisunucusu.h"
#include "catalogue/duyurusayfasi.h"
#include "catalogue/onecikanliste.h"
#include "catalogue/stoklistesi.h"
#include "catalogue/tstokayarinti.h"
#include "platform/grid/izgara.h"
#include "platform/mesgulgosterge.h"
#include "promo/sekmerozeti.h"
#include "promo/tanitimyukleyici.h"
#include "server/tservermethods1client.h"
#include "sunucudangiris.h"
#include "support/modalyanit.h"
#include "support/serverprocess.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// The connection message is converted once and used wherever a failed connection's dialog is
// expected.
const QString baglantiMesaji = QString::fromUtf8(baglantikontrol::mesaj);

std::multiset<qint64> stokNolari(const ResultTable &t, QStringView sutun = u"STOK_STOKNO")
{
    std::multiset<qint64> s;
    const int c = t.columnIndex(sutun);
    // A missing column gives index -1; the c >= 0 condition then makes the result an empty set
    // instead of a read outside the table.
    for (int r = 0; c >= 0 && r < t.rowCount(); ++r)
        s.insert(t.asInt(r, c));
    return s;
}

// BayiSunucusu is given this class as its argument and provides the sunucu the fixture uses for
// its port.
class OneCikanlarTest : public BayiSunucusu<OneCikanlarTest>
{
protected:
    void SetUp() override
    {
        setSurecBitir([](int kod) { throw SurecBitti { kod }; });
        baglantikontrol::setBekle([](std::chrono::milliseconds) {});
        oturum = std::make_unique<TSonucBilgisi>();
        sunucuda([&](TServerMethods1Client &p) { oturum->Kopyala(*p.BuyukGetir(BilgisayarIdAl())); });
        // The server's basket persists between tests, so each test empties it on its own
        // connection before starting.
        sunucuda([&](TServerMethods1Client &p) { p.SepetHepsiniSil(oturum->KopyaVer()); });
    }
    void TearDown() override
    {
        // No load may outlive its window: its worker fills the window's table.
        if (pencere)
            EXPECT_TRUE(QTest::qWaitFor([this] { return !yukleniyor(); }, 15000));
        pencere.reset();
        TForm1::setGirisAdimi({});
        setSurecBitir({});
        baglantikontrol::setBekle({});
    }

    bool yukleniyor() const
    {
        // This is true while any of the three pages is loading or the stock list is searching;
        // TearDown waits until it is false.
        return pencere->yeniStoklar->yukleniyor() || pencere->kampanyaliStoklar->yukleniyor()
            || pencere->duyuruSayfasi->yukleniyor() || pencere->stokListesi->araniyor();
    }

    // One call on a connection of the test's own, beside the window's.
    template<class F> static void sunucuda(F &&f)
    {
        Connection c;
        c.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        c.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
        GirisliBaglanti(c);
        ASSERT_TRUE(BaglantiKontrol(c, false));
        {
            TServerMethods1Client p(&c);
            f(p);
        }
        c.close();
    }

    TForm1 &olustur(int tip = 0)
    {
        // tip chooses the kind of user the login reports; the window reads it while being built.
        SunucudanGirisKur(sunucu->port(), tip);
        pencere = std::make_unique<TForm1>();
        pencere->resize(1280, 800);
        pencere->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pencere.get()));
        return *pencere;
    }

    QString baslik(QWidget *sayfa) const
    {
        // The caption of the tab that holds the page.
        return pencere->sPageControl1->tabText(pencere->sPageControl1->indexOf(sayfa));
    }

    // Makes the page the current one and waits for the load that starts.
    template<class Sayfa> bool goster(QWidget *sekme, Sayfa *sayfa)
    {
        QSignalSpy bitti(sayfa, &Sayfa::yuklendi);
        pencere->sPageControl1->setCurrentWidget(sekme);
        // A count already above zero covers a yuklendi emitted during the switch itself. Unlike
        // the account tests, this version ignores the failure flag.
        return bitti.count() > 0 || bitti.wait(15000);
    }

    static void ciftTikla(Izgara *g, int tabloSatiri, QStringView sutun)
    {
        QTreeView *v = g->gorunum();
        int satir = -1;
        // The table row is mapped to its view row first, since the double-click must land where
        // that row is drawn.
        for (int i = 0; i < g->gorunenSatirSayisi(); ++i)
            if (g->gorunumSatiri(i) == tabloSatiri)
                satir = i;
        // A failed assertion returns only from this helper. The caller then sees the missing
        // dialog when yanit.bekle() fails.
        ASSERT_GE(satir, 0);
        const QModelIndex i = v->model()->index(satir, g->sutunBul(sutun));
        v->scrollTo(i);
        const QRect alan = v->visualRect(i);
        ASSERT_TRUE(alan.isValid());
        // One click selects the cell, and the double-click then acts on it.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, alan.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, alan.center());
    }

    // STOKNO → MIKTAR of the basket the server holds.
    std::multimap<qint64, double> sunucununSepeti()
    {
        std::multimap<qint64, double> m;
        sunucuda([&](TServerMethods1Client &p) {
            // The call runs on the test's connection, so it reads what the server stored, not the
            // window's copy of the basket.
            ResultTable *t = p.SepetVer2(oturum->FCARINO); // the proxy's
            for (int r = 0; r < t->rowCount(); ++r)
                m.emplace(t->asInt(r, t->columnIndex(u"STOKNO")), t->asDouble(r, t->columnIndex(u"MIKTAR")));
        });
        return m;
    }

    std::unique_ptr<TForm1> pencere;
    std::unique_ptr<TSonucBilgisi> oturum;
};

TEST_F(OneCikanlarTest, ItemPagesLoadWhenShownWithTheCountInTheirCaption)
{
    // The server's own answers for the customer, on the test's connection.
    std::multiset<qint64> yeniler, kampanyalilar;
    sunucuda([&](TServerMethods1Client &p) {
        // The expected item lists come from the server's own answers for this customer.
        yeniler = stokNolari(*p.YenilerVer2(oturum->FCARINO));
        kampanyalilar = stokNolari(*p.KampanyaliVer2(oturum->FCARINO, 3));
    });
    ASSERT_FALSE(yeniler.empty());
    ASSERT_FALSE(kampanyalilar.empty());

    TForm1 &w = olustur();
    // The badges of the start-up load first, so that they do not cross the pages' own captions.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.tanitim->yukleniyor(); }, 10000));
    ModalYanit yanit; // no dialog expected
    const struct
    {
        QWidget *sekme;
        OneCikanListe *liste;
        MesgulGosterge *gosterge;
        // ilkBaslik names the case. baslik is what follows the count in the caption, so 12 new
        // items read "12=Yeni Stoklar".
        QString ilkBaslik, baslik;
        std::multiset<qint64> beklenen;
    } durumlar[] = {
        { w.syeniler, w.yeniStoklar, w.gifyeniler, "Yeni Stoklar", "=Yeni Stoklar", yeniler },
        { w.skampanyali, w.kampanyaliStoklar, w.gifkampanyali, "Kampanyalı Stoklar", "=Kampanyalı", kampanyalilar },
    };
    for (const auto &d : durumlar) {
        const std::string ne = d.ilkBaslik.toStdString();
        // Before the page is shown, the start-up badge counts what its list will hold.
        EXPECT_EQ(baslik(d.sekme), QString::number(d.beklenen.size()) + d.baslik) << ne;
        // The table stays closed until the page is first shown, so the load starts only then.
        EXPECT_FALSE(d.liste->tablo.isOpen()) << ne << ": nothing before the page is shown";
        QSignalSpy bitti(d.liste, &OneCikanListe::yuklendi);
        w.sPageControl1->setCurrentWidget(d.sekme);
        // The completion reaches the UI thread only through its event loop: the load still runs here.
        EXPECT_TRUE(d.liste->yukleniyor()) << ne;
        EXPECT_TRUE(d.gosterge->isVisible()) << ne;
        // During the load the grid is disabled and unbound from its table.
        EXPECT_FALSE(d.liste->izgara->isEnabled()) << ne;
        EXPECT_FALSE(d.liste->izgara->bagli()) << ne;
        ASSERT_TRUE(bitti.wait(15000)) << ne;
        // The false argument means the load succeeded.
        EXPECT_EQ(bitti.first().first().toBool(), false) << ne;

        const int n = int(d.beklenen.size());
        EXPECT_EQ(baslik(d.sekme), QString::number(n) + d.baslik) << ne;
        EXPECT_EQ(stokNolari(d.liste->tablo), d.beklenen) << ne;
        EXPECT_EQ(d.liste->izgara->gorunenSatirSayisi(), n) << ne;
        // The footer of the BARKOD column shows the row count.
        EXPECT_EQ(d.liste->izgara->altBilgiMetni(u"BARKOD"), QString::number(n)) << ne;
        EXPECT_TRUE(d.liste->izgara->isEnabled()) << ne;
        EXPECT_TRUE(d.liste->izgara->bagli()) << ne;
        EXPECT_FALSE(d.gosterge->isVisible()) << ne;
        const ResultTable &t = d.liste->tablo;
        // Net prices display with thousands grouping and two decimals.
        EXPECT_EQ(t.column(t.columnIndex(u"NETFIYAT")).displayFormat, "#,###,##0.00") << ne;
    }
    // The campaign list also carries the price the campaign replaces.
    EXPECT_GE(w.kampanyaliStoklar->tablo.columnIndex(u"ESKIFIYAT"), 0);

    // The announcements' load leaves their caption (the start-up badge) alone.
    const QString duyuruBasligi = baslik(w.sTabSheetduyuru);
    ASSERT_TRUE(goster(w.sTabSheetduyuru, w.duyuruSayfasi));
    EXPECT_EQ(baslik(w.sTabSheetduyuru), duyuruBasligi);
    EXPECT_TRUE(yanit.bekle());
    // A successful wait with nothing seen means no dialog appeared at any point in the test.
    EXPECT_TRUE(yanit.gorulenler().isEmpty());
}

TEST_F(OneCikanlarTest, NoCampaignItemsGiveZeroInTheCaptionAndNoMessage)
{
    // The server gives a dealer of kind 4 no campaign items; his page is hidden,
    // so its load is asked for directly.
    TForm1 &w = olustur(4);
    // For kind 4 the campaign tab is hidden.
    EXPECT_FALSE(w.sPageControl1->isTabVisible(w.sPageControl1->indexOf(w.skampanyali)));
    ModalYanit yanit; // no dialog expected
    QSignalSpy bitti(w.kampanyaliStoklar, &OneCikanListe::yuklendi);
    // The page's show handler is called directly, since the hidden tab cannot be made current.
    w.kampanyaliStoklar->SayfaGosterildi();
    ASSERT_TRUE(bitti.wait(15000));
    // The caption shows zero. The table is open but has no rows, which shows that the load ran.
    EXPECT_EQ(baslik(w.skampanyali), "0=Kampanyalı");
    EXPECT_TRUE(w.kampanyaliStoklar->tablo.isOpen());
    EXPECT_EQ(w.kampanyaliStoklar->tablo.rowCount(), 0);
    EXPECT_EQ(w.kampanyaliStoklar->izgara->gorunenSatirSayisi(), 0);
    EXPECT_EQ(w.kampanyaliStoklar->izgara->altBilgiMetni(u"BARKOD"), "0");

    // Nor does an announcement take him there.
    w.sPageControl1->setCurrentWidget(w.sstoklistesi);
    // The campaign keyword leaves the stock list current when the campaign tab is hidden.
    w.AnahtarKelimeyiAc(QStringLiteral("#KAMPANYA#"));
    EXPECT_EQ(w.sPageControl1->currentWidget(), w.sstoklistesi);
    EXPECT_TRUE(yanit.bekle());
    EXPECT_TRUE(yanit.gorulenler().isEmpty());
}

TEST_F(OneCikanlarTest, CampaignItemInTheBasketOpensItsLineANewItemAddsOne)
{
    // A campaign item already in the basket, seven of it.
    qint64 kampanyali = 0;
    // One campaign item is put in the basket with quantity 7. The add must return 1.
    sunucuda([&](TServerMethods1Client &p) {
        const ResultTable *k = p.KampanyaliVer2(oturum->FCARINO, 3); // the proxy's
        ASSERT_GT(k->rowCount(), 0);
        kampanyali = k->asInt(0, k->columnIndex(u"STOK_STOKNO"));
        ASSERT_EQ(p.SepetEkle2(oturum->KopyaVer(), oturum->FCARINO, qint32(kampanyali), {}, {}, 7, 0, 0, 0,
                               oturum->FSirano, 1, 0, 0, 0),
                  1);
    });
    // The server's basket holds exactly that one line.
    ASSERT_EQ(sunucununSepeti(), (std::multimap<qint64, double> { { kampanyali, 7 } }));

    TForm1 &w = olustur();
    EXPECT_FALSE(w.sepet.isOpen()); // the add loads the basket first
    ASSERT_TRUE(goster(w.skampanyali, w.kampanyaliStoklar));
    const ResultTable &kamp = w.kampanyaliStoklar->tablo;
    int satir = -1;
    for (int r = 0; r < kamp.rowCount(); ++r)
        if (kamp.asInt(r, kamp.columnIndex(u"STOK_STOKNO")) == kampanyali)
            satir = r;
    ASSERT_GE(satir, 0);

    // The line's change dialog: its quantity, and OK stores 3 in the same line.
    ModalYanit yanit;
    // The change dialog opens with the basket's quantity 7. The quantity is set to 3 and confirmed
    // with "Sipariş ekle"; the same line must then hold 3, not a second line.
    yanit.cevapla("Sipariş ekle", {}, "Sepete Ekle", [](QWidget *d) {
        auto *diyalog = dynamic_cast<Tstokayarinti *>(d);
        ASSERT_NE(diyalog, nullptr);
        EXPECT_EQ(diyalog->adet->value(), 7);
        diyalog->adet->setValue(3);
    });
    ciftTikla(w.kampanyaliStoklar->izgara, satir, u"ADI");
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(sunucununSepeti(), (std::multimap<qint64, double> { { kampanyali, 3 } }));

    // A new item not in the basket: the add dialog with one, and a second line.
    ASSERT_TRUE(goster(w.syeniler, w.yeniStoklar));
    const ResultTable &yeni = w.yeniStoklar->tablo;
    int yeniSatir = -1;
    // The loop stops at the first new item that is not the campaign item already in the basket.
    for (int r = 0; r < yeni.rowCount() && yeniSatir < 0; ++r)
        if (yeni.asInt(r, yeni.columnIndex(u"STOK_STOKNO")) != kampanyali)
            yeniSatir = r;
    ASSERT_GE(yeniSatir, 0);
    const qint64 yeniStok = yeni.asInt(yeniSatir, yeni.columnIndex(u"STOK_STOKNO"));
    yanit.cevapla("Sipariş ekle", {}, "Sepete Ekle", [](QWidget *d) {
        auto *diyalog = dynamic_cast<Tstokayarinti *>(d);
        ASSERT_NE(diyalog, nullptr);
        // An item not yet in the basket opens the dialog with quantity 1, which is confirmed as it
        // is.
        EXPECT_EQ(diyalog->adet->value(), 1);
    });
    ciftTikla(w.yeniStoklar->izgara, yeniSatir, u"ADI");
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(sunucununSepeti(), (std::multimap<qint64, double> { { kampanyali, 3 }, { yeniStok, 1 } }));
    // The window's own basket table now lists both items.
    EXPECT_EQ(stokNolari(w.sepet, u"STOKNO"), (std::multiset<qint64> { kampanyali, yeniStok }));
}

TEST_F(OneCikanlarTest, KeywordOpensItsPageOrSearches)
{
    TForm1 &w = olustur();
    const struct
    {
        QString anahtar;
        // A member pointer, so each case names its page before the window exists. It is compared
        // with the page through w.*d.sayfa.
        QWidget *TForm1::*sayfa; // current afterwards
        QString aranan; // the search edit afterwards; a search ran unless it is "ONCEKI"
        QString uyari;
    } durumlar[] = {
        { QStringLiteral("#KAMPANYA#"), &TForm1::skampanyali, "ONCEKI", {} },
        { QStringLiteral("#YENİ#"), &TForm1::syeniler, "ONCEKI", {} }, // dotted capital İ
        { QStringLiteral("#Kampanya#"), &TForm1::sstoklistesi, "#KAMPANYA#", {} }, // case-sensitive: a search
        { QStringLiteral("#yeni#"), &TForm1::sstoklistesi, "#YENI#", {} }, // lower case: a search
        { QStringLiteral("#YENI#"), &TForm1::sstoklistesi, "#YENI#", {} }, // a plain I: a search
        { QStringLiteral("#KAMPANYA# "), &TForm1::sstoklistesi, "#KAMPANYA# ", {} }, // compared untrimmed
        { QStringLiteral("FR"), &TForm1::sstoklistesi, "FR", "Lütfen en az 3 harf giriniz !" },
        { QStringLiteral(" \t "), &TForm1::sTabSheetduyuru, "ONCEKI", {} }, // blanks: nothing
    };
    for (const auto &d : durumlar) {
        const std::string ne = "\"" + d.anahtar.toStdString() + "\"";
        // Each case starts on the announcements page with ONCEKI in the search edit, so an
        // unchanged edit means no search was started. The search text goes upper case, so "#yeni#"
        // and "#Kampanya#" are searched as "#YENI#" and "#KAMPANYA#", and the two-letter "FR" gets
        // a warning and no search.
        ASSERT_TRUE(goster(w.sTabSheetduyuru, w.duyuruSayfasi)) << ne;
        w.araedit->setText(QStringLiteral("ONCEKI"));
        QSignalSpy arandi(w.stokListesi, &StokListesi::aramaBitti);
        QSignalSpy yeni(w.yeniStoklar, &OneCikanListe::yuklendi);
        QSignalSpy kampanya(w.kampanyaliStoklar, &OneCikanListe::yuklendi);
        QSignalSpy duyuru(w.duyuruSayfasi, &DuyuruSayfasi::yuklendi);
        ModalYanit yanit;
        if (!d.uyari.isEmpty())
            yanit.cevapla("Tamam", d.uyari, "Uyarı");

        w.AnahtarKelimeyiAc(d.anahtar);

        EXPECT_TRUE(yanit.bekle()) << ne;
        EXPECT_EQ(w.sPageControl1->currentWidget(), w.*d.sayfa) << ne;
        EXPECT_EQ(w.araedit->text(), d.aranan) << ne;
        // A search is expected only when the edit changed and no warning was shown.
        const bool arar = d.aranan != "ONCEKI" && d.uyari.isEmpty();
        if (arar)
            EXPECT_TRUE(arandi.count() > 0 || arandi.wait(15000)) << ne;
        // What did not start must not start late either.
        QTest::qWait(100);
        // At most one search runs: exactly one when expected, none otherwise.
        EXPECT_EQ(arandi.count(), arar ? 1 : 0) << ne;
        if (d.sayfa == &TForm1::syeniler)
            EXPECT_TRUE(yeni.count() > 0 || yeni.wait(15000)) << ne;
        if (d.sayfa == &TForm1::skampanyali)
            EXPECT_TRUE(kampanya.count() > 0 || kampanya.wait(15000)) << ne;
        EXPECT_EQ(yeni.count(), d.sayfa == &TForm1::syeniler ? 1 : 0) << ne;
        EXPECT_EQ(kampanya.count(), d.sayfa == &TForm1::skampanyali ? 1 : 0) << ne;
        // No case reloads the announcements, not even the blank keyword that leaves their page
        // current.
        EXPECT_EQ(duyuru.count(), 0) << ne;
    }
}

TEST_F(OneCikanlarTest, AnnouncementsShowTheirPicturesAndADoubleClickFollowsTheKeyword)
{
    QList<TAcilisEkran> slaytlar;
    // The server's slides are the expected content and order of the announcements page.
    sunucuda([&](TServerMethods1Client &p) { slaytlar = p.AcilisEkranlarVer2()->FEkranlar; });
    ASSERT_GE(slaytlar.size(), 2);
    bool resimsiz = false;
    for (const TAcilisEkran &s : slaytlar)
        resimsiz = resimsiz || s.FResim.isEmpty();
    // At least one slide without a picture must be included, so that an empty picture is handled
    // too.
    ASSERT_TRUE(resimsiz) << "a slide without a picture must be among them";

    TForm1 &w = olustur();
    ModalYanit yanit; // no dialog expected
    DuyuruSayfasi *sayfa = w.duyuruSayfasi;
    ASSERT_TRUE(goster(w.sTabSheetduyuru, sayfa));
    EXPECT_EQ(baslik(w.sTabSheetduyuru), "Duyurular");
    const ResultTable &t = sayfa->duyurular;
    ASSERT_EQ(t.rowCount(), slaytlar.size());
    // The picture column holds the bytes decoded from each slide's hex text; an empty text gives
    // empty bytes.
    const int resim = t.columnIndex(DuyuruSayfasi::resimAlani);
    Izgara *g = sayfa->cxGridduyuru;
    QTreeView *v = g->gorunum();
    for (int i = 0; i < slaytlar.size(); ++i) {
        const TAcilisEkran &s = slaytlar[i];
        EXPECT_EQ(t.asString(i, t.columnIndex(DuyuruSayfasi::baslikAlani)), s.FBaslik) << i;
        EXPECT_EQ(t.asString(i, t.columnIndex(DuyuruSayfasi::aramaAlani)), s.FArama) << i;
        EXPECT_EQ(t.asBytes(i, resim), QByteArray::fromHex(s.FResim.toLatin1())) << i;
        EXPECT_EQ(g->gorunumSatiri(i), i) << "in the server's order";
        if (s.FResim.isEmpty())
            continue;
        // The picture is painted in its row, at its own size.
        QImage jpeg;
        ASSERT_TRUE(jpeg.loadFromData(QByteArray::fromHex(s.FResim.toLatin1()))) << i;
        // The pictures are 605×405, which matches the row height and column width checked below.
        EXPECT_EQ(jpeg.size(), QSize(605, 405)) << i;
        const QModelIndex hucre = v->model()->index(i, g->sutunBul(u"cxGridduyuruBandedDuyuruduyuru"));
        v->scrollTo(hucre, QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
        const QRect alan = v->visualRect(hucre);
        const QImage ekran = v->viewport()->grab().toImage();
        int ayni = 0, bakilan = 0;
        // Four points inside the picture are compared between the grabbed viewport and the decoded
        // JPEG. A point counts as matching when the red, green and blue differences add up to less
        // than 40. For example, 10+12+15=37 matches, while 20+15+10=45 does not. Points outside
        // the viewport are skipped, and at least two must be checked.
        for (const QPoint &n : { QPoint(100, 150), QPoint(300, 200), QPoint(500, 300), QPoint(50, 350) }) {
            const QPoint e = alan.topLeft() + n;
            if (!ekran.rect().contains(e))
                continue;
            ++bakilan;
            const QColor a = ekran.pixelColor(e), b = jpeg.pixelColor(n);
            // The comparison gives a bool that is added as 0 or 1.
            ayni += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
        }
        EXPECT_GT(bakilan, 1) << i;
        EXPECT_EQ(ayni, bakilan) << i;
    }
    // One picture per row, nothing else: no header, no footer, fixed sizes.
    EXPECT_TRUE(v->isHeaderHidden());
    EXPECT_EQ(g->satirYuksekligi(), 405);
    EXPECT_EQ(g->sutunGenisligi(u"cxGridduyuruBandedDuyuruduyuru"), 605);
    EXPECT_FALSE(g->sutunGorunur(u"cxGridduyuruBandedDuyurubaslik"));
    EXPECT_FALSE(g->sutunGorunur(u"cxGridduyuruBandedDuyuruarama"));

    // A double-click on the campaign slide opens the campaign page, which loads.
    int kampanya = -1;
    // If several slides carry #KAMPANYA#, the last one is used.
    for (int i = 0; i < slaytlar.size(); ++i)
        if (slaytlar[i].FArama == "#KAMPANYA#")
            kampanya = i;
    ASSERT_GE(kampanya, 0);
    QSignalSpy yuklendi(w.kampanyaliStoklar, &OneCikanListe::yuklendi);
    ciftTikla(g, kampanya, u"cxGridduyuruBandedDuyuruduyuru");
    EXPECT_EQ(w.sPageControl1->currentWidget(), w.skampanyali);
    // The double-click switched to the campaign page, and that page's load completed.
    EXPECT_TRUE(yuklendi.count() > 0 || yuklendi.wait(15000));
    EXPECT_TRUE(yanit.bekle());
    EXPECT_TRUE(yanit.gorulenler().isEmpty());
}

TEST_F(OneCikanlarTest, ConnectionFailureKeepsTheRowsAndSaysItOnce)
{
    TForm1 &w = olustur();
    ASSERT_TRUE(goster(w.skampanyali, w.kampanyaliStoklar));
    const std::multiset<qint64> onceki = stokNolari(w.kampanyaliStoklar->tablo);
    ASSERT_FALSE(onceki.empty());

    // A port where nothing answers.
    QTcpServer bos;
    // Listening and closing at once leaves a local port where nothing answers.
    ASSERT_TRUE(bos.listen(QHostAddress::LocalHost));
    const quint16 kapali = bos.serverPort();
    bos.close();
    // Only the window's connection is redirected; the test's own connections keep the real port.
    w.bagc.setParam(QStringLiteral("Port"), QString::number(kapali));

    ModalYanit yanit;
    yanit.cevapla("Tamam", baglantiMesaji, "Hata");
    // Leaving the page and coming back starts the reload that is to fail.
    w.sPageControl1->setCurrentWidget(w.sstoklistesi);
    QSignalSpy bitti(w.kampanyaliStoklar, &OneCikanListe::yuklendi);
    w.sPageControl1->setCurrentWidget(w.skampanyali);
    ASSERT_TRUE(bitti.wait(15000));
    // The true argument means the load failed.
    EXPECT_EQ(bitti.first().first().toBool(), true);
    EXPECT_TRUE(yanit.bekle());
    // The failure produces exactly one dialog.
    EXPECT_EQ(yanit.gorulenler().size(), 1);
    EXPECT_EQ(stokNolari(w.kampanyaliStoklar->tablo), onceki);
    EXPECT_EQ(w.kampanyaliStoklar->izgara->gorunenSatirSayisi(), int(onceki.size()));
    // The caption keeps the count of the rows that were kept.
    EXPECT_EQ(baslik(w.skampanyali), QString::number(onceki.size()) + "=Kampanyalı");
    EXPECT_TRUE(w.kampanyaliStoklar->izgara->isEnabled());
    // The busy indicator is hidden again after the failure.
    EXPECT_FALSE(w.gifkampanyali->isVisible());
}

TEST_F(OneCikanlarTest, PageShownAgainDuringItsLoadLoadsOnceMoreAfterIt)
{
    TForm1 &w = olustur();
    QSignalSpy bitti(w.yeniStoklar, &OneCikanListe::yuklendi);
    w.sPageControl1->setCurrentWidget(w.syeniler);
    ASSERT_TRUE(w.yeniStoklar->yukleniyor());
    // Three more show cycles during the first load must fold into a single reload after it.
    for (int i = 0; i < 3; ++i) {
        w.sPageControl1->setCurrentWidget(w.sstoklistesi);
        w.sPageControl1->setCurrentWidget(w.syeniler);
    }
    ASSERT_TRUE(bitti.wait(15000));
    // The first load has ended and the one reload started at once.
    EXPECT_EQ(bitti.count(), 1);
    EXPECT_TRUE(w.yeniStoklar->yukleniyor());
    // The reload unbinds the grid again while it runs.
    EXPECT_FALSE(w.yeniStoklar->izgara->bagli());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bitti.count() >= 2; }, 15000));
    // The extra 200 ms shows that no third load follows.
    QTest::qWait(200);
    EXPECT_EQ(bitti.count(), 2);
    EXPECT_FALSE(w.yeniStoklar->yukleniyor());
}

TEST_F(OneCikanlarTest, ColumnsByUserKind)
{
    const struct
    {
        int tip;
        bool miktarlar, kampanya;
    } durumlar[] = { { 1, true, true }, { 2, true, true }, { 3, false, true }, { 4, false, false } };
    for (const auto &d : durumlar) {
        TForm1 &w = olustur(d.tip);
        for (OneCikanListe *l : { w.yeniStoklar, w.kampanyaliStoklar })
            for (QStringView c : { u"KALAN", u"ALINANSIPARIS", u"VERILENSIPARIS" }) {
                // The flag sets both whether a column is shown and whether it is offered at all.
                EXPECT_EQ(l->izgara->sutunGorunur(c), d.miktarlar) << d.tip;
                EXPECT_EQ(l->izgara->sutunSunulur(c), d.miktarlar) << d.tip;
            }
        for (QStringView c : { u"K", u"KAMPFIYAT" }) {
            EXPECT_EQ(w.yeniStoklar->izgara->sutunGorunur(c), d.kampanya) << d.tip;
            EXPECT_EQ(w.yeniStoklar->izgara->sutunSunulur(c), d.kampanya) << d.tip;
        }
        EXPECT_EQ(w.sPageControl1->isTabVisible(w.sPageControl1->indexOf(w.skampanyali)), d.kampanya) << d.tip;
        // The window is destroyed before the next kind. Otherwise olustur would set up the next
        // login while this window still lives.
        pencere.reset();
    }
}

// Above 1152 px of window width the weighted widths, where every caption word,
// every amount and every word of a code or a name has its room at the grid's
// smallest letters; at 1152 and below every column as wide as its content. A
// representative's three more columns take that room at 1153 px: for him the
// weighted layout is checked from 1280 px on.
TEST_F(OneCikanlarTest, LayoutByWindowWidthAndEverythingFitsAtTheLegibleSize)
{
    const struct
    {
        int tip;
        std::vector<int> genislikler;
    } durumlar[] = { { 3, { 1152, 1153, 1280, 1366 } }, { 1, { 1152, 1280, 1366 } } };
    const QStringList sayilar = { "LISTEFIYAT1", "KAMPFIYAT", "ESKIFIYAT",     "FIYAT",         "NETFIYAT",
                                  "KDVDAHIL",    "KALAN",     "ALINANSIPARIS", "VERILENSIPARIS" };
    for (const auto &d : durumlar) {
        TForm1 &w = olustur(d.tip);
        for (const auto &[sekme, liste] :
             { std::pair { w.syeniler, w.yeniStoklar }, std::pair { w.skampanyali, w.kampanyaliStoklar } }) {
            ASSERT_TRUE(goster(sekme, liste));
            Izgara *g = liste->izgara;
            const ResultTable &t = liste->tablo;
            ASSERT_GT(t.rowCount(), 0);
            // Two metrics are used at the grid's smallest pixel size: regular for the cell text,
            // bold for the captions.
            QFont yazi = g->gorunum()->font();
            yazi.setPixelSize(Izgara::enKucukYazi);
            const QFontMetrics hm(yazi);
            yazi.setBold(true); // captions are bold
            const QFontMetrics bm(yazi);
            for (const int en : d.genislikler) {
                w.resize(en, 800);
                // The wait and the event processing let the resize reach the grid's layout before
                // the widths are read.
                QTest::qWait(50);
                QApplication::processEvents();
                int agirlikToplami = 0;
                for (int i = 0; i < g->sutunSayisi(); ++i)
                    if (g->sutunGorunur(g->sutun(i).kimlik()))
                        agirlikToplami += g->sutun(i).agirlik;
                // One weight unit is the view width minus 30 px, divided by the summed weights of
                // the visible columns, with integer division. For example, a 1200 px view with
                // weights summing to 39 gives 1170/39 = 30 px, so a column of weight 4 must be 120
                // px wide.
                const int birim = (g->gorunum()->width() - 30) / agirlikToplami;
                for (int i = 0; i < g->sutunSayisi(); ++i) {
                    const IzgaraSutunu &s = g->sutun(i);
                    const QString k = s.kimlik();
                    if (!g->sutunGorunur(k))
                        continue;
                    const int genislik = g->sutunGenisligi(k);
                    const std::string ne = std::to_string(d.tip) + "/" + std::to_string(en) + " "
                        + liste->izgara->objectName().toStdString() + " " + k.toStdString();
                    const int c = t.columnIndex(s.alan);
                    // Above 1152 px each width must equal its weight times the unit, with room for
                    // every caption word and every number. At 1152 px and below, each column must
                    // fit its widest text, and icon columns are skipped.
                    if (en > 1152) {
                        EXPECT_EQ(genislik, s.agirlik * birim) << ne;
                        for (const QString &sozcuk : s.baslik.split(u' ', Qt::SkipEmptyParts)) {
                            const int gerekli
                                = bm.boundingRect(QRect(), Qt::AlignLeft | Qt::TextSingleLine, sozcuk).width();
                            // Each caption word must fit in the bold metrics with 6 px to spare.
                            EXPECT_LE(gerekli, genislik - 6) << ne << " " << sozcuk.toStdString();
                        }
                        // Only the numeric columns listed in sayilar have their full displayed
                        // values checked against the space inside the padding.
                        if (sayilar.contains(k))
                            for (int r = 0; r < t.rowCount(); ++r)
                                EXPECT_LE(hm.horizontalAdvance(t.displayText(r, c)), genislik - 2 * s.icBosluk) << ne;
                        // Nor is a word of a code, a make or a model broken.
                        if (s.sunum == Sunum::SarmaliMetin)
                            for (int r = 0; r < t.rowCount(); ++r)
                                for (const QString &sozcuk : t.displayText(r, c).split(u' ', Qt::SkipEmptyParts))
                                    EXPECT_LE(hm.horizontalAdvance(sozcuk), genislik - 2 * s.icBosluk)
                                        << ne << " " << sozcuk.toStdString();
                    } else if (s.sunum != Sunum::Simge) {
                        // Fitted: the widest text of the column on one line, at the view's letters.
                        const QFontMetrics fm(g->gorunum()->font());
                        // The fitted check measures with the view's own font, not with the
                        // smallest size.
                        int enGenis = 0;
                        for (int r = 0; r < t.rowCount(); ++r)
                            enGenis = std::max(enGenis, fm.horizontalAdvance(t.displayText(r, c)));
                        EXPECT_LE(enGenis, genislik - 2 * s.icBosluk) << ne;
                    }
                }
            }
            // The window goes back to 1280 px before the next list is checked.
            w.resize(1280, 800);
        }
        pencere.reset();
    }
}

// Not a check: writes the window with each page to pictures to look at
// (ONECIKAN_PNG: the folder, /tmp by default; ONECIKAN_GENISLIK: the width, 1280 by default).
TEST_F(OneCikanlarTest, DISABLED_Screenshots)
{
    // The application look and the window font are applied before the windows are built, so the
    // pictures show them.
    GorunumUygula(*qApp);
    qApp->setFont(PencereYazisi());
    const QString klasor = qEnvironmentVariable("ONECIKAN_PNG", QStringLiteral("/tmp"));
    for (const int tip : { 3, 1 }) {
        TForm1 &w = olustur(tip);
        // A positive ONECIKAN_GENISLIK sets the width; otherwise the window is 1280 px wide.
        w.resize(qEnvironmentVariableIntValue("ONECIKAN_GENISLIK") > 0
                     ? qEnvironmentVariableIntValue("ONECIKAN_GENISLIK")
                     : 1280,
                 800);
        for (const auto &[sekme, ad] : { std::pair { w.syeniler, "yeniler" }, std::pair { w.skampanyali, "kampanyali" },
                                         std::pair { w.sTabSheetduyuru, "duyurular" } }) {
            // Fresh spies for every page mean that any one of the three loads ending lets the
            // picture be taken.
            QSignalSpy y(w.yeniStoklar, &OneCikanListe::yuklendi), k(w.kampanyaliStoklar, &OneCikanListe::yuklendi),
                d(w.duyuruSayfasi, &DuyuruSayfasi::yuklendi);
            w.sPageControl1->setCurrentWidget(sekme);
            ASSERT_TRUE(QTest::qWaitFor([&] { return y.count() + k.count() + d.count() > 0; }, 15000));
            QTest::qWait(100);
            // With the defaults, kind 3's new-items page becomes /tmp/onecikan_3_yeniler.png.
            EXPECT_TRUE(w.grab().save(QStringLiteral("%1/onecikan_%2_%3.png").arg(klasor).arg(tip).arg(ad)));
        }
        pencere.reset();
    }
}

} // namespace
