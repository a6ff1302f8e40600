/*
 * Parses a display pattern into a decimal count, a minimum number of integer digits and a grouping
 * flag, then formats values from the rounded digit string that ondalikRakamlar writes. The
 * locale's minus sign, group separator and decimal point are copied in, each cut to four UTF-16
 * units so the output fits a fixed buffer.
 */
#include "platform/sayibicimi.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int enFazlaOndalik = 15;
constexpr int enFazlaTamsayi = 64;

// Example: "#,##0.00" has four integer placeholders with its first '0' at position 3, so it needs
// one integer digit, has two decimals and is grouped.
bool coz(QStringView p, int *ondalik, int *enAz, bool *gruplu)
{
    int yer = 0, ilkSifir = -1, d = 0;
    bool g = false;
    qsizetype i = 0;
    for (; i < p.size() && p[i] != u'.'; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'0' && ilkSifir < 0)
            ilkSifir = yer;
        if (c == u'#' || c == u'0')
            ++yer;
        else if (c == u',')
            g = true;
        else
            return false;
    }
    if (i < p.size()) {
        for (++i; i < p.size(); ++i) {
            if (p[i] != u'0')
                return false;
            ++d;
        }
    }
    // A pattern that is empty or only commas has no placeholder and fails.
    if (yer + d == 0 || yer > enFazlaTamsayi || d > enFazlaOndalik)
        return false;
    *ondalik = d;
    *enAz = ilkSifir < 0 ? 0 : yer - ilkSifir;
    *gruplu = g;
    return true;
}

} // namespace

SayiBicimi::Isaret SayiBicimi::isaret(const QString &s)
{
    Isaret i;
    i.n = int(std::min<qsizetype>(s.size(), 4));
    std::copy_n(reinterpret_cast<const char16_t *>(s.utf16()), i.n, i.c);
    return i;
}

bool SayiBicimi::gecerliMi(QStringView pattern)
{
    int d, e;
    bool g;
    return coz(pattern, &d, &e, &g);
}

SayiBicimi::SayiBicimi(QStringView pattern, const QLocale &locale)
{
    if (!coz(pattern, &m_ondalik, &m_enAzTamsayi, &m_gruplu))
        throw std::invalid_argument("invalid number pattern: " + pattern.toString().toStdString());
    m_grup = isaret(locale.groupSeparator());
    m_ondalikAyirac = isaret(locale.decimalPoint());
    m_eksi = isaret(locale.negativeSign());
}

qsizetype SayiBicimi::bicimle(double v, char16_t *out) const
{
    if (!std::isfinite(v))
        return 0;
    char tampon[400]; // 309 integer digits, 15 decimals, a carry
    const OndalikRakamlar k = ondalikRakamlar(std::fabs(v), m_ondalik, tampon, tampon + sizeof tampon);
    const char *nokta = m_ondalik ? k.son - m_ondalik - 1 : k.son;
    // A value that rounds to zero, such as −0.004 with two decimals, is written without a minus.
    const bool sifir = std::all_of(k.bas, k.son, [](char c) { return c == '0' || c == '.'; });

    const char *ib = k.bas;
    // Leading zeros are dropped only down to the required integer digits.
    while (nokta - ib > m_enAzTamsayi && *ib == '0')
        ++ib;
    const int uzunluk = int(nokta - ib);
    const int dolgu = std::max(0, m_enAzTamsayi - uzunluk);
    const int toplam = dolgu + uzunluk;

    char16_t *o = out;
    const auto yaz = [&o](const Isaret &i) { o = std::copy_n(i.c, i.n, o); };
    if (std::signbit(v) && !sifir)
        yaz(m_eksi);
    for (int i = 0; i < toplam; ++i) {
        // A separator goes before a digit when the digits from it to the point are a multiple of
        // three. Example: seven digits get separators before indices 1 and 4, giving 1,234,567.
        if (m_gruplu && i > 0 && (toplam - i) % 3 == 0)
            yaz(m_grup);
        *o++ = i < dolgu ? u'0' : char16_t(ib[i - dolgu]);
    }
    if (m_ondalik) {
        yaz(m_ondalikAyirac);
        for (const char *p = nokta + 1; p < k.son; ++p)
            *o++ = char16_t(*p);
    }
    return o - out;
}

QString SayiBicimi::bicimle(double v) const
{
    char16_t tampon[tamponBoyu];
    const qsizetype n = bicimle(v, tampon);
    return QString(reinterpret_cast<const QChar *>(tampon), n);
}

QString sayiBicimle(QStringView pattern, double v, const QLocale &locale)
{
    return SayiBicimi(pattern, locale).bicimle(v);
}
