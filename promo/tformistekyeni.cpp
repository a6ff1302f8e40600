/*
 * A modal dialog that shows one web page in a browser view, with a Kapat button below it that
 * accepts the dialog. Git remembers the address and loads it. Certificate errors are decided in
 * the constructor's handler, and showEvent centres the dialog on its screen. WebFormuAc builds one
 * on the stack, loads the address and blocks in exec until it closes.
 */
#include "promo/tformistekyeni.h"

#include "promo/webmotoru.h"

#include "platform/wire/tlsistemci.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSslCertificate>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <string>
#include <vector>

Tformistekyeni::Tformistekyeni(QWidget *parent)
    : QDialog(parent)
{
    WebMotoruHazirla();
    resize(900, 680);
    sitem = new QWebEngineView(this);
    sitem->setObjectName(QStringLiteral("sitem"));
    // The browser engine knows the system's trust store only: a page of a
    // server whose certificate the pinned CA vouches for is let through, any
    // other refusal is told in the program's words.
    connect(sitem->page(), &QWebEnginePage::certificateError, this, [this](const QWebEngineCertificateError &hata) {
        QWebEngineCertificateError e = hata;
        // The chain is passed on as DER bytes, one string per certificate, together with the
        // page's host name.
        std::vector<std::string> zincir;
        for (const QSslCertificate &c : e.certificateChain())
            zincir.push_back(c.toDer().toStdString());
        // Only an overridable error can be accepted, so a pinned match on any other error is still
        // refused.
        if (e.isOverridable() && wire::pinnedTrusts(zincir, e.url().host().toStdString())) {
            e.acceptCertificate();
            return;
        }
        e.rejectCertificate();
        // The refusal page is set on a later event-loop turn rather than inside the handler, and
        // it is dropped if the view is gone by then.
        QTimer::singleShot(0, sitem, [v = sitem] {
            v->setHtml(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                      "<body><p>%1</p></body></html>")
                           .arg(QString::fromUtf8(wire::certificateRefusedText)));
        });
    });
    Kapat = new QPushButton(QStringLiteral("Kapat"), this);
    Kapat->setObjectName(QStringLiteral("Kapat"));
    // Not auto-default, so Enter does not press Kapat through the dialog's default-button rule.
    Kapat->setAutoDefault(false);
    connect(Kapat, &QPushButton::clicked, this, &QDialog::accept);

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(Kapat);
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(4, 4, 4, 4);
    duzen->addWidget(sitem, 1);
    duzen->addLayout(alt);
}

Tformistekyeni::~Tformistekyeni() = default;

void Tformistekyeni::Git(const QString &adres)
{
    m_adres = adres;
    sitem->load(QUrl(adres));
}

void Tformistekyeni::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centred on the screen, not on the opener.
    if (QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(ekran->availableGeometry().center());
        move(r.topLeft());
    }
}

void WebFormuAc(const QString &baslik, const QString &adres, QWidget *sahip)
{
    Tformistekyeni pencere(sahip);
    pencere.setWindowTitle(baslik);
    pencere.Git(adres);
    pencere.exec();
}
