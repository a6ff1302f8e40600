#pragma once
// A report of the representative's desk: asked from the server as a PDF,
// written into the documents folder as "rapor<r + c>.pdf" and opened.

#include <QDate>
#include <QString>

class Connection;
struct TSonucBilgisi;

struct RaporIstegi
{
    int rapor = 0; // r: 6 a customer summary, 7 purchases and sales by seller
    int cari = 0; // c: the customer, 0 for all of the representative's
    QString satici; // s
    QDate tarih1, tarih2;
};

// documents folder + "rapor" + (r + c) + ".pdf"
QString RaporYolu(int rapor, int cari);

// Downloads the report and opens it with the desktop's viewer. Only a file
// written whole by this request is opened: when the server sends nothing, a
// size other than the announced one, or the file cannot be written, nothing
// is opened and the user is told so. A connection that cannot be opened goes
// to the general error report. Returns the path opened, or an empty text.
QString RaporGetirVeAc(Connection &bag, const TSonucBilgisi &bilgim, const RaporIstegi &istek, QWidget *ebeveyn);

inline constexpr char raporHatasi[] = "Rapor alınamadı, lütfen tekrar deneyiniz !";
