#include "rep/raporindir.h"

#include "app/common/async.h"
#include "app/common/dosyaac.h"
#include "app/common/makine.h"
#include "app/common/mesajgoster.h"
#include "server/akisoku.h"
#include "server/connection.h"
#include "server/records/baglantiu.h"
#include "server/tservermethods1client.h"

#include <QDir>
#include <QSaveFile>

namespace {

double gunSayisi(const QDate &d)
{
    return double(QDate(1899, 12, 30).daysTo(d));
}

} // namespace

QString RaporYolu(int rapor, int cari)
{
    return QDir(BelgelerKlasoru()).filePath(QStringLiteral("rapor%1.pdf").arg(rapor + cari));
}

QString RaporGetirVeAc(Connection &bag, const TSonucBilgisi &bilgim, const RaporIstegi &istek, QWidget *ebeveyn)
{
    const QString yol = RaporYolu(istek.rapor, istek.cari);
    std::optional<QByteArray> pdf;
    try {
        bag.open();
    } catch (...) {
        GenelHataRaporu(std::current_exception());
        return {};
    }
    try {
        TServerMethods1Client proxy(&bag);
        qint64 boy = 0;
        QIODevice *akis = proxy.RaporGetir(istek.rapor, istek.rapor, bilgim.FSirano, istek.cari, istek.satici,
                                           gunSayisi(istek.tarih1), gunSayisi(istek.tarih2), boy);
        pdf = AkisOku(akis, boy);
    } catch (const std::exception &) {
        pdf.reset();
    }
    bag.close();

    // The file is replaced only once every byte reached the disk, and only a
    // file written by this request is opened, never an older one of that name.
    QString neden;
    if (!pdf || pdf->isEmpty()) {
        neden = QStringLiteral("Sunucu raporu göndermedi.");
    } else {
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QSaveFile dosya(yol);
        if (!dosya.open(QIODevice::WriteOnly) || dosya.write(*pdf) != pdf->size() || !dosya.commit())
            neden
                = QStringLiteral("Dosya yazılamadı: %1\r\n%2").arg(QDir::toNativeSeparators(yol), dosya.errorString());
    }
    if (!neden.isEmpty()) {
        HataGoster(QString::fromUtf8(raporHatasi) + QStringLiteral("\r\n") + neden, ebeveyn);
        return {};
    }
    if (!DosyaAc(yol)) {
        HataGoster(QStringLiteral("Rapor açılamadı: %1").arg(QDir::toNativeSeparators(yol)), ebeveyn);
        return {};
    }
    return yol;
}
