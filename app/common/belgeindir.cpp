/*
 * Fetches a document through the caller's iste, which starts the request on a proxy and reports
 * its length, reads the stream, writes it to yol and opens it with the system. The connection is
 * closed after the read. Each failure shows one of the caller's texts and returns an empty string;
 * success returns yol.
 */
#include "app/common/belgeindir.h"

#include "app/common/async.h"
#include "app/common/dosyaac.h"
#include "app/common/mesajgoster.h"
#include "server/akisoku.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

QString BelgeGetirVeAc(Connection &bag, const QString &yol, const BelgeIste &iste, const BelgeMetinleri &metinler,
                       QWidget *ebeveyn)
{
    std::optional<QByteArray> belge;
    try {
        bag.open();
    } catch (...) {
        GenelHataRaporu(std::current_exception());
        return {};
    }
    try {
        TServerMethods1Client proxy(&bag);
        qint64 boy = 0;
        QIODevice *akis = iste(proxy, boy);
        belge = AkisOku(akis, boy);
    } catch (const std::exception &) {
        belge.reset();
    }
    bag.close();

    // The file is replaced only once every byte reached the disk, and only a
    // file written by this request is opened, never an older one of that name.
    QString neden;
    if (!belge || belge->isEmpty()) {
        neden = metinler.gonderilmedi;
    } else {
        // The target's folder is created if missing.
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QSaveFile dosya(yol);
        if (!dosya.open(QIODevice::WriteOnly) || dosya.write(*belge) != belge->size() || !dosya.commit())
            neden
                = QStringLiteral("Dosya yazılamadı: %1\r\n%2").arg(QDir::toNativeSeparators(yol), dosya.errorString());
    }
    if (!neden.isEmpty()) {
        HataGoster(metinler.alinamadi + QStringLiteral("\r\n") + neden, ebeveyn);
        return {};
    }
    if (!DosyaAc(yol)) {
        HataGoster(metinler.acilamadi.arg(QDir::toNativeSeparators(yol)), ebeveyn);
        return {};
    }
    return yol;
}
