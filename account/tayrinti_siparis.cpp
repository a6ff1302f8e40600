#include "account/tayrinti_siparis.h"

#include "account/ayrintipenceresi.h"
#include "account/hesaplar.h"
#include "account/siparissutunlari.h"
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
    izgara->setSutunlar(SiparisAyrintisiSutunlari());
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
