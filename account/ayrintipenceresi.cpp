#include "account/ayrintipenceresi.h"

#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"

#include <QDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace ayrinti {

QLabel *degerSatiri(QFormLayout *form, const QString &baslik, const char *ad)
{
    auto *deger = new QLabel(form->parentWidget());
    deger->setObjectName(QString::fromLatin1(ad));
    deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(baslik, deger);
    return deger;
}

void yerlestir(QDialog *pencere, QWidget *sahip, int sol)
{
    QScreen *ekran = sahip && sahip->screen() ? sahip->screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect e = ekran->geometry();
    const int yukseklik = e.height() - 150;
    pencere->setGeometry(e.x() + sol, e.y() + (e.height() - yukseklik) / 2, e.width() - 2 * sol, yukseklik);
}

bool yukle(Connection &bagc, const std::function<void(TServerMethods1Client &proxy)> &cagri)
{
    if (!BaglantiKontrol(bagc, true))
        return false;
    try {
        TServerMethods1Client proxy(&bagc);
        cagri(proxy);
    } catch (...) {
        bagc.close();
        GenelHataRaporu(std::current_exception());
        return true;
    }
    bagc.close();
    return true;
}

} // namespace ayrinti
