/*
 * Builds the report's local path and downloads it through BelgeGetirVeAc, passing the server call
 * as a lambda that also fills in the announced size.
 */
#include "rep/raporindir.h"

#include "app/common/belgeindir.h"
#include "app/common/makine.h"
#include "server/records/baglantiu.h"
#include "server/tservermethods1client.h"

#include <QDir>

namespace {

double gunSayisi(const QDate &d)
{
    // Whole days counted from the date in the next line, as a double: that day gives 0 and the day
    // after gives 1.
    return double(QDate(1899, 12, 30).daysTo(d));
}

} // namespace

QString RaporYolu(int rapor, int cari)
{
    // For example, report 6 for customer 1234 gives rapor1240.pdf.
    return QDir(BelgelerKlasoru()).filePath(QStringLiteral("rapor%1.pdf").arg(rapor + cari));
}

QString RaporGetirVeAc(Connection &bag, const TSonucBilgisi &bilgim, const RaporIstegi &istek, QWidget *ebeveyn)
{
    const BelgeMetinleri metinler { QString::fromUtf8(raporHatasi), QStringLiteral("Sunucu raporu göndermedi."),
                                    QStringLiteral("Rapor açılamadı: %1") };
    return BelgeGetirVeAc(
        bag, RaporYolu(istek.rapor, istek.cari),
        [&](TServerMethods1Client &proxy, qint64 &boy) {
            return proxy.RaporGetir(istek.rapor, istek.rapor, bilgim.FSirano, istek.cari, istek.satici,
                                    gunSayisi(istek.tarih1), gunSayisi(istek.tarih2), boy);
        },
        metinler, ebeveyn);
}
