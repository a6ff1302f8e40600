#pragma once
// What the stock grids share: the field and icon columns as they declare them,
// the columns a user kind sees, and the layout rule of narrow windows.

#include "app/common/durumsimgesi.h"
#include "platform/grid/izgarasutunu.h"

#include <QStringView>

#include <initializer_list>

class Izgara;

// Window widths up to this one get the narrow layouts.
inline constexpr int darPencereSiniri = 1152;

// A field column; most stock texts wrap, as codes and names are long and the rows tall.
IzgaraSutunu StokSutunu(const char *alan, const QString &baslik, int agirlik, bool gorunur,
                        Sunum sunum = Sunum::SarmaliMetin, bool sunulur = true);
// The icon columns, shown: "Durum" (app/common/durumsimgesi.h), "Resim" a camera for 1,
// "Yeni" a mark for 1 and a dash for 0, "Kampanyalı" a mark for 1 only.
IzgaraSutunu ResimSutunu(int agirlik);
IzgaraSutunu YeniSutunu(int agirlik);
IzgaraSutunu KampanyaSutunu(int agirlik);

// Hidden and out of the column chooser, or shown and offered.
void SutunlariSun(Izgara &izgara, std::initializer_list<QStringView> kimlikler, bool evet);
// KALAN, ALINANSIPARIS and VERILENSIPARIS belong to the representatives (kinds 1 and 2).
void TemsilciSutunlari(Izgara &izgara, int musteriTipi);

// Above the narrow limit the weighted widths, else every column fitted to its content.
void AgirlikliYaDaSigdir(Izgara &izgara, int pencereGenisligi);
