/*
 * Shows announcement pictures in a grid on a tab page and loads them through a SekmeYukleme made
 * for that grid, which calls getir when SayfaGosterildi asks it to load. getir fetches the
 * announcement screens over a clone of the connection, builds a fresh three-column table (picture
 * bytes, title, keyword) and loads it into the duyurular table the grid is bound to. The grid
 * shows only the picture column. Double-clicking a row passes that row's keyword to the callback
 * given through setAnahtarKelime.
 */
#include "catalogue/duyurusayfasi.h"

#include "app/common/baglantikontrol.h"
#include "app/common/sekmeyukleme.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/records/resimmetni.h"
#include "server/tservermethods1client.h"

#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Picture column width and row height in pixels.
constexpr int resimGenisligi = 605;
constexpr int satirYuksekligi = 405;

// The column order here (picture, title, keyword) is what getir's column indexes 0, 1 and 2 rely
// on.
ResultTable bosDuyuruTablosu()
{
    ResultTable t;
    for (const auto &[ad, tur] : { std::pair { DuyuruSayfasi::resimAlani, ColumnType::Bytes },
                                   std::pair { DuyuruSayfasi::baslikAlani, ColumnType::String },
                                   std::pair { DuyuruSayfasi::aramaAlani, ColumnType::String } }) {
        ColumnDef c;
        c.name = ad.toString();
        c.type = tur;
        t.addColumn(c);
    }
    t.open();
    return t;
}

IzgaraSutunu sutun(const char *ad, QStringView alan, bool gorunur, Sunum sunum)
{
    IzgaraSutunu s;
    s.ad = QString::fromLatin1(ad);
    s.alan = alan.toString();
    s.gorunur = gorunur;
    // No column is marked sunulur. Only the picture column is visible.
    s.sunulur = false;
    s.sunum = sunum;
    return s;
}

} // namespace

DuyuruSayfasi::DuyuruSayfasi(Connection &bagc, Denetimler denetimler, QObject *parent)
    : QObject(parent)
    , m_bagc(bagc)
    , m_d(denetimler)
{
    // The grid must exist before izgaraIcin, which takes it.
    grideKur();
    m_yukleme = SekmeYukleme::izgaraIcin(
        m_d.gifduyuru, cxGridduyuru, [this] { return getir(); }, {}, this);
    connect(m_yukleme, &SekmeYukleme::bitti, this, &DuyuruSayfasi::yuklendi);
}

DuyuruSayfasi::~DuyuruSayfasi() = default;

void DuyuruSayfasi::grideKur()
{
    cxGridduyuru = new Izgara(m_d.sTabSheetduyuru);
    cxGridduyuru->setObjectName(QStringLiteral("cxGridduyuru"));
    QTreeView *gorunum = cxGridduyuru->gorunum();
    gorunum->setObjectName(QStringLiteral("cxGridduyuruBandedDuyuru"));
    auto *yerlesim = new QVBoxLayout(m_d.sTabSheetduyuru);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(cxGridduyuru);

    cxGridduyuru->setSutunlar({
        sutun("cxGridduyuruBandedDuyuruduyuru", resimAlani, true, Sunum::Resim),
        sutun("cxGridduyuruBandedDuyurubaslik", baslikAlani, false, Sunum::Metin),
        sutun("cxGridduyuruBandedDuyuruarama", aramaAlani, false, Sunum::Metin),
    });
    // A fixed layout of pictures: nothing to sort, filter, choose, move or size.
    cxGridduyuru->setBaslikGorunur(false);
    cxGridduyuru->setSiralanabilir(false);
    cxGridduyuru->setFiltreDugmeleri(false);
    cxGridduyuru->setSutunSecici(false);
    cxGridduyuru->setSatirYuksekligi(satirYuksekligi);
    gorunum->header()->setSectionResizeMode(QHeaderView::Fixed);
    gorunum->header()->setSectionsMovable(false);
    cxGridduyuru->setSutunGenisligi(u"cxGridduyuruBandedDuyuruduyuru", resimGenisligi);
    // The grid is bound to an empty, open table before the first load fills it.
    duyurular = bosDuyuruTablosu();
    cxGridduyuru->setTablo(&duyurular);

    connect(cxGridduyuru, &Izgara::satirCiftTiklandi, this, [this] { satiriAc(); });
}

void DuyuruSayfasi::SayfaGosterildi()
{
    m_yukleme->Yukle();
}

bool DuyuruSayfasi::yukleniyor() const
{
    return m_yukleme->yukleniyor();
}

void DuyuruSayfasi::setAnahtarKelime(std::function<void(const QString &)> f)
{
    m_anahtarKelime = std::move(f);
}

// Returns true only when the connection check fails. A load with no record adds no rows and
// returns false.
bool DuyuruSayfasi::getir()
{
    // Works on its own clone of the connection, closed once the reply is in.
    auto baglanti = m_bagc.clone();
    if (!BaglantiKontrol(*baglanti, false))
        return true;
    QList<TAcilisEkran> ekranlar;
    {
        TServerMethods1Client proxy(baglanti.get());
        // No record at all is taken as no announcements.
        if (const TAcilisEkranlariki *sonuc = proxy.AcilisEkranlarVer2())
            ekranlar = sonuc->FEkranlar;
    }
    baglanti->close();

    // The rows are made here, off the UI thread, while the grid is cut from the table.
    ResultTable yeni = bosDuyuruTablosu();
    for (const TAcilisEkran &e : ekranlar) {
        const int r = yeni.appendRow();
        // A picture text that is no hexadecimal leaves the cell empty; the row's keyword still works.
        if (!e.FResim.isEmpty())
            if (const std::optional<QByteArray> bayt = ResimMetniCoz(e.FResim))
                yeni.setBytes(r, 0, *bayt);
        yeni.setString(r, 1, e.FBaslik);
        yeni.setString(r, 2, e.FArama);
    }
    // The bound table's contents are replaced in one step by the table built here.
    duyurular.loadPacket(std::move(yeni));
    return false;
}

void DuyuruSayfasi::satiriAc()
{
    // Does nothing when no row has focus, the grid is not bound, or no keyword callback has been
    // set.
    const int satir = cxGridduyuru->odakSatiri();
    if (satir < 0 || !cxGridduyuru->bagli() || !m_anahtarKelime)
        return;
    m_anahtarKelime(duyurular.asString(satir, duyurular.columnIndex(aramaAlani)));
}
