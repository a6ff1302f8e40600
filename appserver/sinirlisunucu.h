#pragma once
// An httplib::Server that holds every request body to a limit, whatever its
// framing. cpp-httplib 0.11 checks its payload limit only against a
// Content-Length: a chunked body it reads whole, and a body with neither a
// length nor chunking it reads until the peer closes, never answering. Here,
// before any body byte is read:
//   - POST, PUT or PATCH without Content-Length and without chunking: 411;
//   - a Content-Length above the limit: 413; one that is not a single decimal
//     number, or a transfer coding other than chunked: 400;
// and a chunked body is read only up to the limit, then refused with 413.
// A refused body ends its connection after the reply: its unread rest would
// otherwise be taken for the next request. What the peer still sends is read
// and dropped for a short while first, so it gets the reply, not a reset.
//
// Routes that take a body are added with postEkle and get it whole; any other
// request with a body gets 404 once the body has been read within the limit.

#include "appserver/tlsbaglami.h"

#include <httplib.h>

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace appserver {

class SinirliSunucu : public httplib::Server
{
public:
    // Writes a refusal in this port's form: status and a Turkish text.
    using RetYazici = std::function<void(httplib::Response &, int status, const std::string &mesaj)>;
    using GovdeliIsleyici
        = std::function<void(const httplib::Request &, const std::string &govde, httplib::Response &)>;

    SinirliSunucu(std::size_t sinir, RetYazici retYaz);

    // A POST route at exactly this path; `govde` is the whole body, within the limit.
    void postEkle(const std::string &yol, GovdeliIsleyici isleyici);
    // The route at this path, null when none: lets a harness hand it bodies without a socket.
    const GovdeliIsleyici *postIsleyici(std::string_view yol) const;
    std::size_t sinir() const { return m_sinir; }

    // This class runs the connections itself, so it keeps its own copy of these
    // (they hide the base's setters of the same name).
    SinirliSunucu &set_keep_alive_timeout(time_t saniye);
    SinirliSunucu &set_keep_alive_max_count(size_t sayi);
    SinirliSunucu &set_read_timeout(time_t saniye);
    SinirliSunucu &set_write_timeout(time_t saniye);

    // The library listens with a backlog of 5: past it, a burst of new
    // connections waits out TCP's one-second retry. Call after binding.
    bool kuyruguBuyut(int uzunluk);

    // Ends the connection after the reply to the current request (from a handler).
    static void baglantiyiBitir();

    // Every connection speaks TLS from then on (set before listening); the
    // limits and the keep-alive above hold as over plain TCP.
    void tlsKullan(std::shared_ptr<const TlsBaglami> tls) { m_tls = std::move(tls); }

private:
    bool process_and_close_socket(socket_t sock) override;
    HandlerResponse cerceveyiDenetle(const httplib::Request &req, httplib::Response &res);
    void govdeyiOku(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &oku);
    void reddet(httplib::Response &res, int status, const std::string &mesaj);
    bool tlsAc(socket_t sock, SslPtr &ssl);

    std::size_t m_sinir;
    RetYazici m_retYaz;
    std::map<std::string, GovdeliIsleyici, std::less<>> m_postlar;
    size_t m_enCokIstek = CPPHTTPLIB_KEEPALIVE_MAX_COUNT; // requests per connection
    time_t m_keepAlive = CPPHTTPLIB_KEEPALIVE_TIMEOUT_SECOND;
    time_t m_okuma = CPPHTTPLIB_READ_TIMEOUT_SECOND;
    time_t m_yazma = CPPHTTPLIB_WRITE_TIMEOUT_SECOND;
    std::shared_ptr<const TlsBaglami> m_tls;
};

} // namespace appserver
