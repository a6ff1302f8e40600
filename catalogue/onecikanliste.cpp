/*
 * Builds and feeds the grid of one promoted-items page, either the new-items list or the campaign
 * list as chosen by Tur. The constructor makes the grid and a SekmeYukleme. Before each fetch,
 * that loader copies the customer number and kind into m_carino and m_satici. It then runs getir
 * on a worker, which fills tablo over a cloned connection. yuklemeBitti then writes the row count
 * into the tab caption and lays out the columns for the window's width. A double-click hands the
 * row to the basket callback set by setSepeteEkle.
 */
#include "catalogue/onecikanliste.h"

#include "app/common/baglantikontrol.h"
#include "app/common/sekmeyukleme.h"
#include "app/common/tablo.h"
#include "catalogue/stoksutunlari.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/records/baglantiu.h"
#include "server/tservermethods1client.h"

#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Weights in fine steps of about 10 px at 1153 px of window width: every
// caption word, amount and word of a code, make or model then has its room at
// the grid's smallest letters (11 px). A representative's three quantity
// columns make that so from 1280 px on.
std::vector<IzgaraSutunu> yeniSutunlari()
{
    // Both column sets are fixed per list. The new-items list shows LISTEFIYAT1 and KAMPFIYAT as
    // its two prices. The campaign list below shows ESKIFIYAT and FIYAT, and adds picture, new and
    // status columns.
    std::vector<IzgaraSutunu> s;
    s.push_back(StokSutunu("BARKOD", QStringLiteral("Barkod"), 8, true));
    s.push_back(StokSutunu("ADI", QStringLiteral("Açıklama"), 10, true));
    s.push_back(StokSutunu("FINISHKOD", QStringLiteral("Finish Kod"), 6, true));
    s.push_back(StokSutunu("BIRIM", QStringLiteral("Birim"), 5, true, Sunum::Metin));
    s.push_back(StokSutunu("MARKA", QStringLiteral("Marka"), 8, true));
    s.push_back(StokSutunu("MODEL", QStringLiteral("Model"), 8, true));
    s.push_back(KampanyaSutunu(8));
    s.push_back(StokSutunu("LISTEFIYAT1", QStringLiteral("Liste Fiyatı"), 8, true, Sunum::Metin));
    s.push_back(StokSutunu("KAMPFIYAT", QStringLiteral("Kampanyalı Fiyatı"), 8, true, Sunum::Metin));
    // Written with a plain "I" in this list.
    s.push_back(StokSutunu("INDIRIMYAZI", QStringLiteral("Indirim Oran"), 6, true, Sunum::OrtaliMetin));
    s.push_back(StokSutunu("NETFIYAT", QStringLiteral("Net Fiyatı"), 8, true, Sunum::Metin));
    s.push_back(StokSutunu("KDVDAHIL", QStringLiteral("KDV Dahil Fiyat"), 8, true, Sunum::Metin));
    return s;
}

std::vector<IzgaraSutunu> kampanyaSutunlari()
{
    std::vector<IzgaraSutunu> s;
    s.push_back(StokSutunu("BARKOD", QStringLiteral("Barkod"), 8, true));
    s.push_back(StokSutunu("ADI", QStringLiteral("Açıklama"), 10, true));
    s.push_back(ResimSutunu(5));
    s.push_back(StokSutunu("FINISHKOD", QStringLiteral("Finish Kod"), 6, true));
    s.push_back(StokSutunu("BIRIM", QStringLiteral("Birim"), 5, true, Sunum::Metin));
    s.push_back(StokSutunu("MARKA", QStringLiteral("Marka"), 8, true));
    s.push_back(StokSutunu("MODEL", QStringLiteral("Model"), 8, true));
    // Here FIYAT is the campaign price and ESKIFIYAT the list price it replaces.
    s.push_back(StokSutunu("ESKIFIYAT", QStringLiteral("Liste Fiyatı"), 8, true, Sunum::Metin));
    s.push_back(StokSutunu("FIYAT", QStringLiteral("Kampanyalı Fiyatı"), 8, true, Sunum::Metin));
    s.push_back(YeniSutunu(4));
    s.push_back(KampanyaSutunu(8));
    s.push_back(StokSutunu("INDIRIMYAZI", QStringLiteral("İndirim Oran"), 6, true, Sunum::OrtaliMetin));
    s.push_back(StokSutunu("NETFIYAT", QStringLiteral("Net Fiyatı"), 8, true, Sunum::Metin));
    s.push_back(StokSutunu("KDVDAHIL", QStringLiteral("KDV Dahil Fiyat"), 8, true, Sunum::Metin));
    s.push_back(DurumSutunu(5));
    return s;
}

// Both lists hide, and offer, the same stock fields.
void gizliSutunlar(std::vector<IzgaraSutunu> &s, OneCikanListe::Tur tur)
{
    // QChar(alan[3]) is the fourth character, the digit. For example, "OEM3" gets the caption
    // "Oem3".
    for (const char *alan : { "OEM1", "OEM2", "OEM3", "OEM4" })
        s.push_back(StokSutunu(alan, QStringLiteral("Oem") + QChar(alan[3]), 8, false));
    s.push_back(StokSutunu("URETICIKODU", QStringLiteral("Üretici Kod"), 8, false));
    s.push_back(StokSutunu("DIGERADI", QStringLiteral("Diğer Adı"), 10, false));
    s.push_back(StokSutunu("OEMNO", QStringLiteral("Oem No"), 8, false));
    s.push_back(StokSutunu("ANAGRUP", QStringLiteral("Ana Grup"), 8, false));
    s.push_back(StokSutunu("OZELKOD", QStringLiteral("Özel Kod"), 8, false));
    s.push_back(StokSutunu("KDV", {}, 3, false, Sunum::Metin));
    // Only the new-items list adds FIYAT here, because the campaign list already has FIYAT as a
    // visible column.
    if (tur == OneCikanListe::Tur::Yeniler)
        s.push_back(StokSutunu("FIYAT", QStringLiteral("Liste Fiyatı2"), 8, false, Sunum::Metin));

    for (const char *alan : { "STOK_STOKNO", "BARKOD_BARKODNO", "DPKOD", "PKOD" })
        s.push_back(StokSutunu(alan, {}, 3, false, Sunum::Metin, false));
    s.push_back(StokSutunu("INDIRIM", QStringLiteral("İndirim Oran"), 6, false, Sunum::Metin, false));
    // A representative's quantities, shown for kinds 1 and 2 by KullaniciTipineUyarla.
    for (const char *alan : { "KALAN", "ALINANSIPARIS", "VERILENSIPARIS" })
        s.push_back(StokSutunu(alan, {}, 6, false, Sunum::Metin, false));
}

} // namespace

OneCikanListe::OneCikanListe(Tur tur, Connection &bagc, TSonucBilgisi &sbilgi, Denetimler denetimler, QObject *parent)
    : QObject(parent)
    , m_tur(tur)
    , m_bagc(bagc)
    , m_sbilgi(sbilgi)
    , m_d(denetimler)
{
    grideKur();
    // The last lambda runs on the UI thread before each fetch. The worker then reads only m_carino
    // and m_satici, never m_sbilgi. The finish callback ignores its flag and always updates the
    // caption and layout.
    m_yukleme = SekmeYukleme::izgaraIcin(
        m_d.gosterge, izgara, [this] { return getir(); }, [this](bool) { yuklemeBitti(); }, this,
        [this] {
            m_carino = m_sbilgi.FCARINO;
            m_satici = m_sbilgi.FMusteriTipi;
        });
    connect(m_yukleme, &SekmeYukleme::bitti, this, &OneCikanListe::yuklendi);
}

OneCikanListe::~OneCikanListe() = default;

StokKaynagi OneCikanListe::kaynak() const
{
    // This value steers the basket flow. Kampanyali makes the dialog's price read-only, and every
    // source other than the stock list fetches the stock picture.
    return m_tur == Tur::Yeniler ? StokKaynagi::Yeniler : StokKaynagi::Kampanyali;
}

void OneCikanListe::grideKur()
{
    const bool yeni = m_tur == Tur::Yeniler;
    izgara = new Izgara(m_d.sayfa);
    // The object names tell the two pages' grids and views apart.
    izgara->setObjectName(yeni ? QStringLiteral("cxGrid6") : QStringLiteral("cxkampanyali"));
    izgara->gorunum()->setObjectName(yeni ? QStringLiteral("cxGridDBTableView5")
                                          : QStringLiteral("cxGridDBTableViewkampanyali"));
    // The zero-margin layout makes the grid fill the page.
    auto *yerlesim = new QVBoxLayout(m_d.sayfa);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(izgara);

    std::vector<IzgaraSutunu> s = yeni ? yeniSutunlari() : kampanyaSutunlari();
    gizliSutunlar(s, m_tur);
    // The footer counts the rows under the first column.
    s.front().ozet = Ozet::Sayi;
    izgara->setSutunlar(std::move(s));
    izgara->setSatirYuksekligi(40);
    izgara->setBaslikYuksekligi(40);
    izgara->setAltBilgiGorunur(true);
    izgara->setFiltreDugmeleri(true);
    izgara->setSutunSecici(true);
    // The grid shows the member table. Each load's loadPacket into tablo is what appears on
    // screen.
    izgara->setTablo(&tablo);

    connect(izgara, &Izgara::satirCiftTiklandi, this, [this](int satir) { satiriAc(satir); });
    connect(izgara, &Izgara::boyutDegisti, this, [this] {
        // Not during a load: the grid shows nothing then, and the load's end lays it out.
        if (izgara->bagli())
            SutunDuzeni(pencereGenisligi());
    });
}

int OneCikanListe::pencereGenisligi() const
{
    // Widths are judged against the top-level window, not the page, as the 1152 px threshold is in
    // window width.
    return m_d.sayfa->window()->width();
}

void OneCikanListe::SayfaGosterildi()
{
    m_yukleme->Yukle();
}

bool OneCikanListe::yukleniyor() const
{
    return m_yukleme->yukleniyor();
}

bool OneCikanListe::getir()
{
    // A cloned connection, because this runs on a worker rather than sharing m_bagc. A failed
    // connection check returns true, the failure flag.
    auto baglanti = m_bagc.clone();
    if (!BaglantiKontrol(*baglanti, false))
        return true;
    // An error of the call itself is not a connection failure: it escapes to the general error report.
    {
        TServerMethods1Client proxy(baglanti.get());
        // The new-items call takes only the customer number; the campaign call also sends the
        // customer kind.
        ResultTable *sonuc
            = m_tur == Tur::Yeniler ? proxy.YenilerVer2(m_carino) : proxy.KampanyaliVer2(m_carino, m_satici);
        tablo.loadPacket(std::move(*sonuc));
    }
    OndalikBicimle(tablo);
    baglanti->close();
    // false means the load did not fail.
    return false;
}

void OneCikanListe::yuklemeBitti()
{
    // indexOf gives -1 when the page is not in the tab widget, and the caption is then left alone.
    // For example, 25 rows on the new-items page give "25=Yeni Stoklar".
    const int i = m_d.sPageControl1->indexOf(m_d.sayfa);
    if (i >= 0) {
        const QString baslik = m_tur == Tur::Yeniler ? QStringLiteral("Yeni Stoklar") : QStringLiteral("Kampanyalı");
        m_d.sPageControl1->setTabText(i, QString::number(tablo.rowCount()) + QLatin1Char('=') + baslik);
    }
    // Laid out here after each load, since the resize handler skips the layout while the grid is
    // unbound.
    SutunDuzeni(pencereGenisligi());
}

void OneCikanListe::KullaniciTipineUyarla(int musteriTipi)
{
    TemsilciSutunlari(*izgara, musteriTipi);
    // For kind 4, the new-items list stops showing the campaign flag K and the campaign price.
    if (musteriTipi == 4 && m_tur == Tur::Yeniler)
        SutunlariSun(*izgara, { u"K", u"KAMPFIYAT" }, false);
    // The set of shown columns may have changed, so the widths are spread again.
    SutunDuzeni(pencereGenisligi());
}

void OneCikanListe::SutunDuzeni(int genislik)
{
    AgirlikliYaDaSigdir(*izgara, genislik);
}

void OneCikanListe::setSepeteEkle(std::function<void(ResultTable &, int)> f)
{
    m_sepeteEkle = std::move(f);
}

void OneCikanListe::satiriAc(int satir)
{
    // Ignores a row below zero, a missing handler, or a grid not bound to its table, as during a
    // load. The cursor is moved first so the handler's table is positioned on that row.
    if (satir < 0 || !m_sepeteEkle || !izgara->bagli())
        return;
    tablo.setCursor(satir);
    m_sepeteEkle(tablo, satir);
}
