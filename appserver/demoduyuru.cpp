/*
 * Stores the demo's announcements as one duyuru row per entry of a fixed slide table, numbered
 * from 1 in table order. A slide with a subtitle gets a JPEG drawn by ciz: a gradient in its hue,
 * a wheel, the brand strip, the title and the subtitle. A slide whose subtitle is nullptr gets a
 * NULL picture.
 */
#include "appserver/demomasa.h"

#include <SQLiteCpp/Statement.h>

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <stdexcept>
#include <string>

namespace appserver {
namespace {

struct Slayt
{
    const char *baslik;
    const char *arama;
    const char *alt; // the smaller line on the picture; nullptr: no picture
    // Used as the HSV hue of the background gradient.
    int renk; // hue
};

// Keywords: the campaign list, the new items, and catalogue words that find items.
const Slayt slaytlar[] = {
    { "Kampanyalı Ürünlerde Büyük Fırsat", "#KAMPANYA#", "Seçili ürünlerde kampanya fiyatları", 8 },
    { "Yeni Gelen Ürünler", "#YENİ#", "Kataloğumuza yeni eklenen parçalar", 205 },
    { "Fren Sistemlerinde Güvenli Seçim", "FREN", "Balata, disk, kaliper ve fren hortumları", 350 },
    { "Filtre Bakım Dönemi", "FİLTRE", "Yağ, hava, yakıt ve polen filtreleri", 130 },
    { "Sipariş Saatlerimiz: Hafta İçi 08:30 - 18:00", "TRİGER", nullptr, 0 },
};

std::string ciz(const Slayt &s)
{
    QImage img(605, 405, QImage::Format_RGB32);
    {
        // The painter lives in this block, so its destructor ends painting before the image is
        // encoded.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient zemin(0, 0, 605, 405);
        // The top-left end is darker and more saturated (value 140) than the bottom-right end
        // (value 235).
        zemin.setColorAt(0, QColor::fromHsv(s.renk, 170, 140));
        zemin.setColorAt(1, QColor::fromHsv(s.renk, 120, 235));
        p.fillRect(img.rect(), zemin);
        // A wheel in the corner, in the spirit of the item pictures.
        p.setPen(QPen(QColor(255, 255, 255, 90), 14));
        p.setBrush(Qt::NoBrush);
        // Wheel centred at (500, 300), with a rim of radius 120 and a hub of 40; the spokes below
        // join them every 60 degrees.
        p.drawEllipse(QPointF(500, 300), 120, 120);
        p.drawEllipse(QPointF(500, 300), 40, 40);
        for (int i = 0; i < 6; ++i) {
            // save and restore undo each translate and rotate, so every spoke starts from the
            // unrotated frame.
            p.save();
            p.translate(500, 300);
            p.rotate(i * 60);
            p.drawLine(QPointF(40, 0), QPointF(120, 0));
            p.restore();
        }
        p.fillRect(QRectF(0, 0, 605, 56), QColor(0, 0, 0, 110));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(22);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(20, 0, 565, 56), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("TARNEVO OTOMOTİV"));
        f.setPixelSize(38);
        p.setFont(f);
        // The title box is 420 px wide and stops left of the wheel; long titles wrap.
        p.drawText(QRectF(30, 90, 420, 180), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromUtf8(s.baslik));
        f.setBold(false);
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(QRectF(30, 300, 380, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(s.alt));
    }
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    // A failed encode throws runtime_error instead of storing an empty picture.
    if (!img.save(&buf, "JPEG", 85))
        throw std::runtime_error("JPEG yazılamadı (Qt resim eklentisi eksik olabilir)");
    // Copied with the explicit size, since JPEG data contains zero bytes.
    return std::string(jpeg.constData(), size_t(jpeg.size()));
}

} // namespace

void demoDuyurulariYaz(SQLite::Database &db)
{
    SQLite::Statement st(db, "INSERT INTO duyuru(sira, baslik, arama, resim) VALUES(?1, ?2, ?3, ?4)");
    int sira = 0;
    for (const Slayt &s : slaytlar) {
        st.bind(1, ++sira);
        st.bind(2, s.baslik);
        st.bind(3, s.arama);
        if (s.alt) {
            const std::string jpeg = ciz(s);
            st.bind(4, jpeg.data(), int(jpeg.size()));
        } else {
            // With no value given, bind sets the picture column to NULL.
            st.bind(4); // no picture
        }
        st.exec();
        st.reset();
    }
}

} // namespace appserver
