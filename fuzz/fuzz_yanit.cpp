// The reply parser on any HTTP status and body: a JSON object, or one of the
// wire errors; nothing else escapes.
#include "platform/wire/replyparse.h"
#include "platform/wire/wireerror.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the status, among those a server gives and a few it should not.
    static const int durumlar[] = { 200, 200, 200, 400, 401, 404, 413, 500, 502, 204, 302, 0 };
    auto res = std::make_unique<httplib::Response>();
    res->status = durumlar[data[0] % (sizeof durumlar / sizeof *durumlar)];
    res->body.assign(reinterpret_cast<const char *>(data + 1), size - 1);
    const httplib::Result sonuc(std::move(res), httplib::Error::Success);
    try {
        (void)wire::replyObject(sonuc);
    } catch (const wire::WireError &) { }
    return 0;
}
