// The connection check: attempts, waits and the message, without sleeping.
#include "server/fakeserver.h"

#include "app/common/baglantikontrol.h"
#include "server/connection.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace std::chrono_literals;

namespace {

// A loopback port nobody listens on.
int closedPort()
{
    // Binding to port 0 lets the kernel choose a free loopback port. getsockname reads which port
    // it chose, and closing the socket leaves nothing listening there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), len);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

class BaglantiKontrolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Waits are recorded instead of slept, so eleven 500 ms waits cost no time.
        baglantikontrol::setBekle([this](std::chrono::milliseconds ms) { waits.push_back(ms); });
        // The thread each message is shown on is kept, to check later that it is the UI thread.
        baglantikontrol::setMesajGoster([this](const QString &m) {
            messages << m;
            messageThreads.push_back(QThread::currentThread());
        });
        conn.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    }
    void TearDown() override
    {
        baglantikontrol::setBekle({});
        baglantikontrol::setMesajGoster({});
    }

    Connection conn;
    std::vector<std::chrono::milliseconds> waits;
    QStringList messages;
    std::vector<QThread *> messageThreads;
};

} // namespace

TEST_F(BaglantiKontrolTest, ServerDownElevenAttemptsWithAWaitAfterEach)
{
    conn.setParam(QStringLiteral("Port"), QString::number(closedPort()));
    // The attempts and waits are the same whether or not the message is asked for; only the
    // message count differs.
    for (bool show : { false, true }) {
        waits.clear();
        messages.clear();
        EXPECT_FALSE(BaglantiKontrol(conn, show));
        EXPECT_FALSE(conn.isOpen());
        EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>(11, 500ms)) << show;
        EXPECT_EQ(messages.size(), show ? 1 : 0);
    }
    EXPECT_EQ(messages.value(0), QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
}

TEST_F(BaglantiKontrolTest, EveryAttemptReachesTheServer)
{
    FakeServer server;
    // The handshake names another server, so every attempt reaches it yet none opens the
    // connection. The result is eleven handshakes, eleven waits and, with show false, no message.
    server.handshakeBody = R"({"server":"BaskaSunucu","protocol":1,"session":"s"})";
    conn.setParam(QStringLiteral("Port"), QString::number(server.port));
    EXPECT_FALSE(BaglantiKontrol(conn, false));
    EXPECT_EQ(server.handshakes, 11);
    EXPECT_EQ(waits.size(), 11u);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BaglantiKontrolTest, ListeningServerOpensAtOnceWithANewSession)
{
    FakeServer server;
    conn.setParam(QStringLiteral("Port"), QString::number(server.port));
    EXPECT_TRUE(BaglantiKontrol(conn, true));
    EXPECT_TRUE(conn.isOpen());
    EXPECT_TRUE(waits.empty());
    EXPECT_TRUE(messages.isEmpty());
    // An open connection is closed first, so a second check starts a second session.
    EXPECT_TRUE(BaglantiKontrol(conn, true));
    EXPECT_EQ(server.handshakes, 2);
}

TEST_F(BaglantiKontrolTest, MessageFromAWorkerIsShownOnTheUiThread)
{
    auto clone = conn.clone();
    clone->setParam(QStringLiteral("Port"), QString::number(closedPort()));
    bool result = true;
    // A check on another thread queues its message for the UI thread rather than showing it
    // itself.
    std::thread worker([&] { result = BaglantiKontrol(*clone, true); });
    worker.join();
    EXPECT_FALSE(result);
    EXPECT_TRUE(messages.isEmpty()); // queued, not shown from the worker
    (void)QTest::qWaitFor([&] { return (messages.size()) == (1); }, 5000);
    ASSERT_EQ(messages.size(), 1);
    // The message was shown from the UI thread, and a further processEvents brings no second copy.
    EXPECT_EQ(messageThreads.front(), QCoreApplication::instance()->thread());
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(BaglantiKontrolTest, OneActionOnAWorkerSaysTheServerIsDownOnceAndTriesOnceAfterwards)
{
    conn.setParam(QStringLiteral("Port"), QString::number(closedPort()));
    std::vector<bool> results;
    std::thread worker([&] {
        // While eylem lives on this worker, the first failed check makes the full eleven waits and
        // one message. The two later checks add no waits and no message.
        const BaglantiEylemi eylem;
        for (int i = 0; i < 3; ++i) {
            auto c = conn.clone();
            results.push_back(BaglantiKontrol(*c, true));
        }
    });
    worker.join();
    EXPECT_EQ(results, std::vector<bool>(3, false));
    EXPECT_EQ(waits.size(), 11u); // the first check only
    (void)QTest::qWaitFor([&] { return (messages.size()) == (1); }, 5000);
    ASSERT_EQ(messages.size(), 1);
    // A short wait gives any second queued message time to arrive.
    QTest::qWait(50);
    EXPECT_EQ(messages.size(), 1);

    // The UI thread's checks meanwhile are not part of the worker's action.
    waits.clear();
    EXPECT_FALSE(BaglantiKontrol(conn, false));
    EXPECT_EQ(waits.size(), 11u);
}
