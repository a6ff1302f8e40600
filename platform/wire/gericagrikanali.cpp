/*
 * Runs a background thread that registers a callback client with the server, long-polls for
 * invocations, passes each one's argument to the handler and posts the result back. All state
 * lives in Durum, held by a shared_ptr that both the owner and the thread keep, so a thread
 * detached after a stop timeout still has valid state. A failed request drops the registration and
 * waits with a doubling backoff before retrying. durdur sets the stop flag, wakes any wait, cuts
 * the request in flight, then joins or detaches. The counters are atomics, read from other
 * threads.
 */
#include "platform/wire/gericagrikanali.h"

#include "platform/wire/tlsistemci.h"

#include <boost/json.hpp>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

namespace json = boost::json;

namespace wire {
namespace {

constexpr char jsonType[] = "application/json";

std::string rastgeleId()
{
    std::random_device rd;
    // Two random_device draws seed a 64-bit generator; its value is written as 16 hex digits,
    // lowest nibble first.
    std::mt19937_64 gen((std::uint64_t(rd()) << 32) ^ rd());
    static constexpr char hex[] = "0123456789abcdef";
    std::string id = "TarnevoOto-";
    std::uint64_t v = gen();
    for (int i = 0; i < 16; ++i, v >>= 4)
        id.push_back(hex[v & 15]);
    return id;
}

template<class Rep, class Period> std::pair<time_t, time_t> secUsec(std::chrono::duration<Rep, Period> d)
{
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    // Example: 1500 ms gives 1 s and 500000 µs.
    return { time_t(us / 1000000), time_t(us % 1000000) };
}

std::unique_ptr<httplib::Client> istemciYap(const Endpoint &ep, std::chrono::milliseconds baglanma,
                                            std::chrono::milliseconds okuma)
{
    auto c = makeHttpClient(ep);
    const auto [cs, cus] = secUsec(baglanma);
    c->set_connection_timeout(cs, cus);
    const auto [rs, rus] = secUsec(okuma);
    c->set_read_timeout(rs, rus);
    c->set_write_timeout(rs, rus);
    // Keep-alive lets successive polls reuse one connection.
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    return c;
}

// The reply's object, or nothing for no answer, another status or no JSON object.
std::optional<json::object> yanit(const httplib::Result &res)
{
    // A failed transport (a null result) and any status other than 200 both give nothing.
    if (!res || res->status != 200)
        return std::nullopt;
    json::error_code ec;
    json::value v = json::parse(res->body, ec);
    if (ec || !v.is_object())
        return std::nullopt;
    return std::move(v.get_object());
}

} // namespace

struct GeriCagriKanali::Durum
{
    Endpoint ep;
    Isleyici isleyici;
    GeriCagriAyari ayar;
    std::string kayitYolu, bekleYolu, sonucYolu, silYolu;

    std::mutex m;
    std::condition_variable cv;
    bool dur = false;
    bool bitti = false;
    // Set and cleared under m, so durdur calls stop() only on a client that still exists.
    httplib::Client *etkin = nullptr; // the thread's client while it lives, so a stop can cut its poll

    std::atomic<bool> kayitli { false };
    std::atomic<int> kayitSayisi { 0 };
    std::atomic<int> basarisiz { 0 };
    std::atomic<long long> sonBekleme { 0 };
    std::thread th;

    bool durmali()
    {
        std::lock_guard l(m);
        return dur;
    }

    // False when the wait ended because of a stop.
    bool bekle(std::chrono::milliseconds sure)
    {
        std::unique_lock l(m);
        // wait_for returns true when the predicate holds, that is, when a stop ended the wait.
        return !cv.wait_for(l, sure, [this] { return dur; });
    }

    void calis()
    {
        // The client is made on the thread itself and published under the lock.
        auto c = istemciYap(ep, ayar.baglanma, ayar.okuma);
        {
            std::lock_guard l(m);
            etkin = c.get();
        }
        std::string istemci;
        std::chrono::milliseconds bekleme { 0 };
        auto basarisizOldu = [&] {
            kayitli = false;
            istemci.clear();
            ++basarisiz;
            // Clearing istemci forces a fresh registration on the next pass. Example with a first
            // wait of 500 ms and a cap of 8 s: 500, 1000, 2000, 4000, 8000, 8000.
            bekleme = bekleme.count() == 0 ? ayar.ilkBekleme : std::min(bekleme * 2, ayar.enUzunBekleme);
            sonBekleme = bekleme.count();
            if (ayar.beklerken)
                ayar.beklerken(bekleme);
            // A stop cuts this wait short, and the loop condition then ends the loop.
            bekle(bekleme);
        };
        while (!durmali()) {
            if (istemci.empty()) {
                const json::object govde { { "channel", ayar.kanal },
                                           { "managerId", ayar.yonetici },
                                           { "callbackId", ayar.geriCagriId } };
                const auto r = yanit(c->Post(kayitYolu, json::serialize(govde), jsonType));
                const json::value *id = r ? r->if_contains("client") : nullptr;
                // A missing, non-string or empty "client" field counts as a failed registration.
                if (!id || !id->is_string() || id->get_string().empty()) {
                    basarisizOldu();
                    continue;
                }
                istemci = std::string(id->get_string());
                kayitli = true;
                ++kayitSayisi;
            }
            const auto r = yanit(c->Post(bekleYolu, json::serialize(json::object { { "client", istemci } }), jsonType));
            const json::value *no = r ? r->if_contains("invocation") : nullptr;
            // The reply must carry "invocation" as null (nothing pending) or an integer id;
            // anything else is a failure.
            if (!no || !(no->is_null() || no->is_int64())) {
                if (durmali())
                    break; // a poll cut by the stop: the registration is still to be undone
                basarisizOldu();
                continue;
            }
            // A valid poll resets the backoff and the failure count.
            bekleme = std::chrono::milliseconds(0);
            basarisiz = 0;
            // A stop seen here skips running the handler for the invocation just received.
            if (no->is_null() || durmali())
                continue;
            json::value sonuc;
            try {
                const json::value *arg = r->if_contains("arg");
                sonuc = isleyici(arg ? *arg : json::value());
            } catch (...) {
                // A throwing handler reports false as its result.
                sonuc = false;
            }
            const json::object govde { { "client", istemci }, { "invocation", no->get_int64() }, { "result", sonuc } };
            c->Post(sonucYolu, json::serialize(govde), jsonType); // a lost result shows at the next poll
        }
        if (!istemci.empty()) {
            // A short, fresh connection: the poll's one was cut by the stop.
            auto s = istemciYap(ep, std::chrono::milliseconds(1000), std::chrono::milliseconds(1000));
            s->Post(silYolu, json::serialize(json::object { { "client", istemci } }), jsonType);
        }
        // bitti is set and announced under m, which durdur's wait loop checks.
        kayitli = false;
        std::lock_guard l(m);
        etkin = nullptr;
        bitti = true;
        cv.notify_all();
    }
};

GeriCagriKanali::GeriCagriKanali(Endpoint endpoint, Isleyici isleyici, GeriCagriAyari ayar)
    : d(std::make_shared<Durum>())
{
    // An empty id is replaced by a random one, which geriCagriId() then reports.
    if (ayar.geriCagriId.empty())
        ayar.geriCagriId = rastgeleId();
    const WireSession yollar(endpoint);
    d->kayitYolu = yollar.path("callback/register");
    d->bekleYolu = yollar.path("callback/poll");
    d->sonucYolu = yollar.path("callback/result");
    d->silYolu = yollar.path("callback/unregister");
    d->ep = std::move(endpoint);
    d->isleyici = std::move(isleyici);
    d->ayar = std::move(ayar);
    // The thread holds the state, so it may outlive this object when a stop times out.
    d->th = std::thread([s = d] { s->calis(); });
}

GeriCagriKanali::~GeriCagriKanali()
{
    durdur();
}

bool GeriCagriKanali::durdur()
{
    // A thread already joined or detached is not joinable, so the destructor after an explicit
    // stop returns at once.
    if (!d->th.joinable())
        return true;
    const auto son = std::chrono::steady_clock::now() + d->ayar.durma;
    std::unique_lock l(d->m);
    d->dur = true;
    d->cv.notify_all();
    // Cut the poll in flight; again a little later in case the thread was just
    // between two requests when the first cut came.
    while (!d->bitti && std::chrono::steady_clock::now() < son) {
        if (d->etkin)
            d->etkin->stop();
        // Waits in 50 ms slices until the deadline, cutting the active client's request again on
        // each pass.
        d->cv.wait_for(l, std::chrono::milliseconds(50), [this] { return d->bitti; });
    }
    const bool bitti = d->bitti;
    l.unlock();
    // Joins a finished thread; otherwise detaches it, and the detached thread keeps its own copy
    // of the shared state.
    if (bitti)
        d->th.join();
    else
        d->th.detach();
    return bitti;
}

const std::string &GeriCagriKanali::geriCagriId() const
{
    return d->ayar.geriCagriId;
}

bool GeriCagriKanali::kayitli() const
{
    return d->kayitli;
}

int GeriCagriKanali::kayitSayisi() const
{
    return d->kayitSayisi;
}

int GeriCagriKanali::basarisizlik() const
{
    return d->basarisiz;
}

std::chrono::milliseconds GeriCagriKanali::sonBekleme() const
{
    return std::chrono::milliseconds(d->sonBekleme.load());
}

} // namespace wire
