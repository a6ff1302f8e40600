// The callback channel: the server's four endpoints spoken raw, and the
// client's channel class against the in-process server, with the hold and
// forget times shortened. Every wait is bounded.
#include "sunucufixture.h"

#include "platform/wire/gericagrikanali.h"

#include <SQLiteCpp/Database.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace json = boost::json;
using namespace std::chrono_literals;
using Saat = std::chrono::steady_clock;

namespace {

// Polls `kosul` every 10 ms for at most `sure`.
template<class F> bool bekle(F kosul, std::chrono::milliseconds sure = 5000ms)
{
    // The deadline is fixed once, before the first check, so the whole wait stays bounded by
    // `sure` however slowly `kosul` runs. A condition that is already true returns at once, with
    // no sleep.
    const auto son = Saat::now() + sure;
    while (!kosul()) {
        if (Saat::now() >= son)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

long long ms(Saat::duration d)
{
    // Truncates toward zero, so a hold of 399.9 ms reads as 399.
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// Counts the handler's runs and what they were given.
struct Sayac
{
    // Atomic so that `bekle` lambdas on the test thread can read the count without taking `m`
    // while the channel's thread increments it.
    std::atomic<int> kac { 0 };
    std::mutex m;
    std::vector<json::value> argumanlar;
    // The handler captures `this`, so the Sayac must outlive every channel given the handler. The
    // tests declare it before the channel so that it is destroyed after it. The argument is stored
    // before `kac` is incremented, so once `kac` reaches n, at least n arguments are held. The
    // `true` it returns is the result the channel posts back.
    wire::GeriCagriKanali::Isleyici isleyici()
    {
        return [this](const json::value &arg) {
            {
                std::lock_guard l(m);
                argumanlar.push_back(arg);
            }
            ++kac;
            return json::value(true);
        };
    }
};

} // namespace

class GeriCagri : public SunucuTesti
{
protected:
    // Every test depends on these numbers. The 400 ms hold gives the 350 ms lower bound in the
    // held-poll test, and 300 ms of forgetting is what the 500 ms sleep there outlasts. Tests that
    // need a longer hold restart again with their own options.
    void SetUp() override
    {
        SunucuTesti::SetUp();
        appserver::ServerOptions o = m_options;
        o.callbackHold = 400ms;
        o.callbackForget = 300ms;
        o.notifyInterval = 50ms;
        yenidenBaslat(o);
    }

    // Loopback, the running server's current port, and the "datasnap/" path prefix that the
    // channel talks to.
    wire::Endpoint ucNokta() const { return { "127.0.0.1", m_server->port(), "datasnap/" }; }

    // Back-off starts at 20 ms and doubles up to the 80 ms cap, which the restart test checks as
    // 20, 40, 80, 80. The 5 s read time is well above the 400 ms hold.
    static wire::GeriCagriAyari hizli()
    {
        wire::GeriCagriAyari a;
        a.ilkBekleme = 20ms;
        a.enUzunBekleme = 80ms;
        a.okuma = 5s;
        return a;
    }

    std::string kaydol(const std::string &id = "test-geri-cagri")
    {
        // The channel and managerId values are fixed. Only the callbackId varies, and it comes
        // back in each invocation.
        const Cevap c = postJson("/datasnap/callback/register",
                                 R"({"channel":"TarnevoOto","managerId":"TarnevoOtoId","callbackId":")" + id + "\"}");
        EXPECT_EQ(c.status, 200) << json::serialize(c.govde);
        // On failure the EXPECT records the error and an empty token is returned, so the test goes
        // on and later calls fail with 404 rather than throwing here.
        return c.status == 200 ? std::string(c.govde.at("client").as_string()) : std::string();
    }

    Cevap yokla(const std::string &istemci) const
    {
        // Blocks for up to the server's hold time unless an invocation arrives first.
        return postJson("/datasnap/callback/poll", json::serialize(json::object { { "client", istemci } }));
    }
};

TEST_F(GeriCagri, MalformedAndUnknownRequestsAreRefused)
{
    const std::string istemci = kaydol();
    struct Durum
    {
        const char *yol, *govde;
        int status;
        const char *sinif;
    };
    // A wrong channel, a missing or empty callbackId, or a body that is not an object is a
    // protocol error (400). A well-formed request naming an unknown client is 404 ECallbackError.
    // A poll with no client field is 400.
    const Durum durumlar[] = {
        { "register", R"({"channel":"Baska","managerId":"TarnevoOtoId","callbackId":"x"})", 400, "EProtocolError" },
        { "register", R"({"channel":"TarnevoOto","managerId":"TarnevoOtoId"})", 400, "EProtocolError" },
        { "register", R"({"channel":"TarnevoOto","managerId":"TarnevoOtoId","callbackId":""})", 400, "EProtocolError" },
        { "register", R"([1, 2])", 400, "EProtocolError" },
        { "poll", R"({"client":"bilinmeyen"})", 404, "ECallbackError" },
        { "poll", R"({})", 400, "EProtocolError" },
        { "result", R"({"client":"bilinmeyen","invocation":1,"result":true})", 404, "ECallbackError" },
        { "unregister", R"({"client":"bilinmeyen"})", 404, "ECallbackError" },
    };
    for (const Durum &d : durumlar) {
        const Cevap c = postJson(std::string("/datasnap/callback/") + d.yol, d.govde);
        EXPECT_EQ(c.status, d.status) << d.yol << " " << d.govde;
        EXPECT_EQ(c.sinif(), d.sinif) << d.yol << " " << d.govde;
    }
    // A result for an invocation never handed out.
    const Cevap c
        = postJson("/datasnap/callback/result",
                   json::serialize(json::object { { "client", istemci }, { "invocation", 7 }, { "result", true } }));
    // An invocation number that was never handed out gets the same 404 as an unknown client, even
    // for a registered one.
    EXPECT_EQ(c.status, 404);
}

TEST_F(GeriCagri, APollIsHeldThenAnsweredEmptyAndAnIdleRegistrationIsForgotten)
{
    const std::string istemci = kaydol();
    const auto bas = Saat::now();
    const Cevap c = yokla(istemci);
    const auto sure = ms(Saat::now() - bas);
    ASSERT_EQ(c.status, 200);
    EXPECT_TRUE(c.govde.at("invocation").is_null());
    // The 50 ms slack under the 400 ms hold absorbs timer granularity. The 2000 ms upper bound
    // catches a poll that is never answered.
    EXPECT_GE(sure, 350); // held 400 ms
    EXPECT_LT(sure, 2000);

    // Forgotten 300 ms after its last poll: the client must register again.
    std::this_thread::sleep_for(500ms);
    const Cevap sonra = yokla(istemci);
    // 500 ms of silence is beyond the 300 ms forget time, so the token is gone and the
    // registration count has fallen to zero.
    EXPECT_EQ(sonra.status, 404);
    EXPECT_EQ(sonra.sinif(), "ECallbackError");
    EXPECT_EQ(m_server->geriCagriKayitlari(), 0u);
}

TEST_F(GeriCagri, AnInvocationWakesTheHeldPollAndItsResultIsTakenOnce)
{
    appserver::ServerOptions o = m_options;
    // A 10 s hold means only the notification can end the poll within the 1000 ms bound checked
    // below.
    o.callbackHold = 10s;
    yenidenBaslat(o);
    const std::string istemci = kaydol("benim-id");
    auto anket = std::async(std::launch::async, [&] { return yokla(istemci); });
    std::this_thread::sleep_for(200ms); // the poll is held by now
    // A zero wait that times out proves the poll is still held before anything is notified.
    ASSERT_EQ(anket.wait_for(0ms), std::future_status::timeout);
    const auto bas = Saat::now();
    // bildir returns how many registrations it reached: here one.
    EXPECT_EQ(m_server->bildir(json::value { { "neden", "test" } }), 1u);
    ASSERT_EQ(anket.wait_for(5s), std::future_status::ready);
    EXPECT_LT(ms(Saat::now() - bas), 1000);
    const Cevap c = anket.get();
    ASSERT_EQ(c.status, 200) << json::serialize(c.govde);
    ASSERT_TRUE(c.govde.at("invocation").is_int64());
    EXPECT_EQ(c.govde.at("callbackId"), "benim-id");
    EXPECT_EQ(c.govde.at("arg"), (json::value { { "neden", "test" } }));

    const std::string sonuc = json::serialize(
        json::object { { "client", istemci }, { "invocation", c.govde.at("invocation") }, { "result", true } });
    EXPECT_EQ(postJson("/datasnap/callback/result", sonuc).status, 200);
    // The same result a second time is 404: an invocation's result is taken once.
    EXPECT_EQ(postJson("/datasnap/callback/result", sonuc).status, 404);
    EXPECT_EQ(postJson("/datasnap/callback/unregister", json::serialize(json::object { { "client", istemci } })).status,
              200);
    EXPECT_EQ(yokla(istemci).status, 404);
}

TEST_F(GeriCagri, ServerStopWakesAHeldPoll)
{
    appserver::ServerOptions o = m_options;
    // With a 25 s hold, the poll can only end within the 5 s wait if stop() itself ends it.
    o.callbackHold = 25s;
    yenidenBaslat(o);
    const std::string istemci = kaydol();
    auto anket = std::async(std::launch::async, [&] { return yokla(istemci); });
    std::this_thread::sleep_for(200ms);
    const auto bas = Saat::now();
    m_server->stop();
    EXPECT_LT(ms(Saat::now() - bas), 3000);
    EXPECT_EQ(anket.wait_for(5s), std::future_status::ready);
}

TEST_F(GeriCagri, EveryRegisteredClientRunsItsHandlerOncePerNotification)
{
    Sayac a, b;
    wire::GeriCagriKanali ka(ucNokta(), a.isleyici(), hizli());
    wire::GeriCagriKanali kb(ucNokta(), b.isleyici(), hizli());
    // Both channels register on their own threads, so the test waits until each channel reports
    // itself registered and the server counts two registrations.
    ASSERT_TRUE(bekle([&] { return ka.kayitli() && kb.kayitli() && m_server->geriCagriKayitlari() == 2; }));

    EXPECT_EQ(m_server->bildir(json::value(42)), 2u);
    ASSERT_TRUE(bekle([&] { return a.kac == 1 && b.kac == 1; }));
    // 600 ms is longer than one 400 ms hold, so a redelivered invocation would have shown up by
    // now.
    std::this_thread::sleep_for(600ms); // beyond a hold: nothing runs twice
    EXPECT_EQ(a.kac, 1);
    EXPECT_EQ(b.kac, 1);
    EXPECT_EQ(a.argumanlar.at(0), json::value(42));
    EXPECT_TRUE(bekle([&] { return m_server->geriCagriYanitlari() == 2; })); // both results posted back

    // A row written to the notification table, as the notify command does.
    {
        // Scoped so that this connection is closed before the test waits for the server to pick up
        // the row.
        SQLite::Database db(m_options.database, SQLite::OPEN_READWRITE);
        db.exec(R"(INSERT INTO bildirim(zaman, arg) VALUES('2026-01-01 00:00:00', '{"tablo":1}'))");
    }
    // The row's arg text is delivered parsed as JSON, to each registered client.
    ASSERT_TRUE(bekle([&] { return a.kac == 2 && b.kac == 2; }));
    EXPECT_EQ(b.argumanlar.at(1), (json::value { { "tablo", 1 } }));
    // One registration in total: polls that ended empty every 400 ms and the two invocations did
    // not make the channel register again.
    EXPECT_EQ(ka.kayitSayisi(), 1); // the short holds and the notifications cost no registration
}

TEST_F(GeriCagri, AfterAServerRestartTheClientRegistersAgain)
{
    Sayac a;
    std::vector<std::chrono::milliseconds> beklemeler;
    std::mutex m;
    wire::GeriCagriAyari ayar = hizli();
    // Runs on the channel's thread while the test thread reads the vector, hence the mutex.
    ayar.beklerken = [&](std::chrono::milliseconds b) {
        std::lock_guard l(m);
        beklemeler.push_back(b);
    };
    wire::GeriCagriKanali k(ucNokta(), a.isleyici(), ayar);
    ASSERT_TRUE(bekle([&] { return k.kayitli(); }));

    // Down long enough for several failures: the back-off doubles to its cap.
    appserver::ServerOptions o = m_options;
    // The same port is kept so that the channel's unchanged endpoint reaches the new server.
    o.port = m_server->port();
    // Destroying the server makes every poll and register attempt fail, which drives the back-off.
    m_server.reset();
    ASSERT_TRUE(bekle([&] { return k.basarisizlik() >= 4; }));
    {
        std::lock_guard l(m);
        ASSERT_GE(beklemeler.size(), 4u);
        const std::vector<std::chrono::milliseconds> ilkDort(beklemeler.begin(), beklemeler.begin() + 4);
        EXPECT_EQ(ilkDort, (std::vector<std::chrono::milliseconds> { 20ms, 40ms, 80ms, 80ms }));
    }
    m_server = std::make_unique<appserver::Server>();
    m_server->start(o);
    // Two registrations: the first, plus one after the restart, because the new server does not
    // know the old token.
    ASSERT_TRUE(bekle([&] { return k.kayitSayisi() == 2 && m_server->geriCagriKayitlari() == 1; }));
    // The failure count returns to zero after a successful exchange.
    EXPECT_TRUE(bekle([&] { return k.basarisizlik() == 0; }));
    m_server->bildir(json::value("yeniden"));
    ASSERT_TRUE(bekle([&] { return a.kac == 1; }));
}

TEST_F(GeriCagri, StoppingIsPromptAndUnregisters)
{
    appserver::ServerOptions o = m_options;
    // A 25 s hold, so the 1500 ms bound can only be met if durdur ends the held poll itself.
    o.callbackHold = 25s;
    yenidenBaslat(o);
    Sayac a;
    auto k = std::make_unique<wire::GeriCagriKanali>(ucNokta(), a.isleyici(), hizli());
    ASSERT_TRUE(bekle([&] { return k->kayitli() && m_server->geriCagriKayitlari() == 1; }));
    std::this_thread::sleep_for(200ms); // its poll is held now
    const auto bas = Saat::now();
    EXPECT_TRUE(k->durdur());
    k.reset();
    EXPECT_LT(ms(Saat::now() - bas), 1500);
    // A zero count right after durdur shows the channel unregistered rather than being left to the
    // forget time.
    EXPECT_EQ(m_server->geriCagriKayitlari(), 0u);
    m_server->bildir(json::value(true));
    std::this_thread::sleep_for(100ms);
    // After the channel has stopped, a notification runs no handler.
    EXPECT_EQ(a.kac, 0);
}
