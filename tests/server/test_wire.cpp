// The handshake and the transport of a connection against a fake server.
#include "fakeserver.h"

#include "platform/wire/wireerror.h"
#include "server/connection.h"

#include <gtest/gtest.h>

#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace json = boost::json;

namespace {

// Builds an unopened connection to loopback on the given port; every other parameter keeps the
// defaults that DesignTimeSettingsAndClone checks.
std::unique_ptr<Connection> connectionTo(int port)
{
    auto c = std::make_unique<Connection>();
    c->setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    c->setParam(QStringLiteral("Port"), QString::number(port));
    return c;
}

// A loopback socket that listens but never answers; -1 when it cannot be made.
struct SilentListener
{
    int fd = -1;
    int port = 0;
    SilentListener()
    {
        // Binding to port 0 lets the system choose a free port, and getsockname reads back which
        // one it chose. If any step fails, port stays 0, which the test asserts against.
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&a), len) != 0 || ::listen(fd, 4) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            return;
        // sin_port is in network byte order.
        port = ntohs(a.sin_port);
    }
    // Closing frees the port, so ClosedPortAndBadSettingsFailToOpen gets a port that nothing
    // listens on.
    ~SilentListener()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

TEST(Connection, DesignTimeSettingsAndClone)
{
    Connection c;
    const std::pair<const char *, const char *> expected[] = {
        { "ConnectionName", "DataSnapCONNECTION" },
        { "DriverName", "DataSnap" },
        { "CommunicationProtocol", "tcp/ip" },
        { "Port", "9090" },
        { "DatasnapContext", "datasnap/" },
        { "DSProxyPort", "8090" },
        { "Filters", "{}" },
        { "LoginPrompt", "False" },
    };
    for (const auto &[name, value] : expected)
        EXPECT_EQ(c.param(QLatin1String(name)), QLatin1String(value)) << name;
    // An unknown parameter reads as an empty string rather than failing.
    EXPECT_TRUE(c.param(QStringLiteral("Yok")).isEmpty());

    c.setParam(QStringLiteral("HostName"), QStringLiteral("sunucu.example"));
    // The clone carries the parameters, including the host set just above, but it starts closed.
    const auto copy = c.clone();
    EXPECT_EQ(copy->params(), c.params());
    EXPECT_FALSE(copy->isOpen());

    const wire::Timeouts t;
    EXPECT_EQ(t.connect, std::chrono::seconds(3));
    EXPECT_EQ(t.handshakeRead, std::chrono::seconds(5));
    EXPECT_EQ(t.call, std::chrono::seconds(60));
}

TEST(Connection, HandshakeOpensASessionAndCallsReuseOneTcpConnection)
{
    FakeServer server;
    auto c = connectionTo(server.port);
    c->open();
    ASSERT_TRUE(c->isOpen());
    EXPECT_EQ(c->session()->sessionId(), "oturum-1");
    ASSERT_EQ(server.handshakeBodies.size(), 1u);
    EXPECT_EQ(server.handshakeBodies[0], json::parse(R"({"protocol":1,"client":"TarnevoOto"})"));

    // With the fake server's default reply, each call returns an empty result, and the server
    // records the session each call presents.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(c->session()->call("TServerMethods1.X", {}).empty());
    // Seven calls give seven records, and each one carries the id that the handshake handed out.
    ASSERT_EQ(server.sessions.size(), 7u);
    for (const auto &s : server.sessions)
        EXPECT_EQ(s, "oturum-1");
    // The handshake and every call came over the same client port.
    for (int p : server.remotePorts)
        EXPECT_EQ(p, server.remotePorts.front());

    // After closing, the connection holds no session.
    c->close();
    EXPECT_FALSE(c->isOpen());
    EXPECT_EQ(c->session(), nullptr);
}

TEST(Connection, HandshakeRejected)
{
    struct Case
    {
        const char *why;
        int status;
        const char *body;
    };
    // Each reply here must be refused: another server name, a protocol other than the number 1, a
    // missing session or one containing CR LF, a body that is not JSON, and error statuses.
    const Case cases[] = {
        { "another server", 200, R"({"server":"TServerMethods2","protocol":1,"session":"s"})" },
        { "another version", 200, R"({"server":"TServerMethods1","protocol":2,"session":"s"})" },
        { "version as text", 200, R"({"server":"TServerMethods1","protocol":"1","session":"s"})" },
        { "no session", 200, R"({"server":"TServerMethods1","protocol":1})" },
        { "session with a line break", 200, R"({"server":"TServerMethods1","protocol":1,"session":"a\r\nX: y"})" },
        { "not JSON", 200, "<html>" },
        { "error reply", 500, R"({"error":{"class":"EServerError","message":"Bakımda"}})" },
        { "not found", 404, "yok" },
    };
    for (const Case &k : cases) {
        // Each case gets a fresh server, so no reply setting carries over from the case before.
        FakeServer server;
        server.handshakeStatus = k.status;
        server.handshakeBody = k.body;
        auto c = connectionTo(server.port);
        EXPECT_THROW(c->open(), wire::WireError) << k.why;
        EXPECT_FALSE(c->isOpen()) << k.why;
    }
}

TEST(Connection, NoAnswerFailsWithinTheReadTimeout)
{
    SilentListener silent;
    ASSERT_GT(silent.port, 0);
    auto c = connectionTo(silent.port);
    // Every timeout is cut to 300 ms. The listener's backlog lets the connect succeed, so the
    // failure must come from a read that never gets an answer. The 3-second bound sits below the
    // default 5-second handshake read, so the test shows the set value is the one used.
    c->setTimeouts({ std::chrono::milliseconds(300), std::chrono::milliseconds(300), std::chrono::milliseconds(300) });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(c->open(), wire::TransportError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(c->isOpen());
}

TEST(Connection, ClosedPortAndBadSettingsFailToOpen)
{
    // The listener closes at the end of this block, so the port it held refuses connections.
    int closedPort;
    {
        SilentListener l;
        closedPort = l.port;
    }
    auto c = connectionTo(closedPort);
    EXPECT_THROW(c->open(), wire::TransportError);

    // An empty, non-numeric, zero or above-65535 port fails with a transport error, not with an
    // attempt to connect.
    for (const char *port : { "", "abc", "0", "70000" }) {
        c->setParam(QStringLiteral("Port"), QLatin1String(port));
        EXPECT_THROW(c->open(), wire::TransportError) << port;
    }
    EXPECT_FALSE(c->isOpen());
}

TEST(Connection, ErrorRepliesAndMalformedReplies)
{
    FakeServer server;
    auto c = connectionTo(server.port);
    c->open();

    // The next call gets this reply; a 500 status with an error object becomes a RemoteError that
    // carries the class and the message.
    server.reply(R"({"error":{"class":"EServerError","message":"Veritabanı hatası: kilitli"}})", 500);
    try {
        c->session()->call("TServerMethods1.SepetVer2", {});
        ADD_FAILURE() << "no error";
    } catch (const wire::RemoteError &e) {
        EXPECT_EQ(e.className(), QStringLiteral("EServerError"));
        EXPECT_EQ(e.text(), QStringLiteral("Veritabanı hatası: kilitli"));
    }

    // Replies with no usable result: a failed status with a non-JSON body, an array, an object
    // without values, values as a number, and an error that is not an object. Each must raise a
    // TransportError whose text names the HTTP status.
    const std::pair<int, const char *> malformed[] = { { 502, "Bad Gateway" },
                                                       { 200, "[1]" },
                                                       { 200, R"({"x":1})" },
                                                       { 200, R"({"values":3})" },
                                                       { 401, R"({"error":"x"})" } };
    for (const auto &[status, body] : malformed) {
        server.reply(body, status);
        try {
            c->session()->call("TServerMethods1.SepetVer2", {});
            ADD_FAILURE() << body;
        } catch (const wire::TransportError &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("HTTP %1").arg(status))) << e.what();
        }
    }
}

// The identity goes with every handshake, and a kept-open connection the server
// closed between two calls is replaced without losing or repeating the call.
TEST(Connection, IdentityTravelsAndAClosedKeptOpenConnectionIsReplaced)
{
    FakeServer server;
    // With this setting the server has closed its kept-open connection by the time of each call,
    // as the sleeps below rely on.
    server.keepAlive(0);
    auto c = connectionTo(server.port);
    // Machine, user and password; the clone's handshake body shows that the identity is copied
    // with it.
    c->setIdentity({ "MAKINE-1", 7, "gizli" });
    auto klon = c->clone();
    ASSERT_NO_THROW(klon->open());
    for (int i = 0; i < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150)); // the server has closed by now
        ASSERT_NO_THROW(klon->session()->call("TServerMethods1.SiparisKaydet", json::array { i }));
    }
    // Replacing the closed TCP connection does not repeat the handshake: both calls use the
    // session from the first one.
    EXPECT_EQ(server.handshakes, 1);
    ASSERT_EQ(server.calls.size(), 2u); // each call reached the server once
    // The handshake and each call arrive on three separate client ports.
    EXPECT_EQ(server.remotePorts.size(), 3u);
    EXPECT_NE(server.remotePorts[1], server.remotePorts[2]); // on fresh connections
    EXPECT_EQ(server.handshakeBodies.at(0),
              json::parse(R"({"protocol":1,"client":"TarnevoOto","machine":"MAKINE-1","user":7,"password":"gizli"})"));

    // With user 0 and an empty password, the body leaves out both fields.
    c->setIdentity({ "MAKINE-1", 0, {} }); // before the login: the workstation only
    ASSERT_NO_THROW(c->open());
    EXPECT_EQ(server.handshakeBodies.at(1),
              json::parse(R"({"protocol":1,"client":"TarnevoOto","machine":"MAKINE-1"})"));
}

// A call whose reply did not come may have been run (an order recorded): it is
// not sent again.
TEST(Connection, ACallWithoutReplyIsNotSentAgain)
{
    FakeServer server;
    // The reply is held back 600 ms, longer than the 200 ms call timeout set below, so the client
    // gives up waiting while the server is still running the call.
    server.onCall = [](const json::object &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        return FakeReply {};
    };
    auto c = connectionTo(server.port);
    c->setTimeouts(
        { std::chrono::milliseconds(1000), std::chrono::milliseconds(1000), std::chrono::milliseconds(200) });
    ASSERT_NO_THROW(c->open());
    EXPECT_THROW(c->session()->call("TServerMethods1.SiparisKaydet", json::array {}), wire::TransportError);
    // The wait gives any resent call time to reach the server before the calls are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    EXPECT_EQ(server.calls.size(), 1u);
}
