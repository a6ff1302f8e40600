#pragma once
// The states of an order in the wholesaler's pipeline, as `siparis.durum` holds
// them. A saved order starts as received; the warehouse moves it on (the staff
// command order-state). The desk's lists 2–7 show the states 1–6; a completed
// order (invoiced and delivered) is in no list.

#include <optional>
#include <string>
#include <string_view>

namespace appserver {

enum SiparisDurumu : int {
    Alindi = 1,
    Onaylandi = 2,
    Goruldu = 3,
    ParcaliHazirlandi = 4,
    Hazirlandi = 5,
    SevkEdildi = 6,
    Tamamlandi = 7,
};

constexpr int ilkDurum = Alindi;
constexpr int sonDurum = Tamamlandi;

// The desk's pipeline list n (2–7) shows the customers with orders in state n − 1.
constexpr int listeDurumu(int liste)
{
    return liste - 1;
}

// Turkish name of a state; "?" for a number outside 1–7.
std::string_view durumAdi(int durum);
// A state by number ("3") or by its plain name ("goruldu", "GÖRÜLDÜ"); nothing otherwise.
std::optional<int> durumCoz(std::string_view metin);
// The state's name inside SQL (a CASE over the column), so a list is written straight from its statement.
std::string durumMetniSql(const char *kolon);

} // namespace appserver
