// The general menu of the main window.
#include "app/tform1.h"

#include "account/traporform.h"
#include "promo/tkullanicikayit.h"
#include "promo/tmailform.h"

#include <QAction>
#include <QMenu>

void TForm1::menuKur()
{
    // The menu is parented to the window, so Qt deletes it with the window; ustPanelKur attaches
    // it to Button3, so menuKur must run before that.
    Genelmenu = new QMenu(this);
    Genelmenu->setObjectName(QStringLiteral("Genelmenu"));
    // Adds one item with the given object name and text, then returns the action so the caller can
    // store and connect it.
    auto giris = [this](const char *ad, const QString &metin) {
        QAction *a = Genelmenu->addAction(metin);
        a->setObjectName(QString::fromLatin1(ad));
        return a;
    };
    M1 = giris("M1", QStringLiteral("Mail Gönder"));
    connect(M1, &QAction::triggered, this, [this] { MailFormuAc(this, sbilgi, bagc); });
    Genelmenu->addSeparator();
    N4 = giris("N4", QStringLiteral("Şifre Değiştirme İsteği"));
    connect(N4, &QAction::triggered, this, [this] { SifreIstegiAc(this, sbilgi, bagc); });
    Genelmenu->addSeparator();
    websitesi = giris("websitesi", QString()); // the site's host name, set at creation
    connect(websitesi, &QAction::triggered, this, &TForm1::webSitesiAc);
    Genelmenu->addSeparator();
    G1 = giris("G1", QStringLiteral("Çıkış"));
    // Quitting goes through QWidget::close, the same path as the title bar's close button.
    connect(G1, &QAction::triggered, this, &QWidget::close);
    Genelmenu->addSeparator();
    R1 = giris("R1", QStringLiteral("Raporlar"));
    R1->setVisible(false); // kinds 1 and 2 only: set after the login
    connect(R1, &QAction::triggered, this, [this] { RaporlariAc(bagc, sbilgi, this); });
}
