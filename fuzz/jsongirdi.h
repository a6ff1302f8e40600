#pragma once
// The fuzz input as a JSON text: the decoders behind the parser are the target,
// so input the parser refuses is skipped.

#include <boost/json/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>

inline std::optional<boost::json::value> jsonGirdi(const uint8_t *data, size_t size)
{
    boost::json::error_code ec;
    boost::json::value v = boost::json::parse(boost::json::string_view(reinterpret_cast<const char *>(data), size), ec);
    if (ec)
        return std::nullopt;
    return v;
}
