// The demo's ticker and banners: a parts wholesaler's own advertising.
#include "appserver/demomasa.h"
#include "appserver/gifyazici.h"

#include <SQLiteCpp/Statement.h>

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <stdexcept>
#include <string>

namespace appserver {
namespace {

// Colours of the GIF table (multiples of 51), so the frames keep them exactly.
const QColor lacivert(0, 51, 102);
const QColor kirmizi(204, 0, 0);
const QColor sari(255, 204, 0);
const QColor beyaz(255, 255, 255);

// Bold DejaVu Sans at the given pixel size, unless kalin is false.
QFont yazi(int piksel, bool kalin = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(piksel);
    f.setBold(kalin);
    return f;
}

// A brake disc, the wholesaler's mark.
void disk(QPainter &p, QPointF m, double r, const QColor &renk)
{
    // Draws the disc's rim, then a hub at 0.35 of the radius, then five holes at 0.65 of the
    // radius, 72 degrees apart.
    p.setPen(QPen(renk, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(m, r, r);
    p.drawEllipse(m, r * 0.35, r * 0.35);
    for (int i = 0; i < 5; ++i) {
        // save and restore bring the origin and angle back each time, so hole i sits at i × 72
        // degrees rather than at a running sum.
        p.save();
        p.translate(m);
        p.rotate(i * 72);
        p.drawEllipse(QPointF(r * 0.65, 0), r * 0.08, r * 0.08);
        p.restore();
    }
}

// The corner banner, 409 × 100: the name stays, the offers take turns.
std::string koseBanner()
{
    // Each pair becomes one frame: the upper line of text, then the highlighted text in the yellow
    // box.
    static const char *const teklifler[][2] = {
        { "Fren balatalarında", "%20 İNDİRİM" },
        { "Filtre setlerinde", "3 AL 2 ÖDE" },
        { "15:00'e kadar siparişte", "AYNI GÜN KARGO" },
    };
    std::vector<GifKaresi> kareler;
    for (const auto &t : teklifler) {
        QImage img(409, 100, QImage::Format_RGB32);
        img.fill(lacivert);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, false); // flat colours stay in the table
            disk(p, QPointF(48, 50), 36, beyaz);
            p.setPen(beyaz);
            p.setFont(yazi(16));
            p.drawText(QRect(96, 6, 306, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TARNEVO OTOMOTİV"));
            p.setFont(yazi(14, false));
            p.drawText(QRect(96, 32, 306, 22), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(t[0]));
            p.fillRect(QRect(96, 58, 300, 34), sari);
            p.setPen(kirmizi);
            p.setFont(yazi(22));
            p.drawText(QRect(96, 58, 300, 34), Qt::AlignCenter, QString::fromUtf8(t[1]));
        }
        // The painter's scope has already closed, so the frame is complete when it is stored.
        kareler.push_back({ img, 150 });
    }
    return gifYaz(kareler);
}

// The top strip, 1000 × 40: a quiet line with a blinking mark.
std::string ustSerit()
{
    std::vector<GifKaresi> kareler;
    for (int k = 0; k < 2; ++k) {
        QImage img(1000, 40, QImage::Format_RGB32);
        img.fill(kirmizi);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, false);
            // The mark swaps between yellow and white across the two frames, which makes it blink.
            p.fillRect(QRect(10, 12, 16, 16), k == 0 ? sari : beyaz);
            p.setPen(beyaz);
            p.setFont(yazi(17));
            p.drawText(QRect(40, 0, 950, 40), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Yedek parçada doğru adres: 200.000 kalem stok, Türkiye geneline hızlı "
                                      "sevkiyat · 0 (212) 555 01 01"));
        }
        kareler.push_back({ img, 80 });
    }
    return gifYaz(kareler);
}

// The bottom banner, a bitmap that scrolls above the ticker: the brands carried.
std::string altBanner()
{
    static const char *const markalar[]
        = { "FRENTEK", "FİLTRAKS", "KAYIŞÇI", "AMORSAN", "OTOLAMBA", "DİSKOR", "YAĞMAKS", "TRİGERO" };
    // Eight 136-pixel boxes are placed every 148 pixels from x = 10. The last one ends at 10 + 7 ×
    // 148 + 136 = 1182, inside the 1200 width.
    QImage img(1200, 60, QImage::Format_RGB888);
    img.fill(beyaz);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        int x = 10;
        for (const char *m : markalar) {
            p.setPen(QPen(lacivert, 2));
            p.setBrush(QColor(235, 240, 248));
            p.drawRoundedRect(QRectF(x, 8, 136, 44), 8, 8);
            p.setPen(lacivert);
            p.setFont(yazi(16));
            p.drawText(QRect(x, 8, 136, 44), Qt::AlignCenter, QString::fromUtf8(m));
            x += 148;
        }
    }
    QByteArray bmp;
    QBuffer buf(&bmp);
    buf.open(QIODevice::WriteOnly);
    // The image is saved as BMP into memory. A failed save throws rather than storing an empty
    // picture.
    if (!img.save(&buf, "BMP"))
        throw std::runtime_error("BMP yazılamadı");
    // Built from pointer and length, so every byte is kept, zero bytes included.
    return std::string(bmp.constData(), size_t(bmp.size()));
}

} // namespace

const char *demoKayanYazi()
{
    // Rich-text markup for the ticker: a bold name, coloured offers and bullets as separators.
    return "<b>TARNEVO OTOMOTİV</b> &nbsp; <font color=\"#CC0000\">Fren balatalarında <u>%20 indirim</u></font>"
           " &nbsp;&bull;&nbsp; <i>15:00'e kadar verilen siparişler aynı gün kargoda</i>"
           " &nbsp;&bull;&nbsp; <font size=\"4\" color=\"#003399\"><b>Yeni filtre serisi stoklarımızda!</b></font>";
}

void demoTanitimYaz(SQLite::Database &db)
{
    // Stores the ticker text under the kayanyazi setting before writing the banner rows.
    SQLite::Statement ayar(db, "INSERT INTO ayar(ad, deger) VALUES('kayanyazi', ?1)");
    ayar.bind(1, demoKayanYazi());
    ayar.exec();
    SQLite::Statement st(db, "INSERT INTO banner(no, resim) VALUES(?1, ?2)");
    // The array order fixes the row numbers: 1 is the corner banner, 2 the top strip, 3 the bottom
    // banner.
    const std::string resimler[] = { koseBanner(), ustSerit(), altBanner() };
    for (int i = 0; i < 3; ++i) {
        st.bind(1, i + 1);
        // Bound with its length as a blob, since the GIF and BMP data can contain zero bytes.
        st.bind(2, resimler[i].data(), int(resimler[i].size()));
        st.exec();
        // reset lets the one prepared statement run again for the next row.
        st.reset();
    }
}

} // namespace appserver
