/*
 * Runs the remote-method port and the web port as two bounded HTTP servers over one SQLite
 * storage, a session store and a callback hub, all owned by Impl and shared with the threads it
 * starts. start builds these in a fixed order: options, an optional TLS context shared by both
 * ports, storage, sessions, the callback hub, the routes, binding both ports, the two listener
 * threads, and last the watcher thread that turns new rows of the notification table into
 * callbacks. stop undoes this in reverse: the watcher, then the held polls, then each listener.
 */
#include "appserver/server.h"

#include "appserver/gericagri.h"
#include "appserver/rpcendpoint.h"
#include "appserver/sessionstore.h"
#include "appserver/sinirlisunucu.h"
#include "appserver/siparisyolu.h"
#include "appserver/sqlitestorage.h"
#include "appserver/tlsbaglami.h"
#include "appserver/websayfalari.h"
#include "appserver/yontemkatalogu.h"

#include <httplib.h>

#include <boost/json/parse.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace json = boost::json;

namespace appserver {

namespace {

// The web port takes only the request form's post.
constexpr std::size_t webIstekSiniri = 1024 * 1024;

// The web port's refusal writer: plain text, where the remote-method port writes the protocol's
// JSON error body.
void duzRet(httplib::Response &res, int status, const std::string &mesaj)
{
    res.status = status;
    res.set_content(mesaj, "text/plain; charset=utf-8");
}

} // namespace

struct Server::Impl
{
    ServerOptions options;
    YontemKatalogu katalog;
    std::unique_ptr<SqliteStorage> storage;
    std::unique_ptr<SessionStore> sessions;
    // rpcendpoint.h requires this server to be built with istekSiniri and to refuse through
    // rpcHatasiYaz; every refusal here carries the class EProtocolError.
    SinirliSunucu rpc { istekSiniri, [](httplib::Response &res, int status, const std::string &mesaj) {
                           rpcHatasiYaz(res, status, "EProtocolError", mesaj);
                       } };
    SinirliSunucu web { webIstekSiniri, duzRet };
    std::unique_ptr<GeriCagriMerkezi> geriCagri;
    std::thread rpcThread, webThread;
    int port = -1, webPort = -1;

    // Passes the rows staff commands add to `bildirim` on to the callbacks.
    std::thread izleyici;
    std::mutex izKilit;
    std::condition_variable izUyan;
    bool izDur = false;

    // Wakes every notifyInterval, or at once when stop sets izDur; wait_for returns true only
    // then, which ends the loop. The lock is released while the database is read, so stop never
    // waits on a query. A row whose arg is not valid JSON is passed on as null.
    void izle(long long son)
    {
        std::unique_lock l(izKilit);
        while (!izUyan.wait_for(l, options.notifyInterval, [this] { return izDur; })) {
            l.unlock();
            try {
                for (const auto &[no, arg] : storage->bildirimlerSonra(son)) {
                    json::error_code ec;
                    const json::value v = json::parse(arg, ec);
                    geriCagri->bildir(ec ? json::value() : v);
                    // son moves past each row as soon as it is passed on, so after an exception
                    // partway through, the next look resumes after the last row delivered.
                    son = no;
                }
            } catch (const std::exception &) {
                // A busy or locked database: the next look finds the rows still there.
            }
            l.lock();
        }
    }
};

namespace {

// Returns the bound port or -1. Port 0 lets the system choose one: with port 0 the chosen number,
// say 41733, is returned; with 9090 bound, 9090; with a failed bind, -1.
int bagla(SinirliSunucu &s, const std::string &adres, int port)
{
    const int p = port == 0 ? s.bind_to_any_port(adres) : s.bind_to_port(adres, port) ? port : -1;
    if (p > 0)
        s.kuyruguBuyut(SOMAXCONN); // every dealer's operation opens a connection
    return p;
}

void hazirBekle(httplib::Server &s)
{
    // Polls about 5 seconds (500 tries of 10 ms) for the listener thread to begin accepting.
    for (int i = 0; i < 500 && !s.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!s.is_running())
        throw std::runtime_error("sunucu dinlemeye başlamadı");
}

} // namespace

Server::Server()
    : d(std::make_unique<Impl>())
{
    tumYontemleriKur(d->katalog);
}

Server::~Server()
{
    stop();
}

void Server::start(const ServerOptions &options)
{
    // The listener thread is the running test: a second start before stop throws.
    if (d->rpcThread.joinable())
        throw std::logic_error("sunucu zaten çalışıyor");
    d->options = options;
    if (options.tlsCert.empty() != options.tlsKey.empty())
        throw std::runtime_error("TLS için sertifika ve anahtar birlikte verilmeli");
    if (!options.tlsCert.empty()) {
        const auto tls = std::make_shared<const TlsBaglami>(options.tlsCert, options.tlsKey);
        d->rpc.tlsKullan(tls);
        d->web.tlsKullan(tls);
    }
    if (!std::filesystem::exists(options.database))
        throw std::runtime_error("Veritabanı bulunamadı: " + options.database);
    // A thread count of zero or less is taken as one.
    const int threads = options.threads > 0 ? options.threads : 1;
    d->storage = std::make_unique<SqliteStorage>(options.database, size_t(threads) + 1);
    d->sessions = std::make_unique<SessionStore>(options.sessionIdle, options.sessionCap);

    GeriCagriAyari ga;
    ga.bekletme = options.callbackHold;
    ga.unutma = options.callbackForget;
    ga.enCokKayit = options.callbackCap;
    d->geriCagri = std::make_unique<GeriCagriMerkezi>(ga);

    // A connection holds its thread while kept open between the calls of an
    // operation, and every registration may hold one with its long poll; the
    // database is reached through `threads` connections whatever their number.
    const size_t havuz = std::max<size_t>(size_t(threads), options.connections) + options.callbackCap;
    d->rpc.new_task_queue = [havuz] { return new httplib::ThreadPool(havuz); };
    d->rpc.set_keep_alive_timeout(options.keepAliveSeconds);
    // One operation's calls stay on its connection, however many lines it ticks.
    d->rpc.set_keep_alive_max_count(1000);
    d->rpc.set_read_timeout(60);
    d->rpc.set_write_timeout(60);
    // Small replies must not wait for the peer's delayed acknowledgement.
    d->rpc.set_tcp_nodelay(true);
    rpcUclariniKur(d->rpc, d->katalog, *d->storage, *d->sessions, d->options);
    geriCagriUclariniKur(d->rpc, *d->geriCagri);

    // Two threads for the web port.
    d->web.new_task_queue = [] { return new httplib::ThreadPool(2); };
    d->web.set_keep_alive_timeout(options.keepAliveSeconds);
    d->web.set_tcp_nodelay(true);
    // Replies with the client's address as this server sees it.
    d->web.Get("/ip.php", [](const httplib::Request &req, httplib::Response &res) {
        res.set_content(req.remote_addr, "text/plain");
    });
    webSayfalariniKur(d->web, *d->storage);

    d->port = bagla(d->rpc, options.address, options.port);
    if (d->port < 0)
        throw std::runtime_error("Bağlantı noktası açılamadı: " + options.address + ":" + std::to_string(options.port));
    d->webPort = bagla(d->web, options.address, options.webPort);
    if (d->webPort < 0) {
        d->rpc.stop(); // releases the bound socket
        throw std::runtime_error("Web bağlantı noktası açılamadı: " + options.address + ":"
                                 + std::to_string(options.webPort));
    }
    // listen_after_bind blocks until stop; both listener threads capture this, so the Server must
    // outlive them, which the destructor's stop ensures.
    d->rpcThread = std::thread([this] { d->rpc.listen_after_bind(); });
    d->webThread = std::thread([this] { d->web.listen_after_bind(); });
    hazirBekle(d->rpc);
    hazirBekle(d->web);
    // Notifications written before the start are not replayed.
    const long long son = d->storage->sonBildirim();
    // Reset so that a start after a stop runs the watcher again.
    d->izDur = false;
    d->izleyici = std::thread([this, son] { d->izle(son); });
}

void Server::stop()
{
    // The watcher stops first, so no notification reaches a callback hub that is being stopped.
    if (d->izleyici.joinable()) {
        {
            std::lock_guard l(d->izKilit);
            d->izDur = true;
        }
        d->izUyan.notify_all();
        d->izleyici.join();
    }
    // Held polls would keep their pool threads, and so the stop, waiting.
    if (d->geriCagri)
        d->geriCagri->durdur();
    // Each part is stopped only if it was started, so the destructor can call stop after no start
    // or a failed one.
    if (d->rpcThread.joinable()) {
        d->rpc.stop();
        d->rpcThread.join();
    }
    if (d->webThread.joinable()) {
        d->web.stop();
        d->webThread.join();
    }
}

int Server::port() const
{
    return d->port;
}

int Server::webPort() const
{
    return d->webPort;
}

YontemKatalogu &Server::katalog()
{
    return d->katalog;
}

std::size_t Server::bildir(const json::value &arg)
{
    // Not running means no listener thread: nothing is sent and 0 is returned.
    return d->geriCagri && d->rpcThread.joinable() ? d->geriCagri->bildir(arg) : 0;
}

std::size_t Server::geriCagriKayitlari() const
{
    return d->geriCagri ? d->geriCagri->kayitSayisi() : 0;
}

long long Server::geriCagriYanitlari() const
{
    return d->geriCagri ? d->geriCagri->yanitlanan() : 0;
}

} // namespace appserver
