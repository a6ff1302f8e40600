// The callback channel end to end: the client's channel class against a real
// tarnevooto-server process, notified by the staff command `notify`.
#include "platform/wire/gericagrikanali.h"
#include "server/connection.h"
#include "support/serverprocess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

namespace json = boost::json;
using namespace std::chrono_literals;
using Saat = std::chrono::steady_clock;

namespace {

template<class F> bool bekle(F kosul, std::chrono::milliseconds sure)
{
    const auto son = Saat::now() + sure;
    while (!kosul()) {
        if (Saat::now() >= son)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

struct Isleyici
{
    std::atomic<int> kac { 0 };
    std::atomic<long long> sonZaman { 0 }; // steady clock, ms
    json::value son;
    wire::GeriCagriKanali::Isleyici operator()()
    {
        return [this](const json::value &arg) {
            son = arg;
            sonZaman = std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now().time_since_epoch()).count();
            ++kac;
            return json::value(true);
        };
    }
};

} // namespace

TEST(GeriCagriSunucu, NotifyCommandReachesEveryRegisteredClientOnce)
{
    // A short hold, so the test also crosses empty polls.
    ServerProcess sunucu(2000, { QStringLiteral("--callback-hold"), QStringLiteral("1500") });
    Connection bagc;
    bagc.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    bagc.setParam(QStringLiteral("Port"), QString::number(sunucu.port()));

    Isleyici a, b;
    wire::GeriCagriKanali ka(bagc.endpoint(), a());
    wire::GeriCagriKanali kb(bagc.endpoint(), b());
    ASSERT_TRUE(bekle([&] { return ka.kayitli() && kb.kayitli(); }, 5s));
    std::this_thread::sleep_for(2s); // at least one held poll has come back empty

    const auto bas = Saat::now();
    ASSERT_TRUE(sunucu.run({ QStringLiteral("notify"), QStringLiteral(R"({"yenile":true})") }));
    ASSERT_TRUE(bekle([&] { return a.kac == 1 && b.kac == 1; }, 5s));
    const long long basMs = std::chrono::duration_cast<std::chrono::milliseconds>(bas.time_since_epoch()).count();
    std::cout << "notify -> handlers: " << a.sonZaman - basMs << " ms and " << b.sonZaman - basMs << " ms" << std::endl;
    EXPECT_EQ(a.son, (json::value { { "yenile", true } }));

    // Nothing runs twice, and a second notification runs each handler once more.
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(a.kac, 1);
    EXPECT_EQ(b.kac, 1);
    ASSERT_TRUE(sunucu.run({ QStringLiteral("notify") }));
    ASSERT_TRUE(bekle([&] { return a.kac == 2 && b.kac == 2; }, 5s));
    EXPECT_TRUE(b.son.is_null());
    EXPECT_EQ(ka.kayitSayisi(), 1);

    const auto dur = Saat::now();
    EXPECT_TRUE(ka.durdur());
    EXPECT_TRUE(kb.durdur());
    const auto sure = std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - dur).count();
    std::cout << "stopping two channels: " << sure << " ms" << std::endl;
    EXPECT_LT(sure, 2000);
}
