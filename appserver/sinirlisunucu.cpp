#include "appserver/sinirlisunucu.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <strings.h>

namespace appserver {
namespace {

using Saat = std::chrono::steady_clock;

// Set by a refusal, read once the reply is written; requests of one connection
// run on one pool thread, one after another.
thread_local bool t_bitir = false;

// How long a refused connection's remaining input is read and dropped.
constexpr auto bosaltmaSuresi = std::chrono::seconds(2);

int bekle(socket_t s, short olay, int ms)
{
    pollfd p { s, olay, 0 };
    for (;;) {
        const int r = ::poll(&p, 1, ms);
        if (r >= 0 || errno != EINTR)
            return r;
    }
}

void adresVer(socket_t s, bool uzak, std::string &ip, int &port)
{
    sockaddr_storage a {};
    socklen_t boy = sizeof a;
    const int r = uzak ? ::getpeername(s, reinterpret_cast<sockaddr *>(&a), &boy)
                       : ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &boy);
    if (r != 0)
        return;
    char ad[NI_MAXHOST], servis[NI_MAXSERV];
    if (::getnameinfo(reinterpret_cast<sockaddr *>(&a), boy, ad, sizeof ad, servis, sizeof servis,
                      NI_NUMERICHOST | NI_NUMERICSERV)
        == 0) {
        ip = ad;
        port = std::atoi(servis);
    }
}

// The socket of one connection as cpp-httplib reads it: time-outs on every
// wait, and a small buffer, since request lines and headers are read a byte at
// a time. With `ssl` the bytes go through TLS; its socket's own time-outs
// bound what TLS waits for beyond the first byte.
class SoketAkimi final : public httplib::Stream
{
public:
    SoketAkimi(socket_t s, time_t okuma, time_t yazma, SSL *ssl)
        : m_s(s)
        , m_ssl(ssl)
        , m_okumaMs(int(okuma * 1000))
        , m_yazmaMs(int(yazma * 1000))
    { }

    bool tampondaVar() const { return m_bas < m_son || tlsteVar(); }

    bool is_readable() const override { return tampondaVar() || bekle(m_s, POLLIN, m_okumaMs) > 0; }
    bool is_writable() const override { return bekle(m_s, POLLOUT, m_yazmaMs) > 0; }

    ssize_t read(char *ptr, size_t size) override
    {
        if (m_bas < m_son) {
            const size_t n = std::min(size, m_son - m_bas);
            std::memcpy(ptr, m_tampon + m_bas, n);
            m_bas += n;
            return ssize_t(n);
        }
        if (!tlsteVar() && bekle(m_s, POLLIN, m_okumaMs) <= 0)
            return -1;
        if (size >= sizeof m_tampon)
            return al(ptr, size);
        const ssize_t n = al(m_tampon, sizeof m_tampon);
        if (n <= 0)
            return n;
        const size_t k = std::min(size, size_t(n));
        std::memcpy(ptr, m_tampon, k);
        m_bas = k;
        m_son = size_t(n);
        return ssize_t(k);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        if (m_ssl) {
            const int n = SSL_write(m_ssl, ptr, int(std::min<size_t>(size, INT_MAX)));
            return n > 0 ? n : -1;
        }
        for (;;) {
            const ssize_t n = ::send(m_s, ptr, size, MSG_NOSIGNAL);
            if (n >= 0 || errno != EINTR)
                return n;
        }
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override { adresVer(m_s, true, ip, port); }
    void get_local_ip_and_port(std::string &ip, int &port) const override { adresVer(m_s, false, ip, port); }
    socket_t socket() const override { return m_s; }

private:
    bool tlsteVar() const { return m_ssl && SSL_pending(m_ssl) > 0; }

    ssize_t al(char *p, size_t n)
    {
        if (m_ssl) {
            const int r = SSL_read(m_ssl, p, int(std::min<size_t>(n, INT_MAX)));
            if (r > 0)
                return r;
            return SSL_get_error(m_ssl, r) == SSL_ERROR_ZERO_RETURN ? 0 : -1;
        }
        for (;;) {
            const ssize_t r = ::recv(m_s, p, n, 0);
            if (r >= 0 || errno != EINTR)
                return r;
        }
    }

    socket_t m_s;
    SSL *m_ssl;
    int m_okumaMs, m_yazmaMs;
    char m_tampon[CPPHTTPLIB_RECV_BUFSIZ];
    size_t m_bas = 0, m_son = 0;
};

// After a refusal: read and drop what the peer still sends, for a while, so
// that closing with unread input does not reset the reply away.
void bosalt(socket_t sock, const std::atomic<socket_t> &dinleyen)
{
    ::shutdown(sock, SHUT_WR);
    const auto son = Saat::now() + bosaltmaSuresi;
    char cop[16384];
    while (dinleyen != INVALID_SOCKET && Saat::now() < son && bekle(sock, POLLIN, 100) >= 0) {
        const ssize_t n = ::recv(sock, cop, sizeof cop, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            break;
    }
}

void kapat(socket_t sock)
{
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

bool esit(const std::string &a, const char *b)
{
    return ::strcasecmp(a.c_str(), b) == 0;
}

// A Content-Length as one decimal number, every copy of the header agreeing.
std::optional<unsigned long long> uzunluk(const httplib::Request &req)
{
    const std::string ilk = req.get_header_value("Content-Length");
    if (ilk.empty() || ilk.size() > 19
        || !std::all_of(ilk.begin(), ilk.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    for (size_t i = 1; i < req.get_header_value_count("Content-Length"); ++i)
        if (req.get_header_value("Content-Length", i) != ilk)
            return std::nullopt;
    return std::stoull(ilk);
}

} // namespace

SinirliSunucu::SinirliSunucu(std::size_t sinir, RetYazici retYaz)
    : m_sinir(sinir)
    , m_retYaz(std::move(retYaz))
{
    set_payload_max_length(sinir);
    set_pre_routing_handler(
        [this](const httplib::Request &req, httplib::Response &res) { return cerceveyiDenetle(req, res); });
    // Every request with a body comes here: the body is read within the limit,
    // and only then is the route looked up.
    const HandlerWithContentReader oku = [this](const httplib::Request &req, httplib::Response &res,
                                                const httplib::ContentReader &r) { govdeyiOku(req, res, r); };
    Post(".*", oku);
    Put(".*", oku);
    Patch(".*", oku);
    Delete(".*", oku);
}

void SinirliSunucu::postEkle(const std::string &yol, GovdeliIsleyici isleyici)
{
    m_postlar[yol] = std::move(isleyici);
}

const SinirliSunucu::GovdeliIsleyici *SinirliSunucu::postIsleyici(std::string_view yol) const
{
    const auto it = m_postlar.find(yol);
    return it == m_postlar.end() ? nullptr : &it->second;
}

SinirliSunucu &SinirliSunucu::set_keep_alive_timeout(time_t saniye)
{
    m_keepAlive = saniye;
    httplib::Server::set_keep_alive_timeout(saniye);
    return *this;
}

SinirliSunucu &SinirliSunucu::set_keep_alive_max_count(size_t sayi)
{
    m_enCokIstek = sayi;
    httplib::Server::set_keep_alive_max_count(sayi);
    return *this;
}

SinirliSunucu &SinirliSunucu::set_read_timeout(time_t saniye)
{
    m_okuma = saniye;
    httplib::Server::set_read_timeout(saniye, 0);
    return *this;
}

SinirliSunucu &SinirliSunucu::set_write_timeout(time_t saniye)
{
    m_yazma = saniye;
    httplib::Server::set_write_timeout(saniye, 0);
    return *this;
}

bool SinirliSunucu::kuyruguBuyut(int uzunluk)
{
    // listen() again on a listening socket only changes its backlog.
    return svr_sock_ != INVALID_SOCKET && ::listen(svr_sock_, uzunluk) == 0;
}

void SinirliSunucu::baglantiyiBitir()
{
    t_bitir = true;
}

void SinirliSunucu::reddet(httplib::Response &res, int status, const std::string &mesaj)
{
    m_retYaz(res, status, mesaj);
    res.set_header("Connection", "close");
    baglantiyiBitir();
}

httplib::Server::HandlerResponse SinirliSunucu::cerceveyiDenetle(const httplib::Request &req, httplib::Response &res)
{
    const std::string &m = req.method;
    if (req.has_header("Transfer-Encoding")) {
        // Only these methods get their chunked body read (and bounded) by the reader.
        const bool okunur = m == "POST" || m == "PUT" || m == "PATCH";
        if (req.get_header_value_count("Transfer-Encoding") != 1
            || !esit(req.get_header_value("Transfer-Encoding"), "chunked") || !okunur) {
            reddet(res, 400, "İstek gövdesinin aktarım kodlaması desteklenmiyor (yalnızca chunked)");
            return HandlerResponse::Handled;
        }
        return HandlerResponse::Unhandled;
    }
    if (req.has_header("Content-Length")) {
        const auto n = uzunluk(req);
        if (!n) {
            reddet(res, 400, "Content-Length geçersiz");
            return HandlerResponse::Handled;
        }
        if (*n > m_sinir) {
            reddet(res, 413, "İstek gövdesi çok büyük (en çok " + std::to_string(m_sinir / (1024 * 1024)) + " MiB)");
            return HandlerResponse::Handled;
        }
        return HandlerResponse::Unhandled;
    }
    if (m == "POST" || m == "PUT" || m == "PATCH" || m == "PRI") {
        reddet(res, 411, "İstek gövdesinin uzunluğu belirtilmeli: Content-Length ya da chunked aktarım");
        return HandlerResponse::Handled;
    }
    return HandlerResponse::Unhandled;
}

void SinirliSunucu::govdeyiOku(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &oku)
{
    std::string govde;
    if (req.has_header("Content-Length"))
        govde.reserve(std::min<size_t>(req.get_header_value<uint64_t>("Content-Length"), m_sinir));
    bool fazla = false;
    const bool tamam = oku([&](const char *p, size_t n) {
        if (n > m_sinir - govde.size()) {
            fazla = true;
            return false; // the rest stays unread
        }
        govde.append(p, n);
        return true;
    });
    if (fazla || res.status == 413) {
        reddet(res, 413, "İstek gövdesi çok büyük (en çok " + std::to_string(m_sinir / (1024 * 1024)) + " MiB)");
        return;
    }
    if (!tamam) {
        reddet(res, 400, "İstek gövdesi okunamadı");
        return;
    }
    const auto yol = req.method == "POST" ? m_postlar.find(req.path) : m_postlar.end();
    if (yol == m_postlar.end()) {
        res.status = 404; // worded by the port's error handler
        return;
    }
    yol->second(req, govde, res);
}

bool SinirliSunucu::tlsAc(socket_t sock, SslPtr &ssl)
{
    // The hello is awaited as a plain connection's first request is.
    const auto son = Saat::now() + std::chrono::seconds(m_keepAlive);
    int r = 0;
    while (r == 0 && svr_sock_ != INVALID_SOCKET && Saat::now() <= son)
        r = bekle(sock, POLLIN, 10);
    const TlsBaglami::Kabul k = r > 0 ? m_tls->kabulEt(sock, m_okuma, ssl) : TlsBaglami::Kabul::Basarisiz;
    if (k == TlsBaglami::Kabul::Tamam)
        return true;
    if (k == TlsBaglami::Kabul::DuzHttp) {
        // A client set up for plain HTTP learns why, in the port's own form.
        httplib::Response res;
        m_retYaz(res, 400, "Bu bağlantı noktası yalnızca TLS (https) ile bağlanılır");
        const std::string yanit = "HTTP/1.1 400 Bad Request\r\nContent-Type: " + res.get_header_value("Content-Type")
            + "\r\nContent-Length: " + std::to_string(res.body.size()) + "\r\nConnection: close\r\n\r\n" + res.body;
        ::send(sock, yanit.data(), yanit.size(), MSG_NOSIGNAL);
        bosalt(sock, svr_sock_);
    }
    kapat(sock);
    return false;
}

bool SinirliSunucu::process_and_close_socket(socket_t sock)
{
    SslPtr ssl;
    if (m_tls && !tlsAc(sock, ssl))
        return false;
    SoketAkimi akim(sock, m_okuma, m_yazma, ssl.get());
    bool sonuc = false;
    bool bitir = false;
    for (size_t kalan = m_enCokIstek; kalan > 0 && !bitir; --kalan) {
        // The next request, waited for in short steps so that stop() is not held up.
        const auto son = Saat::now() + std::chrono::seconds(m_keepAlive);
        bool geldi = akim.tampondaVar();
        while (!geldi && svr_sock_ != INVALID_SOCKET) {
            const int r = bekle(sock, POLLIN, 10);
            if (r < 0 || (r == 0 && Saat::now() > son))
                break;
            geldi = r > 0;
        }
        if (!geldi)
            break;
        t_bitir = false;
        bool kapandi = false;
        sonuc = process_request(akim, kalan == 1, kapandi, nullptr);
        bitir = !sonuc || kapandi || t_bitir;
    }
    if (ssl)
        SSL_shutdown(ssl.get()); // one close_notify; the peer's is not awaited
    if (t_bitir)
        bosalt(sock, svr_sock_);
    t_bitir = false;
    ssl.reset();
    kapat(sock);
    return sonuc;
}

} // namespace appserver
