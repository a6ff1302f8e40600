#pragma once
// The HTTP clients of the program, plain or TLS. Over TLS the server's
// certificate is checked (chain and host name) against the pinned
// certificates when there are any, otherwise against the system's trust store.

#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

namespace wire {

struct Endpoint;

// The pinned CA certificates (PEM); empty: the system's trust store. Starts as
// the deployment's; tests pin their own. Empty restores the deployment's.
std::string pinnedCa();
void setPinnedCa(std::string pem);

// A client for "http://host:port" or "https://host:port"; an https one
// checks the certificate as above.
std::unique_ptr<httplib::Client> makeHttpClient(const std::string &schemeHostPort);
// The client of an application server endpoint.
std::unique_ptr<httplib::Client> makeHttpClient(const Endpoint &endpoint);

// Whether the pinned certificates vouch for a chain (DER, the server's own
// first) presented for `host` (a DNS name or an IP address): for a browser
// engine that checks against the system's store alone. False when nothing is
// pinned.
bool pinnedTrusts(const std::vector<std::string> &derChain, const std::string &host);

// The user's text for a refused certificate.
inline constexpr char certificateRefusedText[] = "Sunucunun sertifikası doğrulanamadı. Güvenli bağlantı kurulamadı.";

} // namespace wire
