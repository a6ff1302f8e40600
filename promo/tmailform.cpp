/*
 * A modal window that mails a subject and a free text for the session's customer. Gonder checks
 * both fields, disables the send button and runs the remote call on a worker through Async. The
 * Await callback shows the outcome and enables the button again. The disabled button is the only
 * sending state: gonderiliyor reads it and reject refuses to close while it is set.
 */
#include "promo/tmailform.h"

#include "app/common/async.h"
#include "app/common/mesajgoster.h"
#include "promo/uzakcagri.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

Tmailform::Tmailform(QWidget *parent)
    : PostaPenceresi(parent)
{
    setObjectName(QStringLiteral("Tmailform"));
    setWindowTitle(QStringLiteral("Mail Gönder"));
    resize(560, 400);
    auto *izgara = new QGridLayout(this);
    baslik = new QLineEdit(this);
    baslik->setObjectName(QStringLiteral("baslik"));
    konu = new QPlainTextEdit(this);
    konu->setObjectName(QStringLiteral("konu"));
    konu->setLineWrapMode(QPlainTextEdit::NoWrap);
    konu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    izgara->addWidget(new QLabel(QStringLiteral("Konu:"), this), 0, 0);
    izgara->addWidget(baslik, 0, 1);
    izgara->addWidget(new QLabel(QStringLiteral("Mail:"), this), 1, 0, Qt::AlignTop);
    izgara->addWidget(konu, 1, 1);
    izgara->addLayout(dugmeSatiri(), 2, 0, 1, 2);
    connect(gonder, &QPushButton::clicked, this, &Tmailform::Gonder);
    connect(kapat, &QPushButton::clicked, this, &Tmailform::reject);
    baslik->setFocus();
}

void Tmailform::Ac(const TSonucBilgisi &bilgi, const Connection &baglanti)
{
    baglantiAl(bilgi, baglanti);
}

bool Tmailform::gonderiliyor() const
{
    // Gonder disables the button for the whole send and the Await callback enables it again, so a
    // disabled button means a send is running.
    return !gonder->isEnabled();
}

void Tmailform::reject()
{
    // A close during a send is ignored, because the Await callback still shows its message on this
    // window and enables its button.
    if (!gonderiliyor())
        PostaPenceresi::reject();
}

void Tmailform::Gonder()
{
    if (bos(baslik, QStringLiteral("Lütfen Başlık Giriniz !")) || bos(konu, QStringLiteral("Lütfen Konu Giriniz !")))
        return;
    gonder->setEnabled(false);
    // Starts as failure, so the send counts as done only when the remote call completes without
    // throwing. It is shared because the worker lambda and the UI callback each hold a copy of the
    // pointer.
    auto hata = std::make_shared<bool>(true);
    // The texts are read from the widgets here, on the UI thread, so the worker touches no widget.
    Async([hata, baglanti = con, idsi = m_idsi, konuBasligi = baslik->text(),
           metin = VirgulluMetin(MetinSatirlari(konu->toPlainText()))] {
        try {
            *hata = !UzaktanCagir(*baglanti, false, [&](TServerMethods1Client &p) {
                TMobilCariBilgisi c;
                // With no record from the server, the default TMobilCariBilgisi is sent, so the
                // customer fields go empty.
                if (const TMobilCariBilgisi *m = p.MobilCariBilgisiGetir(0, idsi))
                    c.Kopyala(*m);
                p.MailGonserCariNormal(idsi, konuBasligi, c.FCARIADI, c.FADRES1, c.FADRES2, c.FILCE, c.FSEHIR, c.FTEL1,
                                       c.FFAX1, c.FVERGIDAIRESI, c.FVERGINO, c.FYETKILI, c.FKULLANICIADI, c.FSIFRE,
                                       c.FMAIL, QString(), metin);
            });
        } catch (...) {
            *hata = true; // told once, below
        }
    })
        ->Await(
            [this, hata] {
                if (*hata)
                    HataGoster(QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"), this);
                else
                    BilgiGoster(QStringLiteral("Mail Gönderildi !"), this);
                gonder->setEnabled(true);
            },
            this);
}

void MailFormuAc(QWidget *sahip, const TSonucBilgisi &bilgi, const Connection &baglanti)
{
    Tmailform f(sahip);
    f.Ac(bilgi, baglanti);
    f.exec();
}
