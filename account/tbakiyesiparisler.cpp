/*
 * Lists an account's outstanding order balances, with a footer for the focused line and a context
 * menu to delete a balance, change it or change its price. BakiyeAlalim fetches the list aside and
 * swaps it in. It then computes the totals on the client, lays out the columns and makes the
 * footer match the focused line. odakDegisti loads that footer each time the focus moves to
 * another line. Every server call goes through cagir, which opens and closes the connection and
 * reports failures. AcilisaHazirla adapts the columns and window to the user kind and the opener,
 * using the grid and menu the constructor built.
 */
#include "account/tbakiyesiparisler.h"

#include "account/ayrintipenceresi.h"
#include "account/hesaplar.h"
#include "account/siparisdippaneli.h"
#include "account/siparissutunlari.h"
#include "account/tbakiyedegistir.h"
#include "account/tfiyatdegistir.h"
#include "app/common/async.h"
#include "app/common/durumaciklamasi.h"
#include "app/common/excelkaydet.h"
#include "app/common/mesajgoster.h"
#include "app/common/tablo.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The focused line's fields as the changes read them.
struct Satir
{
    // Reads fields of row r; a missing column gives 0 or an empty text instead of failing.
    const ResultTable &t;
    int r;
    double sayi(QStringView alan) const
    {
        const int c = t.columnIndex(alan);
        return c < 0 ? 0.0 : t.asDouble(r, c);
    }
    qint32 tam(QStringView alan) const
    {
        const int c = t.columnIndex(alan);
        return c < 0 ? 0 : qint32(t.asInt(r, c));
    }
    QString metin(QStringView alan) const
    {
        const int c = t.columnIndex(alan);
        return c < 0 ? QString() : t.asString(r, c);
    }
};

// Makes each named column both visible and offered in the chooser.
void goster(Izgara &izgara, std::initializer_list<QStringView> alanlar)
{
    for (QStringView a : alanlar) {
        izgara.setSutunGorunur(a, true);
        izgara.setSutunSunulur(a, true);
    }
}

} // namespace

Tbakiyesiparisler::Tbakiyesiparisler(Connection &bagim, const TSonucBilgisi &bilgi, QWidget *parent)
    : QDialog(parent)
    , m_bagim(bagim)
    , m_bilgi(bilgi)
{
    setObjectName(QStringLiteral("Tbakiyesiparisler"));
    setWindowTitle(QStringLiteral("Bakiye Siparişler"));

    auto *dikey = new QVBoxLayout(this);
    izgara = new Izgara(this);
    izgara->setObjectName(QStringLiteral("cxGridbakiye"));
    izgara->setSutunlar(BakiyeSutunlari());
    izgara->setAltBilgiGorunur(true);
    izgara->setSutunSecici(true);
    izgara->setTablo(&bakiyesepet);
    dikey->addWidget(izgara, 1);
    connect(izgara, &Izgara::boyutDegisti, this, &Tbakiyesiparisler::sutunDuzeni);
    connect(izgara, &Izgara::odakDegisti, this, &Tbakiyesiparisler::odakDegisti);

    popup = new QMenu(izgara);
    popup->setObjectName(QStringLiteral("PopupMenubakiye"));
    bakiyeyiSil = popup->addAction(QStringLiteral("Bakiyeyi Sil"), this, &Tbakiyesiparisler::BakiyeyiSil);
    popup->addSeparator();
    bakiyeDegistir = popup->addAction(QStringLiteral("Bakiye Değiştir"), this, &Tbakiyesiparisler::BakiyeDegistir);
    popup->addSeparator();
    fiyatDegistir = popup->addAction(QStringLiteral("Fiyat Değiştir"), this, &Tbakiyesiparisler::FiyatDegistir);
    fiyatDegistir->setVisible(false);
    bakiyeyiSil->setObjectName(QStringLiteral("bakiyeyiSil"));
    bakiyeDegistir->setObjectName(QStringLiteral("bakiyeDegistir"));
    fiyatDegistir->setObjectName(QStringLiteral("fiyatDegistir"));
    izgara->setBaglamMenusu(popup);

    durumAciklamasi = DurumAciklamasi(this);
    durumAciklamasi->setObjectName(QStringLiteral("durumaciklamasi"));
    dikey->addWidget(durumAciklamasi);

    dip = new SiparisDipPaneli(this);
    // The lines come first: the footer keeps to what its five rows need.
    dip->setMaximumHeight(dip->minimumSizeHint().height() + 20);
    dikey->addWidget(dip);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    excelkaydet = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    excelkaydet->setObjectName(QStringLiteral("excelkaydet"));
    kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    for (QPushButton *d : { excelkaydet, kapat }) {
        d->setAutoDefault(false);
        dugmeler->addWidget(d);
    }
    dikey->addLayout(dugmeler);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(excelkaydet, &QPushButton::clicked, this,
            [this] { ExcelKaydet(this, QStringLiteral("Bakiye Siparişler"), *izgara); });
}

Tbakiyesiparisler::~Tbakiyesiparisler()
{
    izgara->setTablo(nullptr);
}

// For example, tip 2 opened as Sekme shows ILKFIYAT and Fiyat Değiştir. Since tip 1 and 2 count as
// temsilci, it also shows ELDEKI, ALINANSIPARIS and VERILENSIPARIS. Tip 3 loses DURUM unless
// opened as CariBakiyeleri.
void Tbakiyesiparisler::AcilisaHazirla(Acan acan)
{
    const int tip = m_bilgi.FMusteriTipi;
    if (tip == 2) {
        goster(*izgara, { u"ILKFIYAT" });
        fiyatDegistir->setVisible(true);
    }
    const bool temsilci = tip == 1 || tip == 2;
    if (acan == Acan::CariBakiyeleri || (acan == Acan::Sekme && temsilci))
        goster(*izgara, { u"ELDEKI", u"ALINANSIPARIS", u"VERILENSIPARIS" });
    else if (acan == Acan::SiparisBakiyeleri && temsilci)
        goster(*izgara, { u"ELDEKI" });
    if (tip == 3 && acan != Acan::CariBakiyeleri) {
        izgara->setSutunGorunur(u"DURUM", false);
        izgara->setSutunSunulur(u"DURUM", false);
    }

    switch (acan) {
    case Acan::Sekme:
        // The dialog becomes a plain child widget, so Kapat is hidden.
        setWindowFlags(Qt::Widget);
        kapat->setVisible(false);
        break;
    case Acan::SiparisBakiyeleri:
        Goster();
        break;
    case Acan::CariBakiyeleri:
        setWindowState(Qt::WindowMaximized);
        break;
    }
}

void Tbakiyesiparisler::reject()
{
    // Escape calls reject; when embedded, the dialog is no window and stays open.
    if (isWindow())
        QDialog::reject();
}

bool Tbakiyesiparisler::cagir(const std::function<void(TServerMethods1Client &proxy)> &cagri)
{
    try {
        m_bagim.open();
        {
            // The proxy lives in its own block so it is destroyed before the connection closes.
            TServerMethods1Client proxy(&m_bagim);
            cagri(proxy);
        }
        m_bagim.close();
        return true;
    } catch (...) {
        m_bagim.close();
        GenelHataRaporu(std::current_exception());
        return false;
    }
}

std::unique_ptr<TSonucBilgisi> Tbakiyesiparisler::bilgiKopyasi() const
{
    // A fresh copy is made for each call, since each call hands the unique_ptr to the server
    // method.
    auto k = std::make_unique<TSonucBilgisi>();
    k->Kopyala(m_bilgi);
    return k;
}

bool Tbakiyesiparisler::BakiyeAlalim()
{
    // Fetched aside: a failed call leaves the list as it was, and the footer
    // loads the focus change asks for run after this connection is closed.
    ResultTable gelen;
    const qint32 carino = m_bilgi.FCARINO;
    if (!cagir([&](TServerMethods1Client &p) { gelen.loadPacket(std::move(*p.BakiyelerVer2(carino))); }))
        return false;
    // m_dipYuklemesi counts footer loads. If swapping the table or re-laying the columns made the
    // grid report a focus change that already loaded the footer, the footer is not loaded a second
    // time.
    const int dipOnce = m_dipYuklemesi;
    m_odakSatiri = -1;
    bakiyesepet.loadPacket(std::move(gelen));
    OndalikBicimle(bakiyesepet);
    dip->toplamlariGoster(SiparisToplamiHesapla(bakiyesepet));
    // Until that load, the footer shows whatever asagi already held.
    dip->bilgileriGoster(asagi, false);
    sutunDuzeni();
    if (m_dipYuklemesi == dipOnce)
        odakDegisti(izgara->odakSatiri());
    return true;
}

void Tbakiyesiparisler::odakDegisti(int satir)
{
    // The grid also tells of a move between the cells of one line.
    if (satir == m_odakSatiri)
        return;
    m_odakSatiri = satir;
    // A line outside the table is remembered but loads nothing; the footer keeps its previous
    // record.
    if (satir < 0 || satir >= bakiyesepet.rowCount())
        return;
    // Counted before the call, so even a failed load tells BakiyeAlalim that a load was tried.
    ++m_dipYuklemesi;
    const qint32 idno = Satir { bakiyesepet, satir }.tam(u"IDNO");
    if (cagir([&](TServerMethods1Client &p) { asagi.Kopyala(*p.SiparisAytintisiDip(0, idno)); }))
        dip->bilgileriGoster(asagi, false);
}

void Tbakiyesiparisler::Goster()
{
    ayrinti::yerlestir(this, parentWidget(), 50);
}

void Tbakiyesiparisler::setEkranGenisligi(int piksel)
{
    m_ekranGenisligi = piksel;
    sutunDuzeni();
}

int Tbakiyesiparisler::ekranGenisligi() const
{
    // A width set with setEkranGenisligi overrides the screen's width; with no screen the result
    // is 0.
    if (m_ekranGenisligi > 0)
        return m_ekranGenisligi;
    QScreen *e = screen();
    return e ? e->geometry().width() : 0;
}

void Tbakiyesiparisler::sutunDuzeni()
{
    // Wider screens spread the columns by weight; narrower ones fit each column to its content and
    // then to the footer.
    if (ekranGenisligi() > darEkranSiniri) {
        izgara->agirlikliGenislikUygula();
    } else {
        izgara->enIyiGenislikUygula();
        ayrinti::altBilgiyeSigdir(*izgara);
    }
}

void Tbakiyesiparisler::BakiyeyiSil()
{
    const int r = izgara->odakSatiri();
    if (r < 0)
        return;
    const Satir s { bakiyesepet, r };
    // Read before the question, from the line that was focused when the action was chosen.
    const qint32 stokno = s.tam(u"STOK_STOKNO"), sirano = s.tam(u"SIRANO"), harno = s.tam(u"STOKHAR_NO");
    const double miktar = s.sayi(u"MIKTAR"), kalan = s.sayi(u"KALAN");
    const QString barkod = s.metin(u"BARKOD");
    if (!SoruSor(QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"), Dugme::Hayir, this))
        return;
    // The list is reloaded only when the server call succeeded.
    if (cagir([&](TServerMethods1Client &p) {
            p.BakiyeDuzenle(bilgiKopyasi(), stokno, sirano, harno, miktar, kalan, barkod);
        }))
        BakiyeAlalim();
}

void Tbakiyesiparisler::BakiyeDegistir()
{
    const int r = izgara->odakSatiri();
    if (r < 0)
        return;
    const Satir s { bakiyesepet, r };
    const qint32 stokno = s.tam(u"STOK_STOKNO"), sirano = s.tam(u"SIRANO"), harno = s.tam(u"STOKHAR_NO");
    BakiyeSatiri satir;
    satir.barkod = s.metin(u"BARKOD");
    satir.aciklama = s.metin(u"ACIKLAMA");
    satir.finishKod = s.metin(u"FINISHKOD");
    satir.marka = s.metin(u"MARKA");
    satir.model = s.metin(u"MODEL");
    satir.miktar = s.sayi(u"MIKTAR");
    satir.teslimEdilen = s.sayi(u"TESLIMEDILEN");
    satir.kalan = s.sayi(u"KALAN");
    satir.eldeki = s.metin(u"ELDEKI");
    if (!SoruSor(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"), Dugme::Evet, this))
        return;
    // The quantities shown come from the line; ELDEKI's value is hidden for user kind 0.
    Tbakiyedegistir pencere(satir, m_bilgi.FMusteriTipi, this);
    if (pencere.exec() != QDialog::Accepted)
        return;
    // The chosen whole number, 1 to 1000, goes to the server as both amount arguments.
    const double yeni = pencere.yeniBakiye();
    if (!cagir([&](TServerMethods1Client &p) {
            p.BakiyeDegistir(bilgiKopyasi(), stokno, sirano, harno, yeni, yeni, satir.barkod);
        }))
        return;
    // A failed reload ends the action there, as any failed call does.
    if (BakiyeAlalim())
        BilgiGoster(QStringLiteral("Bakiye Değiştirildi !"), this);
}

void Tbakiyesiparisler::FiyatDegistir()
{
    const int r = izgara->odakSatiri();
    if (r < 0)
        return;
    const Satir s { bakiyesepet, r };
    const double miktar = s.sayi(u"MIKTAR");
    const qint32 sirano = s.tam(u"SIRANO"), harno = s.tam(u"STOKHAR_NO");
    const QString barkod = s.metin(u"BARKOD");
    // Unlike the other actions, no question is asked first; the dialog starts from the line's unit
    // price and first discount rate.
    Tfiyatdegistir pencere(s.sayi(u"BIRIMFIYAT"), s.sayi(u"INDIRIMORANI1"), this);
    if (pencere.exec() != QDialog::Accepted)
        return;
    const double fiyat = pencere.fiyat(), ind = pencere.indirim();
    if (!cagir([&](TServerMethods1Client &p) {
            p.BakiyeFiyatDegistir(bilgiKopyasi(), 0, sirano, harno, miktar, miktar, barkod, fiyat, ind);
        }))
        return;
    if (BakiyeAlalim())
        QMessageBox::information(this, QStringLiteral("Bilgi"), QStringLiteral("Fiyat Değiştirildi !"));
}
