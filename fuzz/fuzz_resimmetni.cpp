// The picture hex decoder on any text: a byte per two digits (a lone last digit
// is a byte of its own), or nothing when a character is no hex digit.
#include "server/records/resimmetni.h"

#include <QString>

#include <cctype>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Both ways a text reaches the decoder: UTF-8 from JSON, and raw UTF-16 units.
    const QString metinler[] = { QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)),
                                 QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2)) };
    for (const QString &metin : metinler) {
        const std::optional<QByteArray> bayt = ResimMetniCoz(metin);
        bool hepsiHane = true;
        for (QChar c : metin)
            hepsiHane = hepsiHane && c.unicode() < 128 && std::isxdigit(c.unicode());
        if (bayt.has_value() != hepsiHane)
            std::abort();
        if (!bayt)
            continue;
        const qsizetype cift = metin.size() & ~qsizetype(1);
        if (bayt->size() != (metin.size() + 1) / 2
            || QString::fromLatin1(bayt->left(cift / 2).toHex()) != metin.left(cift).toLower())
            std::abort();
        if (metin.size() % 2 && uchar(bayt->back()) != QStringView(metin).right(1).toUInt(nullptr, 16))
            std::abort();
    }
    return 0;
}
