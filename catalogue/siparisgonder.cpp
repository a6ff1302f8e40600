/*
 * Builds the order-sending panel: radio groups for delivery status and shipping kind, a combo of
 * shipping companies with a warning label, a note editor and "Gönder" and "Excel Kaydet" buttons,
 * all laid out inside the given panel. TurleriYukle fills both radio groups from the server.
 * Clicking a shipping kind fetches that kind's companies into the combo, and choosing a company
 * shows that company's warning. Gonder checks the basket and each choice, asks for confirmation
 * with a summary from SiparisOzeti, sends the order, and then refreshes the basket through the
 * callbacks held in the Baglam.
 */
#include "catalogue/siparisgonder.h"

#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "app/common/mesajgoster.h"
#include "app/common/tablo.h"
#include "catalogue/tonaysip.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

// Joins seven labelled lines with CRLF, in parameter order; the shipping kind and the company both
// appear under the label "Kargo", so only their position tells them apart.
QString SiparisOzeti(const QString &kullanici, const QString &cari, const QString &teslim, const QString &kargoTuru,
                     const QString &tutar, const QString &kargoFirmasi, const QString &aciklama)
{
    return QStringList { QStringLiteral("Kullanıcı: ") + kullanici, QStringLiteral("Cari     : ") + cari,
                         QStringLiteral("Teslim   : ") + teslim,    QStringLiteral("Kargo    : ") + kargoTuru,
                         QStringLiteral("Tutar    : ") + tutar,     QStringLiteral("Kargo    : ") + kargoFirmasi,
                         QStringLiteral("Açıklama : ") + aciklama }
        .join(QStringLiteral("\r\n"));
}

namespace {

// Creates a titled box whose vertical layout holds only a stretch, plus an exclusive button group
// owned by the box and handed back through the reference; grubuDoldur later inserts radio buttons
// before that stretch, so they stack at the top.
QGroupBox *secimKutusu(const QString &baslik, const char *ad, QButtonGroup *&grup, QWidget *ebeveyn)
{
    auto *kutu = new QGroupBox(baslik, ebeveyn);
    kutu->setObjectName(QString::fromLatin1(ad));
    auto *dikey = new QVBoxLayout(kutu);
    dikey->setContentsMargins(8, 4, 8, 4);
    dikey->setSpacing(2);
    // The stretch must stay the last item in the layout, because grubuDoldur inserts at count() -
    // 1.
    dikey->addStretch(1);
    grup = new QButtonGroup(kutu);
    grup->setExclusive(true);
    return kutu;
}

} // namespace

SiparisGonder::SiparisGonder(Baglam baglam, QWidget *panel, QWidget *toplamAlani, QObject *parent)
    : QObject(parent)
    , m_b(std::move(baglam))
    , m_panel(panel)
{
    auto *yatay = new QHBoxLayout(panel);
    yatay->setContentsMargins(4, 4, 4, 4);
    yatay->setSpacing(6);

    teslimbox = secimKutusu(QStringLiteral("Teslim Durumu"), "teslimbox", teslimGrubu, panel);
    boxkargo = secimKutusu(QStringLiteral("Kargo Türleri"), "boxkargo", kargoGrubu, panel);
    yatay->addWidget(teslimbox, 2);
    yatay->addWidget(boxkargo, 2);

    kargoKutusu = new QGroupBox(QStringLiteral("Kargo"), panel);
    kargoKutusu->setObjectName(QStringLiteral("kargoKutusu"));
    auto *kargoDikey = new QVBoxLayout(kargoKutusu);
    kargoDikey->setContentsMargins(8, 4, 8, 4);
    kargocombo = new QComboBox(kargoKutusu);
    kargocombo->setObjectName(QStringLiteral("kargocombo"));
    kargocombo->setEditable(false);
    // The blank item is the "no company" entry; Gonder rejects it (index 0) just as it rejects no
    // selection at all (-1).
    kargocombo->addItem(QStringLiteral(" "));
    kargocombo->setCurrentIndex(-1);
    kargoDikey->addWidget(kargocombo);
    uyarikargo = new QLabel(kargoKutusu);
    uyarikargo->setObjectName(QStringLiteral("uyarikargo"));
    uyarikargo->setWordWrap(true);
    uyarikargo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    kargoDikey->addWidget(uyarikargo, 1);
    yatay->addWidget(kargoKutusu, 2);

    mesajKutusu = new QGroupBox(QStringLiteral("Mesaj"), panel);
    mesajKutusu->setObjectName(QStringLiteral("mesajKutusu"));
    auto *mesajYatay = new QHBoxLayout(mesajKutusu);
    mesajYatay->setContentsMargins(8, 4, 8, 4);
    aciklamagir = new QPlainTextEdit(mesajKutusu);
    aciklamagir->setObjectName(QStringLiteral("aciklamagir"));
    aciklamagir->setTabChangesFocus(true);
    mesajYatay->addWidget(aciklamagir, 1);
    toplamAlani->setParent(mesajKutusu);
    mesajYatay->addWidget(toplamAlani);
    // With stretch factors 2, 2, 2 and 5, the message box, which holds the note and the totals,
    // gets the widest share.
    yatay->addWidget(mesajKutusu, 5);

    auto *dugmeler = new QVBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Gönder"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    excelDugmesi = new QPushButton(QStringLiteral("Excel Kaydet"), panel);
    excelDugmesi->setObjectName(QStringLiteral("excelKaydet"));
    for (QPushButton *d : { Button1, excelDugmesi }) {
        d->setMinimumSize(120, 40);
        // Without this, a focused "Excel Kaydet" would become the default and take Enter away from
        // "Gönder".
        d->setAutoDefault(false);
        dugmeler->addWidget(d);
    }
    dugmeler->addStretch(1);
    yatay->addLayout(dugmeler);

    // A main window has no default button of its own: Enter anywhere in this
    // panel presses "Gönder", except in the note, where it starts a new line
    // (the note takes the key before any shortcut sees it).
    Button1->setDefault(true);
    for (QKeySequence tus : { QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter) }) {
        auto *kisayol = new QShortcut(tus, panel);
        // Limits the Enter shortcut to times when focus is somewhere inside the panel, so Enter
        // elsewhere in the window sends nothing.
        kisayol->setContext(Qt::WidgetWithChildrenShortcut);
        connect(kisayol, &QShortcut::activated, Button1, &QPushButton::click);
    }

    connect(Button1, &QPushButton::clicked, this, &SiparisGonder::Gonder);
    // The Excel callback is optional; when it is empty, the button does nothing.
    connect(excelDugmesi, &QPushButton::clicked, this, [this] {
        if (m_b.excelKaydet)
            m_b.excelKaydet();
    });
    // buttonClicked fires only on user clicks, not on setChecked, so filling the groups never
    // triggers a company fetch.
    connect(kargoGrubu, &QButtonGroup::buttonClicked, this, [this] { KargoTuruSecildi(); });
    connect(kargocombo, &QComboBox::currentIndexChanged, this, [this] { KargoFirmasiSecildi(); });
}

SiparisGonder::~SiparisGonder() = default;

// Returns the id that grubuDoldur gave the checked button (column 0 of its row), or -1 when
// nothing is checked.
int SiparisGonder::teslimId() const
{
    return teslimGrubu->checkedButton() ? teslimGrubu->checkedId() : -1;
}

int SiparisGonder::kargoTuruId() const
{
    return kargoGrubu->checkedButton() ? kargoGrubu->checkedId() : -1;
}

// Deletes the group's old buttons, then adds one radio button per row, labelled from column 1 and
// identified by column 0. A table with fewer than two columns leaves the group empty.
void SiparisGonder::grubuDoldur(QGroupBox *kutu, QButtonGroup *grup, const ResultTable &satirlar)
{
    for (QAbstractButton *d : grup->buttons()) {
        grup->removeButton(d);
        delete d;
    }
    auto *dikey = static_cast<QVBoxLayout *>(kutu->layout());
    const bool yeterli = satirlar.columnCount() >= 2;
    for (int r = 0; yeterli && r < satirlar.rowCount(); ++r) {
        auto *d = new QRadioButton(satirlar.asString(r, 1), kutu);
        grup->addButton(d, int(satirlar.asInt(r, 0)));
        dikey->insertWidget(dikey->count() - 1, d);
    }
}

void SiparisGonder::TurleriYukle()
{
    // Uses a clone of the connection and closes it on both paths; if the fetch fails, both groups
    // keep their old buttons.
    auto baglanti = m_b.bagc->clone();
    if (!BaglantiKontrol(*baglanti, true))
        return;
    ResultTable teslim, turler;
    try {
        TServerMethods1Client proxy(baglanti.get());
        teslim = std::move(*proxy.TeslimVer());
        turler = std::move(*proxy.KargoVer());
    } catch (...) {
        baglanti->close();
        GenelHataRaporu(std::current_exception());
        return;
    }
    baglanti->close();

    grubuDoldur(teslimbox, teslimGrubu, teslim);
    const QList<QAbstractButton *> teslimler = teslimGrubu->buttons();
    // Pre-checks the second delivery option when there are at least two, otherwise the only one.
    // For example, three rows leave the second row checked. No shipping kind is pre-checked, so
    // the user must pick one.
    if (teslimler.size() > 1)
        teslimler[1]->setChecked(true);
    else if (teslimler.size() == 1)
        teslimler[0]->setChecked(true);
    grubuDoldur(boxkargo, kargoGrubu, turler);
}

void SiparisGonder::KargoTuruSecildi()
{
    // The warning is cleared first, so the old company's warning disappears even if the fetch
    // below fails; in that case the combo keeps the previous kind's companies.
    uyarikargo->clear();
    const int tur = kargoTuruId();
    if (!kargoGrubu->checkedButton())
        return;
    Connection &bagc = *m_b.bagc;
    if (!BaglantiKontrol(bagc, true))
        return;
    ResultTable yeni;
    try {
        TServerMethods1Client proxy(&bagc);
        yeni = std::move(*proxy.KargolarVer(tur));
    } catch (...) {
        bagc.close();
        GenelHataRaporu(std::current_exception());
        return;
    }
    bagc.close();
    kargo.loadPacket(std::move(yeni));

    // Blocks currentIndexChanged while the combo is refilled, so KargoFirmasiSecildi does not run
    // against a half-filled list; the combo ends with no selection.
    const QSignalBlocker sessiz(kargocombo);
    kargocombo->clear();
    kargocombo->addItem(QStringLiteral(" "));
    for (int r = 0; r < kargo.rowCount(); ++r)
        kargocombo->addItem(kargoSutunu(r, u"ADI"));
    kargocombo->setCurrentIndex(-1);
}

// Gives an empty string when the loaded table has no column with that name.
QString SiparisGonder::kargoSutunu(int satir, QStringView ad) const
{
    const int c = kargo.columnIndex(ad);
    return c < 0 ? QString() : kargo.asString(satir, c);
}

// Returns the first row whose ADI equals the text, so duplicate names resolve to the earliest row.
// Returns -1 when there is no ADI column or no row matches, as with the blank " " entry.
int SiparisGonder::kargoSatiri(const QString &adi) const
{
    if (kargo.columnIndex(u"ADI") < 0)
        return -1;
    for (int r = 0; r < kargo.rowCount(); ++r)
        if (kargoSutunu(r, u"ADI") == adi)
            return r;
    return -1;
}

void SiparisGonder::KargoFirmasiSecildi()
{
    // With no selection, or a name no row matches, the warning label is emptied.
    const int r = kargocombo->currentIndex() < 0 ? -1 : kargoSatiri(kargocombo->currentText());
    uyarikargo->setText(r < 0 ? QString() : kargoSutunu(r, u"UYARI"));
}

void SiparisGonder::Gonder()
{
    QWidget *pencere = m_panel->window();
    // The checks run in a fixed order: basket, delivery status, shipping kind, company. Each one
    // stops at its own warning, so only the first missing choice is reported.
    if (!SecimVarMi(*m_b.sepet)) {
        UyariGoster(QStringLiteral("Gönderilecek Parça Yok "), pencere);
        return;
    }
    if (!teslimGrubu->checkedButton()) {
        UyariGoster(QStringLiteral("Lütfen Teslim Durumu Seçiniz !"), pencere);
        return;
    }
    if (!kargoGrubu->checkedButton()) {
        UyariGoster(QStringLiteral("Lütfen Kargo Türünü Seçiniz !"), pencere);
        return;
    }
    // A value of 0 or below covers both no selection and the blank placeholder.
    if (kargocombo->currentIndex() <= 0) {
        UyariGoster(QStringLiteral("Lütfen Kargo  Seçiniz !"), pencere);
        kargocombo->setFocus();
        return;
    }

    const QString firma = kargocombo->currentText();
    const int firmaSatiri = kargoSatiri(firma);
    const int c = kargo.columnIndex(u"SIRANO");
    // A company no row names any more gets no id, which the server refuses.
    const qint32 kargoyeni = firmaSatiri < 0 || c < 0 ? 0 : qint32(kargo.asInt(firmaSatiri, c));
    const qint32 teslim = teslimId();
    const qint32 tur = kargoTuruId();
    QString not_ = aciklamagir->toPlainText();
    // The note is turned into CRLF lines before it reaches the summary and the server, matching
    // the summary's own line ends.
    not_.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));

    const TSonucBilgisi &s = *m_b.sbilgi;
    {
        // The dialog is scoped so it is destroyed before the server call, and rejecting it sends
        // nothing.
        TONAYSIP onay(pencere);
        // checkedButton() cannot be null here, because both groups were checked above.
        onay.setOzet(SiparisOzeti(s.FADI, s.FCariAdi, teslimGrubu->checkedButton()->text(),
                                  kargoGrubu->checkedButton()->text(), m_b.geneltoplaml->text(), firma, not_));
        if (onay.exec() != QDialog::Accepted)
            return;
    }

    Connection &bagc = *m_b.bagc;
    const BaglantiEylemi eylem; // the reload below says nothing about the connection again
    bool kaydedildi = false;
    // If the connection check fails, kaydedildi stays false and the generic error below is shown.
    if (BaglantiKontrol(bagc, true)) {
        try {
            TServerMethods1Client proxy(&bagc);
            kaydedildi = proxy.SiparisKaydet(s.KopyaVer(), s.FCARINO, teslim, tur, not_, s.FSirano, kargoyeni);
        } catch (...) {
            bagc.close();
            GenelHataRaporu(std::current_exception());
            // The reply may have been lost after the server recorded the order:
            // the basket shows what the server holds, so a second "Gönder" finds
            // the ordered lines gone instead of sending them again. The note stays.
            if (m_b.sepetYenile)
                m_b.sepetYenile();
            return;
        }
        bagc.close();
    }
    if (!kaydedildi) {
        HataGoster(QStringLiteral("Sipariş Göndermede Hata"), pencere);
        return;
    }
    BilgiGoster(QStringLiteral("Siparişiniz Gönderildi !"), pencere);
    // The basket is refreshed and the note cleared only on success; after a refused order, both
    // stay as they were for another try.
    if (m_b.sepetYenile)
        m_b.sepetYenile();
    aciklamagir->clear();
}
