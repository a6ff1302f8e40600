// The table decoder on any JSON text: TableError or a table that encodes and
// decodes again to the same form, every cell readable as a view shows it.
#include "server/resulttable.h"

#include "jsongirdi.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cstdlib>

namespace json = boost::json;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<json::value> v = jsonGirdi(data, size);
    if (!v)
        return 0;
    ResultTable t;
    try {
        t = decodeTable(*v);
    } catch (const TableError &) {
        return 0;
    }
    for (int r = 0; r < t.rowCount(); ++r)
        for (int c = 0; c < t.columnCount(); ++c)
            (void)t.displayText(r, c);
    const std::string ilk = json::serialize(encodeTable(t));
    ResultTable yeniden = decodeTable(json::parse(ilk));
    if (json::serialize(encodeTable(yeniden)) != ilk)
        std::abort();
    return 0;
}
