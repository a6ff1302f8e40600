#pragma once
// Demo data of the representative's desk and the promoted lists: the customer
// cards, baskets and orders along the pipeline, the announcements.

#include <SQLiteCpp/Database.h>

namespace appserver {

class DemoRastgele;

// A card (district, tax office, address, phones, contact, codes) for every customer.
void demoCariAyrintilariYaz(SQLite::Database &db, DemoRastgele &r);
// Baskets of some customers of representatives 1 and 2 (never of customers 1,
// 2 and 6, which the tests fill themselves); a year of orders of their
// customers, the older ones completed, the recent ones along the pipeline.
// Customers 1 (BAYI3) and 2 (BAYI4) have an open order in every state;
// customer 1 orders almost every working day.
void demoSiparisleriYaz(SQLite::Database &db, DemoRastgele &r, int stokAdedi, int bugun);
// The accounts as one ledger: the open items of acik_fatura carried over, every
// shipped or completed order invoiced and paid (cash, card, cheque, transfer,
// now and then a surplus paid back), the order taker's notes on some orders.
void demoHesaplariYaz(SQLite::Database &db, DemoRastgele &r, int bugun);
// Five announcements, four of them with a picture drawn here.
void demoDuyurulariYaz(SQLite::Database &db);
// The ticker text (a little HTML) and the three banners: corner and top strip
// animated GIFs, the bottom one a bitmap.
void demoTanitimYaz(SQLite::Database &db);
const char *demoKayanYazi();

} // namespace appserver
