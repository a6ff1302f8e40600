/*
 * Runs stock searches into a grid and fits its columns to the window width and the customer kind.
 * Ara checks the search text and starts a SekmeYukleme loader, which runs getir to fill the stok
 * table over a cloned connection, then aramaBitir to re-enable the search edit, retitle the tab
 * with the row count and enable the menu actions. The search edit stays disabled while a search
 * runs, and Ara, Temizle and the resize handler use that as their busy flag. Typed Turkish letters
 * are folded to ASCII before they reach the edit. The double-click and menu actions hand the
 * focused row to callbacks set from outside.
 */
#include "catalogue/stoklistesi.h"

#include "app/common/baglantikontrol.h"
#include "app/common/mesajgoster.h"
#include "app/common/para.h"
#include "app/common/sekmeyukleme.h"
#include "app/common/tablo.h"
#include "catalogue/stoksutunlari.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString baslikStok = QStringLiteral("Stok Listesi");
// The four price columns of the wide layout; the narrow one shows the summary instead.
const QStringView fiyatSutunlari[] = { u"LISTEFIYAT1", u"KAMPFIYAT", u"NETFIYAT", u"KDVDAHIL" };
const QString fiyatBilgisi = QStringLiteral("FiyatBilgisi");

} // namespace

// Maps the twelve Turkish letters to ASCII and returns any other character unchanged; note that
// dotless ı maps to uppercase I, unlike the other lowercase letters.
QChar AramaHarfi(QChar c)
{
    // clang-format off
    switch (c.unicode()) {
    case 0x011F: return u'g'; // ğ
    case 0x00FC: return u'u'; // ü
    case 0x015F: return u's'; // ş
    case 0x00F6: return u'o'; // ö
    case 0x00E7: return u'c'; // ç
    case 0x0131: return u'I'; // ı
    case 0x011E: return u'G'; // Ğ
    case 0x00DC: return u'U'; // Ü
    case 0x015E: return u'S'; // Ş
    case 0x0130: return u'I'; // İ
    case 0x00D6: return u'O'; // Ö
    case 0x00C7: return u'C'; // Ç
    default: return c;
    }
    // clang-format on
}

StokListesi::StokListesi(Connection &bagc, TSonucBilgisi &sbilgi, Denetimler denetimler, QObject *parent)
    : QObject(parent)
    , m_bagc(bagc)
    , m_sbilgi(sbilgi)
    , m_d(denetimler)
{
    grideKur();
    // The filter makes typed letters go through AramaHarfi before the edit inserts them.
    m_d.araedit->installEventFilter(this);
    connect(m_d.araedit, &QLineEdit::returnPressed, this, &StokListesi::Ara);
    connect(m_d.SpeedButton2, &QToolButton::clicked, this, [this] {
        // The button searches only while the edit is enabled, so never twice at once.
        if (m_d.araedit->isEnabled())
            Ara();
    });
    connect(m_d.SpeedButton1, &QToolButton::clicked, this, &StokListesi::Temizle);

    // getir runs the fetch and returns true on failure, and aramaBitir receives that flag. The
    // last callback disables the edit and clears the grid filters, and aramaBitir re-enables the
    // edit when the search finishes.
    m_arama = SekmeYukleme::izgaraIcin(
        m_d.gifstokara, cxGrid1, [this] { return getir(); }, [this](bool hata) { aramaBitir(hata); }, this,
        [this] {
            m_d.araedit->setEnabled(false);
            cxGrid1->filtreleriTemizle();
        });
    connect(m_arama, &SekmeYukleme::bitti, this, &StokListesi::aramaBitti);
}

StokListesi::~StokListesi() = default;

void StokListesi::grideKur()
{
    cxGrid1 = new Izgara(m_d.sstoklistesi);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->gorunum()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    auto *yerlesim = new QVBoxLayout(m_d.sstoklistesi);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(cxGrid1);

    // Weights in fine steps, so that a narrow column gets just the room its
    // caption needs at the grid's smallest letters (11 px): "Kampanyalı" in the
    // flag column and the campaign price, "Durum", "Resim" at the 1153 px
    // boundary of the wide layout, and the price summary of the narrow one; a
    // representative's quantities (KALAN and the orders) room for "##0.00".
    std::vector<IzgaraSutunu> s;
    s.push_back(DurumSutunu(3));
    s.push_back(StokSutunu("OEM1", QStringLiteral("Oem1"), 4, false));
    s.push_back(StokSutunu("OEM2", QStringLiteral("Oem2"), 4, false));
    s.push_back(StokSutunu("OEM3", QStringLiteral("Oem3"), 4, false));
    s.push_back(StokSutunu("BARKOD", QStringLiteral("Barkod"), 4, true));
    s.push_back(StokSutunu("OEMNO", QStringLiteral("Oem No"), 4, true));
    s.push_back(StokSutunu("ADI", QStringLiteral("Açıklama"), 6, true));
    s.push_back(StokSutunu("OEM4", QStringLiteral("Oem4"), 4, false));
    // Columns passed false as the last argument (stock number, barcode number, DPKOD, quantities,
    // order counts) start out of view.
    s.push_back(StokSutunu("STOK_STOKNO", {}, 2, false, Sunum::Metin, false));
    s.push_back(StokSutunu("FINISHKOD", QStringLiteral("Finish Kod"), 4, false));
    s.push_back(StokSutunu("URETICIKODU", QStringLiteral("Üretici Kod"), 4, false));
    s.push_back(ResimSutunu(3));
    s.push_back(StokSutunu("BARKOD_BARKODNO", {}, 2, false, Sunum::Metin, false));
    s.push_back(StokSutunu("DIGERADI", QStringLiteral("Diğer Adı"), 6, false));
    s.push_back(StokSutunu("DPKOD", {}, 4, false, Sunum::Metin, false));
    s.push_back(StokSutunu("BIRIM", QStringLiteral("Birim"), 2, false, Sunum::Metin));
    s.push_back(StokSutunu("MARKA", QStringLiteral("Marka"), 4, true));
    s.push_back(StokSutunu("MODEL", QStringLiteral("Model"), 4, true));
    s.push_back(StokSutunu("ANAGRUP", QStringLiteral("Ana Grup"), 4, false));
    s.push_back(StokSutunu("OZELKOD", QStringLiteral("Özel Kod"), 3, true));
    s.push_back(StokSutunu("KALAN", {}, 3, false, Sunum::Metin, false));
    s.push_back(StokSutunu("PKOD", {}, 2, false, Sunum::Metin, false));
    s.push_back(StokSutunu("KDV", {}, 2, false, Sunum::Metin));
    s.push_back(StokSutunu("ALINANSIPARIS", {}, 3, false, Sunum::Metin, false));
    s.push_back(StokSutunu("VERILENSIPARIS", {}, 3, false, Sunum::Metin, false));
    s.push_back(StokSutunu("LISTEFIYAT1", QStringLiteral("Liste Fiyatı"), 4, true, Sunum::Metin));
    s.push_back(StokSutunu("KAMPFIYAT", QStringLiteral("Kampanyalı Fiyat"), 5, true, Sunum::Metin));
    s.push_back(StokSutunu("FIYAT", QStringLiteral("Liste Fiyatı"), 4, false, Sunum::Metin));
    s.push_back(YeniSutunu(2));
    s.push_back(KampanyaSutunu(5));
    s.push_back(StokSutunu("INDIRIMYAZI", QStringLiteral("İndirim Oran"), 3, true, Sunum::OrtaliMetin));
    s.push_back(StokSutunu("NETFIYAT", QStringLiteral("Net Fiyatı"), 4, true, Sunum::Metin));
    s.push_back(StokSutunu("KDVDAHIL", QStringLiteral("KDV Dahil Fiyat"), 4, true, Sunum::Metin));
    // The summary stands for the four price columns in the narrow layout: its
    // longest line, "Kampanyalı Fiyat: …", needs about 190 px with the padding at 11 px.
    IzgaraSutunu ozet = StokSutunu("", QStringLiteral("Fiyat Bilgisi"), 12, false, Sunum::Hesaplanan);
    // The summary has no data field, so it is given a name that setSutunGorunur and SutunDuzeni
    // can refer to.
    ozet.ad = fiyatBilgisi;
    ozet.hiza = Qt::AlignRight | Qt::AlignVCenter;
    ozet.icBosluk = 10;
    // m_musteriTipi is read each time a cell is drawn, so KullaniciTipineUyarla changes the
    // summary without rebuilding the columns; kind 4 gets no campaign line.
    ozet.metin = [this](const ResultTable &t, int r) { return FiyatBilgisi(t, r, m_musteriTipi != 4); };
    s.push_back(ozet);
    // The footer counts the rows under the first visible column.
    s.front().ozet = Ozet::Sayi;
    cxGrid1->setSutunlar(std::move(s));

    cxGrid1->setSatirYuksekligi(40);
    cxGrid1->setBaslikYuksekligi(40);
    cxGrid1->setAltBilgiGorunur(true);
    cxGrid1->setFiltreDugmeleri(true);
    cxGrid1->setSutunSecici(true);
    cxGrid1->setRenkler({}); // even 239, odd white, selected (210, 240, 249), header (0, 176, 200)
    // The grid shows this object's stok table, which getir refills in place.
    cxGrid1->setTablo(&stok);

    popstok = new QMenu(cxGrid1);
    popstok->setObjectName(QStringLiteral("popstok"));
    sepeteEkleEylemi = popstok->addAction(QStringLiteral("Sepete Ekle"), this, &StokListesi::satiriAc);
    popstok->addSeparator();
    // The main window binds it to the customer's outstanding balances.
    siparisBakiyeleriEylemi = popstok->addAction(QStringLiteral("Sipariş Bakiyeleriniz"));
    siparisBakiyeleriEylemi->setEnabled(false);
    popstok->addSeparator();
    siparisleriGosterEylemi
        = popstok->addAction(QStringLiteral("Siparişleri Göster"), this, &StokListesi::siparisleriGoster);
    // Both actions stay disabled until a search yields rows and their callback has been set.
    sepeteEkleEylemi->setEnabled(false);
    siparisleriGosterEylemi->setEnabled(false);
    cxGrid1->setBaglamMenusu(popstok);

    connect(cxGrid1, &Izgara::satirCiftTiklandi, this, [this] { satiriAc(); });
    connect(cxGrid1, &Izgara::boyutDegisti, this, [this] {
        // Never during a search: the grid is not linked then.
        if (m_d.araedit->isEnabled())
            SutunDuzeni(m_d.araedit->window()->width());
    });
}

bool StokListesi::eventFilter(QObject *nesne, QEvent *olay)
{
    // A single character that AramaHarfi changes is inserted in folded form and the key is
    // consumed; for example, typing ç inserts c. Other keys, and text that arrives without a key
    // press, pass through unchanged.
    if (nesne == m_d.araedit && olay->type() == QEvent::KeyPress) {
        auto *tus = static_cast<QKeyEvent *>(olay);
        const QString metin = tus->text();
        if (metin.size() == 1 && AramaHarfi(metin.front()) != metin.front()) {
            m_d.araedit->insert(QString(AramaHarfi(metin.front())));
            return true;
        }
    }
    return QObject::eventFilter(nesne, olay);
}

bool StokListesi::araniyor() const
{
    return m_arama->yukleniyor();
}

void StokListesi::Ara()
{
    // Ignored while a search runs or the edit is disabled, so one search never overlaps another.
    if (araniyor() || !m_d.araedit->isEnabled())
        return;
    m_d.sPageControl1->setCurrentWidget(m_d.sstoklistesi);
    // The stock tab is shown even when the text is too short. Blanks don't count toward the three
    // letters, so "  ab " is rejected.
    if (m_d.araedit->text().trimmed().size() < 3) {
        UyariGoster(QStringLiteral("Lütfen en az 3 harf giriniz !"), m_d.araedit->window());
        return;
    }
    // The text goes as typed, blanks included.
    m_aranan = m_d.araedit->text();
    // The text and a copy of the session info are taken now, so the fetch uses the values from the
    // moment the search started.
    m_bilgi = m_sbilgi.KopyaVer();
    m_arama->Yukle();
}

// Returns true for failure: a failed connection check, a thrown exception, or a result without an
// IND1 column all count as errors. OndalikBicimle runs only on a result that has IND1.
bool StokListesi::getir()
{
    try {
        auto baglanti = m_bagc.clone();
        if (!BaglantiKontrol(*baglanti, false))
            return true;
        {
            TServerMethods1Client proxy(baglanti.get());
            ResultTable *sonuc = proxy.StokAraGetir(m_aranan, m_bilgi->KopyaVer());
            stok.loadPacket(std::move(*sonuc));
        }
        if (stok.columnIndex(u"IND1") < 0)
            return true;
        OndalikBicimle(stok);
        baglanti->close();
        return false;
    } catch (...) {
        return true;
    }
}

void StokListesi::aramaBitir(bool hata)
{
    // Example: a search that returns 25 rows titles the tab "25=Stok Listesi"; a failed search
    // clears the rows and sets the plain title.
    if (!hata)
        baslikYaz(QString::number(stok.rowCount()) + QLatin1Char('=') + baslikStok);
    m_d.araedit->setEnabled(true);
    m_d.araedit->selectAll();
    m_d.araedit->setFocus();
    if (hata) {
        stok.clearRows();
        baslikYaz(baslikStok);
    }
    const bool dolu = DoluMu(stok);
    // The same rule is used in setSepeteEkle and setSiparisleriGoster, so an action is enabled
    // whether its callback arrives before or after the search.
    sepeteEkleEylemi->setEnabled(dolu && m_sepeteEkle);
    siparisleriGosterEylemi->setEnabled(dolu && m_siparisleriGoster);
    SutunDuzeni(m_d.araedit->window()->width());
}

// Does nothing during a search. Otherwise it clears any rows and the grid filters, resets the tab
// title, and empties the search edit, leaving it focused.
void StokListesi::Temizle()
{
    if (araniyor() || !m_d.araedit->isEnabled())
        return;
    if (DoluMu(stok)) {
        stok.clearRows();
        baslikYaz(baslikStok);
    }
    m_d.sPageControl1->setCurrentWidget(m_d.sstoklistesi);
    cxGrid1->filtreleriTemizle();
    m_d.araedit->clear();
    m_d.araedit->selectAll();
    m_d.araedit->setFocus();
}

// Unlike Temizle, this titles the tab with an explicit zero count, and it leaves the search text
// and filters in place.
void StokListesi::Bosalt()
{
    if (stok.isOpen())
        stok.clearRows();
    baslikYaz(QStringLiteral("0=") + baslikStok);
    m_d.sPageControl1->setCurrentWidget(m_d.sstoklistesi);
    m_d.araedit->selectAll();
    m_d.araedit->setFocus();
}

void StokListesi::baslikYaz(const QString &baslik)
{
    // Does nothing if the stock page is not in the tab widget.
    const int i = m_d.sPageControl1->indexOf(m_d.sstoklistesi);
    if (i >= 0)
        m_d.sPageControl1->setTabText(i, baslik);
}

void StokListesi::KullaniciTipineUyarla(int musteriTipi)
{
    // The kind is stored first, because SutunDuzeni and the summary text read it.
    m_musteriTipi = musteriTipi;
    TemsilciSutunlari(*cxGrid1, musteriTipi);
    if (musteriTipi == 4)
        SutunlariSun(*cxGrid1, { u"KAMPFIYAT", u"K" }, false);
    SutunDuzeni(m_d.araedit->window()->width());
}

void StokListesi::SutunDuzeni(int pencereGenisligi)
{
    // The layout is wide when the window is wider than darPencereSiniri. The narrow layout uses
    // 100 px rows so the three or four lines of the price summary fit.
    m_genis = pencereGenisligi > darPencereSiniri;
    for (QStringView alan : fiyatSutunlari)
        // A kind-4 dealer sees no campaign prices in either layout.
        cxGrid1->setSutunGorunur(alan, m_genis && !(alan == u"KAMPFIYAT" && m_musteriTipi == 4));
    cxGrid1->setSutunGorunur(fiyatBilgisi, !m_genis);
    cxGrid1->setSatirYuksekligi(m_genis ? 40 : 100);
    cxGrid1->agirlikliGenislikUygula();
    if (!m_genis) {
        for (QStringView alan : { u"OEM1", u"OEM2", u"OEM3" })
            if (cxGrid1->sutunGorunur(alan))
                cxGrid1->setSutunGenisligi(alan, 80);
        // The fixed OEM widths can push the last column past the view's edge:
        // the description gives up the excess, so no horizontal scroll bar appears.
        int toplam = 0;
        for (int i = 0; i < cxGrid1->sutunSayisi(); ++i)
            toplam += cxGrid1->sutunGenisligi(cxGrid1->sutun(i).kimlik());
        // Example: columns totalling 1250 px in a 1200 px viewport give an excess of 50, so a 300
        // px description shrinks to 250; it never goes below 60 px.
        const int fazla = toplam - cxGrid1->gorunum()->viewport()->width();
        const int aciklama = cxGrid1->sutunGenisligi(u"ADI");
        if (fazla > 0 && aciklama > 0)
            cxGrid1->setSutunGenisligi(u"ADI", std::max(60, aciklama - fazla));
    }
}

// A missing column counts as 0. The campaign line appears only when allowed and the price is
// positive, so the text has three or four lines joined with newlines.
QString StokListesi::FiyatBilgisi(const ResultTable &stok, int satir, bool kampanyaFiyati)
{
    auto deger = [&](QStringView alan) {
        const int c = stok.columnIndex(alan);
        return c < 0 ? 0.0 : stok.asDouble(satir, c);
    };
    QStringList satirlar;
    satirlar << QStringLiteral("Liste Fiyatı: ") + ParaBicimle(deger(u"LISTEFIYAT1"));
    if (kampanyaFiyati && deger(u"KAMPFIYAT") > 0)
        satirlar << QStringLiteral("Kampanyalı Fiyat: ") + ParaBicimle(deger(u"KAMPFIYAT"));
    satirlar << QStringLiteral("NetFiyat: ") + ParaBicimle(deger(u"NETFIYAT"));
    satirlar << QStringLiteral("KDV li Fiyat: ") + ParaBicimle(deger(u"KDVDAHIL"));
    return satirlar.join(QLatin1Char('\n'));
}

void StokListesi::setSepeteEkle(std::function<void(ResultTable &, int)> f)
{
    m_sepeteEkle = std::move(f);
    sepeteEkleEylemi->setEnabled(DoluMu(stok) && m_sepeteEkle);
}

void StokListesi::setSiparisleriGoster(std::function<void(int)> f)
{
    m_siparisleriGoster = std::move(f);
    siparisleriGosterEylemi->setEnabled(DoluMu(stok) && m_siparisleriGoster);
}

void StokListesi::satiriAc()
{
    const int satir = cxGrid1->odakSatiri();
    // Skipped during a search, when the grid is not linked. The table cursor is moved to the row
    // before the callback receives it.
    if (satir < 0 || !m_sepeteEkle || !cxGrid1->bagli())
        return;
    stok.setCursor(satir);
    m_sepeteEkle(stok, satir);
}

void StokListesi::siparisleriGoster()
{
    const int satir = cxGrid1->odakSatiri();
    // The callback gets the focused row's stock number; it is not called when nothing is focused
    // or the column is missing.
    const int c = stok.columnIndex(u"STOK_STOKNO");
    if (satir < 0 || c < 0 || !m_siparisleriGoster)
        return;
    m_siparisleriGoster(int(stok.asInt(satir, c)));
}
