/*
 * Paints a shortened copy of the text when the whole text does not fit, and lets QLabel paint
 * itself when it does.
 */
#include "platform/kisaltanetiket.h"

#include <QPainter>
#include <QStyle>

QString KisaltanEtiket::gorunenMetin() const
{
    // The contents width less both margins and, only when positive, both indents.
    const int genislik = contentsRect().width() - 2 * margin() - 2 * indent() * (indent() > 0);
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, genislik));
}

void KisaltanEtiket::paintEvent(QPaintEvent *olay)
{
    const QString gorunen = gorunenMetin();
    if (gorunen == text()) {
        QLabel::paintEvent(olay);
        return;
    }
    QPainter ressam(this);
    drawFrame(&ressam);
    const QRect alan = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&ressam, alan, int(alignment()), palette(), isEnabled(), gorunen, foregroundRole());
}
