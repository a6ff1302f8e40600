#include "promo/tanitimyukleyici.h"

#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "platform/kayanserit.h"
#include "promo/sekmerozeti.h"
#include "promo/tacilisreklam.h"
#include "promo/uzakcagri.h"
#include "server/akisoku.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>

#include <climits>
#include <cmath>

int RozetSayisi(double deger)
{
    if (!(deger > 0)) // also NaN
        return 0;
    const double yukari = std::ceil(deger);
    return yukari >= double(INT_MAX) ? INT_MAX : int(yukari);
}

QString RozetBasligi(qint64 sayi, const QString &baslik)
{
    return QString::number(sayi) + QLatin1Char('=') + baslik;
}

QMovie *GifFilmi(const QByteArray &bayt, QObject *sahip)
{
    auto *tampon = new QBuffer;
    tampon->setData(bayt);
    tampon->open(QIODevice::ReadOnly);
    auto *film = new QMovie(tampon, "gif", sahip);
    tampon->setParent(film);
    // The first frame proves the bytes are a GIF and gives the picture's size.
    if (!film->isValid() || !film->jumpToFrame(0) || film->currentImage().isNull()) {
        delete film;
        return nullptr;
    }
    return film;
}

std::optional<QImage> AltBannerResmi(const QByteArray &bayt)
{
    if (bayt.size() < altBannerEnAz)
        return std::nullopt;
    QBuffer tampon;
    tampon.setData(bayt);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon, "bmp");
    okuyucu.setAutoDetectImageFormat(false); // a bitmap, not whatever the bytes happen to be
    const QImage resim = okuyucu.read();
    if (resim.isNull())
        return std::nullopt;
    return resim;
}

QPixmap VarsayilanKoseBanneri(QSize boy)
{
    QPixmap p(boy);
    QPainter r(&p);
    r.setRenderHint(QPainter::Antialiasing);
    QLinearGradient zemin(0, 0, boy.width(), boy.height());
    zemin.setColorAt(0, QColor(0, 51, 102));
    zemin.setColorAt(1, QColor(0, 102, 170));
    r.fillRect(p.rect(), zemin);
    // A wheel rim on the left, the firm's name beside it.
    const int cap = boy.height() - 24;
    const QRectF teker(12, 12, cap, cap);
    r.setPen(QPen(QColor(255, 255, 255, 220), 5));
    r.drawEllipse(teker);
    r.setPen(QPen(QColor(255, 204, 0), 3));
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        const QPointF m = teker.center();
        r.drawLine(m, m + QPointF(std::cos(a), std::sin(a)) * cap * 0.38);
    }
    QFont yazi(QStringLiteral("DejaVu Sans"));
    yazi.setBold(true);
    yazi.setPixelSize(boy.height() / 4);
    r.setFont(yazi);
    r.setPen(Qt::white);
    const QRect metin(cap + 28, 8, boy.width() - cap - 36, boy.height() / 2 - 4);
    r.drawText(metin, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("TARNEVO OTOMOTİV"));
    yazi.setBold(false);
    yazi.setPixelSize(boy.height() / 6);
    r.setFont(yazi);
    r.setPen(QColor(255, 204, 0));
    r.drawText(QRect(metin.left(), boy.height() / 2 + 4, metin.width(), boy.height() / 2 - 12),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Yedek parçada güvenilir çözüm ortağınız"));
    return p;
}

// One run: what the worker needs, copied on the UI thread before it starts.
struct TanitimCalismasi
{
    QPointer<Tanitim> sahip;
    std::shared_ptr<Connection> sablon; // closed; every step clones it
    TSonucBilgisi bilgi;
    std::function<void()> anaBilgiAl;

    // A UI-thread step of the run; skipped when the window is gone by then.
    template<class F> void uida(F &&f)
    {
        UIdaCalistir([&] {
            if (sahip)
                f(*sahip);
        });
    }
    // The step's remote work on a clone, its connection check with message.
    template<class F> bool uzaktan(F &&f)
    {
        auto baglanti = sablon->clone();
        return UzaktanCagir(*baglanti, true, std::forward<F>(f));
    }
};

namespace {

using Calisma = TanitimCalismasi;

// A banner's bytes: nullopt for an announced size 0, an empty array for an
// answer that does not match its size (nothing is to change then).
std::optional<QByteArray> bannerOku(QIODevice *akis, qint64 boy)
{
    if (boy == 0)
        return std::nullopt;
    return AkisOku(akis, boy).value_or(QByteArray());
}

void KayanYaziAl(Calisma &c)
{
    QString metin;
    try {
        if (!c.uzaktan([&](TServerMethods1Client &p) { metin = p.KayanYaziGetir(); }))
            return;
    } catch (...) {
        return; // like every step: an answer that cannot be had leaves the area as it is
    }
    c.uida([&](Tanitim &t) { t.kayanYaziGoster(metin); });
}

// The three banners differ in the method and in what the UI does with the bytes.
template<class Yontem, class Goster> void bannerAl(Calisma &c, Yontem yontem, Goster goster)
{
    std::optional<QByteArray> bayt;
    try {
        if (!c.uzaktan([&](TServerMethods1Client &p) {
                qint64 boy = 0;
                QIODevice *akis = (p.*yontem)(boy);
                bayt = bannerOku(akis, boy);
            }))
            return;
    } catch (...) {
        return; // a banner that cannot be had leaves its area as it is
    }
    c.uida([&](Tanitim &t) { goster(t, bayt); });
}

void BannerREsimAl(Calisma &c)
{
    bannerAl(c, &TServerMethods1Client::BannerResimVer, [](Tanitim &t, const std::optional<QByteArray> &b) {
        if (b && !b->isEmpty())
            t.koseBanneriGoster(*b);
    });
}

void BannerREsimAlUst(Calisma &c)
{
    bannerAl(c, &TServerMethods1Client::BannerResimVer2, [](Tanitim &t, const std::optional<QByteArray> &b) {
        if (!b || !b->isEmpty())
            t.seritBanneriGoster(b);
    });
}

void BannerREsimAlAlt(Calisma &c)
{
    bannerAl(c, &TServerMethods1Client::BannerResimVer3, [](Tanitim &t, const std::optional<QByteArray> &b) {
        if (!b || !b->isEmpty())
            t.altBanneriGoster(b);
    });
}

void AcilisReklamAdetAl(Calisma &c)
{
    c.uida([](Tanitim &t) { t.acilisAdediGoster(-1); });
    qint32 adet = 0;
    try {
        if (!c.uzaktan([&](TServerMethods1Client &p) { adet = p.AcilisReklamAdet(); }))
            return;
    } catch (...) {
        return; // no count: no slides
    }
    c.uida([&](Tanitim &t) { t.acilisAdediGoster(adet); });
}

void BalonYaz(Calisma &c)
{
    QList<QList<double>> satirlar;
    try {
        const bool acildi = c.uzaktan([&](TServerMethods1Client &p) {
            const ResultTable *t = p.BalonGetir(std::make_unique<TSonucBilgisi>(c.bilgi));
            for (int r = 0; t && r < t->rowCount(); ++r) {
                QList<double> s;
                for (int k = 0; k < std::min(5, t->columnCount()); ++k)
                    s << t->asDouble(r, k);
                satirlar << s;
            }
        });
        if (!acildi)
            return;
    } catch (...) {
        return; // e.g. a representative before a customer is chosen: the captions stay
    }
    for (const QList<double> &s : satirlar)
        c.uida([&](Tanitim &t) { t.rozetleriGoster(s); });
}

} // namespace

Tanitim::Tanitim(Connection &bagc, TSonucBilgisi &sbilgi, int &acilisadet, bool &acilisgoruldu, Denetimler d,
                 QWidget *pencere)
    : QObject(pencere)
    , m_bagc(bagc)
    , m_sbilgi(sbilgi)
    , m_acilisadet(acilisadet)
    , m_acilisgoruldu(acilisgoruldu)
    , m_d(d)
    , m_pencere(pencere)
{
    m_d.RxGIFAnimator1->setPixmap(VarsayilanKoseBanneri(m_d.RxGIFAnimator1->size()));
    m_d.RealTimeMarquee1->setOnDrawItem([this](int, QPixmap &resim) { resim = m_d.Image3->pixmap(); });
}

Tanitim::~Tanitim() = default;

void Tanitim::Yukle(std::function<void()> bitince)
{
    if (bitince)
        m_bitince = std::move(bitince);
    if (m_calisiyor) {
        m_bekleyen = true;
        return;
    }
    basla();
}

void Tanitim::Yenile()
{
    Yukle();
}

void Tanitim::basla()
{
    m_calisiyor = true;
    m_bekleyen = false;
    ++m_calismaSayisi;
    auto c = std::make_shared<Calisma>();
    c->sahip = this;
    c->sablon = m_bagc.clone();
    c->bilgi.Kopyala(m_sbilgi);
    c->anaBilgiAl = m_anaBilgiAl;
    Async([c] {
        // The server found unreachable once in a run is said once in it.
        const BaglantiEylemi eylem;
        if (c->anaBilgiAl)
            c->anaBilgiAl();
        KayanYaziAl(*c);
        BannerREsimAl(*c);
        BannerREsimAlUst(*c);
        BannerREsimAlAlt(*c);
        AcilisReklamAdetAl(*c);
        BalonYaz(*c);
    })->Await([this] { bitti(); }, this);
}

void Tanitim::bitti()
{
    m_calisiyor = false;
    if (auto f = std::exchange(m_bitince, {}))
        f();
    // A notification that came during the run is one more run, before the slides
    // (which may stay open long) are shown.
    if (m_bekleyen)
        basla();
    AcilisReklamGoster();
}

void Tanitim::AcilisReklamGoster()
{
    // Seen slides come back only when the server's count changes.
    if (m_acilisgoruldu || m_acilisadet == 0 || m_slaytAcik)
        return;
    m_slaytAcik = true;
    m_acilisgoruldu = true;
    m_gorulenAdet = m_acilisadet;
    const std::optional<QString> arama = AcilisReklamlariniAc(m_pencere, m_sbilgi, m_bagc);
    m_slaytAcik = false;
    if (arama && m_anahtarKelime)
        m_anahtarKelime(*arama);
}

void Tanitim::sekmeBasligi(QWidget *sayfa, qint64 sayi, const QString &baslik)
{
    const int i = m_d.sPageControl1->indexOf(sayfa);
    if (i >= 0)
        m_d.sPageControl1->setTabText(i, RozetBasligi(sayi, baslik));
}

void Tanitim::kayanYaziGoster(const QString &metin)
{
    KayanSerit *k = m_d.kayanyazi;
    k->setActive(false);
    k->temizle();
    if (!metin.trimmed().isEmpty())
        k->ekle(metin, KayanSerit::Stil::Html);
    k->setActive(true);
}

void Tanitim::koseBanneriGoster(const QByteArray &bayt)
{
    QMovie *film = GifFilmi(bayt, this);
    if (!film)
        return; // not a GIF: the corner keeps its picture
    delete std::exchange(m_koseFilmi, film);
    m_d.RxGIFAnimator1->setMovie(film);
    film->start();
}

void Tanitim::seritBanneriGoster(const std::optional<QByteArray> &bayt)
{
    QLabel *serit = m_d.RxGIFAnimator2;
    if (!bayt) {
        serit->clear();
        delete std::exchange(m_seritFilmi, nullptr);
        serit->setFixedHeight(0);
        return;
    }
    QMovie *film = GifFilmi(*bayt, this);
    if (!film)
        return;
    delete std::exchange(m_seritFilmi, film);
    serit->setMovie(film);
    serit->setFixedHeight(film->currentImage().height());
    film->start();
}

void Tanitim::altBanneriGoster(const std::optional<QByteArray> &bayt)
{
    KayanSerit *m = m_d.RealTimeMarquee1;
    if (!bayt) {
        m->setActive(false);
        m->hide();
        m_d.Panel5->setFixedHeight(40);
        return;
    }
    const std::optional<QImage> resim = AltBannerResmi(*bayt);
    if (!resim)
        return;
    m_d.Image3->setPixmap(QPixmap::fromImage(*resim));
    if (m->ogeler().isEmpty())
        m->ekle(QString(), KayanSerit::Stil::SahipCizer);
    m->yenidenCiz();
    m->setFixedHeight(resim->height());
    m->show();
    m->setActive(true);
    m_d.Panel5->setFixedHeight(resim->height() + 40);
}

void Tanitim::acilisAdediGoster(int adet)
{
    if (adet < 0) {
        m_acilisadet = 0; // until the server answers
        return;
    }
    m_acilisadet = adet;
    if (adet != m_gorulenAdet)
        m_acilisgoruldu = false;
    sekmeBasligi(m_d.sTabSheetduyuru, adet, QStringLiteral("Duyurular"));
}

void Tanitim::rozetleriGoster(const QList<double> &d)
{
    const auto deger = [&](int i) { return i < d.size() ? d[i] : 0.0; };
    // One reading for every position: a count from a misbehaving server (huge,
    // negative, no number) must not reach a plain conversion.
    sekmeBasligi(m_d.ssepet, RozetSayisi(deger(0)), QStringLiteral("Sepet"));
    sekmeBasligi(m_d.syeniler, RozetSayisi(deger(1)), QStringLiteral("Yeni Stoklar"));
    sekmeBasligi(m_d.skampanyali, RozetSayisi(deger(2)), QStringLiteral("Kampanyalı"));
    sekmeBasligi(m_d.sTabSheetduyuru, RozetSayisi(deger(3)), QStringLiteral("Duyurular"));
    sekmeBasligi(m_d.sTabbakiyeler, RozetSayisi(deger(4)), QStringLiteral("Bakiyeler"));
}
