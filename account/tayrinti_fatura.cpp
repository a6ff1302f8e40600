/*
 * Shows one invoice's lines, header and server-computed totals in a modal dialog. The constructor
 * builds two label forms and a grid bound to the member table fatura, then fills the labels while
 * both tables are still unloaded, so each label starts empty. Yukle fills fatura from FaturaGetir
 * and alt from FaturaAltGetir, then EnIyile formats the amounts, fits the columns, refills the
 * labels and places the window. Header labels read fatura's first row, and total labels read alt's
 * first row. Ac is the entry point: it builds the dialog on its own stack, loads it and runs it.
 */
#include "account/tayrinti_fatura.h"

#include "account/ayrintipenceresi.h"
#include "app/common/excelkaydet.h"
#include "app/common/para.h"
#include "app/common/tablo.h"
#include "platform/grid/izgara.h"
#include "server/records/baglantiu.h"
#include "server/tservermethods1client.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds the columns in three groups, in this order: shown and offered in the column chooser,
// hidden but offered, and hidden and never offered. Every column gets weight 1 and text
// presentation through ekle, whose last two arguments are the visibility and the offering.
std::vector<IzgaraSutunu> satirSutunlari()
{
    std::vector<IzgaraSutunu> s;
    auto ekle = [&s](const char *alan, const QString &baslik, bool gorunur, bool sunulur) {
        s.push_back(IzgaraSutunu::Alan(alan, baslik, 1, gorunur, Sunum::Metin, sunulur));
    };
    const std::pair<const char *, const char *> gorunen[] = {
        { "OEMNO", "Oem No" },
        { "STOKADI", "Açıklama" },
        { "FINISHKOD", "Finish Kod" },
        { "MARKA", "Marka" },
        { "MODEL", "Model" },
        { "ANAGRUP", "Ana Grup" },
        { "BIRIM", "Birim" },
        { "STOKHAR_MIKTAR", "Miktar" },
        { "STOKHAR_TLBIRIMFIYATI", "Birim Fiyat" },
        { "STOKHAR_TLTUTAR", "Tutar" },
        { "STOKHAR_INDIRIM1", "%İnd1 " }, // the trailing blank is the caption's own
        { "STOKHAR_INDIRIM2", "%İnd2" },
        { "KDV", "Kdv" },
        { "STOKHAR_TOPLAMINDIRIM", "İndirim Tutarı" },
        { "STOKHAR_TOPLAMMASRAF", "Masraf Toplamı" },
        { "STOKHAR_NETTLBIRIMFIYATI", "Net Birim Fiyat" },
        { "STOKHAR_NETTLTUTAR", "Net Tutar" },
    };
    for (const auto &[alan, baslik] : gorunen)
        ekle(alan, QString::fromUtf8(baslik), true, true);
    const std::pair<const char *, const char *> sunulan[] = {
        { "OZELKOD", "Özel Kod" },
        { "BARKOD", "Barkod" },
        { "STOKHAR_HAREKETTARIHI", "Tarih" },
        { "STOKHAR_HAREKETTIPI2", "Türü" },
        { "EVRAKNO", "Evrak No" },
        { "STOKHAR_TLVERGI", "Vergi" },
        { "IRSALIYEEVRAKNO", "İrsaliye No" },
        { "STOKHAR_IRSTARIHI", "İrsaliye Tarihi" },
        { "SATIRACIKLMASI", "Açıklama" },
        { "STOKHAR_SAAT", "Saat" },
        { "STOKHAR_VADE", "Vade(Gün)" },
        { "SIPARISEVRAKNO", "Sipariş EvrakNo" },
        { "SIPARISTARIHI", "Sipariş Tarihi" },
        { "IRSALIYETIP2", "İrsaliye Tipi" },
    };
    for (const auto &[alan, baslik] : sunulan)
        ekle(alan, QString::fromUtf8(baslik), false, true);
    const std::pair<const char *, const char *> sunulmayan[] = {
        { "STOKHAR_INDIRIM3", "%İnd3" },
        { "STOKHAR_INDIRIM4", "%İnd4" },
        { "STOKHAR_INDIRIM5", "%İnd5" },
        { "STOKHAR_INDIRIM6", "%İnd6" },
        { "STOKHAR_INDIRIM7", "%İnd7" },
        { "STOKHAR_INDIRIM8", "%İnd8" },
        { "STOKHAR_DOVIZBIRIMFIYATI", "Döviz Birim Fiyat" },
        { "STOKHAR_DOVIZVERGI", "Döviz Vergi" },
        { "STOKHAR_DOVIZTUTAR", "Döviz Tutar" },
        { "STOKHAR_PARTI", "Parti" },
        { "STOKHAR_BEDEN", "Beden" },
        { "STOKHAR_RENK", "Renk" },
        { "STOKHAR_MASRAF1", "%Masraf1" },
        { "STOKHAR_MASRAF2", "%Masraf2" },
        { "STOKHAR_DOVIZTOPLAMINDIRIM", "Döviz İndirim Tutar" },
        { "STOKHAR_DOVIZTOPLAMMASRAF", "Döviz Masraf Tutarı" },
        { "STOKHAR_NETDOVIZBIRIMFIYATI", "Net Döviz Birim Fiyat" },
        { "STOKHAR_NETDOVIZTUTAR", "Net Döviz Tutar" },
        { "STOKHAR_KURTL", "KurTL" },
        { "SATICIADI", "Satıcısı" },
        { "SIPARISTIPI", "" },
        { "IRSALIYETIPINO", "" },
        { "STOKCARIKOD", "" },
        { "SUBE_NO", "" },
        { "STOKHAR_CARINO", "" },
        { "KUR_KURSIMGE", "" },
        { "URETICIKODU", "" },
        { "DPKOD", "" },
        { "ENADI", "" },
        { "PKOD", "" },
        { "BELGENO", "" },
        { "IDNO", "" },
    };
    for (const auto &[alan, baslik] : sunulmayan)
        ekle(alan, QString::fromUtf8(baslik), false, false);
    // The summaries are set by position, so they depend on the order of gorunen: OEMNO is index 0
    // and STOKHAR_MIKTAR is index 7 (OEMNO, STOKADI, FINISHKOD, MARKA, MODEL, ANAGRUP, BIRIM,
    // STOKHAR_MIKTAR). An entry added before MIKTAR would move the sum onto another column.
    s.front().ozet = Ozet::Sayi; // OEMNO
    s[7].ozet = Ozet::Toplam; // STOKHAR_MIKTAR
    return s;
}

// The first row's display text of a column; empty when the table never
// loaded, has no such column or no row.
QString ilkSatir(const ResultTable &t, QStringView alan)
{
    // columnIndex is asked only of an opened table; an unloaded table counts as having no such
    // column, so c stays -1.
    const int c = t.isOpen() ? t.columnIndex(alan) : -1;
    if (c < 0 || t.rowCount() == 0)
        return {};
    return t.displayText(0, c);
}

// An amount of the first row: empty when the table never loaded, zero for a
// loaded table without rows.
QString ilkTutar(const ResultTable &t, QStringView alan)
{
    const int c = t.isOpen() ? t.columnIndex(alan) : -1;
    if (c < 0)
        return {};
    // A loaded table with no rows gives ParaBicimle(0.0), so its label shows a formatted zero
    // where an unloaded table gives an empty label. For example, a FaturaAltGetir result with no
    // row still shows a formatted zero in all five totals.
    return ParaBicimle(t.rowCount() > 0 ? t.asDouble(0, c) : 0.0);
}

} // namespace

Tayrinti_fatura::Tayrinti_fatura(Connection &bagc, const TSonucBilgisi &sbilgi, QWidget *parent)
    : QDialog(parent)
    , m_bagc(bagc)
    , m_sbilgi(sbilgi)
{
    setObjectName(QStringLiteral("Tayrinti_fatura"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntısı"));
    // Ac keeps the dialog on its own stack, so closing it must not also delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *dikey = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    auto *baslikKutusu = new QGroupBox(QStringLiteral("Evrak Bilgileri"), this);
    auto *baslikFormu = new QFormLayout(baslikKutusu);
    tarihlbl = ayrinti::degerSatiri(baslikFormu, QStringLiteral("Tarih:"), "tarihlbl");
    evrakcinsilbl = ayrinti::degerSatiri(baslikFormu, QStringLiteral("Evrak Cinsi:"), "evrakcinsilbl");
    temsilcilbl = ayrinti::degerSatiri(baslikFormu, QStringLiteral("Temsilci:"), "temsilcilbl");
    evraknolbl = ayrinti::degerSatiri(baslikFormu, QStringLiteral("Evrak No:"), "evraknolbl");
    vadelbl = ayrinti::degerSatiri(baslikFormu, QStringLiteral("Vade (Gün):"), "vadelbl");
    ust->addWidget(baslikKutusu, 1);
    auto *tutarKutusu = new QGroupBox(QStringLiteral("Tutar"), this);
    auto *tutarFormu = new QFormLayout(tutarKutusu);
    toplamlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Toplam:"), "toplamlbl");
    indirimlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("İndirim Toplam:"), "indirimlbl");
    aratoplamlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Ara Toplam:"), "aratoplamlbl");
    vergilbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Vergi:"), "vergilbl");
    geneltoplamlbl = ayrinti::degerSatiri(tutarFormu, QStringLiteral("Genel Toplam:"), "geneltoplamlbl");
    for (QLabel *l : { toplamlbl, indirimlbl, aratoplamlbl, vergilbl, geneltoplamlbl })
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ust->addWidget(tutarKutusu);
    dikey->addLayout(ust);

    izgara = new Izgara(this);
    izgara->setObjectName(QStringLiteral("cxGridfatura"));
    izgara->setSutunlar(satirSutunlari());
    izgara->setAltBilgiGorunur(true);
    izgara->setSutunSecici(true);
    // The grid keeps a pointer to the member table fatura, which the destructor clears.
    izgara->setTablo(&fatura);
    dikey->addWidget(izgara, 1);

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
            [this] { ExcelKaydet(this, QStringLiteral("Evrak Ayrıntısı"), *izgara); });
    // Runs while both tables are still unloaded, so every header and total label starts with an
    // empty text.
    basliklariDoldur();
}

Tayrinti_fatura::~Tayrinti_fatura()
{
    // Members such as fatura are destroyed after this body, but the grid, a child widget, is
    // deleted only later by the QDialog base destructor. The pointer is cleared here so the grid
    // never points at a destroyed table.
    izgara->setTablo(nullptr);
}

void Tayrinti_fatura::Ac(Connection &bagc, const TSonucBilgisi &sbilgi, qint32 idno, QWidget *parent)
{
    Tayrinti_fatura pencere(bagc, sbilgi, parent);
    pencere.Yukle(idno);
    // exec blocks until the dialog closes; the window is destroyed when Ac returns.
    pencere.exec();
}

void Tayrinti_fatura::Yukle(qint32 idno)
{
    // m_sbilgi is a reference held by the dialog, so the caller's TSonucBilgisi must outlive it.
    const qint32 carino = m_sbilgi.FCARINO;
    ayrinti::yukle(m_bagc,
                   [&](TServerMethods1Client &p) { fatura.loadPacket(std::move(*p.FaturaGetir(carino, idno))); });
    // Loaded over a second connection check, so a failure here leaves alt unloaded even when
    // fatura already holds lines.
    ayrinti::yukle(m_bagc, [&](TServerMethods1Client &p) { alt.loadPacket(std::move(*p.FaturaAltGetir(idno))); });
    // Runs whether or not the loads succeeded; an unloaded table gives empty labels.
    EnIyile();
}

void Tayrinti_fatura::EnIyile()
{
    // Formatted before the fit, so each column fits the amounts as shown.
    OndalikBicimle(fatura);
    izgara->enIyiGenislikUygula();
    // The labels are refilled here because the constructor filled them from empty tables.
    basliklariDoldur();
    ayrinti::yerlestir(this, parentWidget(), 40);
}

void Tayrinti_fatura::basliklariDoldur()
{
    // The header comes from the first line of fatura only; with no lines, or no such column, the
    // label is empty.
    tarihlbl->setText(ilkSatir(fatura, u"STOKHAR_HAREKETTARIHI"));
    evrakcinsilbl->setText(ilkSatir(fatura, u"STOKHAR_HAREKETTIPI2"));
    temsilcilbl->setText(ilkSatir(fatura, u"SATICIADI"));
    evraknolbl->setText(ilkSatir(fatura, u"EVRAKNO"));
    vadelbl->setText(ilkSatir(fatura, u"STOKHAR_VADE"));
    // The totals come from alt's first row as formatted amounts; the window adds nothing up
    // itself.
    toplamlbl->setText(ilkTutar(alt, u"TOPLAM"));
    indirimlbl->setText(ilkTutar(alt, u"TOPLAMINDIRIM"));
    aratoplamlbl->setText(ilkTutar(alt, u"MATRAH"));
    vergilbl->setText(ilkTutar(alt, u"KDVTUTAR"));
    geneltoplamlbl->setText(ilkTutar(alt, u"KDVDAHIL"));
}
