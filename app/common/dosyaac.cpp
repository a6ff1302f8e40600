/*
 * Opens a file via a replaceable opener kept in a function-local static; when that opener is
 * empty, the desktop opens the local file URL.
 */
#include "app/common/dosyaac.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

std::function<bool(const QString &)> &acici()
{
    static std::function<bool(const QString &)> ac;
    return ac;
}

} // namespace

bool DosyaAc(const QString &yol)
{
    if (acici())
        return acici()(yol);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(yol));
}

void setDosyaAcici(std::function<bool(const QString &)> ac)
{
    acici() = std::move(ac);
}
