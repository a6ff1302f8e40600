#pragma once
// Decimal rounding of doubles, shared by the client's money and number formats
// and the reference server's line amounts. The standard library only.

// x rounded to `basamak` decimals, halves away from zero, judged on the exact
// decimal expansion of the stored double (1.005 is stored below 1.005, so it
// gives 1.00). NaN and infinities come back unchanged; a zero result is +0.
double ondalikYuvarla(double x, int basamak);

// The fixed form of a >= 0 with d decimals (0 to 22), rounded as above, written
// from `ilk` ("1234.57", no sign, no grouping). The buffer must hold the integer
// digits, the point, d decimals and a carry: 400 characters hold any double.
struct OndalikRakamlar
{
    const char *bas;
    const char *son;
};
OndalikRakamlar ondalikRakamlar(double a, int d, char *ilk, char *sonSinir);
