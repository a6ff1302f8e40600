// The settings-file reader on any file: it always gives settings (the file
// exists), and what it gives, written and read again, stays the same.
#include "app/ayardosyasi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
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
    // QString::fromUtf8 drops a value's leading byte-order mark, so each read may shed one.
    const auto bomsuz = [](QString s) {
        while (s.startsWith(QChar(0xFEFF)))
            s.remove(0, 1);
        return s;
    };
    if (!b || bomsuz(b->isim) != bomsuz(a->isim) || bomsuz(b->sifre) != bomsuz(a->sifre) || b->hatirla != a->hatirla) {
        std::fprintf(stderr, "ilk: [%s] [%s] %d\nikinci: [%s] [%s] %d\n", qPrintable(a->isim), qPrintable(a->sifre),
                     a->hatirla, b ? qPrintable(b->isim) : "-", b ? qPrintable(b->sifre) : "-", b ? b->hatirla : -1);
        std::abort();
    }
    return 0;
}
