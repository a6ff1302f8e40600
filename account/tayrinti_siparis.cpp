/*
 * Shows one order in a modal dialog: a grid over sepet with the shared order-detail columns, a
 * SiparisDipPaneli footer and two buttons. Yukle fills sepet from SiparisAyrintisi2 and the footer
 * record asagi from SiparisAytintisiDip. SepetHesapla then computes the totals from the lines on
 * the client and fills the footer.
 */
#include "account/tayrinti_siparis.h"

#include "account/ayrintipenceresi.h"
#include "account/hesaplar.h"
#include "account/siparisdippaneli.h"
#include "account/siparissutunlari.h"
#include "app/common/excelkaydet.h"
#include "app/common/tablo.h"
#include "platform/grid/izgara.h"
#include "server/tservermethods1client.h"

#include <QHBoxLayout>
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

    dip = new SiparisDipPaneli(this);
    dikey->addWidget(dip);
    // These members are aliases of the footer panel's own widgets; the panel owns them, so they
    // live exactly as long as dip.
    toplamlbl = dip->toplamlbl;
    indirimlbl = dip->indirimlbl;
    aratoplamlbl = dip->aratoplamlbl;
    vergilbl = dip->vergilbl;
    geneltoplamlbl = dip->geneltoplamlbl;
    durumlbl = dip->durumlbl;
    teslimcinsilbl = dip->teslimcinsilbl;
    kargocinsilbl = dip->kargocinsilbl;
    kargolbl = dip->kargolbl;
    verenlbl = dip->verenlbl;
    sizinmesaj = dip->sizinmesaj;
    bizimmesaj = dip->bizimmesaj;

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
    // Clears the grid's pointer to sepet before that member is destroyed; the grid itself goes
    // only later, in the QDialog base destructor.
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
        // Done inside the call, right after the load, so the formatting runs only when the lines
        // arrived.
        OndalikBicimle(sepet);
    });
    ayrinti::yukle(m_bagc, [&](TServerMethods1Client &p) { asagi.Kopyala(*p.SiparisAytintisiDip(0, idno)); });
    // Runs even when both loads failed; the totals then come from an empty sepet.
    SepetHesapla();
}

void Tayrinti_siparis::SepetHesapla()
{
    // The totals are summed from the lines shown rather than taken from the server.
    dip->toplamlariGoster(SiparisToplamiHesapla(sepet));
    dip->bilgileriGoster(asagi, true);
    ayrinti::yerlestir(this, parentWidget(), 50);
}
