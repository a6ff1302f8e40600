/*
 * Implements the grid widget over a ResultTable without copying its rows. satirlar holds the table
 * rows that pass the filters, in sort and group order. gruplar holds runs of equal group text
 * within satirlar, and girdiler holds the model rows (group header, data, group footer) while
 * grouping is on. ters is a lazily built map from table row to model row. yenile rebuilds
 * everything inside one model reset in a fixed order: column mapping, filter, sort, group,
 * summaries, entries; it then restores the current row. A table listener feeds cell, cursor and
 * reset changes back in, and the focused row moves the table's cursor.
 */
#include "platform/grid/izgara.h"

#include "platform/grid/izgaraimpl.h"
#include "platform/sayibicimi.h"
#include "server/resulttable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Each visible column gets its weight (negative counts as 0) times one integer unit; hidden
// columns, and columns with no visibility entry, get 0. The unit is the width less 30, divided by
// the sum of visible weights. Width 630 and weights 2, 1, 3 give 600 / 6 = 100, so the widths are
// 200, 100, 300. A width of 631 gives the same, because the remainder is dropped.
std::vector<int> AgirlikliGenislikler(int izgaraGenisligi, const std::vector<int> &agirliklar,
                                      const std::vector<bool> &gorunur)
{
    std::vector<int> sonuc(agirliklar.size(), 0);
    auto gorunurMu = [&](size_t i) { return i < gorunur.size() && gorunur[i]; };
    long long toplam = 0;
    for (size_t i = 0; i < agirliklar.size(); ++i)
        if (gorunurMu(i))
            toplam += std::max(0, agirliklar[i]);
    const int bos = izgaraGenisligi - 30;
    // A zero total weight, or a width of 30 or less, gives all zeros.
    if (toplam <= 0 || bos <= 0)
        return sonuc;
    const int birim = int(bos / toplam);
    for (size_t i = 0; i < agirliklar.size(); ++i)
        if (gorunurMu(i))
            sonuc[i] = std::max(0, agirliklar[i]) * birim;
    return sonuc;
}

// ---- Impl ----

int Izgara::Impl::modelSatiriOf(int tabloSatiri) const
{
    // The cached reverse map is rebuilt only when tersGecerli is false, and girdileriKur clears
    // that flag on every rebuild of the entries.
    if (!tablo || tabloSatiri < 0)
        return -1;
    if (!tersGecerli) {
        // Every slot starts at -1, so rows that are filtered out, rows in closed groups and header
        // or footer entries all stay unmapped.
        ters.assign(size_t(std::max(0, tablo->rowCount())), -1);
        const int n = modelSatirSayisi();
        for (int i = 0; i < n; ++i) {
            const Girdi g = girdi(i);
            if (g.tur != Tur::Veri)
                continue;
            const int r = satirlar[size_t(g.deger)];
            if (r < int(ters.size()))
                ters[size_t(r)] = i;
        }
        tersGecerli = true;
    }
    // Table rows outside the map give -1.
    return tabloSatiri < int(ters.size()) ? ters[size_t(tabloSatiri)] : -1;
}

// satir is a table row. Computed columns call their metin function; picture columns and unmapped
// columns give empty text. Icon columns prefer their icon text when it is non-empty, and all other
// columns use the table's display text. Grouping always compares this text, and so does filtering
// for anything that is not a plain string column.
QString Izgara::Impl::hucreMetni(int satir, int sutun) const
{
    const IzgaraSutunu &s = sutunlar[size_t(sutun)];
    const int tc = tabloSutunu[size_t(sutun)];
    if (!tablo || satir < 0 || satir >= tablo->rowCount())
        return {};
    if (s.sunum == Sunum::Hesaplanan)
        return s.metin ? s.metin(*tablo, satir) : QString();
    if (tc < 0 || tc >= tablo->columnCount() || s.sunum == Sunum::Resim)
        return {};
    if (s.sunum == Sunum::Simge && s.simgeMetni) {
        const QString m = s.simgeMetni(tablo->value(satir, tc));
        if (!m.isEmpty())
            return m;
    }
    return tablo->displayText(satir, tc);
}

QString Izgara::Impl::baslikMetni(int sutun) const
{
    const IzgaraSutunu &s = sutunlar[size_t(sutun)];
    // An empty title falls back to the column's id.
    return s.baslik.isEmpty() ? s.kimlik() : s.baslik;
}

bool Izgara::Impl::sayisal(int sutun) const
{
    const int tc = tabloSutunu[size_t(sutun)];
    if (!tablo || tc < 0 || tc >= tablo->columnCount())
        return false;
    // Only these five column types count as numeric, which makes plain text columns default to
    // right alignment.
    switch (tablo->column(tc).type) {
    case ColumnType::Int32:
    case ColumnType::Int64:
    case ColumnType::Double:
    case ColumnType::Currency:
    case ColumnType::Bcd:
        return true;
    default:
        return false;
    }
}

Qt::Alignment Izgara::Impl::hiza(int sutun) const
{
    const IzgaraSutunu &s = sutunlar[size_t(sutun)];
    // An explicit horizontal alignment on the column wins. Otherwise the presentation decides,
    // with plain text going right only for numeric table columns. Vertical alignment is always
    // centred.
    Qt::Alignment h = s.hiza & Qt::AlignHorizontal_Mask;
    if (!h) {
        switch (s.sunum) {
        case Sunum::OrtaliMetin:
        case Sunum::Simge:
        case Sunum::TikKutusu:
        case Sunum::Resim:
            h = Qt::AlignHCenter;
            break;
        case Sunum::Hesaplanan:
            h = Qt::AlignRight;
            break;
        default:
            h = sayisal(sutun) ? Qt::AlignRight : Qt::AlignLeft;
        }
    }
    return h | Qt::AlignVCenter;
}

double Izgara::Impl::ozetToplami(int sutun, int bas, int adet) const
{
    // bas and adet index satirlar, not the table, so a group's sum covers just its own slice.
    const int tc = tabloSutunu[size_t(sutun)];
    if (!tablo || tc < 0 || tc >= tablo->columnCount())
        return 0;
    const int n = tablo->rowCount();
    double toplam = 0;
    for (int i = bas; i < bas + adet; ++i) {
        const int r = satirlar[size_t(i)];
        // An entry at or past the table's row count is skipped.
        if (r < n)
            toplam += tablo->asDouble(r, tc);
    }
    return toplam;
}

QString Izgara::Impl::ozetMetni(int sutun, int bas, int adet) const
{
    const IzgaraSutunu &s = sutunlar[size_t(sutun)];
    // Sayi counts the rows in the range whether or not the column maps to the table. Toplam uses
    // the column's display format when that format is valid. Otherwise integer columns are rounded
    // and other types get 15 significant digits, so 0.1 plus 0.2 in a Double column shows 0.3.
    if (s.ozet == Ozet::Sayi)
        return QString::number(adet);
    const int tc = tabloSutunu[size_t(sutun)];
    if (s.ozet != Ozet::Toplam || !tablo || tc < 0 || tc >= tablo->columnCount())
        return {};
    const double toplam = ozetToplami(sutun, bas, adet);
    const ColumnDef &def = tablo->column(tc);
    if (!def.displayFormat.isEmpty() && SayiBicimi::gecerliMi(def.displayFormat))
        return SayiBicimi(def.displayFormat).bicimle(toplam);
    if (def.type == ColumnType::Int32 || def.type == ColumnType::Int64)
        return QString::number(qint64(std::llround(toplam)));
    return QString::number(toplam, 'g', 15);
}

void Izgara::Impl::ozetleriHesapla()
{
    // Grand summaries cover all of satirlar and each group's cover its own slice. Columns without
    // a summary keep empty strings, so every vector has one slot per column.
    ozetler.assign(sutunlar.size(), QString());
    for (auto &g : gruplar)
        g.ozetler.assign(sutunlar.size(), QString());
    for (size_t c = 0; c < sutunlar.size(); ++c) {
        if (sutunlar[c].ozet == Ozet::Yok)
            continue;
        ozetler[c] = ozetMetni(int(c), 0, int(satirlar.size()));
        for (auto &g : gruplar)
            g.ozetler[c] = ozetMetni(int(c), g.bas, g.adet);
    }
}

void Izgara::Impl::filtreUygula()
{
    // Starts from every table row in table order. For each filtered column it removes the rows
    // whose text is not in that column's accepted list, so a row must pass every column.
    const int n = tablo->rowCount();
    satirlar.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        satirlar[size_t(i)] = i;
    // Texts compare by UTF-16 code units, the same order setSutunFiltresi sorts the list by, which
    // binary_search needs.
    auto kucuk = [](const auto &a, const auto &b) { return QStringView(a) < QStringView(b); };
    for (size_t c = 0; c < sutunlar.size(); ++c) {
        const auto &kabul = filtreler[c];
        if (kabul.empty())
            continue;
        const int tc = tabloSutunu[c];
        const Sunum sunum = sutunlar[c].sunum;
        // Plain string columns shown as text are checked against the table's string view without
        // building a QString; every other column is checked against its shown cell text.
        const bool duzMetin = tc >= 0 && tc < tablo->columnCount() && tablo->column(tc).type == ColumnType::String
            && (sunum == Sunum::Metin || sunum == Sunum::SarmaliMetin || sunum == Sunum::OrtaliMetin);
        std::erase_if(satirlar, [&](int r) {
            if (duzMetin)
                return !std::binary_search(kabul.begin(), kabul.end(), tablo->stringView(r, tc), kucuk);
            return !std::binary_search(kabul.begin(), kabul.end(), hucreMetni(r, int(c)), kucuk);
        });
    }
}

namespace {

// How a column's rows are keyed for sorting: not at all, by number, by table string, or by
// computed text.
enum class AnahtarTuru { Yok, Sayi, Metin, Hesap };

// Sorts rows (table row numbers) stably by one grid column's typed value;
// nulls come first in ascending order.
void anahtarlaSirala(const Izgara::Impl &d, int sutun, std::vector<int>::iterator bas, std::vector<int>::iterator son,
                     bool azalan)
{
    const ResultTable &t = *d.tablo;
    const IzgaraSutunu &s = d.sutunlar[size_t(sutun)];
    const int tc = d.tabloSutunu[size_t(sutun)];
    // Keys are indexed by table row, so each key vector spans the whole table though only the
    // sorted range is filled.
    const size_t n = size_t(t.rowCount());
    AnahtarTuru tur = AnahtarTuru::Yok;
    if (s.sunum == Sunum::Hesaplanan)
        tur = s.metin ? AnahtarTuru::Hesap : AnahtarTuru::Yok;
    else if (tc >= 0 && tc < t.columnCount() && s.sunum != Sunum::Resim) {
        const ColumnType ct = t.column(tc).type;
        // Byte columns are not sorted; every type other than string and bytes is keyed as a
        // number.
        tur = ct == ColumnType::String ? AnahtarTuru::Metin
            : ct == ColumnType::Bytes  ? AnahtarTuru::Yok
                                       : AnahtarTuru::Sayi;
    }
    auto sirala = [&](auto kucuk) {
        // Descending order swaps the arguments instead of reversing the result, so equal keys keep
        // their earlier order.
        if (azalan)
            std::stable_sort(bas, son, [&](int a, int b) { return kucuk(b, a); });
        else
            std::stable_sort(bas, son, kucuk);
    };
    switch (tur) {
    case AnahtarTuru::Yok:
        return;
    case AnahtarTuru::Sayi: {
        std::vector<double> k(n);
        for (auto i = bas; i != son; ++i)
            k[size_t(*i)] = t.isNull(*i, tc) ? -HUGE_VAL : t.asDouble(*i, tc);
        sirala([&k](int a, int b) { return k[size_t(a)] < k[size_t(b)]; });
        return;
    }
    case AnahtarTuru::Metin: {
        std::vector<QStringView> k(n);
        for (auto i = bas; i != son; ++i)
            k[size_t(*i)] = t.stringView(*i, tc);
        sirala([&k](int a, int b) { return turkceKarsilastir(k[size_t(a)], k[size_t(b)]) < 0; });
        return;
    }
    case AnahtarTuru::Hesap: {
        std::vector<QString> k(n);
        for (auto i = bas; i != son; ++i)
            k[size_t(*i)] = s.metin(t, *i);
        sirala([&k](int a, int b) { return turkceKarsilastir(k[size_t(a)], k[size_t(b)]) < 0; });
        return;
    }
    }
}

} // namespace

void Izgara::Impl::siralamaUygula()
{
    // With no sort column, satirlar keeps the table's order.
    if (siraSutunu >= 0)
        anahtarlaSirala(*this, siraSutunu, satirlar.begin(), satirlar.end(), siraYonu == Qt::DescendingOrder);
}

void Izgara::Impl::gruplamaUygula()
{
    // Groups keep their open state by value across rebuilds.
    QHash<QString, bool> onceki;
    for (const auto &g : gruplar)
        onceki.insert(g.deger, g.acik);
    gruplar.clear();
    if (grupSutunu < 0)
        return;
    // Stable: the rows of one group keep the sort order.
    anahtarlaSirala(*this, grupSutunu, satirlar.begin(), satirlar.end(), false);
    for (int i = 0; i < int(satirlar.size());) {
        Grup g;
        g.bas = i;
        // A group is a run of equal cell text after sorting by the group column's value. Values
        // with the same text merge into one group: in the icon columns, 0 and null sort next to
        // each other and both read Hayır.
        g.deger = hucreMetni(satirlar[size_t(i)], grupSutunu);
        int j = i + 1;
        while (j < int(satirlar.size()) && hucreMetni(satirlar[size_t(j)], grupSutunu) == g.deger)
            ++j;
        g.adet = j - i;
        // A value not seen before starts open.
        g.acik = onceki.value(g.deger, true);
        gruplar.push_back(std::move(g));
        i = j;
    }
}

void Izgara::Impl::girdileriKur()
{
    // Without grouping the entry list stays empty. tersGecerli is cleared in every case so the
    // reverse map is rebuilt.
    girdiler.clear();
    tersGecerli = false;
    if (grupSutunu < 0)
        return;
    // Footers are added, one per group, only if some column has a summary.
    const bool altlar
        = std::any_of(sutunlar.begin(), sutunlar.end(), [](const auto &s) { return s.ozet != Ozet::Yok; });
    for (int g = 0; g < int(gruplar.size()); ++g) {
        girdiler.push_back({ Tur::GrupBasligi, g });
        // A closed group keeps its header and footer but gets no data entries; each data entry
        // holds an index into satirlar.
        if (gruplar[size_t(g)].acik)
            for (int i = gruplar[size_t(g)].bas; i < gruplar[size_t(g)].bas + gruplar[size_t(g)].adet; ++i)
                girdiler.push_back({ Tur::Veri, i });
        if (altlar)
            girdiler.push_back({ Tur::GrupAltBilgisi, g });
    }
}

void Izgara::Impl::yenile(bool yukleme)
{
    // The focused row and column are captured before the reset, because the reset drops the
    // current index.
    const int odak = q->odakSatiri();
    const int odakSutun = gorunum->currentIndex().isValid() ? gorunum->currentIndex().column() : -1;
    model->sifirlamayaBasla();
    resimler.clear();
    satirlar.clear();
    // The column-to-table map is redone by field name on every rebuild, so a new table or a new
    // column list is mapped afresh.
    tabloSutunu.assign(sutunlar.size(), -1);
    if (tablo)
        for (size_t c = 0; c < sutunlar.size(); ++c)
            if (!sutunlar[c].alan.isEmpty())
                tabloSutunu[c] = tablo->columnIndex(sutunlar[c].alan);
    // When okunur() is false, rows and groups stay empty, and the summaries and entries are
    // rebuilt to match.
    if (okunur()) {
        filtreUygula();
        siralamaUygula();
        gruplamaUygula();
    } else {
        gruplar.clear();
    }
    ozetleriHesapla();
    girdileriKur();
    model->sifirlamayiBitir();
    if (okunur()) {
        // A load puts the table's cursor on its own first row, which a sort or a
        // filter may have moved anywhere: the view's first row is what was asked for.
        int hedef = -1;
        // A load focuses the first data entry, skipping a leading group header.
        if (yukleme) {
            for (int i = 0; i < modelSatirSayisi() && hedef < 0; ++i)
                if (girdi(i).tur == Tur::Veri)
                    hedef = i;
            gorunum->scrollToTop();
        } else {
            // Otherwise the table's cursor row is kept, or, failing that, the table row that had
            // focus before.
            hedef = modelSatiriOf(tablo->cursor());
            if (hedef < 0)
                hedef = modelSatiriOf(odak);
        }
        if (hedef >= 0) {
            int c = odakSutun;
            // The previous column is kept unless it is now hidden; then the first shown column in
            // visual order is used.
            if (c < 0 || baslik->isSectionHidden(c))
                c = baslik->logicalIndex(0);
            for (int v = 0; c >= 0 && baslik->isSectionHidden(c) && v < baslik->count(); ++v)
                c = baslik->logicalIndex(v);
            gorunum->selectionModel()->setCurrentIndex(model->index(hedef, std::max(0, c)),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
    altBilgi->update();
    filtreSeridiniGuncelle();
}

void Izgara::Impl::dinle(bool evet)
{
    // At most one listener is registered, tracked by a nonzero dinleyici. Both registering and
    // removing need a table, which is why setTablo unhooks before switching tables.
    if (evet && tablo && dinleyici == 0) {
        dinleyici = tablo->addListener(
            [this](ResultTable::Change ne, int satir, int sutun) { degisiklik(int(ne), satir, sutun); });
    } else if (!evet && tablo && dinleyici != 0) {
        tablo->removeListener(dinleyici);
        dinleyici = 0;
    }
}

void Izgara::Impl::degisiklik(int ne, int satir, int sutun)
{
    if (!okunur())
        return; // the end of the bulk update reads the table once
    switch (ResultTable::Change(ne)) {
    case ResultTable::Change::Reset:
        yenile(true);
        return;
    case ResultTable::Change::Cell: {
        // Picture cache keys put the row above 16 bits and the column in the low 16, so row 3,
        // column 2 is 3*65536+2 = 196610.
        const int m = modelSatiriOf(satir);
        resimler.remove((qint64(satir) << 16) | qint64(sutun & 0xffff));
        // Summaries may depend on the cell; they are cheap next to a reset.
        bool ozetVar = false;
        for (size_t c = 0; c < sutunlar.size(); ++c)
            ozetVar |= sutunlar[c].ozet == Ozet::Toplam && tabloSutunu[c] == sutun;
        if (ozetVar) {
            ozetleriHesapla();
            altBilgi->update();
            gorunum->viewport()->update();
        }
        // The whole model row repaints only if that table row is currently shown.
        if (m >= 0)
            emit model->dataChanged(model->index(m, 0), model->index(m, model->columnCount() - 1));
        return;
    }
    case ResultTable::Change::Cursor: {
        const int m = modelSatiriOf(satir);
        // The current index moves only when it differs, which saves a round trip through
        // currentChanged that would set the same cursor again.
        if (m >= 0 && gorunum->currentIndex().row() != m) {
            const int c = gorunum->currentIndex().isValid() ? gorunum->currentIndex().column() : 0;
            gorunum->selectionModel()->setCurrentIndex(model->index(m, c),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        return;
    }
    }
}

void Izgara::Impl::filtreSeridiniGuncelle()
{
    // Each filtered column shows as "title = values", with empty values shown as (Boş), and the
    // columns are joined with "ve". The strip is hidden when nothing is filtered, and the header
    // repaints so its filter marks follow.
    QStringList parcalar;
    for (size_t c = 0; c < sutunlar.size(); ++c)
        if (!filtreler[c].empty()) {
            QStringList degerler;
            for (const auto &v : filtreler[c])
                degerler << (v.isEmpty() ? QStringLiteral("(Boş)") : v);
            parcalar << QStringLiteral("%1 = %2").arg(baslikMetni(int(c)), degerler.join(QStringLiteral(", ")));
        }
    filtreEtiketi->setText(parcalar.join(QStringLiteral("  ve  ")));
    filtreSeridi->setVisible(!parcalar.isEmpty());
    baslik->viewport()->update();
}

void Izgara::Impl::basligaTiklandi(int sutun)
{
    // When sorting is off, or the click is outside the columns, the indicator is only hidden.
    if (!siralanabilir || sutun < 0 || sutun >= int(sutunlar.size())) {
        baslik->setSortIndicatorShown(false);
        return;
    }
    // Clicking the column already sorted ascending turns it descending; any other click sorts
    // ascending, so a third click goes back to ascending.
    const Qt::SortOrder yon
        = siraSutunu == sutun && siraYonu == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    q->sirala(sutunlar[size_t(sutun)].kimlik(), yon);
}

void Izgara::Impl::baslikStili()
{
    // The right border of each section uses the header colour lightened to 130%.
    baslik->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: %2; font-weight: %3;"
                                         " border: none; border-right: 1px solid %4; padding: 0px 3px; }")
                              .arg(renkler.baslik.name(), renkler.baslikYazi.name(),
                                   renkler.baslikKalin ? QStringLiteral("bold") : QStringLiteral("normal"),
                                   renkler.baslik.lighter(130).name()));
}

void Izgara::Impl::sutunSeciciAc(const QPoint &global)
{
    // A new menu is built on each request and deleted on close. Columns not offered, and the group
    // column, are left out, and each check changes visibility through setSutunGorunur.
    auto *menu = new QMenu(q);
    menu->setObjectName(QStringLiteral("sutunSecici"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (size_t c = 0; c < sutunlar.size(); ++c) {
        if (!sutunlar[c].sunulur || int(c) == grupSutunu)
            continue;
        QAction *a = menu->addAction(baslikMetni(int(c)));
        a->setCheckable(true);
        a->setChecked(!baslik->isSectionHidden(int(c)));
        const QString kimlik = sutunlar[c].kimlik();
        QObject::connect(a, &QAction::toggled, q, [this, kimlik](bool acik) { q->setSutunGorunur(kimlik, acik); });
    }
    menu->popup(global);
}

// ---- Izgara ----

Izgara::Izgara(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Impl>())
{
    d->q = this;
    d->gorunum = new IzgaraGorunumu(*d, this);
    d->gorunum->setObjectName(QStringLiteral("gorunum"));
    // The custom header, model and delegate all read their state from the same Impl as the grid.
    d->baslik = new IzgaraBaslik(*d, d->gorunum);
    d->baslik->setMouseTracking(true); // the filter mark follows the mouse
    d->gorunum->setHeader(d->baslik);
    d->model = new IzgaraModeli(*d, this);
    d->gorunum->setModel(d->model);
    d->gorunum->setItemDelegate(new IzgaraCizici(*d, this));
    d->gorunum->setRootIsDecorated(false);
    d->gorunum->setItemsExpandable(false);
    // Uniform heights let the view measure a single row, which is why setSatirYuksekligi resets
    // the model.
    d->gorunum->setUniformRowHeights(true);
    d->gorunum->setAllColumnsShowFocus(true);
    d->gorunum->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->gorunum->setSelectionMode(QAbstractItemView::SingleSelection);
    d->gorunum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->gorunum->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    d->gorunum->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    d->gorunum->setSortingEnabled(false); // the grid sorts its own mapping
    d->gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
    d->baslik->setSectionsClickable(true);
    d->baslik->setSectionsMovable(false);
    d->baslik->setStretchLastSection(false);
    d->baslik->setSectionResizeMode(QHeaderView::Interactive);
    d->baslik->setDefaultAlignment(Qt::AlignCenter);
    d->baslik->setContextMenuPolicy(Qt::CustomContextMenu);
    d->baslik->setFixedHeight(24);
    d->baslikStili();

    d->altBilgi = new IzgaraAltBilgi(*d, this);
    d->altBilgi->setObjectName(QStringLiteral("altBilgi"));
    // The footer stays hidden until setSutunlar or setAltBilgiGorunur applies altBilgiGorunur.
    d->altBilgi->hide();

    d->filtreSeridi = new QWidget(this);
    d->filtreSeridi->setObjectName(QStringLiteral("filtreSeridi"));
    auto *serit = new QHBoxLayout(d->filtreSeridi);
    serit->setContentsMargins(4, 2, 4, 2);
    d->filtreEtiketi = new QLabel(d->filtreSeridi);
    d->filtreEtiketi->setObjectName(QStringLiteral("filtreEtiketi"));
    d->filtreTemizle = new QPushButton(QStringLiteral("Filtreyi Temizle"), d->filtreSeridi);
    d->filtreTemizle->setObjectName(QStringLiteral("filtreTemizle"));
    serit->addWidget(d->filtreEtiketi, 1);
    serit->addWidget(d->filtreTemizle);
    d->filtreSeridi->hide();

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(d->gorunum, 1);
    duzen->addWidget(d->altBilgi);
    duzen->addWidget(d->filtreSeridi);

    connect(d->filtreTemizle, &QPushButton::clicked, this, &Izgara::filtreleriTemizle);
    connect(d->baslik, &QHeaderView::sectionClicked, this, [this](int s) { d->basligaTiklandi(s); });
    connect(d->baslik, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (d->sutunSecici)
            d->sutunSeciciAc(d->baslik->mapToGlobal(p));
    });
    // The footer draws under each column, so it repaints whenever widths, order, geometry or the
    // horizontal scroll change.
    auto altBilgiyiCiz = [this] { d->altBilgi->update(); };
    connect(d->baslik, &QHeaderView::sectionResized, d->altBilgi, altBilgiyiCiz);
    connect(d->baslik, &QHeaderView::sectionMoved, d->altBilgi, altBilgiyiCiz);
    connect(d->baslik, &QHeaderView::geometriesChanged, d->altBilgi, altBilgiyiCiz);
    connect(d->gorunum->horizontalScrollBar(), &QScrollBar::valueChanged, d->altBilgi, altBilgiyiCiz);

    // A single click on a group header toggles that group. The entries are rebuilt inside a model
    // reset because rows appear or vanish.
    connect(d->gorunum, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (!i.isValid() || d->grupSutunu < 0)
            return;
        const Impl::Girdi g = d->girdi(i.row());
        if (g.tur != Impl::Tur::GrupBasligi)
            return;
        d->model->sifirlamayaBasla();
        d->gruplar[size_t(g.deger)].acik = !d->gruplar[size_t(g.deger)].acik;
        d->girdileriKur();
        d->model->sifirlamayiBitir();
    });
    connect(d->gorunum, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (!i.isValid() || !d->okunur())
            return;
        const Impl::Girdi g = d->girdi(i.row());
        // The signal carries the table row, not the model row, together with the column's id.
        if (g.tur == Impl::Tur::Veri)
            emit satirCiftTiklandi(d->satirlar[size_t(g.deger)], d->sutunlar[size_t(i.column())].kimlik());
    });
    // The table's cursor follows the focused row, as the screens read the row there.
    connect(d->gorunum->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        // Headers, footers and rows past the end report -1 and leave the table's cursor where it
        // is.
        if (!i.isValid() || !d->okunur() || i.row() >= d->modelSatirSayisi()) {
            emit odakDegisti(-1);
            return;
        }
        const Impl::Girdi g = d->girdi(i.row());
        if (g.tur != Impl::Tur::Veri) {
            emit odakDegisti(-1);
            return;
        }
        const int r = d->satirlar[size_t(g.deger)];
        // The cursor is set only when it differs; the table's Cursor change then finds the view
        // already on that row.
        if (r < d->tablo->rowCount() && d->tablo->cursor() != r)
            d->tablo->setCursor(r);
        emit odakDegisti(r);
    });
    connect(d->gorunum, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = d->gorunum->indexAt(p);
        // A right-click on a data row first makes it current, so the menu acts on that row;
        // anywhere else no menu opens.
        if (!i.isValid() || d->girdi(i.row()).tur != Impl::Tur::Veri)
            return;
        d->gorunum->selectionModel()->setCurrentIndex(i,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (d->baglamMenusu)
            d->baglamMenusu->popup(d->gorunum->viewport()->mapToGlobal(p));
    });
}

Izgara::~Izgara()
{
    // Listening stops first, so no table change reaches a grid that is being torn down.
    d->dinle(false);
    // The view asks the model (and so d) while it goes: it must go before d.
    delete d->gorunum;
    d->gorunum = nullptr;
}

void Izgara::setSutunlar(std::vector<IzgaraSutunu> sutunlar)
{
    // All per-column state is cleared inside one reset and sized to the new list: mapping,
    // filters, summaries, sort and group. Then each column's visibility is applied and the grid
    // rebuilds.
    d->model->sifirlamayaBasla();
    d->sutunlar = std::move(sutunlar);
    d->tabloSutunu.assign(d->sutunlar.size(), -1);
    d->filtreler.assign(d->sutunlar.size(), {});
    d->ozetler.assign(d->sutunlar.size(), QString());
    d->satirlar.clear();
    d->gruplar.clear();
    d->girdiler.clear();
    d->siraSutunu = d->grupSutunu = -1;
    d->model->sifirlamayiBitir();
    d->baslik->setSortIndicatorShown(false);
    for (size_t c = 0; c < d->sutunlar.size(); ++c)
        d->baslik->setSectionHidden(int(c), !d->sutunlar[c].gorunur);
    d->altBilgi->setVisible(d->altBilgiGorunur);
    d->yenile();
}

int Izgara::sutunSayisi() const
{
    return int(d->sutunlar.size());
}

const IzgaraSutunu &Izgara::sutun(int i) const
{
    return d->sutunlar.at(size_t(i));
}

int Izgara::sutunBul(QStringView kimlik) const
{
    // Matching ignores case and the first match wins; every id-based setter ignores unknown ids
    // through this.
    for (size_t c = 0; c < d->sutunlar.size(); ++c)
        if (kimlik.compare(d->sutunlar[c].kimlik(), Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

void Izgara::setSutunGorunur(QStringView kimlik, bool gorunur)
{
    const int c = sutunBul(kimlik);
    if (c < 0)
        return;
    if (c == d->grupSutunu) {
        d->grupSutunuGorunurdu = gorunur; // shown again when the grouping ends
        return;
    }
    // The column record and the header are kept in step, because setSutunlar and setGruplama read
    // one and the header the other.
    d->sutunlar[size_t(c)].gorunur = gorunur;
    d->baslik->setSectionHidden(c, !gorunur);
    d->altBilgi->update();
}

bool Izgara::sutunGorunur(QStringView kimlik) const
{
    const int c = sutunBul(kimlik);
    // This reads the header, so the group column counts as hidden while grouped.
    return c >= 0 && !d->baslik->isSectionHidden(c);
}

void Izgara::setSutunSunulur(QStringView kimlik, bool sunulur)
{
    const int c = sutunBul(kimlik);
    // The change affects only column choosers opened later.
    if (c >= 0)
        d->sutunlar[size_t(c)].sunulur = sunulur;
}

bool Izgara::sutunSunulur(QStringView kimlik) const
{
    const int c = sutunBul(kimlik);
    return c >= 0 && d->sutunlar[size_t(c)].sunulur;
}

void Izgara::setSutunGenisligi(QStringView kimlik, int piksel)
{
    const int c = sutunBul(kimlik);
    if (c >= 0)
        d->baslik->resizeSection(c, std::max(0, piksel));
}

int Izgara::sutunGenisligi(QStringView kimlik) const
{
    const int c = sutunBul(kimlik);
    // Hidden and unknown columns report 0.
    if (c < 0 || d->baslik->isSectionHidden(c))
        return 0;
    return d->baslik->sectionSize(c);
}

void Izgara::setTablo(ResultTable *tablo)
{
    // The grid hooks the new table only while connected, and the rebuild counts as a load, so
    // focus goes to the first row.
    d->dinle(false);
    d->tablo = tablo;
    if (d->bagli)
        d->dinle(true);
    d->yenile(true);
}

ResultTable *Izgara::tablo() const
{
    return d->tablo;
}

void Izgara::baglantiyiKes()
{
    // The grid stops listening and rebuilds; changes made meanwhile are read when baglantiyiKur
    // rebuilds again.
    d->bagli = false;
    d->dinle(false);
    d->yenile();
}

void Izgara::baglantiyiKur()
{
    if (d->bagli)
        return;
    d->bagli = true;
    d->dinle(true);
    // Inside a bulk update the rebuild is left to guncellemeyiBitir.
    if (d->guncelleme == 0)
        d->yenile(true);
}

bool Izgara::bagli() const
{
    return d->bagli;
}

void Izgara::guncellemeyeBasla()
{
    // Nested calls are counted; only the outermost pair turns painting off and on again.
    if (d->guncelleme++ == 0)
        d->gorunum->setUpdatesEnabled(false);
}

void Izgara::guncellemeyiBitir()
{
    // An end call with no matching start is ignored.
    if (d->guncelleme == 0)
        return;
    if (--d->guncelleme == 0) {
        // The last end rebuilds as a load, so the table is read once for the whole update.
        d->yenile(true);
        d->gorunum->setUpdatesEnabled(true);
    }
}

void Izgara::setRenkler(const Renkler &renkler)
{
    d->renkler = renkler;
    d->baslikStili();
    d->gorunum->viewport()->update();
    d->altBilgi->update();
}

const Izgara::Renkler &Izgara::renkler() const
{
    return d->renkler;
}

void Izgara::setSatirYuksekligi(int piksel)
{
    // The height is at least 1 pixel.
    d->satirYuksekligi = std::max(1, piksel);
    // Uniform heights are measured once: a reset makes the view ask again.
    d->model->sifirlamayaBasla();
    d->model->sifirlamayiBitir();
}

int Izgara::satirYuksekligi() const
{
    return d->satirYuksekligi;
}

void Izgara::setBaslikYuksekligi(int piksel)
{
    d->baslik->setFixedHeight(std::max(0, piksel));
}

void Izgara::setBaslikGorunur(bool gorunur)
{
    d->gorunum->setHeaderHidden(!gorunur);
}

void Izgara::setAltBilgiGorunur(bool gorunur)
{
    d->altBilgiGorunur = gorunur;
    d->altBilgi->setVisible(gorunur);
}

void Izgara::setFiltreDugmeleri(bool var)
{
    d->filtreDugmeleri = var;
    d->baslik->viewport()->update();
}

void Izgara::setSiralanabilir(bool evet)
{
    d->siralanabilir = evet;
    // Turning sorting off also removes the current sort.
    if (!evet)
        siralamayiKaldir();
}

void Izgara::setSutunSecici(bool var)
{
    d->sutunSecici = var;
}

int Izgara::gorunenSatirSayisi() const
{
    // This counts the rows that pass the filters, including rows hidden in closed groups.
    return int(d->satirlar.size());
}

int Izgara::gorunumSatiri(int i) const
{
    // i is a position in filtered and sorted order; the result is the table row, or -1.
    return i >= 0 && i < int(d->satirlar.size()) ? d->satirlar[size_t(i)] : -1;
}

int Izgara::odakSatiri() const
{
    const QModelIndex i = d->gorunum->currentIndex();
    if (!i.isValid() || i.row() >= d->modelSatirSayisi())
        return -1;
    const Impl::Girdi g = d->girdi(i.row());
    return g.tur == Impl::Tur::Veri ? d->satirlar[size_t(g.deger)] : -1;
}

QString Izgara::odakSutunu() const
{
    const QModelIndex i = d->gorunum->currentIndex();
    if (!i.isValid() || i.column() >= int(d->sutunlar.size()))
        return {};
    return d->sutunlar[size_t(i.column())].kimlik();
}

void Izgara::setOdak(int tabloSatiri, QStringView sutunKimligi)
{
    // Nothing happens when the row has no model row, that is when it is filtered out or in a
    // closed group.
    const int m = d->modelSatiriOf(tabloSatiri);
    if (m < 0)
        return;
    // The column is the named one, else the current column, else the first in visual order.
    int c = sutunKimligi.isEmpty() ? -1 : sutunBul(sutunKimligi);
    if (c < 0)
        c = d->gorunum->currentIndex().isValid() ? d->gorunum->currentIndex().column() : d->baslik->logicalIndex(0);
    const QModelIndex i = d->model->index(m, std::max(0, c));
    d->gorunum->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    d->gorunum->scrollTo(i);
}

void Izgara::setBaglamMenusu(QMenu *menu)
{
    d->baglamMenusu = menu;
}

void Izgara::setSutunFiltresi(QStringView kimlik, const QStringList &degerler)
{
    const int c = sutunBul(kimlik);
    if (c < 0)
        return;
    std::vector<QString> kabul(degerler.begin(), degerler.end());
    // The list is sorted and deduplicated so filtreUygula can binary-search it; an empty list
    // removes the column's filter.
    std::sort(kabul.begin(), kabul.end(), [](const QString &a, const QString &b) { return QStringView(a) < b; });
    kabul.erase(std::unique(kabul.begin(), kabul.end()), kabul.end());
    d->filtreler[size_t(c)] = std::move(kabul);
    d->yenile();
}

QStringList Izgara::sutunFiltresi(QStringView kimlik) const
{
    const int c = sutunBul(kimlik);
    if (c < 0)
        return {};
    return QStringList(d->filtreler[size_t(c)].begin(), d->filtreler[size_t(c)].end());
}

void Izgara::filtreleriTemizle()
{
    if (!filtreVar())
        return;
    for (auto &f : d->filtreler)
        f.clear();
    d->yenile();
}

bool Izgara::filtreVar() const
{
    return std::any_of(d->filtreler.begin(), d->filtreler.end(), [](const auto &f) { return !f.empty(); });
}

void Izgara::sirala(QStringView kimlik, Qt::SortOrder yon)
{
    const int c = sutunBul(kimlik);
    if (c < 0)
        return;
    // The sort is kept and reapplied by every later yenile, including reloads of the table.
    d->siraSutunu = c;
    d->siraYonu = yon;
    d->baslik->setSortIndicatorShown(true);
    d->baslik->setSortIndicator(c, yon);
    d->yenile();
}

void Izgara::siralamayiKaldir()
{
    // The indicator is cleared even when nothing was sorted; the rebuild runs only if a sort
    // existed.
    d->baslik->setSortIndicatorShown(false);
    d->baslik->setSortIndicator(-1, Qt::AscendingOrder);
    if (d->siraSutunu < 0)
        return;
    d->siraSutunu = -1;
    d->yenile();
}

void Izgara::setGruplama(QStringView kimlik)
{
    // An empty or unknown id ends grouping. The group column is hidden while grouped and its
    // earlier visibility comes back when grouping moves or ends.
    const int c = kimlik.isEmpty() ? -1 : sutunBul(kimlik);
    if (c == d->grupSutunu)
        return;
    if (d->grupSutunu >= 0) {
        const int eski = d->grupSutunu;
        d->sutunlar[size_t(eski)].gorunur = d->grupSutunuGorunurdu;
        d->baslik->setSectionHidden(eski, !d->grupSutunuGorunurdu);
    }
    // Groups are cleared before the rebuild, so open states are not carried over to a new group
    // column.
    d->gruplar.clear();
    d->grupSutunu = c;
    if (c >= 0) {
        d->grupSutunuGorunurdu = !d->baslik->isSectionHidden(c);
        d->baslik->setSectionHidden(c, true);
    }
    d->yenile();
}

QString Izgara::gruplama() const
{
    return d->grupSutunu >= 0 ? d->sutunlar[size_t(d->grupSutunu)].kimlik() : QString();
}

int Izgara::grupSayisi() const
{
    return int(d->gruplar.size());
}

QString Izgara::grupBasligi(int grup) const
{
    if (grup < 0 || grup >= grupSayisi())
        return {};
    const Impl::Grup &g = d->gruplar[size_t(grup)];
    const QString deger = g.deger.isEmpty() ? QStringLiteral("(Boş)") : g.deger;
    // For a column titled X, an empty value and 4 rows, this gives "X: (Boş) (4 kayıt)".
    return QStringLiteral("%1: %2 (%3 kayıt)").arg(d->baslikMetni(d->grupSutunu), deger).arg(g.adet);
}

int Izgara::grupSatirSayisi(int grup) const
{
    return grup >= 0 && grup < grupSayisi() ? d->gruplar[size_t(grup)].adet : 0;
}

void Izgara::gruplariDaralt()
{
    // Only the entries are rebuilt; the rows, groups and summaries stay as they are.
    d->model->sifirlamayaBasla();
    for (auto &g : d->gruplar)
        g.acik = false;
    d->girdileriKur();
    d->model->sifirlamayiBitir();
}

void Izgara::gruplariGenislet()
{
    d->model->sifirlamayaBasla();
    for (auto &g : d->gruplar)
        g.acik = true;
    d->girdileriKur();
    d->model->sifirlamayiBitir();
}

bool Izgara::grupAcik(int grup) const
{
    return grup >= 0 && grup < grupSayisi() && d->gruplar[size_t(grup)].acik;
}

QString Izgara::altBilgiMetni(QStringView kimlik) const
{
    const int c = sutunBul(kimlik);
    // Empty for columns without a summary.
    return c >= 0 && size_t(c) < d->ozetler.size() ? d->ozetler[size_t(c)] : QString();
}

QString Izgara::grupAltBilgiMetni(int grup, QStringView kimlik) const
{
    const int c = sutunBul(kimlik);
    if (c < 0 || grup < 0 || grup >= grupSayisi())
        return {};
    const auto &o = d->gruplar[size_t(grup)].ozetler;
    return size_t(c) < o.size() ? o[size_t(c)] : QString();
}

void Izgara::agirlikliGenislikUygula()
{
    // The inner view's width, frame and scroll bar included: the 30 pixels the
    // rule keeps free are for them.
    std::vector<int> agirlik;
    std::vector<bool> gorunur;
    for (size_t c = 0; c < d->sutunlar.size(); ++c) {
        agirlik.push_back(d->sutunlar[c].agirlik);
        gorunur.push_back(!d->baslik->isSectionHidden(int(c)));
    }
    // Hidden state comes from the header, so a grouped column gets no share of the width.
    const std::vector<int> g = AgirlikliGenislikler(d->gorunum->width(), agirlik, gorunur);
    for (size_t c = 0; c < g.size(); ++c)
        if (gorunur[c])
            d->baslik->resizeSection(int(c), g[c]);
}

void Izgara::enIyiGenislikUygula()
{
    // Each shown column is fitted to its contents; hidden columns keep their widths.
    for (int c = 0; c < int(d->sutunlar.size()); ++c)
        if (!d->baslik->isSectionHidden(c))
            d->gorunum->resizeColumnToContents(c);
}

size_t Izgara::eslemeBaytlari() const
{
    // Memory is estimated from the vectors' capacities, not their sizes.
    return d->satirlar.capacity() * sizeof(int) + d->girdiler.capacity() * sizeof(Impl::Girdi)
        + d->ters.capacity() * sizeof(int);
}

QTreeView *Izgara::gorunum() const
{
    return d->gorunum;
}

void Izgara::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The new size is sent after the base handling.
    emit boyutDegisti(e->size());
}
