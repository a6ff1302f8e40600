// The data grid over a result table, driven through its widgets where the
// behaviour is the widgets' (header clicks, the filter list, the clear button).
#include "platform/grid/izgara.h"

#include "platform/grid/izgaraimpl.h"

#include "platform/xls/xlsokuyucu.h"
#include "server/resulttable.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPaintEngine>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// String columns get a size of 60, every other type 0; bicim becomes the display format, which the
// money column sets to kPara.
ColumnDef sutunTanimi(const char *ad, ColumnType tur, const QString &bicim = {})
{
    ColumnDef c;
    c.name = QString::fromUtf8(ad);
    c.type = tur;
    c.size = tur == ColumnType::String ? 60 : 0;
    c.displayFormat = bicim;
    return c;
}

// The money display format; the export must carry it into the cells of the money column unchanged.
const QString kPara = QStringLiteral("#,###,##0.00");

// A small basket-like table: text, int, money, tick.
struct Sepet
{
    ResultTable t;
    // Table rows 0 to 4: MIKTAR 10, 2, 100, 7, 1 (sum 120), TUTAR summing to 6344.74, the tick set
    // on rows 0 and 3, and one brand repeated on rows 0 and 2 so that filters and counts meet a
    // duplicate value.
    Sepet()
    {
        t.addColumn(sutunTanimi("MARKA", ColumnType::String));
        t.addColumn(sutunTanimi("MIKTAR", ColumnType::Int32));
        t.addColumn(sutunTanimi("TUTAR", ColumnType::Double, kPara));
        t.addColumn(sutunTanimi("SEC", ColumnType::Int32));
        t.open();
        const struct
        {
            const char *marka;
            int miktar;
            double tutar;
            int sec;
        } satirlar[] = { { "Bosch", 10, 1234.5, 1 },
                         { "Mahle", 2, 10, 0 },
                         { "Bosch", 100, 0.25, 0 },
                         { "Çelik", 7, 99.99, 1 },
                         { "Valeo", 1, 5000, 0 } };
        for (const auto &s : satirlar) {
            const int r = t.appendRow();
            t.setString(r, 0, QString::fromUtf8(s.marka));
            t.setInt(r, 1, s.miktar);
            t.setDouble(r, 2, s.tutar);
            t.setInt(r, 3, s.sec);
        }
    }
};

// Field names are ASCII and read as Latin-1; captions may hold Turkish letters and are read as
// UTF-8.
IzgaraSutunu sutun(const char *alan, const char *baslik, Ozet ozet = Ozet::Yok, Sunum sunum = Sunum::Metin)
{
    IzgaraSutunu s;
    s.alan = QString::fromLatin1(alan);
    s.baslik = QString::fromUtf8(baslik);
    s.ozet = ozet;
    s.sunum = sunum;
    return s;
}

// Tests change entries by index, so the order matters: 0 the tick, 1 the brand with a count
// footer, 2 and 3 quantity and amount with sum footers. With this order the tick is model column 0
// and the amount model column 3.
std::vector<IzgaraSutunu> sepetSutunlari()
{
    return { sutun("SEC", "Seç", Ozet::Yok, Sunum::TikKutusu), sutun("MARKA", "Marka", Ozet::Sayi),
             sutun("MIKTAR", "Miktar", Ozet::Toplam), sutun("TUTAR", "Tutar", Ozet::Toplam) };
}

// The grid shown in a window, as the screens have it.
struct Pencere
{
    Izgara izgara;
    explicit Pencere(ResultTable *t, std::vector<IzgaraSutunu> sutunlar = sepetSutunlari())
    {
        izgara.setSutunlar(std::move(sutunlar));
        izgara.setTablo(t);
        izgara.resize(600, 400);
        izgara.show();
        // Waits for the window to be exposed so that header sections and visual rects have real
        // geometry before a test clicks or paints.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&izgara));
    }
    QTreeView *v() const { return izgara.gorunum(); }
    // Ten pixels left of the section's centre, clear of the filter mark near the right edge, so
    // the click sorts and does not open the filter list.
    QPoint baslikOrtasi(const char *kimlik) const
    {
        const int c = izgara.sutunBul(QString::fromLatin1(kimlik));
        QHeaderView *h = v()->header();
        return { h->sectionViewportPosition(c) + h->sectionSize(c) / 2 - 10, h->height() / 2 };
    }
    // Table row behind each visible view row, top to bottom.
    std::vector<int> sira() const
    {
        std::vector<int> s;
        for (int i = 0; i < izgara.gorunenSatirSayisi(); ++i)
            s.push_back(izgara.gorunumSatiri(i));
        return s;
    }
};

} // namespace

// Unit = (width − 30) / sum of the visible weights, truncated; each visible column gets weight ×
// unit and a hidden one 0. For 630 and weights 1, 2, 3 the unit is 600 / 6 = 100; with the middle
// hidden it is 600 / 4 = 150.
TEST(AgirlikliGenislikler, UnitIsTruncatedShareOfWidthLessThirty)
{
    const struct
    {
        int genislik;
        std::vector<int> agirlik;
        std::vector<bool> gorunur;
        std::vector<int> beklenen;
    } durumlar[] = {
        { 630, { 1, 2, 3 }, { true, true, true }, { 100, 200, 300 } },
        { 630, { 1, 2, 3 }, { true, false, true }, { 150, 0, 450 } }, // hidden: no share, width 0
        { 100, { 1, 2 }, { true, true }, { 23, 46 } }, // 70 / 3 truncated
        { 31, { 1, 1 }, { true, true }, { 0, 0 } }, // unit truncates to 0
        { 30, { 1, 2 }, { true, true }, { 0, 0 } },
        { 10, { 1, 2 }, { true, true }, { 0, 0 } }, // narrower than 30: never negative
        { 630, { 1, 2 }, { false, false }, { 0, 0 } },
        { 630, { 0, 2 }, { true, true }, { 0, 600 } }, // weight 0 stays 0 wide
    };
    for (const auto &d : durumlar) {
        EXPECT_EQ(AgirlikliGenislikler(d.genislik, d.agirlik, d.gorunur), d.beklenen) << "width " << d.genislik;
    }
}

TEST(Izgara, WeightedLayoutUsesTheInnerViewsWidthAndSkipsHiddenColumns)
{
    Sepet s;
    auto sutunlar = sepetSutunlari();
    // Weights 1, 2 and 1 on the visible columns give four units; MIKTAR is hidden, so the 77 set
    // below must come out as 0.
    sutunlar[0].agirlik = 1;
    sutunlar[1].agirlik = 2;
    sutunlar[2].gorunur = false;
    sutunlar[3].agirlik = 1;
    Pencere p(&s.t, sutunlar);
    p.izgara.setSutunGenisligi(u"MIKTAR", 77);
    p.izgara.agirlikliGenislikUygula();
    // The unit comes from the inner tree view's width, not the grid's.
    const int birim = (p.v()->width() - 30) / 4;
    EXPECT_EQ(p.izgara.sutunGenisligi(u"SEC"), birim);
    EXPECT_EQ(p.izgara.sutunGenisligi(u"MARKA"), 2 * birim);
    EXPECT_EQ(p.izgara.sutunGenisligi(u"TUTAR"), birim);
    EXPECT_EQ(p.izgara.sutunGenisligi(u"MIKTAR"), 0);

    // Resizing the grid must emit boyutDegisti with the new size as its first argument.
    QSignalSpy boyut(&p.izgara, &Izgara::boyutDegisti);
    p.izgara.resize(800, 300);
    ASSERT_GE(boyut.count(), 1);
    EXPECT_EQ(boyut.last().at(0).toSize(), QSize(800, 300));
}

TEST(Izgara, FooterCountsAndSumsFollowTheFilter)
{
    Sepet s;
    Pencere p(&s.t);
    p.izgara.setAltBilgiGorunur(true);
    EXPECT_TRUE(p.izgara.findChild<QWidget *>("altBilgi")->isVisible());
    // Footers over all five rows: count 5, quantities 120, amounts 6344.74 formatted by the
    // current locale with two decimals; the tick column has no summary and shows an empty text.
    EXPECT_EQ(p.izgara.altBilgiMetni(u"MARKA"), "5");
    EXPECT_EQ(p.izgara.altBilgiMetni(u"MIKTAR"), "120");
    EXPECT_EQ(p.izgara.altBilgiMetni(u"TUTAR"), QLocale().toString(6344.74, 'f', 2));
    EXPECT_EQ(p.izgara.altBilgiMetni(u"SEC"), "");

    // Filtering to the repeated brand keeps rows 0 and 2: count 2, quantities 10 + 100 = 110,
    // amounts 1234.5 + 0.25 = 1234.75.
    p.izgara.setSutunFiltresi(u"MARKA", { "Bosch" });
    EXPECT_EQ(p.izgara.altBilgiMetni(u"MARKA"), "2");
    EXPECT_EQ(p.izgara.altBilgiMetni(u"MIKTAR"), "110");
    EXPECT_EQ(p.izgara.altBilgiMetni(u"TUTAR"), QLocale().toString(1234.75, 'f', 2));
}

TEST(Izgara, ColumnFilterFromTheHeaderListThenClearedByTheStripButton)
{
    Sepet s;
    Pencere p(&s.t);
    p.izgara.setFiltreDugmeleri(true);
    auto *serit = p.izgara.findChild<QWidget *>("filtreSeridi");
    // The strip with the clear button stays hidden while no filter is set.
    EXPECT_FALSE(serit->isVisible());

    // The drop-down mark at the right end of the "Marka" section.
    QHeaderView *h = p.v()->header();
    const int c = p.izgara.sutunBul(u"MARKA");
    // Eight pixels in from the right end of the section, where the drop-down mark sits.
    const QPoint isaret(h->sectionViewportPosition(c) + h->sectionSize(c) - 8, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, isaret);
    auto *liste = p.izgara.findChild<QListWidget *>("filtreDegerleri");
    ASSERT_NE(liste, nullptr);
    QStringList metinler;
    for (int i = 0; i < liste->count(); ++i)
        metinler << liste->item(i)->text();
    // "(Tümü)" first, then each distinct value once, in Turkish order with the Ç value between the
    // B and M values; "(Tümü)" starts ticked since nothing is filtered.
    EXPECT_EQ(metinler, QStringList({ "(Tümü)", "Bosch", "Çelik", "Mahle", "Valeo" }));
    EXPECT_EQ(liste->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(p.sira(), std::vector<int>({ 0, 1, 2, 3, 4 })) << "opening the list must not sort";

    liste->item(2)->setCheckState(Qt::Checked); // Çelik
    liste->item(3)->setCheckState(Qt::Checked); // Mahle
    // Ticking values filters at once, with no confirming step: only table rows 1 and 3 stay, and
    // "(Tümü)" loses its tick.
    EXPECT_EQ(p.sira(), std::vector<int>({ 1, 3 }));
    EXPECT_EQ(liste->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(p.izgara.filtreVar());
    EXPECT_EQ(p.izgara.sutunFiltresi(u"MARKA"), QStringList({ "Mahle", "Çelik" }));
    EXPECT_TRUE(serit->isVisible());
    // Closes the list's popup window so the click below reaches the strip button.
    liste->window()->close();

    auto *temizle = p.izgara.findChild<QPushButton *>("filtreTemizle");
    ASSERT_NE(temizle, nullptr);
    EXPECT_EQ(temizle->text(), "Filtreyi Temizle");
    QTest::mouseClick(temizle, Qt::LeftButton);
    EXPECT_FALSE(p.izgara.filtreVar());
    EXPECT_EQ(p.izgara.gorunenSatirSayisi(), 5);
    EXPECT_FALSE(serit->isVisible());

    // The same through the interface, on a number column's display text.
    p.izgara.setSutunFiltresi(u"TUTAR", { QLocale().toString(10.0, 'f', 2) });
    // A number column filters on its display text, so the value is formatted as the grid shows 10,
    // with two locale decimals; only table row 1 matches.
    EXPECT_EQ(p.sira(), std::vector<int>({ 1 }));
    p.izgara.filtreleriTemizle();
    EXPECT_EQ(p.izgara.gorunenSatirSayisi(), 5);
}

TEST(Izgara, HeaderClickSortsNumbersAsNumbersAndTogglesTheDirection)
{
    Sepet s;
    Pencere p(&s.t);
    // Numbers sort as numbers: as text the order would be 1, 10, 100, 2, 7.
    QTest::mouseClick(p.v()->header()->viewport(), Qt::LeftButton, {}, p.baslikOrtasi("MIKTAR"));
    EXPECT_EQ(p.sira(), std::vector<int>({ 4, 1, 3, 0, 2 })); // 1, 2, 7, 10, 100
    // A second click on the same header reverses the direction.
    QTest::mouseClick(p.v()->header()->viewport(), Qt::LeftButton, {}, p.baslikOrtasi("MIKTAR"));
    EXPECT_EQ(p.sira(), std::vector<int>({ 2, 0, 3, 1, 4 }));
    // Removing the sort brings back the table's own row order.
    p.izgara.siralamayiKaldir();
    EXPECT_EQ(p.sira(), std::vector<int>({ 0, 1, 2, 3, 4 }));
}

TEST(Izgara, SortingSwitchedOffIgnoresHeaderClicks)
{
    Sepet s;
    Pencere p(&s.t);
    // With sorting off, clicks on either header leave the table order as it was.
    p.izgara.setSiralanabilir(false);
    QTest::mouseClick(p.v()->header()->viewport(), Qt::LeftButton, {}, p.baslikOrtasi("MIKTAR"));
    QTest::mouseClick(p.v()->header()->viewport(), Qt::LeftButton, {}, p.baslikOrtasi("MARKA"));
    EXPECT_EQ(p.sira(), std::vector<int>({ 0, 1, 2, 3, 4 }));
}

TEST(Izgara, TextSortIsCaseInsensitiveWithTurkishLettersAfterTheirBase)
{
    ResultTable t;
    t.addColumn(sutunTanimi("ADI", ColumnType::String));
    t.open();
    const QStringList adlar = { "Şeker", "sabun", "Zil",   "çorba", "Cam", "İnce", "Isık", "Ödev",
                                "oda",   "Çay",   "Güneş", "gaz",   "Ğ",   "",     "Uç",   "Ütü" };
    for (const QString &a : adlar)
        t.setString(t.appendRow(), 0, a);
    Pencere p(&t, { sutun("ADI", "Adı") });
    p.izgara.sirala(u"ADI");
    QStringList sirali;
    for (int r : p.sira())
        sirali << t.asString(r, 0);
    EXPECT_EQ(sirali,
              QStringList({ "", "Cam", "Çay", "çorba", "gaz", "Güneş", "Ğ", "Isık", "İnce", "oda", "Ödev", "sabun",
                            "Şeker", "Uç", "Ütü", "Zil" }));
}

TEST(Izgara, GroupsAscendingWithFootersCollapseAndExpand)
{
    ResultTable t;
    t.addColumn(sutunTanimi("SATICIADI", ColumnType::String));
    t.addColumn(sutunTanimi("TARIH", ColumnType::Date));
    t.addColumn(sutunTanimi("TUTAR", ColumnType::Double, kPara));
    t.open();
    const struct
    {
        const char *satici;
        double tutar;
    } satirlar[] = { { "Veli", 10 }, { "Ali", 1.5 }, { "Veli", 20 }, { "Ayşe", 3 }, { "Ali", 2.25 } };
    for (const auto &s : satirlar) {
        const int r = t.appendRow();
        t.setString(r, 0, QString::fromUtf8(s.satici));
        t.setValue(r, 1, QDate(2024, 3, r + 1));
        t.setDouble(r, 2, s.tutar);
    }
    Pencere p(
        &t,
        { sutun("SATICIADI", "Satıcı"), sutun("TARIH", "Tarih", Ozet::Sayi), sutun("TUTAR", "Tutar", Ozet::Toplam) });
    // Sorting by TUTAR descending before grouping: groups come in ascending caption order and rows
    // keep the amount order inside each group, giving table rows 4, 1 (2.25, 1.5), then 3, then 2,
    // 0 (20, 10).
    p.izgara.sirala(u"TUTAR", Qt::DescendingOrder);
    p.izgara.setGruplama(u"SATICIADI");
    // Grouping hides the grouped column, since its value is in each caption.
    EXPECT_FALSE(p.izgara.sutunGorunur(u"SATICIADI"));
    ASSERT_EQ(p.izgara.grupSayisi(), 3);
    EXPECT_EQ(p.izgara.grupBasligi(0), "Satıcı: Ali (2 kayıt)");
    EXPECT_EQ(p.izgara.grupBasligi(1), "Satıcı: Ayşe (1 kayıt)");
    EXPECT_EQ(p.izgara.grupBasligi(2), "Satıcı: Veli (2 kayıt)");
    EXPECT_EQ(p.sira(), std::vector<int>({ 4, 1, 3, 2, 0 })) << "rows keep the sort inside their group";
    // The first group's footer sums 1.5 + 2.25 = 3.75; the last group counts its 2 dates; the grid
    // footer sums all five amounts to 36.75.
    EXPECT_EQ(p.izgara.grupAltBilgiMetni(0, u"TUTAR"), QLocale().toString(3.75, 'f', 2));
    EXPECT_EQ(p.izgara.grupAltBilgiMetni(2, u"TARIH"), "2");
    EXPECT_EQ(p.izgara.altBilgiMetni(u"TUTAR"), QLocale().toString(36.75, 'f', 2));

    QAbstractItemModel *m = p.v()->model();
    EXPECT_EQ(m->rowCount(), 3 + 5 + 3); // captions, rows, group footers
    p.izgara.gruplariDaralt();
    // Collapsed, each group shows its caption and footer: model row 1 is the first group's footer,
    // whose TUTAR cell still reads 3.75.
    EXPECT_EQ(m->rowCount(), 3 + 3) << "collapsed groups keep their footers";
    EXPECT_FALSE(p.izgara.grupAcik(1));
    EXPECT_EQ(m->index(1, 2).data().toString(), QLocale().toString(3.75, 'f', 2));

    // A click on a caption row opens that group only.
    const QRect baslik = p.v()->visualRect(m->index(2, 1));
    // With every group collapsed, model row 2 is the second group's caption; clicking it adds that
    // group's single data row.
    QTest::mouseClick(p.v()->viewport(), Qt::LeftButton, {}, baslik.center());
    EXPECT_TRUE(p.izgara.grupAcik(1));
    EXPECT_EQ(m->rowCount(), 3 + 3 + 1);
    p.izgara.gruplariGenislet();
    EXPECT_EQ(m->rowCount(), 11);

    // A reload keeps the grouping; ending it shows the column again.
    t.setString(t.appendRow(), 0, u"Zeki");
    // Appending a row with a new seller regroups at once, adding a fourth group with no call on
    // the grid.
    EXPECT_EQ(p.izgara.grupSayisi(), 4);
    p.izgara.setGruplama({});
    EXPECT_TRUE(p.izgara.sutunGorunur(u"SATICIADI"));
    // Without grouping only the six data rows remain: no captions, no footers.
    EXPECT_EQ(m->rowCount(), 6);
}

TEST(Izgara, CutLinkShowsNothingAndIgnoresTheTableUntilRestored)
{
    Sepet s;
    Pencere p(&s.t);
    QAbstractItemModel *m = p.v()->model();
    // Cutting the link and opening a bulk update empties the model; the grid stops following the
    // table.
    p.izgara.baglantiyiKes();
    p.izgara.guncellemeyeBasla();
    EXPECT_FALSE(p.izgara.bagli());
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(p.izgara.gorunenSatirSayisi(), 0);

    QSignalSpy sifirlama(m, &QAbstractItemModel::modelReset);
    // Clearing and refilling the table must not reset the model while the link is cut.
    s.t.clearRows();
    for (int i = 0; i < 3; ++i)
        s.t.setString(s.t.appendRow(), 0, u"Yeni");
    EXPECT_EQ(sifirlama.count(), 0) << "the grid must not watch a table that is being filled";
    EXPECT_EQ(m->rowCount(), 0);

    // Restore inside a nested bulk update: read once at the outermost end.
    p.izgara.guncellemeyeBasla();
    p.izgara.baglantiyiKur();
    p.izgara.guncellemeyiBitir();
    EXPECT_EQ(m->rowCount(), 0);
    p.izgara.guncellemeyiBitir();
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(p.izgara.altBilgiMetni(u"MARKA"), "3");
    // Model column 1 is MARKA, since the tick column comes first.
    EXPECT_EQ(m->index(0, 1).data().toString(), "Yeni");
}

TEST(Izgara, DisabledControlsThenEnabledLeaveTheViewCorrect)
{
    Sepet s;
    Pencere p(&s.t);
    p.izgara.setFiltreDugmeleri(true);
    p.izgara.setSutunFiltresi(u"MARKA", { "Bosch" });
    // With controls disabled the table changes without notifying the grid, which still maps the
    // old five rows onto a table of two.
    s.t.disableControls();
    s.t.clearRows();
    const int r = s.t.appendRow();
    s.t.setString(r, 0, u"Bosch");
    s.t.setInt(r, 1, 3);
    s.t.setString(s.t.appendRow(), 0, u"Mahle");
    p.v()->viewport()->grab(); // painting a stale mapping must not read past the table
    s.t.enableControls();
    // On enableControls the grid reloads, and the brand filter set before the change still holds,
    // so only the new row 0 shows.
    EXPECT_EQ(p.sira(), std::vector<int>({ 0 })) << "the filter applies to the new rows";
    EXPECT_EQ(p.izgara.altBilgiMetni(u"MIKTAR"), "3");
}

TEST(Izgara, CellChangeRepaintsThatRowWithoutAReset)
{
    Sepet s;
    Pencere p(&s.t);
    // Ascending MIKTAR puts table rows 4, 1, 3, 0, 2 on view rows 0 to 4.
    p.izgara.sirala(u"MIKTAR"); // view rows differ from table rows
    QAbstractItemModel *m = p.v()->model();
    QSignalSpy sifirlama(m, &QAbstractItemModel::modelReset);
    QSignalSpy degisen(m, &QAbstractItemModel::dataChanged);
    const QModelIndex tik = m->index(1, 0); // table row 1 (MIKTAR 2)
    ASSERT_EQ(tik.data(Qt::CheckStateRole), Qt::Unchecked);
    // Setting the tick of table row 1 must emit one dataChanged for its view row and no reset.
    s.t.setInt(1, 3, 1);
    EXPECT_EQ(sifirlama.count(), 0);
    ASSERT_EQ(degisen.count(), 1);
    EXPECT_EQ(degisen.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(tik.data(Qt::CheckStateRole), Qt::Checked);

    // Raising table row 1's amount from 10 to 20 raises the footer by 10, from 6344.74 to 6354.74,
    // still without a reset.
    s.t.setDouble(1, 2, 20); // a summed column: the footer follows
    EXPECT_EQ(p.izgara.altBilgiMetni(u"TUTAR"), QLocale().toString(6354.74, 'f', 2));
    EXPECT_EQ(sifirlama.count(), 0);
}

TEST(Izgara, DoubleClickGivesTableRowAndColumnOnlyOnDataRows)
{
    Sepet s;
    Pencere p(&s.t);
    // Descending MIKTAR puts table rows 2, 0, 3, 1, 4 on view rows 0 to 4; model column 3 is
    // TUTAR.
    p.izgara.sirala(u"MIKTAR", Qt::DescendingOrder);
    QSignalSpy cift(&p.izgara, &Izgara::satirCiftTiklandi);
    const QRect hucre = p.v()->visualRect(p.v()->model()->index(1, 3));
    // The single click moves the focus to the cell; the double click then reports the table row
    // and the field name, not the view row.
    QTest::mouseClick(p.v()->viewport(), Qt::LeftButton, {}, hucre.center());
    QTest::mouseDClick(p.v()->viewport(), Qt::LeftButton, {}, hucre.center());
    ASSERT_EQ(cift.count(), 1);
    EXPECT_EQ(cift.at(0).at(0).toInt(), 0); // MIKTAR 10, second from the top
    EXPECT_EQ(cift.at(0).at(1).toString(), "TUTAR");
    EXPECT_EQ(p.izgara.odakSatiri(), 0);
    EXPECT_EQ(p.izgara.odakSutunu(), "TUTAR");
    EXPECT_EQ(s.t.cursor(), 0) << "the table's cursor follows the focused row";

    // Five pixels above the viewport's bottom, below the five data rows in a 400 pixel window.
    const QPoint bos(10, p.v()->viewport()->height() - 5);
    QTest::mouseClick(p.v()->viewport(), Qt::LeftButton, {}, bos);
    QTest::mouseDClick(p.v()->viewport(), Qt::LeftButton, {}, bos);
    EXPECT_EQ(cift.count(), 1) << "empty space below the rows";
}

TEST(Izgara, RightClickFocusesTheRowAndOpensTheGridMenu)
{
    Sepet s;
    Pencere p(&s.t);
    QMenu menu;
    menu.addAction(QStringLiteral("Satır Sil"));
    p.izgara.setBaglamMenusu(&menu);
    // With no sort, view row 3 is table row 3; the context menu event must move the focus there
    // and show the menu given to setBaglamMenusu.
    const QPoint yer = p.v()->visualRect(p.v()->model()->index(3, 1)).center();
    QContextMenuEvent olay(QContextMenuEvent::Mouse, yer, p.v()->viewport()->mapToGlobal(yer));
    QApplication::sendEvent(p.v()->viewport(), &olay);
    EXPECT_EQ(p.izgara.odakSatiri(), 3);
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}

TEST(Izgara, HeaderMenuOffersColumnsByCaptionOrFieldAndTogglesThem)
{
    Sepet s;
    auto sutunlar = sepetSutunlari();
    // A column marked not offered is left out of the menu; a column with no caption is listed by
    // its field name; a hidden column is listed unticked.
    sutunlar[0].sunulur = false; // the tick column
    sutunlar[2].baslik.clear();
    sutunlar[2].gorunur = false;
    Pencere p(&s.t, sutunlar);
    p.izgara.setSutunSecici(true);
    QHeaderView *h = p.v()->header();
    QContextMenuEvent olay(QContextMenuEvent::Mouse, QPoint(5, 5), h->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(h->viewport(), &olay);
    auto *menu = p.izgara.findChild<QMenu *>("sutunSecici");
    ASSERT_NE(menu, nullptr);
    QStringList adlar;
    for (QAction *a : menu->actions())
        adlar << a->text() + (a->isChecked() ? "+" : "-");
    EXPECT_EQ(adlar, QStringList({ "Marka+", "MIKTAR-", "Tutar+" }));
    // Triggering an entry toggles that column: the hidden MIKTAR shows, the shown TUTAR hides.
    menu->actions().at(1)->trigger();
    EXPECT_TRUE(p.izgara.sutunGorunur(u"MIKTAR"));
    menu->actions().at(2)->trigger();
    EXPECT_FALSE(p.izgara.sutunGorunur(u"TUTAR"));
    menu->close();
}

TEST(Izgara, RowColoursCountFromZeroInViewOrderAndTheHeaderIsColoured)
{
    Sepet s;
    Pencere p(&s.t, { sutun("MARKA", "Marka") });
    p.izgara.setSatirYuksekligi(30);
    p.izgara.setSutunGenisligi(u"MARKA", 300);
    // No selection, so the first row is not painted in the selection colour.
    p.v()->clearSelection();
    const Izgara::Renkler renk;
    const QImage resim = p.v()->viewport()->grab().toImage();
    // Samples a pixel near each row's top right corner, away from the text.
    auto renkAt = [&](int satir) {
        const QRect r = p.v()->visualRect(p.v()->model()->index(satir, 0));
        return QColor(resim.pixel(r.right() - 3, r.top() + 2));
    };
    // setSatirYuksekligi sets the view's row height exactly.
    EXPECT_EQ(p.v()->visualRect(p.v()->model()->index(1, 0)).height(), 30);
    // View row 0 counts as even and gets the even colour, then the colours alternate.
    EXPECT_EQ(renkAt(0), renk.cift);
    EXPECT_EQ(renkAt(1), renk.tek);
    EXPECT_EQ(renkAt(2), renk.cift);
    const QImage baslik = p.v()->header()->grab().toImage();
    // A pixel near the top of the only section shows the header colour.
    EXPECT_EQ(QColor(baslik.pixel(150, 3)), renk.baslik);
}

TEST(Izgara, ExportWritesTheViewTypedWithCaptionsGroupsAndFooter)
{
    ResultTable t;
    t.addColumn(sutunTanimi("SATICIADI", ColumnType::String));
    t.addColumn(sutunTanimi("TARIH", ColumnType::Date));
    t.addColumn(sutunTanimi("MIKTAR", ColumnType::Int32));
    t.addColumn(sutunTanimi("TUTAR", ColumnType::Double, kPara));
    t.addColumn(sutunTanimi("SEC", ColumnType::Int32));
    t.addColumn(sutunTanimi("GIZLI", ColumnType::String));
    t.open();
    const struct
    {
        const char *satici;
        int miktar;
        double tutar;
    } satirlar[] = { { "Veli", 3, 1234.5 }, { "Ayşe", 1, 0.5 }, { "Veli", 2, 10 } };
    for (const auto &s : satirlar) {
        const int r = t.appendRow();
        t.setString(r, 0, QString::fromUtf8(s.satici));
        t.setValue(r, 1, QDate(2024, 1, 31));
        t.setInt(r, 2, s.miktar);
        t.setDouble(r, 3, s.tutar);
        t.setInt(r, 4, r == 0 ? 1 : 0);
        t.setString(r, 5, u"x");
    }
    // A computed column has no field; ad names it BILGI, and metin builds its text from the row's
    // MIKTAR, ending in a line break that the export drops.
    auto fiyat = sutun("", "Bilgi", Ozet::Yok, Sunum::Hesaplanan);
    fiyat.ad = QStringLiteral("BILGI");
    fiyat.metin = [](const ResultTable &tb, int r) { return QStringLiteral("Adet: %1\r\n").arg(tb.asInt(r, 2)); };
    auto gizli = sutun("GIZLI", "Gizli");
    gizli.gorunur = false;
    // Exported columns, left to right: tick, date, quantity, amount, computed; the grouped
    // SATICIADI and the hidden GIZLI are left out, five in all.
    Pencere p(&t,
              { sutun("SATICIADI", "Satıcı"), sutun("SEC", "Seç", Ozet::Yok, Sunum::TikKutusu),
                sutun("TARIH", "Tarih", Ozet::Sayi), sutun("MIKTAR", "Miktar"), sutun("TUTAR", "Tutar", Ozet::Toplam),
                gizli, fiyat });
    p.izgara.setGruplama(u"SATICIADI");
    p.izgara.gruplariDaralt(); // export opens every group anyway
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("izgara.xls"));
    p.izgara.xlsYaz(yol);

    const QJsonObject k = xlsokuyucu::oku(yol);
    ASSERT_FALSE(k.isEmpty());
    const QJsonObject sayfa = k["sayfalar"].toArray().at(0).toObject();
    const QJsonArray h = sayfa["hucreler"].toArray();
    // Each cell is an array: 0 the cell type, 1 the value, 2 the number format, 3 the bold flag.
    auto hucre = [&](int r, int c) { return h.at(r).toArray().at(c).toArray(); };
    ASSERT_EQ(sayfa["nrows"].toInt(), 1 + 2 * 2 + 3 + 1); // captions, 2 × (group caption + footer), rows, footer
    ASSERT_EQ(sayfa["ncols"].toInt(), 5);
    QStringList basliklar;
    for (int c = 0; c < 5; ++c)
        basliklar << hucre(0, c).at(1).toString();
    EXPECT_EQ(basliklar, QStringList({ "Seç", "Tarih", "Miktar", "Tutar", "Bilgi" }));
    EXPECT_TRUE(hucre(0, 0).at(3).toBool()) << "captions are bold";

    // Groups are in ascending order: the one-row group first, its caption in the first column,
    // then its row and its footer, then the second group's caption.
    EXPECT_EQ(hucre(1, 0).at(1).toString(), "Satıcı: Ayşe (1 kayıt)");
    // The tick is exported as the number 0 or 1, not as text.
    EXPECT_EQ(hucre(2, 0).at(1).toDouble(), 0); // tick as a number
    EXPECT_EQ(hucre(2, 1).at(0).toInt(), xlsokuyucu::Tarih);
    // A date cell holds its day number counted from the same base the expected value uses.
    EXPECT_EQ(hucre(2, 1).at(1).toDouble(), QDate(1899, 12, 30).daysTo(QDate(2024, 1, 31)));
    EXPECT_EQ(hucre(2, 2).at(0).toInt(), xlsokuyucu::Sayi);
    // A column without a display format gets the General format.
    EXPECT_EQ(hucre(2, 2).at(2).toString(), "General");
    EXPECT_EQ(hucre(2, 3).at(1).toDouble(), 0.5);
    EXPECT_EQ(hucre(2, 3).at(2).toString(), kPara);
    // The computed text loses its trailing line break.
    EXPECT_EQ(hucre(2, 4).at(1).toString(), "Adet: 1");
    EXPECT_EQ(hucre(3, 1).at(1).toDouble(), 1); // group footer: count of Tarih
    EXPECT_EQ(hucre(3, 3).at(1).toDouble(), 0.5);
    EXPECT_EQ(hucre(4, 0).at(1).toString(), "Satıcı: Veli (2 kayıt)");
    EXPECT_EQ(hucre(5, 0).at(1).toDouble(), 1);
    // Row 5 is table row 0, ticked and with the larger amount; without a sort, rows keep table
    // order within a group.
    EXPECT_EQ(hucre(5, 3).at(1).toDouble(), 1234.5);
    // The second group's footer: 1234.5 + 10 = 1244.5, in the money format; the grid footer below
    // counts 3 dates and sums 1245.
    EXPECT_EQ(hucre(7, 3).at(1).toDouble(), 1244.5);
    EXPECT_EQ(hucre(7, 3).at(2).toString(), kPara);
    EXPECT_EQ(hucre(8, 1).at(1).toDouble(), 3); // grid footer
    EXPECT_EQ(hucre(8, 3).at(1).toDouble(), 1245);
}

TEST(Izgara, TypingSearchesTheFocusedColumn)
{
    Sepet s;
    Pencere p(&s.t);
    // Typed letters search the focused column: "va" reaches table row 4, the only brand starting
    // with those letters, and the focus stays in MARKA.
    p.izgara.setOdak(0, u"MARKA");
    p.v()->setFocus();
    QTest::keyClicks(p.v(), "va");
    EXPECT_EQ(p.izgara.odakSatiri(), 4);
    EXPECT_EQ(p.izgara.odakSutunu(), "MARKA");
    // Waiting past the keyboard input interval ends the first search, so "7" starts a new one
    // instead of extending "va".
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    p.izgara.setOdak(0, u"MIKTAR");
    // In the quantity column "7" matches table row 3.
    QTest::keyClicks(p.v(), "7");
    EXPECT_EQ(p.izgara.odakSatiri(), 3) << "the search runs in the focused column, not the first";
}

TEST(Izgara, ExportFollowsTheViewsSortAndLeavesFilteredRowsOut)
{
    Sepet s;
    Pencere p(&s.t);
    p.izgara.setSutunFiltresi(u"MARKA", { "Bosch", "Valeo", "Çelik" }); // Mahle out
    // Descending amounts order the four remaining rows as 5000, 1234.5, 99.99, 0.25.
    p.izgara.sirala(u"TUTAR", Qt::DescendingOrder);
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("sirali.xls"));
    p.izgara.xlsYaz(yol);

    const QJsonObject k = xlsokuyucu::oku(yol, 20, {}, false);
    ASSERT_FALSE(k.isEmpty());
    const QJsonObject sayfa = k["sayfalar"].toArray().at(0).toObject();
    const QJsonArray h = sayfa["hucreler"].toArray();
    auto hucre = [&](int r, int c) { return h.at(r).toArray().at(c).toArray().at(1); };
    ASSERT_EQ(sayfa["nrows"].toInt(), 1 + 4 + 1); // captions, the four rows left, footer
    const struct
    {
        const char *marka;
        double miktar, tutar, sec;
    } beklenen[]
        = { { "Valeo", 1, 5000, 0 }, { "Bosch", 10, 1234.5, 1 }, { "Çelik", 7, 99.99, 1 }, { "Bosch", 100, 0.25, 0 } };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hucre(1 + i, 0).toDouble(), beklenen[i].sec);
        EXPECT_EQ(hucre(1 + i, 1).toString(), QString::fromUtf8(beklenen[i].marka));
        EXPECT_EQ(hucre(1 + i, 2).toDouble(), beklenen[i].miktar);
        EXPECT_EQ(hucre(1 + i, 3).toDouble(), beklenen[i].tutar);
    }
    // Footer: 4 brands counted, quantities 1 + 10 + 7 + 100 = 118, amounts 6344.74 − 10 = 6334.74,
    // compared with a tolerance since the sum is in doubles.
    EXPECT_EQ(hucre(5, 1).toDouble(), 4);
    EXPECT_EQ(hucre(5, 2).toDouble(), 118);
    EXPECT_NEAR(hucre(5, 3).toDouble(), 6334.74, 1e-9);

    // The other way round, by a text column: the export turns with the view.
    p.izgara.sirala(u"MARKA", Qt::DescendingOrder);
    p.izgara.xlsYaz(yol);
    const QJsonArray h2
        = xlsokuyucu::oku(yol, 20, {}, false)["sayfalar"].toArray().at(0).toObject()["hucreler"].toArray();
    QStringList markalar;
    for (int r = 1; r <= 4; ++r)
        markalar << h2.at(r).toArray().at(1).toArray().at(1).toString();
    // Descending Turkish order puts the Ç brand just before the B brand.
    EXPECT_EQ(markalar, QStringList({ "Valeo", "Çelik", "Bosch", "Bosch" }));
}

TEST(Izgara, EveryLoadShowsTheTopWithTheFocusOnTheViewsFirstRow)
{
    // 300 rows, MIKTAR a permutation of 0..299: row r holds r × 53 mod 300.
    auto doldur = [](ResultTable &t, int carpan) {
        t.clearRows();
        for (int r = 0; r < 300; ++r) {
            t.appendRow();
            t.setString(r, 0, QStringLiteral("Parça %1").arg(r));
            // With carpan 1 the quantity equals the row number; with 53 it is the permutation
            // described above.
            t.setInt(r, 1, r * carpan % 300);
        }
    };
    ResultTable t;
    t.addColumn(sutunTanimi("MARKA", ColumnType::String));
    t.addColumn(sutunTanimi("MIKTAR", ColumnType::Int32));
    t.open();
    doldur(t, 1);
    Pencere p(&t, { sutun("MARKA", "Marka"), sutun("MIKTAR", "Miktar") });
    QScrollBar *kaydirma = p.v()->verticalScrollBar();

    // Down the list in descending order, the focus on a row far from the top.
    auto asagida = [&] {
        // Sorted descending and focused on the table row at view row 200, which scrolls the view
        // down; processEvents lets the scroll land before it is checked.
        p.izgara.sirala(u"MIKTAR", Qt::DescendingOrder);
        p.izgara.setOdak(p.izgara.gorunumSatiri(200));
        QApplication::processEvents();
        ASSERT_GT(kaydirma->value(), 0);
        ASSERT_EQ(p.v()->currentIndex().row(), 200);
    };
    // The largest MIKTAR of the new content (299) stands in table row 283: 283 × 53 = 14999 = 49 × 300 + 299.
    auto yukarida = [&](const char *yol) {
        // After any load the view is at the top, focus on view row 0, and both the grid's focus
        // and the table's cursor are on the row shown there.
        QApplication::processEvents();
        EXPECT_EQ(kaydirma->value(), 0) << yol;
        EXPECT_EQ(p.v()->currentIndex().row(), 0) << yol;
        EXPECT_EQ(p.izgara.gorunumSatiri(0), 283) << yol;
        EXPECT_EQ(p.izgara.odakSatiri(), 283) << yol;
        EXPECT_EQ(t.cursor(), 283) << yol << ": the table's cursor follows the focus";
    };

    asagida();
    {
        ResultTable yeni;
        yeni.addColumn(sutunTanimi("MARKA", ColumnType::String));
        yeni.addColumn(sutunTanimi("MIKTAR", ColumnType::Int32));
        yeni.open();
        doldur(yeni, 53);
        // loadPacket replaces t's content with the other table's.
        t.loadPacket(std::move(yeni));
    }
    yukarida("packet");

    asagida();
    // t goes back to carpan 1 so that loadRows brings a real change of content.
    doldur(t, 1);
    {
        ResultTable yeni;
        yeni.addColumn(sutunTanimi("MARKA", ColumnType::String));
        yeni.addColumn(sutunTanimi("MIKTAR", ColumnType::Int32));
        yeni.open();
        doldur(yeni, 53);
        t.loadRows(yeni);
    }
    yukarida("rows");

    // As a list's search does it: the link cut while a worker fills the table.
    doldur(t, 1);
    asagida();
    p.izgara.baglantiyiKes();
    p.izgara.guncellemeyeBasla();
    // As a worker fills the table: link cut, bulk update open, controls disabled, then all
    // restored in reverse order.
    t.disableControls();
    doldur(t, 53);
    t.enableControls();
    p.izgara.baglantiyiKur();
    p.izgara.guncellemeyiBitir();
    yukarida("cut link");

    // A filter on the new content leaves the first row of what is left on top.
    p.izgara.setSutunFiltresi(u"MARKA", { "Parça 283" });
    // Refilled with carpan 1, "Parça 283" is table row 283 again and the only row left; the focus
    // goes to it on view row 0.
    doldur(t, 1);
    EXPECT_EQ(p.izgara.gorunenSatirSayisi(), 1);
    EXPECT_EQ(p.izgara.odakSatiri(), 283);
    EXPECT_EQ(p.v()->currentIndex().row(), 0);

    // A sort alone is no load: the focused row keeps the focus where it lands.
    p.izgara.filtreleriTemizle();
    // Focusing table row 10, quantity 10: under the descending sort of 0 to 299 it stands on view
    // row 299 − 10 = 289.
    p.izgara.setOdak(10);
    EXPECT_EQ(p.v()->currentIndex().row(), 289); // MIKTAR 10 of 0..299, descending
    // A sort moves the focused row without sending the focus to the top.
    p.izgara.sirala(u"MARKA");
    EXPECT_EQ(p.izgara.odakSatiri(), 10);
    EXPECT_EQ(p.v()->currentIndex().row(), 2); // "Parça 0", "Parça 1", "Parça 10"
}

namespace {

// The program's window font: bold, 13 px.
QFont pencereYazisi()
{
    QFont f;
    f.setFamilies({ QStringLiteral("DejaVu Sans") });
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

// f is taken by value, so the caller's font keeps its size.
QFont boyda(QFont f, int piksel)
{
    f.setPixelSize(piksel);
    return f;
}

// Takes down every text a widget paints and the pixel size it is painted in.
class YaziKaydi : public QPaintEngine
{
public:
    YaziKaydi()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { }
    // Only text is recorded; QFontInfo gives the pixel size the font actually resolves to, which
    // is the size a reader sees.
    void drawTextItem(const QPointF &, const QTextItem &t) override
    {
        yazilar.emplace_back(t.text(), QFontInfo(t.font()).pixelSize());
    }
    // User, since it is none of Qt's built-in engine types.
    Type type() const override { return QPaintEngine::User; }

    std::vector<std::pair<QString, int>> yazilar;
};

// A paint device that hands the recorder to any painter: 2000 × 2000 pixels at 96 dpi, matching
// 529 mm (2000 / 96 × 25.4 ≈ 529).
class YaziYuzeyi : public QPaintDevice
{
public:
    // paintEngine() is const, hence the mutable engine.
    QPaintEngine *paintEngine() const override { return &motor; }
    mutable YaziKaydi motor;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 529;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Reports the fixed-point scale, so the scaled ratio reads as a ratio of 1.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

} // namespace

TEST(IzgaraYazisi, AmountsShrinkToTheLegibleSizeThenShowMarksNeverPartOfTheNumber)
{
    const QFont f = pencereYazisi();
    const QString tutar = QStringLiteral("1.234.567,89");
    // Widths of the same amount at 13 and 11 px; the assertion demands a gap of over 4 px so the
    // widths below pick different outcomes.
    const qreal g13 = QFontMetricsF(f).horizontalAdvance(tutar);
    const qreal g11 = QFontMetricsF(boyda(f, 11)).horizontalAdvance(tutar);
    ASSERT_LT(g11 + 4, g13);

    // Room for the full 13 px width: the amount and the size are both kept.
    const Sigdirma genis = tutarSigdir(tutar, f, int(std::ceil(g13)));
    EXPECT_EQ(genis.metin, tutar);
    EXPECT_EQ(QFontInfo(genis.yazi).pixelSize(), 13);

    // Room only at 11 px: the amount is still whole, in a smaller size but not below the minimum.
    const Sigdirma dar = tutarSigdir(tutar, f, int(std::ceil(g11)));
    EXPECT_EQ(dar.metin, tutar);
    EXPECT_GE(QFontInfo(dar.yazi).pixelSize(), Izgara::enKucukYazi);
    EXPECT_LT(QFontInfo(dar.yazi).pixelSize(), 13);

    // Below the 11 px width, down to 0: the minimum size and a non-empty run of marks, never part
    // of the number. A single mark may overflow the width; a longer run must fit.
    for (const int genislik : { int(std::floor(g11)) - 1, 30, 8, 0 }) {
        const Sigdirma y = tutarSigdir(tutar, f, genislik);
        EXPECT_EQ(QFontInfo(y.yazi).pixelSize(), Izgara::enKucukYazi) << genislik;
        EXPECT_FALSE(y.metin.isEmpty());
        EXPECT_EQ(y.metin, QString(y.metin.size(), u'#')) << genislik << ": " << y.metin.toStdString();
        if (y.metin.size() > 1) {
            EXPECT_LE(QFontMetricsF(y.yazi).horizontalAdvance(y.metin), genislik);
        }
    }

    // A font already smaller is raised to the minimum, a larger one kept.
    EXPECT_EQ(QFontInfo(okunakli(boyda(f, 8))).pixelSize(), Izgara::enKucukYazi);
    EXPECT_EQ(QFontInfo(okunakli(boyda(f, 15))).pixelSize(), 15);
    // Even where the amount fits, a font below the minimum is raised.
    EXPECT_EQ(QFontInfo(tutarSigdir(QStringLiteral("5"), boyda(f, 8), 100).yazi).pixelSize(), Izgara::enKucukYazi);
}

// A date too wide for its column keeps the day and month: a two-digit year,
// then an ellipsis at the end, never "#" marks.
TEST(IzgaraYazisi, DatesGiveUpTheCenturyThenTheirEndNeverTheirDigitsToMarks)
{
    const QFont f = pencereYazisi();
    const QFont f11 = boyda(f, 11);
    const struct
    {
        const char *metin;
        const char *kisa;
    } durumlar[] = { { "11.12.2026", "11.12.26" }, { "11.12.2026 13:45", "11.12.26 13:45" } };
    for (const auto &d : durumlar) {
        const QString metin = QString::fromUtf8(d.metin), kisa = QString::fromUtf8(d.kisa);
        // tam: width of the full date at 13 px, where it is kept unchanged.
        const int tam = int(std::ceil(QFontMetricsF(f).horizontalAdvance(metin)));
        EXPECT_EQ(tarihSigdir(metin, f, tam).metin, metin);
        // yillik: width of the short form at 11 px; the assertion makes sure the full form does
        // not fit there, so the century must go.
        const int yillik = int(std::ceil(QFontMetricsF(f11).horizontalAdvance(kisa)));
        ASSERT_LT(yillik, int(QFontMetricsF(f11).horizontalAdvance(metin)));
        EXPECT_EQ(tarihSigdir(metin, f, yillik).metin, kisa) << d.metin;
        // Half that width: a prefix of the short form followed by an ellipsis, at the minimum
        // size.
        const Sigdirma dar = tarihSigdir(metin, f, yillik / 2);
        EXPECT_TRUE(dar.metin.endsWith(QChar(0x2026))) << dar.metin.toStdString();
        EXPECT_TRUE(kisa.startsWith(dar.metin.chopped(1))) << dar.metin.toStdString();
        EXPECT_FALSE(dar.metin.contains(u'#'));
        EXPECT_EQ(QFontInfo(dar.yazi).pixelSize(), Izgara::enKucukYazi);
    }
}

TEST(IzgaraYazisi, ComputedLinesAndCaptionsStopAtTheLegibleSize)
{
    const QFont f = pencereYazisi();
    const QString metin = QStringLiteral("Liste Fiyatı: 1.234,56\nKampanyalı Fiyat: 999,99\nNetFiyat: 12,00");
    // Width of the longest line at 11 px; all three lines fit there at some size, so the text is
    // unchanged.
    const qreal g11 = QFontMetricsF(boyda(f, 11)).horizontalAdvance(QStringLiteral("Kampanyalı Fiyat: 999,99"));

    const Sigdirma sigan = satirlarSigdir(metin, f, int(std::ceil(g11)));
    EXPECT_EQ(sigan.metin, metin);
    EXPECT_GE(QFontInfo(sigan.yazi).pixelSize(), Izgara::enKucukYazi);

    // Too narrow even at the minimum: the long lines cut their labels, the amounts stay whole.
    const int enDar = int(std::ceil(QFontMetricsF(boyda(f, 11)).horizontalAdvance(QStringLiteral("NetFiyat: 12,00"))));
    // Width of the shortest line at 11 px: that line stays whole, while the two longer lines keep
    // their amounts and cut the label before them, each ending "… " then the amount, and every
    // line fits.
    const Sigdirma dar = satirlarSigdir(metin, f, enDar);
    EXPECT_EQ(QFontInfo(dar.yazi).pixelSize(), Izgara::enKucukYazi);
    const QStringList satirlar = dar.metin.split(u'\n');
    ASSERT_EQ(satirlar.size(), 3);
    EXPECT_TRUE(satirlar[0].contains(u"… ") && satirlar[0].endsWith(u" 1.234,56")) << satirlar[0].toStdString();
    EXPECT_TRUE(satirlar[1].contains(u"… ") && satirlar[1].endsWith(u" 999,99")) << satirlar[1].toStdString();
    EXPECT_EQ(satirlar[2], u"NetFiyat: 12,00");
    for (const QString &s : satirlar)
        EXPECT_LE(QFontMetricsF(dar.yazi).horizontalAdvance(s), enDar);
    // … and an amount that cannot fit at all becomes marks.
    const QString isaretli = satirlarSigdir(QStringLiteral("Liste Fiyatı: 1.234.567,89"), f, 40).metin;
    // 40 px is too narrow even for the amount alone, so the whole text becomes marks.
    EXPECT_EQ(isaretli, QString(isaretli.size(), u'#'));

    // A caption's word wider than its column: the letters stop at the minimum (the caption is cut instead).
    EXPECT_EQ(QFontInfo(sarmaliYazi(QStringLiteral("Kampanyalı"), f, 20)).pixelSize(), Izgara::enKucukYazi);
    // A single word wider than 20 px shrinks only to the minimum. A width that fits "Kampanyalı"
    // at 13 px lets "Kampanyalı Fiyat" wrap between the words and keep 13 px.
    const int kampanyali13 = QFontMetrics(f).horizontalAdvance(QStringLiteral("Kampanyalı"));
    EXPECT_EQ(QFontInfo(sarmaliYazi(QStringLiteral("Kampanyalı Fiyat"), f, kampanyali13)).pixelSize(), 13);
}

// Captions, cells, computed cells, amounts and the footer, all in columns too
// narrow for them: nothing is painted below the minimum, and an amount is
// painted whole or as marks.
TEST(Izgara, NoTextIsPaintedBelowTheLegibleSize)
{
    Sepet s;
    auto sutunlar = sepetSutunlari();
    sutunlar[1].baslik = QStringLiteral("Kampanyalı");
    IzgaraSutunu bilgi = sutun("", "Fiyat Bilgisi", Ozet::Yok, Sunum::Hesaplanan);
    bilgi.ad = QStringLiteral("BILGI");
    bilgi.metin = [](const ResultTable &t, int r) {
        return QStringLiteral("Liste Fiyatı: %1\nNet: %2").arg(t.displayText(r, 2), t.displayText(r, 2));
    };
    sutunlar.push_back(bilgi);
    Pencere p(&s.t, sutunlar);
    p.izgara.setFont(pencereYazisi());
    p.izgara.setAltBilgiGorunur(true);
    p.izgara.setSatirYuksekligi(40);
    p.izgara.setBaslikYuksekligi(40);
    // Narrow widths, so captions, cells, computed lines and amounts lack room at 13 px.
    p.izgara.setSutunGenisligi(u"SEC", 30);
    p.izgara.setSutunGenisligi(u"MARKA", 40);
    p.izgara.setSutunGenisligi(u"MIKTAR", 20);
    p.izgara.setSutunGenisligi(u"TUTAR", 62);
    p.izgara.setSutunGenisligi(u"BILGI", 100);
    QApplication::processEvents();

    YaziYuzeyi yuzey;
    // render() paints the whole grid, header and footer included, through the recorder.
    p.izgara.render(&yuzey);
    const auto &yazilar = yuzey.motor.yazilar;
    ASSERT_GT(yazilar.size(), 10u);
    // The whole amounts the grid may paint: the three footer texts and the display text of every
    // quantity and amount.
    QStringList tutarlar
        = { p.izgara.altBilgiMetni(u"MIKTAR"), p.izgara.altBilgiMetni(u"TUTAR"), p.izgara.altBilgiMetni(u"MARKA") };
    for (int r = 0; r < s.t.rowCount(); ++r)
        tutarlar << s.t.displayText(r, 1) << s.t.displayText(r, 2);
    int isaretli = 0, butun = 0;
    for (const auto &[metin, boy] : yazilar) {
        EXPECT_GE(boy, Izgara::enKucukYazi) << metin.toStdString();
        // A text counts as amount-like when it has a digit or mark and holds only digits,
        // separators, minus, marks and the ellipsis; an amount cut with an ellipsis therefore
        // counts and must fail.
        const bool sayiGibi = std::any_of(metin.begin(), metin.end(), [](QChar c) { return c.isDigit() || c == u'#'; })
            && std::all_of(metin.begin(), metin.end(),
                           [](QChar c) { return c.isDigit() || QStringView(u".,-#…").contains(c); });
        if (!sayiGibi)
            continue;
        if (metin == QString(metin.size(), u'#'))
            ++isaretli;
        else if (tutarlar.contains(metin))
            ++butun;
        else
            ADD_FAILURE() << "an amount painted in part: " << metin.toStdString();
    }
    // At least one amount must come out as marks and at least one whole.
    EXPECT_GT(isaretli, 0) << "a column too narrow for its amounts";
    EXPECT_GT(butun, 0);
}

// A code in a wrapped column is never cut at the cell's edge: smaller letters
// first, and where even the smallest do not fit, the rest goes to the next line.
TEST(Izgara, AWrappedWordTooWideForItsCellIsNeverCut)
{
    ResultTable t;
    t.addColumn(sutunTanimi("KOD", ColumnType::String));
    t.open();
    t.setString(t.appendRow(), 0, u"FR100504");
    t.setString(t.appendRow(), 0, u"KISA");
    Pencere p(&t, { sutun("KOD", "Kod", Ozet::Yok, Sunum::SarmaliMetin) });
    p.izgara.setFont(pencereYazisi());
    p.izgara.setSatirYuksekligi(40);
    const QFont f = pencereYazisi();
    // Width of the code at 11 px; the assertion makes it more than 6 px narrower than at 13 px.
    const qreal g11 = QFontMetricsF(boyda(f, 11)).horizontalAdvance(QStringLiteral("FR100504"));
    ASSERT_LT(g11 + 6, QFontMetricsF(f).horizontalAdvance(QStringLiteral("FR100504")));

    // Sets the column width, lets the layout settle and records the texts painted by the viewport
    // alone, without the header.
    auto yazilar = [&](int en) {
        p.izgara.setSutunGenisligi(u"KOD", en);
        QApplication::processEvents();
        YaziYuzeyi yuzey;
        p.izgara.gorunum()->viewport()->render(&yuzey);
        return yuzey.motor.yazilar;
    };
    // Room at 11 px only: the whole code, in letters of 11 or 12 px.
    const auto sigan = yazilar(int(std::ceil(g11)) + 6);
    // Six pixels more than the code needs at 11 px: one line, in a size from the minimum up to
    // below 13; "KISA" keeps 13 px since it fits.
    ASSERT_EQ(sigan.size(), 2u);
    EXPECT_EQ(sigan[0].first, "FR100504");
    EXPECT_GE(sigan[0].second, Izgara::enKucukYazi);
    EXPECT_LT(sigan[0].second, 13);
    EXPECT_EQ(sigan[1].first, "KISA");
    EXPECT_EQ(sigan[1].second, 13);

    // Less room: every character still painted, over two lines, at 11 px.
    const auto bolunen = yazilar(int(g11 * 0.7) + 6);
    // At 70 % of the 11 px width the code cannot fit on one line even at the minimum, so it is
    // split over lines; joined with the line breaks removed, the texts must give back every
    // character of both values.
    QString hepsi;
    for (const auto &[metin, boy] : bolunen) {
        EXPECT_GE(boy, Izgara::enKucukYazi);
        EXPECT_FALSE(metin.contains(u"FR100504")) << "one line would run past the cell";
        hepsi += metin;
    }
    EXPECT_GE(bolunen.size(), 3u);
    EXPECT_EQ(hepsi.remove(u'\n'), "FR100504KISA");
}
