/*
 * Builds the order movements window: one grid with a column chooser and footer, bound to
 * bakiyesepet, plus Excel export and close buttons. TumSiparisleriAc drives it in order: columns
 * adapted to the user kind, the rows fetched once on a cloned connection, the geometry set, then
 * exec. A failed fetch returns before the window appears.
 */
#include "account/ttumsiparisler.h"

#include "account/ayrintipenceresi.h"
#include "account/siparissutunlari.h"
#include "app/common/async.h"
#include "app/common/excelkaydet.h"
#include "app/common/tablo.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Ttumsiparisler::Ttumsiparisler(std::unique_ptr<Connection> bagim, const TSonucBilgisi &bilgi, qint32 stokno,
                               QWidget *parent)
    : QDialog(parent)
    , m_bagim(std::move(bagim))
    , m_bilgi(bilgi)
    , m_stokno(stokno)
{
    setObjectName(QStringLiteral("Ttumsiparisler"));
    setWindowTitle(QStringLiteral("Sipariş Hareketleri"));

    auto *dikey = new QVBoxLayout(this);
    izgara = new Izgara(this);
    izgara->setObjectName(QStringLiteral("cxGridtumsiparisler"));
    izgara->setSutunlar(SiparisHareketiSutunlari());
    izgara->setAltBilgiGorunur(true);
    izgara->setSutunSecici(true);
    izgara->setTablo(&bakiyesepet);
    dikey->addWidget(izgara, 1);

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
            [this] { ExcelKaydet(this, QStringLiteral("Sipariş Hareketleri"), *izgara); });
}

Ttumsiparisler::~Ttumsiparisler()
{
    // The grid is a child widget and outlives bakiyesepet, so it is unbound before the member
    // table is destroyed.
    izgara->setTablo(nullptr);
}

void Ttumsiparisler::KullaniciTipineUyarla()
{
    // Kinds other than 1, 2 and 3 keep the column defaults; each change sets both flags of the
    // column.
    const int tip = m_bilgi.FMusteriTipi;
    if (tip == 1 || tip == 2) {
        izgara->setSutunGorunur(u"ELDEKI", true);
        izgara->setSutunSunulur(u"ELDEKI", true);
    }
    if (tip == 3) {
        izgara->setSutunGorunur(u"DURUM", false);
        izgara->setSutunSunulur(u"DURUM", false);
    }
}

bool Ttumsiparisler::Getir()
{
    try {
        // Opened directly rather than through BaglantiKontrol, so a failure is reported once with
        // no retries; the proxy's inner scope ends before the close.
        m_bagim->open();
        {
            TServerMethods1Client proxy(m_bagim.get());
            bakiyesepet.loadPacket(std::move(*proxy.TumSiparislerVer(m_bilgi.FCARINO, m_stokno)));
        }
        m_bagim->close();
    } catch (...) {
        m_bagim->close();
        GenelHataRaporu(std::current_exception());
        return false;
    }
    OndalikBicimle(bakiyesepet);
    // Fitted to their content: weighted widths leave a year's amounts no room.
    izgara->enIyiGenislikUygula();
    ayrinti::altBilgiyeSigdir(*izgara);
    return true;
}

void Ttumsiparisler::Goster()
{
    QWidget *sahip = parentWidget();
    // Uses the parent's screen first, then the primary one; with neither, the geometry is left
    // alone. A 1920×1080 screen at 0,0 gives 50,50 and 1820×930.
    QScreen *ekran = sahip && sahip->screen() ? sahip->screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect e = ekran->geometry();
    setGeometry(e.x() + 50, e.y() + 50, e.width() - 100, e.height() - 150);
}

void TumSiparisleriAc(Connection &bagc, const TSonucBilgisi &sbilgi, qint32 stokno, QWidget *parent)
{
    Ttumsiparisler pencere(bagc.clone(), sbilgi, stokno, parent);
    pencere.KullaniciTipineUyarla();
    if (!pencere.Getir())
        return;
    pencere.Goster();
    pencere.exec();
}
