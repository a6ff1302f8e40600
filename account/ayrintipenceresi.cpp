/*
 * Helpers the account detail windows call while building and filling themselves: a form row that
 * hands back its value label, a dialog sized from its owner's screen, one guarded server call over
 * a connection, and the widening of summary columns to fit their footers. None of them keeps
 * state; each works only on what it is given.
 */
#include "account/ayrintipenceresi.h"

#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace ayrinti {

QLabel *degerSatiri(QFormLayout *form, const QString &baslik, const char *ad)
{
    auto *deger = new QLabel(form->parentWidget());
    deger->setObjectName(QString::fromLatin1(ad));
    // The value can be selected and copied with the mouse but not edited.
    deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(baslik, deger);
    return deger;
}

void yerlestir(QDialog *pencere, QWidget *sahip, int sol)
{
    // Falls back to the primary screen when there is no owner or the owner has no screen yet; with
    // neither, the dialog's geometry is left unchanged.
    QScreen *ekran = sahip && sahip->screen() ? sahip->screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect e = ekran->geometry();
    const int yukseklik = e.height() - 150;
    // This centres the dialog vertically with 75 px above and below. Example: a 1920×1080 screen
    // at 0,0 with sol 100 gives x 100, y 75, width 1720 and height 930.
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

void altBilgiyeSigdir(Izgara &izgara)
{
    QFont kalin = izgara.font();
    kalin.setBold(true); // footers are drawn bold
    const QFontMetrics fm(kalin);
    for (int i = 0; i < izgara.sutunSayisi(); ++i) {
        const IzgaraSutunu &s = izgara.sutun(i);
        if (s.ozet == Ozet::Yok || !izgara.sutunGorunur(s.kimlik()))
            continue;
        int en = fm.horizontalAdvance(izgara.altBilgiMetni(s.kimlik()));
        for (int g = 0; g < izgara.grupSayisi(); ++g)
            en = std::max(en, fm.horizontalAdvance(izgara.grupAltBilgiMetni(g, s.kimlik())));
        // Adds both sides' inner padding plus 8 px of slack. The check below only ever widens a
        // column and never narrows it.
        en += 2 * s.icBosluk + 8;
        if (en > izgara.sutunGenisligi(s.kimlik()))
            izgara.setSutunGenisligi(s.kimlik(), en);
    }
}

} // namespace ayrinti
