#pragma once
// Money arithmetic of basket lines and price columns.

#include <array>
#include <string>

namespace appserver {

using Oranlar = std::array<double, 4>; // up to four stacked discount rates, percent

// Amounts are rounded with the client's ondalikYuvarla(x, 2) (platform/ondalik):
// two decimals, halves away from zero on the exact stored value, so a stored line
// is what the add dialog previewed.

// Each rate above 0 applies, in order, to what the previous ones left.
double indirimli(double tutar, const Oranlar &oranlar);
// The rates above 0 as "10+5"; empty when there are none.
std::string indirimYazisi(const Oranlar &oranlar);

struct SatirTutari
{
    double tutar = 0; // gross: price × quantity
    double indirimTutar = 0; // gross − net
    double netTutar = 0; // after the discounts
    double netBirimFiyat = 0; // net / quantity
    double vergiTutari = 0; // VAT of the net amount
};

SatirTutari satirHesapla(double fiyat, double miktar, const Oranlar &oranlar, double kdv);

// Whether a user of this kind buys campaign items at their campaign prices.
// Kind-4 dealers do not: for them a campaign item is like any other.
bool kampanyaFiyatiAlir(int kullaniciTipi);

// What a customer pays for an item before VAT, as the user of the call sees it:
// a campaign item its campaign price without discounts, any other item (and a
// campaign item for a user who gets no campaign prices) its list price with the
// rates of the customer's discount group for the item's class. Every pricing
// path (search, basket add and change) takes its prices from here.
struct KalemFiyati
{
    double fiyat = 0;
    Oranlar oranlar {};
    bool kampanya = false; // priced as a campaign item: the K flag the user sees
    double kampanyaFiyati = 0; // the campaign price the user sees; 0 when he gets none
};
KalemFiyati kalemFiyati(int kullaniciTipi, bool kampanyali, double listeFiyati, double kampanyaFiyati,
                        const Oranlar &grupOranlari);

// Turkish money text: "12.345,67".
std::string tlBicimle(double tutar);

} // namespace appserver
