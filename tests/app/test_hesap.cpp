// The account pages "Cari Ekstre" and "Önceki Siparişler" and the detail
// windows they open, driven through the real main window against a
// tarnevooto-server of its own; the expected figures are the server's own
// answers on a connection of the test.
#include "account/cariekstre.h"
#include "account/oncekisiparisler.h"
#include "account/tayrinti_fatura.h"
#include "account/tayrinti_siparis.h"
#include "account/tayrinti_tahsilat.h"
#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "app/common/dosyaac.h"
#include "app/common/makine.h"
#include "app/common/para.h"
#include "app/common/surec.h"
#include "app/tform1.h"
#include "platform/grid/izgara.h"
#include "promo/sekmerozeti.h"
#include "server/tservermethods1client.h"
#include "sunucudangiris.h"
#include "support/modalyanit.h"
#include "support/serverprocess.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An unset or empty HESAP_PNG gives a null string, which turns picture-taking off.
QString ekranGoruntusuKlasoru()
{
    const QByteArray k = qgetenv("HESAP_PNG");
    return k.isEmpty() ? QString() : QString::fromLocal8Bit(k);
}

// A picture of the window into the folder HESAP_PNG names, when it does: 1280
// px wide, or as wide as HESAP_GENISLIK says.
void resmiAl(QWidget *w, const QString &ad)
{
    const QString klasor = ekranGoruntusuKlasoru();
    if (klasor.isEmpty())
        return;
    const QSize eski = w->size();
    const int genislik = qEnvironmentVariableIntValue("HESAP_GENISLIK");
    // The height is 720 px, or 1000 px when the width is above 1280. For example,
    // HESAP_GENISLIK=1600 gives 1600×1000, and an unset value gives 1280×720.
    w->resize(genislik > 0 ? genislik : 1280, genislik > 1280 ? 1000 : 720);
    // The pending events are processed so the layout catches up with the new size before the grab.
    QApplication::processEvents();
    w->grab().save(QDir(klasor).filePath(ad + QStringLiteral(".png")));
    // The old size is restored so the rest of the test runs on the window as it was.
    w->resize(eski);
}

class HesapTest : public ::testing::Test
{
protected:
    // One server process serves the whole suite. It is started with a register command for this
    // machine's id and BAYI3, so the logins in every test find their record.
    static void SetUpTestSuite()
    {
        sunucu = new ServerProcess(2000);
        ASSERT_TRUE(sunucu->run({ QStringLiteral("register"), BilgisayarIdAl(), QStringLiteral("BAYI3") }));
    }
    static void TearDownTestSuite()
    {
        delete sunucu;
        // The pointer goes back to null so the static does not keep pointing at the deleted
        // process.
        sunucu = nullptr;
    }

    void SetUp() override
    {
        // The Turkish locale makes amounts use a decimal comma, as the "0,00" expectations further
        // down need. TearDown restores the C locale.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // A path that would end the process throws SurecBitti instead, so only the test is ended.
        setSurecBitir([](int kod) { throw SurecBitti { kod }; });
        // The connection check's retry waits return at once, so a refused connection fails
        // quickly.
        baglantikontrol::setBekle([](std::chrono::milliseconds) {});
        // Every general error report is collected here; TearDown fails the test if any arrived.
        setGenelHataRaporu([this](const QString &m) { raporlar << m; });
        // Files the code asks to open are only recorded and reported as opened, so no viewer is
        // launched.
        setDosyaAcici([this](const QString &yol) {
            acilanlar << yol;
            return true;
        });
        oturum = std::make_unique<TSonucBilgisi>();
        // The session record comes from the test's own connection. Its FCARINO and FSirano feed
        // the server calls that build each test's expectations.
        sunucuda([&](TServerMethods1Client &p) { oturum->Kopyala(*p.BuyukGetir(BilgisayarIdAl())); });
    }
    void TearDown() override
    {
        // Both account pages must finish loading before the window goes, because a running load
        // still writes into the window's tables.
        if (pencere) {
            EXPECT_TRUE(QTest::qWaitFor(
                [this] { return !pencere->cariEkstre->yukleniyor() && !pencere->oncekiSiparisler->yukleniyor(); },
                15000));
        }
        // The window is destroyed before the hooks are cleared, so it never runs with the default
        // hooks.
        pencere.reset();
        TForm1::setGirisAdimi({});
        setSurecBitir({});
        setGenelHataRaporu({});
        setDosyaAcici({});
        baglantikontrol::setBekle({});
        QLocale::setDefault(QLocale::c());
        EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u'\n').toStdString();
    }

    // The helper opens a separate logged-in connection to the shared server and runs f with a
    // client on it. The client lives in an inner scope, so it is destroyed before the connection
    // closes. A failed check returns from the helper without calling f.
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

    TForm1 &olustur()
    {
        // The login must point at this server's port before TForm1 is built, since the window logs
        // in while being built.
        SunucudanGirisKur(sunucu->port());
        pencere = std::make_unique<TForm1>();
        pencere->resize(1280, 800);
        pencere->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pencere.get()));
        return *pencere;
    }

    template<class Sayfa> bool goster(QWidget *sekme, Sayfa *sayfa)
    {
        // The spy exists before the page switch, so a yuklendi emitted during setCurrentWidget is
        // still counted. Its boolean argument is false on success and true after a failed load.
        QSignalSpy bitti(sayfa, &Sayfa::yuklendi);
        pencere->sPageControl1->setCurrentWidget(sekme);
        return (bitti.count() > 0 || bitti.wait(15000)) && !bitti.first().first().toBool();
    }

    // The first statement row whose movement satisfies `uyar`, -1 when none.
    static int satirBul(const ResultTable &t, const std::function<bool(const QString &turAdi, qint32 idno)> &uyar)
    {
        // The column indices are looked up once. A row counts when uyar accepts its TURADI text
        // and its IDNO.
        const int cTur = t.columnIndex(u"TURADI"), cId = t.columnIndex(u"IDNO");
        for (int r = 0; r < t.rowCount(); ++r)
            if (uyar(t.asString(r, cTur), qint32(t.asInt(r, cId))))
                return r;
        return -1;
    }

    static ServerProcess *sunucu;
    std::unique_ptr<TForm1> pencere;
    std::unique_ptr<TSonucBilgisi> oturum;
    QStringList raporlar;
    QStringList acilanlar;
};

ServerProcess *HesapTest::sunucu = nullptr;

TEST_F(HesapTest, StatementRunsItsBalanceInServerOrderAndOpensAnInvoiceWithTheServersTotals)
{
    ResultTable beklenen;
    // The expected statement comes from the server directly, not from the window.
    sunucuda([&](TServerMethods1Client &p) { beklenen.loadPacket(std::move(*p.CariEkstreVer(oturum->FCARINO))); });
    // More than two rows are needed, so the running balance is checked across several rows.
    ASSERT_GT(beklenen.rowCount(), 2);

    TForm1 &w = olustur();
    ASSERT_TRUE(goster(w.sccariekstre, w.cariEkstre));
    const ResultTable &t = w.cariEkstre->EKSTRE;
    ASSERT_EQ(t.rowCount(), beklenen.rowCount());
    // The running balance adds BORC minus ALACAK row by row. For example, BORC 100 then ALACAK 30
    // gives 100 and then 70. D shows B while the balance is positive, A while it is negative, and
    // a blank at zero.
    double bakiye = 0;
    for (int r = 0; r < t.rowCount(); ++r) {
        bakiye += beklenen.asDouble(r, beklenen.columnIndex(u"BORC"))
            - beklenen.asDouble(r, beklenen.columnIndex(u"ALACAK"));
        EXPECT_NEAR(t.asDouble(r, t.columnIndex(u"BAKIYE")), bakiye, 1e-6) << "row " << r;
        EXPECT_EQ(t.asString(r, t.columnIndex(u"D")), bakiye > 0 ? u"B" : (bakiye < 0 ? u"A" : u" ")) << "row " << r;
    }
    // The header does not reorder the rows.
    Izgara *g = w.cariEkstre->izgara;
    // A descending sort indicator on TARIH and a click on the BORC header would reorder a sorting
    // view. The loop then checks that view row i is still table row i.
    g->gorunum()->header()->setSortIndicator(g->sutunBul(u"TARIH"), Qt::DescendingOrder);
    QTest::mouseClick(g->gorunum()->header()->viewport(), Qt::LeftButton, {},
                      QPoint(g->gorunum()->header()->sectionViewportPosition(g->sutunBul(u"BORC")) + 5, 5));
    for (int i = 0; i < g->gorunenSatirSayisi(); ++i)
        ASSERT_EQ(g->gorunumSatiri(i), i);

    // The first invoice row is one whose type name contains "Fatura" and is not a collection or
    // payment row.
    const int fatura = satirBul(t, [](const QString &tur, qint32) {
        return tur.contains(u"Fatura") && tur != u"Tahsilat" && tur != u"Tediye";
    });
    ASSERT_GE(fatura, 0);
    const qint32 idno = qint32(t.asInt(fatura, t.columnIndex(u"IDNO")));
    ResultTable satirlar, alt;
    sunucuda([&](TServerMethods1Client &p) {
        // The document's lines and its footer totals are fetched from the server for comparison
        // with what the detail window shows.
        satirlar.loadPacket(std::move(*p.FaturaGetir(oturum->FCARINO, idno)));
        alt.loadPacket(std::move(*p.FaturaAltGetir(idno)));
    });
    ASSERT_GT(satirlar.rowCount(), 0);
    ASSERT_EQ(alt.rowCount(), 1);

    int gorulenSatir = -1;
    QMap<QString, QString> etiketler;
    QString baslik;
    ModalYanit yanit;
    // The callback inspects the "Evrak Ayrıntısı" dialog while it is open; the dialog is then
    // closed with Kapat.
    yanit.cevapla(QStringLiteral("Kapat"), {}, QStringLiteral("Evrak Ayrıntısı"), [&](QWidget *d) {
        auto *f = qobject_cast<Tayrinti_fatura *>(d);
        ASSERT_TRUE(f);
        gorulenSatir = f->izgara->gorunenSatirSayisi();
        // The labels are keyed by objectName, so each amount can be looked up by the label that
        // shows it.
        for (QLabel *l : d->findChildren<QLabel *>())
            etiketler[l->objectName()] = l->text();
        baslik = f->izgara->sutun(f->izgara->sutunBul(u"STOKHAR_INDIRIM1")).baslik;
        resmiAl(d, QStringLiteral("evrak_ayrintisi"));
    });
    g->setOdak(fatura);
    w.cariEkstre->hareketIncele->trigger();
    EXPECT_TRUE(yanit.bekle());
    EXPECT_EQ(gorulenSatir, satirlar.rowCount());
    // The caption of the discount column ends with a space.
    EXPECT_EQ(baslik, QStringLiteral("%İnd1 "));
    const struct
    {
        const char *etiket;
        const char16_t *alan;
    } tutarlar[] = { { "toplamlbl", u"TOPLAM" },
                     { "indirimlbl", u"TOPLAMINDIRIM" },
                     { "aratoplamlbl", u"MATRAH" },
                     { "vergilbl", u"KDVTUTAR" },
                     { "geneltoplamlbl", u"KDVDAHIL" } };
    // Each total label must equal the footer field of the same meaning, formatted by ParaBicimle.
    for (const auto &k : tutarlar)
        EXPECT_EQ(etiketler.value(QString::fromLatin1(k.etiket)), ParaBicimle(alt.asDouble(0, alt.columnIndex(k.alan))))
            << k.etiket;
    EXPECT_EQ(etiketler.value(QStringLiteral("evraknolbl")), satirlar.asString(0, satirlar.columnIndex(u"EVRAKNO")));
    // The date is only checked for being present, since its text depends on formatting.
    EXPECT_FALSE(etiketler.value(QStringLiteral("tarihlbl")).isEmpty());
    resmiAl(&w, QStringLiteral("cari_ekstre"));
}

TEST_F(HesapTest, CardCollectionGivesItsReceiptAndAnotherCollectionOffersNone)
{
    ResultTable ekstre;
    sunucuda([&](TServerMethods1Client &p) { ekstre.loadPacket(std::move(*p.CariEkstreVer(oturum->FCARINO))); });
    // The ids are ordered, so the card collection picked is the one with the lowest id among those
    // with a receipt.
    std::map<qint32, qint32> siralar; // collection id → receipt number
    sunucuda([&](TServerMethods1Client &p) {
        // satirBul serves here only as a visit of every row, because the lambda always returns
        // false. Each collection or payment row gets its receipt number from the server: a
        // positive number means a card receipt, and 0 means none.
        satirBul(ekstre, [&](const QString &tur, qint32 id) {
            if (tur == u"Tahsilat" || tur == u"Tediye")
                siralar[id] = p.SanalposSiranoVer(id);
            return false;
        });
    });
    qint32 kartli = 0, kartsiz = 0, makbuz = 0;
    // The first id with a receipt becomes kartli, with that receipt number in makbuz. The first id
    // without one becomes kartsiz.
    for (const auto &[id, s] : siralar) {
        if (s > 0 && !kartli)
            kartli = id, makbuz = s;
        if (s == 0 && !kartsiz)
            kartsiz = id;
    }
    ASSERT_TRUE(kartli && kartsiz) << "the demo ledger needs a card collection and another one";

    TForm1 &w = olustur();
    ASSERT_TRUE(goster(w.sccariekstre, w.cariEkstre));
    const ResultTable &t = w.cariEkstre->EKSTRE;
    const QString yol = Tayrinti_tahsilat::MakbuzYolu(makbuz);
    EXPECT_TRUE(yol.endsWith(QStringLiteral("/sanalposodeme%1.pdf").arg(makbuz)));
    // Any receipt file left from an earlier run is removed, so the file checked later can only
    // come from this download.
    QFile::remove(yol);

    bool pdfGorunur = false, digerindeGorunur = true;
    int tahSatir = -1;
    ModalYanit yanit;
    // Two answers are queued in order. The first dialog is the card collection's: it records the
    // PDF button's visibility and the number of rows, then clicks the button, which downloads and
    // opens the receipt. The second dialog only records whether its button is visible.
    yanit.cevapla(QStringLiteral("Kapat"), {}, QStringLiteral("Evrak Ayrıntı"), [&](QWidget *d) {
        auto *tah = qobject_cast<Tayrinti_tahsilat *>(d);
        ASSERT_TRUE(tah);
        pdfGorunur = tah->pdfal->isVisible();
        tahSatir = tah->izgara->gorunenSatirSayisi();
        resmiAl(d, QStringLiteral("evrak_ayrinti"));
        QTest::mouseClick(tah->pdfal, Qt::LeftButton);
    });
    yanit.cevapla(QStringLiteral("Kapat"), {}, QStringLiteral("Evrak Ayrıntı"),
                  [&](QWidget *d) { digerindeGorunur = qobject_cast<Tayrinti_tahsilat *>(d)->pdfal->isVisible(); });
    // The card collection through the menu item, the other one by a double-click on its row.
    Izgara *g = w.cariEkstre->izgara;
    g->setOdak(satirBul(t, [&](const QString &, qint32 i) { return i == kartli; }));
    w.cariEkstre->hareketIncele->trigger();
    const int diger = satirBul(t, [&](const QString &, qint32 i) { return i == kartsiz; });
    int gorunumde = -1;
    // The view row is searched for, because view and table order are not assumed to match here.
    for (int i = 0; i < g->gorunenSatirSayisi(); ++i)
        if (g->gorunumSatiri(i) == diger)
            gorunumde = i;
    ASSERT_GE(gorunumde, 0);
    const QModelIndex hucre = g->gorunum()->model()->index(gorunumde, g->sutunBul(u"TURADI"));
    g->gorunum()->scrollTo(hucre);
    const QPoint nokta = g->gorunum()->visualRect(hucre).center();
    // One click selects the cell and the double-click then opens the detail of that row.
    QTest::mouseClick(g->gorunum()->viewport(), Qt::LeftButton, {}, nokta);
    QTest::mouseDClick(g->gorunum()->viewport(), Qt::LeftButton, {}, nokta);
    EXPECT_TRUE(yanit.bekle());
    EXPECT_TRUE(pdfGorunur);
    EXPECT_GT(tahSatir, 0);
    EXPECT_FALSE(digerindeGorunur);
    // Exactly one file was opened, and it was the receipt at the expected path.
    ASSERT_EQ(acilanlar, QStringList { yol });

    QProcess p;
    // pdftotext writes the text to standard output because "-" is given. That text must contain
    // the receipt number.
    p.start(QStringLiteral("pdftotext"), { yol, QStringLiteral("-") });
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString metin = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(metin.contains(QString::number(makbuz))) << metin.toStdString();
}

TEST_F(HesapTest, FailedReceiptDownloadOpensNothingAndSaysSo)
{
    Connection bag;
    bag.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    bag.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
    GirisliBaglanti(bag);
    // The detail window is built straight on a logged-in connection of its own, without a main
    // window.
    Tayrinti_tahsilat pencere(bag);
    const qint32 yok = 987654; // no receipt of that number: the server answers with an error
    pencere.setSirano(yok);
    const QString yol = Tayrinti_tahsilat::MakbuzYolu(yok);
    // A receipt file of the same name is created first. The test can then show that a failed
    // download removes it instead of leaving the old one to be opened.
    QDir().mkpath(QFileInfo(yol).absolutePath());
    {
        QFile eski(yol); // an older receipt of the same name
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("%PDF-1.4 eski");
    }
    ModalYanit yanit;
    // An error dialog with the makbuzHatasi text is expected and answered with Tamam.
    yanit.cevapla(QStringLiteral("Tamam"), QString::fromUtf8(makbuzHatasi), QStringLiteral("Hata"));
    // PdfAl returns an empty path when the download fails.
    EXPECT_TRUE(pencere.PdfAl().isEmpty());
    EXPECT_TRUE(yanit.bekle());
    EXPECT_TRUE(acilanlar.isEmpty());
    EXPECT_FALSE(QFile::exists(yol));
}

TEST_F(HesapTest, PreviousOrdersListASentOrderAndItsDetailShowsLinesNoteAndState)
{
    const QString not_ = QStringLiteral("Hesap testinin siparişi");
    qint32 sonId = 0;
    std::vector<qint64> stoklar;
    sunucuda([&](TServerMethods1Client &p) {
        // The highest existing order id is noted, so the new order is any row whose IDNO is above
        // it.
        ResultTable *once = p.OncekiSiparisler(oturum->FCARINO);
        for (int r = 0; r < once->rowCount(); ++r)
            sonId = std::max(sonId, qint32(once->asInt(r, once->columnIndex(u"IDNO"))));
        // The basket is emptied first, so the order holds only the two lines added here.
        p.SepetHepsiniSil(oturum->KopyaVer());
        ResultTable *stok = p.StokAraGetir(QStringLiteral("FREN"), oturum->KopyaVer());
        const int c = stok->columnIndex(u"STOK_STOKNO");
        ASSERT_GE(stok->rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            stoklar.push_back(stok->asInt(r, c));
            // The two stock items go in with quantities 2 and 3. Each add must return 1.
            ASSERT_EQ(p.SepetEkle2(oturum->KopyaVer(), oturum->FCARINO, qint32(stoklar.back()), {}, {}, 2 + r, 0, 0, 0,
                                   oturum->FSirano, 0, 0, 0, 0),
                      1);
        }
    });
    sunucuda([&](TServerMethods1Client &p) {
        ResultTable *sepet = p.SepetVer2(oturum->FCARINO);
        for (int r = 0; r < sepet->rowCount(); ++r)
            p.SepetSecimGuncelle(qint32(sepet->asInt(r, sepet->columnIndex(u"SIRANO"))), 1);
        ResultTable teslim, kargo, firmalar;
        teslim.loadPacket(std::move(*p.TeslimVer()));
        kargo.loadPacket(std::move(*p.KargoVer()));
        // The first delivery option and the first cargo option are taken from column 0 of each
        // answer's first row, and then the first cargo firm's SIRANO.
        const qint32 kargoId = qint32(kargo.asInt(0, 0));
        firmalar.loadRows(*p.KargolarVer(kargoId));
        ASSERT_TRUE(p.SiparisKaydet(oturum->KopyaVer(), oturum->FCARINO, qint32(teslim.asInt(0, 0)), kargoId, not_,
                                    oturum->FSirano, qint32(firmalar.asInt(0, firmalar.columnIndex(u"SIRANO")))));
    });

    TForm1 &w = olustur();
    ASSERT_TRUE(goster(w.sonceki, w.oncekiSiparisler));
    const ResultTable &t = w.oncekiSiparisler->ONCEKILER;
    int yeni = -1;
    // The last row with an IDNO above sonId is taken as the new order.
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.asInt(r, t.columnIndex(u"IDNO")) > sonId)
            yeni = r;
    ASSERT_GE(yeni, 0) << "the order just sent is listed";
    const qint32 idno = qint32(t.asInt(yeni, t.columnIndex(u"IDNO")));
    EXPECT_EQ(w.oncekiSiparisler->izgara->sutunGenisligi(u"VERENINNOTU"), 200);
    EXPECT_EQ(w.oncekiSiparisler->izgara->sutunGenisligi(u"ALANNOTU"), 200);
    EXPECT_TRUE(w.oncekiSiparisler->siparisBakiyeleri->isVisible());
    EXPECT_TRUE(w.oncekiSiparisler->siparisBakiyeleri->isEnabled());
    EXPECT_TRUE(w.oncekiSiparisler->tumSiparisler->isEnabled());

    TSiparisDipAyrinti dip;
    // The server's footer detail for the order gives the expected state text; it must not be
    // empty.
    sunucuda([&](TServerMethods1Client &p) { dip.Kopyala(*p.SiparisAytintisiDip(0, idno)); });
    ASSERT_FALSE(dip.FDurumu.isEmpty());

    std::multiset<qint64> gorulenStoklar;
    QString mesaj, durum;
    ModalYanit yanit;
    yanit.cevapla(QStringLiteral("Kapat"), {}, QStringLiteral("Sipariş Ayrıntısı"), [&](QWidget *d) {
        auto *s = qobject_cast<Tayrinti_siparis *>(d);
        ASSERT_TRUE(s);
        for (int r = 0; r < s->sepet.rowCount(); ++r)
            gorulenStoklar.insert(s->sepet.asInt(r, s->sepet.columnIndex(u"STOKNO")));
        mesaj = s->sizinmesaj->toPlainText();
        durum = s->durumlbl->text();
        resmiAl(d, QStringLiteral("siparis_ayrintisi"));
    });
    w.oncekiSiparisler->izgara->setOdak(yeni);
    w.oncekiSiparisler->siparisiIncele->trigger();
    EXPECT_TRUE(yanit.bekle());
    EXPECT_EQ(gorulenStoklar, std::multiset<qint64>(stoklar.begin(), stoklar.end()));
    EXPECT_EQ(mesaj, not_);
    EXPECT_EQ(durum, dip.FDurumu);
    resmiAl(&w, QStringLiteral("onceki_siparisler"));
}

} // namespace

namespace {

// Listening and closing at once leaves a local port that is unlikely to answer a connection
// attempt right afterwards.
quint16 kapaliPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

TEST_F(HesapTest, FailedStatementReloadKeepsTheRowsAndRecomputesTheirBalance)
{
    TForm1 &w = olustur();
    ASSERT_TRUE(goster(w.sccariekstre, w.cariEkstre));
    ResultTable &t = w.cariEkstre->EKSTRE;
    const int n = t.rowCount();
    ASSERT_GT(n, 0);
    const int cB = t.columnIndex(u"BAKIYE");
    const double son = t.asDouble(n - 1, cB);
    // Every balance is overwritten with 12345, so that only a recomputation can bring back the old
    // last value.
    for (int r = 0; r < n; ++r)
        t.setDouble(r, cB, 12345);

    // The window's own connection is pointed at the closed port. Leaving the page and coming back
    // starts a reload that fails.
    w.bagc.setParam(QStringLiteral("Port"), QString::number(kapaliPort()));
    w.sPageControl1->setCurrentWidget(w.sstoklistesi);
    ModalYanit yanit;
    // The connection error dialog is expected once and answered with Tamam.
    yanit.cevapla(QStringLiteral("Tamam"), QString::fromUtf8(baglantikontrol::mesaj), QStringLiteral("Hata"));
    QSignalSpy bitti(w.cariEkstre, &CariEkstre::yuklendi);
    w.sPageControl1->setCurrentWidget(w.sccariekstre);
    ASSERT_TRUE(bitti.wait(15000));
    // The true argument reports a failed load. The rows stay, their balance is recomputed, and the
    // grid is enabled again.
    EXPECT_TRUE(bitti.first().first().toBool());
    EXPECT_TRUE(yanit.bekle());
    ASSERT_EQ(t.rowCount(), n);
    EXPECT_NEAR(t.asDouble(n - 1, cB), son, 1e-6);
    EXPECT_TRUE(w.cariEkstre->izgara->isEnabled());
}

TEST_F(HesapTest, DetailWindowsThatCannotConnectOpenEmptyWithEachLoadsMessage)
{
    QStringList mesajlar;
    // The connection messages are collected instead of shown, so they can be counted.
    baglantikontrol::setMesajGoster([&](const QString &m) { mesajlar << m; });
    Connection bag;
    bag.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    bag.setParam(QStringLiteral("Port"), QString::number(kapaliPort()));

    Tayrinti_siparis siparis(bag, *oturum);
    siparis.Yukle(1);
    // The order detail reports two messages for its loads; its basket stays empty, and its labels
    // hold the values expected without data.
    EXPECT_EQ(mesajlar.size(), 2);
    EXPECT_EQ(siparis.sepet.rowCount(), 0);
    EXPECT_EQ(siparis.toplamlbl->text(), QStringLiteral("0,00"));
    EXPECT_EQ(siparis.geneltoplamlbl->text(), QStringLiteral("00,00"));
    EXPECT_TRUE(siparis.durumlbl->text().isEmpty());

    mesajlar.clear();
    Tayrinti_fatura fatura(bag, *oturum);
    fatura.Yukle(1);
    // The invoice detail also reports two messages and leaves its date, number and total labels
    // empty.
    EXPECT_EQ(mesajlar.size(), 2);
    for (QLabel *l : { fatura.tarihlbl, fatura.evraknolbl, fatura.toplamlbl, fatura.geneltoplamlbl })
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();

    mesajlar.clear();
    Tayrinti_tahsilat tahsilat(bag);
    tahsilat.Yukle(1);
    // The collection detail reports one message and keeps receipt number 0, so its PDF button
    // stays hidden.
    EXPECT_EQ(mesajlar.size(), 1);
    EXPECT_EQ(tahsilat.sirano(), 0);
    EXPECT_TRUE(tahsilat.pdfal->isHidden());
    baglantikontrol::setMesajGoster({});
}

} // namespace
