// The basket entry flows against a real tarnevooto-server. The client talks to
// it through a small relay that records every call, so a test can see which
// method went out with which parameters as well as what the basket shows.
#include "app/common/baglantikontrol.h"
#include "app/common/para.h"
#include "catalogue/sepetegiris.h"
#include "catalogue/tstokayarinti.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"
#include "support/dinlemebekle.h"
#include "support/modalyanit.h"
#include "support/serverprocess.h"

#include <httplib.h>

#include <boost/json.hpp>

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace json = boost::json;

namespace {

// One recorded call: the method name, taken from after the first dot of the command, and its JSON
// params array.
struct Cagri
{
    std::string yontem;
    json::array params;
};

// An HTTP relay on loopback that forwards every POST under /datasnap/ to the target port. A mutex
// guards the record because the handler runs on the server thread while the test reads.
class KayitliAktarici
{
public:
    explicit KayitliAktarici(quint16 hedefPort)
        : m_hedef(hedefPort)
    {
        m_sunucu.set_keep_alive_timeout(1);
        m_sunucu.Post(R"(/datasnap/(\w+))", [this](const httplib::Request &q, httplib::Response &y) {
            // Only the "call" path is recorded. If the command has no dot, find gives npos, and
            // npos + 1 wraps to 0, so nothing is erased and the whole command is kept.
            if (q.matches[1] == "call") {
                const json::value v = json::parse(q.body);
                std::string komut(v.at("command").as_string());
                komut.erase(0, komut.find('.') + 1);
                std::lock_guard l(m_kilit);
                m_cagrilar.push_back({ komut, v.at("params").as_array() });
            }
            // A new client per request, with keep-alive off. Of the request's headers only
            // Tsm-Session is passed on.
            httplib::Client c("127.0.0.1", m_hedef);
            c.set_keep_alive(false);
            httplib::Headers h;
            if (q.has_header("Tsm-Session"))
                h.emplace("Tsm-Session", q.get_header_value("Tsm-Session"));
            const auto r = c.Post(q.path, h, q.body, "application/json");
            // If the target gives no response, the caller gets 502 and an empty body.
            if (!r) {
                y.status = 502;
                return;
            }
            y.status = r->status;
            y.set_content(r->body, "application/json");
        });
        m_port = loopbackDinle(m_sunucu, m_is, "recording relay");
    }
    // stop() must come before join(), since the listening thread runs until the server stops and
    // join() would otherwise wait forever.
    ~KayitliAktarici()
    {
        m_sunucu.stop();
        m_is.join();
    }
    quint16 port() const { return quint16(m_port); }

    // Returns a copy taken under the lock, so the caller can go through it while new calls arrive.
    std::vector<Cagri> cagrilar()
    {
        std::lock_guard l(m_kilit);
        return m_cagrilar;
    }
    std::vector<std::string> yontemler()
    {
        std::vector<std::string> v;
        for (const Cagri &c : cagrilar())
            v.push_back(c.yontem);
        return v;
    }
    void temizle()
    {
        std::lock_guard l(m_kilit);
        m_cagrilar.clear();
    }

private:
    quint16 m_hedef;
    httplib::Server m_sunucu;
    int m_port = 0;
    std::thread m_is;
    std::mutex m_kilit;
    std::vector<Cagri> m_cagrilar;
};

// A JSON number may parse as double, int64 or uint64; each is turned into a double for comparison.
// Any other kind ends at as_uint64, which throws.
double sayi(const json::value &v)
{
    return v.is_double() ? v.as_double() : v.is_int64() ? double(v.as_int64()) : double(v.as_uint64());
}

QString metin(const json::value &v)
{
    return QString::fromUtf8(v.as_string().c_str());
}

class SepetAkisi : public ::testing::Test
{
protected:
    // The relay points at the server's port and is deleted first, before the server it forwards
    // to.
    static void SetUpTestSuite()
    {
        s_server = new ServerProcess(2000);
        s_aktarici = new KayitliAktarici(s_server->port());
    }
    static void TearDownTestSuite()
    {
        delete s_aktarici;
        delete s_server;
        s_aktarici = nullptr;
        s_server = nullptr;
    }

    void SetUp() override
    {
        baglantikontrol::setBekle([](std::chrono::milliseconds) {});
        bagc.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        // The client talks to the relay's port, so every call passes through the record.
        bagc.setParam(QStringLiteral("Port"), QString::number(s_aktarici->port()));
    }
    void TearDown() override { baglantikontrol::setBekle({}); }

    // Logs in as the workstation, for the customer given (representatives choose one).
    void giris(const char *makine, int carino = 0)
    {
        ASSERT_TRUE(BaglantiKontrol(bagc, false));
        {
            TServerMethods1Client p(&bagc);
            TSonucBilgisi *k = p.BuyukGetir(QString::fromLatin1(makine));
            ASSERT_NE(k, nullptr);
            sbilgi.Kopyala(*k);
            bagc.setIdentity({ sbilgi.FBILGISAYARID.toStdString(), sbilgi.FSirano,
                               sbilgi.FSIFRE.toStdString() }); // as after the login, from the next operation on
            if (carino)
                sbilgi.FCARINO = carino;
            auto kopya = std::make_unique<TSonucBilgisi>();
            kopya->Kopyala(sbilgi);
            p.SepetHepsiniSil(std::move(kopya));
        }
        bagc.close();
        s_aktarici->temizle();
    }

    // Loads a setup list with one call, then clears the record so the loading call is not counted.
    void listeYukle(ResultTable &t, const std::function<ResultTable *(TServerMethods1Client &)> &al)
    {
        ASSERT_TRUE(BaglantiKontrol(bagc, false));
        {
            TServerMethods1Client p(&bagc);
            t.loadPacket(std::move(*al(p)));
        }
        bagc.close();
        s_aktarici->temizle();
    }

    void stokAra(const char *kod)
    {
        auto kopya = std::make_unique<TSonucBilgisi>();
        kopya->Kopyala(sbilgi);
        listeYukle(
            stok, [&](TServerMethods1Client &p) { return p.StokAraGetir(QString::fromLatin1(kod), std::move(kopya)); });
    }

    // Returns the first row that matches, or -1 if none does.
    int satirBul(const ResultTable &t, const std::function<bool(int)> &uyar) const
    {
        for (int r = 0; r < t.rowCount(); ++r)
            if (uyar(r))
                return r;
        return -1;
    }
    double hucre(const ResultTable &t, int r, const char *ad) const
    {
        return t.asDouble(r, t.columnIndex(QString::fromLatin1(ad)));
    }

    // The reload callback fills this fixture's own basket table through the same connection and
    // login data.
    SepetBaglami baglam()
    {
        return { &bagc, &sbilgi, &sepet, [this] { SepetYukle(bagc, sbilgi, sepet); }, nullptr };
    }

    // Filters a copy of the record by method name, moving the matching entries out of it.
    std::vector<Cagri> cagrilar(const char *yontem)
    {
        std::vector<Cagri> v;
        for (Cagri &c : s_aktarici->cagrilar())
            if (c.yontem == yontem)
                v.push_back(std::move(c));
        return v;
    }

    static ServerProcess *s_server;
    static KayitliAktarici *s_aktarici;
    Connection bagc;
    TSonucBilgisi sbilgi;
    ResultTable stok, sepet;
};

ServerProcess *SepetAkisi::s_server = nullptr;
KayitliAktarici *SepetAkisi::s_aktarici = nullptr;

using Adimlar = std::vector<std::string>;

TEST_F(SepetAkisi, AddSendsTheRowThenAnItemInTheBasketOpensItsLine)
{
    giris("DEMO-BAYI3");
    stokAra("FRE");
    const int r = satirBul(stok, [&](int i) { return hucre(stok, i, "K") == 0; });
    ASSERT_GE(r, 0);
    const qint64 stokno = qint64(hucre(stok, r, "STOK_STOKNO"));
    SepetBaglami b = baglam();

    // An index of -1 means no row is chosen, and the test expects no server call at all.
    ListedenSepeteEkle(b, StokKaynagi::StokListesi, stok, -1);
    EXPECT_TRUE(s_aktarici->cagrilar().empty());

    {
        ModalYanit y;
        y.cevapla(QStringLiteral("Sipariş ekle"), stok.asString(r, stok.columnIndex(u"BARKOD")),
                  QStringLiteral("Sepete Ekle"),
                  [](QWidget *w) { w->findChild<QSpinBox *>(QStringLiteral("adet"))->setValue(3); });
        ListedenSepeteEkle(b, StokKaynagi::StokListesi, stok, r);
        EXPECT_TRUE(y.bekle());
    }
    // The basket was never loaded: it is fetched before looking for the item.
    EXPECT_EQ(s_aktarici->yontemler(), (Adimlar { "SepetVer2", "SepetEkle2", "SepetVer2" }));
    const auto ekle = cagrilar("SepetEkle2");
    ASSERT_EQ(ekle.size(), 1u);
    const json::array &p = ekle[0].params;
    // Of the 14 params, index 0 is left unchecked. The VAT at index 6 must be the row's VAT
    // rounded to a whole number, and index 10 must be 0.
    ASSERT_EQ(p.size(), 14u);
    EXPECT_EQ(sayi(p[1]), sbilgi.FCARINO);
    EXPECT_EQ(sayi(p[2]), stokno);
    EXPECT_EQ(metin(p[3]), stok.asString(r, stok.columnIndex(u"BARKOD")));
    EXPECT_EQ(metin(p[4]), stok.asString(r, stok.columnIndex(u"ADI")));
    EXPECT_EQ(sayi(p[5]), 3);
    EXPECT_EQ(sayi(p[6]), std::round(hucre(stok, r, "KDV")));
    EXPECT_EQ(sayi(p[7]), hucre(stok, r, "FIYAT"));
    EXPECT_EQ(sayi(p[8]), hucre(stok, r, "IND1"));
    EXPECT_EQ(sayi(p[9]), sbilgi.FSirano);
    EXPECT_EQ(sayi(p[10]), 0);
    EXPECT_EQ(sayi(p[11]), hucre(stok, r, "IND2"));
    EXPECT_EQ(sayi(p[12]), hucre(stok, r, "IND3"));
    EXPECT_EQ(sayi(p[13]), hucre(stok, r, "IND4"));
    ASSERT_EQ(sepet.rowCount(), 1);
    EXPECT_EQ(hucre(sepet, 0, "STOKNO"), stokno);
    EXPECT_EQ(hucre(sepet, 0, "MIKTAR"), 3);
    // The line's order number is kept to check that the later change targets this line.
    const qint64 sirano = qint64(hucre(sepet, 0, "SIRANO"));

    // The same item again: its line, with its quantity, and a change instead of a second line.
    s_aktarici->temizle();
    int gorulenAdet = 0;
    {
        ModalYanit y;
        y.cevapla(QStringLiteral("Sipariş ekle"), {}, QStringLiteral("Sepete Ekle"), [&](QWidget *w) {
            auto *adet = w->findChild<QSpinBox *>(QStringLiteral("adet"));
            gorulenAdet = adet->value();
            adet->setValue(5);
        });
        ListedenSepeteEkle(b, StokKaynagi::StokListesi, stok, r);
        EXPECT_TRUE(y.bekle());
    }
    // The dialog must open with the line's current quantity of 3.
    EXPECT_EQ(gorulenAdet, 3);
    // No SepetVer2 comes before the change, because the basket is already loaded this time.
    EXPECT_EQ(s_aktarici->yontemler(), (Adimlar { "SepetGuncelle2", "SepetVer2" }));
    const auto guncelle = cagrilar("SepetGuncelle2");
    ASSERT_EQ(guncelle.size(), 1u);
    // The change sends 0 at index 2, the new quantity 5 at index 5 and the line's order number at
    // index 10.
    EXPECT_EQ(sayi(guncelle[0].params[2]), 0);
    EXPECT_EQ(sayi(guncelle[0].params[5]), 5);
    EXPECT_EQ(sayi(guncelle[0].params[10]), sirano);
    ASSERT_EQ(sepet.rowCount(), 1);
    EXPECT_EQ(hucre(sepet, 0, "MIKTAR"), 5);

    // Cancel makes no call.
    s_aktarici->temizle();
    {
        ModalYanit y;
        y.cevapla(QStringLiteral("Vazgeç"));
        SepetSatiriniDegistir(b, 0);
        EXPECT_TRUE(y.bekle());
    }
    EXPECT_TRUE(s_aktarici->cagrilar().empty());
}

TEST_F(SepetAkisi, RepresentativesPriceIsIgnoredOnAddAndUsedOnChange)
{
    giris("DEMO-TEMSILCI1", 1);
    // Customer type 1 is the one this test expects to see an editable price field.
    ASSERT_EQ(sbilgi.FMusteriTipi, 1);
    stokAra("FRE");
    const QLocale onceki;
    // The scope guard puts the earlier locale back even when an assertion ends the test early.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // "1,008.90"
    const auto geriAl = qScopeGuard([&] { QLocale::setDefault(onceki); });
    // A row not priced at 1000, so typing 1000 is a real change and the add can be told apart from
    // the row's price.
    const int r = satirBul(stok, [&](int i) { return hucre(stok, i, "K") == 0 && hucre(stok, i, "FIYAT") != 1000; });
    ASSERT_GE(r, 0);
    // Known rates on the row, so the preview can be worked by hand: 1000 less
    // 10 % is 900, less 5 % is 855.00 net, with 18 % VAT 1008.90.
    for (const auto &[ad, deger] :
         { std::pair { u"IND1", 10.0 }, std::pair { u"IND2", 5.0 }, std::pair { u"IND3", 0.0 },
           std::pair { u"IND4", 0.0 }, std::pair { u"KDV", 18.0 } })
        stok.setDouble(r, stok.columnIndex(ad), deger);
    SepetBaglami b = baglam();
    sepet.open(); // loaded before, empty: no reload first

    // selectAll makes the typed text replace the old price. ASSERT_FALSE inside the lambda returns
    // from the lambda only, not from the test.
    auto fiyatYaz = [](QWidget *w, const char *yeni, QString *onizleme) {
        auto *f = w->findChild<QLineEdit *>(QStringLiteral("birimfiyat"));
        ASSERT_FALSE(f->isReadOnly());
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, yeni);
        *onizleme = w->findChild<QLineEdit *>(QStringLiteral("geneltutar"))->text();
    };
    QString onizleme;
    {
        ModalYanit y;
        y.cevapla(QStringLiteral("Sipariş ekle"), {}, {}, [&](QWidget *w) { fiyatYaz(w, "1000", &onizleme); });
        ListedenSepeteEkle(b, StokKaynagi::StokListesi, stok, r);
        EXPECT_TRUE(y.bekle());
    }
    // The preview followed the typed price ...
    EXPECT_EQ(onizleme, "1,008.90");
    // ... but a new line goes out at the row's price.
    EXPECT_EQ(s_aktarici->yontemler(), (Adimlar { "SepetEkle2", "SepetVer2" }));
    const auto ekle = cagrilar("SepetEkle2");
    ASSERT_EQ(ekle.size(), 1u);
    // The add sends the row's price, not the 1000 that was typed.
    EXPECT_EQ(sayi(ekle[0].params[7]), hucre(stok, r, "FIYAT"));
    ASSERT_EQ(sepet.rowCount(), 1);

    s_aktarici->temizle();
    {
        ModalYanit y;
        y.cevapla(QStringLiteral("Sipariş ekle"), {}, {}, [&](QWidget *w) { fiyatYaz(w, "77.5", &onizleme); });
        SepetSatiriniDegistir(b, 0);
        EXPECT_TRUE(y.bekle());
    }
    const auto guncelle = cagrilar("SepetGuncelle2");
    ASSERT_EQ(guncelle.size(), 1u);
    // The change sends the typed 77.5, and the reloaded basket must show it as the unit price.
    EXPECT_EQ(sayi(guncelle[0].params[7]), 77.5);
    ASSERT_EQ(sepet.rowCount(), 1);
    EXPECT_EQ(hucre(sepet, 0, "BIRIMFIYAT"), 77.5);
}

// The new and campaign lists carry the stock list's row form; a searched row stands in for theirs.
TEST_F(SepetAkisi, NewItemAsksForItsPictureBeforeTheDialogShows)
{
    giris("DEMO-BAYI3");
    stokAra("FRE");
    ResultTable &yeni = stok;
    // Takes the first row whose RESIM column is 1.
    const int r = satirBul(yeni, [&](int i) { return hucre(yeni, i, "RESIM") == 1; });
    ASSERT_GE(r, 0) << "the demo data has no item with a picture";
    SepetBaglami b = baglam();
    Adimlar onceki;
    bool resimVar = false;
    {
        ModalYanit y;
        y.cevapla(QStringLiteral("Vazgeç"), {}, QStringLiteral("Sepete Ekle"), [&](QWidget *w) {
            // Read while the dialog is showing, so it holds only the calls made before the dialog
            // appeared.
            onceki = s_aktarici->yontemler();
            auto *resim = w->findChild<QLabel *>(QStringLiteral("Image1"));
            // The picture counts as loaded when the label's image differs from a placeholder of
            // the same size.
            resimVar = resim->pixmap().toImage() != StokResmiYeriTutucu(resim->size()).toImage();
        });
        ListedenSepeteEkle(b, StokKaynagi::Yeniler, yeni, r);
        EXPECT_TRUE(y.bekle());
    }
    EXPECT_EQ(onceki, (Adimlar { "SepetVer2", "ResimVer5" }));
    const auto resim = cagrilar("ResimVer5");
    ASSERT_EQ(resim.size(), 1u);
    // ResimVer5's first param must be the chosen row's stock number.
    EXPECT_EQ(sayi(resim[0].params[0]), hucre(yeni, r, "STOK_STOKNO"));
    EXPECT_TRUE(resimVar);
    EXPECT_EQ(s_aktarici->yontemler(), onceki); // cancelled: nothing added
}

TEST_F(SepetAkisi, BasketLoadThatCannotConnectKeepsTheTable)
{
    giris("DEMO-BAYI3");
    const qint32 carino = sbilgi.FCARINO;
    // Loading a real basket gives the table its columns. appendRow then adds a row that must
    // survive the failed load.
    listeYukle(sepet, [&](TServerMethods1Client &p) { return p.SepetVer2(carino); });
    const int sutunSayisi = sepet.columnCount();
    ASSERT_GT(sutunSayisi, 0);
    sepet.appendRow();

    QString mesaj;
    // Captures the connection message instead of showing it, and is cleared again right after the
    // load.
    baglantikontrol::setMesajGoster([&](const QString &m) { mesaj = m; });
    Connection kapali;
    kapali.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    // Port 1 on loopback is expected to refuse the connection, so SepetYukle must fail.
    kapali.setParam(QStringLiteral("Port"), QStringLiteral("1"));
    EXPECT_FALSE(SepetYukle(kapali, sbilgi, sepet));
    baglantikontrol::setMesajGoster({});
    EXPECT_EQ(mesaj, QString::fromUtf8(baglantikontrol::mesaj));
    // After the failure the table keeps both its appended row and its columns.
    EXPECT_EQ(sepet.rowCount(), 1);
    EXPECT_EQ(sepet.columnCount(), sutunSayisi);
}

} // namespace
