// The representative's desk against a tarnevooto-server of its own: finding and
// choosing a customer, the pipeline buttons, "Başka Cari Seç" in the main
// window, and the reports.
#include "app/common/async.h"
#include "app/common/dosyaac.h"
#include "app/common/makine.h"
#include "app/common/surec.h"
#include "app/tform1.h"
#include "catalogue/stoklistesi.h"
#include "platform/grid/izgara.h"
#include "promo/sekmerozeti.h"
#include "rep/raporindir.h"
#include "rep/tseccari.h"
#include "rep/ttarihsec.h"
#include "server/tservermethods1client.h"
#include "sunucudangiris.h"
#include "support/modalyanit.h"
#include "support/serverprocess.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TseccariTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sunucu = new ServerProcess(2000);
        // This machine's ID is registered once per suite as TEMSILCI1, so every test's login is
        // that representative's.
        ASSERT_TRUE(sunucu->run({ QStringLiteral("register"), BilgisayarIdAl(), QStringLiteral("TEMSILCI1") }));
    }
    static void TearDownTestSuite()
    {
        delete sunucu;
        sunucu = nullptr;
    }

    void SetUp() override
    {
        setSurecBitir([this](int kod) {
            // Each exit code is recorded and then thrown as SurecBitti, so the code that asked for
            // the exit does not continue.
            bitisler.push_back(kod);
            throw SurecBitti { kod };
        });
        // General error reports are collected; several tests require this list to stay empty.
        setGenelHataRaporu([this](const QString &m) { raporlar << m; });
        // Files the program asks to open are only recorded, and the opener reports success.
        setDosyaAcici([this](const QString &yol) {
            acilanlar << yol;
            return true;
        });
        bag.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        bag.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
        // bag points at this suite's server and is prepared by GirisliBaglanti.
        GirisliBaglanti(bag);
        sunucuda([&](TServerMethods1Client &p) { bilgim.Kopyala(*p.BuyukGetir(BilgisayarIdAl())); });
        // The record comes from the server for this machine's ID; the tests rely on customer kind
        // 1.
        ASSERT_EQ(bilgim.FMusteriTipi, 1);
    }
    void TearDown() override
    {
        // The window goes first, while the hooks it may call are still installed.
        pencere.reset();
        TForm1::setGirisAdimi({});
        setSurecBitir({});
        setGenelHataRaporu({});
        setDosyaAcici({});
    }

    template<class F> void sunucuda(F &&f)
    {
        // Each call uses its own connection. The client is scoped so it is destroyed before the
        // connection closes.
        Connection c;
        c.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        c.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
        GirisliBaglanti(c);
        c.open();
        {
            TServerMethods1Client p(&c);
            f(p);
        }
        c.close();
    }

    // The customers the server lists for this representative and a search text.
    ResultTable cariler(const QString &metin)
    {
        ResultTable t;
        // The result is moved out of the table the client returns, so t owns the rows after the
        // call.
        sunucuda([&](TServerMethods1Client &p) { t = std::move(*p.CariAra(bilgim.KopyaVer(), metin)); });
        return t;
    }

    // Reads a cell as a string by column name rather than by index.
    static QString hucre(const ResultTable &t, int r, QStringView alan) { return t.asString(r, t.columnIndex(alan)); }

    static void turkceYaz(QWidget *w, const QString &metin)
    {
        for (const QChar c : metin) {
            // Each character is sent as a key event with text and no key code, so Turkish letters
            // such as ı reach the widget exactly as typed.
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    static ServerProcess *sunucu;
    Connection bag;
    TSonucBilgisi bilgim;
    std::unique_ptr<TForm1> pencere;
    std::vector<int> bitisler;
    QStringList raporlar, acilanlar;
};
ServerProcess *TseccariTest::sunucu = nullptr;

TEST_F(TseccariTest, SearchWithDotlessIFindsTheCustomerAndChoosingWritesTheRecord)
{
    // A customer of this representative whose name carries a dotless ı.
    const ResultTable hepsi = cariler(QString());
    int hedef = -1;
    // The loop stops at the first row whose CARIADI contains U+0131, the dotless ı.
    for (int r = 0; r < hepsi.rowCount() && hedef < 0; ++r)
        if (hucre(hepsi, r, u"CARIADI").contains(QChar(0x0131)))
            hedef = r;
    ASSERT_GE(hedef, 0) << "no customer name with ı among " << hepsi.rowCount();
    const QString ad = hucre(hepsi, hedef, u"CARIADI");
    const QString kelime = ad.section(u' ', 0, 0).toLower(); // as a user types it: "yıldız"

    int gorunenSatir = 0;
    QString kartKodu, aramaMetni, alanMetni;
    bool bilgiGorunur = false;
    ModalYanit yanit;
    // The callback runs while the "Cari Seçimi" dialog is up, before it is answered with Seç.
    yanit.cevapla("Seç", {}, "Cari Seçimi", [&](QWidget *w) {
        auto *d = static_cast<Tseccari *>(w);
        d->NEdit1->setFocus();
        // Two leading spaces and one trailing space surround the word; the field keeps them, and
        // the search still finds the customer.
        turkceYaz(d->NEdit1, QStringLiteral("  ") + kelime + QStringLiteral(" "));
        QTest::keyClick(d->NEdit1, Qt::Key_Return);
        aramaMetni = d->NEdit1->selectedText();
        alanMetni = d->NEdit1->text();
        // The visible row count, the focused row, the details panel and the card code are captured
        // right after the search.
        gorunenSatir = d->cxGrid1->gorunenSatirSayisi();
        // The first row is focused and its details are shown.
        const int r = d->cxGrid1->odakSatiri();
        bilgiGorunur = d->cariBilgileri->isVisible();
        if (r >= 0)
            kartKodu = d->bilgiEtiketi(QStringLiteral("CariKod:"))->text();
        for (int i = 0; i < d->CARILER.rowCount(); ++i)
            if (hucre(d->CARILER, i, u"CARIADI") == ad)
                d->cxGrid1->setOdak(i);
    });
    // CariSecimiAc returns true when Seç was pressed and writes the choice into bilgim.
    ASSERT_TRUE(CariSecimiAc(bag, bilgim, nullptr));
    ASSERT_TRUE(yanit.bekle());
    EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u'\n').toStdString();
    // Upper case as typed, the whole text selected after the search.
    EXPECT_EQ(alanMetni, QStringLiteral("  ") + kelime.toUpper() + QStringLiteral(" "));
    EXPECT_EQ(aramaMetni, alanMetni);
    EXPECT_GT(gorunenSatir, 0);
    EXPECT_TRUE(bilgiGorunur);
    EXPECT_FALSE(kartKodu.isEmpty());
    // The record now carries the chosen row's number, card code and name.
    EXPECT_EQ(bilgim.FCARINO, hepsi.asInt(hedef, hepsi.columnIndex(u"CARINO")));
    EXPECT_EQ(bilgim.Fcarikod, hucre(hepsi, hedef, u"CARIKOD"));
    EXPECT_EQ(bilgim.FCariAdi, ad);
    EXPECT_TRUE(bitisler.empty());
}

TEST_F(TseccariTest, PipelineButtonsShowTheServersCountsAndListThoseCustomers)
{
    TTusSonuclari sayilar;
    qint32 sepetSayisi = 0;
    // The reference counts come directly from the server for the same record, before the dialog
    // exists.
    sunucuda([&](TServerMethods1Client &p) {
        sayilar.Kopyala(*p.TusSonuclariVer(bilgim.KopyaVer()));
        sepetSayisi = p.SepetSayisi(bilgim.KopyaVer());
    });
    Tseccari d(bag, bilgim);
    d.SepetSayisiYaz();
    d.TusSonuclari();
    d.show();
    // The basket button is empty when the count is below 1 and shows the number otherwise: 0 gives
    // "", 3 gives "3".
    EXPECT_EQ(d.sepettus->text(), sepetSayisi < 1 ? QString() : QString::number(sepetSayisi));
    const struct
    {
        QToolButton *dugme;
        qint32 sayi;
        // The list number is used only to label failure messages.
        int liste;
    } durumlar[] = {
        { d.alinditus, sayilar.FAlindi, 2 },         { d.onaylanditus, sayilar.FOnaylandi, 3 },
        { d.goruldutus, sayilar.FGoruldu, 4 },       { d.parcalihazirlandi, sayilar.FParcaliHazirlandi, 5 },
        { d.hazirlanditus, sayilar.FHazirlandi, 6 }, { d.sevktus, sayilar.FSevkEdildi, 7 },
    };
    int bosOlmayan = 0;
    for (const auto &c : durumlar) {
        EXPECT_EQ(c.dugme->text(), QString::number(c.sayi)) << c.liste;
        c.dugme->click();
        // Clicking a button lists exactly that many customers, and the grid's footer under CARIKOD
        // shows the same count.
        EXPECT_EQ(d.CARILER.rowCount(), c.sayi) << c.liste;
        EXPECT_EQ(d.cxGrid1->altBilgiMetni(u"CARIKOD"), QString::number(c.sayi)) << c.liste;
        bosOlmayan += c.sayi > 0;
    }
    // At least one state must have customers; otherwise the loop would only prove that empty lists
    // stay empty.
    EXPECT_GT(bosOlmayan, 0) << "the demo's orders are in no state";
    // "Tüm Carileri Listeler" empties the field and lists every customer.
    d.NEdit1->setText(QStringLiteral("XYZ"));
    // sBitBtn2 clears the field and lists every customer, matching the server's answer to an empty
    // search.
    d.sBitBtn2->click();
    EXPECT_TRUE(d.NEdit1->text().isEmpty());
    EXPECT_EQ(d.CARILER.rowCount(), cariler(QString()).rowCount());
    EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u'\n').toStdString();
}

TEST_F(TseccariTest, BaskaCariSecWorksForTheChosenCustomerEverywhere)
{
    const ResultTable hepsi = cariler(QString());
    // At least two customers are needed, so the second one differs from any default choice.
    ASSERT_GE(hepsi.rowCount(), 2);
    const qint32 ikinci = qint32(hepsi.asInt(1, hepsi.columnIndex(u"CARINO")));
    const QString ikinciKod = hucre(hepsi, 1, u"CARIKOD");
    const QString ikinciAd = hucre(hepsi, 1, u"CARIADI");
    // One line in the second customer's basket.
    sunucuda([&](TServerMethods1Client &p) {
        auto b = bilgim.KopyaVer();
        b->FCARINO = ikinci;
        p.SepetHepsiniSil(b->KopyaVer());
        ResultTable *stok = p.StokAraGetir(QStringLiteral("FREN"), b->KopyaVer());
        ASSERT_GT(stok->rowCount(), 0);
        ASSERT_EQ(p.SepetEkle2(b->KopyaVer(), ikinci, qint32(stok->asInt(0, stok->columnIndex(u"STOK_STOKNO"))), {}, {},
                               2, 0, 0, 0, bilgim.FSirano, 0, 0, 0, 0),
                  1);
    });

    // The window's login is pointed at this suite's server instead of the default host.
    SunucudanGirisKur(sunucu->port());
    pencere = std::make_unique<TForm1>();
    pencere->resize(1280, 800);
    pencere->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pencere.get()));
    ASSERT_TRUE(pencere->musteritus->isVisible());
    // The stock list is opened, so the check below can show that changing the customer empties it.
    pencere->stokListesi->stok.open();

    {
        ModalYanit yanit;
        yanit.cevapla("Seç", {}, "Cari Seçimi", [&](QWidget *w) {
            auto *d = static_cast<Tseccari *>(w);
            // The search is by card code, so only the second customer's row is expected.
            d->NEdit1->setText(ikinciKod);
            QTest::keyClick(d->NEdit1, Qt::Key_Return);
        });
        pencere->musteritus->click();
        ASSERT_TRUE(yanit.bekle());
    }
    // After the choice, the record, the header and the first tab all follow the new customer. The
    // stock list is emptied. The basket reloads with its one line, and the tab texts show the
    // counts as "0=" and "1=".
    EXPECT_EQ(pencere->sbilgi.FCARINO, ikinci);
    EXPECT_EQ(pencere->cariadilbl->text(), ikinciAd);
    EXPECT_EQ(pencere->sPageControl1->currentWidget(), pencere->sstoklistesi);
    EXPECT_EQ(pencere->sPageControl1->tabText(0), "0=Stok Listesi");
    EXPECT_EQ(pencere->stokListesi->stok.rowCount(), 0);
    EXPECT_EQ(pencere->sepet.rowCount(), 1);
    EXPECT_EQ(pencere->sPageControl1->tabText(1), "1=Sepet");
    EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u'\n').toStdString();

    // "Vazgeç" from here ends the program too.
    ModalYanit vazgec;
    // Answering Vazgeç here makes the program ask for exit code 0, recorded in bitisler.
    vazgec.cevapla("Vazgeç", {}, "Cari Seçimi");
    pencere->musteritus->click();
    EXPECT_TRUE(vazgec.bekle());
    EXPECT_EQ(bitisler, std::vector<int> { 0 });
}

TEST_F(TseccariTest, ReportIsWrittenWholeThenOpenedAndAFailedOneOpensNothing)
{
    const ResultTable hepsi = cariler(QString());
    ASSERT_GT(hepsi.rowCount(), 0);
    const qint32 carino = qint32(hepsi.asInt(0, hepsi.columnIndex(u"CARINO")));
    const QString ad = hucre(hepsi, 0, u"CARIADI");

    // Through the window: the menu item, the date dialog, the file, the viewer.
    {
        Tseccari d(bag, bilgim);
        d.show();
        // Every customer is listed and the first row focused, so the report is for that customer.
        d.sBitBtn2->click();
        d.cxGrid1->setOdak(0);
        ModalYanit yanit;
        yanit.cevapla("Seç", {}, "Tarih Seç", [](QWidget *w) {
            auto *t = static_cast<Ttarihsec *>(w);
            // The date dialog is answered with a start date one year back.
            t->cxDateEdit1->setDate(QDate::currentDate().addYears(-1));
        });
        d.alisSatisEylemi->trigger();
        ASSERT_TRUE(yanit.bekle());
    }
    const QString yol = RaporYolu(7, carino);
    // The report file is named rapor followed by 7 plus the customer number; for example, carino
    // 12 gives rapor19.pdf.
    EXPECT_EQ(QFileInfo(yol).fileName(), QStringLiteral("rapor%1.pdf").arg(7 + carino));
    // Exactly this path is opened, once.
    ASSERT_EQ(acilanlar, QStringList { yol }) << raporlar.join(u'\n').toStdString();
    QProcess pdftotext;
    // pdftotext writes the text to standard output ("-"), and the customer's name must appear in
    // it.
    pdftotext.start(QStringLiteral("pdftotext"), { yol, QStringLiteral("-") });
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString metin = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(metin.contains(ad)) << metin.toStdString();

    // Failures: nothing is opened, an older file of the name stays unopened,
    // and the user is told.
    acilanlar.clear();
    // Finds a customer of another representative, asked through his own login; the result is 0
    // when he has none, which fails the next assertion.
    const qint32 yabanci = [&] {
        TSonucBilgisi baska;
        sunucuda([&](TServerMethods1Client &p) { baska.Kopyala(*p.BuyukGetir(QStringLiteral("DEMO-TEMSILCI2"))); });
        // Asked in his own session, as his program would: ours may not carry his record.
        Connection c;
        c.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        c.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
        c.setIdentity({ "DEMO-TEMSILCI2", baska.FSirano, baska.FSIFRE.toStdString() });
        ResultTable t;
        if (BaglantiKontrol(c, false)) {
            TServerMethods1Client p(&c);
            t = std::move(*p.CariAra(baska.KopyaVer(), QString()));
        }
        c.close();
        return t.rowCount() > 0 ? qint32(t.asInt(0, t.columnIndex(u"CARINO"))) : 0;
    }();
    ASSERT_GT(yabanci, 0);
    // An older file is placed at the foreign customer's report path, so the refusal can be shown
    // to neither open nor overwrite it.
    QDir().mkpath(QFileInfo(RaporYolu(7, yabanci)).absolutePath());
    {
        QFile eski(RaporYolu(7, yabanci));
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("%PDF-1.4 an older report");
    }
    // A folder where the file should go: the download cannot be written.
    QDir(QFileInfo(yol).absolutePath()).remove(QFileInfo(yol).fileName());
    // Replacing this customer's report file with a folder of the same path makes writing the
    // download fail.
    ASSERT_TRUE(QDir().mkpath(yol));
    const struct
    {
        const char *ne;
        RaporIstegi istek;
    } durumlar[] = {
        { "another representative's customer",
          { 7, yabanci, QStringLiteral("X"), QDate::currentDate(), QDate::currentDate() } },
        { "a file that cannot be written",
          { 7, carino, QStringLiteral("X"), QDate::currentDate(), QDate::currentDate() } },
    };
    for (const auto &d : durumlar) {
        ModalYanit yanit;
        // Both failures show the same box with raporHatasi, answered with Tamam.
        yanit.cevapla("Tamam", QString::fromUtf8(raporHatasi), "Hata");
        // A failed report returns an empty path.
        EXPECT_TRUE(RaporGetirVeAc(bag, bilgim, d.istek, nullptr).isEmpty()) << d.ne;
        EXPECT_TRUE(yanit.bekle()) << d.ne;
        EXPECT_TRUE(acilanlar.isEmpty()) << d.ne;
    }
    QFile eski(RaporYolu(7, yabanci));
    ASSERT_TRUE(eski.open(QIODevice::ReadOnly));
    // The older file still has its own bytes after the refused request.
    EXPECT_EQ(eski.readAll(), QByteArray("%PDF-1.4 an older report"));
}

} // namespace

namespace {

// Not a check: writes the window to a picture to look at.
TEST_F(TseccariTest, DISABLED_Screenshot)
{
    Tseccari d(bag, bilgim);
    d.SepetSayisiYaz();
    d.TusSonuclari();
    d.show();
    d.resize(1366, 700);
    // Every customer is listed and the third row focused before the picture is taken;
    // processEvents lets the grid and details draw first.
    d.sBitBtn2->click();
    d.cxGrid1->setOdak(2);
    QApplication::processEvents();
    // The path comes from TSECCARI_PNG when set; the date dialog is saved to its own fixed path.
    EXPECT_TRUE(d.grab().save(qEnvironmentVariable("TSECCARI_PNG", "/tmp/tseccari.png")));
    Ttarihsec t(&d);
    t.show();
    QApplication::processEvents();
    EXPECT_TRUE(t.grab().save(QStringLiteral("/tmp/ttarihsec.png")));
}

} // namespace
