// Request bodies at the server, framed every way a peer can frame them, over
// raw loopback sockets: the size limit holds for each, and a body the server
// will not read to its end is answered at once with the protocol's error body.
#include "sunucufixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string_view>

namespace json = boost::json;
using namespace std::chrono_literals;

namespace {

using Saat = std::chrono::steady_clock;

struct HamCevap
{
    int status = 0; // 0: no complete reply in time
    std::string basliklar; // header lines, lower case
    std::string govde;
    bool kapandi = false; // the server ended the connection after the reply
};

// One TCP connection spoken to byte by byte; every wait is bounded.
class HamBaglanti
{
public:
    explicit HamBaglanti(int port)
    {
        m_s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(port));
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        const timeval sure { 10, 0 }; // a send that cannot go on fails rather than hangs
        ::setsockopt(m_s, SOL_SOCKET, SO_SNDTIMEO, &sure, sizeof sure);
        m_bagli = ::connect(m_s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    }
    ~HamBaglanti() { ::close(m_s); }
    bool bagli() const { return m_bagli; }

    // False once the peer takes no more.
    bool gonder(std::string_view v)
    {
        while (!v.empty()) {
            const ssize_t n = ::send(m_s, v.data(), v.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            v.remove_prefix(size_t(n));
        }
        return true;
    }

    // Whether a reply has begun to arrive, without waiting.
    bool cevapVar()
    {
        pollfd p { m_s, POLLIN, 0 };
        return ::poll(&p, 1, 0) > 0;
    }

    // One reply (with a Content-Length, as this server writes them), then
    // whether the connection ends within `kapanis`.
    HamCevap cevap(std::chrono::milliseconds sure, std::chrono::milliseconds kapanis = 0ms)
    {
        HamCevap c;
        const auto son = Saat::now() + sure;
        size_t bas = std::string::npos, boy = 0;
        while (true) {
            if (bas == std::string::npos && (bas = m_gelen.find("\r\n\r\n")) != std::string::npos) {
                bas += 4;
                c.basliklar = m_gelen.substr(0, bas);
                for (char &ch : c.basliklar)
                    ch = char(std::tolower(static_cast<unsigned char>(ch)));
                const size_t u = c.basliklar.find("content-length:");
                boy = u == std::string::npos ? 0 : std::stoul(c.basliklar.substr(u + 15));
            }
            if (bas != std::string::npos && m_gelen.size() >= bas + boy)
                break;
            if (!oku(son))
                return c;
        }
        if (m_gelen.compare(0, 9, "HTTP/1.1 ") == 0)
            c.status = std::stoi(m_gelen.substr(9, 3));
        c.govde = m_gelen.substr(bas, boy);
        m_gelen.erase(0, bas + boy);
        if (kapanis > 0ms) {
            const auto k = Saat::now() + kapanis;
            while (m_gelen.empty() && !m_eof && oku(k)) { }
            c.kapandi = m_gelen.empty() && m_eof;
        }
        return c;
    }

private:
    // More bytes before `son`; false on time-out or end of stream.
    bool oku(Saat::time_point son)
    {
        const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now()).count();
        pollfd p { m_s, POLLIN, 0 };
        if (kalan <= 0 || ::poll(&p, 1, int(kalan)) <= 0)
            return false;
        char t[65536];
        const ssize_t n = ::recv(m_s, t, sizeof t, 0);
        if (n <= 0) {
            m_eof = true;
            return false;
        }
        m_gelen.append(t, size_t(n));
        return true;
    }

    int m_s = -1;
    bool m_bagli = false;
    bool m_eof = false;
    std::string m_gelen;
};

std::string parca(std::string_view v)
{
    char boy[24];
    std::snprintf(boy, sizeof boy, "%zx\r\n", v.size());
    return boy + std::string(v) + "\r\n";
}

const std::string sonParca = "0\r\n\r\n";

std::string basliklar(const char *yol, const std::string &oturum, const std::string &ek)
{
    return std::string("POST ") + yol + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        + (oturum.empty() ? "" : "Tsm-Session: " + oturum + "\r\n") + ek + "\r\n";
}

// A valid call padded with a member the server ignores to exactly `boy` bytes.
std::string dolguluCagri(size_t boy)
{
    const std::string bas = R"({"command":"TServerMethods1.TeslimVer","params":[],"dolgu":")", son = R"("})";
    return bas + std::string(boy - bas.size() - son.size(), 'A') + son;
}

constexpr size_t sinir = 8 * 1024 * 1024;

// Sends `govde` in chunks of 64 KiB, stopping early once the server answers.
void parcaParcaGonder(HamBaglanti &b, std::string_view govde)
{
    for (size_t i = 0; i < govde.size(); i += 65536)
        if (b.cevapVar() || !b.gonder(parca(govde.substr(i, 65536))))
            return;
    if (!b.cevapVar())
        b.gonder(sonParca);
}

std::string hataSinifi(const HamCevap &c)
{
    json::error_code ec;
    const json::value v = json::parse(c.govde, ec);
    if (ec || !v.is_object() || !v.get_object().contains("error"))
        return "(no error body: " + c.govde.substr(0, 200) + ")";
    return std::string(v.at("error").at("class").as_string());
}

} // namespace

using GovdeSiniri = SunucuTesti;

TEST_F(GovdeSiniri, ChunkedBodyPastTheLimitIsCutOffAndRefused)
{
    for (const size_t boy : { size_t(9 * 1024 * 1024), sinir + 1 }) {
        SCOPED_TRACE(boy);
        HamBaglanti b(m_server->port());
        ASSERT_TRUE(b.bagli());
        ASSERT_TRUE(b.gonder(basliklar("/datasnap/call", m_oturum, "Transfer-Encoding: chunked\r\n")));
        parcaParcaGonder(b, dolguluCagri(boy));
        const HamCevap c = b.cevap(10s, 5s);
        EXPECT_EQ(c.status, 413);
        EXPECT_EQ(hataSinifi(c), "EProtocolError");
        EXPECT_NE(c.govde.find("çok büyük"), std::string::npos) << c.govde;
        EXPECT_TRUE(c.kapandi); // the rest of the body is never taken for a request
    }
}

TEST_F(GovdeSiniri, ChunkedBodyAtTheLimitIsRead)
{
    HamBaglanti b(m_server->port());
    ASSERT_TRUE(b.bagli());
    ASSERT_TRUE(b.gonder(basliklar("/datasnap/call", m_oturum, "Transfer-Encoding: chunked\r\n")));
    parcaParcaGonder(b, dolguluCagri(sinir));
    const HamCevap c = b.cevap(10s);
    EXPECT_EQ(c.status, 200) << c.govde.substr(0, 200);
}

// The refusal comes as soon as the limit is passed: a server that read the
// whole body would still be waiting for its end here.
TEST_F(GovdeSiniri, ChunkedBodyIsRefusedWithoutWaitingForItsEnd)
{
    HamBaglanti b(m_server->port());
    ASSERT_TRUE(b.bagli());
    ASSERT_TRUE(b.gonder(basliklar("/datasnap/call", m_oturum, "Transfer-Encoding: chunked\r\n")));
    const std::string blok(65536, 'A');
    bool hepsi = true;
    for (size_t gonderilen = 0; gonderilen <= sinir && hepsi; gonderilen += blok.size())
        hepsi = b.gonder(parca(blok));
    const auto once = Saat::now();
    const HamCevap c = b.cevap(5s, 5s); // no last chunk is ever sent
    EXPECT_EQ(c.status, 413);
    EXPECT_EQ(hataSinifi(c), "EProtocolError");
    EXPECT_TRUE(c.kapandi);
    EXPECT_LT(Saat::now() - once, 5s);
}

TEST_F(GovdeSiniri, SmallChunkedCallsAreAnsweredOnOneConnection)
{
    HamBaglanti b(m_server->port());
    ASSERT_TRUE(b.bagli());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string govde = R"({"command":"TServerMethods1.KargolarVer","params":[1]})";
        ASSERT_TRUE(b.gonder(basliklar("/datasnap/call", m_oturum, "Transfer-Encoding: chunked\r\n")
                             + parca(govde.substr(0, 20)) + parca(govde.substr(20)) + sonParca));
        const HamCevap c = b.cevap(10s);
        ASSERT_EQ(c.status, 200) << c.govde;
        json::error_code ec;
        const json::value v = json::parse(c.govde, ec);
        ASSERT_FALSE(ec) << c.govde;
        EXPECT_GE(satirlar(v.at("values").at(0)).size(), 2u); // the cargo companies of kind 1
    }
}

TEST_F(GovdeSiniri, BodiesThatCannotBeMeasuredAreRefusedAtOnce)
{
    const std::string cagri = R"({"command":"TServerMethods1.TeslimVer","params":[]})";
    struct Durum
    {
        const char *neden;
        std::string istek; // the body or its start, never its end
        int status;
    };
    const Durum durumlar[] = {
        { "neither a length nor chunking", basliklar("/datasnap/call", m_oturum, "") + cagri, 411 },
        { "Content-Length over the limit, body not sent",
          basliklar("/datasnap/call", m_oturum, "Content-Length: 9437184\r\n") + cagri, 413 },
        { "Content-Length far beyond", basliklar("/datasnap/call", m_oturum, "Content-Length: 99999999999999\r\n"),
          413 },
        { "Content-Length not a number", basliklar("/datasnap/call", m_oturum, "Content-Length: 12abc\r\n") + cagri,
          400 },
        { "two Content-Lengths that differ",
          basliklar("/datasnap/call", m_oturum, "Content-Length: 52\r\nContent-Length: 10\r\n") + cagri, 400 },
        { "a transfer coding other than chunked",
          basliklar("/datasnap/call", m_oturum, "Transfer-Encoding: gzip, chunked\r\n") + cagri, 400 },
        { "no length at another address", basliklar("/datasnap/handshake", "", "") + R"({"protocol": 1})", 411 },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.neden);
        HamBaglanti b(m_server->port());
        ASSERT_TRUE(b.bagli());
        ASSERT_TRUE(b.gonder(d.istek));
        const auto once = Saat::now();
        const HamCevap c = b.cevap(3s, 3s); // the connection stays open on our side
        EXPECT_EQ(c.status, d.status) << c.govde;
        EXPECT_EQ(hataSinifi(c), "EProtocolError");
        EXPECT_NE(c.basliklar.find("connection: close"), std::string::npos) << c.basliklar;
        EXPECT_TRUE(c.kapandi);
        EXPECT_LT(Saat::now() - once, 3s);
    }
    EXPECT_EQ(cagir("TeslimVer", {}).status, 200); // still serving
}

TEST_F(GovdeSiniri, ContentLengthBodiesStillWork)
{
    const std::string cagri = R"({"command":"TServerMethods1.TeslimVer","params":[]})";
    HamBaglanti b(m_server->port());
    ASSERT_TRUE(b.bagli());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(b.gonder(
            basliklar("/datasnap/call", m_oturum, "Content-Length: " + std::to_string(cagri.size()) + "\r\n") + cagri));
        const HamCevap c = b.cevap(10s);
        EXPECT_EQ(c.status, 200) << c.govde;
    }
    EXPECT_EQ(postJson("/datasnap/call", dolguluCagri(sinir), m_oturum).status, 200);
    EXPECT_EQ(postJson("/datasnap/call", dolguluCagri(sinir + 1), m_oturum).status, 413);
}

// The web port holds its bodies the same way, answering in plain text.
TEST_F(GovdeSiniri, WebPortBoundsTheFormPostToo)
{
    const std::string form = "carino=0&kullanici=A&id=B&ad=%C3%87";
    auto istek = [](const std::string &ek) {
        return "POST /formmailgonder.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\n"
            + ek + "\r\n";
    };
    {
        HamBaglanti b(m_server->webPort());
        ASSERT_TRUE(b.gonder(istek("Content-Length: " + std::to_string(form.size()) + "\r\n") + form));
        const HamCevap c = b.cevap(5s);
        EXPECT_EQ(c.status, 200);
        EXPECT_NE(c.govde.find("İsteğiniz alındı"), std::string::npos);
    }
    {
        HamBaglanti b(m_server->webPort());
        ASSERT_TRUE(b.gonder(istek("Transfer-Encoding: chunked\r\n") + parca(form) + sonParca));
        EXPECT_EQ(b.cevap(5s).status, 200);
    }
    {
        HamBaglanti b(m_server->webPort());
        ASSERT_TRUE(b.gonder(istek("") + form));
        const HamCevap c = b.cevap(3s, 3s);
        EXPECT_EQ(c.status, 411);
        EXPECT_NE(c.basliklar.find("text/plain"), std::string::npos);
        EXPECT_TRUE(c.kapandi);
    }
    {
        HamBaglanti b(m_server->webPort());
        ASSERT_TRUE(b.gonder(istek("Transfer-Encoding: chunked\r\n")));
        const std::string blok(65536, 'x');
        for (int i = 0; i < 20 && !b.cevapVar(); ++i)
            b.gonder(parca(blok));
        const HamCevap c = b.cevap(5s, 5s);
        EXPECT_EQ(c.status, 413);
        EXPECT_TRUE(c.kapandi);
    }
}
