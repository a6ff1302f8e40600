// The page "Sepet" and the order submission, driven through the real main
// window against a tarnevooto-server of its own.
#include "app/common/baglantikontrol.h"
#include "app/common/excelkaydet.h"
#include "app/common/makine.h"
#include "app/common/mesajgoster.h"
#include "app/common/para.h"
#include "app/common/surec.h"
#include "app/tform1.h"
#include "bayisunucusu.h"
#include "catalogue/sepetsayfasi.h"
#include "catalogue/siparisgonder.h"
#include "catalogue/stoklistesi.h"
#include "catalogue/tonaysip.h"
#include "platform/grid/izgara.h"
#include "platform/xls/xlsokuyucu.h"
#include "promo/sekmerozeti.h"
#include "server/tservermethods1client.h"
#include "sunucudangiris.h"
#include "support/modalyanit.h"
#include "support/serverprocess.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <set>

namespace {

// The connection check's message as text, so a dialog it raises can be matched by the same words
// the program shows.
const QString baglantiMesaji = QString::fromUtf8(baglantikontrol::mesaj);

// Each test starts from a freshly fetched session and an emptied basket on the server. Tests fill
// the basket through the test's own connection before or after building the window. `olustur`
// builds the window and points `sayfa` and `siparis` into it.
class SepetTest : public BayiSunucusu<SepetTest>
{
protected:
    // Order matters here: `oturum` must exist before `kopya()` is called for the second call.
    // Emptying the basket last means every test starts with zero lines for the customer.
    void SetUp() override
    {
        // A call that would end the process throws `SurecBitti` instead, so it unwinds the test
        // rather than killing the test binary.
        setSurecBitir([](int kod) { throw SurecBitti { kod }; });
        // Retry waits of the connection check are only counted in `bekleme`, not slept, so
        // failing-connection tests run fast and can count the rounds.
        baglantikontrol::setBekle([this](std::chrono::milliseconds) { ++bekleme; });
        oturum = std::make_unique<TSonucBilgisi>();
        sunucuda([&](TServerMethods1Client &p) { oturum->Kopyala(*p.BuyukGetir(BilgisayarIdAl())); });
        sunucuda([&](TServerMethods1Client &p) { p.SepetHepsiniSil(kopya()); });
    }
    // The window is destroyed first, while the test's hooks are still installed; only then are the
    // hooks cleared.
    void TearDown() override
    {
        pencere.reset();
        TForm1::setGirisAdimi({});
        setSurecBitir({});
        baglantikontrol::setBekle({});
    }

    // Each server call takes its own copy, because the session is handed over as a `unique_ptr`
    // and one copy cannot serve two calls.
    std::unique_ptr<TSonucBilgisi> kopya() const { return oturum->KopyaVer(); }

    // One call on a connection of the test's own, beside the window's.
    template<class F> static void sunucuda(F &&f)
    {
        // A separate connection from the window's `bagc`. Tests can point the window at a dead
        // port while these calls still reach the server.
        Connection c;
        c.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        c.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
        GirisliBaglanti(c);
        // An `ASSERT` inside this `void` helper returns only from the helper, so on failure `f` is
        // never called and the test goes on.
        ASSERT_TRUE(BaglantiKontrol(c, false));
        {
            // The proxy is scoped so that it is gone before the connection closes.
            TServerMethods1Client p(&c);
            f(p);
        }
        c.close();
    }

    // `n` different items into the basket, the way the add flow sends them.
    void sepeteKoy(int n)
    {
        // Searches for "FREN" and adds the first `n` results with quantities 1, 2, …, n. For n = 3
        // the lines hold 1, 2 and 3 pieces. Each add must return 1.
        sunucuda([&](TServerMethods1Client &p) {
            // The table belongs to the proxy, so it is read only inside this lambda, before `p` is
            // destroyed.
            ResultTable *stok = p.StokAraGetir(QStringLiteral("FREN"), kopya()); // the proxy's
            const int c = stok->columnIndex(u"STOK_STOKNO");
            ASSERT_GE(stok->rowCount(), n);
            for (int r = 0; r < n; ++r)
                ASSERT_EQ(p.SepetEkle2(kopya(), oturum->FCARINO, qint32(stok->asInt(r, c)), {}, {}, 1 + r, 0, 0, 0,
                                       oturum->FSirano, 0, 0, 0, 0),
                          1);
        });
    }

    // SIRANO → SEC as the server holds them.
    std::map<qint64, qint64> sunucununSecimleri()
    {
        // A sorted map keyed by line number, so it compares with `ekranSecimleri()` by `==`
        // regardless of row order.
        std::map<qint64, qint64> m;
        sunucuda([&](TServerMethods1Client &p) {
            ResultTable *t = p.SepetVer2(oturum->FCARINO); // the proxy's
            for (int r = 0; r < t->rowCount(); ++r)
                m[t->asInt(r, t->columnIndex(u"SIRANO"))] = t->asInt(r, t->columnIndex(u"SEC"));
        });
        return m;
    }
    std::map<qint64, qint64> ekranSecimleri() const
    {
        std::map<qint64, qint64> m;
        // The window's own copy of the basket: what the screen holds, not what the server holds.
        const ResultTable &t = pencere->sepet;
        for (int r = 0; r < t.rowCount(); ++r)
            m[t.asInt(r, t.columnIndex(u"SIRANO"))] = t.asInt(r, t.columnIndex(u"SEC"));
        return m;
    }

    // `tip` is the user kind handed to the test login. `sayfa` and `siparis` are owned by the
    // window and dangle once `pencere` is reset.
    TForm1 &olustur(int tip = 0)
    {
        SunucudanGirisKur(sunucu->port(), tip);
        pencere = std::make_unique<TForm1>();
        // A fixed size so grid rows have on-screen rectangles for the mouse clicks.
        pencere->resize(1280, 800);
        pencere->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pencere.get()));
        // Pointers into the window's basket page and its order panel, reused by every helper
        // below.
        sayfa = pencere->sepetSayfasi;
        siparis = sayfa->siparis;
        return *pencere;
    }

    // The page becomes the current one: warning, reload, kinds.
    void sayfayiAc() { pencere->sPageControl1->setCurrentWidget(pencere->ssepet); }

    // Tab 1 is the basket; its caption carries the line count, e.g. "3=Sepet" for three lines.
    QString baslik() const { return pencere->sPageControl1->tabText(1); }

    // Clicks a cell by table row. The grid's view order can differ from the table's, so the view
    // row holding `tabloSatiri` is searched first. If that row is not shown, `gorunum` stays -1
    // and the assert stops here. A single click precedes the double-click, as a user's would.
    void ciftTikla(int tabloSatiri, QStringView sutun)
    {
        Izgara *g = sayfa->cxGrid2;
        QTreeView *v = g->gorunum();
        int gorunum = -1;
        for (int i = 0; i < g->gorunenSatirSayisi(); ++i)
            if (g->gorunumSatiri(i) == tabloSatiri)
                gorunum = i;
        ASSERT_GE(gorunum, 0);
        const QRect alan = v->visualRect(v->model()->index(gorunum, g->sutunBul(sutun)));
        ASSERT_TRUE(alan.isValid());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, alan.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, alan.center());
    }

    // Binds a free local port and releases it, leaving a port that in practice refuses
    // connections.
    static quint16 olmayanPort()
    {
        QTcpServer bos;
        EXPECT_TRUE(bos.listen(QHostAddress::LocalHost));
        const quint16 p = bos.serverPort();
        bos.close();
        return p;
    }

    // The server's database, read-only; one text per row, "|" between the fields.
    static QStringList sorgu(const QString &sql)
    {
        // Opens the server's file read-only and waits up to 5 s on the server's locks. On any open
        // or prepare failure the result is an empty list. A NULL column becomes an empty field.
        // `sqlite3_finalize` and `sqlite3_close` both accept a null handle.
        QStringList satirlar;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(sunucu->database().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 5000);
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW) {
                    QStringList alanlar;
                    for (int i = 0; i < sqlite3_column_count(st); ++i)
                        alanlar << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
                    satirlar << alanlar.join(QLatin1Char('|'));
                }
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return satirlar;
    }

    // The totals of the lines the server holds ticked, added up in whole cents
    // from the amounts it stored, independently of the page's arithmetic.
    struct Toplamlar
    {
        // Cents of `tutar`, `indirimtutar` and `vergitutari` summed over ticked lines; `satir`
        // counts those lines.
        long long T = 0, I = 0, V = 0;
        int satir = 0;
    };
    Toplamlar sunucununToplamlari() const
    {
        Toplamlar t;
        const QStringList satirlar
            = sorgu(QStringLiteral("SELECT tutar, indirimtutar, vergitutari FROM sepet WHERE carino = %1 AND sec = 1")
                        .arg(oturum->FCARINO));
        for (const QString &s : satirlar) {
            const QStringList a = s.split(u'|');
            // Rounding, not truncating: 19.99 * 100 is 1998.999… in binary floating point,
            // `llround` gives 1999 where a cast would give 1998.
            t.T += std::llround(a[0].toDouble() * 100);
            t.I += std::llround(a[1].toDouble() * 100);
            t.V += std::llround(a[2].toDouble() * 100);
            ++t.satir;
        }
        return t;
    }
    // Cents as the money format of the current locale writes them: "1,234.56".
    static QString kurusMetni(long long k)
    {
        // Groups the whole part in threes from the right, then appends two padded cent digits.
        // Trace for 123456789: whole part "1234567". Inserting at 4 gives "1234,567", inserting at
        // 1 gives "1,234,567", and the result is "1,234,567.89". For 5 the result is "0.05".
        const QLocale yerel;
        QString tam = QString::number(k / 100);
        for (qsizetype i = tam.size() - 3; i > 0; i -= 3)
            tam.insert(i, yerel.groupSeparator());
        return tam + yerel.decimalPoint() + QStringLiteral("%1").arg(k % 100, 2, 10, QLatin1Char('0'));
    }
    // Net is gross minus discount, and the grand total adds the tax: T=1000, I=100, V=180 gives
    // net 9.00 and total 10.80.
    void toplamlariDenetle(const Toplamlar &t) const
    {
        EXPECT_EQ(sayfa->aratoplaml->text(), kurusMetni(t.T));
        EXPECT_EQ(sayfa->indiriml->text(), kurusMetni(t.I));
        EXPECT_EQ(sayfa->nettutarl->text(), kurusMetni(t.T - t.I));
        EXPECT_EQ(sayfa->vergil->text(), kurusMetni(t.V));
        EXPECT_EQ(sayfa->geneltoplaml->text(), kurusMetni(t.T - t.I + t.V));
    }

    // Owns the window for one test; `olustur` replaces it and `TearDown` or the test resets it.
    std::unique_ptr<TForm1> pencere;
    std::unique_ptr<TSonucBilgisi> oturum;
    SepetSayfasi *sayfa = nullptr;
    SiparisGonder *siparis = nullptr;
    // Incremented by the retry-wait hook set in `SetUp`.
    int bekleme = 0;
};

// Lines go in before the window exists, so only showing the page can load them.
TEST_F(SepetTest, PageShownLoadsBasketKindsAndOverdueWarning)
{
    sepeteKoy(3);
    TForm1 &w = olustur();
    EXPECT_FALSE(w.sepet.isOpen() && w.sepet.rowCount() > 0); // nothing before the page is shown
    // No answers queued: `bekle()` passing with nothing seen proves no dialog appeared.
    ModalYanit yanit; // no dialog expected
    sayfayiAc();
    EXPECT_EQ(w.sepet.rowCount(), 3);
    EXPECT_EQ(baslik(), "3=Sepet");
    EXPECT_EQ(sayfa->cxGrid2->gorunenSatirSayisi(), 3);
    // Money in the money format; the footer over all lines.
    EXPECT_EQ(w.sepet.column(w.sepet.columnIndex(u"NETTUTAR")).displayFormat, "#,###,##0.00");
    // The stock-name-date column's footer counts the lines.
    EXPECT_EQ(sayfa->cxGrid2->altBilgiMetni(u"VERILISTARIHI"), "3");
    EXPECT_FALSE(sayfa->cxGrid2->altBilgiMetni(u"MIKTAR").isEmpty());

    // Three delivery kinds: the second is preselected; no cargo kind.
    ASSERT_EQ(siparis->teslimGrubu->buttons().size(), 3);
    // The second of three delivery kinds starts checked, and its id is 2.
    EXPECT_TRUE(siparis->teslimGrubu->buttons()[1]->isChecked());
    EXPECT_EQ(siparis->teslimId(), 2);
    EXPECT_EQ(siparis->kargoGrubu->buttons().size(), 3);
    EXPECT_EQ(siparis->kargoTuruId(), -1);

    // BAYI3's customer has an overdue balance; the label gets the server's text.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bool(sayfa->lbluyarbakiye->text().startsWith("Vadesi geçmiş bakiyeniz bulunmaktadır")); }, 5000));
    EXPECT_TRUE(yanit.bekle());
    EXPECT_TRUE(yanit.gorulenler().isEmpty());
}

// One order from search to stored record. The line added in setup must survive the order.
TEST_F(SepetTest, TheRoadOfOneOrder)
{
    // Added through the test's own connection before the window exists, so it is already in the
    // basket when the page first loads.
    sepeteKoy(1); // a line the order must leave alone
    TForm1 &w = olustur();

    // Search, double-click, "Sipariş ekle".
    QSignalSpy bitti(w.stokListesi, &StokListesi::aramaBitti);
    w.araedit->setText(QStringLiteral("FREN"));
    QTest::keyClick(w.araedit, Qt::Key_Return);
    // The search may finish before `wait` starts, so an already-recorded signal counts too.
    ASSERT_TRUE(bitti.count() > 0 || bitti.wait(15000));
    Izgara *stokGrid = w.stokListesi->cxGrid1;
    QTreeView *v = stokGrid->gorunum();
    // A row whose item is not in the basket yet, so the add flow makes a new line.
    std::set<qint64> sepette;
    sunucuda([&](TServerMethods1Client &p) {
        ResultTable *t = p.SepetVer2(oturum->FCARINO); // the proxy's
        for (int r = 0; r < t->rowCount(); ++r)
            sepette.insert(t->asInt(r, t->columnIndex(u"STOKNO")));
    });
    const ResultTable &stok = w.stokListesi->stok;
    int gorunum = 0;
    // Steps through view rows until one whose stock number is not yet in the basket, so adding it
    // makes a second line.
    while (sepette.count(stok.asInt(stokGrid->gorunumSatiri(gorunum), stok.columnIndex(u"STOK_STOKNO"))))
        ++gorunum;
    const qint64 stokno = stok.asInt(stokGrid->gorunumSatiri(gorunum), stok.columnIndex(u"STOK_STOKNO"));
    v->scrollTo(v->model()->index(gorunum, 0));
    const QRect alan = v->visualRect(v->model()->index(gorunum, stokGrid->sutunBul(u"ADI")));
    {
        ModalYanit yanit;
        // Answers the add dialog with "Sipariş ekle"; the two clicks below open it.
        yanit.cevapla("Sipariş ekle", {}, "Sepete Ekle");
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, alan.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, alan.center());
        ASSERT_TRUE(yanit.bekle());
    }

    ModalYanit yanit;
    sayfayiAc();
    // The setup line plus the new one; the new one is found by stock number since order is not
    // assumed.
    ASSERT_EQ(w.sepet.rowCount(), 2);
    EXPECT_EQ(baslik(), "2=Sepet");
    int yeni = -1;
    for (int r = 0; r < 2; ++r)
        if (w.sepet.asInt(r, w.sepet.columnIndex(u"STOKNO")) == stokno)
            yeni = r;
    ASSERT_GE(yeni, 0);
    const qint64 yeniSira = w.sepet.asInt(yeni, w.sepet.columnIndex(u"SIRANO"));

    // Nothing ticked.
    sayfa->secimleriKaldirDugmesi->click();
    EXPECT_EQ(sayfa->geneltoplaml->text(), "0.00");
    EXPECT_FALSE(sayfa->vergil->isVisibleTo(w.ssepet));
    EXPECT_FALSE(sayfa->indiriml->isVisibleTo(w.ssepet));
    yanit.cevapla("Tamam", "Gönderilecek Parça Yok ", "Uyarı");
    siparis->Button1->click();
    ASSERT_TRUE(yanit.bekle());

    // A tick by double-click in "Seç": no dialog, the server has it, the totals show it.
    ciftTikla(yeni, u"SEC");
    EXPECT_EQ(w.sepet.asInt(yeni, w.sepet.columnIndex(u"SEC")), 1);
    EXPECT_EQ(sunucununSecimleri()[yeniSira], 1);
    const Toplamlar t = sunucununToplamlari();
    EXPECT_EQ(t.satir, 1);
    EXPECT_GT(t.T, 0);
    toplamlariDenetle(t);

    // No delivery kind.
    QButtonGroup *teslim = siparis->teslimGrubu;
    // An exclusive group keeps one button checked, so exclusivity is lifted to uncheck it, then
    // restored.
    teslim->setExclusive(false);
    teslim->checkedButton()->setChecked(false);
    teslim->setExclusive(true);
    yanit.cevapla("Tamam", "Lütfen Teslim Durumu Seçiniz !", "Uyarı");
    siparis->Button1->click();
    ASSERT_TRUE(yanit.bekle());
    // Back to the second kind, the one the order is expected to carry as "2".
    teslim->buttons()[1]->click();

    // No cargo kind.
    yanit.cevapla("Tamam", "Lütfen Kargo Türünü Seçiniz !", "Uyarı");
    siparis->Button1->click();
    ASSERT_TRUE(yanit.bekle());

    // A cargo kind: its companies behind a blank first entry, none chosen.
    QAbstractButton *tur = siparis->kargoGrubu->buttons()[0];
    QTest::mouseClick(tur, Qt::LeftButton);
    const int turId = siparis->kargoTuruId();
    ASSERT_GT(siparis->kargo.rowCount(), 0);
    // One entry per company plus a leading blank one, and nothing selected.
    ASSERT_EQ(siparis->kargocombo->count(), siparis->kargo.rowCount() + 1);
    EXPECT_EQ(siparis->kargocombo->itemText(0), " ");
    EXPECT_EQ(siparis->kargocombo->currentIndex(), -1);
    yanit.cevapla("Tamam", "Lütfen Kargo  Seçiniz !", "Uyarı");
    siparis->Button1->click();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(w.focusWidget(), siparis->kargocombo);
    // Picking the blank entry still counts as no company.
    siparis->kargocombo->setCurrentIndex(0);
    yanit.cevapla("Tamam", "Lütfen Kargo  Seçiniz !", "Uyarı");
    siparis->Button1->click();
    ASSERT_TRUE(yanit.bekle());

    // A company: its warning below the list.
    siparis->kargocombo->setCurrentIndex(1);
    const QString firma = siparis->kargocombo->currentText();
    // Combo index 1 is table row 0 because of the blank entry in front.
    const qint64 firmaId = siparis->kargo.asInt(0, siparis->kargo.columnIndex(u"SIRANO"));
    EXPECT_EQ(siparis->uyarikargo->text(), siparis->kargo.asString(0, siparis->kargo.columnIndex(u"UYARI")));

    // A note of two lines: Enter in the note makes a new line and sends nothing.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    siparis->aciklamagir->setFocus();
    QTest::keyClicks(siparis->aciklamagir, "ilk");
    QTest::keyClick(siparis->aciklamagir, Qt::Key_Return);
    QTest::keyClicks(siparis->aciklamagir, "ikinci");
    EXPECT_EQ(siparis->aciklamagir->toPlainText(), "ilk\nikinci");
    ASSERT_TRUE(yanit.bekle());
    // The one `yanit` has now seen the five queued warnings.
    EXPECT_EQ(yanit.gorulenler().size(), 5); // the five warnings above, nothing from the Enter

    // "Hayır": nothing sent, the note kept.
    const QString siparisSayisi = sorgu(QStringLiteral("SELECT count(*) FROM siparis")).value(0);
    yanit.cevapla("Hayır", {}, "Sipariş Onay");
    siparis->Button1->click();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(sorgu(QStringLiteral("SELECT count(*) FROM siparis")).value(0), siparisSayisi);
    // Both basket lines remain on the server.
    EXPECT_EQ(sunucununSecimleri().size(), 2u);
    EXPECT_EQ(siparis->aciklamagir->toPlainText(), "ilk\nikinci");

    // Enter in the panel is "Gönder"; the summary repeats the choices and the total as shown.
    const QString tutar = sayfa->geneltoplaml->text();
    QString ozet;
    // Two answers queued in order: confirm with "Evet" while copying the summary, then acknowledge
    // the sent notice.
    yanit.cevapla("Evet", {}, "Sipariş Onay", [&](QWidget *d) {
        if (auto *o = qobject_cast<TONAYSIP *>(d))
            ozet = o->Label2->text();
    });
    yanit.cevapla("Tamam", "Siparişiniz Gönderildi !", "Bilgi");
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    siparis->kargocombo->setFocus();
    // Enter on the cargo combo triggers sending.
    QTest::keyClick(siparis->kargocombo, Qt::Key_Return);
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(ozet,
              "Kullanıcı: " + w.sbilgi.FADI + "\nCari     : " + w.sbilgi.FCariAdi
                  + "\nTeslim   : " + teslim->checkedButton()->text() + "\nKargo    : " + tur->text()
                  + "\nTutar    : " + tutar + "\nKargo    : " + firma + "\nAçıklama : ilk\nikinci");

    // The order holds exactly the ticked line and the note with "\r\n".
    const QStringList kayit = sorgu(QStringLiteral(
        "SELECT sirano, hex(aciklama), teslim, kargo, kargofirma FROM siparis ORDER BY sirano DESC LIMIT 1"));
    ASSERT_EQ(kayit.size(), 1) << "sunucunun veritabanı okunamadı";
    const QStringList f = kayit[0].split(QLatin1Char('|'));
    ASSERT_EQ(f.size(), 5);
    // Compared as hex so the stored line break is seen exactly as CR LF.
    EXPECT_EQ(f[1], QString::fromLatin1(QByteArray("ilk\r\nikinci").toHex().toUpper()));
    EXPECT_EQ(f[2], "2");
    EXPECT_EQ(f[3], QString::number(turId));
    EXPECT_EQ(f[4], QString::number(firmaId));
    // The order's lines hold only the ticked line's number; the setup line stays out.
    EXPECT_EQ(sorgu("SELECT sepetsirano FROM siparis_satir WHERE siparis = " + f[0]),
              QStringList { QString::number(yeniSira) });

    // The basket reloaded without the ordered line; the note cleared.
    EXPECT_EQ(w.sepet.rowCount(), 1);
    EXPECT_EQ(baslik(), "1=Sepet");
    EXPECT_NE(w.sepet.asInt(0, w.sepet.columnIndex(u"SIRANO")), yeniSira);
    EXPECT_TRUE(siparis->aciklamagir->toPlainText().isEmpty());
}

TEST_F(SepetTest, DeletingLinesAsksFirstWithNoFocused)
{
    // No lines are added, so the first delete is tried on an empty basket.
    TForm1 &w = olustur();
    ModalYanit yanit;
    sayfayiAc();
    ASSERT_EQ(w.sepet.rowCount(), 0);
    // An empty basket: "Hepsini Sil" asks nothing.
    sayfa->hepsiniSilEylemi->trigger();
    EXPECT_TRUE(yanit.bekle());
    EXPECT_TRUE(yanit.gorulenler().isEmpty());

    sepeteKoy(3);
    // Lines added behind the window's back appear only after this reload.
    ASSERT_TRUE(sayfa->SepetYenile());
    const qint64 ikinci = w.sepet.asInt(1, w.sepet.columnIndex(u"SIRANO"));
    // Focus on row 1 makes the single-line delete target the second line.
    sayfa->cxGrid2->setOdak(1, u"STOKADI");
    QString odak;
    // Reads the focused button of the dialog, dropping the mnemonic `&`, to prove "Hayır" is the
    // default.
    auto odagiOku = [&](QWidget *d) {
        if (auto *b = qobject_cast<QAbstractButton *>(d->focusWidget()))
            odak = b->text().remove(QLatin1Char('&'));
    };
    yanit.cevapla("Hayır", "Satırı silmek istiyor musunuz ", "Soru", odagiOku);
    sayfa->satirSilEylemi->trigger();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(odak, "Hayır");
    // Refusing kept all three lines on the server.
    EXPECT_EQ(sunucununSecimleri().size(), 3u);

    yanit.cevapla("Evet", "Satırı silmek istiyor musunuz ", "Soru");
    yanit.cevapla("Tamam", "Satır silindi !", "Bilgi");
    sayfa->satirSilEylemi->trigger();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(sunucununSecimleri().count(ikinci), 0u);
    EXPECT_EQ(w.sepet.rowCount(), 2);
    EXPECT_EQ(baslik(), "2=Sepet");

    odak.clear();
    yanit.cevapla("Hayır", "Tüm Sepeti Silmek İstiyor musunuz ", "Soru", odagiOku);
    sayfa->hepsiniSilEylemi->trigger();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(odak, "Hayır");
    EXPECT_EQ(w.sepet.rowCount(), 2);
    yanit.cevapla("Evet", "Tüm Sepeti Silmek İstiyor musunuz ", "Soru");
    yanit.cevapla("Tamam", "Sepet Silindi !", "Bilgi");
    sayfa->hepsiniSilEylemi->trigger();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_TRUE(sunucununSecimleri().empty());
    EXPECT_EQ(w.sepet.rowCount(), 0);
    EXPECT_EQ(baslik(), "0=Sepet");
}

TEST_F(SepetTest, SelectAllAndNoneStoreEveryLineAndDoubleClickElsewhereOpensTheChange)
{
    sepeteKoy(5);
    TForm1 &w = olustur();
    ModalYanit yanit;
    sayfayiAc();
    ASSERT_EQ(w.sepet.rowCount(), 5);
    // Unticking stores every line as 0 on the server, not just on screen.
    sayfa->secimleriKaldirDugmesi->click();
    for (const auto &[sira, sec] : sunucununSecimleri())
        EXPECT_EQ(sec, 0) << sira;
    EXPECT_EQ(sayfa->aratoplaml->text(), "0.00");
    sayfa->hepsiniSecDugmesi->click();
    for (const auto &[sira, sec] : sunucununSecimleri())
        EXPECT_EQ(sec, 1) << sira;
    EXPECT_EQ(ekranSecimleri(), sunucununSecimleri());
    // After selecting all, focus returns to the search field.
    EXPECT_TRUE(w.araedit->hasFocus());
    const Toplamlar t = sunucununToplamlari();
    EXPECT_EQ(t.satir, 5);
    toplamlariDenetle(t);
    EXPECT_TRUE(sayfa->vergil->isVisibleTo(w.ssepet));

    // Double-click outside "Seç": the change dialog, and the tick stays.
    yanit.cevapla("Vazgeç", {}, "Sepete Ekle");
    ciftTikla(2, u"STOKADI");
    ASSERT_TRUE(yanit.bekle());
    // The tick made by selecting all is untouched by the cancelled change.
    EXPECT_EQ(w.sepet.asInt(2, w.sepet.columnIndex(u"SEC")), 1);
}

TEST_F(SepetTest, TickNotStoredShowsOneMessageAndTheScreenKeepsTheServersTicks)
{
    sepeteKoy(4);
    TForm1 &w = olustur();
    ModalYanit yanit;
    sayfayiAc();
    sayfa->secimleriKaldirDugmesi->click();
    ASSERT_TRUE(yanit.bekle());
    // The window's port is saved so each failure section can restore it.
    const QString port = w.bagc.param(QStringLiteral("Port"));
    const QString olu = QString::number(olmayanPort());

    // One line: the tick is not shown, the message comes once.
    w.bagc.setParam(QStringLiteral("Port"), olu);
    yanit.cevapla("Tamam", baglantiMesaji, "Hata");
    ciftTikla(0, u"SEC");
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(yanit.gorulenler().size(), 1);
    // The failed tick is not shown, and the totals stay at zero.
    EXPECT_EQ(w.sepet.asInt(0, w.sepet.columnIndex(u"SEC")), 0);
    EXPECT_EQ(sayfa->geneltoplaml->text(), "0.00");
    w.bagc.setParam(QStringLiteral("Port"), port);

    // The server goes away after the second line of "Hepsini Seç".
    const int sec = w.sepet.columnIndex(u"SEC");
    // Breaks the window's connection when row 1's tick cell changes, so selecting all fails
    // partway through.
    const int dinleyici = w.sepet.addListener([&](ResultTable::Change ne, int satir, int sutun) {
        if (ne == ResultTable::Change::Cell && satir == 1 && sutun == sec)
            w.bagc.setParam(QStringLiteral("Port"), olu);
    });
    // Counts only the retry waits of the select-all action.
    bekleme = 0;
    yanit.cevapla("Tamam", baglantiMesaji, "Hata");
    sayfa->hepsiniSecDugmesi->click();
    ASSERT_TRUE(yanit.bekle());
    w.sepet.removeListener(dinleyici);
    // `gorulenler` accumulates over the test: one from the single tick, one here.
    EXPECT_EQ(yanit.gorulenler().size(), 2); // one for this action
    // One round of connection retries, not one per remaining line.
    EXPECT_LE(bekleme, baglantikontrol::denemeSayisi);
    w.bagc.setParam(QStringLiteral("Port"), port);

    const std::map<qint64, qint64> sunucuda = sunucununSecimleri();
    EXPECT_EQ(ekranSecimleri(), sunucuda);
    int isaretli = 0;
    for (const auto &[sira, s] : sunucuda)
        isaretli += int(s);
    // Exactly two lines end up ticked on the server, and the screen shows the same.
    EXPECT_EQ(isaretli, 2);
    toplamlariDenetle(sunucununToplamlari());
}

TEST_F(SepetTest, FailedTickReloadsTheBasketFromTheServer)
{
    sepeteKoy(2);
    TForm1 &w = olustur();
    ModalYanit yanit;
    sayfayiAc();
    ASSERT_TRUE(yanit.bekle());
    ASSERT_EQ(w.sepet.rowCount(), 2);
    const QString port = w.bagc.param(QStringLiteral("Port"));
    // The window's connection now points at a port that refuses it, so the next tick fails.
    w.bagc.setParam(QStringLiteral("Port"), QString::number(olmayanPort()));
    // While the message is open the server comes back with a third line, so
    // only a reload after the failed tick can bring it to the screen.
    yanit.cevapla("Tamam", baglantiMesaji, "Hata", [&](QWidget *) {
        // Restoring the port while the message is open lets the reload after it reach the server.
        w.bagc.setParam(QStringLiteral("Port"), port);
        sepeteKoy(3);
    });
    ciftTikla(0, u"SEC");
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(w.sepet.rowCount(), 3);
    EXPECT_EQ(baslik(), "3=Sepet");
    // After the reload the screen's ticks match the server's for all three lines.
    EXPECT_EQ(ekranSecimleri(), sunucununSecimleri());
}

TEST_F(SepetTest, PageShownWithTheServerGoneKeepsTheWindowAnsweringAndSaysItOnce)
{
    TForm1 &w = olustur();
    // The program's own waits between the attempts, not the test's counter,
    // and its own message dialog.
    baglantikontrol::setBekle({});
    MesajDiyaloguKur();
    w.bagc.setParam(QStringLiteral("Port"), QString::number(olmayanPort()));
    // The argument differs from the default construction; the one expected answer is queued just
    // below.
    ModalYanit yanit(2000);
    yanit.cevapla("Tamam", baglantiMesaji, "Hata");

    // The longest gap between two ticks of a 10 ms timer is the longest time
    // the window could not paint or answer the desktop.
    QElapsedTimer saat;
    qint64 onceki = 0, enUzun = 0;
    int tikSayisi = 0;
    // Fires only while the event loop runs, so gaps between firings measure stalls.
    QTimer tik;
    tik.setInterval(10);
    QObject::connect(&tik, &QTimer::timeout, [&] {
        const qint64 simdi = saat.elapsed();
        enUzun = std::max(enUzun, simdi - onceki);
        onceki = simdi;
        ++tikSayisi;
    });
    saat.start();
    tik.start();
    sayfayiAc();
    // Elapsed time for showing the page, which includes all connection attempts.
    const qint64 sure = saat.elapsed();
    tik.stop();
    // Clears the connection check's message hook that `MesajDiyaloguKur` set, once the page call
    // has returned.
    baglantikontrol::setMesajGoster({});
    // Also counts the gap after the last tick until the page call returned.
    enUzun = std::max(enUzun, sure - onceki);

    // Eleven attempts 500 ms apart did happen, with the loop turning throughout.
    EXPECT_GE(sure, 5000);
    // Over about 5 s at 10 ms, more than 100 ticks shows the loop kept running.
    EXPECT_GT(tikSayisi, 100);
    EXPECT_LT(enUzun, 1000) << "the user-interface thread stalled for " << enUzun << " ms";
    EXPECT_TRUE(yanit.bekle());
    EXPECT_EQ(yanit.gorulenler().size(), 1);
    // The basket page stays current despite the failure.
    EXPECT_EQ(w.sPageControl1->currentWidget(), w.ssepet);
}

// The totals area against the amounts the server stored for the ticked lines,
// added up in whole cents here.
TEST_F(SepetTest, TotalsAreaAddsUpTheServersStoredAmountsOfTheTickedLines)
{
    sepeteKoy(4);
    TForm1 &w = olustur();
    ModalYanit yanit;
    sayfayiAc();
    ASSERT_TRUE(yanit.bekle());
    sayfa->hepsiniSecDugmesi->click();
    // Unticks the second line again; the other three stay ticked.
    ciftTikla(1, u"SEC"); // one line off again
    // Unticking changes the tick only; all four lines remain.
    ASSERT_EQ(sunucununSecimleri().size(), 4u);

    const Toplamlar t = sunucununToplamlari();
    ASSERT_EQ(t.satir, 3);
    // More than one unit of discount and tax, so the rows for both must be shown.
    ASSERT_GT(t.I, 100); // the demo customer has discounts, so every line is shown
    ASSERT_GT(t.V, 100);
    toplamlariDenetle(t);
    EXPECT_TRUE(sayfa->indiriml->isVisibleTo(w.ssepet));
    EXPECT_TRUE(sayfa->Label4->isVisibleTo(w.ssepet));
    EXPECT_TRUE(sayfa->vergil->isVisibleTo(w.ssepet));
    EXPECT_TRUE(sayfa->Label6->isVisibleTo(w.ssepet));
}

TEST_F(SepetTest, SendWithoutConnectionShowsBothMessagesAndKeepsBasketAndNote)
{
    sepeteKoy(1);
    TForm1 &w = olustur();
    ModalYanit yanit;
    sayfayiAc();
    ASSERT_TRUE(yanit.bekle());
    // Ticks the line only if it did not load already ticked; a second double-click would untick
    // it.
    if (w.sepet.asInt(0, w.sepet.columnIndex(u"SEC")) != 1)
        ciftTikla(0, u"SEC");
    ASSERT_EQ(sunucununSecimleri().begin()->second, 1);
    // The first cargo kind, then its first company (index 1, after the blank).
    QTest::mouseClick(siparis->kargoGrubu->buttons()[0], Qt::LeftButton);
    ASSERT_GT(siparis->kargocombo->count(), 1);
    siparis->kargocombo->setCurrentIndex(1);
    siparis->aciklamagir->setPlainText(QStringLiteral("acele"));
    // Orders on the server before the failed send, for comparison at the end.
    const QString siparisSayisi = sorgu(QStringLiteral("SELECT count(*) FROM siparis")).value(0);

    // The connection check's message through the program's own dialog, as the program installs it.
    MesajDiyaloguKur();
    const QString port = w.bagc.param(QStringLiteral("Port"));
    w.bagc.setParam(QStringLiteral("Port"), QString::number(olmayanPort()));
    // Three answers in order: confirm the order, the connection check's error, then the send
    // error.
    yanit.cevapla("Evet", {}, "Sipariş Onay");
    yanit.cevapla("Tamam", baglantiMesaji, "Hata");
    yanit.cevapla("Tamam", "Sipariş Göndermede Hata", "Hata");
    siparis->Button1->click();
    baglantikontrol::setMesajGoster({});
    ASSERT_TRUE(yanit.bekle());
    w.bagc.setParam(QStringLiteral("Port"), port);

    // No order stored, and both the basket and the note kept.
    EXPECT_EQ(sorgu(QStringLiteral("SELECT count(*) FROM siparis")).value(0), siparisSayisi);
    EXPECT_EQ(w.sepet.rowCount(), 1);
    EXPECT_EQ(siparis->aciklamagir->toPlainText(), "acele");
}

TEST_F(SepetTest, ExcelKaydetWritesTheBasketAsShown)
{
    sepeteKoy(3);
    TForm1 &w = olustur();
    ModalYanit yanit;
    sayfayiAc();
    ASSERT_TRUE(yanit.bekle());
    ASSERT_EQ(w.sepet.rowCount(), 3);

    QTemporaryDir klasor;
    QString sorulanFiltre, oneri;
    // The save-path hook returns an `.xlsx` path; the file the test then opens ends in `.xls`.
    setKayitYoluSor([&](QWidget *, const QString &filtre, const QString &o) {
        sorulanFiltre = filtre;
        oneri = o;
        return klasor.filePath(QStringLiteral("sepet.xlsx"));
    });
    siparis->excelDugmesi->click();
    setKayitYoluSor({});
    EXPECT_EQ(sorulanFiltre, "Excel (*.xls*)");
    // The suggested name ends in `Sepet.xls` whatever folder precedes it.
    EXPECT_EQ(QFileInfo(oneri).fileName(), "Sepet.xls");
    const QString yol = klasor.filePath(QStringLiteral("sepet.xls"));
    ASSERT_TRUE(QFileInfo::exists(yol));

    const QJsonObject kitap = xlsokuyucu::oku(yol);
    const QJsonObject sayfa1 = kitap[QStringLiteral("sayfalar")].toArray().at(0).toObject();
    const QJsonArray hucreler = sayfa1[QStringLiteral("hucreler")].toArray();
    // Captions, three lines, the footer.
    ASSERT_EQ(sayfa1[QStringLiteral("nrows")].toInt(), 1 + 3 + 1);
    int miktar = -1;
    const QJsonArray basliklar = hucreler.at(0).toArray();
    // Each cell is an array whose second element is its value; the header text "Miktar" locates
    // the quantity column.
    for (int c = 0; c < basliklar.size(); ++c)
        if (basliklar.at(c).toArray().at(1).toString() == "Miktar")
            miktar = c;
    ASSERT_GE(miktar, 0);
    const int mc = w.sepet.columnIndex(u"MIKTAR");
    for (int i = 0; i < 3; ++i) {
        const QJsonArray h = hucreler.at(1 + i).toArray().at(miktar).toArray();
        EXPECT_EQ(h.at(0).toInt(), 2) << "a number cell"; // xlrd's XL_CELL_NUMBER
        // Sheet row i matches view row i, so the table row is looked up through the view order.
        EXPECT_DOUBLE_EQ(h.at(1).toDouble(), w.sepet.asDouble(sayfa->cxGrid2->gorunumSatiri(i), mc));
        EXPECT_EQ(h.at(2).toString(), "#,###,##0.00");
    }
}

TEST_F(SepetTest, ColumnsByUserKind)
{
    const struct
    {
        int tip;
        bool durum, kalan;
    } durumlar[] = { { 1, true, true }, { 2, true, true }, { 3, false, false }, { 4, true, false } };
    for (const auto &d : durumlar) {
        olustur(d.tip);
        Izgara *g = sayfa->cxGrid2;
        EXPECT_EQ(g->sutunGorunur(u"DURUM"), d.durum) << d.tip;
        EXPECT_EQ(g->sutunSunulur(u"DURUM"), d.durum) << d.tip;
        EXPECT_EQ(g->sutunGorunur(u"KALAN"), d.kalan) << d.tip;
        EXPECT_EQ(g->sutunSunulur(u"KALAN"), d.kalan) << d.tip;
        // The tick column is never offered in any kind.
        EXPECT_FALSE(g->sutunSunulur(u"SEC")) << d.tip;
        // The window goes before the next kind builds another; `sayfa` from this round must not be
        // used after this.
        pencere.reset();
    }
}

} // namespace
