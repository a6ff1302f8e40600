/*
 * Gives each test its own copy of one seeded SQLite database, an in-process server started on it,
 * and helpers that speak the server's JSON protocol over HTTP. The seed is built once per process,
 * on first use, in a temporary folder and removed at exit. SetUp copies it under a
 * counter-numbered name and starts the server through yenidenBaslat, which also opens an anonymous
 * session in m_oturum. Every request goes through postJson. cagir wraps a method in the
 * command/params envelope with the current session, baglan and cariIcin replace that session with
 * one bound to a workstation's user, and cariCagir puts the previous session back after one call.
 */
#include "sunucufixture.h"

#include "appserver/demoveri.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

// One seeded database per test binary, copied for every test.
struct Tohum
{
    fs::path klasor;
    fs::path dosya;
    Tohum()
    {
        // The process id in the folder name keeps test binaries that run at the same time from
        // sharing or deleting each other's seed.
        klasor = fs::temp_directory_path() / ("tarnevo-appserver-test-" + std::to_string(getpid()));
        fs::create_directories(klasor);
        dosya = klasor / "tohum.db";
        appserver::SeedOptions s;
        s.database = dosya.string();
        s.items = 2000;
        s.seed = 7;
        appserver::demoVeriKur(s);
    }
    // Runs at program exit because the only instance is a function-local static; the error_code
    // overload keeps a failed removal from throwing during shutdown.
    ~Tohum()
    {
        std::error_code ec;
        fs::remove_all(klasor, ec);
    }
};

// The seed is built on the first call, from the first SetUp, so a binary that runs no fixture test
// never builds it; C++ makes this initialisation happen once.
const Tohum &tohum()
{
    static Tohum t;
    return t;
}

// Numbers the per-test copies in this process, so the first test gets test1.db, the second
// test2.db, and so on.
int sayac = 0;

} // namespace

// Reads error.class from a body such as {"error":{"class":"EServerError"}}. It returns an empty
// string when the body is not an object, has no error object, or that object has no class;
// as_string throws if class is not a string.
std::string Cevap::sinif() const
{
    if (!govde.is_object())
        return {};
    const json::value *e = govde.get_object().if_contains("error");
    if (!e || !e->is_object() || !e->get_object().contains("class"))
        return {};
    return std::string(e->get_object().at("class").as_string());
}

void SunucuTesti::SetUp()
{
    const fs::path kopya = tohum().klasor / ("test" + std::to_string(++sayac) + ".db");
    // overwrite_existing replaces a leftover file of the same name instead of failing.
    fs::copy_file(tohum().dosya, kopya, fs::copy_options::overwrite_existing);
    m_options.database = kopya.string();
    // Port 0 lets the system pick a free port; istemci reads the chosen one back through
    // m_server->port().
    m_options.port = 0;
    m_options.webPort = 0;
    m_options.threads = 4;
    m_options.keepAliveSeconds = 1;
    yenidenBaslat(m_options);
}

void SunucuTesti::TearDown()
{
    // The server is released before its database copy is removed.
    m_server.reset();
    std::error_code ec;
    fs::remove(m_options.database, ec);
}

void SunucuTesti::yenidenBaslat(const appserver::ServerOptions &o)
{
    // The old server is destroyed before the new one starts on the same database copy, so data
    // written by the test survives the restart. m_oturum is replaced by a handshake on the new
    // server.
    m_server.reset();
    m_options = o;
    m_server = std::make_unique<appserver::Server>();
    m_server->start(m_options);
    m_oturum = elSikis();
}

std::unique_ptr<httplib::Client> SunucuTesti::istemci() const
{
    // A fresh client per request, always to the loopback address and the port the current server
    // took.
    auto c = std::make_unique<httplib::Client>("127.0.0.1", m_server->port());
    c->set_connection_timeout(3);
    c->set_read_timeout(20);
    c->set_write_timeout(20);
    return c;
}

Cevap SunucuTesti::postJson(const std::string &yol, const std::string &govde, const std::string &oturum) const
{
    httplib::Headers h;
    // An empty session sends no header, which is how the handshakes go out.
    if (!oturum.empty())
        h.emplace("Tsm-Session", oturum);
    auto res = istemci()->Post(yol.c_str(), h, govde, "application/json");
    Cevap c;
    // On a transport failure, status stays 0 and the body null, so the callers' status checks
    // fail.
    if (!res)
        return c;
    c.status = res->status;
    json::error_code ec;
    // The error_code overload leaves govde null on a body that is not JSON, instead of throwing.
    c.govde = json::parse(res->body, ec);
    return c;
}

std::string SunucuTesti::elSikis() const
{
    const Cevap c = postJson("/datasnap/handshake", R"({"protocol": 1, "client": "TarnevoOto"})");
    // EXPECT only records the failure; the empty return then makes later calls go without a
    // session.
    EXPECT_EQ(c.status, 200);
    if (c.status != 200)
        return {};
    return std::string(c.govde.at("session").as_string());
}

std::string SunucuTesti::baglan(const std::string &makine)
{
    // The record is fetched with whatever session is current. Its FSirano and FSIFRE fields become
    // the user and password of the new handshake.
    const json::value k = kayit(makine);
    const json::object &f = k.at("fields").as_object();
    json::object el { { "protocol", 1 }, { "client", "TarnevoOto" }, { "machine", makine } };
    el["user"] = f.at("FSirano");
    el["password"] = f.at("FSIFRE");
    const Cevap c = postJson("/datasnap/handshake", json::serialize(el));
    EXPECT_EQ(c.status, 200) << json::serialize(c.govde);
    // A failed handshake clears m_oturum, so later calls carry no session.
    m_oturum = c.status == 200 ? std::string(c.govde.at("session").as_string()) : std::string();
    return m_oturum;
}

std::string SunucuTesti::cariIcin(int carino)
{
    // Opens the test's database copy next to the running server; the busy timeout waits up to 5 s
    // for locks the server holds.
    SQLite::Database db(m_options.database, SQLite::OPEN_READWRITE);
    db.setBusyTimeout(5000);
    // The customer's own dealer first, else his representative.
    SQLite::Statement q(db,
                        "SELECT i.makineid FROM istasyon i JOIN kullanici k ON k.sirano = i.kullanici "
                        "WHERE k.aktif = 1 AND (k.carino = ?1 OR (k.tip IN (1, 2) AND k.temsilcino = "
                        "(SELECT temsilcino FROM cari WHERE carino = ?1))) ORDER BY k.tip DESC LIMIT 1");
    // ?1 is bound once and used in both places in the query; ORDER BY k.tip DESC takes the highest
    // kind that matches.
    q.bind(1, carino);
    if (q.executeStep())
        return baglan(q.getColumn(0).getString());
    // None: a representative of the customer's own representative record, so
    // that no dealer (whose kind would price the customer) is added.
    const std::string makine = "TEST-CARI-" + std::to_string(carino);
    SQLite::Statement k(db,
                        "INSERT OR IGNORE INTO kullanici(sirano, adi, sifre, aktif, mail, tip, temsilcino) "
                        "SELECT ?1, ?2, '1234', 1, '', 1, temsilcino FROM cari WHERE carino = ?3");
    // For customer 2 this is user 100002 with machine TEST-CARI-2. INSERT OR IGNORE lets a second
    // call for the same customer reuse those rows. If carino has no cari row, the SELECT yields
    // nothing and no user is inserted.
    k.bind(1, 100000 + carino);
    k.bind(2, "TESTCARI" + std::to_string(carino));
    k.bind(3, carino);
    k.exec();
    SQLite::Statement m(db, "INSERT OR IGNORE INTO istasyon VALUES (?1, ?2)");
    m.bind(1, makine);
    m.bind(2, 100000 + carino);
    m.exec();
    return baglan(makine);
}

Cevap SunucuTesti::cagir(const std::string &yontem, json::array params)
{
    json::object o;
    // cagir("BakiyelerVer2", {2}) posts {"command":"TServerMethods1.BakiyelerVer2","params":[2]}
    // with the current session.
    o["command"] = "TServerMethods1." + yontem;
    o["params"] = std::move(params);
    return postJson("/datasnap/call", json::serialize(o), m_oturum);
}

Cevap SunucuTesti::cariCagir(int carino, const std::string &yontem, json::array params)
{
    // The customer's session is used for this one call only; the test's own session is restored
    // afterwards.
    const std::string onceki = m_oturum;
    cariIcin(carino);
    Cevap c = cagir(yontem, std::move(params));
    m_oturum = onceki;
    return c;
}

json::array SunucuTesti::cariDegerler(int carino, const std::string &yontem, json::array params)
{
    return degerlerOf(yontem, cariCagir(carino, yontem, std::move(params)));
}

json::array SunucuTesti::degerler(const std::string &yontem, json::array params)
{
    return degerlerOf(yontem, cagir(yontem, std::move(params)));
}

json::array SunucuTesti::degerlerOf(const std::string &yontem, const Cevap &c)
{
    EXPECT_EQ(c.status, 200) << yontem << ": " << json::serialize(c.govde);
    // A failed or non-object response yields an empty array, so callers that index into it must
    // check for empty first.
    if (c.status != 200 || !c.govde.is_object())
        return {};
    // Returns a copy of the values array; at throws when the key is missing.
    return c.govde.at("values").as_array();
}

json::value SunucuTesti::kayit(const std::string &makine)
{
    const json::array v = degerler("BuyukGetir", { json::value(makine) });
    // The first value, or null when the call failed or returned nothing.
    return v.empty() ? json::value() : v[0];
}

int kolon(const json::value &tablo, const std::string &ad)
{
    // Linear search by each column's name field; the first match wins.
    const json::array &k = tablo.at("columns").as_array();
    for (size_t i = 0; i < k.size(); ++i)
        if (k[i].at("name").as_string() == ad)
            return int(i);
    return -1;
}

const json::array &satirlar(const json::value &tablo)
{
    // The reference points into tablo and is valid only while tablo lives.
    return tablo.at("rows").as_array();
}
