// The add-to-basket dialog: what each opening puts into it, its keys, and the
// picture it asks the web server for each time it becomes active.
#include "app/common/para.h"
#include "app/common/webkoku.h"
#include "catalogue/sepetegiris.h"
#include "catalogue/tstokayarinti.h"
#include "server/resulttable.h"
#include "support/dinlemebekle.h"

#include <httplib.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Adds one named, typed column to the table; both row builders call it for every column before
// they open the table and append the row.
void sutun(ResultTable &t, const char *ad, ColumnType tur)
{
    ColumnDef def;
    def.name = QString::fromLatin1(ad);
    def.type = tur;
    t.addColumn(def);
}

// One stock row as the stock, new and campaign lists deliver it.
ResultTable stokSatiri(double k)
{
    ResultTable t;
    for (const char *ad : { "BARKOD", "ADI", "MARKA", "FINISHKOD", "MODEL", "INDIRIMYAZI" })
        sutun(t, ad, ColumnType::String);
    for (const char *ad : { "STOK_STOKNO" })
        sutun(t, ad, ColumnType::Int32);
    for (const char *ad : { "KDV", "FIYAT", "IND1", "IND2", "IND3", "IND4", "K" })
        sutun(t, ad, ColumnType::Double);
    t.open();
    const int r = t.appendRow();
    // Looks up the column by name on each write, so the order of the writes below does not matter.
    auto yaz = [&](const char *ad, const QVariant &v) { t.setValue(r, t.columnIndex(QString::fromLatin1(ad)), v); };
    yaz("BARKOD", QStringLiteral("FRE-100"));
    yaz("ADI", QStringLiteral("FREN BALATASI ÖN"));
    yaz("MARKA", QStringLiteral("MARKA-A"));
    yaz("FINISHKOD", QStringLiteral("FK-9"));
    yaz("MODEL", QStringLiteral("MODEL-X"));
    yaz("INDIRIMYAZI", QStringLiteral("10+5"));
    yaz("STOK_STOKNO", 77);
    yaz("KDV", 18.0);
    yaz("FIYAT", 100.0);
    yaz("IND1", 10.0);
    yaz("IND2", 5.0);
    yaz("IND3", 0.0);
    yaz("IND4", 0.0);
    yaz("K", k);
    return t;
}

// One case of the parameterised test: a gtest name suffix, the list the row comes from, the row's
// K, then the price label, discount label, unit price, IND1 and stock number the dialog is
// expected to show.
struct EtiketDurumu
{
    const char *ad;
    StokKaynagi kaynak;
    double k;
    const char *fiyatEtiketi;
    const char *indirimEtiketi;
    double fiyat;
    double ind1;
    int stokno;
};

// Traced from the same row: a stock-list row with K 0 keeps price 100 and IND1 10 under "Fiyat:".
// K 1 switches both labels to the campaign wording, and K -1 gives price 0 and IND1 0. Rows from
// the new and campaign lists keep price 100 but expect IND1 0 and stock number 0. A campaign-list
// row shows the campaign labels whatever its K.
const EtiketDurumu etiketDurumlari[] = {
    { "stock_K0", StokKaynagi::StokListesi, 0, "Fiyat:", "İndirim: %10+5", 100, 10, 77 },
    { "stock_K1", StokKaynagi::StokListesi, 1, "Kampanyalı Fiyat:", "Kampanyalı 10+5", 100, 10, 77 },
    { "stock_Knegative", StokKaynagi::StokListesi, -1, "Fiyat:", "İndirim:", 0, 0, 77 },
    { "new_K0", StokKaynagi::Yeniler, 0, "Fiyat:", "İndirim:  % 10+5", 100, 0, 0 },
    { "new_K2", StokKaynagi::Yeniler, 2, "Kampanyalı Fiyat:", "Kampanyalı 10+5", 100, 0, 0 },
    { "campaign_K0", StokKaynagi::Kampanyali, 0, "Kampanyalı Fiyat:", "Kampanyalı 10+5", 100, 0, 0 },
    { "campaign_K1", StokKaynagi::Kampanyali, 1, "Kampanyalı Fiyat:", "Kampanyalı 10+5", 100, 0, 0 },
};

class Etiketler : public ::testing::TestWithParam<EtiketDurumu>
{
};

// Loads row 0 as user kind 3, a kind that may not edit the price, and checks every field the
// opening fills.
TEST_P(Etiketler, ListRowFillsTheDialog)
{
    const EtiketDurumu &e = GetParam();
    const ResultTable t = stokSatiri(e.k);
    Tstokayarinti d;
    ListeSatiriniYukle(d, e.kaynak, t, 0, 3);
    EXPECT_EQ(d.Label2->text(), QString::fromUtf8(e.fiyatEtiketi));
    EXPECT_EQ(d.indirimoran->text(), QString::fromUtf8(e.indirimEtiketi));
    EXPECT_DOUBLE_EQ(d.birimFiyatDegeri(), e.fiyat);
    EXPECT_DOUBLE_EQ(d.ind1, e.ind1);
    // IND2 follows IND1: the cases that expect IND1 0 expect IND2 0 as well, and the others expect
    // the row's IND2 of 5.
    EXPECT_DOUBLE_EQ(d.ind2, e.ind1 == 0 ? 0 : 5);
    EXPECT_EQ(d._stokno, e.stokno);
    EXPECT_DOUBLE_EQ(d.kdvoran, 18);
    // A row from a list always opens with quantity 1, because the stock row has no quantity
    // column.
    EXPECT_EQ(d.adet->value(), 1);
    EXPECT_EQ(d.barkod->text(), QStringLiteral("FRE-100"));
    EXPECT_EQ(d.adi->text(), QStringLiteral("FREN BALATASI ÖN"));
    EXPECT_EQ(d.marka->text(), QStringLiteral("MARKA-A"));
    EXPECT_EQ(d.finishkod->text(), QStringLiteral("FK-9"));
    EXPECT_EQ(d.model->text(), QStringLiteral("MODEL-X"));
}

// Each case is named by its ad field, for example
// KaynakVeK/Etiketler.ListRowFillsTheDialog/stock_K0; the names must be valid identifiers, hence
// "Knegative" rather than a minus sign.
INSTANTIATE_TEST_SUITE_P(KaynakVeK, Etiketler, ::testing::ValuesIn(etiketDurumlari),
                         [](const auto &i) { return std::string(i.param.ad); });

// Builds a basket line, whose column names differ from the stock row (STOKADI, STOKNO, BIRIMFIYAT,
// MIKTAR, INDIRIMORANI1 to 4). MIKTAR 4 and the four distinct rates let the test tell each value
// apart.
ResultTable sepetSatiri()
{
    ResultTable t;
    for (const char *ad : { "BARKOD", "STOKADI", "MARKA", "FINISHKOD", "MODEL", "INDIRIMYAZI" })
        sutun(t, ad, ColumnType::String);
    for (const char *ad : { "SIRANO", "STOKNO" })
        sutun(t, ad, ColumnType::Int32);
    for (const char *ad :
         { "KDV", "BIRIMFIYAT", "MIKTAR", "INDIRIMORANI1", "INDIRIMORANI2", "INDIRIMORANI3", "INDIRIMORANI4" })
        sutun(t, ad, ColumnType::Double);
    t.open();
    t.appendRow();
    const QList<QPair<const char *, QVariant>> degerler {
        { "BARKOD", QStringLiteral("YAG-7") },
        { "STOKADI", QStringLiteral("YAĞ FİLTRESİ") },
        { "MARKA", QStringLiteral("M") },
        { "FINISHKOD", QStringLiteral("F") },
        { "MODEL", QStringLiteral("X") },
        { "INDIRIMYAZI", QStringLiteral("20+10") },
        { "SIRANO", 5 },
        { "STOKNO", 321 },
        { "KDV", 8.0 },
        { "BIRIMFIYAT", 42.5 },
        { "MIKTAR", 4.0 },
        { "INDIRIMORANI1", 20.0 },
        { "INDIRIMORANI2", 10.0 },
        { "INDIRIMORANI3", 0.0 },
        { "INDIRIMORANI4", 2.0 },
    };
    // Row 0 is the only row, the one added by appendRow above.
    for (const auto &[ad, v] : degerler)
        t.setValue(0, t.columnIndex(QString::fromLatin1(ad)), v);
    return t;
}

TEST(SepetSatiri, LineFillsTheDialogWithItsQuantityRatesAndStockNumber)
{
    const ResultTable t = sepetSatiri();
    Tstokayarinti d;
    // Unlike a list row, a basket line sets the quantity from MIKTAR and always uses the plain
    // "Fiyat:" label.
    SepetSatiriniYukle(d, t, 0, 3);
    EXPECT_EQ(d.adi->text(), QStringLiteral("YAĞ FİLTRESİ"));
    EXPECT_EQ(d.barkod->text(), QStringLiteral("YAG-7"));
    EXPECT_EQ(d.indirimoran->text(), QStringLiteral("İndirim: %20+10"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Fiyat:"));
    EXPECT_EQ(d.adet->value(), 4);
    EXPECT_DOUBLE_EQ(d.birimFiyatDegeri(), 42.5);
    EXPECT_EQ(d._stokno, 321);
    EXPECT_DOUBLE_EQ(d.kdvoran, 8);
    EXPECT_DOUBLE_EQ(d.ind1, 20);
    EXPECT_DOUBLE_EQ(d.ind2, 10);
    EXPECT_DOUBLE_EQ(d.ind3, 0);
    EXPECT_DOUBLE_EQ(d.ind4, 2);
}

// Only representatives (kinds 1 and 2) may type a price, and nobody for a campaign item.
TEST(FiyatDuzenleme, ByUserKindAndSource)
{
    const ResultTable stok = stokSatiri(0);
    const ResultTable sepet = sepetSatiri();
    // User kinds 1 to 4 are crossed with all three sources, each in a fresh dialog. Examples: kind
    // 2 from the new list may type a price, kind 2 from the campaign list may not, and kind 3
    // never may.
    for (int tip = 1; tip <= 4; ++tip) {
        const bool temsilci = tip <= 2;
        for (StokKaynagi kaynak : { StokKaynagi::StokListesi, StokKaynagi::Yeniler, StokKaynagi::Kampanyali }) {
            Tstokayarinti d;
            ListeSatiriniYukle(d, kaynak, stok, 0, tip);
            const bool beklenen = temsilci && kaynak != StokKaynagi::Kampanyali;
            EXPECT_EQ(!d.birimfiyat->isReadOnly(), beklenen) << "tip " << tip << " kaynak " << int(kaynak);
        }
        Tstokayarinti d;
        // A basket line ignores the source, so only the user kind decides; the three total fields
        // stay read-only in every case.
        SepetSatiriniYukle(d, sepet, 0, tip);
        EXPECT_EQ(!d.birimfiyat->isReadOnly(), temsilci) << "sepet, tip " << tip;
        for (QLineEdit *e : { d.indtutar, d.kdvdahiltutar, d.geneltutar })
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    }
}

TEST(Tuslar, EnterInQuantityConfirmsEnterInPriceDoesNothing)
{
    Tstokayarinti d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sepete Ekle"));
    EXPECT_EQ(d.ParcaliTus1->text(), QStringLiteral("Sipariş ekle"));
    EXPECT_EQ(d.ParcaliTus2->text(), QStringLiteral("Vazgeç"));
    // Makes the price field editable, so the Return and Enter presses below reach an editor that
    // accepts input.
    d.setFiyatDuzenlenir(true);
    d.show();
    d.activateWindow();
    // Key clicks and focus checks only mean something once the window is really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_TRUE(d.adet->hasFocus());

    d.birimfiyat->setFocus();
    // Neither Return nor Enter in the price field closes the dialog, and result() stays 0, not
    // Accepted or Rejected.
    QTest::keyClick(d.birimfiyat, Qt::Key_Return);
    QTest::keyClick(d.birimfiyat, Qt::Key_Enter);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);

    d.adet->setFocus();
    // Return in the quantity field accepts and hides the dialog.
    QTest::keyClick(d.adet, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

TEST(Tuslar, ButtonsGiveOkAndCancel)
{
    for (bool tamam : { true, false }) {
        Tstokayarinti d;
        // exec() blocks in its own event loop, so the click is queued with a zero timer; it fires
        // inside that loop and ends it with the button's result.
        QTimer::singleShot(0, &d, [&] { (tamam ? d.ParcaliTus1 : d.ParcaliTus2)->click(); });
        EXPECT_EQ(d.exec(), tamam ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
}

// A small web server standing in for the picture page.
class ResimSunucusu
{
public:
    // Serves /resimgoster.ashx on loopback. istek counts requests as the handler starts and cevap
    // counts them once the body is set. id 3 is answered after 700 ms, id 2 gets the short body
    // and every other id gets the large one.
    ResimSunucusu()
    {
        m_sunucu.set_keep_alive_timeout(1);
        m_sunucu.Get("/resimgoster.ashx", [this](const httplib::Request &q, httplib::Response &y) {
            ++istek;
            const std::string id = q.get_param_value("id");
            if (id == "3")
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
            const QByteArray &govde = id == "2" ? kisa : buyuk;
            y.set_content(govde.toStdString(), "image/jpeg");
            ++cevap;
        });
        // Starts listening on a loopback port served by the thread in m_is, then points the
        // dialog's web root at that port.
        m_port = loopbackDinle(m_sunucu, m_is, "picture server");
        setWebKoku(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
    }
    // Clears the web root first. stop() ends the listen loop that m_is runs, so join() can return.
    ~ResimSunucusu()
    {
        setWebKoku({});
        m_sunucu.stop();
        m_is.join();
    }

    // Encodes a square red JPEG at quality 95. Noise compresses badly, so the 64-pixel noisy
    // picture gives a long body, while the flat 8-pixel one stays short. Both stay red enough for
    // kirmiziMi.
    static QByteArray jpeg(int kenar, bool gurultu)
    {
        QImage i(kenar, kenar, QImage::Format_RGB32);
        auto *r = QRandomGenerator::global();
        for (int y = 0; y < kenar; ++y)
            for (int x = 0; x < kenar; ++x)
                i.setPixelColor(
                    x, y, gurultu ? QColor(200 + r->bounded(56), r->bounded(40), r->bounded(40)) : QColor(230, 10, 10));
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        i.save(&buf, "JPEG", 95);
        return b;
    }

    QByteArray buyuk = jpeg(64, true);
    QByteArray kisa = jpeg(8, false);
    // Atomic because the handler runs on the server thread while the test reads the counters from
    // the main thread.
    std::atomic<int> istek { 0 };
    std::atomic<int> cevap { 0 };

private:
    httplib::Server m_sunucu;
    int m_port = 0;
    std::thread m_is;
};

// Samples only the centre pixel and uses loose thresholds, so JPEG artefacts and scaling still
// count as red.
bool kirmiziMi(const QLabel *l)
{
    const QImage i = l->pixmap().toImage();
    const QColor c = i.pixelColor(i.width() / 2, i.height() / 2);
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

bool yerTutucuMu(const QLabel *l)
{
    // Compares against the placeholder drawn at the label's current size, which is what the dialog
    // shows before any picture is applied.
    return l->pixmap().toImage() == StokResmiYeriTutucu(l->size()).toImage();
}

TEST(WebResmi, AppliedWhenLongEnoughIgnoredWhenShortOrClosed)
{
    ResimSunucusu s;
    // The counters carry over between the three blocks below because they share one server: the
    // second block waits for cevap 2, the third for istek 3 and cevap 3.
    ASSERT_GE(s.buyuk.size(), Tstokayarinti::resimEnAzBoy);
    // The short body is a valid picture: only its length keeps it out.
    ASSERT_LT(s.kisa.size(), Tstokayarinti::resimEnAzBoy);
    ASSERT_FALSE(QImage::fromData(s.kisa).isNull());

    {
        Tstokayarinti d;
        // Stock number 1 gets the long body. The label holds the placeholder until showing the
        // dialog fetches the picture, which then turns it red.
        d._stokno = 1;
        EXPECT_TRUE(yerTutucuMu(d.Image1));
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(kirmiziMi(d.Image1)); }, 5000));
    }
    {
        Tstokayarinti d;
        // Stock number 2 gets the short body. After its answer, a further 300 ms gives any late
        // update time to land before the placeholder is checked.
        d._stokno = 2;
        d.show();
        d.activateWindow();
        (void)QTest::qWaitFor([&] { return (s.cevap.load()) == (2); }, 5000);
        ASSERT_EQ(s.cevap.load(), 2);
        QTest::qWait(300);
        EXPECT_TRUE(yerTutucuMu(d.Image1));
    }
    {
        Tstokayarinti d;
        // Stock number 3 is answered after 700 ms, so reject() runs while the request is still
        // open; the late answer must leave the placeholder in place.
        d._stokno = 3;
        d.show();
        d.activateWindow();
        (void)QTest::qWaitFor([&] { return (s.istek.load()) == (3); }, 5000);
        ASSERT_EQ(s.istek.load(), 3);
        d.reject(); // closed while the answer is on its way; the opener still holds the dialog
        (void)QTest::qWaitFor([&] { return (s.cevap.load()) == (3); }, 5000);
        ASSERT_EQ(s.cevap.load(), 3);
        QTest::qWait(300);
        EXPECT_TRUE(yerTutucuMu(d.Image1));
    }
}

// Activates the same dialog twice with another window active in between; each activation sends a
// new request, even for an unchanged stock number.
TEST(WebResmi, EachActivationAsksAgainForTheStockNumber)
{
    ResimSunucusu s;
    QWidget baska;
    Tstokayarinti d;
    d._stokno = 2;
    d.show();
    d.activateWindow();
    (void)QTest::qWaitFor([&] { return (s.istek.load()) == (1); }, 5000);
    ASSERT_EQ(s.istek.load(), 1);
    baska.show();
    baska.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&baska));
    d.activateWindow();
    (void)QTest::qWaitFor([&] { return (s.istek.load()) == (2); }, 5000);
    ASSERT_EQ(s.istek.load(), 2);
}

} // namespace
