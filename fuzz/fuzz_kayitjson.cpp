// The record reader on any JSON text: it either throws KayitHatasi or gives a
// record whose object form reads back to the same object.
#include "server/records/kayitjson.h"

#include "jsongirdi.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cstdlib>

namespace json = boost::json;

namespace {

json::object yazVaryant(const QVariant &k)
{
    return kayit::yaz(*k.metaType().metaObject(), k.constData());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<json::value> v = jsonGirdi(data, size);
    if (!v)
        return 0;
    QVariant k;
    try {
        k = kayit::okuTipten(*v);
    } catch (const kayit::KayitHatasi &) {
        return 0;
    }
    if (!k.isValid())
        return 0;
    // What the reader keeps must survive a second trip unchanged.
    const json::object ilk = yazVaryant(k);
    const QVariant ikinci = kayit::okuTipten(ilk);
    if (json::serialize(yazVaryant(ikinci)) != json::serialize(ilk))
        std::abort();
    return 0;
}
