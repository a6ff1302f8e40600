#include "account/tayrinti_siparis.h"

#include "account/ayrintipenceresi.h"
#include "account/hesaplar.h"
#include "app/common/excelkaydet.h"
#include "app/common/para.h"
#include "app/common/tablo.h"
#include "platform/grid/izgara.h"
#include "server/tservermethods1client.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::vector<IzgaraSutunu> satirSutunlari()
{
    std::vector<IzgaraSutunu> s;
    const struct
    {
        const char *alan;
        const char *baslik;
        int agirlik;
    } gorunen[] = {
        { "VERILISTARIHI", "Sipariş Tarihi", 1 },
        { "BARKOD", "Barkod", 2 },
        { "FINISHKOD", "FinishKod", 2 },
        { "OEMNO", "OEMNo", 2 },
        { "STOKADI", "Stok Açıklama", 3 },
        { "MIKTAR", "Miktar", 1 },
        { "BIRIMFIYAT", "Birim Fiyat", 1 },
        { "TUTAR", "Tutar", 1 },
        { "INDIRIMYAZI", "İn.Oranı%", 2 },
        { "NETBIRIMFIYAT", "Net Fiyat", 1 },
        { "KDV", "", 1 },
        { "VERGITUTARI", "Vergi Tutarı", 1 },
        { "NETTUTAR", "Net Tutar", 1 },
        { "VEREN", "Veren", 1 },
        { "TESLIMEDILEN", "Teslim Edilen", 1 },
        { "KALAN", "Kalan Bakiye", 1 },
    };
    for (const auto &k : gorunen) {
        s.push_back(IzgaraSutunu::Alan(k.alan, QString::fromUtf8(k.baslik), k.agirlik, true));
        const QString alan = s.back().alan;
        if (alan == u"INDIRIMYAZI")
            s.back().sunum = Sunum::OrtaliMetin;
        else if (alan == u"VERILISTARIHI")
            s.back().ozet = Ozet::Sayi;
        else if (alan == u"MIKTAR" || alan == u"KALAN")
            s.back().ozet = Ozet::Toplam;
    }
    const std::pair<const char *, const char *> sunulan[] = {
        { "SIPARISNO", "Sipariş No" },
        { "TARIH", "Tarih" },
        { "INDIRIMORANI1", "İn.Oranı%" },
        { "INDIRIMORANI2", "" },
        { "INDIRIMORANI3", "" },
        { "INDIRIMORANI4", "" },
        { "KUR", "Kur" },
        { "SAAT", "Saat" },
        { "ACIKLAMA", "Açıklama" },
        { "OEM1", "" },
        { "OEM2", "" },
        { "OEM3", "" },
        { "OEM4", "" },
        { "DIGERADI", "" },
        { "DPKOD", "" },
        { "MARKA", "Marka" },
        { "MODEL", "Model" },
        { "ANAGRUP", "Ana Grup" },
        { "OZELKOD", "Özel Kod" },
        { "PKOD", "" },
    };
    for (const auto &[alan, baslik] : sunulan)
        s.push_back(IzgaraSutunu::Alan(alan, QString::fromUtf8(baslik), 1, false));
    const std::pair<const char *, const char *> sunulmayan[] = {
        { "SIRANO", "" },
        { "CARINO", "" },
        { "AKTAR", "" },
        { "STOKNO", "" },
        { "INDIRIMTUTAR", "İndirim Tutar" },
        { "KURTL", "" },
        { "VERENIDNO", "" },
        { "TESLIMID", "" },
        { "KARGOID", "" },
        { "IDNO", "" },
        { "VERENSIRANO", "" },
        { "CARIKOD", "Cari Kod" },
        { "CARIADI", "Cari Adı" },
        { "STOK_STOKNO", "" },
        { "URETICIKODU", "" },
        { "TESLIM", "" },
        { "KARGO", "" },
    };
    for (const auto &[alan, baslik] : sunulmayan)
        s.push_back(IzgaraSutunu::Alan(alan, QString::fromUtf8(baslik), 1, false, Sunum::Metin, false));
    return s;
}

} // namespace

Tayrinti_siparis::Tayrinti_siparis(Connection &bagc, const TSonucBilgisi &sbilgi, QWidget *parent)
    : QDialog(parent)
    , m_bagc(bagc)
    , m_sbilgi(sbilgi)
{
    setObjectName(QStringLiteral("Tayrinti_siparis"));
    setWindowTitle(QStringLiteral("Sipariş Ayrıntısı"));

    auto *dikey = new QVBoxLayout(this);
    izgara = new Izgara(this);
    izgara->setObjectName(QStringLiteral("cxGridsiparis"));
    izgara->setSutunlar(satirSutunlari());
    izgara->setAltBilgiGorunur(true);
    izgara->setSutunSecici(true);
    izgara->setTablo(&sepet);
    dikey->addWidget(izgara, 1);
    // The weighted widths whatever the window's width.
    connect(izgara, &Izgara::boyutDegisti, izgara, &Izgara::agirlikliGenislikUygula);

    auto *alt = new QHBoxLayout;
    auto *bilgiKutusu = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    auto *bilgiFormu = new QFormLayout(bilgiKutusu);
    durumlbl = ayrinti::degerSatiri(bilgiFormu, QStringLiteral("Sipariş Durumu:"), "durumlbl");
    teslimcinsilbl = ayrinti::degerSatiri(bilgiFormu, QStringLiteral("Teslim Cinsi:"), "teslimcinsilbl");
    kargocinsilbl = ayrinti::degerSatiri(bilgiFormu, QStringLiteral("Kargo Cinsi:"), "kargocinsilbl");
    kargolbl = ayrinti::degerSatiri(bilgiFormu, QStringLiteral("Kargo:"), "kargolbl");
    verenlbl = ayrinti::degerSatiri(bilgiFormu, QStringLiteral("Veren:"), "verenlbl");
    alt->addWidget(bilgiKutusu, 2);

    auto notKutusu = [this, alt](const QString &baslik, const char *ad) {
        auto *kutu = new QGroupBox(baslik, this);
        auto *y = new QVBoxLayout(kutu);
        auto *memo = new QPlainTextEdit(kutu);
        memo->setObjectName(QString::fromLatin1(ad));
        memo->setReadOnly(true);
        y->addWidget(memo);
        alt->addWidget(kutu, 3);
        return memo;
    };
    sizinmesaj = notKutusu(QStringLiteral("Mesajınız:"), "sizinmesaj");
    bizimmesaj = notKutusu(QStringLiteral("Siparişi Alanın Notu:"), "bizimmesaj");

    auto *tutarKutusu = new QGroupBox(QStringLiteral("Tutar"), this);
    auto *tutarFormu = new QFormLayout(tutarKutusu);
    toplamlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Toplam:"), "toplamlbl");
    indirimlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("İndirim Toplam:"), "indirimlbl");
    aratoplamlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Ara Toplam:"), "aratoplamlbl");
    vergilbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Vergi:"), "vergilbl");
    geneltoplamlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Genel Toplam:"), "geneltoplamlbl");
    for (QLabel *l : { toplamlbl, indirimlbl, aratoplamlbl, vergilbl, geneltoplamlbl })
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    alt->addWidget(tutarKutusu, 2);
    dikey->addLayout(alt);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    excelkaydet = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    excelkaydet->setObjectName(QStringLiteral("excelkaydet"));
    kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    dugmeler->addWidget(excelkaydet);
    dugmeler->addWidget(kapat);
    dikey->addLayout(dugmeler);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(excelkaydet, &QPushButton::clicked, this,
            [this] { ExcelKaydet(this, QStringLiteral("Sipariş Ayrıntısı"), *izgara); });
}

Tayrinti_siparis::~Tayrinti_siparis()
{
    izgara->setTablo(nullptr);
}

void Tayrinti_siparis::Ac(Connection &bagc, const TSonucBilgisi &sbilgi, qint32 idno, QWidget *parent)
{
    Tayrinti_siparis pencere(bagc, sbilgi, parent);
    pencere.Yukle(idno);
    pencere.exec();
}

void Tayrinti_siparis::Yukle(qint32 idno)
{
    const qint32 carino = m_sbilgi.FCARINO;
    ayrinti::yukle(m_bagc, [&](TServerMethods1Client &p) {
        sepet.loadPacket(std::move(*p.SiparisAyrintisi2(carino, idno)));
        OndalikBicimle(sepet);
    });
    ayrinti::yukle(m_bagc, [&](TServerMethods1Client &p) { asagi.Kopyala(*p.SiparisAytintisiDip(0, idno)); });
    SepetHesapla();
}

void Tayrinti_siparis::SepetHesapla()
{
    const SiparisToplami t = SiparisToplamiHesapla(sepet);
    toplamlbl->setText(ParaBicimle(t.toplam));
    indirimlbl->setText(ParaBicimle(t.indirim));
    aratoplamlbl->setText(ParaBicimle(t.araToplam));
    vergilbl->setText(ParaBicimle(t.vergi));
    geneltoplamlbl->setText(ParaBicimleIkiBasamak(t.genelToplam));

    durumlbl->setText(asagi.FDurumu);
    teslimcinsilbl->setText(asagi.FTeslimCinsi);
    kargocinsilbl->setText(asagi.FKargoCinsi);
    kargolbl->setText(asagi.FKargo);
    verenlbl->setText(asagi.FVeren);
    sizinmesaj->setPlainText(asagi.FSizinMesaj);
    QString not_ = asagi.FBizimMesaj;
    if (!asagi.FSaticiNotu.trimmed().isEmpty()) {
        for (const QString &satir :
             { QStringLiteral("----------------------"), QStringLiteral("Satıcı Notu:"), asagi.FSaticiNotu })
            not_ += (not_.isEmpty() ? QString() : QStringLiteral("\n")) + satir;
    }
    bizimmesaj->setPlainText(not_);
    ayrinti::yerlestir(this, parentWidget(), 50);
}
