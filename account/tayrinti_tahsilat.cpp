/*
 * Shows the rows of one collection in a modal dialog and offers PDF Al when the server reports a
 * virtual POS receipt number above 0. Yukle fetches the rows and that number over one connection,
 * then formats and fits the grid. setSirano then stores the number and shows or hides the button.
 * PdfAl builds the file path with MakbuzYolu and hands the download and opening to BelgeGetirVeAc.
 */
#include "account/tayrinti_tahsilat.h"

#include "account/ayrintipenceresi.h"
#include "app/common/belgeindir.h"
#include "app/common/excelkaydet.h"
#include "app/common/makine.h"
#include "app/common/tablo.h"
#include "platform/grid/izgara.h"
#include "server/tservermethods1client.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::vector<IzgaraSutunu> tahsilatSutunlari()
{
    const struct
    {
        const char *ad;
        bool gorunur;
        bool sunulur;
    } sutunlar[] = {
        { "Tarih", true, true },         { "Türü", true, true },    { "Cins", true, true },
        { "EvrakNo", false, true },      { "Vade", true, true },    { "Tutar", true, true },
        { "Kur", false, false },         { "KurTL", false, false }, { "Açıklama", true, true },
        { "Döviz Tutar", false, false }, { "Ref", false, true },    { "Saat", false, true },
    };
    std::vector<IzgaraSutunu> s;
    // Each column's field name doubles as its caption; the remaining settings keep IzgaraSutunu's
    // defaults.
    for (const auto &k : sutunlar) {
        IzgaraSutunu c;
        c.alan = QString::fromUtf8(k.ad);
        c.baslik = c.alan;
        c.gorunur = k.gorunur;
        c.sunulur = k.sunulur;
        s.push_back(std::move(c));
    }
    return s;
}

} // namespace

Tayrinti_tahsilat::Tayrinti_tahsilat(Connection &con, QWidget *parent)
    : QDialog(parent)
    , m_con(con)
{
    setObjectName(QStringLiteral("Tayrinti_tahsilat"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntı"));
    resize(900, 400);

    auto *dikey = new QVBoxLayout(this);
    izgara = new Izgara(this);
    izgara->setObjectName(QStringLiteral("cxGridtahsilat"));
    izgara->setSutunlar(tahsilatSutunlari());
    izgara->setSutunSecici(true);
    izgara->setTablo(&TAH);
    dikey->addWidget(izgara, 1);

    auto *dugmeler = new QHBoxLayout;
    pdfal = new QPushButton(QStringLiteral("PDF Al"), this);
    pdfal->setObjectName(QStringLiteral("pdfal"));
    // Stays hidden until setSirano sees a number above 0.
    pdfal->setVisible(false);
    dugmeler->addWidget(pdfal);
    dugmeler->addStretch(1);
    excelkaydet = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    excelkaydet->setObjectName(QStringLiteral("excelkaydet"));
    kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    dugmeler->addWidget(excelkaydet);
    dugmeler->addWidget(kapat);
    dikey->addLayout(dugmeler);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(excelkaydet, &QPushButton::clicked, this,
            [this] { ExcelKaydet(this, QStringLiteral("Evrak Ayrıntı"), *izgara); });
    connect(pdfal, &QPushButton::clicked, this, [this] { PdfAl(); });
}

Tayrinti_tahsilat::~Tayrinti_tahsilat()
{
    izgara->setTablo(nullptr);
}

void Tayrinti_tahsilat::Ac(Connection &bagc, qint32 idno, QWidget *parent)
{
    Tayrinti_tahsilat pencere(bagc, parent);
    pencere.Yukle(idno);
    pencere.exec();
}

void Tayrinti_tahsilat::Yukle(qint32 idno)
{
    // Starts at 0, so a load that cannot connect keeps PDF Al hidden.
    qint32 sirano = 0;
    ayrinti::yukle(m_con, [&](TServerMethods1Client &p) {
        ResultTable *satirlar = p.Tahsilat(idno);
        // Asked before the rows are stored: if this call throws, loadPacket never runs and TAH
        // stays unloaded.
        sirano = p.SanalposSiranoVer(idno);
        TAH.loadPacket(std::move(*satirlar));
    });
    EnIyile();
    // Called after EnIyile whether or not the load succeeded; in the failed case the start value 0
    // hides the button.
    setSirano(sirano);
}

void Tayrinti_tahsilat::EnIyile()
{
    OndalikBicimle(TAH);
    izgara->enIyiGenislikUygula();
}

void Tayrinti_tahsilat::setSirano(qint32 sirano)
{
    m_sirano = sirano;
    // For example, sirano 0 or -1 hides the button, and 17 shows it.
    pdfal->setVisible(sirano > 0);
}

QString Tayrinti_tahsilat::MakbuzYolu(qint32 sirano)
{
    // For example, sirano 17 gives sanalposodeme17.pdf in the folder that BelgelerKlasoru returns.
    return QDir(BelgelerKlasoru()).filePath(QStringLiteral("sanalposodeme%1.pdf").arg(sirano));
}

QString Tayrinti_tahsilat::PdfAl()
{
    const QString yol = MakbuzYolu(m_sirano);
    QFile::remove(yol);
    const BelgeMetinleri metinler { QString::fromUtf8(makbuzHatasi), QStringLiteral("Sunucu makbuzu göndermedi."),
                                    QStringLiteral("Makbuz açılamadı: %1") };
    // Copied by value into the fetch lambda, so the call uses the number in effect when the
    // download started.
    const qint32 sirano = m_sirano;
    return BelgeGetirVeAc(
        m_con, yol, [sirano](TServerMethods1Client &p, qint64 &boy) { return p.SAnalPosPdfVer(sirano, boy); }, metinler,
        this);
}
