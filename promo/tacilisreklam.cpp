/*
 * A frameless slideshow of opening advertisements, fetched from the server one slide at a time. Ac
 * copies the connection and session record and asks for slide 1. REsimGoster fetches the slide
 * count, title, keyword and JPEG picture on a worker and applies them on the GUI thread; only one
 * fetch runs, and the newest slide asked for meanwhile is remembered. Arrows step through the
 * slides, the slider and mouse wheel zoom through ResimAlani, and a click on a picture with a
 * keyword accepts the dialog.
 */
#include "promo/tacilisreklam.h"

#include "app/common/async.h"
#include "platform/mesgulgosterge.h"
#include "promo/uzakcagri.h"
#include "server/records/resimmetni.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Zoom in percent of the size that fits the widget: 100 fits the picture, and 400 draws it four
// times as large, centred and cropped.
constexpr int enAzYakinlik = 100;
constexpr int enCokYakinlik = 400;

// A function-local static, built on first use. While it is empty, the real dialog is shown.
AcilisReklamAcici &acici()
{
    static AcilisReklamAcici a;
    return a;
}

// Filled on the worker thread and read on the GUI thread once the fetch ends; both closures share
// it, so it outlives the call. baglandi stays false when the remote call failed, and then nothing
// on screen changes.
struct SlaytYuku
{
    bool baglandi = false;
    qint32 adet = 0;
    QString baslik;
    QImage resim;
    QString arama;
};

} // namespace

ResimAlani::ResimAlani(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ResimAlani::setResim(const QImage &resim)
{
    m_resim = resim;
    update();
}

// Clamping keeps the zoom within 100..400, and the equal-value return ends the round trip with the
// slider, which is connected both ways. For example, a wheel step up at 390 asks for 415, is
// clamped to 400 and is shown.
void ResimAlani::setYakinlik(int yuzde)
{
    yuzde = std::clamp(yuzde, enAzYakinlik, enCokYakinlik);
    if (yuzde == m_yakinlik)
        return;
    m_yakinlik = yuzde;
    update();
    emit yakinlikDegisti(yuzde);
}

void ResimAlani::paintEvent(QPaintEvent *)
{
    QPainter r(this);
    r.fillRect(rect(), palette().base());
    if (m_resim.isNull())
        return;
    // The picture is first fitted inside the widget keeping its aspect ratio, then scaled by the
    // zoom. For example, an 800x600 picture in a 600x400 area fits as 533x400 and at 150% becomes
    // 800x600, offset by -100 on each axis so its middle shows.
    const QSize boy = m_resim.size().scaled(size(), Qt::KeepAspectRatio) * (m_yakinlik / 100.0);
    const QRect hedef(QPoint((width() - boy.width()) / 2, (height() - boy.height()) / 2), boy);
    r.setRenderHint(QPainter::SmoothPixmapTransform);
    r.drawImage(hedef, m_resim);
}

void ResimAlani::wheelEvent(QWheelEvent *e)
{
    // Each wheel event steps 25 percent, whatever its size; a zero vertical delta counts as
    // zooming out.
    setYakinlik(m_yakinlik + (e->angleDelta().y() > 0 ? 25 : -25));
    e->accept();
}

void ResimAlani::mouseReleaseEvent(QMouseEvent *e)
{
    // A release only counts as a click while the pointer is still over the picture.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit tiklandi();
}

Tacilisreklam::Tacilisreklam(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Tacilisreklam"));
    setFixedSize(606, 480);
    // Every key comes here: the controls take no focus.
    setFocusPolicy(Qt::StrongFocus);
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 4);
    dikey->setSpacing(2);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont baslik = Label1->font();
    baslik.setBold(true);
    baslik.setPixelSize(16);
    Label1->setFont(baslik);
    dikey->addWidget(Label1);

    cxImage1 = new ResimAlani(this);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    dikey->addWidget(cxImage1, 1);

    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(6, 0, 6, 0);
    auto dugme = [this](QPushButton *&d, const char *ad, const QString &yazi, QStyle::StandardPixmap simge) {
        d = new QPushButton(yazi, this);
        d->setObjectName(QString::fromLatin1(ad));
        if (yazi.isEmpty())
            d->setIcon(style()->standardIcon(simge));
        d->setFocusPolicy(Qt::NoFocus);
        d->setAutoDefault(false);
        return d;
    };
    alt->addWidget(dugme(Button1, "Button1", QString(), QStyle::SP_ArrowLeft));
    alt->addWidget(dugme(Button2, "Button2", QString(), QStyle::SP_ArrowRight));
    Button1->setToolTip(QStringLiteral("Önceki"));
    Button2->setToolTip(QStringLiteral("Sonraki"));
    gifstokara = new MesgulGosterge(this);
    gifstokara->setObjectName(QStringLiteral("gifstokara"));
    alt->addWidget(gifstokara);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    alt->addWidget(Label2);
    alt->addStretch(1);
    zoom = new QSlider(Qt::Horizontal, this);
    zoom->setObjectName(QStringLiteral("zoom"));
    zoom->setRange(enAzYakinlik, enCokYakinlik);
    zoom->setFixedWidth(120);
    zoom->setFocusPolicy(Qt::NoFocus);
    zoom->setToolTip(QStringLiteral("Yakınlaştır"));
    alt->addWidget(zoom);
    alt->addWidget(dugme(Button1xxx, "Button1xxx", QStringLiteral("Kapat"), QStyle::SP_CustomBase));
    dikey->addLayout(alt);

    connect(zoom, &QSlider::valueChanged, cxImage1, &ResimAlani::setYakinlik);
    connect(cxImage1, &ResimAlani::yakinlikDegisti, zoom, &QSlider::setValue);
    connect(cxImage1, &ResimAlani::tiklandi, this, &Tacilisreklam::resimTiklandi);
    connect(Button1, &QPushButton::clicked, this, &Tacilisreklam::onceki);
    connect(Button2, &QPushButton::clicked, this, &Tacilisreklam::sonraki);
    connect(Button1xxx, &QPushButton::clicked, this, &QDialog::reject);
}

Tacilisreklam::~Tacilisreklam() = default;

void Tacilisreklam::Ac(const TSonucBilgisi &bilgi, const Connection &baglanti)
{
    con = std::shared_ptr<Connection>(baglanti.clone());
    Bilgim.Kopyala(bilgi);
    sirasi = 1;
    REsimGoster(sirasi);
}

void Tacilisreklam::REsimGoster(int n)
{
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    gifstokara->baslat();
    // While a fetch runs, a new request only records its slide. The finished fetch then drops its
    // own result and fetches that slide, so rapid stepping costs at most one extra fetch.
    if (m_yukleniyor) {
        m_bekleyenSira = n; // the newest wins
        return;
    }
    m_yukleniyor = true;
    auto yuk = std::make_shared<SlaytYuku>();
    // The connection is captured by shared pointer, so the worker keeps it even if Ac replaces con
    // meanwhile. The server's index is zero-based, so slide 1 is asked for as 0.
    Async([yuk, baglanti = con, n] {
        yuk->baglandi = UzaktanCagir(*baglanti, true, [&](TServerMethods1Client &p) {
            yuk->adet = p.AcilisReklamAdet();
            const TAcilisEkran *e = p.AcilisREklamVer(n - 1);
            if (!e)
                return;
            yuk->baslik = e->FBaslik;
            yuk->arama = e->FArama;
            // A picture text that is no hexadecimal shows no picture; the title and keyword still count.
            if (const std::optional<QByteArray> bayt = ResimMetniCoz(e->FResim))
                yuk->resim = QImage::fromData(*bayt, "JPEG");
        });
    })
        ->Await(
            [this, yuk] {
                m_yukleniyor = false;
                ++m_yuklenen;
                if (m_bekleyenSira) {
                    REsimGoster(std::exchange(m_bekleyenSira, 0));
                    return;
                }
                // After a failed call the previous slide stays shown, but the buttons are enabled
                // again and the indicator stopped either way.
                if (yuk->baglandi) {
                    adet = yuk->adet;
                    Label1->setText(yuk->baslik);
                    cxImage1->setResim(yuk->resim);
                    arama = yuk->arama;
                    konumYaz();
                }
                Button1->setEnabled(true);
                Button2->setEnabled(true);
                gifstokara->durdur();
            },
            this);
}

void Tacilisreklam::konumYaz()
{
    Label2->setText(QString::number(sirasi) + QStringLiteral(" / ") + QString::number(adet));
}

void Tacilisreklam::onceki()
{
    if (sirasi <= 1)
        return;
    --sirasi;
    REsimGoster(sirasi);
    // The position label changes at once, before the new picture arrives.
    konumYaz();
}

void Tacilisreklam::sonraki()
{
    // Before the first answer the count is unknown: nothing to go to yet.
    if (sirasi >= adet)
        return;
    ++sirasi;
    REsimGoster(sirasi);
    konumYaz();
}

void Tacilisreklam::resimTiklandi()
{
    // A picture without a keyword closes the dialog as rejected, so the caller receives no
    // keyword.
    if (arama.trimmed().isEmpty())
        reject();
    else
        accept();
}

void Tacilisreklam::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Left:
        onceki();
        break;
    case Qt::Key_Right:
        sonraki();
        break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        break; // a modifier alone is no key yet
    default:
        // Any other key, Escape and Enter included, closes the dialog as rejected.
        reject();
    }
    e->accept();
}

std::optional<QString> AcilisReklamlariniAc(QWidget *sahip, const TSonucBilgisi &bilgi, const Connection &baglanti)
{
    if (acici())
        return acici()(sahip, bilgi, baglanti);
    Tacilisreklam d(sahip);
    d.Ac(bilgi, baglanti);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The keyword of the slide shown last, returned only on accept, which resimTiklandi gives for
    // a non-blank keyword.
    return d.arama;
}

void setAcilisReklamAcici(AcilisReklamAcici a)
{
    acici() = std::move(a);
}
