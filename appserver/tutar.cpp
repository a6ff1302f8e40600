/*
 * Prices basket lines. Discount rates stack, each line amount is rounded to two decimals, the user
 * kind decides whether campaign prices apply, and amounts are turned into Turkish money text.
 */
#include "appserver/tutar.h"

#include "platform/ondalik/ondalik.h"

#include <charconv>
#include <cmath>

namespace appserver {

double indirimli(double tutar, const Oranlar &oranlar)
{
    // The rates stack rather than add up: 100 with rates 10 and 5 gives 90, then 85.5. A NaN rate
    // fails r > 0 and is skipped.
    for (const double r : oranlar)
        if (r > 0)
            tutar -= tutar * r / 100;
    return tutar;
}

std::string indirimYazisi(const Oranlar &oranlar)
{
    std::string y;
    for (const double r : oranlar) {
        if (!(r > 0))
            continue;
        if (!y.empty())
            y.push_back('+');
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, r);
        for (char *p = buf; p != res.ptr; ++p)
            y.push_back(*p == '.' ? ',' : *p); // Turkish decimal comma
    }
    return y;
}

SatirTutari satirHesapla(double fiyat, double miktar, const Oranlar &oranlar, double kdv)
{
    SatirTutari t;
    t.tutar = ondalikYuvarla(fiyat * miktar, 2);
    t.netTutar = ondalikYuvarla(indirimli(fiyat * miktar, oranlar), 2);
    // The net amount comes from the unrounded gross, but the discount comes from the two rounded
    // amounts, so the stored figures agree. For price 10, quantity 3, rate 10 and VAT 20 the
    // results are 30, 27, 3, unit price 9 and VAT 5.4.
    t.indirimTutar = ondalikYuvarla(t.tutar - t.netTutar, 2);
    t.netBirimFiyat = miktar > 0 ? ondalikYuvarla(t.netTutar / miktar, 2) : 0;
    t.vergiTutari = ondalikYuvarla(t.netTutar * kdv / 100, 2);
    return t;
}

bool kampanyaFiyatiAlir(int kullaniciTipi)
{
    return kullaniciTipi != 4;
}

KalemFiyati kalemFiyati(int kullaniciTipi, bool kampanyali, double listeFiyati, double kampanyaFiyati,
                        const Oranlar &grupOranlari)
{
    KalemFiyati f;
    if (!kampanyaFiyatiAlir(kullaniciTipi)) {
        f.fiyat = listeFiyati;
        f.oranlar = grupOranlari;
        return f;
    }
    f.kampanya = kampanyali;
    f.kampanyaFiyati = kampanyaFiyati;
    // A campaign item whose campaign price is 0 or less is sold at the list price, yet it still
    // gets no group rates and stays flagged as a campaign item.
    f.fiyat = kampanyali && kampanyaFiyati > 0 ? kampanyaFiyati : listeFiyati;
    if (!kampanyali) // campaign prices are final
        f.oranlar = grupOranlari;
    return f;
}

std::string tlBicimle(double tutar)
{
    const double y = ondalikYuvarla(tutar, 2);
    const long long kurus = std::llround(std::fabs(y) * 100);
    std::string tam = std::to_string(kurus / 100);
    // Dots go in every three digits from the right: -1234567.891 gives kurus 123456789, then
    // "1234567" becomes "1.234.567", and the result is "-1.234.567,89".
    for (int i = int(tam.size()) - 3; i > 0; i -= 3)
        tam.insert(size_t(i), 1, '.');
    const int k = int(kurus % 100);
    return (y < 0 ? "-" : "") + tam + ',' + char('0' + k / 10) + char('0' + k % 10);
}

} // namespace appserver
