// The stream reading rule on any content and announced size: the content is
// taken exactly when its length is the announced one.
#include "server/akisoku.h"

#include <QBuffer>

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 9)
        return 0;
    qint64 boy;
    std::memcpy(&boy, data, sizeof boy);
    // Mostly sizes near the content's, now and then any 64-bit value.
    const qint64 icerik = qint64(size - 9);
    if (data[8] & 1)
        boy = icerik + (boy % 3);
    QByteArray bayt(reinterpret_cast<const char *>(data + 9), qsizetype(icerik));
    QBuffer akis(&bayt);
    akis.open(QIODevice::ReadOnly);
    akis.seek(icerik / 2); // a stream left mid-way: the rule rewinds it
    const std::optional<QByteArray> okunan = AkisOku(&akis, boy);
    const bool beklenen = boy > 0 && boy == icerik;
    if (okunan.has_value() != beklenen || (okunan && *okunan != bayt))
        std::abort();
    if (AkisOku(nullptr, boy))
        std::abort();
    return 0;
}
