// The stock search and the page "Stok Listesi", driven through the real main
// window against a tarnevooto-server of its own.
#include "app/common/baglantikontrol.h"
#include "app/common/makine.h"
#include "app/common/para.h"
#include "app/common/surec.h"
#include "app/tform1.h"
#include "bayisunucusu.h"
#include "catalogue/stoklistesi.h"
#include "platform/grid/izgara.h"
#include "platform/mesgulgosterge.h"
#include "promo/sekmerozeti.h"
#include "server/tservermethods1client.h"
#include "sunucudangiris.h"
#include "support/modalyanit.h"
#include "support/serverprocess.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A column of the given name and type, the rest of its definition left at the defaults.
ColumnDef sutunTanimi(const QString &ad, ColumnType tur)
{
    ColumnDef c;
    c.name = ad;
    c.type = tur;
    return c;
}

class StokListesiTest : public BayiSunucusu<StokListesiTest>
{
protected:
    void SetUp() override
    {
        // Any call into the SurecBitir hook now throws SurecBitti carrying its code, so it
        // surfaces in the test as an exception. The baglantikontrol wait hook ignores its
        // duration, so a wait made through it returns at once.
        setSurecBitir([](int kod) { throw SurecBitti { kod }; });
        baglantikontrol::setBekle([](std::chrono::milliseconds) {});
    }
    void TearDown() override
    {
        // The window is destroyed while the test's hooks are still installed, and only then are
        // the hooks cleared. The login-step hook is a static of TForm1, so the next test would
        // inherit it if it were not reset here.
        pencere.reset();
        TForm1::setGirisAdimi({});
        setSurecBitir({});
        baglantikontrol::setBekle({});
    }

    // A real login: the session record the server keeps for this workstation,
    // its user kind replaced when a test asks for another.
    TForm1 &olustur(int tip = 0)
    {
        // The login is arranged with the port of the fixture's own server before make_unique
        // builds the window, so it is in place when TForm1 is constructed. `tip` 0 is the default
        // case.
        SunucudanGirisKur(sunucu->port(), tip);
        pencere = std::make_unique<TForm1>();
        // 1280 is above the 1152 boundary that WideAndNarrowLayoutsAtTheBoundary checks, so the
        // grid starts in the wide layout.
        pencere->resize(1280, 800);
        pencere->show();
        // This is EXPECT rather than ASSERT because gtest's ASSERT macros only compile in
        // functions returning void, and this one returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pencere.get()));
        // The cached pointer belongs to the current window. Tests that reset pencere call olustur
        // again before they use liste.
        liste = pencere->stokListesi;
        return *pencere;
    }

    // Tab 0 is the stock list page. Its caption is "Stok Listesi", or "N=Stok Listesi" once a
    // search has produced N rows.
    QString baslik() const { return pencere->sPageControl1->tabText(0); }

    // Types the text and presses Enter; waits for the search to end.
    bool ara(const QString &metin)
    {
        // The spy exists before Enter is pressed, so a completion delivered during keyClick is
        // still counted. count() covers that case and wait() covers a later completion. The result
        // is false after 15 s, and callers wrap it in ASSERT_TRUE.
        QSignalSpy bitti(liste, &StokListesi::aramaBitti);
        pencere->araedit->setText(metin);
        QTest::keyClick(pencere->araedit, Qt::Key_Return);
        return bitti.count() > 0 || bitti.wait(15000);
    }

    std::unique_ptr<TForm1> pencere;
    StokListesi *liste = nullptr;
};

TEST_F(StokListesiTest, TurkishLettersTypedBecomeLatinPastedTextIsKept)
{
    TForm1 &w = olustur();
    w.araedit->setFocus();
    for (const QString &harf : { QStringLiteral("ş"), QStringLiteral("İ"), QStringLiteral("ı"), QStringLiteral("a"),
                                 QStringLiteral("ğ"), QStringLiteral("Ç"), QStringLiteral("ö"), QStringLiteral("ü") }) {
        // Key_unknown carries no key code, so only the event's text brings the letter, as a
        // keyboard layout would. Each letter gets both a press and a release.
        QTest::sendKeyEvent(QTest::Press, w.araedit, Qt::Key_unknown, harf, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w.araedit, Qt::Key_unknown, harf, Qt::NoModifier);
    }
    // Each typed letter is uppercased and turned into its Latin letter: ş→S, İ→I, ı→I, a→A, ğ→G,
    // Ç→C, ö→O, ü→U.
    EXPECT_EQ(w.araedit->text(), "SIIAGCOU");

    w.araedit->clear();
    // insert() bypasses key events, so the text is only uppercased and its Turkish letters remain:
    // "çağ" becomes "ÇAĞ".
    w.araedit->insert(QStringLiteral("çağ")); // as a paste inserts it
    EXPECT_EQ(w.araedit->text(), "ÇAĞ");
}

TEST_F(StokListesiTest, FewerThanThreeLettersWarnAndSearchNothing)
{
    TForm1 &w = olustur();
    // The basket page is current first, so the test can see that Enter moves to the stock page
    // even when the search is refused.
    w.sPageControl1->setCurrentWidget(w.ssepet);
    ModalYanit yanit;
    yanit.cevapla("Tamam", "Lütfen en az 3 harf giriniz !", "Uyarı");
    // "FR " has three characters but only two letters, so the trailing blank does not count toward
    // the minimum of three.
    w.araedit->setText(QStringLiteral("FR "));
    QTest::keyClick(w.araedit, Qt::Key_Return);
    EXPECT_TRUE(yanit.bekle());
    EXPECT_EQ(w.sPageControl1->currentWidget(), w.sstoklistesi);
    // Nothing started: no search is running, the caption has no count, and the edit stays enabled.
    EXPECT_FALSE(liste->araniyor());
    EXPECT_EQ(baslik(), "Stok Listesi");
    EXPECT_TRUE(w.araedit->isEnabled());

    // A leading blank with three letters searches, and the text stays as typed.
    ASSERT_TRUE(ara(QStringLiteral(" FRE")));
    EXPECT_EQ(w.araedit->text(), " FRE");
    // Rows came back, so the leading blank did not stop the match.
    EXPECT_GT(liste->stok.rowCount(), 0);
}

TEST_F(StokListesiTest, SearchFillsTheGridAndTheBadgeCaption)
{
    TForm1 &w = olustur();
    // The helper gets no answer here. bekle() succeeding afterwards, with gorulenler empty at the
    // end, is how the test shows that no dialog appeared.
    ModalYanit yanit; // no dialog expected
    ASSERT_TRUE(ara(QStringLiteral("FREN")));
    const int n = liste->stok.rowCount();
    ASSERT_GT(n, 0);
    // For example, 12 rows give the caption "12=Stok Listesi".
    EXPECT_EQ(baslik(), QString::number(n) + "=Stok Listesi");
    EXPECT_EQ(liste->cxGrid1->gorunenSatirSayisi(), n);
    EXPECT_TRUE(liste->cxGrid1->bagli());
    EXPECT_TRUE(liste->cxGrid1->isEnabled());
    EXPECT_TRUE(w.araedit->isEnabled());
    EXPECT_TRUE(w.araedit->hasFocus());
    // After a search the edit keeps focus with its whole text selected, so the next typing
    // replaces the term.
    EXPECT_EQ(w.araedit->selectedText(), "FREN");
    EXPECT_FALSE(w.gifstokara->isVisible());
    // Money columns show the money format, integers as they are.
    const int fiyat = liste->stok.columnIndex(u"FIYAT");
    // FIYAT uses the money display format, while DURUM has an empty format. DURUM's footer shows
    // the row count.
    EXPECT_EQ(liste->stok.column(fiyat).displayFormat, "#,###,##0.00");
    EXPECT_TRUE(liste->stok.column(liste->stok.columnIndex(u"DURUM")).displayFormat.isEmpty());
    EXPECT_EQ(liste->cxGrid1->altBilgiMetni(u"DURUM"), QString::number(n));
    EXPECT_TRUE(yanit.bekle());

    // No rows: an empty grid, "0=Stok Listesi", no message.
    ASSERT_TRUE(ara(QStringLiteral("QQXQQXQQ")));
    EXPECT_EQ(liste->stok.rowCount(), 0);
    EXPECT_EQ(liste->cxGrid1->gorunenSatirSayisi(), 0);
    EXPECT_EQ(baslik(), "0=Stok Listesi");
    EXPECT_TRUE(yanit.bekle());
    // gorulenler being empty proves that no dialog at all was shown for the empty result.
    EXPECT_TRUE(yanit.gorulenler().isEmpty());
}

TEST_F(StokListesiTest, FailedSearchEmptiesTheTableWithOneMessage)
{
    TForm1 &w = olustur();
    ASSERT_TRUE(ara(QStringLiteral("FREN")));
    ASSERT_GT(liste->stok.rowCount(), 0);

    // A port where nothing answers.
    QTcpServer bos;
    // Listening on an ephemeral port and then closing it leaves a port number that is known to
    // refuse connections. The window's own connection is pointed at it.
    ASSERT_TRUE(bos.listen(QHostAddress::LocalHost));
    const quint16 kapali = bos.serverPort();
    bos.close();
    w.bagc.setParam(QStringLiteral("Port"), QString::number(kapali));

    ModalYanit yanit;
    yanit.cevapla("Tamam", "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!", "Hata");
    ASSERT_TRUE(ara(QStringLiteral("FREN")));
    EXPECT_TRUE(yanit.bekle());
    // Exactly one dialog appeared, so the failure is reported once and not on every retry.
    EXPECT_EQ(yanit.gorulenler().size(), 1);
    // The rows of the earlier successful search are dropped, and the caption loses its count
    // instead of reading "0=".
    EXPECT_EQ(liste->stok.rowCount(), 0);
    EXPECT_EQ(liste->cxGrid1->gorunenSatirSayisi(), 0);
    EXPECT_EQ(baslik(), "Stok Listesi");
    EXPECT_TRUE(w.araedit->isEnabled());
}

TEST_F(StokListesiTest, SearchAndClearAreIgnoredWhileSearching)
{
    TForm1 &w = olustur();
    // This spy counts every completion from this point on. A second, stray search would make the
    // count 2.
    QSignalSpy bitti(liste, &StokListesi::aramaBitti);
    w.araedit->setText(QStringLiteral("FREN"));
    QTest::keyClick(w.araedit, Qt::Key_Return);
    // The completion reaches the UI thread only through its event loop, so the search still runs here.
    ASSERT_TRUE(liste->araniyor());
    // While the search runs, the edit is disabled and the grid is unbound.
    EXPECT_FALSE(w.araedit->isEnabled());
    EXPECT_FALSE(liste->cxGrid1->bagli());
    // Temizle, the Ara button and a direct Ara() call are all made mid-search. The unchanged text
    // and the single completion show that all three were ignored.
    w.SpeedButton1->click(); // "Temizle"
    w.SpeedButton2->click(); // "Ara"
    liste->Ara();
    EXPECT_EQ(w.araedit->text(), "FREN");
    ASSERT_TRUE(bitti.wait(15000));
    // An extra 200 ms gives a stray second completion time to arrive before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(bitti.count(), 1);
    EXPECT_GT(liste->stok.rowCount(), 0);

    // Idle again, "Temizle" empties the list and the edit.
    w.sPageControl1->setCurrentWidget(w.ssepet);
    w.SpeedButton1->click();
    EXPECT_EQ(liste->stok.rowCount(), 0);
    EXPECT_EQ(baslik(), "Stok Listesi");
    EXPECT_TRUE(w.araedit->text().isEmpty());
    EXPECT_EQ(w.sPageControl1->currentWidget(), w.sstoklistesi);
}

TEST_F(StokListesiTest, WideAndNarrowLayoutsAtTheBoundary)
{
    TForm1 &w = olustur();
    Izgara *g = liste->cxGrid1;
    // The wide layout shows the four price columns, hides the FiyatBilgisi summary and uses 40 px
    // rows. `dar` checks the opposite, with 100 px rows.
    auto genis = [&] {
        for (QStringView c : { u"LISTEFIYAT1", u"KAMPFIYAT", u"NETFIYAT", u"KDVDAHIL" })
            if (!g->sutunGorunur(c))
                return false;
        return !g->sutunGorunur(u"FiyatBilgisi") && g->satirYuksekligi() == 40;
    };
    auto dar = [&] {
        for (QStringView c : { u"LISTEFIYAT1", u"KAMPFIYAT", u"NETFIYAT", u"KDVDAHIL" })
            if (g->sutunGorunur(c))
                return false;
        return g->sutunGorunur(u"FiyatBilgisi") && g->satirYuksekligi() == 100;
    };
    // The weighted widths: every visible column weight × unit over the grid's width.
    auto agirlikli = [&](int pencereEni) {
        std::vector<int> agirlik;
        std::vector<bool> gorunur;
        for (int i = 0; i < g->sutunSayisi(); ++i) {
            agirlik.push_back(g->sutun(i).agirlik);
            gorunur.push_back(g->sutunGorunur(g->sutun(i).kimlik()));
        }
        const std::vector<int> beklenen = AgirlikliGenislikler(g->gorunum()->width(), agirlik, gorunur);
        for (int i = 0; i < g->sutunSayisi(); ++i) {
            if (gorunur[i]) {
                EXPECT_EQ(g->sutunGenisligi(g->sutun(i).kimlik()), beklenen[i])
                    << pencereEni << " " << g->sutun(i).kimlik().toStdString();
            }
        }
    };
    // Two passes cross the boundary in both directions twice, so a layout that switches correctly
    // only the first time fails. At 1152 the layout is narrow and at 1153 it is wide.
    for (int adim = 0; adim < 2; ++adim) {
        w.resize(1152, 800);
        // qWaitFor polls because the layout may switch some time after the resize; each check
        // waits up to 3 s.
        EXPECT_TRUE(QTest::qWaitFor(dar, 3000)) << "1152, pass " << adim;
        agirlikli(1152); // the price summary too: its room comes from its weight
        w.resize(1153, 800);
        EXPECT_TRUE(QTest::qWaitFor(genis, 3000)) << "1153, pass " << adim;
        agirlikli(1153);
    }
}

// The grid paints nothing below 11 px; the weights give every caption word, every
// price and every line of the narrow layout's price summary room at that size, on
// both sides of the layout boundary and at the common widths, with room for the
// sort mark beside "Kampanyalı". A representative sees three more columns (the
// quantities): at 1280 px and more everything fits for him too.
TEST_F(StokListesiTest, CaptionsPricesAndThePriceSummaryFitAtTheLegibleSize)
{
    // Each case is a user kind and the window widths to try. Kind 1, which ColumnsByUserKind shows
    // with the three quantity columns, is checked at 1152, 1280 and 1366 only.
    const struct
    {
        int tip;
        std::vector<int> genislikler;
    } durumlar[] = { { 3, { 1152, 1153, 1280, 1366 } }, { 1, { 1152, 1280, 1366 } } };
    for (const auto &d : durumlar) {
        olustur(d.tip);
        // The "ARKA" rows supply the prices and summaries that are measured below.
        ASSERT_TRUE(ara(QStringLiteral("ARKA")));
        Izgara *g = liste->cxGrid1;
        const ResultTable &t = liste->stok;
        QFont yazi = g->gorunum()->font();
        // hm measures cell text at the smallest size the grid paints, and bm measures the same
        // font in bold for captions.
        yazi.setPixelSize(Izgara::enKucukYazi);
        const QFontMetrics hm(yazi);
        yazi.setBold(true); // captions are bold
        const QFontMetrics bm(yazi);
        int kampanyaSatiri = 0;
        // Rows with KAMPFIYAT > 0 are counted because only those get the "Kampanyalı Fiyat"
        // summary line (see PriceSummaryHasThreeOrFourLines). Without such a row the longest
        // summary line would go unmeasured.
        for (int r = 0; r < t.rowCount(); ++r)
            kampanyaSatiri += t.asDouble(r, t.columnIndex(u"KAMPFIYAT")) > 0;
        ASSERT_GT(kampanyaSatiri, 0) << "the summary's longest line must be among the rows";
        const QStringList sayilar
            = { "LISTEFIYAT1", "KAMPFIYAT", "NETFIYAT", "KDVDAHIL", "KALAN", "ALINANSIPARIS", "VERILENSIPARIS" };

        for (const int en : d.genislikler) {
            pencere->resize(en, 800);
            // The summary column is visible exactly when the width is at most 1152. The wait lasts
            // until the layout matches the current width.
            ASSERT_TRUE(QTest::qWaitFor([&] { return g->sutunGorunur(u"FiyatBilgisi") == (en <= 1152); }, 3000));
            // processEvents lets the new column widths take effect before they are read.
            QApplication::processEvents();
            for (int i = 0; i < g->sutunSayisi(); ++i) {
                const IzgaraSutunu &s = g->sutun(i);
                const QString k = s.kimlik();
                if (!g->sutunGorunur(k))
                    continue;
                const int genislik = g->sutunGenisligi(k);
                const std::string ne = std::to_string(d.tip) + "/" + std::to_string(en) + " " + k.toStdString();
                // For kind 3, the K and KAMPFIYAT columns need 8 px more for the sort mark.
                const int siraIsareti = d.tip == 3 && (k == u"K" || k == u"KAMPFIYAT") ? 8 : 0;
                for (const QString &sozcuk : s.baslik.split(u' ', Qt::SkipEmptyParts)) {
                    // As a wrapped line is measured: a bold glyph's overhang counts.
                    const int gerekli = bm.boundingRect(QRect(), Qt::AlignLeft | Qt::TextSingleLine, sozcuk).width();
                    // Each caption word must fit in the column width less a 6 px margin and any
                    // sort-mark room.
                    EXPECT_LE(gerekli, genislik - 6 - siraIsareti) << ne << " " << sozcuk.toStdString();
                }
                // The room for a cell is the width less the padding on both sides; for example,
                // width 90 with icBosluk 4 leaves 82.
                const int yer = genislik - 2 * s.icBosluk;
                int enGenis = 0;
                for (int r = 0; r < t.rowCount(); ++r) {
                    // Only the summary (each of its lines) and the numeric columns are measured.
                    // Other columns are not checked for fit.
                    if (k == u"FiyatBilgisi") {
                        for (const QString &satir : StokListesi::FiyatBilgisi(t, r).split(u'\n'))
                            enGenis = std::max(enGenis, hm.horizontalAdvance(satir));
                    } else if (sayilar.contains(k)) {
                        enGenis = std::max(enGenis, hm.horizontalAdvance(t.displayText(r, t.columnIndex(k))));
                    }
                }
                EXPECT_LE(enGenis, yer) << ne;
            }
        }
        // The window is dropped so that the next case's olustur builds a fresh one with its own
        // user kind.
        pencere.reset();
    }
}

TEST_F(StokListesiTest, PriceSummaryHasThreeOrFourLines)
{
    ResultTable t;
    // Columns are added in this order, so index c in setDouble below matches LISTEFIYAT1,
    // KAMPFIYAT, NETFIYAT and KDVDAHIL.
    for (const char *ad : { "LISTEFIYAT1", "KAMPFIYAT", "NETFIYAT", "KDVDAHIL" })
        t.addColumn(sutunTanimi(QString::fromLatin1(ad), ColumnType::Double));
    t.open();
    // Row 0 has KAMPFIYAT 0, so it gets three lines with no campaign line. Row 1 has 150.25, so it
    // gets four lines.
    const double degerler[2][4] = { { 1234.5, 0, 1000, 1180 }, { 200, 150.25, 140, 165.2 } };
    for (const auto &d : degerler) {
        const int r = t.appendRow();
        for (int c = 0; c < 4; ++c)
            t.setDouble(r, c, d[c]);
    }
    // Each line is a caption followed by ParaBicimle of the value, and lines are joined with '\n'.
    EXPECT_EQ(StokListesi::FiyatBilgisi(t, 0),
              "Liste Fiyatı: " + ParaBicimle(1234.5) + "\nNetFiyat: " + ParaBicimle(1000)
                  + "\nKDV li Fiyat: " + ParaBicimle(1180));
    EXPECT_EQ(StokListesi::FiyatBilgisi(t, 1),
              "Liste Fiyatı: " + ParaBicimle(200) + "\nKampanyalı Fiyat: " + ParaBicimle(150.25)
                  + "\nNetFiyat: " + ParaBicimle(140) + "\nKDV li Fiyat: " + ParaBicimle(165.2));
    // A dealer who sees no campaign prices gets no campaign line.
    EXPECT_EQ(StokListesi::FiyatBilgisi(t, 1, false).count('\n'), 2);
}

TEST_F(StokListesiTest, ColumnsByUserKind)
{
    const struct
    {
        int tip;
        bool miktarlar, kampanya;
    } durumlar[] = { { 1, true, true }, { 2, true, true }, { 3, false, true }, { 4, false, false } };
    for (const auto &d : durumlar) {
        olustur(d.tip);
        Izgara *g = liste->cxGrid1;
        // At 1300 px the layout is wide, where KAMPFIYAT is a grid column of its own rather than
        // part of the summary.
        pencere->resize(1300, 800);
        QTest::qWait(50);
        for (QStringView c : { u"KALAN", u"ALINANSIPARIS", u"VERILENSIPARIS" }) {
            // A column must be both visible and offered, so it cannot be hidden now and then
            // turned back on by the user.
            EXPECT_EQ(g->sutunGorunur(c), d.miktarlar) << d.tip;
            EXPECT_EQ(g->sutunSunulur(c), d.miktarlar) << d.tip;
        }
        for (QStringView c : { u"KAMPFIYAT", u"K" }) {
            EXPECT_EQ(g->sutunGorunur(c), d.kampanya) << d.tip;
            EXPECT_EQ(g->sutunSunulur(c), d.kampanya) << d.tip;
        }
        pencere.reset();
    }
}

TEST_F(StokListesiTest, DoubleClickHandsTheRowToTheBasket)
{
    TForm1 &w = olustur();
    int verilen = -1, cagri = 0;
    // The hook replaces the real basket action. It records the row it was given and checks that
    // the table's cursor already sits on that row.
    liste->setSepeteEkle([&](ResultTable &t, int satir) {
        ++cagri;
        verilen = satir;
        EXPECT_EQ(&t, &liste->stok);
        EXPECT_EQ(t.cursor(), satir);
    });
    QTreeView *v = liste->cxGrid1->gorunum();
    // An empty list: nothing.
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(cagri, 0);

    ASSERT_TRUE(ara(QStringLiteral("FREN")));
    ASSERT_GT(liste->stok.rowCount(), 2);
    const int sutun = liste->cxGrid1->sutunBul(u"ADI");
    const QModelIndex ikinci = v->model()->index(1, sutun);
    const QRect alan = v->visualRect(ikinci);
    ASSERT_TRUE(alan.isValid());
    // A single click first selects the row, then the double-click acts on it.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, alan.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, alan.center());
    EXPECT_EQ(cagri, 1);
    // The hook receives the table row mapped from view row 1 through gorunumSatiri, which can
    // differ from 1 when the view is sorted.
    EXPECT_EQ(verilen, liste->cxGrid1->gorunumSatiri(1));
    EXPECT_TRUE(liste->sepeteEkleEylemi->isEnabled());
    EXPECT_TRUE(liste->siparisBakiyeleriEylemi->isEnabled()); // the customer's balances, whatever the row
    (void)w;
}

TEST_F(StokListesiTest, DoubleClickOpensTheBasketDialogAndAddsTheLine)
{
    TForm1 &w = olustur();
    ASSERT_TRUE(ara(QStringLiteral("FREN")));
    ASSERT_GT(liste->stok.rowCount(), 3);
    QTreeView *v = liste->cxGrid1->gorunum();
    const QRect alan = v->visualRect(v->model()->index(2, liste->cxGrid1->sutunBul(u"ADI")));
    // The table row and its STOK_STOKNO are read before the double-click, so the basket can be
    // searched for that stock number afterwards.
    const int satir = liste->cxGrid1->gorunumSatiri(2);
    const qint64 stokno = liste->stok.asInt(satir, liste->stok.columnIndex(u"STOK_STOKNO"));

    ModalYanit yanit;
    // The basket dialog titled "Sepete Ekle" is answered with its "Sipariş ekle" button.
    yanit.cevapla("Sipariş ekle", {}, "Sepete Ekle");
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, alan.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, alan.center());
    EXPECT_TRUE(yanit.bekle());

    // The basket was loaded, the line added by the server, the basket loaded again.
    bool var = false;
    const int c = w.sepet.columnIndex(u"STOKNO");
    ASSERT_GE(c, 0);
    // The line counts as added if any row of the reloaded basket has that stock number in STOKNO.
    for (int r = 0; r < w.sepet.rowCount(); ++r)
        var = var || w.sepet.asInt(r, c) == stokno;
    EXPECT_TRUE(var);
}

} // namespace
