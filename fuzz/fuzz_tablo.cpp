// The table decoder on any JSON text: TableError or a table that encodes and
// decodes again to the same form, every cell readable as a view shows it.
#include "server/resulttable.h"

#include "jsongirdi.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace json = boost::json;

namespace {

// Equal, numbers within a few units in the last place: the JSON parser does not
// round every long literal correctly, so a double may come back one step away.
bool ayni(const json::value &a, const json::value &b)
{
    if (a.is_number() && b.is_number()) {
        const double x = a.to_number<double>(), y = b.to_number<double>();
        return x == y || std::fabs(x - y) <= 4 * std::numeric_limits<double>::epsilon() * std::fabs(x);
    }
    if (a.kind() != b.kind())
        return false;
    if (a.is_array()) {
        const json::array &p = a.get_array(), &q = b.get_array();
        if (p.size() != q.size())
            return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (!ayni(p[i], q[i]))
                return false;
        return true;
    }
    if (a.is_object()) {
        const json::object &p = a.get_object(), &q = b.get_object();
        if (p.size() != q.size())
            return false;
        for (auto i = p.begin(), j = q.begin(); i != p.end(); ++i, ++j)
            if (i->key() != j->key() || !ayni(i->value(), j->value()))
                return false;
        return true;
    }
    return a == b;
}

} // namespace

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
    const std::string ikinci = json::serialize(encodeTable(yeniden));
    if (!ayni(json::parse(ilk), json::parse(ikinci))) {
        std::fprintf(stderr, "ilk:    %s\nikinci: %s\n", ilk.c_str(), ikinci.c_str());
        std::abort();
    }
    return 0;
}
