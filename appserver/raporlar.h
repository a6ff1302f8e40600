#pragma once
// The PDF reports of the representative's desk: HTML tables laid out by
// QTextDocument and printed by QPdfWriter. Needs a QGuiApplication (the server
// runs one on the offscreen platform) and a thread of Qt's own, whose timers
// the text layout uses: call them through raporHavuzunda.

#include "appserver/storage.h"

#include <functional>
#include <string>

class QString;

namespace appserver {

constexpr const char *toptanciAdi = "Tarnevo Otomotiv";

// Report 6 for one customer: the card, the balance and the open items on the
// day, the open orders by state and the last orders up to that day.
std::string cariOzetiRaporu(Storage &s, const CariKarti &cari, int tarih);
// Report 7: the customer's order lines between the two days, by the seller who
// entered them, with totals, and the open items issued in that range.
std::string alisSatisRaporu(Storage &s, const CariKarti &cari, int ilk, int son);
// Report 6 without a customer: the receivables of every customer of the scope on the day.
std::string topluAlacakRaporu(Storage &s, const CariKapsami &k, const std::string &kimin, int tarih);

// The receipt of a card payment through the virtual POS: who paid, how much, when.
std::string sanalPosMakbuzu(const CariKarti &cari, const CariHareket &odeme);

// Runs the work on Qt's global thread pool and waits for its result (or its
// exception). The pool's size, the number of cores, also bounds how many
// reports are laid out at once.
std::string raporHavuzunda(const std::function<std::string()> &is);

// An HTML document as PDF bytes, A4, page numbers at the foot.
std::string pdfYaz(const QString &baslik, const QString &html, bool yatay);

} // namespace appserver
