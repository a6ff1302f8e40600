/*
 * Renders every item once into a single cached strip pixmap, then moves that strip from the right
 * edge leftwards across the widget on a timer. seridiKur rebuilds the strip only while
 * m_seritGecersiz is set, which adding, clearing, a new drawer, a spacing change, or a font or
 * palette change does. zamanlayiciyiAyarla starts the timer when the band is active, visible and
 * has a strip, and stops it otherwise, banking the elapsed time in m_yol. adim derives the left
 * edge from the total travel time and scrolls by the difference, and paintEvent draws the strip at
 * that edge.
 */
#include "platform/kayanserit.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace {

// The logical size boy is backed by boy·oran device pixels, so text drawn into it stays sharp on
// high-DPI screens.
QPixmap bosResim(QSize boy, qreal oran)
{
    QPixmap p(boy * oran);
    p.setDevicePixelRatio(oran);
    p.fill(Qt::transparent);
    return p;
}

QPixmap duzMetin(const QString &metin, const QFont &yazi, const QPalette &renkler, qreal oran)
{
    const QFontMetrics fm(yazi);
    const QSize boy(fm.horizontalAdvance(metin), fm.height());
    // An empty text has zero advance, so it yields a null pixmap, which seridiKur gives no room.
    if (boy.isEmpty())
        return {};
    QPixmap p = bosResim(boy, oran);
    QPainter r(&p);
    r.setFont(yazi);
    r.setPen(renkler.color(QPalette::WindowText));
    r.drawText(QRect(QPoint(0, 0), boy), Qt::AlignLeft | Qt::AlignVCenter, metin);
    return p;
}

QPixmap htmlMetin(const QString &metin, const QFont &yazi, const QPalette &renkler, qreal oran)
{
    QTextDocument belge;
    belge.setDefaultFont(yazi);
    belge.setDocumentMargin(0);
    QTextOption secenek;
    secenek.setWrapMode(QTextOption::NoWrap); // one line, however long
    belge.setDefaultTextOption(secenek);
    belge.setHtml(metin);
    // The document has no margin, so this is the tight size of the one line; a blank HTML gives an
    // empty size and a null pixmap.
    const QSize boy = belge.size().toSize();
    if (boy.isEmpty())
        return {};
    QPixmap p = bosResim(boy, oran);
    QPainter r(&p);
    QAbstractTextDocumentLayout::PaintContext baglam;
    baglam.palette = renkler;
    // The document layout paints text in QPalette::Text, so that role takes the window text
    // colour, matching plain items.
    baglam.palette.setColor(QPalette::Text, renkler.color(QPalette::WindowText));
    belge.documentLayout()->draw(&r, baglam);
    return p;
}

} // namespace

KayanSerit::KayanSerit(QWidget *parent)
    : QWidget(parent)
{
    // Painted whole by paintEvent, so a scroll can move the pixels already shown
    // instead of repainting what lies below.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Intervals are 16 to 33 ms, where a coarse timer's error would make the motion uneven.
    m_zaman.setTimerType(Qt::PreciseTimer);
    connect(&m_zaman, &QTimer::timeout, this, &KayanSerit::adim);
    setHiz(m_hiz);
}

void KayanSerit::ekle(const QString &metin, Stil stil)
{
    m_ogeler.append({ metin, stil });
    m_seritGecersiz = true;
    update();
    zamanlayiciyiAyarla();
}

void KayanSerit::temizle()
{
    m_ogeler.clear();
    m_seritGecersiz = true;
    // Travel, clock and edge are all reset, so the next items enter from the right edge rather
    // than mid-way.
    m_yol = 0; // the next items enter from the right edge
    m_saat.restart();
    m_konum = width();
    update();
    zamanlayiciyiAyarla();
}

void KayanSerit::setOnDrawItem(CizimIstegi istek)
{
    m_cizim = std::move(istek);
    yenidenCiz();
}

void KayanSerit::yenidenCiz()
{
    m_seritGecersiz = true;
    update();
    zamanlayiciyiAyarla();
}

void KayanSerit::setActive(bool etkin)
{
    m_etkin = etkin;
    zamanlayiciyiAyarla();
}

void KayanSerit::setSpacing(int piksel)
{
    m_aralik = std::max(0, piksel);
    yenidenCiz();
}

void KayanSerit::setHiz(int pikselSaniye)
{
    // Examples: 60 px/s gives 1000/60 = 16 ms; 20 px/s gives 50, clamped to 33; 200 px/s gives 5,
    // clamped to 16, so a tick moves several pixels.
    m_hiz = std::max(1, pikselSaniye);
    // About one pixel per tick, at most 60 and at least 30 ticks a second.
    m_zaman.setInterval(std::clamp(1000 / m_hiz, 16, 33));
}

QSize KayanSerit::seritBoyu() const
{
    // The lazy rebuild only touches cached members, so const getters can report the strip as it
    // would be painted.
    const_cast<KayanSerit *>(this)->seridiKur();
    return m_serit.isNull() ? QSize() : m_serit.deviceIndependentSize().toSize();
}

QList<int> KayanSerit::ogeBaslangiclari() const
{
    const_cast<KayanSerit *>(this)->seridiKur();
    return m_baslangiclar;
}

QSize KayanSerit::sizeHint() const
{
    const QSize s = seritBoyu();
    // At least 100 px wide and one font line tall, so an empty band still takes room in a layout.
    return { std::max(100, s.width()), std::max(fontMetrics().height(), s.height()) };
}

void KayanSerit::seridiKur()
{
    if (!m_seritGecersiz)
        return;
    // Cleared before building, so an owner callback that calls yenidenCiz marks the strip stale
    // again instead of being lost.
    m_seritGecersiz = false;
    const qreal oran = devicePixelRatioF();
    QList<QPixmap> parcalar;
    m_baslangiclar.clear();
    int genislik = 0, yukseklik = 0;
    for (int i = 0; i < m_ogeler.size(); ++i) {
        QPixmap p;
        switch (m_ogeler[i].stil) {
        case Stil::Duz:
            p = duzMetin(m_ogeler[i].metin, font(), palette(), oran);
            break;
        case Stil::Html:
            p = htmlMetin(m_ogeler[i].metin, font(), palette(), oran);
            break;
        case Stil::SahipCizer:
            if (m_cizim)
                m_cizim(i, p);
            break;
        }
        // Every item gets a start, null ones included, so indices match m_ogeler. A null picture
        // adds neither width nor spacing. Example: widths 40 and 30 with spacing 5 give starts 0
        // and 45 and a strip 80 wide, since the gap follows the last item too.
        m_baslangiclar.append(genislik);
        parcalar.append(p);
        if (!p.isNull()) {
            const QSize s = p.deviceIndependentSize().toSize();
            genislik += s.width() + m_aralik;
            yukseklik = std::max(yukseklik, s.height());
        }
    }
    // No items, or only null pictures, leave a null strip, which keeps the timer stopped.
    if (genislik == 0 || yukseklik == 0) {
        m_serit = QPixmap();
        return;
    }
    m_serit = bosResim({ genislik, yukseklik }, oran);
    QPainter r(&m_serit);
    for (int i = 0; i < parcalar.size(); ++i)
        if (!parcalar[i].isNull())
            r.drawPixmap(m_baslangiclar[i], (yukseklik - int(parcalar[i].deviceIndependentSize().height())) / 2,
                         parcalar[i]);
}

void KayanSerit::zamanlayiciyiAyarla()
{
    seridiKur();
    const bool kaysin = m_etkin && isVisible() && !m_serit.isNull() && width() > 0;
    if (kaysin && !m_zaman.isActive()) {
        // A run that has not yet travelled is placed at the right edge before its first tick; a
        // paused run keeps its place and resumes from the time banked in m_yol.
        if (m_yol == 0 && m_konum != width()) {
            m_konum = width(); // a new run enters from the right edge
            update();
        }
        m_saat.restart();
        m_zaman.start();
    } else if (!kaysin && m_zaman.isActive()) {
        // Banking the elapsed time lets a resumed run continue from where it stopped, since the
        // clock restarts on start.
        m_yol += m_saat.elapsed();
        m_zaman.stop();
    }
}

void KayanSerit::adim()
{
    seridiKur();
    // One cycle runs from the strip's left edge at the widget's right edge until its right edge
    // passes the widget's left edge.
    const qint64 dongu = qint64(width()) + m_serit.deviceIndependentSize().width();
    if (dongu <= 0)
        return;
    const qint64 yol = (m_yol + m_saat.elapsed()) * m_hiz / 1000;
    // Example: width 300, strip 500, 60 px/s, 10000 ms: yol = 600, 600 % 800 = 600, left edge 300
    // − 600 = −300.
    const int yeni = width() - int(yol % dongu);
    const int fark = yeni - m_konum;
    if (fark == 0)
        return;
    // When a cycle wraps, the edge jumps about a whole cycle to the right; nothing shown stays
    // visible, so the whole widget is repainted instead.
    m_konum = yeni;
    // A step moves the pixels already shown; only the uncovered column is painted.
    if (std::abs(fark) < width())
        scroll(fark, 0);
    else
        update();
}

void KayanSerit::paintEvent(QPaintEvent *e)
{
    seridiKur();
    QPainter r(this);
    // With WA_OpaquePaintEvent Qt clears nothing, so each exposed area must be filled before the
    // strip is drawn over it.
    r.fillRect(e->rect(), palette().window());
    if (m_serit.isNull())
        return;
    const int y = (height() - int(m_serit.deviceIndependentSize().height())) / 2;
    r.setClipRect(e->rect());
    r.drawPixmap(m_konum, y, m_serit);
}

void KayanSerit::showEvent(QShowEvent *)
{
    // Showing, hiding and resizing each change whether the band may scroll.
    zamanlayiciyiAyarla();
}

void KayanSerit::hideEvent(QHideEvent *)
{
    zamanlayiciyiAyarla();
}

void KayanSerit::resizeEvent(QResizeEvent *)
{
    zamanlayiciyiAyarla();
}

void KayanSerit::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // The rendered pictures depend on the font and palette, so both force a rebuild.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange)
        yenidenCiz();
}
