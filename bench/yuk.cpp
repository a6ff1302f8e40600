// tarnevooto-load: simulated dealers against a reference server, each working
// as the client does (a handshake per operation, then the operation's calls on
// that one kept-alive connection): search, add, tick, order, statement. Prints
// throughput and latency per method, then checks the database: every ticked
// line ordered exactly once, no basket line lost, no order without lines.
// Exit status 0 only when every check holds and no call failed.
//
//   tarnevooto-load --db FILE [--clients N] [--seconds S] [--port P] [--threads T]
//
// Without --port a server is started in this process on a free loopback port
// (T threads); with it the server at 127.0.0.1:P must serve FILE. A FILE that
// does not exist is seeded first (2000 items). The workstations LOAD-1 … LOAD-N
// are registered to dealers of their own.
#include "appserver/demoveri.h"
#include "appserver/server.h"
#include "platform/wire/wireerror.h"
#include "platform/wire/wiresession.h"

#include <QGuiApplication>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <boost/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace json = boost::json;
using Saat = std::chrono::steady_clock;

namespace {

// Clients are numbered from 1, so client 1 is user 1001 with customer 11. kur and Istemci both
// derive their numbers from these two constants, so the two must agree.
constexpr int ilkKullanici = 1000; // the load's users are 1000 + i
constexpr int ilkCari = 10; // and their customers 10 + i
// Each search draws one of these words with the client's own generator.
const char *const kelimeler[] = { "FRE", "BAL", "DIS", "FIL", "AMO", "KAM", "HOR", "SEN", "YAG", "RUL" };

// Command-line settings. A port of 0 means a server is started in this process, with the given
// thread count.
struct Ayar
{
    std::string db;
    int istemci = 50;
    double saniye = 10;
    int port = 0;
    int threads = 8;
};

// Latencies per method, in microseconds.
class Olcum
{
public:
    // Every client thread records into one Olcum, so the append is done under the mutex. The
    // duration is truncated to whole microseconds.
    void ekle(const std::string &yontem, Saat::duration d)
    {
        std::lock_guard l(m_m);
        m_sureler[yontem].push_back(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
    }
    // Reads without the lock, so it must run only after the client threads are joined, as main
    // does. The total includes the "(handshake)" entries, so handshakes count as requests in the
    // throughput figure.
    void yaz(double saniye) const
    {
        size_t toplam = 0;
        for (const auto &[ad, s] : m_sureler)
            toplam += s.size();
        std::printf("requests %zu in %.1f s: %.0f/s\n", toplam, saniye, double(toplam) / saniye);
        std::printf("%-22s %8s %9s %9s %9s\n", "method", "count", "p50 ms", "p99 ms", "max ms");
        // Each vector is copied by the binding, so it can be sorted inside a const method. Methods
        // print in the map's alphabetical order.
        for (auto [ad, s] : m_sureler) {
            std::sort(s.begin(), s.end());
            // Nearest-rank percentile: index floor(p·n), clamped to n−1. With n = 200 and p = 0.99
            // the index is 198; with n = 1 it is 0. No vector is empty, because an entry exists
            // only after a push.
            const auto q = [&](double p) { return double(s[std::min(s.size() - 1, size_t(p * double(s.size())))]); };
            std::printf("%-22s %8zu %9.1f %9.1f %9.1f\n", ad.c_str(), s.size(), q(0.50) / 1000, q(0.99) / 1000,
                        double(s.back()) / 1000);
        }
    }

private:
    mutable std::mutex m_m;
    // Method name to its latencies in microseconds, unsorted until yaz copies them.
    std::map<std::string, std::vector<long long>> m_sureler;
};

// What one simulated dealer did, for the database check.
struct Iz
{
    // Set by the Istemci constructor to 10 + the client's number.
    int carino = 0;
    // Counted only when SepetEkle2 returned a positive result.
    double eklenen = 0; // quantity added
    // SIRANO values of lines ticked in a round whose SiparisKaydet returned true.
    std::set<long long> siparisli; // basket lines ordered
    // Operations that threw, whether in calis or from the thread in main.
    int hata = 0;
    std::string sonHata;
};

// Registers each load user and its workstation LOAD-i to a customer of its own, all in one
// transaction. INSERT OR REPLACE lets repeated runs on the same file overwrite the rows instead of
// failing. The busy timeout waits up to 10 s while another connection holds the database.
void kur(const Ayar &a)
{
    SQLite::Database db(a.db, SQLite::OPEN_READWRITE);
    db.setBusyTimeout(10000);
    SQLite::Transaction t(db);
    for (int i = 1; i <= a.istemci; ++i) {
        const int sirano = ilkKullanici + i, carino = ilkCari + i;
        // The password '1234' must match the one Istemci logs in with.
        SQLite::Statement k(db, "INSERT OR REPLACE INTO kullanici VALUES (?1, ?2, '1234', 1, '', 3, ?3, NULL)");
        k.bind(1, sirano);
        k.bind(2, "YUK" + std::to_string(i));
        k.bind(3, carino);
        k.exec();
        SQLite::Statement m(db, "INSERT OR REPLACE INTO istasyon VALUES (?1, ?2)");
        m.bind(1, "LOAD-" + std::to_string(i));
        m.bind(2, sirano);
        m.exec();
        // Each run starts with an empty basket, so what is left is this run's.
        SQLite::Statement s(db, "DELETE FROM sepet WHERE carino = ?1");
        s.bind(1, carino);
        s.exec();
    }
    t.commit();
}

// One simulated dealer. calis logs in once, then repeats adim rounds until the deadline. The
// generator is seeded with the client's number, so a client's choices depend only on that number
// and on the server's replies.
class Istemci
{
public:
    Istemci(int no, int port, Olcum &olcum, Iz &iz)
        : m_port(port)
        , m_olcum(olcum)
        , m_iz(iz)
        , m_rng(unsigned(no))
    {
        m_kimlik.machine = "LOAD-" + std::to_string(no);
        m_kimlik.user = ilkKullanici + no;
        m_kimlik.password = "1234";
        iz.carino = ilkCari + no;
    }

private:
    // Opens a fresh session for each operation and times the open under "(handshake)". f's calls
    // then share that one connection, which ends when the session goes out of scope. A failed open
    // or call throws out to calis.
    template<class F> auto islem(F f)
    {
        wire::WireSession s({ "127.0.0.1", m_port, "datasnap/" }, {}, m_kimlik);
        const auto t0 = Saat::now();
        s.open();
        m_olcum.ekle("(handshake)", Saat::now() - t0);
        return f(s);
    }

    // The latency is recorded only when the call returns, so failed calls add no sample.
    json::array cagir(wire::WireSession &s, const std::string &yontem, json::array params)
    {
        const auto t0 = Saat::now();
        json::array v = s.call("TServerMethods1." + yontem, std::move(params));
        m_olcum.ekle(yontem, Saat::now() - t0);
        return v;
    }

    void adim()
    {
        const int carino = m_iz.carino;
        // Search, then add one of the items found.
        const json::array bulunan = islem([&](wire::WireSession &s) {
            return cagir(s, "StokAraGetir", { kelimeler[m_rng() % std::size(kelimeler)], m_kayit });
        });
        // The reply's first element is the result table. The first cell of each row is taken as
        // the stock number.
        const json::array &satirlar = bulunan.at(0).at("rows").as_array();
        if (!satirlar.empty()) {
            const int stokno = int(satirlar[m_rng() % satirlar.size()].as_array().at(0).to_number<int>());
            // A quantity of 1 to 3.
            const double miktar = double(1 + m_rng() % 3);
            islem([&](wire::WireSession &s) {
                const int r = cagir(s, "SepetEkle2",
                                    { m_kayit, carino, stokno, "", "", miktar, 18.0, 1.0, 0.0, m_kimlik.user, 0, 0.0,
                                      0.0, 0.0 })
                                  .at(0)
                                  .to_number<int>();
                // Only additions the server accepted count toward the quantity the database check
                // expects.
                if (r > 0)
                    m_iz.eklenen += miktar;
                return 0;
            });
        }
        // Tick: the basket, then a choice for each line.
        std::vector<long long> secilen;
        islem([&](wire::WireSession &s) {
            // The SIRANO column is found by name. If it is absent, no equals the column count and
            // at() throws, which counts as a failed operation.
            const json::value sepet = cagir(s, "SepetVer2", { carino }).at(0);
            const json::array &kolonlar = sepet.at("columns").as_array();
            size_t no = 0;
            while (no < kolonlar.size() && kolonlar[no].at("name").as_string() != "SIRANO")
                ++no;
            for (const json::value &r : sepet.at("rows").as_array()) {
                const long long sirano = r.as_array().at(no).to_number<long long>();
                // Each line is ticked with a chance of 3 in 4. Every line gets a call, so
                // unticking is sent too.
                const bool sec = m_rng() % 4 != 0;
                cagir(s, "SepetSecimGuncelle", { sirano, sec ? 1 : 0 });
                if (sec)
                    secilen.push_back(sirano);
            }
            return 0;
        });
        // Order the ticked lines about every third round.
        if (!secilen.empty() && m_rng() % 3 == 0) {
            const bool tamam = islem([&](wire::WireSession &s) {
                return cagir(s, "SiparisKaydet", { m_kayit, carino, 1, 1, "yuk", m_kimlik.user, 1 }).at(0).as_bool();
            });
            // Only a successful order records its lines. denetle then expects exactly these lines
            // ordered, once each.
            if (tamam)
                m_iz.siparisli.insert(secilen.begin(), secilen.end());
        }
        // The statement is fetched and discarded; only its latency counts.
        islem([&](wire::WireSession &s) { return cagir(s, "CariEkstreVer", { carino }); });
    }

public:
    // The deadline is checked before each operation, so the last one may finish after it. While
    // the login keeps failing, m_kayit stays null and the next pass tries it again.
    void calis(Saat::time_point son)
    {
        while (Saat::now() < son) {
            try {
                if (m_kayit.is_null()) // the login, until it succeeds
                    m_kayit = islem([&](wire::WireSession &s) {
                        return cagir(s, "BuyukGetir", json::array { m_kimlik.machine }).at(0);
                    });
                else
                    adim();
            } catch (const std::exception &e) {
                ++m_iz.hata;
                m_iz.sonHata = e.what();
            }
        }
    }

private:
    int m_port;
    Olcum &m_olcum;
    Iz &m_iz;
    std::mt19937 m_rng;
    wire::Identity m_kimlik;
    // The login record from BuyukGetir. It is sent with the search, add and order calls, and stays
    // null until login succeeds.
    json::value m_kayit;
};

// The first column of the first row as an integer, or −1 when the query returns no row.
long long tekSayi(SQLite::Database &db, const std::string &sql)
{
    SQLite::Statement q(db, sql);
    return q.executeStep() ? q.getColumn(0).getInt64() : -1;
}

// The database's verdict on what the dealers did; true when it holds.
bool denetle(const Ayar &a, const std::vector<Iz> &izler, long long ilkSiparis)
{
    // Opened after the server has stopped and all threads have joined, so it sees the final state.
    SQLite::Database db(a.db, SQLite::OPEN_READONLY);
    bool iyi = true;
    // Limits order lines to orders made in this run. ilkSiparis is the highest order number found
    // before the server started.
    const std::string yeni = "siparis > " + std::to_string(ilkSiparis);
    const long long bos = tekSayi(db,
                                  "SELECT count(*) FROM siparis s WHERE sirano > " + std::to_string(ilkSiparis)
                                      + " AND NOT EXISTS (SELECT 1 FROM siparis_satir WHERE siparis = s.sirano)");
    std::printf("orders without lines: %lld\n", bos);
    // Orders made in this run that have no lines at all.
    iyi = iyi && bos == 0;
    long long cift = 0, fazla = 0, eksik = 0, kayip = 0, siparisli = 0;
    for (const Iz &iz : izler) {
        std::map<long long, long long> satirlar; // basket line → times ordered
        SQLite::Statement q(db,
                            "SELECT ss.sepetsirano, count(*) FROM siparis_satir ss JOIN siparis s ON s.sirano = "
                            "ss.siparis WHERE s.carino = ?1 AND ss."
                                + yeni + " GROUP BY ss.sepetsirano");
        q.bind(1, iz.carino);
        while (q.executeStep())
            satirlar[q.getColumn(0).getInt64()] = q.getColumn(1).getInt64();
        for (const auto &[sirano, n] : satirlar) {
            // cift counts lines ordered more than once. fazla counts ordered lines that the client
            // never recorded after a successful order.
            cift += n > 1;
            fazla += !iz.siparisli.count(sirano);
        }
        for (const long long sirano : iz.siparisli)
            eksik += !satirlar.count(sirano);
        siparisli += (long long)iz.siparisli.size();
        // Whatever was added must now sit in the basket or in this run's orders, because kur
        // emptied the basket at the start. Example: 2 and 3 added, a line of 2 ordered, 3 left in
        // the basket: 3 + 2 = 5, which matches.
        SQLite::Statement m(db,
                            "SELECT (SELECT ifnull(sum(miktar), 0) FROM sepet WHERE carino = ?1) + (SELECT "
                            "ifnull(sum(ss.miktar), 0) FROM siparis_satir ss JOIN siparis s ON s.sirano = "
                            "ss.siparis WHERE s.carino = ?1 AND ss."
                                + yeni + ")");
        m.bind(1, iz.carino);
        m.executeStep();
        kayip += std::abs(m.getColumn(0).getDouble() - iz.eklenen) > 1e-9;
    }
    std::printf("ticked lines ordered: %lld; ordered twice: %lld; ordered but not ticked: %lld; ticked but not "
                "ordered: %lld\n",
                siparisli, cift, fazla, eksik);
    std::printf("customers whose added quantity is not in basket + orders: %lld\n", kayip);
    return iyi && cift == 0 && fazla == 0 && eksik == 0 && kayip == 0;
}

// Reads arguments as flag/value pairs; an unknown flag fails. An odd argc means every flag has its
// value. atoi gives 0 for text that is not a number, so a bad --clients is rejected by the range
// check of 1 to 280.
bool ayarOku(int argc, char **argv, Ayar &a)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string ad = argv[i];
        const char *d = argv[i + 1];
        if (ad == "--db")
            a.db = d;
        else if (ad == "--clients")
            a.istemci = std::atoi(d);
        else if (ad == "--seconds")
            a.saniye = std::atof(d);
        else if (ad == "--port")
            a.port = std::atoi(d);
        else if (ad == "--threads")
            a.threads = std::atoi(d);
        else
            return false;
    }
    return argc % 2 == 1 && !a.db.empty() && a.istemci > 0 && a.istemci <= 280 && a.saniye > 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Seeding and the in-process server draw pictures and reports: fonts, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets only the program name, so it never parses the load's flags.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    Ayar a;
    if (!ayarOku(argc, argv, a)) {
        std::fprintf(stderr,
                     "usage: tarnevooto-load --db FILE [--clients N (1-280)] [--seconds S] [--port P] "
                     "[--threads T]\n");
        return 2;
    }
    try {
        // Seeding happens only when the file is missing; an existing file is used as it is.
        if (!std::filesystem::exists(a.db)) {
            appserver::SeedOptions s;
            s.database = a.db;
            s.items = 2000;
            appserver::demoVeriKur(s);
        }
        kur(a);
        // Read before any client runs, so the check can tell this run's orders from older ones.
        long long ilkSiparis;
        {
            SQLite::Database db(a.db, SQLite::OPEN_READONLY);
            ilkSiparis = tekSayi(db, "SELECT ifnull(max(sirano), 0) FROM siparis");
        }
        appserver::Server sunucu;
        int port = a.port;
        if (port == 0) {
            appserver::ServerOptions o;
            o.database = a.db;
            // Port 0 lets the in-process server take a free port, which is read back afterwards.
            o.port = 0;
            o.webPort = 0;
            o.threads = a.threads;
            sunucu.start(o);
            port = sunucu.port();
        }
        Olcum olcum;
        // Sized before any thread starts, so each thread's reference to its own Iz slot stays
        // valid.
        std::vector<Iz> izler(size_t(a.istemci));
        std::vector<std::thread> is;
        const auto bas = Saat::now();
        const auto son = bas + std::chrono::duration_cast<Saat::duration>(std::chrono::duration<double>(a.saniye));
        for (int i = 0; i < a.istemci; ++i)
            is.emplace_back([&, i] {
                try {
                    // Catches exceptions thrown outside calis's own handler, such as one from the
                    // constructor, and counts them against that client.
                    Istemci(i + 1, port, olcum, izler[size_t(i)]).calis(son);
                } catch (const std::exception &e) {
                    ++izler[size_t(i)].hata;
                    izler[size_t(i)].sonHata = e.what();
                }
            });
        for (auto &t : is)
            t.join();
        const double gecen = std::chrono::duration<double>(Saat::now() - bas).count();
        // Stopped before the check, so the database check reads the final state.
        sunucu.stop();

        std::printf("clients %d, %s server\n", a.istemci, a.port ? "external" : "in-process");
        olcum.yaz(gecen);
        int hatalar = 0;
        for (const Iz &iz : izler) {
            hatalar += iz.hata;
            if (iz.hata)
                std::printf("customer %d: %d failed operations, last: %s\n", iz.carino, iz.hata, iz.sonHata.c_str());
        }
        std::printf("failed operations: %d\n", hatalar);
        const bool iyi = denetle(a, izler, ilkSiparis);
        std::printf("database check: %s\n", iyi ? "passed" : "FAILED");
        // Status 0 needs both a passing database check and no failed operations.
        return iyi && hatalar == 0 ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tarnevooto-load: %s\n", e.what());
        return 1;
    }
}
