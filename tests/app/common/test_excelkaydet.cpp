// The "Excel Kaydet" step: extension rule, save dialog, export and its failure.
#include "app/common/async.h"
#include "app/common/ceviri.h"
#include "app/common/excelkaydet.h"
#include "app/common/makine.h"
#include "platform/xls/xlskitap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The rows pin the extension rule. The last extension of the file name, in any case, is replaced
// by .xls, and a name without one gets .xls appended. A dot in a folder name, a leading dot of a
// hidden name and a trailing bare dot do not count as extensions. An empty path stays empty.
TEST(XlsUzantisi, ReplacesOrAppendsTheExtension)
{
    const struct
    {
        const char *girdi, *beklenen;
    } durumlar[] = {
        { "a.xlsx", "a.xls" },
        { "rapor.csv", "rapor.xls" },
        { "rapor", "rapor.xls" },
        { "rapor.xls", "rapor.xls" },
        { "/ev/kullanıcı/Belgeler/sepet.XLSX", "/ev/kullanıcı/Belgeler/sepet.xls" },
        { "/ev/a.b/rapor", "/ev/a.b/rapor.xls" }, // a dot in a folder name is no extension
        { "/ev/a.b/rapor.2024.xlsm", "/ev/a.b/rapor.2024.xls" },
        { "/ev/.gizli", "/ev/.gizli.xls" },
        { "nokta.", "nokta.xls" },
        { "", "" },
    };
    // Each row's input is streamed into the failure message, so a failing row can be told apart
    // from the others.
    for (const auto &d : durumlar)
        EXPECT_EQ(XlsUzantisi(QString::fromUtf8(d.girdi)), QString::fromUtf8(d.beklenen)) << d.girdi;
}

class ExcelKaydetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every message the general error report would show is collected here, so a test can
        // demand that nothing, or exactly one message, was reported.
        setGenelHataRaporu([this](const QString &m) { raporlar << m; });
    }
    void TearDown() override
    {
        // Both hooks are cleared after each test, because their lambdas capture this fixture or a
        // test's locals, which are gone afterwards.
        setGenelHataRaporu({});
        setKayitYoluSor({});
    }

    // A small workbook, as a screen would export it.
    static void kitapYaz(const QString &yol)
    {
        XlsKitap k;
        k.setSutunlar({ QStringLiteral("ADI"), QStringLiteral("TUTAR") });
        k.satirEkle();
        k.metin(0, QStringLiteral("Yağ filtresi"));
        // The number cell takes the format that bicimEkle registers in the same workbook, here the
        // money pattern.
        k.sayi(1, 125.5, k.bicimEkle({ QStringLiteral("#,###,##0.00") }));
        k.kaydet(yol);
    }

    // Each test gets a fresh temporary folder, which is removed with the fixture.
    QTemporaryDir dizin;
    QStringList raporlar;
};

TEST_F(ExcelKaydetTest, ChosenNameGetsXlsAndIsWritten)
{
    QString gorulenFiltre;
    // The stubbed prompt records the filter it is given and answers with an .xlsx name, so the
    // test can check that ExcelKaydet rewrites the name before calling the writer.
    setKayitYoluSor([&](QWidget *, const QString &filtre, const QString &) {
        gorulenFiltre = filtre;
        return dizin.filePath(QStringLiteral("sepet.xlsx"));
    });
    QStringList yollar;
    ExcelKaydet(nullptr, QStringLiteral("Sepet"), [&](const QString &yol) {
        yollar << yol;
        kitapYaz(yol);
    });
    EXPECT_EQ(gorulenFiltre, QStringLiteral("Excel (*.xls*)"));
    // The writer runs exactly once, and only with the rewritten .xls path.
    EXPECT_EQ(yollar, QStringList { dizin.filePath(QStringLiteral("sepet.xls")) });
    EXPECT_TRUE(QFile::exists(dizin.filePath(QStringLiteral("sepet.xls"))));
    EXPECT_FALSE(QFile::exists(dizin.filePath(QStringLiteral("sepet.xlsx"))));
    EXPECT_TRUE(raporlar.isEmpty());
}

TEST_F(ExcelKaydetTest, CancelDoesNothing)
{
    // The prompt returns no path, as a cancelled dialog does: the writer must not run, and nothing
    // is reported.
    setKayitYoluSor([](QWidget *, const QString &, const QString &) { return QString(); });
    bool yazildi = false;
    ExcelKaydet(nullptr, QStringLiteral("Sepet"), [&](const QString &) { yazildi = true; });
    EXPECT_FALSE(yazildi);
    EXPECT_TRUE(raporlar.isEmpty());
}

TEST_F(ExcelKaydetTest, FailedWriteGoesToTheGeneralErrorReportAndLeavesTheFile)
{
    // A folder where the file should go: the save cannot replace it.
    ASSERT_TRUE(QDir(dizin.path()).mkdir(QStringLiteral("rapor.xls")));
    const QString hedef = dizin.filePath(QStringLiteral("rapor.xls"));
    setKayitYoluSor([&](QWidget *, const QString &, const QString &) { return dizin.filePath(QStringLiteral("rapor")); });
    ExcelKaydet(nullptr, QStringLiteral("Sepet"), &ExcelKaydetTest::kitapYaz);
    ASSERT_EQ(raporlar.size(), 1);
    // Only the start of the report is fixed: the message, the target path and a CRLF. Whatever
    // follows is not checked.
    EXPECT_TRUE(raporlar[0].startsWith(QStringLiteral("Dosya yazılamadı: ") + hedef + QStringLiteral("\r\n")))
        << raporlar[0].toStdString();
    EXPECT_TRUE(QFileInfo(hedef).isDir());
    // Hidden entries are listed too, so any leftover file from the failed save would show up here
    // next to the folder.
    EXPECT_EQ(QDir(dizin.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList { QStringLiteral("rapor.xls") });
}

TEST_F(ExcelKaydetTest, RealSaveDialogWritesTheXlsFile)
{
    // The Turkish catalogue must be installed before the dialog opens, or the button and label
    // checks below would see English texts.
    ASSERT_TRUE(TurkceCevirileriKur(*QCoreApplication::instance())) << "the toolkit's Turkish catalogue is missing";
    setKayitYoluSor([](QWidget *w, const QString &filtre, const QString &oneri) {
        // Qt's widget dialog is used, not the native one, because only the widget dialog has the
        // fileNameEdit field and the buttons the timer below finds and drives.
        return KayitYoluSorDiyalogla(w, filtre, oneri, QFileDialog::DontUseNativeDialog);
    });
    // Answers the dialog from a timer, as a user would: go to the folder, type a
    // name, press Enter.
    QString baslik, baslangic, onerilenAd;
    QStringList filtreler, dugmeler, etiketler;
    bool goruldu = false;
    QTimer zaman;
    zaman.setInterval(100);
    QObject::connect(&zaman, &QTimer::timeout, [&] {
        // The timer fires while ExcelKaydet blocks inside the modal dialog. Ticks that come before
        // the dialog is visible do nothing.
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        auto *ad = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Without the name field the dialog is rejected, so the test fails instead of waiting on
        // the dialog.
        if (!ad) {
            d->reject();
            return;
        }
        // The first look only records what the dialog offered and changes folder. Typing happens
        // on later ticks.
        if (!goruldu) {
            goruldu = true;
            baslik = d->windowTitle();
            filtreler = d->nameFilters();
            baslangic = d->directory().absolutePath();
            onerilenAd = ad->text();
            for (const auto *b : d->findChildren<QAbstractButton *>())
                if (!b->text().isEmpty())
                    dugmeler << b->text();
            for (const auto *l : d->findChildren<QLabel *>())
                etiketler << l->text();
            d->setDirectory(dizin.path());
            return;
        }
        // The folder's listing loads in the background and may take the name
        // field back once; typing again on a later look is what a user does.
        ad->setFocus();
        ad->selectAll();
        // Typing an .xlsx name checks the extension rule through the real dialog as well. Return
        // accepts the dialog.
        QTest::keyClicks(ad, QStringLiteral("rapor.xlsx"));
        QTest::keyClick(ad, Qt::Key_Return);
    });
    zaman.start();
    QTimer::singleShot(10000, [] { // never hang: a dialog still open fails below
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
    ExcelKaydet(nullptr, QStringLiteral("Sepet"), &ExcelKaydetTest::kitapYaz);
    EXPECT_TRUE(goruldu);
    EXPECT_EQ(baslik, QStringLiteral("Excel Kaydet"));
    // The list's name is proposed, not the folder's; the dialog speaks Turkish.
    EXPECT_EQ(onerilenAd, QStringLiteral("Sepet.xls"));
    EXPECT_TRUE(dugmeler.contains(QStringLiteral("&Kaydet")) || dugmeler.contains(QStringLiteral("Kaydet")))
        << dugmeler.join(u'|').toStdString();
    EXPECT_TRUE(dugmeler.contains(QStringLiteral("İptal")) || dugmeler.contains(QStringLiteral("&İptal")))
        << dugmeler.join(u'|').toStdString();
    for (const QString &ingilizce : { QStringLiteral("Look in:"), QStringLiteral("File &name:"),
                                      QStringLiteral("Files of type:") })
        EXPECT_FALSE(etiketler.contains(ingilizce)) << etiketler.join(u'|').toStdString();
    EXPECT_EQ(filtreler, QStringList { QStringLiteral("Excel (*.xls*)") });
    // The starting folder is only checked on machines that have an existing Documents folder.
    if (!BelgelerKlasoru().isEmpty() && QDir(BelgelerKlasoru()).exists()) {
        EXPECT_EQ(baslangic, QDir(BelgelerKlasoru()).absolutePath());
    }
    QFile f(dizin.filePath(QStringLiteral("rapor.xls")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "rapor.xls not written";
    EXPECT_TRUE(f.read(8).startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_FALSE(QFile::exists(dizin.filePath(QStringLiteral("rapor.xlsx"))));
    EXPECT_TRUE(raporlar.isEmpty());
}

} // namespace
