/*
 * Maps order states between their numbers, their Turkish names and a folded spelling. One table of
 * the seven states feeds naming, parsing of user text and a SQL CASE expression, so all three read
 * the same names.
 */
#include "appserver/siparisdurumu.h"

#include "appserver/turkcekatla.h"

#include <string>

namespace appserver {
namespace {

struct Ad
{
    int durum;
    std::string_view adi;
    std::string_view katli; // what durumCoz accepts
};

constexpr Ad adlar[] = {
    { Alindi, "Alındı", "ALINDI" },
    { Onaylandi, "Onaylandı", "ONAYLANDI" },
    { Goruldu, "Görüldü", "GORULDU" },
    { ParcaliHazirlandi, "Parçalı Hazırlandı", "PARCALIHAZIRLANDI" },
    { Hazirlandi, "Hazırlandı", "HAZIRLANDI" },
    { SevkEdildi, "Sevk Edildi", "SEVKEDILDI" },
    { Tamamlandi, "Tamamlandı", "TAMAMLANDI" },
};

} // namespace

std::string_view durumAdi(int durum)
{
    for (const Ad &a : adlar)
        if (a.durum == durum)
            return a.adi;
    return "?";
}

std::optional<int> durumCoz(std::string_view metin)
{
    // A single digit 1–7 is taken as the state number; "0" or "8" falls through to the name lookup
    // and matches nothing.
    if (metin.size() == 1 && metin[0] >= '0' + ilkDurum && metin[0] <= '0' + sonDurum)
        return metin[0] - '0';
    std::string katli = katla(kirp(metin));
    // After folding, a name written with spaces, hyphens or underscores, such as "Sevk Edildi",
    // compares against SEVKEDILDI.
    std::erase_if(katli, [](char c) { return c == ' ' || c == '-' || c == '_'; });
    for (const Ad &a : adlar)
        if (a.katli == katli)
            return a.durum;
    return std::nullopt;
}

std::string durumMetniSql(const char *kolon)
{
    std::string s = "CASE ";
    s += kolon;
    for (int d = ilkDurum; d <= sonDurum; ++d) {
        s += " WHEN " + std::to_string(d) + " THEN '";
        s += durumAdi(d);
        s += "'";
    }
    // A number outside 1–7 gives an empty string in SQL, not durumAdi's "?".
    return s + " ELSE '' END";
}

} // namespace appserver
