/*
 * A modal customer picker. The constructor builds the list buttons, the grid bound to CARILER and
 * the details box. Every server read opens m_bag through Acik, makes a proxy, and closes the
 * connection when the scope ends; failures go to GenelHataRaporu. A list is read into a local
 * table and moved into CARILER only on success. The grid then focuses the first row, and
 * bilgileriGoster fills the details from it. Sec writes the chosen customer into the caller's
 * session record and accepts. Vazgec marks the window, so that CariSecimiAc ends the process.
 */
#include "rep/tseccari.h"

#include "app/common/async.h"
#include "app/common/para.h"
#include "app/common/surec.h"
#include "app/common/tablo.h"
#include "platform/buyukharf.h"
#include "platform/grid/izgara.h"
#include "rep/raporindir.h"
#include "rep/ttarihsec.h"
#include "server/connection.h"
#include "server/records/baglantiu.h"
#include "server/tservermethods1client.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// One opener shared by every window, held in a function-local static. It stays empty until
// setBakiyeleriGoster stores one, and it is tested with bool before each call.
std::function<void(Connection &, const TSonucBilgisi &, int, QWidget *)> &bakiyeAcici()
{
    static std::function<void(Connection &, const TSonucBilgisi &, int, QWidget *)> ac;
    return ac;
}

// The buttons' pictures: small drawings in the program's colours.
QIcon simge(const char *yol)
{
    // The fragment gets a 32 by 32 viewBox and is drawn into a transparent 64 by 64 pixmap, twice
    // the 32 pixel icon size the buttons use.
    const QByteArray svg = QByteArrayLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">)")
        + QByteArray(yol) + QByteArrayLiteral("</svg>");
    QSvgRenderer cizici(svg);
    QPixmap resim(64, 64);
    resim.fill(Qt::transparent);
    QPainter ressam(&resim);
    cizici.render(&ressam);
    return QIcon(resim);
}

// ustCubuguKur appends this to the last element of each button's drawing, just before closing it.
constexpr char cizgi[]
    = R"(fill="none" stroke="#1d3b4a" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round")";

// Opens the connection without retries: a failure is the action's error.
struct Acik
{
    explicit Acik(Connection &b)
        : bag(b)
    {
        // If open throws, the object is never built, so the destructor does not run and close is
        // skipped; the exception reaches the caller's catch.
        bag.open();
    }
    // close runs when the scope ends, also when the proxy call throws.
    ~Acik() { bag.close(); }
    Connection &bag;
};

} // namespace

void Tseccari::setBakiyeleriGoster(std::function<void(Connection &, const TSonucBilgisi &, int, QWidget *)> ac)
{
    // The opener is one static, so this replaces it for every window at once.
    bakiyeAcici() = std::move(ac);
}

Tseccari::Tseccari(Connection &bag, TSonucBilgisi &bilgim, QWidget *parent)
    : QDialog(parent)
    , m_bag(bag)
    , m_bilgim(bilgim)
{
    setObjectName(QStringLiteral("Tseccari"));
    setWindowTitle(QStringLiteral("Cari Seçimi"));
    auto *dikey = new QVBoxLayout(this);
    ustCubuguKur(dikey);

    auto *orta = new QHBoxLayout;
    gridiKur();
    orta->addWidget(cxGrid1, 1);
    bilgileriKur();
    orta->addWidget(cariBilgileri);
    dikey->addLayout(orta, 1);

    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    secDugmesi = new QPushButton(QStringLiteral("Seç"), this);
    secDugmesi->setObjectName(QStringLiteral("secDugmesi"));
    vazgecDugmesi = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgecDugmesi->setObjectName(QStringLiteral("vazgecDugmesi"));
    for (QPushButton *d : { secDugmesi, vazgecDugmesi }) {
        // Without autoDefault, Enter in the search field runs the search and does not also press
        // one of these buttons.
        d->setAutoDefault(false);
        d->setMinimumSize(110, 34);
        alt->addWidget(d);
    }
    dikey->addLayout(alt);
    connect(secDugmesi, &QPushButton::clicked, this, &Tseccari::Sec);
    connect(vazgecDugmesi, &QPushButton::clicked, this, &Tseccari::Vazgec);
    // Runs once now, so the details box matches the grid, which has no focused row yet; the box
    // stays hidden until a row is focused.
    bilgileriGoster();
}

Tseccari::~Tseccari()
{
    // CARILER is a member, and members are destroyed before the base class deletes the child grid,
    // so the grid is detached first.
    cxGrid1->setTablo(nullptr);
}

void Tseccari::ustCubuguKur(QVBoxLayout *dikey)
{
    auto *cubuk = new QHBoxLayout;
    cubuk->setSpacing(6);
    const struct
    {
        // A pointer to member, so the loop can store each new button in its own field.
        QToolButton *Tseccari::*alan;
        const char *ad;
        QString ipucu;
        const char *resim;
        int liste; // 0: all customers
    } dugmeler[] = {
        { &Tseccari::sBitBtn2, "sBitBtn2", QStringLiteral("Tüm Carileri Listeler"),
          R"(<path d="M6 8h20M6 16h20M6 24h20" )", 0 },
        { &Tseccari::sepettus, "sepettus", QStringLiteral("Sipariş sepetinde \nstok olan carileri listeler."),
          R"(<path d="M3 6h4l3 14h15l3-10H9" /><circle cx="12" cy="26" r="2"/><circle cx="23" cy="26" r="2")", 1 },
        { &Tseccari::alinditus, "alinditus", QStringLiteral("Yeni Alınan \nSiparişleri Listeler"),
          R"(<path d="M4 18l4-12h16l4 12v8H4zM4 18h7l2 3h6l2-3h7" )", 2 },
        { &Tseccari::onaylanditus, "onaylanditus", QStringLiteral("Onaylanan Siparişler"),
          R"(<path d="M6 17l6 6 14-14" )", 3 },
        { &Tseccari::goruldutus, "goruldutus", QStringLiteral("Görülen Siparişler"),
          R"(<path d="M2 16s5-9 14-9 14 9 14 9-5 9-14 9S2 16 2 16z" /><circle cx="16" cy="16" r="4")", 4 },
        { &Tseccari::parcalihazirlandi, "parcalihazirlandi", QStringLiteral("Eksik Hazırlanan siparişler"),
          R"(<path d="M5 10l11-5 11 5v13l-11 5-11-5zM16 15v13M5 10l11 5 11-5" stroke-dasharray="3 3" )", 5 },
        { &Tseccari::hazirlanditus, "hazirlanditus", QStringLiteral("Hazırlanan Siparişler"),
          R"(<path d="M5 10l11-5 11 5v13l-11 5-11-5zM16 15v13M5 10l11 5 11-5" )", 6 },
        { &Tseccari::sevktus, "sevktus", QStringLiteral("Sevk Edilen Siparişler"),
          R"(<path d="M2 8h17v14H2zM19 13h6l4 5v4H19" /><circle cx="8" cy="24" r="2.5"/><circle cx="24" cy="24" r="2.5")",
          7 },
    };
    for (const auto &d : dugmeler) {
        auto *t = new QToolButton(this);
        t->setObjectName(QString::fromLatin1(d.ad));
        t->setToolTip(d.ipucu);
        // Tooltips contain line breaks; the accessible name gets spaces in their place.
        t->setAccessibleName(QString(d.ipucu).replace(u'\n', u' '));
        // Each drawing fragment ends inside its last element; cizgi and the closing "/>" complete
        // that element.
        t->setIcon(simge((QByteArray(d.resim) + ' ' + cizgi + "/>").constData()));
        t->setIconSize({ 32, 32 });
        t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        t->setFixedSize(84, 64);
        t->setFocusPolicy(Qt::NoFocus);
        this->*d.alan = t;
        cubuk->addWidget(t);
        const int liste = d.liste;
        connect(t, &QToolButton::clicked, this, [this, liste] {
            // Button 0 empties the search text and runs Ara, so CariAra is asked with an empty
            // text.
            if (liste == 0) {
                NEdit1->clear();
                Ara();
                return;
            }
            // Lists 1 to 7 come from CariSepetVer. After the basket list, the search text is
            // selected so that typing replaces it.
            ListeGetir(liste);
            if (liste == 1) {
                NEdit1->selectAll();
                NEdit1->setFocus();
            }
        });
    }
    NEdit1 = new QLineEdit(this);
    NEdit1->setObjectName(QStringLiteral("NEdit1"));
    NEdit1->setValidator(new BuyukHarf(NEdit1));
    QFont buyuk = NEdit1->font();
    buyuk.setPixelSize(18);
    NEdit1->setFont(buyuk);
    NEdit1->setMinimumWidth(260);
    NEdit1->setPlaceholderText(QStringLiteral("Cari ara"));
    cubuk->addWidget(NEdit1, 1);
    // Enter searches and then selects the text, so the next typing starts a new search.
    connect(NEdit1, &QLineEdit::returnPressed, this, [this] {
        Ara();
        NEdit1->selectAll();
        NEdit1->setFocus();
    });
    dikey->addLayout(cubuk);
}

void Tseccari::gridiKur()
{
    cxGrid1 = new Izgara(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->gorunum()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    std::vector<IzgaraSutunu> s;
    // Eleven columns get true as their fourth argument. CARIKOD gets the Ozet::Sayi summary, which
    // shows once the footer is turned on below.
    for (const char *alan : { "CARIKOD", "CARIADI", "SATICISI", "TLBAKIYE", "DURUM", "SEPET", "ALINDI", "ONAYLANDI",
                              "GORULDU", "HAZIRLANDI", "PARCALIHAZIRLANDI" }) {
        IzgaraSutunu c = IzgaraSutunu::Alan(alan, QString::fromLatin1(alan), 1, true);
        if (c.alan == u"CARIKOD")
            c.ozet = Ozet::Sayi;
        s.push_back(c);
    }
    // 26 more columns get false, and the column chooser offers them. The details box reads CARILER
    // directly, so it shows these fields either way.
    for (const char *alan :
         { "CARINO",  "OZELKOD",        "KOD1",          "KOD2",         "KOD3",    "KOD4",    "KOD5",
           "TEL1",    "TEL2",           "ILCE",          "IL",           "GSM",     "YETKILI", "INDIRIM",
           "VADE",    "VADEKONTROLGUN", "VADEKONTROLAY", "VERGIDAIRESI", "VERGINO", "ADRES1",  "ADRES2",
           "ANAGRUP", "ALTGRUP",        "FAX1",          "FAX2",         "EMAIL" })
        s.push_back(IzgaraSutunu::Alan(alan, QString::fromLatin1(alan), 1, false));
    cxGrid1->setSutunlar(std::move(s));
    cxGrid1->setAltBilgiGorunur(true);
    cxGrid1->setSutunSecici(true);
    // The grid keeps the address of CARILER; the destructor detaches it.
    cxGrid1->setTablo(&CARILER);
    connect(cxGrid1, &Izgara::odakDegisti, this, [this] { bilgileriGoster(); });
    connect(cxGrid1, &Izgara::satirCiftTiklandi, this, [this] { Sec(); });

    PopupMenu1 = new QMenu(cxGrid1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    cariOzetiEylemi
        = PopupMenu1->addAction(QStringLiteral("Cari Özeti Göster"), this, [this] { raporIste(6, true, false); });
    PopupMenu1->addSeparator();
    bakiyelerEylemi = PopupMenu1->addAction(QStringLiteral("Bakiyelerini Göster"), this, [this] {
        // carino is 0 when CARINO is missing or null; it is still passed on while a row is
        // focused.
        const int carino = odakCarino();
        if (cxGrid1->odakSatiri() >= 0 && bakiyeAcici())
            bakiyeAcici()(m_bag, m_bilgim, carino, this);
    });
    // Set only at construction: an opener given later leaves this window's action disabled.
    bakiyelerEylemi->setEnabled(bool(bakiyeAcici()));
    PopupMenu1->addSeparator();
    alisSatisEylemi = PopupMenu1->addAction(QStringLiteral("Cari Alış Satış Tablosu (Satıcılı)"), this,
                                            [this] { raporIste(7, true, true); });
    topluAlacakEylemi = PopupMenu1->addAction(QStringLiteral("Cari Toplu Alacak Vadeleri"), this,
                                              [this] { raporIste(6, false, false); });
    cxGrid1->setBaglamMenusu(PopupMenu1);
}

void Tseccari::bilgileriKur()
{
    cariBilgileri = new QGroupBox(QStringLiteral("Cari Bilgileri"), this);
    cariBilgileri->setObjectName(QStringLiteral("cariBilgileri"));
    cariBilgileri->setFixedWidth(330);
    auto *form = new QFormLayout(cariBilgileri);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    for (const QString &baslik :
         { QStringLiteral("CariKod:"), QStringLiteral("Cari Adı:"), QStringLiteral("Yetkili:"),
           QStringLiteral("Özel Kod:"), QStringLiteral("Ana Grup:"), QStringLiteral("Alt Grup:"),
           QStringLiteral("Adres:"), QStringLiteral("Vergi D.:"), QStringLiteral("Telefon:"), QStringLiteral("Fax:"),
           QStringLiteral("Gsm:"), QStringLiteral("E-mail:"), QStringLiteral("İndirim %:"),
           QStringLiteral("Vade (Gün):"), QStringLiteral("Bakiye:") }) {
        auto *deger = new QLabel(cariBilgileri);
        deger->setWordWrap(true);
        deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
        deger->setTextFormat(Qt::PlainText);
        form->addRow(baslik, deger);
        // The caption is the key bilgiEtiketi looks up, so bilgileriGoster must use exactly the
        // same texts.
        m_bilgiler.emplace_back(baslik, deger);
    }
}

QLabel *Tseccari::bilgiEtiketi(const QString &baslik) const
{
    // A linear search in creation order. A caption that is not listed gives nullptr, and
    // bilgileriGoster then skips that line.
    for (const auto &[b, e] : m_bilgiler)
        if (b == baslik)
            return e;
    return nullptr;
}

void Tseccari::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The work area less 100 pixels each way, placed at 50,50.
    if (const QScreen *ekran = screen()) {
        const QRect alan = ekran->availableGeometry();
        setGeometry(alan.x() + 50, alan.y() + 50, alan.width() - 100, alan.height() - 100);
    }
    NEdit1->setFocus();
}

void Tseccari::SepetSayisiYaz()
{
    try {
        const Acik a(m_bag);
        TServerMethods1Client proxy(&m_bag);
        const qint32 n = proxy.SepetSayisi(m_bilgim.KopyaVer());
        // A count below 1 leaves the button without text: 0 shows nothing and 3 shows "3". On an
        // error the old text stays.
        sepettus->setText(n < 1 ? QString() : QString::number(n));
    } catch (...) {
        GenelHataRaporu(std::current_exception());
    }
}

void Tseccari::TusSonuclari()
{
    try {
        TTusSonuclari t;
        {
            const Acik a(m_bag);
            TServerMethods1Client proxy(&m_bag);
            // The result is copied in its own scope, so the connection closes before the buttons
            // are written. An exception leaves all six buttons as they were.
            t.Kopyala(*proxy.TusSonuclariVer(m_bilgim.KopyaVer()));
        }
        alinditus->setText(QString::number(t.FAlindi));
        onaylanditus->setText(QString::number(t.FOnaylandi));
        goruldutus->setText(QString::number(t.FGoruldu));
        parcalihazirlandi->setText(QString::number(t.FParcaliHazirlandi));
        hazirlanditus->setText(QString::number(t.FHazirlandi));
        sevktus->setText(QString::number(t.FSevkEdildi));
    } catch (...) {
        GenelHataRaporu(std::current_exception());
    }
}

void Tseccari::listeYukle(const std::function<ResultTable *(TServerMethods1Client &)> &cagir)
{
    try {
        ResultTable yeni;
        {
            const Acik a(m_bag);
            TServerMethods1Client proxy(&m_bag);
            // The call returns a pointer, and its table is moved into a local, so CARILER changes
            // only after a complete, successful read.
            yeni = std::move(*cagir(proxy));
        }
        CARILER.loadPacket(std::move(yeni));
        OndalikBicimle(CARILER);
    } catch (...) {
        GenelHataRaporu(std::current_exception());
        // On failure the old list, its column widths and the focus stay as they were.
        return;
    }
    cxGrid1->enIyiGenislikUygula();
    // The first visible row, if there is one, takes the focus, and the details follow it.
    if (cxGrid1->gorunenSatirSayisi() > 0)
        cxGrid1->setOdak(cxGrid1->gorunumSatiri(0));
    bilgileriGoster();
}

void Tseccari::Ara()
{
    // A dotless ı becomes i and the ends are trimmed: " ıŞIK " is sent as "iŞIK".
    const QString metin = NEdit1->text().replace(QChar(0x0131), u'i').trimmed();
    listeYukle([&](TServerMethods1Client &p) { return p.CariAra(m_bilgim.KopyaVer(), metin); });
}

void Tseccari::ListeGetir(int n)
{
    listeYukle([&](TServerMethods1Client &p) { return p.CariSepetVer(m_bilgim.KopyaVer(), n); });
}

QString Tseccari::odakMetni(QStringView alan) const
{
    // The grid's focused row is used as a CARILER row index. The result is an empty text when
    // nothing is focused, the column is unknown or the row is past the end.
    const int r = cxGrid1->odakSatiri();
    const int c = CARILER.columnIndex(alan);
    if (r < 0 || c < 0 || r >= CARILER.rowCount())
        return {};
    return CARILER.displayText(r, c);
}

int Tseccari::odakCarino() const
{
    const int r = cxGrid1->odakSatiri();
    const int c = CARILER.columnIndex(u"CARINO");
    // Returns 0 when nothing is focused or CARINO is missing or null; callers treat 0 and below as
    // no customer.
    if (r < 0 || c < 0 || r >= CARILER.rowCount() || CARILER.isNull(r, c))
        return 0;
    return int(CARILER.asInt(r, c));
}

void Tseccari::bilgileriGoster()
{
    // With no focused row, the whole box is hidden rather than cleared.
    const bool var = cxGrid1->odakSatiri() >= 0;
    cariBilgileri->setVisible(var);
    if (!var)
        return;
    const auto m = [this](QStringView alan) { return odakMetni(alan); };
    const QString satir = QStringLiteral("\n");
    const int bakiye = CARILER.columnIndex(u"TLBAKIYE");
    const int r = cxGrid1->odakSatiri();
    // TLBAKIYE is read as a double so ParaBicimle can format it. If it is missing or null, the
    // line is just a space followed by DURUM.
    const QString bakiyeMetni
        = bakiye < 0 || CARILER.isNull(r, bakiye) ? QString() : ParaBicimle(CARILER.asDouble(r, bakiye));
    // Some labels join several fields with new lines or slashes: ILCE "A" and IL "B" give "A/B".
    const std::pair<QString, QString> degerler[] = {
        { QStringLiteral("CariKod:"), m(u"CARIKOD") },
        { QStringLiteral("Cari Adı:"), m(u"CARIADI") },
        { QStringLiteral("Yetkili:"), m(u"YETKILI") },
        { QStringLiteral("Özel Kod:"), m(u"OZELKOD") },
        { QStringLiteral("Ana Grup:"), m(u"ANAGRUP") },
        { QStringLiteral("Alt Grup:"), m(u"ALTGRUP") },
        { QStringLiteral("Adres:"), m(u"ADRES1") + satir + m(u"ADRES2") + satir + m(u"ILCE") + u'/' + m(u"IL") },
        { QStringLiteral("Vergi D.:"), m(u"VERGIDAIRESI") + u'/' + m(u"VERGINO") },
        { QStringLiteral("Telefon:"), m(u"TEL1") + satir + m(u"TEL2") },
        { QStringLiteral("Fax:"), m(u"FAX1") + satir + m(u"FAX2") },
        { QStringLiteral("Gsm:"), m(u"GSM") },
        { QStringLiteral("E-mail:"), m(u"EMAIL") },
        { QStringLiteral("İndirim %:"), m(u"INDIRIM") },
        { QStringLiteral("Vade (Gün):"), m(u"VADE") },
        { QStringLiteral("Bakiye:"), bakiyeMetni + u' ' + m(u"DURUM") },
    };
    for (const auto &[baslik, deger] : degerler)
        if (QLabel *e = bilgiEtiketi(baslik))
            e->setText(deger);
}

void Tseccari::Sec()
{
    const int carino = odakCarino();
    // A row whose CARINO is 0 or null cannot be chosen, and the window stays open.
    if (carino <= 0)
        return;
    m_bilgim.FCARINO = carino;
    m_bilgim.Fcarikod = odakMetni(u"CARIKOD");
    m_bilgim.FCariAdi = odakMetni(u"CARIADI");
    accept();
}

void Tseccari::Vazgec()
{
    // The opener ends the program once the window is closed.
    m_vazgecildi = true;
    reject();
}

void Tseccari::raporIste(int rapor, bool satirGerekir, bool ikiTarih)
{
    RaporIstegi istek;
    istek.rapor = rapor;
    // Per-customer reports need a focused customer numbered above 0 and send its SATICISI; without
    // one, nothing is requested.
    if (satirGerekir) {
        istek.cari = odakCarino();
        if (istek.cari <= 0)
            return;
        istek.satici = odakMetni(u"SATICISI");
    } else {
        istek.cari = 0;
        // For all customers, the seller is FADI when FMusteriTipi is 1, and "." otherwise.
        istek.satici = m_bilgim.FMusteriTipi == 1 ? m_bilgim.FADI : QStringLiteral(".");
    }
    Ttarihsec t(this);
    // Single-date reports hide the second field, so tarih2 repeats tarih1.
    if (!ikiTarih)
        t.tekTarih();
    // Cancelling the date dialog requests nothing.
    if (t.exec() != QDialog::Accepted)
        return;
    istek.tarih1 = t.tarih1();
    istek.tarih2 = t.tarih2();
    RaporGetirVeAc(m_bag, m_bilgim, istek, this);
}

bool CariSecimiAc(Connection &bag, TSonucBilgisi &bilgim, QWidget *ebeveyn)
{
    Tseccari pencere(bag, bilgim, ebeveyn);
    // The counts are read before exec. Each failure is reported, and the window still opens.
    pencere.SepetSayisiYaz();
    pencere.TusSonuclari();
    const bool secildi = pencere.exec() == QDialog::Accepted;
    // Only Vazgeç sets the flag. Escape or the title bar's close returns false without ending the
    // process.
    if (pencere.vazgecildi())
        SurecBitir(0);
    return secildi;
}
