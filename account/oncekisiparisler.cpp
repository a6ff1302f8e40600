/*
 * Builds the grid from a fixed column table and loads ONCEKILER on a worker through SekmeYukleme
 * each time SayfaGosterildi is called. The UI thread then fits the columns. The grid views
 * ONCEKILER directly. SiparisiIncele, reached from the context menu or a double-click, opens the
 * focused order by its IDNO.
 */
#include "account/oncekisiparisler.h"

#include "account/tayrinti_siparis.h"
#include "app/common/baglantikontrol.h"
#include "app/common/sekmeyukleme.h"
#include "app/common/tablo.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/records/baglantiu.h"
#include "server/tservermethods1client.h"

#include <QMenu>
#include <QVBoxLayout>

namespace {

std::vector<IzgaraSutunu> sutunlar()
{
    // Each entry gives the field, the caption, whether it is shown at first, and whether the
    // column chooser offers it. CARIKOD and CARIADI start hidden but are offered; the entries with
    // both flags false are not offered.
    const struct
    {
        const char *alan;
        const char *baslik;
        bool gorunur;
        bool sunulur;
    } liste[] = {
        { "CARINO", "", false, false },
        { "IDNO", "Sipariş No", true, true },
        { "TARIH", "Tarih", true, true },
        { "KUR", "Kur", false, false },
        { "KURTL", "Kur TL", false, false },
        { "VERENIDNO", "", false, false },
        { "KARGO", "Kargo Türü", true, true },
        { "TESLIM", "Teslim", true, true },
        { "VEREN", "Veren", true, true },
        { "CARIKOD", "Cari Kod", false, true },
        { "CARIADI", "Cari Adı", false, true },
        { "VERGI", "Vergi Tutarı", true, true },
        { "NETTUTAR", "Net Tutar", true, true },
        { "TUTAR", "Tutar", true, true },
        { "DURUM", "Durum", true, true },
        { "KARGOADI", "Kargo Adı", true, true },
        { "VERENINNOTU", "Verenin Notu", true, true },
        { "ALANNOTU", "Alanın Notu", true, true },
    };
    std::vector<IzgaraSutunu> s;
    for (const auto &k : liste) {
        const QString alan = QString::fromLatin1(k.alan);
        // Only the two note columns wrap their text; yuklemeBitti later gives both a fixed width.
        const bool not_ = alan == u"VERENINNOTU" || alan == u"ALANNOTU";
        s.push_back(IzgaraSutunu::Alan(k.alan, QString::fromUtf8(k.baslik), 1, k.gorunur,
                                       not_ ? Sunum::SarmaliMetin : Sunum::Metin, k.sunulur));
    }
    // Index 1 is IDNO, so this depends on the table's order: moving entries changes which column
    // does the counting.
    s[1].ozet = Ozet::Sayi; // the footer counts the orders
    return s;
}

} // namespace

OncekiSiparisler::OncekiSiparisler(Connection &bagc, TSonucBilgisi &sbilgi, Denetimler denetimler, QObject *parent)
    : QObject(parent)
    , m_bagc(bagc)
    , m_sbilgi(sbilgi)
    , m_d(denetimler)
{
    grideKur();
    // Arguments in order: the busy indicator, the grid, the worker fetch, the UI-thread finish,
    // the owner, and a UI-thread step that copies the session's customer number before each fetch.
    m_yukleme = SekmeYukleme::izgaraIcin(
        m_d.gifoncekiler, izgara, [this] { return getir(); }, [this](bool) { yuklemeBitti(); }, this,
        [this] { m_carino = m_sbilgi.FCARINO; });
    connect(m_yukleme, &SekmeYukleme::bitti, this, &OncekiSiparisler::yuklendi);
}

OncekiSiparisler::~OncekiSiparisler() = default;

void OncekiSiparisler::grideKur()
{
    izgara = new Izgara(m_d.sonceki);
    izgara->setObjectName(QStringLiteral("cxGridonceki"));
    auto *yerlesim = new QVBoxLayout(m_d.sonceki);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(izgara);
    izgara->setSutunlar(sutunlar());
    izgara->setSatirYuksekligi(40);
    izgara->setBaslikYuksekligi(40);
    izgara->setAltBilgiGorunur(true);
    izgara->setSutunSecici(true);
    izgara->setTablo(&ONCEKILER);

    popup = new QMenu(izgara);
    popup->setObjectName(QStringLiteral("PopupMenuonceki"));
    siparisiIncele = popup->addAction(QStringLiteral("Siparişi İncele"), this, &OncekiSiparisler::SiparisiIncele);
    popup->addSeparator();
    siparisBakiyeleri = popup->addAction(QStringLiteral("Sipariş Bakiyeleriniz"));
    popup->addSeparator();
    tumSiparisler = popup->addAction(QStringLiteral("Tüm Siparişler"));
    siparisBakiyeleri->setEnabled(false);
    tumSiparisler->setEnabled(false);
    izgara->setBaglamMenusu(popup);
    connect(izgara, &Izgara::satirCiftTiklandi, this, [this] { SiparisiIncele(); });
}

void OncekiSiparisler::SayfaGosterildi()
{
    m_yukleme->Yukle();
}

bool OncekiSiparisler::yukleniyor() const
{
    return m_yukleme->yukleniyor();
}

bool OncekiSiparisler::getir()
{
    auto baglanti = m_bagc.clone();
    // The check shows no message. A return of true means the load failed, which is what yuklendi
    // carries.
    if (!BaglantiKontrol(*baglanti, false))
        return true;
    try {
        TServerMethods1Client proxy(baglanti.get());
        ONCEKILER.loadPacket(std::move(*proxy.OncekiSiparisler(m_carino)));
    } catch (const std::exception &) {
        baglanti->close();
        return true;
    }
    // Decimal formatting runs here on the worker, before the connection closes, so yuklemeBitti
    // only has to size the columns.
    OndalikBicimle(ONCEKILER);
    baglanti->close();
    return false;
}

void OncekiSiparisler::yuklemeBitti()
{
    izgara->enIyiGenislikUygula();
    // This is set after the best fit, so the fixed 200 px for the wrapped notes replaces the
    // fitted widths.
    izgara->setSutunGenisligi(u"VERENINNOTU", 200);
    izgara->setSutunGenisligi(u"ALANNOTU", 200);
}

void OncekiSiparisler::SiparisiIncele()
{
    const int satir = izgara->odakSatiri();
    const int c = ONCEKILER.columnIndex(u"IDNO");
    // Nothing opens without a focused row, without IDNO in the packet, or with the grid not bound.
    if (satir < 0 || c < 0 || !izgara->bagli())
        return;
    // The detail window gets the shared connection, the session record, and the grid's top-level
    // window as its owner.
    Tayrinti_siparis::Ac(m_bagc, m_sbilgi, qint32(ONCEKILER.asInt(satir, c)), izgara->window());
}
