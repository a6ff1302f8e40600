// The grid's model over the row mapping, its cell painter, header and footer.
#include "platform/grid/izgaraimpl.h"

#include "server/resulttable.h"

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <QSet>
#include <QStyleOptionHeader>
#include <QTextLayout>
#include <QVBoxLayout>

#include <array>

// ---- Text order ----

namespace {

// Weights: ASCII by code with lower-case letters folded onto upper case, each
// letter's weight doubled so its Turkish variant fits right after it; every
// other character after all of them, by code.
std::array<quint16, 0x180> agirlikTablosu()
{
    // Every entry is set below. ASCII code c first weighs 2c, which leaves the odd slot 2c+1 free
    // for a Turkish letter. Codes 0x80 to 0x17F weigh 0x200+c, which is above every doubled ASCII
    // weight (at most 0xFE).
    std::array<quint16, 0x180> t {};
    for (int c = 0; c < 0x180; ++c)
        t[size_t(c)] = quint16(c < 0x80 ? c * 2 : 0x200 + c);
    for (int c = 'a'; c <= 'z'; ++c)
        t[size_t(c)] = quint16((c - 'a' + 'A') * 2);
    const struct
    {
        char16_t buyuk, kucuk;
        char taban;
    } turkce[] = { { u'Ç', u'ç', 'C' }, { u'Ğ', u'ğ', 'G' }, { u'Ö', u'ö', 'O' },
                   { u'Ş', u'ş', 'S' }, { u'Ü', u'ü', 'U' }, { u'İ', u'i', 'I' } };
    // Both cases of a Turkish letter get its base letter's odd slot. For example, 'C' weighs 134,
    // so "Ç" and "ç" weigh 135, between C/c (134) and D/d (136).
    for (const auto &h : turkce) {
        t[h.buyuk] = quint16(h.taban * 2 + 1);
        if (h.kucuk != u'i') // ASCII "i" stays with "I": data typed without Turkish letters sorts as typed
            t[h.kucuk] = quint16(h.taban * 2 + 1);
    }
    // Dotless "ı" weighs the same 146 as "I" and "i", while "İ" takes 147 and sorts just after
    // them.
    t[u'ı'] = quint16('I' * 2);
    return t;
}

// Built once during static initialisation; every lookup below reads this table.
const std::array<quint16, 0x180> kAgirlik = agirlikTablosu();

inline quint32 agirlik(char16_t c)
{
    // Characters past the table weigh 0x10000 plus their code, above every table weight (at most
    // 0x37F). Hence the 32-bit result.
    return c < 0x180 ? kAgirlik[c] : 0x10000u + c;
}

} // namespace

// Walks UTF-16 code units pairwise. Identical units are skipped, and units of equal weight also
// tie, so "abc" and "ABC" return 0. The first unequal weight decides: "abc" against "ABD" reaches
// c (134) against D (136) and returns -1. If every compared position ties, the shorter string
// comes first.
int turkceKarsilastir(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16(), *pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        const quint32 wa = agirlik(pa[i]), wb = agirlik(pb[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// ---- Model ----

int IzgaraModeli::rowCount(const QModelIndex &parent) const
{
    // The model is flat: only the invisible root has rows. Its rows are the entries girdi maps,
    // which include group headers and footers as well as data rows.
    return parent.isValid() ? 0 : d.modelSatirSayisi();
}

int IzgaraModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(d.sutunlar.size());
}

QVariant IzgaraModeli::data(const QModelIndex &index, int role) const
{
    // An unreadable grid or an index past the current columns or entries gives an empty value for
    // every role.
    if (!index.isValid() || !d.okunur() || index.row() >= d.modelSatirSayisi()
        || index.column() >= int(d.sutunlar.size()))
        return {};
    const int c = index.column();
    // For a group header, deger is the group index passed to grupBasligi. For a footer, it indexes
    // gruplar. For a data row, it indexes satirlar, which gives the result-table row.
    const Izgara::Impl::Girdi g = d.girdi(index.row());
    if (g.tur == Izgara::Impl::Tur::GrupBasligi)
        return role == Qt::DisplayRole ? QVariant(d.q->grupBasligi(g.deger)) : QVariant();
    if (g.tur == Izgara::Impl::Tur::GrupAltBilgisi)
        return role == Qt::DisplayRole ? QVariant(d.gruplar[size_t(g.deger)].ozetler[size_t(c)]) : QVariant();
    const int r = d.satirlar[size_t(g.deger)];
    const IzgaraSutunu &s = d.sutunlar[size_t(c)];
    // tc is the table column behind grid column c. It can be negative or out of range, so the
    // check-state branch tests it before reading the table.
    const int tc = d.tabloSutunu[size_t(c)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Check-box and image columns give no text, so neither a caption nor a tooltip shows
        // through them.
        if (s.sunum == Sunum::TikKutusu || s.sunum == Sunum::Resim)
            return {};
        return d.hucreMetni(r, c);
    case Qt::CheckStateRole:
        if (s.sunum != Sunum::TikKutusu || tc < 0 || tc >= d.tablo->columnCount() || r >= d.tablo->rowCount())
            return {};
        // Only the value 1 counts as checked; any other value, including zero, is unchecked.
        return d.tablo->asInt(r, tc) == 1 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return int(d.hiza(c));
    default:
        return {};
    }
}

QVariant IzgaraModeli::headerData(int section, Qt::Orientation o, int role) const
{
    // Only horizontal sections in range have header data. The tooltip text comes from baslikMetni
    // rather than the caption.
    if (o != Qt::Horizontal || section < 0 || section >= int(d.sutunlar.size()))
        return {};
    if (role == Qt::DisplayRole)
        return d.sutunlar[size_t(section)].baslik;
    if (role == Qt::ToolTipRole)
        return d.baslikMetni(section);
    return {};
}

Qt::ItemFlags IzgaraModeli::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid entry, group rows included, is enabled and selectable but never editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// ---- Legible sizes ----

QFont okunakli(QFont f)
{
    // QFontInfo reports the resolved pixel size even for a point-sized font. Smaller fonts are
    // raised to enKucukYazi; larger ones pass unchanged.
    if (QFontInfo(f).pixelSize() < Izgara::enKucukYazi)
        f.setPixelSize(Izgara::enKucukYazi);
    return f;
}

namespace {

// '#' marks across a width.
QString isaretler(const QFontMetricsF &fm, qreal genislik)
{
    // The count is the width divided by one '#' advance, rounded down, and never below one. A
    // 50-pixel width with a 7-pixel '#' gives 7 marks.
    return QString(std::max(1, int(genislik / fm.horizontalAdvance(u'#'))), u'#');
}

} // namespace

// Shrinks the font one pixel at a time, stopping at enKucukYazi, until the text fits. If it still
// does not fit, the cell gets '#' marks across its width, never a truncated amount.
Sigdirma tutarSigdir(const QString &metin, QFont f, int genislik)
{
    f = okunakli(f);
    for (int boy = QFontInfo(f).pixelSize();
         boy > Izgara::enKucukYazi && QFontMetricsF(f).horizontalAdvance(metin) > genislik; --boy)
        f.setPixelSize(boy - 1);
    const QFontMetricsF fm(f);
    if (fm.horizontalAdvance(metin) <= genislik)
        return { f, metin };
    return { f, isaretler(fm, genislik) };
}

// Uses the same one-pixel shrink as tutarSigdir. It then tries a two-digit year, and only then
// cuts the text.
Sigdirma tarihSigdir(const QString &metin, QFont f, int genislik)
{
    f = okunakli(f);
    for (int boy = QFontInfo(f).pixelSize();
         boy > Izgara::enKucukYazi && QFontMetricsF(f).horizontalAdvance(metin) > genislik; --boy)
        f.setPixelSize(boy - 1);
    const QFontMetricsF fm(f);
    if (fm.horizontalAdvance(metin) <= genislik)
        return { f, metin };
    // A date is still read with a two-digit year ("11.12.26"); beyond that the
    // time goes first, never the day.
    static const QRegularExpression yil(QStringLiteral("(\\d{2})(\\d{2})(?!\\d)"));
    QString kisa = metin;
    const QRegularExpressionMatch m = yil.match(kisa);
    if (m.hasMatch())
        kisa.replace(m.capturedStart(), m.capturedLength(), m.captured(2));
    if (fm.horizontalAdvance(kisa) <= genislik)
        return { f, kisa };
    // Eliding at the right cuts the trailing time before the leading date.
    return { f, fm.elidedText(kisa, Qt::ElideRight, qreal(genislik)) };
}

// Shrinks until the widest line fits. Then each line is kept if it fits, or elided if it has no
// space. Otherwise the text from its last space on is kept whole and only the part before it is
// cut into the width that remains.
Sigdirma satirlarSigdir(const QString &metin, QFont f, int genislik)
{
    f = okunakli(f);
    const QStringList satirlar = metin.split(QLatin1Char('\n'));
    auto enGenis = [&satirlar](const QFont &y) {
        const QFontMetricsF fm(y);
        qreal en = 0;
        for (const QString &s : satirlar)
            en = std::max(en, fm.horizontalAdvance(s));
        return en;
    };
    for (int boy = QFontInfo(f).pixelSize(); boy > Izgara::enKucukYazi && enGenis(f) > genislik; --boy)
        f.setPixelSize(boy - 1);
    const QFontMetricsF fm(f);
    QStringList sonuc;
    for (const QString &s : satirlar) {
        const qsizetype bosluk = s.lastIndexOf(QLatin1Char(' '));
        if (fm.horizontalAdvance(s) <= genislik) {
            sonuc << s;
        } else if (bosluk < 0) {
            sonuc << fm.elidedText(s, Qt::ElideRight, genislik);
        } else {
            const QString son = s.mid(bosluk);
            const qreal kalan = genislik - fm.horizontalAdvance(son);
            // When even an ellipsis no longer fits beside the last word, the whole line becomes
            // '#' marks.
            sonuc << (kalan < fm.horizontalAdvance(u'…') ? isaretler(fm, genislik)
                                                         : fm.elidedText(s.left(bosluk), Qt::ElideRight, kalan) + son);
        }
    }
    return { f, sonuc.join(QLatin1Char('\n')) };
}

namespace {

// Every word no wider than the width, measured as the wrapping below measures a
// line (a bold glyph's overhang counts).
bool sozcuklerSigar(const QStringList &sozcukler, const QFontMetrics &fm, int genislik)
{
    // Uses the single-line bounding rectangle, so overhang counts. An empty word list always
    // passes.
    return std::all_of(sozcukler.begin(), sozcukler.end(), [&](const QString &s) {
        return fm.boundingRect(QRect(), int(Qt::AlignLeft | Qt::TextSingleLine), s).width() <= genislik;
    });
}

} // namespace

// Only picks a font; callers draw with it. Shrinking continues while a word is wider than the
// width or, when yukseklik is above zero, while the wrapped text is taller than yukseklik. A
// height of zero or less skips the height test.
QFont sarmaliYazi(const QString &metin, QFont f, int genislik, int yukseklik)
{
    f = okunakli(f);
    const QStringList sozcukler = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto sigar = [&](const QFont &y) {
        const QFontMetrics fm(y);
        return sozcuklerSigar(sozcukler, fm, genislik)
            && (yukseklik <= 0
                || fm.boundingRect(QRect(0, 0, genislik, yukseklik), int(Qt::TextWordWrap), metin).height()
                    <= yukseklik);
    };
    for (int boy = QFontInfo(f).pixelSize(); boy > Izgara::enKucukYazi && !sigar(f); --boy)
        f.setPixelSize(boy - 1);
    return f;
}

// ---- Cells ----

namespace {

// Word-wrapped text that may not fit the row: the lines that fit, the last of
// them cut with an ellipsis, so no text runs over the row's edges.
void sarmaliCiz(QPainter *p, const QRect &alan, Qt::Alignment h, const QString &metin, const QFontMetrics &fm)
{
    const QRect gerekli = fm.boundingRect(alan, int(h | Qt::TextWordWrap), metin);
    // The number of whole lines the rectangle holds, at least one. A 40-pixel cell with 15-pixel
    // spacing holds 2.
    const int sigan = std::max(1, alan.height() / std::max(1, fm.lineSpacing()));
    // A word wider than the cell is broken below, not cut at the cell's edge.
    if ((gerekli.height() <= alan.height() && gerekli.width() <= alan.width()) || alan.width() <= 0) {
        p->drawText(alan, int(h | Qt::TextWordWrap), metin);
        return;
    }
    // The layout uses the painter's font, so callers must set the painter to the font fm measures
    // before calling. Wrapping anywhere breaks a too-wide word mid-word.
    QTextLayout dizgi(metin, p->font());
    QTextOption secenek;
    secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    dizgi.setTextOption(secenek);
    QStringList satirlar;
    dizgi.beginLayout();
    for (QTextLine satir = dizgi.createLine(); satir.isValid(); satir = dizgi.createLine()) {
        satir.setLineWidth(alan.width());
        // On the last line that fits, everything from that line's start is collapsed into one
        // elided line, and the layout loop ends there.
        if (satirlar.size() == sigan - 1) {
            satirlar << fm.elidedText(metin.mid(satir.textStart()).simplified(), Qt::ElideRight, alan.width());
            break;
        }
        satirlar << metin.mid(satir.textStart(), satir.textLength()).trimmed();
    }
    dizgi.endLayout();
    // The lines are already split, so only the horizontal part of h is kept, with vertical
    // centring and no further wrapping.
    p->drawText(alan, int((h & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), satirlar.join(QLatin1Char('\n')));
}

// Windows line ends become "\n" and trailing newlines go, so no empty last line adds height or a
// blank entry in the widths below.
QString cokSatirli(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s;
}

const QPixmap *resim(const Izgara::Impl &d, int r, int tc)
{
    // The key packs the table row above the low 16 bits of the table column.
    const qint64 anahtar = (qint64(r) << 16) | qint64(tc & 0xffff);
    if (QPixmap *p = d.resimler.object(anahtar))
        return p;
    auto *p = new QPixmap;
    const QByteArray bayt = d.tablo->asBytes(r, tc);
    // Empty bytes, or bytes that fail to load, still cache a null pixmap, so later paints do not
    // decode the same cell again.
    if (!bayt.isEmpty())
        p->loadFromData(bayt);
    d.resimler.insert(anahtar, p);
    // The pointer handed back is the cache's own lookup after insertion, so callers test it for
    // null before use.
    return d.resimler.object(anahtar);
}

} // namespace

void IzgaraCizici::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= d.modelSatirSayisi() || index.column() >= int(d.sutunlar.size()))
        return;
    const Izgara::Impl::Girdi g = d.girdi(index.row());
    const bool secili = option.state & QStyle::State_Selected;
    // Data rows alternate by their position in satirlar, i.e. the filtered and sorted order, not
    // the table row. Selection overrides the stripe. Group header and footer rows get one fixed
    // colour.
    QColor zemin = g.tur == Izgara::Impl::Tur::Veri
        ? (secili ? d.renkler.secili : (g.deger % 2 == 0 ? d.renkler.cift : d.renkler.tek))
        : QColor(226, 234, 238);
    p->save();
    p->fillRect(option.rect, zemin);
    p->setPen(option.palette.color(QPalette::Text));
    const int c = index.column();
    const IzgaraSutunu &s = d.sutunlar[size_t(c)];
    const QRect alan = option.rect.adjusted(s.icBosluk, 0, -s.icBosluk, 0);
    const Qt::Alignment h = d.hiza(c);
    // The background is filled before this test, so an unreadable grid still shows its stripes but
    // no cell content.
    if (!d.okunur()) {
        p->restore();
        return;
    }
    const QFont yazi = okunakli(option.font);
    if (g.tur == Izgara::Impl::Tur::GrupAltBilgisi) {
        QFont f = yazi;
        f.setBold(true);
        // Footer summaries are bold and either shrink to fit or turn into '#' marks, like numbers.
        const Sigdirma y = tutarSigdir(d.gruplar[size_t(g.deger)].ozetler[size_t(c)], f, alan.width());
        p->setFont(y.yazi);
        p->drawText(alan, int(h | Qt::TextSingleLine), y.metin);
        p->restore();
        return;
    }
    const int r = d.satirlar[size_t(g.deger)];
    const int tc = d.tabloSutunu[size_t(c)];
    const bool hucreVar = r < d.tablo->rowCount() && tc >= 0 && tc < d.tablo->columnCount();
    // A computed column takes its text from hucreMetni, so it is drawn even without a table
    // column. Every other kind needs a real cell.
    if (r >= d.tablo->rowCount() || (!hucreVar && s.sunum != Sunum::Hesaplanan)) {
        p->restore();
        return;
    }
    p->setFont(yazi);
    const QFontMetrics fm(yazi);
    switch (s.sunum) {
    case Sunum::Metin:
    case Sunum::OrtaliMetin: {
        const QString metin = d.hucreMetni(r, c);
        // The table column's type chooses the fitting. Dates shorten their year, numeric types
        // shrink or show '#', and String, Bytes and Bool are cut with an ellipsis.
        const ColumnType tur = d.tablo->column(tc).type;
        if (tur == ColumnType::Date || tur == ColumnType::DateTime) {
            const Sigdirma y = tarihSigdir(metin, yazi, alan.width());
            p->setFont(y.yazi);
            p->drawText(alan, int(h | Qt::TextSingleLine), y.metin);
            break;
        }
        const bool sayi = tur != ColumnType::String && tur != ColumnType::Bytes && tur != ColumnType::Bool;
        if (sayi) {
            const Sigdirma y = tutarSigdir(metin, yazi, alan.width());
            p->setFont(y.yazi);
            p->drawText(alan, int(h | Qt::TextSingleLine), y.metin);
            break;
        }
        p->drawText(alan, int(h | Qt::TextSingleLine), fm.elidedText(metin, Qt::ElideRight, alan.width()));
        break;
    }
    case Sunum::SarmaliMetin: {
        const QString metin = d.hucreMetni(r, c);
        // No height is passed, so the font only shrinks until each word fits the width. sarmaliCiz
        // then cuts the lines to the row's height.
        const QFont f = sarmaliYazi(metin, yazi, alan.width());
        p->setFont(f);
        sarmaliCiz(p, alan, h, metin, QFontMetrics(f));
        break;
    }
    case Sunum::Hesaplanan: {
        const Sigdirma y = satirlarSigdir(cokSatirli(d.hucreMetni(r, c)), yazi, alan.width());
        p->setFont(y.yazi);
        // Without TextSingleLine the newlines kept by satirlarSigdir break the lines.
        p->drawText(alan, int(h), y.metin);
        break;
    }
    case Sunum::Simge: {
        if (!s.simge)
            break;
        const QIcon simge = s.simge(d.tablo->value(r, tc));
        if (simge.isNull())
            break;
        // The icon is square, at most 24 pixels, and 4 pixels smaller than the cell's shorter
        // side. In a 20-pixel row, it is 16.
        const int boy = std::max(0, std::min({ option.rect.height() - 4, option.rect.width() - 4, 24 }));
        QRect kutu(0, 0, boy, boy);
        kutu.moveCenter(option.rect.center());
        simge.paint(p, kutu, Qt::AlignCenter);
        break;
    }
    case Sunum::TikKutusu: {
        const QWidget *w = option.widget;
        QStyle *st = w ? w->style() : QApplication::style();
        QStyleOptionButton kutu;
        // The indicator is drawn at the style's own size, centred in the cell, for the same
        // value-1 rule as the model's check state.
        kutu.state = QStyle::State_Enabled | (d.tablo->asInt(r, tc) == 1 ? QStyle::State_On : QStyle::State_Off);
        const int en = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
        const int boy = st->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w);
        kutu.rect = QRect(0, 0, en, boy);
        kutu.rect.moveCenter(option.rect.center());
        st->drawPrimitive(QStyle::PE_IndicatorCheckBox, &kutu, p, w);
        break;
    }
    case Sunum::Resim: {
        const QPixmap *pm = resim(d, r, tc);
        if (!pm || pm->isNull())
            break;
        QSize boy = pm->size();
        // Images are only ever scaled down, keeping their aspect ratio, never enlarged.
        if (boy.width() > option.rect.width() || boy.height() > option.rect.height())
            boy = boy.scaled(option.rect.size(), Qt::KeepAspectRatio);
        QRect hedef(QPoint(), boy);
        hedef.moveCenter(option.rect.center());
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawPixmap(hedef, *pm);
        break;
    }
    }
    p->restore();
}

QSize IzgaraCizici::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Every entry keeps the grid's fixed row height; only the width hint varies.
    const int yukseklik = d.satirYuksekligi;
    if (!index.isValid() || !d.okunur() || index.row() >= d.modelSatirSayisi()
        || index.column() >= int(d.sutunlar.size()))
        return { 0, yukseklik };
    const int c = index.column();
    const IzgaraSutunu &s = d.sutunlar[size_t(c)];
    const Izgara::Impl::Girdi g = d.girdi(index.row());
    const int bosluk = 2 * s.icBosluk;
    const QFontMetrics fm(okunakli(option.font));
    if (g.tur == Izgara::Impl::Tur::GrupBasligi)
        return { 0, yukseklik };
    if (g.tur == Izgara::Impl::Tur::GrupAltBilgisi) {
        QFont f = okunakli(option.font);
        f.setBold(true);
        return { QFontMetrics(f).horizontalAdvance(d.gruplar[size_t(g.deger)].ozetler[size_t(c)]) + bosluk, yukseklik };
    }
    const int r = d.satirlar[size_t(g.deger)];
    switch (s.sunum) {
    case Sunum::Simge:
        // 28 is the 24-pixel icon limit plus the 4 pixels paint keeps free.
        return { 28, yukseklik };
    case Sunum::TikKutusu:
        return { 24, yukseklik };
    case Sunum::Resim: {
        const int tc = d.tabloSutunu[size_t(c)];
        if (tc < 0 || tc >= d.tablo->columnCount() || r >= d.tablo->rowCount())
            return { 0, yukseklik };
        const QPixmap *pm = resim(d, r, tc);
        // The natural pixmap width is used, before any scaling paint applies. A null pixmap gives
        // 0.
        return { pm ? pm->width() : 0, yukseklik };
    }
    case Sunum::Hesaplanan: {
        int en = 0;
        const QStringList satirlar = cokSatirli(d.hucreMetni(r, c)).split(QLatin1Char('\n'));
        for (const QString &m : satirlar)
            en = std::max(en, fm.horizontalAdvance(m));
        // The widest line of a computed cell, measured after the same newline cleanup paint uses.
        return { en + bosluk, yukseklik };
    }
    default:
        // Fractional advances: a width rounded down would have the painter end the text in "…".
        return { int(std::ceil(QFontMetricsF(okunakli(option.font)).horizontalAdvance(d.hucreMetni(r, c)))) + bosluk + 1,
                 yukseklik };
    }
}

void IzgaraGorunumu::drawRow(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // With grouping on, a group header row is painted here as a single band: a bold title behind ▾
    // when the group is open and ▸ when closed, cut at the right. The per-column delegates are
    // never called for it.
    if (d.grupSutunu >= 0 && index.row() < d.modelSatirSayisi()
        && d.girdi(index.row()).tur == Izgara::Impl::Tur::GrupBasligi) {
        const int g = d.girdi(index.row()).deger;
        const QRect satir(0, option.rect.y(), viewport()->width(), option.rect.height());
        p->save();
        p->fillRect(satir, QColor(208, 222, 228));
        QFont f = okunakli(option.font);
        f.setBold(true);
        p->setFont(f);
        p->setPen(option.palette.color(QPalette::Text));
        const QString isaret = d.gruplar[size_t(g)].acik ? QStringLiteral("▾  ") : QStringLiteral("▸  ");
        const QRect alan = satir.adjusted(6, 0, -6, 0);
        p->drawText(alan, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QFontMetrics(f).elidedText(isaret + d.q->grupBasligi(g), Qt::ElideRight, alan.width()));
        p->restore();
        return;
    }
    QTreeView::drawRow(p, option, index);
}

// ---- Header ----

QRect IzgaraBaslik::dugmeAlani(int sutun) const
{
    // There is no button when filter buttons are off or the section is hidden or narrower than 24
    // pixels. Otherwise the button is a 14-pixel strip ending 2 pixels before the section's right
    // edge. A section at x 100 and 80 wide gives x 164 to 177.
    if (!d.filtreDugmeleri || sutun < 0 || isSectionHidden(sutun) || sectionSize(sutun) < 24)
        return {};
    return QRect(sectionViewportPosition(sutun) + sectionSize(sutun) - 16, 0, 14, height());
}

void IzgaraBaslik::paintEvent(QPaintEvent *e)
{
    // The base class paints every section first; the buttons are overlaid afterwards.
    QHeaderView::paintEvent(e);
    if (!d.filtreDugmeleri)
        return;
    // Drawn over the finished sections: the style's section painting keeps no marks of ours.
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int c = 0; c < count(); ++c) {
        const QRect alan = dugmeAlani(c);
        // filtreler may hold fewer entries than the header has sections; a missing entry counts as
        // no filter.
        const bool etkin = size_t(c) < d.filtreler.size() && !d.filtreler[size_t(c)].empty();
        // Only where the mouse is or a filter holds: narrow captions keep their room.
        if (alan.isEmpty() || (!etkin && c != m_uzerinde))
            continue;
        // A 14 by 14 box centred vertically in the strip. It is filled yellow only when a filter
        // is active, with a downward triangle 8 wide and 5 tall on top.
        const QRect kutu(alan.x(), alan.center().y() - 7, 14, 14);
        if (etkin) {
            p.setBrush(QColor(255, 214, 0));
            p.drawRoundedRect(kutu, 3, 3);
        }
        const QPointF m = QRectF(kutu).center();
        const QPointF uc[] = { { m.x() - 4, m.y() - 2 }, { m.x() + 4, m.y() - 2 }, { m.x(), m.y() + 3 } };
        p.setBrush(etkin ? QColor(Qt::black) : d.renkler.baslikYazi);
        p.drawPolygon(uc, 3);
    }
}

void IzgaraBaslik::paintSection(QPainter *p, const QRect &rect, int sutun) const
{
    if (!rect.isValid())
        return;
    // The style paints the section without its text; the caption wraps onto a
    // second line (the headers are tall enough) before it is cut.
    QStyleOptionHeader secenek;
    // The style still draws the section's frame and background. Its caption and sort arrow are
    // cleared so they are not drawn twice.
    initStyleOption(&secenek);
    secenek.rect = rect;
    secenek.section = sutun;
    secenek.text.clear();
    secenek.sortIndicator = QStyleOptionHeader::None;
    style()->drawControl(QStyle::CE_HeaderSection, &secenek, p, this);
    const QString metin = model() ? model()->headerData(sutun, orientation(), Qt::DisplayRole).toString() : QString();
    const bool sirali = isSortIndicatorShown() && sortIndicatorSection() == sutun;
    // With the sort arrow shown, 11 pixels are kept free on the right for the triangle centred 7
    // pixels from the edge.
    QRect alan = rect.adjusted(3, 1, sirali ? -11 : -3, -1);
    p->save();
    QFont f = font();
    f.setBold(d.renkler.baslikKalin);
    // A word wider than a narrow column gets a smaller letter, down to the legible size, before it is cut.
    f = sarmaliYazi(metin, f, alan.width(), alan.height());
    const QStringList sozcukler = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    p->setFont(f);
    p->setPen(d.renkler.baslikYazi);
    const QFontMetrics fm(f);
    // When every word fits, the caption wraps centred. Otherwise it is drawn on one left-aligned
    // line and cut at its end.
    if (sozcuklerSigar(sozcukler, fm, alan.width()))
        sarmaliCiz(p, alan, Qt::AlignCenter, metin, fm);
    else // no word is broken apart: the caption is cut at its end
        p->drawText(alan, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                    fm.elidedText(metin, Qt::ElideRight, alan.width()));
    if (sirali) {
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(d.renkler.baslikYazi);
        const QPointF m(rect.right() - 7, rect.center().y());
        const bool artan = sortIndicatorOrder() == Qt::AscendingOrder;
        // Ascending puts the apex 3 pixels above centre and the base 2 below, so the arrow points
        // up; descending flips both.
        const QPointF uc[] = { { m.x() - 3.5, m.y() + (artan ? 2 : -2) },
                               { m.x() + 3.5, m.y() + (artan ? 2 : -2) },
                               { m.x(), m.y() + (artan ? -3 : 3) } };
        p->drawPolygon(uc, 3);
    }
    p->restore();
}

void IzgaraBaslik::mouseMoveEvent(QMouseEvent *e)
{
    const int s = logicalIndexAt(e->position().toPoint());
    // The viewport is repainted only when the hovered section changes, which shows or hides that
    // column's button. The base handler still runs for resizing and dragging.
    if (s != m_uzerinde) {
        m_uzerinde = s;
        viewport()->update();
    }
    QHeaderView::mouseMoveEvent(e);
}

void IzgaraBaslik::leaveEvent(QEvent *e)
{
    // Leaving clears the hover, so only buttons of active filters stay drawn.
    m_uzerinde = -1;
    viewport()->update();
    QHeaderView::leaveEvent(e);
}

void IzgaraBaslik::mousePressEvent(QMouseEvent *e)
{
    // Reset on every press, so a release after an ordinary press always reaches the base class.
    m_dugmeBasildi = false;
    if (d.filtreDugmeleri && e->button() == Qt::LeftButton) {
        const QPoint nokta = e->position().toPoint();
        const int s = logicalIndexAt(nokta);
        if (s >= 0 && dugmeAlani(s).contains(nokta)) {
            m_dugmeBasildi = true; // opens the value list, neither sorts nor resizes
            // The press is swallowed, and the flag makes mouseReleaseEvent swallow its release, so
            // the header sees neither half of the click.
            d.filtreListesiAc(s);
            return;
        }
    }
    QHeaderView::mousePressEvent(e);
}

void IzgaraBaslik::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_dugmeBasildi) {
        m_dugmeBasildi = false;
        return;
    }
    QHeaderView::mouseReleaseEvent(e);
}

// ---- Footer ----

IzgaraAltBilgi::IzgaraAltBilgi(Izgara::Impl &d, QWidget *parent)
    : QWidget(parent)
    , d(d)
{
    // The height is one legible line plus 10 pixels, and it is fixed, matching sizeHint.
    setFixedHeight(QFontMetrics(okunakli(font())).height() + 10);
}

QSize IzgaraAltBilgi::sizeHint() const
{
    return { 100, QFontMetrics(okunakli(font())).height() + 10 };
}

void IzgaraAltBilgi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(232, 236, 238));
    p.setPen(QColor(180, 190, 195));
    p.drawLine(0, 0, width(), 0);
    const QRect vp = d.gorunum->viewport()->geometry();
    // Clipped to the horizontal span of the grid's viewport. Sections scrolled out of it are
    // hidden, as in the view.
    p.setClipRect(QRect(vp.x(), 0, vp.width(), height()));
    QFont f = okunakli(font());
    f.setBold(true);
    p.setPen(palette().color(QPalette::WindowText));
    // Only columns that have both a definition and a summary entry are drawn.
    const int adet = std::min(int(d.sutunlar.size()), int(d.ozetler.size()));
    for (int c = 0; c < adet; ++c) {
        if (d.baslik->isSectionHidden(c) || d.ozetler[size_t(c)].isEmpty())
            continue;
        const int pad = d.sutunlar[size_t(c)].icBosluk;
        // Section positions come from the header, so the footer follows scrolling, resizing and
        // moving columns.
        QRect r(vp.x() + d.baslik->sectionViewportPosition(c) + pad, 0, d.baslik->sectionSize(c) - 2 * pad, height());
        Qt::Alignment h = d.hiza(c);
        const QString &metin = d.ozetler[size_t(c)];
        // A summary wider than its narrow column runs on over the columns to its
        // right that have none, as far as the next visual one with a summary.
        if (QFontMetrics(f).horizontalAdvance(metin) > r.width()) {
            int sag = r.right();
            for (int v = d.baslik->visualIndex(c) + 1; v < d.baslik->count(); ++v) {
                const int s = d.baslik->logicalIndex(v);
                if (d.baslik->isSectionHidden(s))
                    continue;
                if (s < adet && !d.ozetler[size_t(s)].isEmpty())
                    break;
                sag = vp.x() + d.baslik->sectionViewportPosition(s) + d.baslik->sectionSize(s) - pad;
            }
            r.setRight(sag);
            h = Qt::AlignLeft | Qt::AlignVCenter;
        }
        // Anything still too wide shrinks or becomes '#' marks.
        const Sigdirma y = tutarSigdir(metin, f, r.width());
        p.setFont(y.yazi);
        p.drawText(r, int(h | Qt::TextSingleLine), y.metin);
    }
}

// ---- The value list of a header filter ----

void Izgara::Impl::filtreListesiAc(int sutun)
{
    // The values the other filters leave, so the list offers only what can match.
    const std::vector<int> kayit = satirlar;
    // This column's own filter is lifted so the list also offers values it currently hides. It is
    // restored before the list reads its ticks.
    auto kendi = std::move(filtreler[size_t(sutun)]);
    filtreler[size_t(sutun)].clear();
    std::vector<int> adaylar;
    if (okunur()) {
        // filtreUygula leaves its result in satirlar; the swap takes it as the candidate rows. The
        // saved copy then restores the grid's own mapping.
        filtreUygula();
        adaylar.swap(satirlar);
    }
    filtreler[size_t(sutun)] = std::move(kendi);
    satirlar = kayit;

    // Each distinct cell text appears once, sorted with turkceKarsilastir. An unreadable grid
    // yields an empty candidate list.
    QSet<QString> kume;
    for (int r : adaylar)
        kume.insert(hucreMetni(r, sutun));
    std::vector<QString> degerler(kume.begin(), kume.end());
    std::sort(degerler.begin(), degerler.end(),
              [](const QString &a, const QString &b) { return turkceKarsilastir(a, b) < 0; });

    // A popup window owned by the grid and deleted when it closes.
    auto *kutu = new QFrame(q, Qt::Popup);
    kutu->setObjectName(QStringLiteral("filtreListesi"));
    kutu->setAttribute(Qt::WA_DeleteOnClose);
    kutu->setFrameShape(QFrame::StyledPanel);
    auto *duzen = new QVBoxLayout(kutu);
    duzen->setContentsMargins(1, 1, 1, 1);
    auto *liste = new QListWidget(kutu);
    liste->setObjectName(QStringLiteral("filtreDegerleri"));
    duzen->addWidget(liste);
    const auto &secili = filtreler[size_t(sutun)];
    auto *tumu = new QListWidgetItem(QStringLiteral("(Tümü)"), liste);
    tumu->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // "(Tümü)" stands for "no filter" and is ticked only when the column has no selected values.
    tumu->setCheckState(secili.empty() ? Qt::Checked : Qt::Unchecked);
    for (const QString &v : degerler) {
        // An empty value is displayed as "(Boş)", but UserRole keeps the empty string that is
        // actually matched.
        auto *o = new QListWidgetItem(v.isEmpty() ? QStringLiteral("(Boş)") : v, liste);
        o->setData(Qt::UserRole, v);
        o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // binary_search requires the column's filter values in ascending QString order, not in the
        // Turkish order of this list.
        o->setCheckState(std::binary_search(secili.begin(), secili.end(), v) ? Qt::Checked : Qt::Unchecked);
    }
    const QString kimlik = sutunlar[size_t(sutun)].kimlik();
    // The column reaches setSutunFiltresi by its kimlik, captured by value.
    QObject::connect(liste, &QListWidget::itemChanged, kutu, [this, liste, tumu, kimlik](QListWidgetItem *o) {
        // The handler changes check states itself; blocking keeps those changes from re-entering
        // it.
        const QSignalBlocker engel(liste);
        QStringList kabul;
        // Ticking "(Tümü)" unticks every value and sends an empty list. Unticking it is undone,
        // and nothing is sent.
        if (o == tumu) {
            if (tumu->checkState() != Qt::Checked) {
                tumu->setCheckState(Qt::Checked); // "all" is left by ticking a value
                return;
            }
            for (int i = 1; i < liste->count(); ++i)
                liste->item(i)->setCheckState(Qt::Unchecked);
        } else {
            for (int i = 1; i < liste->count(); ++i)
                if (liste->item(i)->checkState() == Qt::Checked)
                    kabul << liste->item(i)->data(Qt::UserRole).toString();
            // When the last value is unticked, "(Tümü)" is ticked again and the empty list clears
            // the filter.
            tumu->setCheckState(kabul.isEmpty() ? Qt::Checked : Qt::Unchecked);
        }
        // Every tick is applied at once; there is no confirm step.
        q->setSutunFiltresi(kimlik, kabul);
    });
    const QRect dugme = baslik->dugmeAlani(sutun);
    // The popup hangs below the header, its left edge 220 pixels left of the button's right edge
    // and never past the viewport's left edge.
    const QPoint yer = baslik->viewport()->mapToGlobal(QPoint(std::max(0, dugme.right() - 220), baslik->height()));
    // 240 pixels wide, with 26 pixels plus 22 per item, capped at 320. Six items give 158.
    kutu->resize(240, std::min(320, 26 + 22 * liste->count()));
    kutu->move(yer);
    kutu->show();
}
