/*
 * Builds the statement grid on the given widget and fetches the statement into EKSTRE on a worker
 * through SekmeYukleme. After each fetch, the UI thread writes the running balance, formats the
 * decimals and fits the columns. The grid views EKSTRE directly. SayfaGosterildi starts a load,
 * and yuklendi passes on the loader's end. The context menu and a double-click both lead to
 * HareketIncele, which opens a detail window chosen by the movement's type name.
 */
#include "account/cariekstre.h"

#include "account/hesaplar.h"
#include "account/tayrinti_fatura.h"
#include "account/tayrinti_tahsilat.h"
#include "app/common/baglantikontrol.h"
#include "app/common/sekmeyukleme.h"
#include "app/common/tablo.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/records/baglantiu.h"
#include "server/tservermethods1client.h"

#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

IzgaraSutunu sutun(const char *alan, const QString &baslik, Qt::Alignment hiza = {}, bool gorunur = true)
{
    // The one flag sets both visibility and whether the column chooser offers the column, so the
    // hidden columns here are never offered.
    IzgaraSutunu s = IzgaraSutunu::Alan(alan, baslik, 1, gorunur, Sunum::Metin, gorunur);
    s.hiza = hiza;
    return s;
}

} // namespace

CariEkstre::CariEkstre(Connection &bagc, TSonucBilgisi &sbilgi, Denetimler denetimler, QObject *parent)
    : QObject(parent)
    , m_bagc(bagc)
    , m_sbilgi(sbilgi)
    , m_d(denetimler)
{
    grideKur();
    // Arguments in order: the busy indicator, the grid, the worker fetch, the UI-thread finish,
    // the owner, and a UI-thread step before each fetch that copies the session's customer number
    // for the worker to read.
    m_yukleme = SekmeYukleme::izgaraIcin(
        m_d.gifekstre, izgara, [this] { return getir(); }, [this](bool) { yuklemeBitti(); }, this,
        [this] { m_carino = m_sbilgi.FCARINO; });
    connect(m_yukleme, &SekmeYukleme::bitti, this, &CariEkstre::yuklendi);
}

CariEkstre::~CariEkstre() = default;

void CariEkstre::grideKur()
{
    izgara = new Izgara(m_d.sccariekstre);
    izgara->setObjectName(QStringLiteral("cxGridekstre"));
    auto *yerlesim = new QVBoxLayout(m_d.sccariekstre);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(izgara);

    std::vector<IzgaraSutunu> s;
    // CARINO and IDNO are hidden but kept as columns; HareketIncele reads IDNO from the table.
    s.push_back(sutun("CARINO", {}, {}, false));
    s.push_back(sutun("TARIH", QStringLiteral("Tarih"), Qt::AlignLeft));
    s.push_back(sutun("TURADI", QStringLiteral("Tür Adı"), Qt::AlignLeft));
    s.push_back(sutun("EVRAK", QStringLiteral("Evrak No"), Qt::AlignLeft));
    s.push_back(sutun("BORC", QStringLiteral("Borç"), Qt::AlignRight));
    s.back().ozet = Ozet::Toplam;
    s.push_back(sutun("ALACAK", QStringLiteral("Alacak"), Qt::AlignRight));
    s.back().ozet = Ozet::Toplam;
    s.push_back(sutun("KUR", QStringLiteral("Kur"), Qt::AlignLeft));
    s.push_back(sutun("BAKIYE", QStringLiteral("Bakiye"), Qt::AlignRight));
    // D holds the side letter that BakiyeHesapla writes, centred under an empty caption.
    s.push_back(sutun("D", {}, Qt::AlignHCenter));
    s.push_back(sutun("IDNO", {}, {}, false));
    s.push_back(sutun("ACIKLAMA", QStringLiteral("Açıklama"), Qt::AlignLeft));
    izgara->setSutunlar(std::move(s));
    izgara->setSatirYuksekligi(40);
    izgara->setBaslikYuksekligi(40);
    izgara->setAltBilgiGorunur(true);
    // The running balance follows the server's order; any other order would make it meaningless.
    izgara->setSiralanabilir(false);
    izgara->setTablo(&EKSTRE);

    popup = new QMenu(izgara);
    popup->setObjectName(QStringLiteral("PopupMenuekstre"));
    hareketIncele = popup->addAction(QStringLiteral("Hareket İncele"), this, &CariEkstre::HareketIncele);
    izgara->setBaglamMenusu(popup);
    connect(izgara, &Izgara::satirCiftTiklandi, this, [this] { HareketIncele(); });
}

void CariEkstre::SayfaGosterildi()
{
    m_yukleme->Yukle();
}

bool CariEkstre::yukleniyor() const
{
    return m_yukleme->yukleniyor();
}

bool CariEkstre::getir()
{
    // The worker uses a cloned connection, checked without a message (false). A return of true
    // means failure, which is what yuklendi carries.
    auto baglanti = m_bagc.clone();
    if (!BaglantiKontrol(*baglanti, false))
        return true;
    try {
        TServerMethods1Client proxy(baglanti.get());
        EKSTRE.loadPacket(std::move(*proxy.CariEkstreVer(m_carino)));
    } catch (const std::exception &) {
        baglanti->close();
        return true;
    }
    baglanti->close();
    return false;
}

void CariEkstre::yuklemeBitti()
{
    // Over whatever the table holds: after a failed fetch, the last rows received.
    BakiyeHesapla(EKSTRE);
    // Formatting and the best-fit widths come after the balance is written, so the widths measure
    // the final, formatted values.
    OndalikBicimle(EKSTRE);
    izgara->enIyiGenislikUygula();
}

void CariEkstre::HareketIncele()
{
    const int satir = izgara->odakSatiri();
    // With no focused row, or a grid not bound to a table, there is nothing to read.
    if (satir < 0 || !izgara->bagli())
        return;
    const int cTur = EKSTRE.columnIndex(u"TURADI");
    const int cId = EKSTRE.columnIndex(u"IDNO");
    // If either column is missing from the received packet, nothing opens.
    if (cTur < 0 || cId < 0)
        return;
    const QString turAdi = EKSTRE.asString(satir, cTur);
    const qint32 idno = qint32(EKSTRE.asInt(satir, cId));
    QWidget *sahip = izgara->window();
    // Example: "Tahsilat" opens the collection detail by IDNO. "Satış Faturası" holds "Fatura" and
    // opens the invoice detail, which also gets the session record.
    switch (HareketSinifi(turAdi)) {
    case HareketTuru::Tahsilat:
        Tayrinti_tahsilat::Ac(m_bagc, idno, sahip);
        break;
    case HareketTuru::Fatura:
        Tayrinti_fatura::Ac(m_bagc, m_sbilgi, idno, sahip);
        break;
    case HareketTuru::Yok:
        break;
    }
}
