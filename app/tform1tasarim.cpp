// The main window's construction: header panel and search bar.
#include "app/tform1.h"

#include "app/gorunum.h"
#include "app/surecsiniri.h"
#include "platform/buyukharf.h"
#include "platform/kisaltanetiket.h"
#include "platform/mesgulgosterge.h"
#include "promo/sekmerozeti.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>

namespace {

// Fits the SVG's default size into alan while keeping its aspect ratio, then draws it at device
// resolution. Example: a 300 × 100 image in 240 × 80 at ratio 2 gives a 480 × 160 pixmap shown as
// 240 × 80.
QPixmap svgResim(const QString &kaynak, QSize alan, qreal oran)
{
    QSvgRenderer cizici(kaynak);
    QSize boy = cizici.defaultSize().scaled(alan, Qt::KeepAspectRatio);
    QPixmap resim(boy * oran);
    resim.setDevicePixelRatio(oran);
    // The transparent fill keeps the header background visible around the logo's shapes.
    resim.fill(Qt::transparent);
    QPainter ressam(&resim);
    cizici.render(&ressam, QRectF(QPointF(0, 0), boy));
    return resim;
}

// Creates a label whose dynamic "rol" property lets a style sheet select it by role, such as
// "baslik" for captions.
QLabel *etiket(const QString &metin, const char *rol, QWidget *ebeveyn)
{
    auto *e = new QLabel(metin, ebeveyn);
    e->setProperty("rol", rol);
    return e;
}

} // namespace

void TForm1::tasarimKur()
{
    // The look resources are loaded before the window font is taken and before any widget is
    // built.
    GorunumKaynaklariniYukle();
    setFont(PencereYazisi());
    auto *govde = new QWidget(this);
    govde->setObjectName(QStringLiteral("govde"));
    auto *dikey = new QVBoxLayout(govde);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    // Each strip call appends below the previous one, so the call order is the top-to-bottom order
    // on screen.
    menuKur();
    ustPanelKur(dikey);
    aramaCubuguKur(dikey);
    sekmeleriKur(dikey);
    durumAciklamasiKur(dikey);
    altSeritKur(dikey);
    setCentralWidget(govde);
    // This runs only after every strip exists, since the page objects are handed the widgets built
    // above.
    sayfalariKur();
    resize(1280, 800);
}

void TForm1::ustPanelKur(QVBoxLayout *dikey)
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(100);
    auto *yatay = new QHBoxLayout(Panel1);
    yatay->setContentsMargins(10, 0, 0, 0);
    yatay->setSpacing(16);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(svgResim(QStringLiteral(":/tarnevooto/logo.svg"), { 240, 80 }, devicePixelRatioF()));
    yatay->addWidget(Image1);

    auto *izgara = new QGridLayout;
    izgara->setContentsMargins(0, 12, 0, 12);
    izgara->setVerticalSpacing(4);
    izgara->setHorizontalSpacing(6);
    const QString basliklar[]
        = { QStringLiteral("Kullanıcı: "), QStringLiteral("Firma: "), QStringLiteral("Temsilci: ") };
    // Pointers to the three fields let the loop create each value label straight into its member.
    // Captions, fields and names share indices 0 to 2.
    QLabel **degerler[] = { &kullanicilbl, &cariadilbl, &saticilbl };
    const char *adlar[] = { "kullanicilbl", "cariadilbl", "saticilbl" };
    for (int i = 0; i < 3; ++i) {
        izgara->addWidget(etiket(basliklar[i], "baslik", Panel1), i, 0);
        // A line too long for the screen ends in "…"; the tooltip keeps it whole.
        *degerler[i] = new KisaltanEtiket(Panel1);
        (*degerler[i])->setProperty("rol", "deger");
        (*degerler[i])->setObjectName(QString::fromLatin1(adlar[i]));
        (*degerler[i])->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A long representative line must not widen the window beyond a small screen.
        (*degerler[i])->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        izgara->addWidget(*degerler[i], i, 1);
    }
    // The value column takes all spare width, while the caption column keeps its natural size.
    izgara->setColumnStretch(1, 1);
    yatay->addLayout(izgara, 1);

    RxGIFAnimator1 = new QLabel(Panel1);
    RxGIFAnimator1->setObjectName(QStringLiteral("RxGIFAnimator1"));
    // 409 × 100 matches the corner banner frames the demo server draws, so scaled contents show
    // them undistorted.
    RxGIFAnimator1->setFixedSize(409, 100);
    RxGIFAnimator1->setScaledContents(true);
    yatay->addWidget(RxGIFAnimator1);

    Button3 = new QToolButton(Panel1);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setText(QStringLiteral("Menü"));
    Button3->setIcon(QIcon(QStringLiteral(":/tarnevooto/menu.svg")));
    Button3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // In MenuButtonPopup mode only the arrow part opens the menu, hence the clicked connection
    // below.
    Button3->setPopupMode(QToolButton::MenuButtonPopup);
    Button3->setMenu(Genelmenu);
    // The button's face opens the same menu as its arrow.
    connect(Button3, &QToolButton::clicked, Button3, &QToolButton::showMenu);
    auto *sag = new QVBoxLayout;
    sag->setContentsMargins(0, 0, 10, 0);
    sag->addWidget(Button3, 0, Qt::AlignVCenter);
    yatay->addLayout(sag);
    dikey->addWidget(Panel1);
}

void TForm1::aramaCubuguKur(QVBoxLayout *dikey)
{
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(35);
    auto *yatay = new QHBoxLayout(Panel2);
    yatay->setContentsMargins(8, 2, 8, 2);
    yatay->setSpacing(6);

    araedit = new QLineEdit(Panel2);
    araedit->setObjectName(QStringLiteral("araedit"));
    // The search text goes through the BuyukHarf validator, as the login fields' text does.
    araedit->setValidator(new BuyukHarf(araedit));
    QFont buyuk = font();
    buyuk.setPixelSize(20);
    araedit->setFont(buyuk);
    araedit->setFixedWidth(420);
    yatay->addWidget(araedit);

    auto dugme = [this](QToolButton *&d, const char *ad, const QString &ipucu, const char *simge) {
        d = new QToolButton(Panel2);
        d->setObjectName(QString::fromLatin1(ad));
        d->setToolTip(ipucu);
        d->setAccessibleName(ipucu);
        d->setIcon(QIcon(QString::fromLatin1(simge)));
        d->setIconSize({ 20, 20 });
        d->setAutoRaise(true);
        // 31 × 31 fits the 35-pixel bar minus its 2-pixel top and bottom margins.
        d->setFixedSize(31, 31);
        // NoFocus means a click on Ara or Temizle leaves the keyboard focus in the search field.
        d->setFocusPolicy(Qt::NoFocus);
        return d;
    };
    yatay->addWidget(dugme(SpeedButton2, "SpeedButton2", QStringLiteral("Ara"), ":/tarnevooto/ara.svg"));
    yatay->addWidget(dugme(SpeedButton1, "SpeedButton1", QStringLiteral("Temizle"), ":/tarnevooto/temizle.svg"));

    musteritus = new QPushButton(QStringLiteral("Başka Cari Seç"), Panel2);
    musteritus->setObjectName(QStringLiteral("musteritus"));
    musteritus->setVisible(false);
    musteritus->setAutoDefault(false);
    // The click runs BaskaCariSec inside SurecSiniri. The button itself starts hidden.
    connect(musteritus, &QPushButton::clicked, this, [this] { SurecSiniri([this] { BaskaCariSec(); }); });
    yatay->addWidget(musteritus);

    // There are six busy indicators, each handed to one page in sayfalariKur. All start hidden and
    // sit after the button in this order.
    MesgulGosterge **mesguller[] = { &gifstokara, &gifyeniler, &gifkampanyali, &gifduyuru, &gifoncekiler, &gifekstre };
    const char *adlar[] = { "gifstokara", "gifyeniler", "gifkampanyali", "gifduyuru", "gifoncekiler", "gifekstre" };
    for (int i = 0; i < 6; ++i) {
        *mesguller[i] = new MesgulGosterge(Panel2);
        (*mesguller[i])->setObjectName(QString::fromLatin1(adlar[i]));
        (*mesguller[i])->setVisible(false);
        yatay->addWidget(*mesguller[i]);
    }
    // The stretch pushes the field, buttons and indicators to the left end of the bar.
    yatay->addStretch(1);
    dikey->addWidget(Panel2);
}
