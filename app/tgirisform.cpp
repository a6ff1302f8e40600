/*
 * Login dialog: it fills in saved credentials, then on Giriş fetches the external IP in the
 * background. Next it runs the login query on a clone of the connection, also in the background,
 * and acts on the verdict GirisKarariVer returns. Both background steps share m_iptal with the
 * dialog; Vazgeç and the destructor set it, which tells the IP lookup to stop and makes
 * Button1Click's callback return early. Enter in the user name moves to the password field, and
 * Enter in the password starts the login. The file-level cariSecimi and istekFormu hooks, when
 * set, replace the customer selection and the request form.
 */
#include "app/tgirisform.h"

#include "rep/tseccari.h"

#include "app/ayardosyasi.h"
#include "app/common/async.h"
#include "app/common/makine.h"
#include "app/common/mesajgoster.h"
#include "app/common/webkoku.h"
#include "app/disip.h"
#include "app/girisarkaplan.h"
#include "app/girisbilgisi.h"
#include "app/surecsiniri.h"
#include "app/tdosyaindir.h"
#include "platform/buyukharf.h"
#include "platform/mesgulgosterge.h"
#include "promo/tformistekyeni.h"
#include "server/connection.h"

#include <deployment.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QUrl>

namespace {

// Masks the password with "*" whatever the platform's style prefers; a style
// sheet cannot set the mask character in this Qt version.
class YildizliSifre : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// These hooks are shared by every Tgirisform, not held per dialog, so a setter changes them for
// all later logins.
std::function<bool(Tgirisform &)> cariSecimi;
std::function<void(const QString &, const QString &)> istekFormu;

// Places a caption at a fixed spot. The dialog uses absolute positions over its background, not
// layouts.
QLabel *etiket(const QString &metin, const QRect &yer, QWidget *ust)
{
    auto *l = new QLabel(metin, ust);
    l->setGeometry(yer);
    return l;
}

QLineEdit *alan(const char *ad, const QRect &yer, QWidget *ust)
{
    auto *e = new QLineEdit(ust);
    e->setObjectName(QLatin1String(ad));
    e->setGeometry(yer);
    // The validator is parented to its field, so the field owns it.
    e->setValidator(new BuyukHarf(e));
    return e;
}

QPushButton *dugme(const char *ad, const QString &metin, const QRect &yer, QWidget *ust)
{
    auto *b = new QPushButton(metin, ust);
    b->setObjectName(QLatin1String(ad));
    b->setGeometry(yer);
    b->setAutoDefault(false); // Enter belongs to the fields
    return b;
}

} // namespace

Tgirisform::Tgirisform(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Giriş"));
    // The fixed size keeps the absolute positions below matched to the background.
    setFixedSize(368, 550);
    auto *zemin = new GirisArkaPlan(this);
    // The background is created first, so every later sibling widget is drawn above it.
    zemin->setGeometry(rect());

    etiket(QStringLiteral("Kullanıcı Adı:"), QRect(36, 330, 100, 24), this);
    adi = alan("adi", QRect(140, 330, 190, 26), this);
    etiket(QStringLiteral("Şifre:"), QRect(36, 366, 100, 24), this);
    sifre = alan("sifre", QRect(140, 366, 190, 26), this);
    sifre->setEchoMode(QLineEdit::Password);
    // Wraps a new instance of the application's current style, so only the mask character changes.
    // setStyle does not take ownership, so parenting the style to the field ties its lifetime to
    // the field.
    auto *maske = new YildizliSifre(QStyleFactory::create(QApplication::style()->name()));
    maske->setParent(sifre);
    sifre->setStyle(maske);
    benihatirla = new QCheckBox(QStringLiteral("Beni hatırla"), this);
    benihatirla->setObjectName(QStringLiteral("benihatirla"));
    benihatirla->setGeometry(140, 400, 190, 22);
    // Checked by default; AyarOku replaces this with the saved value when the settings file can be
    // read.
    benihatirla->setChecked(true);
    Button1 = dugme("Button1", QStringLiteral("Giriş"), QRect(140, 434, 92, 30), this);
    Button2 = dugme("Button2", QStringLiteral("Vazgeç"), QRect(238, 434, 92, 30), this);
    RxGIFAnimator1 = new MesgulGosterge(this);
    RxGIFAnimator1->setObjectName(QStringLiteral("RxGIFAnimator1"));
    RxGIFAnimator1->setGeometry(96, 434, 30, 30);
    // The indicator starts stopped and runs only during the two background steps.
    RxGIFAnimator1->durdur();

    // These filters route the Enter keys of both fields to adiKeyDown and sifreKeyDown.
    adi->installEventFilter(this);
    sifre->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &Tgirisform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { SurecSiniri([this] { Button2Click(); }); });
    FormCreate();
}

// Sets the shared flag so that any background step still running sees the cancel after the dialog
// is gone.
Tgirisform::~Tgirisform()
{
    *m_iptal = true;
}

void Tgirisform::setCariSecimi(std::function<bool(Tgirisform &)> secim)
{
    cariSecimi = std::move(secim);
}

void Tgirisform::setIstekFormu(std::function<void(const QString &, const QString &)> ac)
{
    istekFormu = std::move(ac);
}

void Tgirisform::FormCreate()
{
    idsi = BilgisayarIdAl();
    AyarOku();
}

void Tgirisform::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centres the whole frame, title bar included, on the screen's available area. This happens on
    // every show, after the base call.
    if (QScreen *ekran = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(ekran->availableGeometry().center());
        move(r.topLeft());
    }
    adi->setFocus();
}

void Tgirisform::AyarOku()
{
    const std::optional<Ayarlar> a = AyarDosyasiOku(AyarDosyasiYolu());
    if (!a)
        return;
    benihatirla->setChecked(a->hatirla);
    // The name and password are filled in only when the saved flag was on. AyarKaydet writes both
    // fields whatever the checkbox says.
    if (benihatirla->isChecked()) {
        adi->setText(a->isim);
        sifre->setText(a->sifre);
    }
}

void Tgirisform::AyarKaydet()
{
    const QString yol = AyarDosyasiYolu();
    // A failed write is only reported; the caller carries on.
    if (!AyarDosyasiYaz(yol, { adi->text(), sifre->text(), benihatirla->isChecked() }))
        GenelHataRaporu(QStringLiteral("Ayar dosyası yazılamadı: ") + yol);
}

bool Tgirisform::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (nesne == adi)
                return adiKeyDown();
            if (nesne == sifre)
                return sifreKeyDown();
        }
    }
    // Other keys, and Enter on any other watched object, go to the base filter.
    return QDialog::eventFilter(nesne, olay);
}

bool Tgirisform::adiKeyDown()
{
    if (adi->text().trimmed().isEmpty()) {
        // An empty or blank name beeps, warns and keeps the focus here. The key is consumed on
        // both paths.
        QApplication::beep();
        UyariGoster(QStringLiteral("Lütfen kullanıcı adını giriniz !"), this);
        adi->selectAll();
        adi->setFocus();
        return true;
    }
    sifre->selectAll();
    sifre->setFocus();
    return true;
}

bool Tgirisform::sifreKeyDown()
{
    if (sifre->text().trimmed().isEmpty()) {
        QApplication::beep();
        UyariGoster(QStringLiteral("Lütfen kullanıcı şifresini giriniz !"), this);
        sifre->selectAll();
        sifre->setFocus();
        return true;
    }
    // Button1 is disabled while a login runs, so a second Enter cannot start another one.
    if (Button1->isEnabled())
        Button1Click();
    return true;
}

void Tgirisform::Button1Click()
{
    Button1->setText(QStringLiteral("Bağlanıyor..."));
    // The button stays disabled until a failed step re-enables it, which keeps one login at a
    // time.
    Button1->setEnabled(false);
    RxGIFAnimator1->baslat();
    struct Kapanis
    {
        QString disIp;
    };
    // The result lives in a shared holder, so the background task can write it and the callback
    // read it, whichever of them ends last.
    auto k = std::make_shared<Kapanis>();
    auto iptal = m_iptal;
    // The lookup's check returns !*iptal, so Vazgeç or the destructor tells it to stop.
    Async([k, iptal] { k->disIp = DisIpAl([iptal] { return !*iptal; }); })
        ->Await(
            [this, k] {
                // If the attempt was cancelled while the lookup ran, no widget is touched.
                if (*m_iptal)
                    return;
                Button1->setText(QStringLiteral("Giriş!"));
                RxGIFAnimator1->durdur();
                GirisBaslat(k->disIp);
            },
            this);
}

void Tgirisform::Button2Click()
{
    *m_iptal = true;
    SurecBitir(0);
}

void Tgirisform::GirisBaslat(const QString &disIp)
{
    // A blank address ends the attempt here and re-enables the button for another try.
    if (disIp.trimmed().isEmpty()) {
        HataGoster(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyiniz !"), this);
        Button1->setEnabled(true);
        return;
    }
    Bilgim->FDisip = disIp;
    bagim->setParam(QStringLiteral("HostName"), QString::fromUtf8(deployment::serverHost));
    // A login speaks for the workstation only, never for a user bound by an earlier one.
    bagim->setIdentity({ idsi.toStdString(), 0, {} });
    // Reset before the query, so a true left over from an earlier attempt cannot be read.
    dogrusonuc = false;
    Devamet();
}

void Tgirisform::Devamet()
{
    RxGIFAnimator1->baslat();
    struct Kapanis
    {
        std::unique_ptr<Connection> klon;
        QString idsi;
        GirisSonucu sonuc;
    };
    auto k = std::make_shared<Kapanis>();
    // The background step works on a clone of bagim, never on the dialog's own connection.
    k->klon = bagim->clone();
    k->idsi = idsi;
    auto iptal = m_iptal;
    Async([k, iptal] {
        k->sonuc = GirisBilgisiAl(*k->klon, k->idsi, [iptal] { return !*iptal; });
    })->Await([this, k] { karar(k->sonuc); }, this);
}

void Tgirisform::karar(const GirisSonucu &sonuc)
{
    RxGIFAnimator1->durdur();
    if (!sonuc.hataMetni.isEmpty())
        MesajGoster(sonuc.hataMetni, -1, { Dugme::Tamam }, Dugme::Tamam, this); // plain box: no kind
    dogrusonuc = sonuc.dogrusonuc;
    // Session info is copied from the result only for a valid login.
    if (dogrusonuc)
        Bilgim->Kopyala(sonuc.kayit);
    const GirisKarariSonucu k = GirisKarariVer(dogrusonuc, *Bilgim, adi->text(), sifre->text());
    switch (k.karar) {
    case GirisKarari::BaglantiKurulamadi:
        HataGoster(QStringLiteral("Bağlantı Kurulamadı !"), this);
        tekrarDene();
        return;
    case GirisKarari::YeniVersiyon:
        YeniVersiyonIndir();
        return;
    case GirisKarari::IstekFormu:
        IstekFormuAc(WebKoku());
        SurecBitir(0);
    case GirisKarari::Hatali:
        // The verdict decides whether a rejected login still stores the typed settings.
        if (k.ayarKaydet)
            AyarKaydet();
        UyariGoster(QStringLiteral("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !"), this);
        tekrarDene();
        return;
    case GirisKarari::Kabul:
        // Settings are saved and the identity is bound before the customer selection. A selection
        // that returns false ends the process.
        AyarKaydet();
        if (bagim)
            KimlikBagla(*bagim, *Bilgim); // the customer selection below already needs it
        if (k.cariSecimi && !CariSecimiAc())
            SurecBitir(0);
        accept();
        return;
    }
}

void Tgirisform::tekrarDene()
{
    Button1->setEnabled(true);
    adi->selectAll();
    adi->setFocus();
}

bool Tgirisform::CariSecimiAc()
{
    // Tests put their own step here; the program shows the customer selection.
    if (cariSecimi)
        return cariSecimi(*this);
    // Without a hook, both the connection and the session info must exist, otherwise the result is
    // false.
    return bagim && Bilgim && ::CariSecimiAc(*bagim, *Bilgim, this);
}

void Tgirisform::YeniVersiyonIndir()
{
    // Downloads the version named in FVersion; exec blocks until that dialog closes.
    Tdosyaindir indir(this, Bilgim->FVersion);
    indir.exec();
    // The dialog ends the process itself; nothing goes on past it.
    SurecBitir(0);
}

void Tgirisform::IstekFormuAc(const QString &webKoku)
{
    const QString baslik = QStringLiteral("Tarnevo Otomotiv B2B İstek Formu");
    // The identifier is one query value: its own delimiters must not split the query.
    const QString id = QString::fromLatin1(QUrl::toPercentEncoding(idsi));
    // The percent-encoded id enters the query, so an id such as "A&B" goes in as "A%26B". UrlKodla
    // then processes the whole address.
    const QString adres = UrlKodla(webKoku + QStringLiteral("formmailgonder.aspx?carino=0&kullanici= &id=") + id);
    // When set, the hook receives the title and address in place of the web form.
    if (istekFormu)
        istekFormu(baslik, adres);
    else
        WebFormuAc(baslik, adres, this);
}
