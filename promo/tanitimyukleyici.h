#pragma once
// What the server places around the main window's lists: the ticker text, the
// three banners, the opening-slide count and the tab badges. One run loads
// them in a fixed order on a worker, every control change handed to the UI
// thread; the opening slides follow when the run ends. A run asked for while
// one is going becomes one more run afterwards, however often it was asked.

#include "server/records/baglantiu.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Connection;
class KayanSerit;
class QLabel;
class QMovie;
class QWidget;
class RozetliSekmeler;

// The count a badge shows for a value of the badge answer: a fraction is
// rounded up, so an open balance never shows as no badge; nothing, a negative
// value or no number at all shows none; a value beyond int is capped.
int RozetSayisi(double deger);
// The tab caption "N=Title".
QString RozetBasligi(qint64 sayi, const QString &baslik);

// The banners' pictures from the bytes of a complete answer. Bytes that are no
// picture of the kind give nothing, so the area keeps what it shows.
// A GIF as an animation, at its first frame, owned by `sahip`.
QMovie *GifFilmi(const QByteArray &bayt, QObject *sahip);
// The bottom banner's bitmap: fewer than 11 bytes are no picture.
std::optional<QImage> AltBannerResmi(const QByteArray &bayt);
inline constexpr qsizetype altBannerEnAz = 11;

// The corner banner's own picture, shown until the server sends one.
QPixmap VarsayilanKoseBanneri(QSize boy);

class Tanitim : public QObject
{
    Q_OBJECT
public:
    struct Denetimler
    {
        KayanSerit *kayanyazi = nullptr;
        QLabel *RxGIFAnimator1 = nullptr; // corner, 409 x 100
        QLabel *RxGIFAnimator2 = nullptr; // top strip
        QWidget *Panel5 = nullptr; // bottom panel: the ticker, and the bottom banner above it
        KayanSerit *RealTimeMarquee1 = nullptr;
        QLabel *Image3 = nullptr; // the bottom banner's picture, hidden
        RozetliSekmeler *sPageControl1 = nullptr;
        QWidget *ssepet = nullptr, *syeniler = nullptr, *skampanyali = nullptr, *sTabSheetduyuru = nullptr,
                *sTabbakiyeler = nullptr;
    };

    // `acilisadet` and `acilisgoruldu` are the main window's slide state.
    Tanitim(Connection &bagc, TSonucBilgisi &sbilgi, int &acilisadet, bool &acilisgoruldu, Denetimler d,
            QWidget *pencere);
    ~Tanitim() override;

    // The header step that opens every run; called on the worker.
    void setAnaBilgiAl(std::function<void()> f) { m_anaBilgiAl = std::move(f); }
    // What a slide's keyword opens, after the slides closed with OK.
    void setAnahtarKelime(std::function<void(const QString &)> f) { m_anahtarKelime = std::move(f); }

    // A run; `bitince` runs on the UI thread when it ends, before the slides.
    void Yukle(std::function<void()> bitince = {});
    // A run for a notification: at once, or one more after the current one.
    void Yenile();
    // UI thread: the slides when the server has some not seen yet.
    void AcilisReklamGoster();

    bool yukleniyor() const { return m_calisiyor; }
    int calismaSayisi() const { return m_calismaSayisi; } // runs started so far

    // The UI-thread halves of the steps (the worker halves live in the .cpp).
    void kayanYaziGoster(const QString &metin);
    void koseBanneriGoster(const QByteArray &bayt);
    void seritBanneriGoster(const std::optional<QByteArray> &bayt); // nullopt: none
    void altBanneriGoster(const std::optional<QByteArray> &bayt); // nullopt: none
    void acilisAdediGoster(int adet);
    void rozetleriGoster(const QList<double> &degerler);

private:
    void basla();
    void bitti();
    void sekmeBasligi(QWidget *sayfa, qint64 sayi, const QString &baslik);

    QMovie *m_koseFilmi = nullptr;
    QMovie *m_seritFilmi = nullptr;

    Connection &m_bagc;
    TSonucBilgisi &m_sbilgi;
    int &m_acilisadet;
    bool &m_acilisgoruldu;
    Denetimler m_d;
    QWidget *m_pencere;
    std::function<void()> m_anaBilgiAl;
    std::function<void(const QString &)> m_anahtarKelime;
    std::function<void()> m_bitince;
    bool m_calisiyor = false;
    bool m_bekleyen = false;
    bool m_slaytAcik = false;
    int m_gorulenAdet = -1;
    int m_calismaSayisi = 0;
};
