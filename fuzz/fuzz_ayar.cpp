// The settings-file reader on any file: it always gives settings (the file
// exists), and what it gives, written and read again, stays the same.
#include "app/ayardosyasi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir klasor;
    static const QString girdi = klasor.filePath(QStringLiteral("ayar.ini"));
    static const QString yeniden = klasor.filePath(QStringLiteral("yeniden.ini"));
    {
        QFile f(girdi);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const std::optional<Ayarlar> a = AyarDosyasiOku(girdi);
    if (!a)
        std::abort();
    if (!AyarDosyasiYaz(yeniden, *a))
        std::abort();
    const std::optional<Ayarlar> b = AyarDosyasiOku(yeniden);
    if (!b || b->isim != a->isim || b->sifre != a->sifre || b->hatirla != a->hatirla)
        std::abort();
    return 0;
}
