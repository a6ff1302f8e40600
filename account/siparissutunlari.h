#pragma once
// The columns of the grids that list order lines: the order detail, the
// outstanding balances and the order movements. They share the fields, their
// captions, weights and most of their offering; each list says what it adds.

#include "platform/grid/izgarasutunu.h"

#include <vector>

struct SiparisSutunAyari
{
    // INDIRIMORANI1 shown in the place of the discount text INDIRIMYAZI.
    bool indirimOraniGorunur = false;
    // ILKFIYAT "İlk Fiyat" after BIRIMFIYAT, hidden and not offered.
    bool ilkFiyat = false;
    // After KALAN: ELDEKI hidden and not offered, DURUM the status icon shown,
    // ALINANSIPARIS and VERILENSIPARIS hidden and not offered.
    bool stokSutunlari = false;
    // SIPARISNO and INDIRIMORANI2–4 in the column chooser; else hidden, not offered.
    bool siparisNoSunulur = true;
    bool ekIndirimlerSunulur = true;
    // The order detail's lines carry CARINO, the balances' the line number STOKHAR_NO.
    bool cariNo = true;
    bool stokHarNo = false;
};

std::vector<IzgaraSutunu> SiparisSutunlari(const SiparisSutunAyari &ayar);

// The three lists.
std::vector<IzgaraSutunu> SiparisAyrintisiSutunlari();
std::vector<IzgaraSutunu> BakiyeSutunlari();
std::vector<IzgaraSutunu> SiparisHareketiSutunlari();
