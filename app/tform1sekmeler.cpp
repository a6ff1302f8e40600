// The main window's construction: banner strip, tabs, status legend, bottom strip.
#include "app/tform1.h"

#include "account/bakiyeacici.h"
#include "account/cariekstre.h"
#include "account/oncekisiparisler.h"
#include "account/ttumsiparisler.h"
#include "app/common/durumaciklamasi.h"
#include "catalogue/duyurusayfasi.h"
#include "catalogue/onecikanliste.h"
#include "catalogue/sepetegiris.h"
#include "catalogue/sepetsayfasi.h"
#include "catalogue/stoklistesi.h"
#include "platform/kayanserit.h"
#include "promo/sekmerozeti.h"
#include "promo/tanitimyukleyici.h"
#include "rep/tseccari.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

void TForm1::sekmeleriKur(QVBoxLayout *dikey)
{
    // Scaled contents stretch whatever banner image arrives over the whole strip above the tabs.
    RxGIFAnimator2 = new QLabel(this);
    RxGIFAnimator2->setObjectName(QStringLiteral("RxGIFAnimator2"));
    RxGIFAnimator2->setScaledContents(true);
    RxGIFAnimator2->setFixedHeight(0); // until a banner arrives
    dikey->addWidget(RxGIFAnimator2);

    sPageControl1 = new RozetliSekmeler(this);
    sPageControl1->setObjectName(QStringLiteral("sPageControl1"));
    sPageControl1->cubuk()->setSekmeBoyu({ 120, 45 });
    // One row per page: the TForm1 field that receives the page, its object name and its tab
    // title. The rows' order is the tabs' order, so Stok Listesi is index 0.
    const struct
    {
        QWidget *TForm1::*alan;
        const char *ad;
        QString baslik;
    } sekmeler[] = {
        { &TForm1::sstoklistesi, "sstoklistesi", QStringLiteral("Stok Listesi") },
        { &TForm1::ssepet, "ssepet", QStringLiteral("Sepet") },
        { &TForm1::sonceki, "sonceki", QStringLiteral("Önceki Siparişler") },
        { &TForm1::sccariekstre, "sccariekstre", QStringLiteral("Cari Ekstre") },
        { &TForm1::syeniler, "syeniler", QStringLiteral("Yeni Stoklar") },
        { &TForm1::skampanyali, "skampanyali", QStringLiteral("Kampanyalı Stoklar") },
        { &TForm1::sTabSheetduyuru, "sTabSheetduyuru", QStringLiteral("Duyurular") },
        { &TForm1::sTabbakiyeler, "sTabbakiyeler", QStringLiteral("Bakiyeler") },
    };
    for (const auto &s : sekmeler) {
        auto *sayfa = new QWidget(sPageControl1);
        sayfa->setObjectName(QString::fromLatin1(s.ad));
        // The page is stored through the member pointer, so the first row fills sstoklistesi.
        // sayfalariKur later hands these fields to the page objects, so they must be set before it
        // runs.
        this->*s.alan = sayfa;
        sPageControl1->addTab(sayfa, s.baslik);
    }
    // Stretch factor 1 gives the tabs all the vertical space that the fixed-height strips above
    // and below leave over.
    dikey->addWidget(sPageControl1, 1);
}

void TForm1::sayfalariKur()
{
    // This runs last in tasarimKur because each page object receives widgets built earlier: the
    // search field, buttons, busy indicators and tab pages. Before that point those fields would
    // still be null.
    stokListesi = new StokListesi(
        bagc, sbilgi, { araedit, SpeedButton2, SpeedButton1, gifstokara, sPageControl1, sstoklistesi }, this);
    sepetSayfasi = new SepetSayfasi(bagc, sbilgi, sepet, { araedit, sPageControl1, ssepet }, this);
    m_sepetIzgarasi.izgara = sepetSayfasi->cxGrid2;
    yeniStoklar
        = new OneCikanListe(OneCikanListe::Tur::Yeniler, bagc, sbilgi, { gifyeniler, sPageControl1, syeniler }, this);
    kampanyaliStoklar = new OneCikanListe(OneCikanListe::Tur::Kampanyali, bagc, sbilgi,
                                          { gifkampanyali, sPageControl1, skampanyali }, this);
    duyuruSayfasi = new DuyuruSayfasi(bagc, { gifduyuru, sTabSheetduyuru }, this);
    oncekiSiparisler = new OncekiSiparisler(bagc, sbilgi, { gifoncekiler, sonceki }, this);
    cariEkstre = new CariEkstre(bagc, sbilgi, { gifekstre, sccariekstre }, this);
    bakiyeSekmesi = new BakiyeSekmesi(bagc, sbilgi, sTabbakiyeler);

    // The outstanding balances from the other lists.
    for (QAction *eylem : { oncekiSiparisler->siparisBakiyeleri, stokListesi->siparisBakiyeleriEylemi }) {
        // Both actions open the same balances dialog. They are enabled here, once they have a
        // handler.
        connect(eylem, &QAction::triggered, this, [this] { SiparisBakiyeleriniAc(bagc, sbilgi, this); });
        eylem->setEnabled(true);
    }
    // The setter is called on the class, not on an instance, so Tseccari shows customer balances
    // through CariBakiyeleriniAc.
    Tseccari::setBakiyeleriGoster(CariBakiyeleriniAc);

    // The order movements: every item from the previous orders, the focused one from the stock list.
    connect(oncekiSiparisler->tumSiparisler, &QAction::triggered, this,
            [this] { TumSiparisleriAc(bagc, sbilgi, 0, this); });
    oncekiSiparisler->tumSiparisler->setEnabled(true);
    stokListesi->setSiparisleriGoster([this](int stokno) { TumSiparisleriAc(bagc, sbilgi, stokno, this); });

    // Every list's rows go into the one basket through the same dialog.
    auto sepeteEkle = [this](StokKaynagi kaynak) {
        return [this, kaynak](ResultTable &liste, int satir) {
            // Each add packs pointers to the connection, session info and basket, together with
            // SepetYenile. That lets the basket page refresh after a row goes in.
            SepetBaglami b { &bagc, &sbilgi, &sepet, [this] { SepetYenile(); }, this };
            ListedenSepeteEkle(b, kaynak, liste, satir);
        };
    };
    stokListesi->setSepeteEkle(sepeteEkle(StokKaynagi::StokListesi));
    // Each highlighted list reports its own source through kaynak(), so one loop serves both
    // lists.
    for (OneCikanListe *liste : { yeniStoklar, kampanyaliStoklar })
        liste->setSepeteEkle(sepeteEkle(liste->kaynak()));
    duyuruSayfasi->setAnahtarKelime([this](const QString &anahtar) { AnahtarKelimeyiAc(anahtar); });

    // Tanitim receives the banner, ticker and bottom-strip widgets and several tab pages, so all
    // of them must already exist.
    tanitim = new Tanitim(bagc, sbilgi, _acilisadet, _acilisgoruldu,
                          { kayanyazi, RxGIFAnimator1, RxGIFAnimator2, Panel5, RealTimeMarquee1, Image3, sPageControl1,
                            ssepet, syeniler, skampanyali, sTabSheetduyuru, sTabbakiyeler },
                          this);
    // A QPointer is captured instead of this. If the window is gone when Tanitim calls back,
    // AnaBilgiAl gets a null pointer rather than a dangling one.
    tanitim->setAnaBilgiAl([pencere = QPointer<TForm1>(this)] { AnaBilgiAl(pencere); });
    tanitim->setAnahtarKelime([this](const QString &anahtar) { AnahtarKelimeyiAc(anahtar); });

    // Every time one of these pages becomes the current one.
    connect(sPageControl1, &QTabWidget::currentChanged, this, [this] {
        // Tells the newly shown page that it is visible. The stock list and balances tabs have no
        // branch here and get no call.
        QWidget *sayfa = sPageControl1->currentWidget();
        if (sayfa == ssepet)
            sepetSayfasi->SayfaGosterildi();
        else if (sayfa == syeniler)
            yeniStoklar->SayfaGosterildi();
        else if (sayfa == skampanyali)
            kampanyaliStoklar->SayfaGosterildi();
        else if (sayfa == sTabSheetduyuru)
            duyuruSayfasi->SayfaGosterildi();
        else if (sayfa == sonceki)
            oncekiSiparisler->SayfaGosterildi();
        else if (sayfa == sccariekstre)
            cariEkstre->SayfaGosterildi();
    });
}

void TForm1::durumAciklamasiKur(QVBoxLayout *dikey)
{
    // DurumAciklamasi returns the legend widget, which sits between the tabs and the bottom strip.
    Panel3 = DurumAciklamasi(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    dikey->addWidget(Panel3);
}

void TForm1::altSeritKur(QVBoxLayout *dikey)
{
    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    // The strip is fixed at 40 pixels, the same height as the ticker inside it.
    Panel5->setFixedHeight(40);
    auto *ic = new QVBoxLayout(Panel5);
    ic->setContentsMargins(0, 0, 0, 0);
    ic->setSpacing(0);
    // The bottom banner scrolls above the ticker once the server sends one.
    RealTimeMarquee1 = new KayanSerit(Panel5);
    RealTimeMarquee1->setObjectName(QStringLiteral("RealTimeMarquee1"));
    RealTimeMarquee1->setSpacing(5);
    RealTimeMarquee1->setVisible(false);
    ic->addWidget(RealTimeMarquee1);
    // Image3 is parented to the strip but never put into its layout. It starts hidden and is
    // handed to Tanitim.
    Image3 = new QLabel(Panel5);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setVisible(false);
    kayanyazi = new KayanSerit(Panel5);
    kayanyazi->setObjectName(QStringLiteral("kayanyazi"));
    kayanyazi->setSpacing(5);
    kayanyazi->setFixedHeight(40);
    QFont yazi;
    // The first of these families found on the system is used, so the ticker looks alike across
    // platforms.
    yazi.setFamilies({ QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") });
    // 24-pixel text fits inside the ticker's fixed 40-pixel height.
    yazi.setPixelSize(24);
    kayanyazi->setFont(yazi);
    ic->addWidget(kayanyazi);
    dikey->addWidget(Panel5);
}
