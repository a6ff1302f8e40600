/*
 * Builds the reports window: a date range, a Göster button, and two tab pages, each holding a grid
 * bound to its own ResultTable. Göster checks the window's own connection silently and fetches the
 * current page's report for the range into a temporary table. Only on success does it move that
 * into the page's table, format its decimals, fit the columns and collapse any groups. The window
 * owns its connection, a clone made by RaporlariAc, and closes it after each run; the session
 * record is copied afresh for every call.
 */
#include "account/traporform.h"

#include "account/ayrintipenceresi.h"
#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "app/common/tablo.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

namespace {

// Makes a text column captioned with its own field name; gorunur is passed to Alan in two places,
// and ozet sets the footer summary, Yok unless given.
IzgaraSutunu alan(const char *ad, bool gorunur, Ozet ozet = Ozet::Yok)
{
    IzgaraSutunu s = IzgaraSutunu::Alan(ad, QString::fromLatin1(ad), 1, gorunur, Sunum::Metin, gorunur);
    s.ozet = ozet;
    return s;
}

// Takes the grid because the marker column's text reads its focused row at paint time; izgaraKur
// passes the grid it has just created.
std::vector<IzgaraSutunu> siparisSutunlari(const Izgara *izgara)
{
    // The row indicator: a narrow first column marking the focused row.
    IzgaraSutunu gosterge;
    gosterge.ad = QStringLiteral("GOSTERGE");
    gosterge.sunum = Sunum::Hesaplanan;
    gosterge.sunulur = false;
    gosterge.icBosluk = 1;
    gosterge.metin = [izgara](const ResultTable &, int satir) {
        return izgara->odakSatiri() == satir ? QStringLiteral("▶") : QString();
    };
    return {
        gosterge,
        alan("SATICIADI", false),
        alan("TARIH", true, Ozet::Sayi),
        alan("VERGI", true),
        alan("NETTUTAR", true),
        alan("TUTAR", true, Ozet::Toplam),
        alan("KARGO", true),
        alan("TESLIM", true),
        alan("VEREN", true),
        alan("CARIKOD", true),
        alan("CARIADI", true),
        alan("DURUM", true),
        alan("KARGOADI", true),
        alan("IDNO", false),
        alan("CARINO", false),
        alan("KUR", false),
        alan("KURTL", false),
        alan("VERENIDNO", false),
    };
}

std::vector<IzgaraSutunu> stokSutunlari()
{
    return {
        alan("BARKOD", true),
        alan("KOD", true),
        alan("ADI", true),
        alan("DEPARTMAN", true),
        alan("MIKTAR", true, Ozet::Toplam),
        alan("NETTUTAR", true, Ozet::Toplam),
        alan("TLVERGI", true, Ozet::Toplam),
        alan("TUTAR", true, Ozet::Toplam),
    };
}

// Fills a page with a margin-free layout holding one grid with a visible footer, bound to tablo by
// pointer; the table must stay alive while bound.
Izgara *izgaraKur(QWidget *sayfa, const char *ad, ResultTable &tablo,
                  const std::function<std::vector<IzgaraSutunu>(const Izgara *)> &sutunlar)
{
    auto *l = new QVBoxLayout(sayfa);
    l->setContentsMargins(0, 0, 0, 0);
    auto *g = new Izgara(sayfa);
    g->setObjectName(QString::fromLatin1(ad));
    g->setSutunlar(sutunlar(g));
    g->setAltBilgiGorunur(true);
    g->setTablo(&tablo);
    l->addWidget(g);
    return g;
}

// Counts whole days since 30.12.1899 as the double both report calls take: 31.12.1899 gives 1,
// 01.01.1900 gives 2, and earlier dates go negative.
double gunSayisi(const QDate &d)
{
    return double(QDate(1899, 12, 30).daysTo(d));
}

QDateEdit *tarihAlani(const char *ad, QWidget *ebeveyn)
{
    auto *t = new QDateEdit(QDate::currentDate(), ebeveyn);
    t->setObjectName(QString::fromLatin1(ad));
    t->setCalendarPopup(true);
    t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    t->setMinimumWidth(140);
    return t;
}

} // namespace

Traporform::Traporform(std::unique_ptr<Connection> bag, const TSonucBilgisi &sbilgi, QWidget *parent)
    : QDialog(parent)
    , m_bag(std::move(bag))
    , m_sbilgi(sbilgi)
{
    setObjectName(QStringLiteral("Traporform"));
    setWindowTitle(QStringLiteral("Raporlar"));
    auto *dikey = new QVBoxLayout(this);

    auto *ust = new QHBoxLayout;
    auto *etiket = new QLabel(QStringLiteral("Tarihler"), this);
    etiket->setObjectName(QStringLiteral("Label1"));
    tarih1 = tarihAlani("tarih1", this);
    tarih2 = tarihAlani("tarih2", this);
    gosterDugmesi = new QPushButton(QStringLiteral("Göster"), this);
    gosterDugmesi->setObjectName(QStringLiteral("goster"));
    gosterDugmesi->setAutoDefault(false);
    ust->addWidget(etiket);
    ust->addWidget(tarih1);
    ust->addWidget(tarih2);
    ust->addWidget(gosterDugmesi);
    ust->addStretch(1);
    dikey->addLayout(ust);

    sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("sayfalar"));
    siparisSayfasi = new QWidget;
    siparisSayfasi->setObjectName(QStringLiteral("alinanSiparisler"));
    stokSayfasi = new QWidget;
    stokSayfasi->setObjectName(QStringLiteral("satilanStoklar"));
    sayfalar->addTab(siparisSayfasi, QStringLiteral("Alınan Siparişler"));
    sayfalar->addTab(stokSayfasi, QStringLiteral("Satılan Stoklar"));
    dikey->addWidget(sayfalar, 1);

    siparisIzgara = izgaraKur(siparisSayfasi, "cxGridsiparis", siparis, siparisSutunlari);
    siparisIzgara->setGruplama(u"SATICIADI");
    // The marker depends on the focus, so a focus change repaints the whole viewport, clearing the
    // ▶ from the old row as well as drawing it on the new one.
    connect(siparisIzgara, &Izgara::odakDegisti, siparisIzgara,
            [this] { siparisIzgara->gorunum()->viewport()->update(); });
    stokIzgara = izgaraKur(stokSayfasi, "cxGridstok", stok, [](const Izgara *) { return stokSutunlari(); });

    connect(gosterDugmesi, &QPushButton::clicked, this, [this] { Goster(); });
    setWindowState(Qt::WindowMaximized);
}

Traporform::~Traporform()
{
    // The grids are child widgets and outlive siparis and stok, which are destroyed before the
    // QDialog base deletes its children, so both are unbound first.
    siparisIzgara->setTablo(nullptr);
    stokIzgara->setTablo(nullptr);
}

bool Traporform::Goster()
{
    // The page is chosen once here; the call, the table and the grid below all follow it.
    const bool siparisler = sayfalar->currentWidget() == siparisSayfasi;
    m_bag->close();
    // With show false, a failed check returns false without a message and leaves both pages
    // untouched.
    if (!BaglantiKontrol(*m_bag, false))
        return false;
    // Loaded into a local table first, so a failing call leaves the page's previous rows in place.
    ResultTable gelen;
    try {
        // Each call gets its own copy of the session record, handed over with ownership.
        auto bilgi = std::make_unique<TSonucBilgisi>();
        bilgi->Kopyala(m_sbilgi);
        const double t1 = gunSayisi(tarih1->date()), t2 = gunSayisi(tarih2->date());
        TServerMethods1Client proxy(m_bag.get());
        gelen.loadPacket(std::move(*(siparisler ? proxy.RaporAlinanSiparisler(std::move(bilgi), t1, t2)
                                                : proxy.RaporEnCokSatilanStoklar(std::move(bilgi), t1, t2))));
    } catch (...) {
        m_bag->close();
        GenelHataRaporu(std::current_exception());
        return false;
    }
    ResultTable &tablo = siparisler ? siparis : stok;
    Izgara *izgara = siparisler ? siparisIzgara : stokIzgara;
    tablo.loadPacket(std::move(gelen));
    OndalikBicimle(tablo);
    // Fitted while every row is in view; collapsing then rebuilds the view and
    // drops its focus, so it comes before the first row is focused.
    izgara->enIyiGenislikUygula();
    ayrinti::altBilgiyeSigdir(*izgara);
    if (!izgara->gruplama().isEmpty())
        izgara->gruplariDaralt();
    // Only the stock page gets its first row focused; the order page is left with its groups
    // collapsed.
    if (!siparisler && tablo.rowCount() > 0)
        izgara->setOdak(0);
    m_bag->close();
    return true;
}

void RaporlariAc(Connection &bagc, const TSonucBilgisi &sbilgi, QWidget *parent)
{
    // The window works on a clone of the main connection and blocks until it is closed.
    Traporform pencere(bagc.clone(), sbilgi, parent);
    pencere.exec();
}
