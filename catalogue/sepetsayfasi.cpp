/*
 * Builds the basket page from three parts. A grid shows the shared sepet table, a strip holds the
 * select-all and clear buttons with an overdue-balance warning, and a panel holds the totals and
 * the SiparisGonder order controls. The SEC tick of each line decides whether it counts in the
 * totals. A tick changes on screen only after the server stores it, and a failed tick reloads the
 * basket. Showing the page reloads the warning, basket and order kinds. Edits and deletions end in
 * SepetYenile, which reloads the table over a cloned connection and rewrites the tab caption and
 * totals.
 */
#include "catalogue/sepetsayfasi.h"

#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "app/common/excelkaydet.h"
#include "app/common/mesajgoster.h"
#include "app/common/para.h"
#include "app/common/tablo.h"
#include "catalogue/sepetegiris.h"
#include "catalogue/siparisgonder.h"
#include "catalogue/stoksutunlari.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/resulttable.h"
#include "server/tservermethods1client.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Used both as the tab caption's suffix and as the Excel export's title.
const QString baslikSepet = QStringLiteral("Sepet");

IzgaraSutunu sutun(const char *alan, const QString &baslik, int agirlik, bool gorunur, Sunum sunum = Sunum::Metin,
                   bool sunulur = true)
{
    return IzgaraSutunu::Alan(alan, baslik, agirlik, gorunur, sunum, sunulur);
}

double hucre(const ResultTable &t, int r, int c)
{
    // A missing column reads as 0.
    return c < 0 ? 0.0 : t.asDouble(r, c);
}

} // namespace

SepetToplamlari SepetToplamiHesapla(const ResultTable &sepet)
{
    SepetToplamlari t;
    const int sec = sepet.columnIndex(u"SEC");
    // A closed basket, or one without SEC, gives all-zero totals.
    if (!sepet.isOpen() || sec < 0)
        return t;
    const int tutar = sepet.columnIndex(u"TUTAR");
    const int indirim = sepet.columnIndex(u"INDIRIMTUTAR");
    const int vergi = sepet.columnIndex(u"VERGITUTARI");
    for (int r = 0; r < sepet.rowCount(); ++r) {
        // Only lines whose SEC is exactly 1 count; null or any other value is skipped.
        if (sepet.isNull(r, sec) || sepet.asInt(r, sec) != 1)
            continue;
        // Each sum is rounded to two places after every addition. For example, ticked TUTAR 100
        // and 50.5, INDIRIMTUTAR 10 and 0, and VERGITUTARI 18 and 9.09 give toplam 150.5, indirim
        // 10 and vergi 27.09. That makes araToplam 140.5 and genelToplam 167.59.
        t.toplam = IkiHaneYuvarla(t.toplam + hucre(sepet, r, tutar));
        t.indirim = IkiHaneYuvarla(t.indirim + hucre(sepet, r, indirim));
        t.vergi = IkiHaneYuvarla(t.vergi + hucre(sepet, r, vergi));
    }
    t.araToplam = IkiHaneYuvarla(t.toplam - t.indirim);
    t.genelToplam = IkiHaneYuvarla(t.vergi + t.araToplam);
    return t;
}

SepetSayfasi::SepetSayfasi(Connection &bagc, TSonucBilgisi &sbilgi, ResultTable &sepet, Denetimler denetimler,
                           QObject *parent)
    : QObject(parent)
    , m_bagc(bagc)
    , m_sbilgi(sbilgi)
    , m_sepet(sepet)
    , m_d(denetimler)
{
    // Totals show at once, all zeros until the basket is opened.
    sayfayiKur();
    ToplamlariGoster();
}

SepetSayfasi::~SepetSayfasi() = default;

void SepetSayfasi::sayfayiKur()
{
    QWidget *sayfa = m_d.ssepet;
    auto *dikey = new QVBoxLayout(sayfa);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    gridiKur();
    // Stretch 1 gives the grid all spare height; the strip and the 170 px panel keep theirs.
    dikey->addWidget(cxGrid2, 1);

    auto *serit = new QWidget(sayfa);
    serit->setObjectName(QStringLiteral("secimSeridi"));
    auto *yatay = new QHBoxLayout(serit);
    yatay->setContentsMargins(4, 4, 4, 4);
    hepsiniSecDugmesi = new QPushButton(QStringLiteral("Hepsini Seç"), serit);
    hepsiniSecDugmesi->setObjectName(QStringLiteral("hepsiniSec"));
    secimleriKaldirDugmesi = new QPushButton(QStringLiteral("Seçimleri Kaldır"), serit);
    secimleriKaldirDugmesi->setObjectName(QStringLiteral("secimleriKaldir"));
    for (QPushButton *d : { hepsiniSecDugmesi, secimleriKaldirDugmesi }) {
        // Not auto-default, so Enter in a dialog does not press them.
        d->setAutoDefault(false);
        d->setMinimumHeight(30);
        yatay->addWidget(d);
    }
    lbluyarbakiye = new QLabel(serit);
    lbluyarbakiye->setObjectName(QStringLiteral("lbluyarbakiye"));
    QFont uyari = lbluyarbakiye->font();
    uyari.setBold(true);
    uyari.setPixelSize(16);
    lbluyarbakiye->setFont(uyari);
    QPalette kirmizi = lbluyarbakiye->palette();
    kirmizi.setColor(QPalette::WindowText, Qt::red);
    lbluyarbakiye->setPalette(kirmizi);
    lbluyarbakiye->setStyleSheet(QStringLiteral("color: red;"));
    // An ignored horizontal policy keeps a long warning from widening the strip.
    lbluyarbakiye->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    yatay->addWidget(lbluyarbakiye, 1);
    dikey->addWidget(serit);
    connect(hepsiniSecDugmesi, &QPushButton::clicked, this, &SepetSayfasi::HepsiniSec);
    connect(secimleriKaldirDugmesi, &QPushButton::clicked, this, &SepetSayfasi::SecimleriKaldir);

    auto *panel = new QWidget(sayfa);
    panel->setObjectName(QStringLiteral("siparisPaneli"));
    panel->setFixedHeight(170);
    toplamAlani = toplamAlaniniKur(panel);
    SiparisGonder::Baglam b;
    b.bagc = &m_bagc;
    b.sbilgi = &m_sbilgi;
    b.sepet = &m_sepet;
    // geneltoplaml was made by toplamAlaniniKur just above, so that call must come first.
    b.geneltoplaml = geneltoplaml;
    // Order actions reload through this page, so the caption and totals follow too.
    b.sepetYenile = [this] { return SepetYenile(); };
    b.excelKaydet = [this] { ExcelKaydet(cxGrid2->window(), baslikSepet, *cxGrid2); };
    siparis = new SiparisGonder(std::move(b), panel, toplamAlani, this);
    dikey->addWidget(panel);
}

void SepetSayfasi::gridiKur()
{
    cxGrid2 = new Izgara(m_d.ssepet);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->gorunum()->setObjectName(QStringLiteral("cxGridDBTableView1"));

    std::vector<IzgaraSutunu> s;
    // The tick column is shown but not offered in the column chooser.
    s.push_back(sutun("SEC", QStringLiteral("Seç"), 1, true, Sunum::TikKutusu, false));
    IzgaraSutunu tarih = sutun("VERILISTARIHI", QStringLiteral("Sipariş Tarihi"), 1, true);
    // The row count sits under the order date.
    tarih.ozet = Ozet::Sayi;
    s.push_back(tarih);
    s.push_back(sutun("BARKOD", QStringLiteral("Barkod"), 2, true));
    s.push_back(sutun("FINISHKOD", QStringLiteral("FinishKod"), 2, true));
    s.push_back(sutun("OEMNO", QStringLiteral("OEMNo"), 2, true));
    s.push_back(sutun("STOKADI", QStringLiteral("Stok Açıklama"), 3, true, Sunum::SarmaliMetin));
    IzgaraSutunu miktar = sutun("MIKTAR", QStringLiteral("Miktar"), 1, true);
    miktar.ozet = Ozet::Toplam;
    s.push_back(miktar);
    s.push_back(sutun("BIRIMFIYAT", QStringLiteral("Birim Fiyat"), 1, true));
    s.push_back(sutun("TUTAR", QStringLiteral("Tutar"), 1, true));
    s.push_back(sutun("INDIRIMYAZI", QStringLiteral("İndirim Oran"), 2, true, Sunum::OrtaliMetin));
    s.push_back(sutun("NETBIRIMFIYAT", QStringLiteral("Net Fiyat"), 1, true));
    IzgaraSutunu net = sutun("NETTUTAR", QStringLiteral("Net Tutar"), 1, true);
    net.ozet = Ozet::Toplam;
    s.push_back(net);
    s.push_back(sutun("VEREN", QStringLiteral("Veren"), 1, true));
    s.push_back(DurumSutunu(1));

    // Hidden, offered in the column chooser.
    s.push_back(sutun("SIPARISNO", QStringLiteral("Sipariş No"), 0, false));
    s.push_back(sutun("TARIH", QStringLiteral("Tarih"), 1, false));
    s.push_back(sutun("KDV", QStringLiteral("KDV"), 1, false));
    s.push_back(sutun("VERGITUTARI", QStringLiteral("Vergi Tutarı"), 1, false));
    s.push_back(sutun("KUR", QStringLiteral("Kur"), 1, false));
    s.push_back(sutun("SAAT", QStringLiteral("Saat"), 1, false));
    s.push_back(sutun("ACIKLAMA", QStringLiteral("Açıklama"), 1, false));
    for (const char *alan : { "OEM1", "OEM2", "OEM3", "OEM4", "DIGERADI", "DPKOD" })
        s.push_back(sutun(alan, QString::fromLatin1(alan), 1, false));
    s.push_back(sutun("MARKA", QStringLiteral("Marka"), 1, false));
    s.push_back(sutun("MODEL", QStringLiteral("Model"), 1, false));
    s.push_back(sutun("ANAGRUP", QStringLiteral("Ana Grup"), 1, false));
    s.push_back(sutun("OZELKOD", QStringLiteral("Özel Kod"), 1, false));
    s.push_back(sutun("PKOD", QStringLiteral("PKOD"), 1, false));
    s.push_back(sutun("INDIRIMORANI4", QStringLiteral("INDIRIMORANI4"), 0, false));

    // Hidden and not offered.
    const struct
    {
        const char *alan;
        QString baslik;
    } gizli[] = {
        { "SIRANO", {} },
        { "CARINO", {} },
        { "AKTAR", {} },
        { "STOKNO", {} },
        { "INDIRIMORANI1", QStringLiteral("İndirim Oranı %") },
        { "INDIRIMORANI2", {} },
        { "INDIRIMORANI3", {} },
        { "INDIRIMTUTAR", QStringLiteral("İndirim Tutar") },
        { "KURTL", {} },
        { "VERENIDNO", {} },
        { "TESLIMID", {} },
        { "KARGOID", {} },
        { "IDNO", {} },
        { "VERENSIRANO", {} },
        { "CARIKOD", QStringLiteral("Cari Kod") },
        { "CARIADI", QStringLiteral("Cari Adı") },
        { "STOK_STOKNO", {} },
        { "URETICIKODU", {} },
        { "KALAN", QStringLiteral("Kalan") },
    };
    // These use weight 1 and are neither shown nor offered.
    for (const auto &g : gizli)
        s.push_back(sutun(g.alan, g.baslik, 1, false, Sunum::Metin, false));
    cxGrid2->setSutunlar(std::move(s));

    cxGrid2->setSatirYuksekligi(40);
    cxGrid2->setBaslikYuksekligi(40);
    cxGrid2->setAltBilgiGorunur(true);
    cxGrid2->setSutunSecici(true);
    Izgara::Renkler renk;
    // The reverse of the stock list: even rows white, odd ones grey.
    renk.cift = Qt::white;
    // The colours are the reverse of the stock list: even rows white, odd rows grey.
    renk.tek = QColor(239, 239, 239);
    cxGrid2->setRenkler(renk);
    cxGrid2->setTablo(&m_sepet);

    PopupMenu1 = new QMenu(cxGrid2);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each menu action works on the grid's focused row or on the whole basket.
    satirDegistirEylemi = PopupMenu1->addAction(QStringLiteral("Satır Değiştir"), this, &SepetSayfasi::SatirDegistir);
    PopupMenu1->addSeparator();
    satirSilEylemi = PopupMenu1->addAction(QStringLiteral("Satır Sil"), this, &SepetSayfasi::SatirSil);
    PopupMenu1->addSeparator();
    hepsiniSilEylemi = PopupMenu1->addAction(QStringLiteral("Hepsini Sil"), this, &SepetSayfasi::HepsiniSil);
    cxGrid2->setBaglamMenusu(PopupMenu1);

    // A double-click on the SEC column toggles the tick instead of opening the dialog.
    connect(cxGrid2, &Izgara::satirCiftTiklandi, this, [this] { SatirDegistir(); });
    // Unlike the promoted lists, this relayout runs whatever the grid's binding state.
    connect(cxGrid2, &Izgara::boyutDegisti, this, [this] { SutunDuzeni(m_d.ssepet->window()->width()); });
}

QWidget *SepetSayfasi::toplamAlaniniKur(QWidget *ebeveyn)
{
    auto *alan = new QWidget(ebeveyn);
    alan->setObjectName(QStringLiteral("toplamAlani"));
    auto *izgara = new QGridLayout(alan);
    izgara->setContentsMargins(6, 0, 0, 0);
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(2);
    // Makes a caption and value pair in grid row i. The value is right-aligned and at least 110 px
    // wide. The caption label is handed back only when baslikEtiketi is given.
    auto satir = [&](int i, const QString &baslik, const char *ad, QLabel *&deger, QLabel **baslikEtiketi = nullptr,
                     bool kalin = false) {
        auto *b = new QLabel(baslik, alan);
        auto *d = new QLabel(alan);
        d->setObjectName(QString::fromLatin1(ad));
        d->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        d->setMinimumWidth(110);
        if (kalin) {
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
            d->setFont(f);
        }
        izgara->addWidget(b, i, 0);
        izgara->addWidget(d, i, 1);
        deger = d;
        if (baslikEtiketi)
            *baslikEtiketi = b;
    };
    satir(0, QStringLiteral("Toplam:"), "aratoplaml", aratoplaml);
    satir(1, QStringLiteral("İndirim Toplam:"), "indiriml", indiriml, &Label4);
    satir(2, QStringLiteral("Ara Toplam:"), "nettutarl", nettutarl);
    satir(3, QStringLiteral("Vergi:"), "vergil", vergil, &Label6);
    satir(4, QStringLiteral("Genel Toplam:"), "geneltoplaml", geneltoplaml, nullptr, true);
    // Only the discount and tax captions are kept, as ToplamlariGoster hides them with their
    // values.
    Label4->setObjectName(QStringLiteral("Label4"));
    Label6->setObjectName(QStringLiteral("Label6"));
    // The stretch on the empty sixth row keeps the five rows at the top.
    izgara->setRowStretch(5, 1);
    return alan;
}

void SepetSayfasi::ToplamlariGoster()
{
    const SepetToplamlari t = SepetToplamiHesapla(m_sepet);
    aratoplaml->setText(ParaBicimle(t.toplam));
    indiriml->setText(ParaBicimle(t.indirim));
    nettutarl->setText(ParaBicimle(t.araToplam));
    vergil->setText(ParaBicimle(t.vergi));
    geneltoplaml->setText(ParaBicimle(t.genelToplam));
    // Totals of 1.00 or less hide their line.
    const bool vergiVar = t.vergi > 1;
    const bool indirimVar = t.indirim > 1;
    vergil->setVisible(vergiVar);
    Label6->setVisible(vergiVar);
    indiriml->setVisible(indirimVar);
    Label4->setVisible(indirimVar);
}

bool SepetSayfasi::SepetYenile()
{
    auto baglanti = m_bagc.clone();
    // On failure, the caption and totals keep their earlier values.
    if (!SepetYukle(*baglanti, m_sbilgi, m_sepet))
        return false;
    baslikYaz();
    ToplamlariGoster();
    return true;
}

void SepetSayfasi::baslikYaz()
{
    const int i = m_d.sPageControl1->indexOf(m_d.ssepet);
    if (i >= 0)
        m_d.sPageControl1->setTabText(i, QString::number(m_sepet.rowCount()) + QLatin1Char('=') + baslikSepet);
}

void SepetSayfasi::SayfaGosterildi()
{
    // Held across all three steps: the warning, the basket reload and the order kinds.
    const BaglantiEylemi eylem;
    uyariBak();
    SepetYenile();
    siparis->TurleriYukle();
}

void SepetSayfasi::uyariBak()
{
    // A shared_ptr, so the lambda copied to the worker keeps the cloned connection alive.
    auto baglanti = std::shared_ptr<Connection>(m_bagc.clone());
    const qint32 carino = m_sbilgi.FCARINO;
    // If the label is destroyed before the reply arrives, the text is dropped.
    QPointer<QLabel> etiket(lbluyarbakiye);
    AyriThreaddeCalistir([baglanti, carino, etiket] {
        if (!BaglantiKontrol(*baglanti, false))
            return;
        QString metin;
        try {
            TServerMethods1Client proxy(baglanti.get());
            metin = proxy.CariVadeGunGecmismiBul(carino);
        } catch (...) {
            // Any error gives an empty text, which clears an earlier warning.
            metin.clear();
        }
        baglanti->close();
        // The label is written only on the UI thread.
        UIyaGonder([etiket, metin] {
            if (etiket)
                etiket->setText(metin);
        });
    });
}

bool SepetSayfasi::secimGonder(int sirano, int deger)
{
    auto baglanti = m_bagc.clone();
    if (!BaglantiKontrol(*baglanti, false))
        return false;
    try {
        TServerMethods1Client proxy(baglanti.get());
        proxy.SepetSecimGuncelle(sirano, deger);
    } catch (...) {
        baglanti->close();
        return false;
    }
    baglanti->close();
    return true;
}

void SepetSayfasi::secimHatasi()
{
    // After the message, the basket is reloaded once to match the server.
    HataGoster(QString::fromUtf8(baglantikontrol::mesaj), m_d.ssepet->window());
    // One plain attempt: the server just failed, so no second round of retries.
    auto baglanti = m_bagc.clone();
    ResultTable yeni;
    try {
        // open is called directly instead of BaglantiKontrol.
        baglanti->open();
        TServerMethods1Client proxy(baglanti.get());
        yeni = std::move(*proxy.SepetVer2(m_sbilgi.FCARINO));
    } catch (...) {
        // The local ticks changed only after the server stored them, so they still match it.
        baglanti->close();
        ToplamlariGoster();
        return;
    }
    baglanti->close();
    // The reload replaces every local tick with the server's.
    m_sepet.loadPacket(std::move(yeni));
    OndalikBicimle(m_sepet);
    baslikYaz();
    ToplamlariGoster();
}

void SepetSayfasi::SecimDegistir(int satir)
{
    const int sec = m_sepet.columnIndex(u"SEC");
    const int sira = m_sepet.columnIndex(u"SIRANO");
    if (satir < 0 || satir >= m_sepet.rowCount() || sec < 0 || sira < 0)
        return;
    // Only a stored 0 becomes 1. A 1, a null or any other value becomes 0.
    const int yeni = !m_sepet.isNull(satir, sec) && m_sepet.asInt(satir, sec) == 0 ? 1 : 0;
    // The order is made from the ticks the server holds: the screen shows a
    // tick only once the server has it.
    if (!secimGonder(int(m_sepet.asInt(satir, sira)), yeni)) {
        secimHatasi();
        return;
    }
    // Set locally only after the server accepted it.
    m_sepet.setInt(satir, sec, yeni);
    ToplamlariGoster();
}

void SepetSayfasi::hepsiniIsaretle(int deger)
{
    const int sec = m_sepet.columnIndex(u"SEC");
    const int sira = m_sepet.columnIndex(u"SIRANO");
    // An empty basket, or one without SEC or SIRANO, only refreshes totals and focus.
    if (DoluMu(m_sepet) && sec >= 0 && sira >= 0) {
        for (int r = 0; r < m_sepet.rowCount(); ++r) {
            // Stop at the first line the server did not take: one message, not one per line.
            if (!secimGonder(int(m_sepet.asInt(r, sira)), deger)) {
                secimHatasi();
                aramaOdagi();
                return;
            }
            // Lines before a failure keep the new tick on the server, and secimHatasi's reload
            // shows them.
            m_sepet.setInt(r, sec, deger);
        }
    }
    ToplamlariGoster();
    aramaOdagi();
}

void SepetSayfasi::aramaOdagi()
{
    // araedit may be null or disabled; focus then stays where it is.
    if (m_d.araedit && m_d.araedit->isEnabled()) {
        m_d.araedit->selectAll();
        m_d.araedit->setFocus();
    }
}

void SepetSayfasi::SatirDegistir()
{
    const int satir = cxGrid2->odakSatiri();
    if (satir < 0 || satir >= m_sepet.rowCount())
        return;
    m_sepet.setCursor(satir);
    if (cxGrid2->odakSutunu() == u"SEC") {
        SecimDegistir(satir);
        return;
    }
    // The reload callback drops SepetYenile's result.
    SepetBaglami b { &m_bagc, &m_sbilgi, &m_sepet, [this] { SepetYenile(); }, m_d.ssepet->window() };
    SepetSatiriniDegistir(b, satir);
}

void SepetSayfasi::SatirSil()
{
    const int satir = cxGrid2->odakSatiri();
    const int sira = m_sepet.columnIndex(u"SIRANO");
    if (satir < 0 || satir >= m_sepet.rowCount() || sira < 0)
        return;
    m_sepet.setCursor(satir);
    QWidget *pencere = m_d.ssepet->window();
    // The default answer is "No".
    if (!SoruSor(QStringLiteral("Satırı silmek istiyor musunuz "), Dugme::Hayir, pencere))
        return;
    auto metin = [&](QStringView ad) {
        const int c = m_sepet.columnIndex(ad);
        return c < 0 ? QString() : m_sepet.asString(satir, c);
    };
    const qint32 sirano = qint32(m_sepet.asInt(satir, sira));
    // The server gets "BARKOD-STOKADI" with the deletion, empty parts if a column is missing.
    const QString aciklama = metin(u"BARKOD") + QLatin1Char('-') + metin(u"STOKADI");
    // This uses the main connection m_bagc, not a clone.
    if (!BaglantiKontrol(m_bagc, true))
        return;
    try {
        TServerMethods1Client proxy(&m_bagc);
        proxy.SepetSatirSil(m_sbilgi.KopyaVer(), sirano, aciklama);
    } catch (...) {
        m_bagc.close();
        GenelHataRaporu(std::current_exception());
        return;
    }
    m_bagc.close();
    SepetYenile();
    BilgiGoster(QStringLiteral("Satır silindi !"), pencere);
}

void SepetSayfasi::HepsiniSil()
{
    if (!DoluMu(m_sepet))
        return;
    QWidget *pencere = m_d.ssepet->window();
    if (!SoruSor(QStringLiteral("Tüm Sepeti Silmek İstiyor musunuz "), Dugme::Hayir, pencere))
        return;
    if (!BaglantiKontrol(m_bagc, true))
        return;
    try {
        TServerMethods1Client proxy(&m_bagc);
        proxy.SepetHepsiniSil(m_sbilgi.KopyaVer());
    } catch (...) {
        m_bagc.close();
        GenelHataRaporu(std::current_exception());
        return;
    }
    // The message is shown before the connection closes and the basket reloads.
    BilgiGoster(QStringLiteral("Sepet Silindi !"), pencere);
    m_bagc.close();
    SepetYenile();
}

void SepetSayfasi::KullaniciTipineUyarla(int musteriTipi)
{
    // Kind 3 stops showing DURUM; kinds 1 and 2 show KALAN.
    if (musteriTipi == 3)
        SutunlariSun(*cxGrid2, { u"DURUM" }, false);
    if (musteriTipi == 1 || musteriTipi == 2)
        SutunlariSun(*cxGrid2, { u"KALAN" }, true);
    SutunDuzeni(m_d.ssepet->window()->width());
}

void SepetSayfasi::SutunDuzeni(int pencereGenisligi)
{
    AgirlikliYaDaSigdir(*cxGrid2, pencereGenisligi);
}
