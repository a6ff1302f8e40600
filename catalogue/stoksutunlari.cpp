/*
 * Builds the column descriptions the stock grids share and applies two rules to a grid that
 * already has its columns. Field columns pass straight to IzgaraSutunu::Alan. The three icon
 * columns go through a local helper that makes them shown, with Sunum::Simge, an icon function and
 * a text function. The grid uses that text function as the cell's text for filtering and grouping.
 * The visibility helpers and the width rule look columns up by id on an existing Izgara, so
 * unknown ids do nothing.
 */
#include "catalogue/stoksutunlari.h"

#include "app/common/durumsimgesi.h"
#include "platform/grid/izgara.h"

namespace {

IzgaraSutunu simgeSutunu(const char *alan, const QString &baslik, int agirlik,
                         std::function<QIcon(const QVariant &)> simge, std::function<QString(const QVariant &)> anlam)
{
    // Icon columns are always created visible; callers choose only the weight.
    IzgaraSutunu s = StokSutunu(alan, baslik, agirlik, true, Sunum::Simge);
    s.simge = std::move(simge);
    s.simgeMetni = std::move(anlam);
    return s;
}

QString evetHayir(const QVariant &v)
{
    // Only exactly 1 reads as Evet. 0, any other number and an invalid value (toInt gives 0) all
    // read as Hayır, so the icon text is never empty.
    return v.toInt() == 1 ? QStringLiteral("Evet") : QStringLiteral("Hayır");
}

} // namespace

IzgaraSutunu StokSutunu(const char *alan, const QString &baslik, int agirlik, bool gorunur, Sunum sunum, bool sunulur)
{
    return IzgaraSutunu::Alan(alan, baslik, agirlik, gorunur, sunum, sunulur);
}

IzgaraSutunu ResimSutunu(int agirlik)
{
    // A 1 gets the picture icon; anything else gets an empty icon and the cell shows nothing.
    return simgeSutunu(
        "RESIM", QStringLiteral("Resim"), agirlik,
        [](const QVariant &v) { return v.toInt() == 1 ? ResimSimgesi() : QIcon(); }, evetHayir);
}

IzgaraSutunu YeniSutunu(int agirlik)
{
    // An invalid (null) value gets no icon. Any valid value gets a flag, set for 1 and unset
    // otherwise, so 0 and null look different even though both read as Hayır.
    return simgeSutunu(
        "Y", QStringLiteral("Yeni"), agirlik,
        [](const QVariant &v) { return v.isValid() ? BayrakSimgesi(v.toInt() == 1) : QIcon(); }, evetHayir);
}

IzgaraSutunu KampanyaSutunu(int agirlik)
{
    // Only 1 gets the set flag; 0 and null both stay empty.
    return simgeSutunu(
        "K", QStringLiteral("Kampanyalı"), agirlik,
        [](const QVariant &v) { return v.toInt() == 1 ? BayrakSimgesi(true) : QIcon(); }, evetHayir);
}

void SutunlariSun(Izgara &izgara, std::initializer_list<QStringView> kimlikler, bool evet)
{
    // Visibility and chooser membership change together, so a column hidden here cannot be brought
    // back through the column chooser.
    for (QStringView k : kimlikler) {
        izgara.setSutunGorunur(k, evet);
        izgara.setSutunSunulur(k, evet);
    }
}

void TemsilciSutunlari(Izgara &izgara, int musteriTipi)
{
    // Kinds 1 and 2 see the three columns; every other kind, 0 included, has them hidden and out
    // of the chooser.
    SutunlariSun(izgara, { u"KALAN", u"ALINANSIPARIS", u"VERILENSIPARIS" }, musteriTipi == 1 || musteriTipi == 2);
}

void AgirlikliYaDaSigdir(Izgara &izgara, int pencereGenisligi)
{
    // The limit counts as narrow: a window exactly 1152 pixels wide still gets columns fitted to
    // content.
    if (pencereGenisligi > darPencereSiniri)
        izgara.agirlikliGenislikUygula();
    else
        izgara.enIyiGenislikUygula();
}
