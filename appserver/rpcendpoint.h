#pragma once
// The HTTP side of the remote-method protocol: handshake, calls, error replies.

#include <cstddef>
#include <string_view>

namespace httplib {
struct Response;
}

namespace appserver {

class SinirliSunucu;
class SessionStore;
class Storage;
class YontemKatalogu;
struct ServerOptions;

inline constexpr std::size_t istekSiniri = 8 * 1024 * 1024; // request bodies above this are refused

// Writes the protocol's error body: {"error": {"class": …, "message": …}}.
void rpcHatasiYaz(httplib::Response &res, int status, std::string_view sinif, std::string_view mesaj);

// `http` must have been made with istekSiniri and rpcHatasiYaz for its refusals.
void rpcUclariniKur(SinirliSunucu &http, const YontemKatalogu &katalog, Storage &storage, SessionStore &sessions,
                    const ServerOptions &options);

} // namespace appserver
