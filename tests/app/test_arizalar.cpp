// The client against a misbehaving network and server: a relay between the
// two delays, cuts, resets, rewrites or trickles the reply of one request, or
// the server is killed and restarted. Each row states its promise: a clear
// Turkish message (or the documented silence), no crash, the user-interface
// thread answering, and nothing lost or doubled on the server.
#include "account/cariekstre.h"
#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "app/common/dosyaac.h"
#include "app/common/makine.h"
#include "app/common/mesajgoster.h"
#include "app/common/surec.h"
#include "app/tform1.h"
#include "bayisunucusu.h"
#include "catalogue/sepetsayfasi.h"
#include "catalogue/siparisgonder.h"
#include "catalogue/stoklistesi.h"
#include "catalogue/tstokayarinti.h"
#include "platform/grid/izgara.h"
#include "platform/wire/gericagrikanali.h"
#include "platform/wire/wireerror.h"
#include "promo/sekmerozeti.h"
#include "rep/raporindir.h"
#include "server/akisoku.h"
#include "server/tservermethods1client.h"
#include "sunucudangiris.h"
#include "support/arizarolesi.h"
#include "support/modalyanit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using Ariza = ArizaRolesi::Ariza;
const QString baglantiMesaji = QString::fromUtf8(baglantikontrol::mesaj);

// The longest gap between two ticks of a 10 ms timer while it runs: the
// longest the window could not paint or answer the desktop.
class DonguOlcer
{
public:
    DonguOlcer()
    {
        m_tik.setInterval(10);
        QObject::connect(&m_tik, &QTimer::timeout, [this] {
            const qint64 s = m_saat.elapsed();
            m_enUzun = std::max(m_enUzun, s - m_onceki);
            m_onceki = s;
        });
        m_saat.start();
        m_tik.start();
    }
    qint64 enUzun() const { return std::max(m_enUzun, m_saat.elapsed() - m_onceki); }

private:
    QTimer m_tik;
    QElapsedTimer m_saat;
    qint64 m_onceki = 0, m_enUzun = 0;
};

class ArizaTest : public BayiSunucusu<ArizaTest>
{
public:
    // A short hold of the callback poll, so the channel's rows do not wait 25 s.
    static QStringList sunucuSecenekleri() { return { QStringLiteral("--callback-hold"), QStringLiteral("1000") }; }

protected:
    static void SetUpTestSuite()
    {
        BayiSunucusu<ArizaTest>::SetUpTestSuite();
        role = new ArizaRolesi(sunucu->port());
        // Taken once past the relay, so that no fault of a row meets the login of a test connection.
        Connection c;
        c.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        c.setParam(QStringLiteral("Port"), QString::number(sunucu->port()));
        GirisliBaglanti(c);
        kimlik = c.identity();
    }
    static void TearDownTestSuite()
    {
        delete role;
        role = nullptr;
        BayiSunucusu<ArizaTest>::TearDownTestSuite();
    }

    void SetUp() override
    {
        setSurecBitir([](int kod) { throw SurecBitti { kod }; });
        baglantikontrol::setBekle([](std::chrono::milliseconds) {});
        role->temizle();
        oturum = std::make_unique<TSonucBilgisi>();
        dogrudan([&](TServerMethods1Client &p) { oturum->Kopyala(*p.BuyukGetir(BilgisayarIdAl())); });
        dogrudan([&](TServerMethods1Client &p) { p.SepetHepsiniSil(kopya()); });
    }
    void TearDown() override
    {
        pencere.reset();
        role->temizle();
        TForm1::setGirisAdimi({});
        setSurecBitir({});
        setGenelHataRaporu({});
        setDosyaAcici({});
        baglantikontrol::setBekle({});
    }

    std::unique_ptr<TSonucBilgisi> kopya() const { return oturum->KopyaVer(); }

    // One operation on a connection of its own to `port`, as a screen opens one.
    template<class F> static void cagir(quint16 port, F &&f)
    {
        Connection c;
        c.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        c.setParam(QStringLiteral("Port"), QString::number(port));
        c.setIdentity(kimlik);
        if (!BaglantiKontrol(c, false))
            throw wire::TransportError(baglantiMesaji);
        try {
            TServerMethods1Client p(&c);
            f(p);
        } catch (...) {
            c.close();
            throw;
        }
        c.close();
    }
    // Straight to the server, past the relay: the test's own view.
    template<class F> static void dogrudan(F &&f) { cagir(sunucu->port(), std::forward<F>(f)); }

    static qint64 sayi(const QString &sql)
    {
        qint64 n = -1;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(sunucu->database().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 5000);
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK
                && sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    }
    qint64 siparisSayisi() const
    {
        return sayi(QStringLiteral("SELECT count(*) FROM siparis WHERE carino = %1").arg(oturum->FCARINO));
    }

    // `n` items into the basket, every line ticked or none.
    std::vector<qint64> sepeteKoy(int n, bool isaretli)
    {
        std::vector<qint64> siralar;
        dogrudan([&](TServerMethods1Client &p) {
            ResultTable *stok = p.StokAraGetir(QStringLiteral("FREN"), kopya()); // the proxy's
            const int c = stok->columnIndex(u"STOK_STOKNO");
            for (int r = 0; r < n; ++r)
                p.SepetEkle2(kopya(), oturum->FCARINO, qint32(stok->asInt(r, c)), {}, {}, 1 + r, 0, 0, 0,
                             oturum->FSirano, 0, 0, 0, 0);
            ResultTable *sepet = p.SepetVer2(oturum->FCARINO);
            for (int r = 0; r < sepet->rowCount(); ++r) {
                siralar.push_back(sepet->asInt(r, sepet->columnIndex(u"SIRANO")));
                p.SepetSecimGuncelle(qint32(siralar.back()), isaretli ? 1 : 0);
            }
        });
        return siralar;
    }
    std::map<qint64, qint64> sunucununSecimleri()
    {
        std::map<qint64, qint64> m;
        dogrudan([&](TServerMethods1Client &p) {
            ResultTable *t = p.SepetVer2(oturum->FCARINO);
            for (int r = 0; r < t->rowCount(); ++r)
                m[t->asInt(r, t->columnIndex(u"SIRANO"))] = t->asInt(r, t->columnIndex(u"SEC"));
        });
        return m;
    }
    std::map<qint64, qint64> ekranSecimleri() const
    {
        std::map<qint64, qint64> m;
        const ResultTable &t = pencere->sepet;
        for (int r = 0; r < t.rowCount(); ++r)
            m[t.asInt(r, t.columnIndex(u"SIRANO"))] = t.asInt(r, t.columnIndex(u"SEC"));
        return m;
    }

    // The main window, talking to the server through the relay.
    TForm1 &olustur()
    {
        SunucudanGirisKur(role->port());
        pencere = std::make_unique<TForm1>();
        pencere->resize(1280, 800);
        pencere->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pencere.get()));
        return *pencere;
    }
    SepetSayfasi *sepetiAc()
    {
        pencere->sPageControl1->setCurrentWidget(pencere->ssepet);
        return pencere->sepetSayfasi;
    }
    void ciftTikla(int tabloSatiri, QStringView sutun)
    {
        Izgara *g = pencere->sepetSayfasi->cxGrid2;
        QTreeView *v = g->gorunum();
        int gorunum = -1;
        for (int i = 0; i < g->gorunenSatirSayisi(); ++i)
            if (g->gorunumSatiri(i) == tabloSatiri)
                gorunum = i;
        ASSERT_GE(gorunum, 0);
        const QRect alan = v->visualRect(v->model()->index(gorunum, g->sutunBul(sutun)));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, alan.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, alan.center());
    }
    // Delivery, cargo kind and company chosen, and a note typed: ready for "Gönder".
    void gondermeyeHazirla(const QString &not_)
    {
        SiparisGonder *s = pencere->sepetSayfasi->siparis;
        QTest::mouseClick(s->kargoGrubu->buttons()[0], Qt::LeftButton);
        ASSERT_GT(s->kargocombo->count(), 1);
        s->kargocombo->setCurrentIndex(1);
        s->aciklamagir->setPlainText(not_);
    }

    static inline ArizaRolesi *role = nullptr;
    static inline wire::Identity kimlik;
    std::unique_ptr<TForm1> pencere;
    std::unique_ptr<TSonucBilgisi> oturum;
};

// Every operation that matters under every fault of the reply, through the
// client's own connection and proxy: the right answer when the reply is only
// slow, otherwise an error with a Turkish text within the time-outs; a write
// the server received is recorded exactly once, one it never received not at all.
TEST_F(ArizaTest, EveryOperationUnderEveryFaultOfItsReply)
{
    struct Islem
    {
        const char *ad;
        std::string hedef;
        std::function<void(TServerMethods1Client &)> cagri;
        std::function<void()> hazirla; // before each fault
        std::function<qint64()> durum; // for writes: what the write changes on the server
        bool akim = false; // a stream result, read by the program's reading rule
    };
    const qint32 carino = oturum->FCARINO;
    qint32 siparisNo = 0, makbuz = 0;
    dogrudan([&](TServerMethods1Client &p) {
        ResultTable *o = p.OncekiSiparisler(carino);
        ASSERT_GT(o->rowCount(), 0);
        siparisNo = qint32(o->asInt(0, o->columnIndex(u"IDNO")));
        ResultTable *e = p.CariEkstreVer(carino);
        for (int r = 0; r < e->rowCount() && !makbuz; ++r)
            if (e->asString(r, e->columnIndex(u"TURADI")) == u"Tahsilat")
                makbuz = p.SanalposSiranoVer(qint32(e->asInt(r, e->columnIndex(u"IDNO"))));
    });
    ASSERT_GT(makbuz, 0) << "the demo ledger needs a card collection";
    qint32 stokno = 0;
    dogrudan([&](TServerMethods1Client &p) {
        ResultTable *s = p.StokAraGetir(QStringLiteral("FREN"), kopya());
        stokno = qint32(s->asInt(0, s->columnIndex(u"STOK_STOKNO")));
    });
    auto akimOku = [](QIODevice *akis, qint64 boy) {
        if (!AkisOku(akis, boy))
            throw wire::ReplyError(QStringLiteral("Sunucu belgeyi eksik gönderdi"));
    };
    std::vector<qint64> isaretlenecek;

    const std::vector<Islem> islemler {
        { "giriş", "BuyukGetir", [](TServerMethods1Client &p) { (void)p.BuyukGetir(BilgisayarIdAl()); }, {}, {} },
        { "arama",
          "StokAraGetir",
          [&](TServerMethods1Client &p) { EXPECT_GT(p.StokAraGetir(QStringLiteral("FREN"), kopya())->rowCount(), 0); },
          {},
          {} },
        { "ekleme", "SepetEkle2",
          [&](TServerMethods1Client &p) {
              p.SepetEkle2(kopya(), carino, stokno, {}, {}, 1, 0, 0, 0, oturum->FSirano, 0, 0, 0, 0);
          },
          [&] { dogrudan([&](TServerMethods1Client &p) { p.SepetHepsiniSil(kopya()); }); },
          [&] {
              return sayi(QStringLiteral("SELECT count(*) FROM sepet WHERE carino = %1 AND stokno = %2")
                              .arg(carino)
                              .arg(stokno));
          } },
        { "işaretleme", "SepetSecimGuncelle",
          [&](TServerMethods1Client &p) { p.SepetSecimGuncelle(qint32(isaretlenecek.front()), 1); },
          [&] {
              dogrudan([&](TServerMethods1Client &p) { p.SepetHepsiniSil(kopya()); });
              isaretlenecek = sepeteKoy(1, false);
          },
          [&] { return sayi(QStringLiteral("SELECT sec FROM sepet WHERE sirano = %1").arg(isaretlenecek.front())); } },
        { "sipariş", "SiparisKaydet",
          [&](TServerMethods1Client &p) {
              EXPECT_TRUE(p.SiparisKaydet(kopya(), carino, 2, 1, QStringLiteral("arıza"), oturum->FSirano, 1));
          },
          [&] {
              dogrudan([&](TServerMethods1Client &p) { p.SepetHepsiniSil(kopya()); });
              sepeteKoy(2, true);
          },
          [&] { return siparisSayisi(); } },
        { "ekstre",
          "CariEkstreVer",
          [&](TServerMethods1Client &p) { EXPECT_GT(p.CariEkstreVer(carino)->rowCount(), 0); },
          {},
          {} },
        { "sipariş ayrıntısı",
          "SiparisAyrintisi2",
          [&](TServerMethods1Client &p) { EXPECT_GT(p.SiparisAyrintisi2(carino, siparisNo)->rowCount(), 0); },
          {},
          {} },
        { "rapor",
          "RaporGetir",
          [&](TServerMethods1Client &p) {
              qint64 boy = 0;
              QIODevice *a = p.RaporGetir(6, 6, oturum->FSirano, carino, {}, 46000, 46400, boy);
              akimOku(a, boy);
          },
          {},
          {},
          true },
        { "makbuz",
          "SAnalPosPdfVer",
          [&](TServerMethods1Client &p) {
              qint64 boy = 0;
              QIODevice *a = p.SAnalPosPdfVer(makbuz, boy);
              akimOku(a, boy);
          },
          {},
          {},
          true },
        { "banner",
          "BannerResimVer",
          [&](TServerMethods1Client &p) {
              qint64 boy = 0;
              QIODevice *a = p.BannerResimVer(boy);
              akimOku(a, boy);
          },
          {},
          {},
          true },
    };
    struct Hata
    {
        const char *ad;
        Ariza ariza;
        int ms = 0;
        bool yanitGelir = false; // the call succeeds
        bool sunucuyaUlasir = true;
        bool yalnizAkim = false;
    };
    const std::vector<Hata> hatalar {
        { "gecikme", Ariza::Gecikme, 300, true },
        { "damla", Ariza::Damla, 1, true },
        { "ulaşmadan kapanış", Ariza::UlasmadanKapat, 0, false, false },
        { "yanıtsız kapanış", Ariza::YanitiYut },
        { "yanıt ortasında kapanış", Ariza::YanitOrtasindaKes },
        { "sıfırlama", Ariza::Sifirla },
        { "bozuk JSON", Ariza::BozukJson },
        { "HTML hata sayfası", Ariza::HtmlSayfa },
        { "akış boyu uyuşmaz", Ariza::BoyUyusmaz, 0, false, true, true },
    };

    for (const Islem &i : islemler) {
        for (const Hata &h : hatalar) {
            if (h.yalnizAkim && !i.akim)
                continue;
            SCOPED_TRACE(std::string(i.ad) + " / " + h.ad);
            if (i.hazirla)
                i.hazirla();
            const qint64 once = i.durum ? i.durum() : 0;
            const int uygulanan = role->uygulanan();
            role->kur({ i.hedef, h.ariza, 1, h.ms });
            QElapsedTimer saat;
            saat.start();
            QString metin;
            bool yanit = false;
            try {
                cagir(role->port(), i.cagri);
                yanit = true;
            } catch (const wire::WireError &e) {
                metin = e.text();
            }
            role->temizle();
            EXPECT_EQ(role->uygulanan(), uygulanan + 1) << "the fault did not happen";
            EXPECT_LT(saat.elapsed(), 15000);
            EXPECT_EQ(yanit, h.yanitGelir) << metin.toStdString();
            if (!yanit) {
                EXPECT_TRUE(metin.startsWith(QStringLiteral("Sunucu"))) << metin.toStdString();
            }
            if (i.durum) {
                const qint64 beklenen = i.ad == std::string("işaretleme") ? (h.sunucuyaUlasir ? 1 : 0)
                                                                          : once + (h.sunucuyaUlasir ? 1 : 0);
                EXPECT_EQ(i.durum(), beklenen);
            }
        }
    }

    // A lost reply never makes a second order: the lines went with the first.
    dogrudan([&](TServerMethods1Client &p) { p.SepetHepsiniSil(kopya()); });
    sepeteKoy(1, true);
    const qint64 once = siparisSayisi();
    role->kur({ "SiparisKaydet", Ariza::YanitiYut });
    EXPECT_THROW(
        cagir(role->port(),
              [&](TServerMethods1Client &p) { p.SiparisKaydet(kopya(), carino, 2, 1, {}, oturum->FSirano, 1); }),
        wire::TransportError);
    cagir(role->port(), [&](TServerMethods1Client &p) {
        EXPECT_FALSE(p.SiparisKaydet(kopya(), carino, 2, 1, {}, oturum->FSirano, 1));
    });
    EXPECT_EQ(siparisSayisi(), once + 1);
}

// "Gönder" whose reply is lost after the server recorded the order: one
// message, the basket reloaded as the server holds it (the ordered lines
// gone, so a second "Gönder" has nothing to send), the note kept.
TEST_F(ArizaTest, OrderWhoseReplyIsLostIsRecordedOnceAndTheBasketShowsTheServer)
{
    sepeteKoy(2, true);
    TForm1 &w = olustur();
    ModalYanit yanit;
    SepetSayfasi *sayfa = sepetiAc();
    ASSERT_TRUE(yanit.bekle());
    ASSERT_EQ(w.sepet.rowCount(), 2);
    gondermeyeHazirla(QStringLiteral("acele"));
    const qint64 once = siparisSayisi();

    QStringList raporlar;
    setGenelHataRaporu([&](const QString &m) { raporlar << m; });
    role->kur({ "SiparisKaydet", Ariza::YanitiYut });
    yanit.cevapla("Evet", {}, "Sipariş Onay");
    DonguOlcer olcer;
    sayfa->siparis->Button1->click();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_LT(olcer.enUzun(), 1000);
    ASSERT_EQ(raporlar.size(), 1) << raporlar.join(u'\n').toStdString();
    EXPECT_TRUE(raporlar[0].startsWith(QStringLiteral("Sunucu yanıt vermedi"))) << raporlar[0].toStdString();
    EXPECT_EQ(siparisSayisi(), once + 1);
    EXPECT_EQ(w.sepet.rowCount(), 0);
    EXPECT_EQ(ekranSecimleri(), sunucununSecimleri());
    EXPECT_EQ(sayfa->siparis->aciklamagir->toPlainText(), "acele");

    yanit.cevapla("Tamam", "Gönderilecek Parça Yok ", "Uyarı");
    sayfa->siparis->Button1->click();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(siparisSayisi(), once + 1);
}

// "Gönder" whose request never reaches the server: one message, nothing
// recorded, the ticks and the note survive, and the next "Gönder" sends once.
TEST_F(ArizaTest, OrderThatNeverReachedTheServerKeepsTicksAndNoteAndSendsOnceLater)
{
    sepeteKoy(2, true);
    TForm1 &w = olustur();
    ModalYanit yanit;
    SepetSayfasi *sayfa = sepetiAc();
    ASSERT_TRUE(yanit.bekle());
    gondermeyeHazirla(QStringLiteral("ikinci deneme"));
    const qint64 once = siparisSayisi();
    const std::map<qint64, qint64> secimler = ekranSecimleri();

    QStringList raporlar;
    setGenelHataRaporu([&](const QString &m) { raporlar << m; });
    role->kur({ "SiparisKaydet", Ariza::UlasmadanKapat });
    yanit.cevapla("Evet", {}, "Sipariş Onay");
    sayfa->siparis->Button1->click();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(raporlar.size(), 1);
    EXPECT_EQ(siparisSayisi(), once);
    EXPECT_EQ(ekranSecimleri(), secimler);
    EXPECT_EQ(sunucununSecimleri(), secimler);
    EXPECT_EQ(sayfa->siparis->aciklamagir->toPlainText(), "ikinci deneme");

    yanit.cevapla("Evet", {}, "Sipariş Onay");
    yanit.cevapla("Tamam", "Siparişiniz Gönderildi !", "Bilgi");
    sayfa->siparis->Button1->click();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(siparisSayisi(), once + 1);
    EXPECT_EQ(
        sayi(QStringLiteral("SELECT count(*) FROM siparis_satir WHERE siparis = (SELECT max(sirano) FROM siparis)")),
        2);
    EXPECT_EQ(w.sepet.rowCount(), 0);
}

// "Sipariş ekle" whose reply is lost after the server stored the line: one
// message, the basket reloaded with the line, and adding the item again opens
// that line instead of adding its quantity a second time.
TEST_F(ArizaTest, AddWhoseReplyIsLostIsNotAddedTwice)
{
    TForm1 &w = olustur();
    QSignalSpy bitti(w.stokListesi, &StokListesi::aramaBitti);
    w.araedit->setText(QStringLiteral("FREN"));
    QTest::keyClick(w.araedit, Qt::Key_Return);
    ASSERT_TRUE(bitti.count() > 0 || bitti.wait(15000));
    Izgara *g = w.stokListesi->cxGrid1;
    QTreeView *v = g->gorunum();
    const QRect alan = v->visualRect(v->model()->index(0, g->sutunBul(u"ADI")));
    const qint64 stokno
        = w.stokListesi->stok.asInt(g->gorunumSatiri(0), w.stokListesi->stok.columnIndex(u"STOK_STOKNO"));
    auto ciftTik = [&] {
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, alan.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, alan.center());
    };

    QStringList raporlar;
    setGenelHataRaporu([&](const QString &m) { raporlar << m; });
    role->kur({ "SepetEkle2", Ariza::YanitiYut });
    ModalYanit yanit;
    yanit.cevapla("Sipariş ekle", {}, "Sepete Ekle");
    ciftTik();
    ASSERT_TRUE(yanit.bekle());
    ASSERT_EQ(raporlar.size(), 1) << raporlar.join(u'\n').toStdString();
    EXPECT_EQ(w.sepet.rowCount(), 1);
    EXPECT_EQ(w.sPageControl1->tabText(1), "1=Sepet");

    // The same item again: its line, with the quantity the server holds.
    int adet = -1;
    yanit.cevapla("Sipariş ekle", {}, "Sepete Ekle", [&](QWidget *d) {
        if (auto *s = dynamic_cast<Tstokayarinti *>(d))
            adet = int(s->adet->value());
    });
    ciftTik();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(adet, 1);
    EXPECT_EQ(raporlar.size(), 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) FROM sepet WHERE carino = %1 AND stokno = %2")
                       .arg(oturum->FCARINO)
                       .arg(stokno)),
              1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT sum(miktar) FROM sepet WHERE carino = %1 AND stokno = %2")
                       .arg(oturum->FCARINO)
                       .arg(stokno)),
              1);
}

// A tick whose connection is reset, and "Hepsini Seç" whose second reply is
// cut: one message for the action, and the screen shows the server's ticks.
TEST_F(ArizaTest, TickAndSelectAllWithBrokenRepliesShowTheServersTicks)
{
    sepeteKoy(4, false);
    TForm1 &w = olustur();
    ModalYanit yanit;
    SepetSayfasi *sayfa = sepetiAc();
    ASSERT_TRUE(yanit.bekle());
    ASSERT_EQ(w.sepet.rowCount(), 4);
    const int onceki = role->uygulanan();

    role->kur({ "SepetSecimGuncelle", Ariza::Sifirla });
    yanit.cevapla("Tamam", baglantiMesaji, "Hata");
    ciftTikla(0, u"SEC");
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(yanit.gorulenler().size(), 1);
    EXPECT_EQ(ekranSecimleri(), sunucununSecimleri());

    // The second line's reply cut in the middle: the rest of the action stops.
    role->temizle();
    role->kur({ "SepetSecimGuncelle", Ariza::Gecikme, 1 });
    role->kur({ "SepetSecimGuncelle", Ariza::YanitOrtasindaKes, 1 });
    yanit.cevapla("Tamam", baglantiMesaji, "Hata");
    sayfa->hepsiniSecDugmesi->click();
    ASSERT_TRUE(yanit.bekle());
    EXPECT_EQ(yanit.gorulenler().size(), 2);
    EXPECT_EQ(ekranSecimleri(), sunucununSecimleri());
    EXPECT_EQ(role->uygulanan() - onceki, 3);
}

// A search whose reply is slow keeps the window answering; one whose reply is
// not JSON says so once (the search tab's failure message) and shows no rows.
TEST_F(ArizaTest, SlowSearchKeepsTheWindowAnsweringAndABrokenOneSaysSoOnce)
{
    TForm1 &w = olustur();
    auto ara = [&](const QString &metin) {
        QSignalSpy bitti(w.stokListesi, &StokListesi::aramaBitti);
        w.araedit->setText(metin);
        QTest::keyClick(w.araedit, Qt::Key_Return);
        return bitti.count() > 0 || bitti.wait(20000);
    };
    role->kur({ "StokAraGetir", Ariza::Gecikme, 1, 1500 });
    DonguOlcer olcer;
    ASSERT_TRUE(ara(QStringLiteral("FREN")));
    EXPECT_LT(olcer.enUzun(), 500);
    EXPECT_GT(w.stokListesi->stok.rowCount(), 0);

    // The tab's one failure message, as for a server that cannot be reached.
    ModalYanit yanit;
    yanit.cevapla("Tamam", baglantiMesaji, "Hata");
    role->kur({ "StokAraGetir", Ariza::BozukJson });
    ASSERT_TRUE(ara(QStringLiteral("FREN")));
    EXPECT_TRUE(yanit.bekle());
    EXPECT_EQ(yanit.gorulenler().size(), 1);
    EXPECT_EQ(w.stokListesi->stok.rowCount(), 0);
    EXPECT_TRUE(w.araedit->isEnabled());
}

// The statement tab whose reply is a proxy's HTML error page, then a slow one:
// the tab's one failure message with the rows kept, then the rows again.
TEST_F(ArizaTest, StatementLoadThroughAnErrorPageSaysSoOnceAndKeepsTheRows)
{
    TForm1 &w = olustur();
    auto goster = [&] {
        QSignalSpy bitti(w.cariEkstre, &CariEkstre::yuklendi);
        w.sPageControl1->setCurrentWidget(w.sstoklistesi);
        w.sPageControl1->setCurrentWidget(w.sccariekstre);
        return (bitti.count() > 0 || bitti.wait(15000)) ? bitti.first().first().toBool() : true;
    };
    ModalYanit yanit;
    ASSERT_FALSE(goster());
    const int n = w.cariEkstre->EKSTRE.rowCount();
    ASSERT_GT(n, 0);

    role->kur({ "CariEkstreVer", Ariza::HtmlSayfa });
    yanit.cevapla("Tamam", baglantiMesaji, "Hata");
    EXPECT_TRUE(goster());
    EXPECT_TRUE(yanit.bekle());
    EXPECT_EQ(yanit.gorulenler().size(), 1);
    EXPECT_EQ(w.cariEkstre->EKSTRE.rowCount(), n);

    role->kur({ "CariEkstreVer", Ariza::Damla, 1, 2 });
    DonguOlcer olcer;
    EXPECT_FALSE(goster());
    EXPECT_LT(olcer.enUzun(), 500);
    EXPECT_EQ(w.cariEkstre->EKSTRE.rowCount(), n);
    EXPECT_EQ(yanit.gorulenler().size(), 1);
}

// A report whose announced size disagrees with its bytes, and a receipt cut
// in the middle: nothing is opened or left on disk, and the user is told.
TEST_F(ArizaTest, DocumentsThatArriveBrokenAreNeitherOpenedNorKept)
{
    Connection bag;
    bag.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    bag.setParam(QStringLiteral("Port"), QString::number(role->port()));
    bag.setIdentity(kimlik);
    QStringList acilanlar;
    setDosyaAcici([&](const QString &yol) {
        acilanlar << yol;
        return true;
    });
    const RaporIstegi istek { 6, oturum->FCARINO, {}, QDate(2026, 1, 1), QDate(2026, 12, 31) };
    QFile::remove(RaporYolu(istek.rapor, istek.cari));
    role->kur({ "RaporGetir", Ariza::BoyUyusmaz });
    {
        ModalYanit yanit;
        yanit.cevapla("Tamam", QString::fromUtf8(raporHatasi));
        EXPECT_TRUE(RaporGetirVeAc(bag, *oturum, istek, nullptr).isEmpty());
        EXPECT_TRUE(yanit.bekle());
    }
    EXPECT_FALSE(QFile::exists(RaporYolu(istek.rapor, istek.cari)));
    // The same request with a sound reply: the report comes and is opened.
    {
        ModalYanit yanit;
        EXPECT_FALSE(RaporGetirVeAc(bag, *oturum, istek, nullptr).isEmpty());
        EXPECT_TRUE(yanit.bekle());
        EXPECT_TRUE(yanit.gorulenler().isEmpty());
    }
    EXPECT_EQ(acilanlar.size(), 1);
}

// The push channel through a server killed outright and started again: it
// registers anew by itself, and a notification afterwards runs its handler once.
TEST_F(ArizaTest, PushChannelComesBackAfterTheServerIsKilledAndRestarted)
{
    Connection bagc;
    bagc.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    bagc.setParam(QStringLiteral("Port"), QString::number(role->port()));
    std::atomic<int> kac { 0 };
    wire::GeriCagriAyari ayar;
    ayar.ilkBekleme = std::chrono::milliseconds(200);
    ayar.enUzunBekleme = std::chrono::milliseconds(400);
    wire::GeriCagriKanali kanal(
        bagc.endpoint(),
        [&](const boost::json::value &) {
            ++kac;
            return boost::json::value(true);
        },
        ayar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kanal.kayitli(); }, 5000));

    sunucu->kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kanal.basarisizlik() >= 2; }, 10000));
    sunucu->restart();
    role->setHedefPort(sunucu->port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return kanal.kayitSayisi() >= 2 && kanal.kayitli(); }, 10000));
    QTest::qWait(200); // the first poll of the new registration is held
    ASSERT_TRUE(sunucu->run({ QStringLiteral("notify") }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return kac == 1; }, 5000));
    QTest::qWait(1500);
    EXPECT_EQ(kac, 1);
    EXPECT_TRUE(kanal.durdur());
}

} // namespace
