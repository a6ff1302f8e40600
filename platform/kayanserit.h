#pragma once
// A horizontally scrolling band of items (the ticker, the bottom banner):
// plain text, a small inline HTML subset, or a picture the owner draws. The
// items are rendered once into one cached strip; a timer then only moves that
// strip inside the widget's own area. No timer runs while stopped, hidden or
// empty.

#include <QElapsedTimer>
#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>

class KayanSerit : public QWidget
{
    Q_OBJECT
public:
    enum class Stil { Duz, Html, SahipCizer };

    struct Oge
    {
        QString metin;
        Stil stil = Stil::Duz;
    };

    // Asked for an owner-drawn item's picture whenever the strip is rendered;
    // `sira` is the item's index. An untouched (null) picture takes no room.
    using CizimIstegi = std::function<void(int sira, QPixmap &resim)>;

    explicit KayanSerit(QWidget *parent = nullptr);

    void ekle(const QString &metin, Stil stil);
    void temizle();
    const QList<Oge> &ogeler() const { return m_ogeler; }

    void setOnDrawItem(CizimIstegi istek);
    // Renders the strip again, asking the owner anew (its picture changed).
    void yenidenCiz();

    // Active: scrolling (whenever it is shown and has something to show).
    void setActive(bool etkin);
    bool isActive() const { return m_etkin; }
    void setSpacing(int piksel); // the gap after every item, 5 px unless set
    int spacing() const { return m_aralik; }
    void setHiz(int pikselSaniye); // 60 px/s unless set

    // The rendered strip and where each item starts in it (tests, layout).
    QSize seritBoyu() const;
    QList<int> ogeBaslangiclari() const;
    int konum() const { return m_konum; } // the strip's left edge in the widget
    bool zamanlayiciCalisiyor() const { return m_zaman.isActive(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *) override;

private:
    void seridiKur();
    void zamanlayiciyiAyarla();
    void adim();

    QList<Oge> m_ogeler;
    CizimIstegi m_cizim;
    bool m_etkin = false;
    int m_aralik = 5;
    int m_hiz = 60;
    QPixmap m_serit;
    QList<int> m_baslangiclar;
    bool m_seritGecersiz = true;
    int m_konum = 0; // integer pixels, so a scroll moves whole pixels
    qint64 m_yol = 0; // ms of travel since the strip entered at the right edge
    QElapsedTimer m_saat;
    QTimer m_zaman;
};
