#pragma once
// A loopback relay between the client and a server that misbehaves on demand:
// it forwards HTTP/1.1 requests and replies unchanged, except for the requests
// a rule names, whose reply it delays, cuts, resets, rewrites or trickles.
//
//   ArizaRolesi role(sunucu->port());
//   role.kur({ "SiparisKaydet", ArizaRolesi::Ariza::YanitiYut });
//   ... the client talks to role.port() ...
//   EXPECT_EQ(role.uygulanan(), 1);
//
// Every client connection gets its own server connection, so a kept-alive
// connection is kept on both sides. Blocking sockets in threads of its own:
// the relay goes on answering while the test's thread waits in the client.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class ArizaRolesi
{
public:
    enum class Ariza {
        Gecikme, // the reply after `ms` ms
        UlasmadanKapat, // the request never reaches the server; the connection is closed
        YanitiYut, // the server answers, the client's connection is closed without the reply
        YanitOrtasindaKes, // the reply's head and half its body, then closed
        Sifirla, // the server answers, the client's connection is reset (RST)
        BoyUyusmaz, // the first value of "values" (a stream's out size) one more than it is
        BozukJson, // a 200 reply whose body is cut JSON
        HtmlSayfa, // a 502 of a proxy: an HTML page
        Damla, // the reply 256 bytes every `ms` ms
    };
    struct Kural
    {
        std::string hedef; // a method ("SiparisKaydet") or the path's last part ("handshake", "poll")
        Ariza ariza;
        int kez = 1; // how many matching requests it takes; -1: all
        int ms = 0;
    };

    explicit ArizaRolesi(uint16_t hedefPort)
        : m_hedef(hedefPort)
    {
        m_dinle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int bir = 1;
        ::setsockopt(m_dinle, SOL_SOCKET, SO_REUSEADDR, &bir, sizeof bir);
        sockaddr_in a = adres(0);
        socklen_t uz = sizeof a;
        if (m_dinle < 0 || ::bind(m_dinle, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
            || ::listen(m_dinle, 64) != 0 || ::getsockname(m_dinle, reinterpret_cast<sockaddr *>(&a), &uz) != 0)
            throw std::runtime_error("relay cannot listen");
        m_port = ntohs(a.sin_port);
        m_kabul = std::thread([this] { kabulEt(); });
    }
    ~ArizaRolesi()
    {
        m_dur = true;
        m_kabul.join();
        ::close(m_dinle);
        std::list<Baglanti> b;
        {
            std::lock_guard l(m_kilit);
            for (Baglanti &x : m_baglantilar) {
                ::shutdown(x.istemci, SHUT_RDWR);
                if (x.sunucu >= 0)
                    ::shutdown(x.sunucu, SHUT_RDWR);
            }
            b.swap(m_baglantilar);
        }
        for (Baglanti &x : b)
            x.is.join();
    }
    ArizaRolesi(const ArizaRolesi &) = delete;
    ArizaRolesi &operator=(const ArizaRolesi &) = delete;

    uint16_t port() const { return m_port; }
    // A restarted server: new connections go to its port.
    void setHedefPort(uint16_t p) { m_hedef = p; }

    void kur(Kural k)
    {
        std::lock_guard l(m_kilit);
        m_kurallar.push_back(std::move(k));
    }
    void temizle()
    {
        std::lock_guard l(m_kilit);
        m_kurallar.clear();
    }
    // How many requests a rule has taken so far.
    int uygulanan() const { return m_uygulanan; }
    // Requests forwarded to the server (a rule's included when it forwards).
    int iletilen() const { return m_iletilen; }

private:
    struct Baglanti
    {
        int istemci = -1;
        int sunucu = -1;
        std::thread is;
    };
    struct Mesaj
    {
        std::string bas; // start line and headers, with the blank line
        std::string govde; // decoded when it came chunked
        std::string yol;
        bool kapanis = false; // "Connection: close"
    };

    static sockaddr_in adres(uint16_t port)
    {
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    void kabulEt()
    {
        while (!m_dur) {
            pollfd p { m_dinle, POLLIN, 0 };
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept4(m_dinle, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            int bir = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
            std::lock_guard l(m_kilit);
            Baglanti &b = m_baglantilar.emplace_back();
            b.istemci = fd;
            b.is = std::thread([this, &b] { aktar(b); });
        }
    }

    // Reads from fd into buf until `n` bytes are there; false at the end of the stream or when stopping.
    bool doldur(int fd, std::string &buf, std::size_t n)
    {
        char parca[65536];
        while (buf.size() < n) {
            pollfd p { fd, POLLIN, 0 };
            const int r = ::poll(&p, 1, 50);
            if (m_dur)
                return false;
            if (r <= 0)
                continue;
            const ssize_t k = ::recv(fd, parca, sizeof parca, 0);
            if (k <= 0)
                return false;
            buf.append(parca, std::size_t(k));
        }
        return true;
    }

    static std::string kucuk(std::string s)
    {
        for (char &c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    static std::optional<std::string> baslik(const std::string &bas, const std::string &ad)
    {
        const std::string k = kucuk(bas);
        const std::size_t i = k.find("\r\n" + ad + ":");
        if (i == std::string::npos)
            return std::nullopt;
        std::size_t b = i + 3 + ad.size();
        const std::size_t e = bas.find("\r\n", b);
        while (b < e && bas[b] == ' ')
            ++b;
        return bas.substr(b, e - b);
    }

    // One HTTP message from fd (with what was read beyond the last one in `artik`).
    // A reply without length or chunking runs to the end of the stream.
    bool oku(int fd, std::string &artik, Mesaj &m, bool yanit)
    {
        std::size_t son;
        while ((son = artik.find("\r\n\r\n")) == std::string::npos)
            if (!doldur(fd, artik, artik.size() + 1))
                return false;
        m.bas = artik.substr(0, son + 4);
        artik.erase(0, son + 4);
        const std::size_t b1 = m.bas.find(' ');
        m.yol = m.bas.substr(b1 + 1, m.bas.find(' ', b1 + 1) - b1 - 1);
        m.kapanis = kucuk(baslik(m.bas, "connection").value_or("")) == "close";
        m.govde.clear();
        if (const auto uz = baslik(m.bas, "content-length")) {
            const std::size_t n = std::stoul(*uz);
            if (!doldur(fd, artik, n))
                return false;
            m.govde = artik.substr(0, n);
            artik.erase(0, n);
        } else if (kucuk(baslik(m.bas, "transfer-encoding").value_or("")) == "chunked") {
            for (;;) {
                std::size_t sat;
                while ((sat = artik.find("\r\n")) == std::string::npos)
                    if (!doldur(fd, artik, artik.size() + 1))
                        return false;
                const std::size_t n = std::stoul(artik.substr(0, sat), nullptr, 16);
                if (!doldur(fd, artik, sat + 2 + n + 2))
                    return false;
                m.govde += artik.substr(sat + 2, n);
                artik.erase(0, sat + 2 + n + 2);
                if (n == 0)
                    break;
            }
            // Sent on with a length: the relay rewrites bodies anyway.
            m.bas = ustBasligiDegistir(m.bas, "transfer-encoding", std::nullopt);
            m.bas = ustBasligiDegistir(m.bas, "content-length", std::to_string(m.govde.size()));
        } else if (yanit) {
            while (doldur(fd, artik, artik.size() + 1)) { }
            m.govde.swap(artik);
            artik.clear();
        }
        return true;
    }

    static std::string ustBasligiDegistir(const std::string &bas, const std::string &ad,
                                          const std::optional<std::string> &deger)
    {
        std::string sonuc;
        std::size_t i = 0;
        for (;;) {
            const std::size_t e = bas.find("\r\n", i);
            const std::string satir = bas.substr(i, e - i);
            if (satir.empty())
                break;
            if (kucuk(satir.substr(0, ad.size() + 1)) != ad + ":")
                sonuc += satir + "\r\n";
            i = e + 2;
        }
        if (deger)
            sonuc += ad + ": " + *deger + "\r\n";
        return sonuc + "\r\n";
    }

    static bool yaz(int fd, std::string_view s)
    {
        while (!s.empty()) {
            const ssize_t k = ::send(fd, s.data(), s.size(), MSG_NOSIGNAL);
            if (k <= 0)
                return false;
            s.remove_prefix(std::size_t(k));
        }
        return true;
    }

    std::optional<Kural> kuralBul(const Mesaj &istek)
    {
        std::lock_guard l(m_kilit);
        for (Kural &k : m_kurallar) {
            if (k.kez == 0)
                continue;
            const bool yol = istek.yol.size() > k.hedef.size()
                && istek.yol.compare(istek.yol.size() - k.hedef.size() - 1, std::string::npos, "/" + k.hedef) == 0;
            const bool komut = istek.govde.find("TServerMethods1." + k.hedef + "\"") != std::string::npos;
            if (yol || komut) {
                if (k.kez > 0)
                    --k.kez;
                ++m_uygulanan;
                return k;
            }
        }
        return std::nullopt;
    }

    static std::string yanitYap(const std::string &durum, const std::string &tur, const std::string &govde)
    {
        return "HTTP/1.1 " + durum + "\r\nContent-Type: " + tur + "\r\nContent-Length: " + std::to_string(govde.size())
            + "\r\n\r\n" + govde;
    }

    static void sifirla(int fd)
    {
        linger l { 1, 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        ::shutdown(fd, SHUT_RDWR);
    }

    void aktar(Baglanti &b)
    {
        std::string istemciArtik, sunucuArtik;
        Mesaj istek, yanit;
        while (!m_dur && oku(b.istemci, istemciArtik, istek, false)) {
            const std::optional<Kural> k = kuralBul(istek);
            const Ariza a = k ? k->ariza : Ariza::Gecikme;
            if (k && a == Ariza::UlasmadanKapat)
                break;
            if (b.sunucu < 0) {
                const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_in sa = adres(m_hedef);
                {
                    std::lock_guard l(m_kilit);
                    b.sunucu = fd;
                }
                // A server that is down: the client sees its connection closed.
                if (::connect(fd, reinterpret_cast<const sockaddr *>(&sa), sizeof sa) != 0)
                    break;
            }
            ++m_iletilen;
            if (!yaz(b.sunucu, istek.bas + istek.govde) || !oku(b.sunucu, sunucuArtik, yanit, true))
                break;
            std::string govde = yanit.govde;
            if (!k) {
                if (!yaz(b.istemci, yanit.bas + govde) || yanit.kapanis)
                    break;
                continue;
            }
            switch (a) {
            case Ariza::Gecikme:
                for (int i = 0; i < k->ms / 10 && !m_dur; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (!yaz(b.istemci, yanit.bas + govde))
                    goto son;
                break;
            case Ariza::UlasmadanKapat:
            case Ariza::YanitiYut:
                goto son;
            case Ariza::Sifirla:
                sifirla(b.istemci);
                goto son;
            case Ariza::YanitOrtasindaKes:
                yaz(b.istemci, yanit.bas + govde.substr(0, govde.size() / 2));
                goto son;
            case Ariza::BoyUyusmaz: {
                const std::size_t i = govde.find("\"values\":[");
                if (i != std::string::npos) {
                    const std::size_t s = i + 10;
                    std::size_t e = s;
                    while (e < govde.size() && std::isdigit(static_cast<unsigned char>(govde[e])))
                        ++e;
                    if (e > s)
                        govde.replace(s, e - s, std::to_string(std::stoll(govde.substr(s, e - s)) + 1));
                }
                if (!yaz(b.istemci,
                         ustBasligiDegistir(yanit.bas, "content-length", std::to_string(govde.size())) + govde))
                    goto son;
                break;
            }
            case Ariza::BozukJson:
                if (!yaz(b.istemci, yanitYap("200 OK", "application/json", govde.substr(0, govde.size() / 2))))
                    goto son;
                break;
            case Ariza::HtmlSayfa:
                if (!yaz(b.istemci,
                         yanitYap("502 Bad Gateway", "text/html",
                                  "<html><head><title>502 Bad Gateway</title></head><body><h1>Bad "
                                  "Gateway</h1></body></html>")))
                    goto son;
                break;
            case Ariza::Damla: {
                const std::string hepsi = yanit.bas + govde;
                for (std::size_t i = 0; i < hepsi.size() && !m_dur; i += 256) {
                    if (!yaz(b.istemci, std::string_view(hepsi).substr(i, 256)))
                        goto son;
                    std::this_thread::sleep_for(std::chrono::milliseconds(k->ms));
                }
                break;
            }
            }
            if (yanit.kapanis)
                break;
        }
    son:
        std::lock_guard l(m_kilit);
        ::close(b.istemci);
        if (b.sunucu >= 0)
            ::close(b.sunucu);
        b.istemci = b.sunucu = -1;
    }

    std::atomic<uint16_t> m_hedef;
    uint16_t m_port = 0;
    int m_dinle = -1;
    std::atomic<bool> m_dur { false };
    std::thread m_kabul;
    std::mutex m_kilit;
    std::list<Baglanti> m_baglantilar;
    std::vector<Kural> m_kurallar;
    std::atomic<int> m_uygulanan { 0 };
    std::atomic<int> m_iletilen { 0 };
};
