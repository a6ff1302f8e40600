// The balances window's changes against a recording stand-in server: what
// each change sends (the focused line's fields, a fresh copy of the window's
// record), that a refusal leaves the list as it was, and the reload after.
#include "account/siparisdippaneli.h"
#include "account/tbakiyedegistir.h"
#include "account/tbakiyesiparisler.h"
#include "account/tfiyatdegistir.h"
#include "app/common/async.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/fakeserver.h"
#include "support/modalyanit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace json = boost::json;

// Two open lines of customer 77: ordered 10, 2 delivered, 6 open (2 cancelled);
// ordered 4, nothing delivered.
const char *const bakiyeTablosu = R"({"values":[{"columns":[
 {"name":"VERILISTARIHI","type":"date"},{"name":"BARKOD","type":"string","size":30},
 {"name":"STOKADI","type":"string","size":60},{"name":"ACIKLAMA","type":"string","size":60},
 {"name":"FINISHKOD","type":"string","size":30},{"name":"MARKA","type":"string","size":30},
 {"name":"MODEL","type":"string","size":30},{"name":"MIKTAR","type":"double"},
 {"name":"BIRIMFIYAT","type":"double"},{"name":"TUTAR","type":"double"},{"name":"INDIRIMORANI1","type":"double"},
 {"name":"INDIRIMTUTAR","type":"double"},{"name":"TESLIMEDILEN","type":"double"},{"name":"KALAN","type":"double"},
 {"name":"ELDEKI","type":"string","size":10},{"name":"DURUM","type":"int32"},{"name":"SIRANO","type":"int32"},
 {"name":"STOK_STOKNO","type":"int32"},{"name":"STOKHAR_NO","type":"int32"},{"name":"IDNO","type":"int32"}],
 "rows":[
 [46000,"8690000000017","FREN BALATASI ÖN","Ön balata","FK-1","Doğan","Şahin",10,150,1500,10,150,2,6,"40",1,11,3001,9001,501],
 [46001,"8690000000024","YAĞ FİLTRESİ","Filtre","FK-2","Tofaş","Kartal",4,25,100,0,0,0,4,"3",3,12,3002,9002,502]]}]})";

// Builds the order detail reply: FDurumu is "Durum " followed by the IDNO asked for, so a label
// reading "Durum 501" shows which line's detail was fetched. FSaticiNotu is non-blank so that the
// test can check the balances footer leaves it out.
std::string dip(int idno)
{
    return R"({"values":[{"type":"baglantiu.TSiparisDipAyrinti","id":1,"fields":{"FDurumu":"Durum )"
        + std::to_string(idno) + R"(","FKargo":"HIZIR KARGO","FSaticiNotu":"görünmez"}}]})";
}

class BakiyeDegisiklikleri : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Turkish locale gives the expected texts their dot thousands separator and decimal
        // comma, as in 1.600,00. TearDown puts back the C locale so that later suites format as
        // before.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Every general error report lands in raporlar. The success tests expect it to stay empty,
        // and the two failure tests check it and then clear it.
        setGenelHataRaporu([this](const QString &m) { raporlar << m; });
        // Routes by command. The balances list and the order detail always answer. Every other
        // command, which is each change the window sends, gets a one-value success, or a 500
        // carrying the message the window should report once reddet is set.
        sunucu.onCall = [this](const json::object &c) -> FakeReply {
            const std::string komut(c.at("command").as_string());
            if (komut == "TServerMethods1.BakiyelerVer2")
                return { 200, bakiyeTablosu };
            if (komut == "TServerMethods1.SiparisAytintisiDip")
                return { 200, dip(int(c.at("params").as_array().at(1).to_number<double>())) };
            if (reddet)
                return { 500, R"({"error":{"class":"EServerError","message":"Fiyat değiştirme yetkiniz yok"}})" };
            return { 200, R"({"values":[1]})" };
        };
        bag.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        bag.setParam(QStringLiteral("Port"), QString::number(sunucu.port));
        // These three fields of the window's record are what kayitKopyasi looks for in the first
        // parameter of every change.
        bilgi.FCARINO = 77;
        bilgi.FSirano = 5;
        bilgi.FMusteriTipi = 2;
    }
    void TearDown() override
    {
        setGenelHataRaporu({});
        QLocale::setDefault(QLocale::c());
    }

    // Gives the commands received from index ilk on, with their 16-character "TServerMethods1."
    // prefix cut off. Passing the call count taken just before an action keeps only that action's
    // calls.
    std::vector<std::string> komutlar(size_t ilk = 0)
    {
        std::vector<std::string> v;
        for (size_t i = ilk; i < sunucu.calls.size(); ++i)
            v.emplace_back(sunucu.calls[i].at("command").as_string().subview().substr(16));
        return v;
    }
    json::array parametreler(const std::string &komut)
    {
        // Walks the calls from the newest, so a command sent twice yields its latest parameters.
        // An unknown command yields an empty array, which kayitKopyasi then stops on.
        for (auto it = sunucu.calls.rbegin(); it != sunucu.calls.rend(); ++it)
            if (it->at("command").as_string() == "TServerMethods1." + komut)
                return it->at("params").as_array();
        return {};
    }
    // The record sent: a copy of the window's, whole.
    void kayitKopyasi(const json::array &p)
    {
        // A fatal gtest assertion needs a void function, and it ends only this helper, not the
        // calling test.
        ASSERT_FALSE(p.empty());
        const json::object &alanlar = p.at(0).at("fields").as_object();
        EXPECT_EQ(alanlar.at("FCARINO").to_number<int>(), 77);
        EXPECT_EQ(alanlar.at("FSirano").to_number<int>(), 5);
        EXPECT_EQ(alanlar.at("FMusteriTipi").to_number<int>(), 2);
    }

    // Opens the window as a tab and makes its first load, which must succeed. Each test starts
    // from the two lines of bakiyeTablosu with the first line focused.
    std::unique_ptr<Tbakiyesiparisler> ac()
    {
        auto w = std::make_unique<Tbakiyesiparisler>(bag, bilgi);
        w->AcilisaHazirla(Tbakiyesiparisler::Acan::Sekme);
        w->resize(1280, 720);
        w->show();
        EXPECT_TRUE(w->BakiyeAlalim());
        return w;
    }

    FakeServer sunucu;
    Connection bag;
    TSonucBilgisi bilgi;
    QStringList raporlar;
    bool reddet = false;
};

TEST_F(BakiyeDegisiklikleri, LoadShowsTotalsAndTheFocusedLinesOrderWithoutTheSellersNote)
{
    auto w = ac();
    // A load is exactly two calls: the list for customer 77, then the detail of the focused first
    // line.
    EXPECT_EQ(komutlar(), (std::vector<std::string> { "BakiyelerVer2", "SiparisAytintisiDip" }));
    EXPECT_EQ(parametreler("BakiyelerVer2").at(0).to_number<int>(), 77);
    EXPECT_EQ(parametreler("SiparisAytintisiDip"), (json::array { 0, 501 }));
    EXPECT_EQ(w->dip->durumlbl->text(), QStringLiteral("Durum 501"));
    // The reply's FSaticiNotu is not blank, yet the message box stays empty, so this window's
    // footer does not append the seller's note.
    EXPECT_EQ(w->dip->bizimmesaj->toPlainText(), QString());
    // 1500 + 100 gross, 150 discount: net 1450, VAT 261, total 1711.
    EXPECT_EQ(w->dip->toplamlbl->text(), QStringLiteral("1.600,00"));
    EXPECT_EQ(w->dip->indirimlbl->text(), QStringLiteral("150,00"));
    EXPECT_EQ(w->dip->aratoplamlbl->text(), QStringLiteral("1.450,00"));
    EXPECT_EQ(w->dip->vergilbl->text(), QStringLiteral("261,00"));
    EXPECT_EQ(w->dip->geneltoplamlbl->text(), QStringLiteral("1.711,00"));
    // Footer summaries: a row count under the date column, and sums under MIKTAR (10 + 4) and
    // KALAN (6 + 4).
    EXPECT_EQ(w->izgara->altBilgiMetni(u"VERILISTARIHI"), QStringLiteral("2"));
    EXPECT_EQ(w->izgara->altBilgiMetni(u"MIKTAR"), QStringLiteral("14,00"));
    EXPECT_EQ(w->izgara->altBilgiMetni(u"KALAN"), QStringLiteral("10,00"));

    const size_t once = sunucu.calls.size();
    // Moving focus fetches only the new line's detail; the whole list is not loaded again.
    w->izgara->setOdak(1);
    EXPECT_EQ(komutlar(once), (std::vector<std::string> { "SiparisAytintisiDip" }));
    EXPECT_EQ(parametreler("SiparisAytintisiDip"), (json::array { 0, 502 }));
    EXPECT_EQ(w->dip->durumlbl->text(), QStringLiteral("Durum 502"));
    EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u'\n').toStdString();
}

TEST_F(BakiyeDegisiklikleri, DeleteSendsOrderedAndRemainingThenReloads)
{
    auto w = ac();
    w->izgara->setOdak(0);
    // Hayır: nothing is sent.
    {
        const size_t once = sunucu.calls.size();
        // The answers are queued before trigger because the question runs modally inside the
        // trigger call and would otherwise block the test.
        ModalYanit yanit;
        yanit.cevapla(QStringLiteral("Hayır"), QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"),
                      QStringLiteral("Soru"), [](QWidget *d) {
                          // The check runs while the question is open: the button holding focus
                          // must be Hayır.
                          auto *b = qobject_cast<QAbstractButton *>(d->focusWidget());
                          EXPECT_TRUE(b && b->text() == QStringLiteral("Hayır")) << "focus on Hayır";
                      });
        w->bakiyeyiSil->trigger();
        EXPECT_TRUE(yanit.bekle());
        // Declining sends nothing and does not reload.
        EXPECT_EQ(sunucu.calls.size(), once);
    }
    const size_t once = sunucu.calls.size();
    ModalYanit yanit;
    yanit.cevapla(QStringLiteral("Evet"), QStringLiteral("Silmek"), QStringLiteral("Soru"));
    w->bakiyeyiSil->trigger();
    EXPECT_TRUE(yanit.bekle());
    // On Evet the deletion is sent, then the list and the focused line's detail are loaded again.
    EXPECT_EQ(komutlar(once), (std::vector<std::string> { "BakiyeDuzenle", "BakiyelerVer2", "SiparisAytintisiDip" }));
    const json::array p = parametreler("BakiyeDuzenle");
    kayitKopyasi(p);
    // stokno, basket line, order line, Adet = ordered, Bakiye = remaining, barcode.
    EXPECT_EQ(json::array(p.begin() + 1, p.end()), (json::array { 3001, 11, 9001, 10.0, 6.0, "8690000000017" }));
    EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u'\n').toStdString();
}

TEST_F(BakiyeDegisiklikleri, ChangeSendsTheNewValueTwiceAbove1000PulledIn)
{
    auto w = ac();
    w->izgara->setOdak(1);
    const size_t once = sunucu.calls.size();
    ModalYanit yanit;
    yanit.cevapla(QStringLiteral("Evet"), QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"),
                  QStringLiteral("Soru"), [](QWidget *d) {
                      auto *b = qobject_cast<QAbstractButton *>(d->focusWidget());
                      EXPECT_TRUE(b && b->text() == QStringLiteral("Evet")) << "focus on Evet";
                  });
    // The change dialog: 5000 typed, Enter.
    yanit.cevapla({}, QStringLiteral("8690000000024"), QStringLiteral("Bakiye Değiştir"), [](QWidget *w) {
        // The dialog is found by its type. Its old balance label shows the focused line's KALAN,
        // which is 4.
        auto *d = qobject_cast<Tbakiyedegistir *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("eskibakiye"))->text(), QStringLiteral("4"));
        d->yenibakiye->setFocus();
        // Ctrl+A selects what the field holds, so the typed 5000 replaces it instead of being
        // appended.
        QTest::keyClick(d->yenibakiye, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d->yenibakiye, "5000");
        QTest::keyClick(d->yenibakiye, Qt::Key_Return);
    });
    yanit.cevapla(QStringLiteral("Tamam"), QStringLiteral("Bakiye Değiştirildi !"), QStringLiteral("Bilgi"));
    w->bakiyeDegistir->trigger();
    EXPECT_TRUE(yanit.bekle());
    EXPECT_EQ(komutlar(once), (std::vector<std::string> { "BakiyeDegistir", "BakiyelerVer2", "SiparisAytintisiDip" }));
    const json::array p = parametreler("BakiyeDegistir");
    kayitKopyasi(p);
    // The 5000 typed arrives as 1000 in both the Adet and the Bakiye slots. These come after the
    // record and the line's STOK_STOKNO, SIRANO and STOKHAR_NO.
    EXPECT_EQ(json::array(p.begin() + 1, p.end()), (json::array { 3002, 12, 9002, 1000.0, 1000.0, "8690000000024" }));
    EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u'\n').toStdString();
}

TEST_F(BakiyeDegisiklikleri, RepricingSendsPriceAndDiscountAndARefusalLeavesTheList)
{
    auto w = ac();
    w->izgara->setOdak(0);
    EXPECT_TRUE(w->fiyatDegistir->isVisible());
    auto fiyatla = [](QWidget *w) {
        auto *d = qobject_cast<Tfiyatdegistir *>(w);
        ASSERT_NE(d, nullptr);
        // The dialog opens on the focused line's BIRIMFIYAT 150 and INDIRIMORANI1 10, shown as
        // currency, and shows no net price until something is typed.
        EXPECT_EQ(d->fiyatedit->text(), QStringLiteral("150,00 TL"));
        EXPECT_EQ(d->indirimedit->text(), QStringLiteral("10,00 TL"));
        EXPECT_TRUE(d->netfiyat->text().isEmpty());
        // Each field is selected whole and retyped, so 200 and 10 replace the currency texts.
        for (auto [alan, metin] : { std::pair { d->fiyatedit, "200" }, std::pair { d->indirimedit, "10" } }) {
            alan->setFocus();
            QTest::keyClick(alan, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(alan, metin);
        }
        // 200 less 10% is 180 net, and with the 1.18 factor 180 × 1.18 = 212,40.
        EXPECT_EQ(d->netfiyat->text(), QStringLiteral("180,00"));
        EXPECT_EQ(d->kdvdahilfiyat->text(), QStringLiteral("212,40"));
        d->degistir->click();
    };
    {
        const size_t once = sunucu.calls.size();
        ModalYanit yanit;
        yanit.cevapla({}, {}, QStringLiteral("Fiyat Değiştir"), fiyatla);
        // The standard box: its own OK button.
        yanit.cevapla(QStringLiteral("OK"), QStringLiteral("Fiyat Değiştirildi !"), QStringLiteral("Bilgi"));
        w->fiyatDegistir->trigger();
        EXPECT_TRUE(yanit.bekle());
        EXPECT_EQ(komutlar(once),
                  (std::vector<std::string> { "BakiyeFiyatDegistir", "BakiyelerVer2", "SiparisAytintisiDip" }));
        const json::array p = parametreler("BakiyeFiyatDegistir");
        kayitKopyasi(p);
        // stokno 0, basket line, order line, Adet = Bakiye = ordered, barcode, price, discount.
        EXPECT_EQ(json::array(p.begin() + 1, p.end()),
                  (json::array { 0, 11, 9001, 10.0, 10.0, "8690000000017", 200.0, 10.0 }));
        EXPECT_TRUE(raporlar.isEmpty()) << raporlar.join(u'\n').toStdString();
    }
    // Refused: the error report, no reload, no message, the list as it was.
    reddet = true;
    w->izgara->setOdak(1);
    const size_t once = sunucu.calls.size();
    ModalYanit yanit;
    // Değiştir is pressed on the unchanged dialog. No answer is queued for a result box, because
    // none is shown after a refusal.
    yanit.cevapla(QStringLiteral("Değiştir"), {}, QStringLiteral("Fiyat Değiştir"));
    w->fiyatDegistir->trigger();
    EXPECT_TRUE(yanit.bekle());
    // Only the refused command went out; no reload follows a failure.
    EXPECT_EQ(komutlar(once), (std::vector<std::string> { "BakiyeFiyatDegistir" }));
    // The report carries the server's own message text.
    EXPECT_EQ(raporlar, QStringList { QStringLiteral("Fiyat değiştirme yetkiniz yok") });
    EXPECT_EQ(w->bakiyesepet.rowCount(), 2);
    EXPECT_EQ(w->izgara->odakSatiri(), 1);
    raporlar.clear();
}

TEST_F(BakiyeDegisiklikleri, NoFocusedLineNothingHappens)
{
    // Every command, the load included, answers with an empty table that still has the IDNO and
    // KALAN columns, so the load succeeds with no line to focus.
    sunucu.onCall = [](const json::object &) {
        return FakeReply { 200,
                           R"({"values":[{"columns":[{"name":"IDNO","type":"int32"},{"name":"KALAN","type":"double"}],)"
                           R"("rows":[]}]})" };
    };
    auto w = ac();
    const size_t once = sunucu.calls.size();
    ModalYanit yanit(20);
    for (QAction *a : { w->bakiyeyiSil, w->bakiyeDegistir, w->fiyatDegistir })
        a->trigger();
    // Lets any dialog or request the actions might have posted run before the test checks that
    // none appeared.
    QApplication::processEvents();
    EXPECT_TRUE(yanit.gorulenler().isEmpty());
    EXPECT_EQ(sunucu.calls.size(), once);
}

TEST_F(BakiyeDegisiklikleri, AFailedOpenGoesToTheErrorReportAndKeepsTheList)
{
    auto w = ac();
    bag.setParam(QStringLiteral("Port"), QString::number(1)); // nothing listens there
    // A failed load returns false and reports once through the general error report. It leaves the
    // earlier rows and totals in place and the connection closed.
    EXPECT_FALSE(w->BakiyeAlalim());
    EXPECT_EQ(raporlar.size(), 1);
    EXPECT_EQ(w->bakiyesepet.rowCount(), 2);
    EXPECT_EQ(w->dip->toplamlbl->text(), QStringLiteral("1.600,00"));
    EXPECT_FALSE(bag.isOpen());
    raporlar.clear();
}

} // namespace
