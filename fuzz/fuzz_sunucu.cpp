// The reference server's request handling without a socket: the handshake and
// the call routes over a small seeded database, fed any body. Every body gets
// a reply in the protocol's form; a failure the handlers did not foresee (the
// catch-all "Sunucu hatası") is printed once per distinct text.
#include "appserver/demoveri.h"
#include "appserver/rpcendpoint.h"
#include "appserver/serveroptions.h"
#include "appserver/sessionstore.h"
#include "appserver/sinirlisunucu.h"
#include "appserver/siparisyolu.h"
#include "appserver/sqlitestorage.h"
#include "appserver/yontemkatalogu.h"

#include <QGuiApplication>

#include <boost/json/parse.hpp>
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <unistd.h>

namespace json = boost::json;
namespace fs = std::filesystem;
using namespace appserver;

namespace {

struct Ortam
{
    fs::path klasor;
    ServerOptions options;
    std::unique_ptr<SqliteStorage> storage;
    SessionStore sessions { std::chrono::minutes(30), 1000 };
    YontemKatalogu katalog;
    SinirliSunucu http { istekSiniri, [](httplib::Response &res, int status, const std::string &mesaj) {
                            rpcHatasiYaz(res, status, "EProtocolError", mesaj);
                        } };
    std::string oturum;

    Ortam()
    {
        klasor = fs::temp_directory_path() / ("tarnevo-fuzz-sunucu-" + std::to_string(getpid()));
        fs::create_directories(klasor);
        SeedOptions s;
        s.database = (klasor / "fuzz.db").string();
        s.items = 200;
        s.seed = 7;
        demoVeriKur(s);
        options.database = s.database;
        storage = std::make_unique<SqliteStorage>(s.database, 2);
        tumYontemleriKur(katalog);
        rpcUclariniKur(http, katalog, *storage, sessions, options);
        oturum = sessions.create({ "DEMO-BAYI3", 3 }); // bound, so the calls that need a user run too
    }
    ~Ortam()
    {
        storage.reset();
        std::error_code ec;
        fs::remove_all(klasor, ec);
    }
};

Ortam &ortam()
{
    static Ortam o;
    return o;
}

const json::string *metinAlan(const json::object &o, std::string_view ad)
{
    const json::value *v = o.if_contains(ad);
    return v ? v->if_string() : nullptr;
}

} // namespace

// The demo data draw their pictures with Qt's painter, which wants an application, as the server's main has.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Ortam &o = ortam();
    // First byte: 'h' the handshake, 'c' a call in a valid session, anything
    // else a call in an unknown session.
    const char secim = char(data[0]);
    const std::string govde(reinterpret_cast<const char *>(data + 1), size - 1);
    httplib::Request req;
    if (secim != 'h')
        req.headers.emplace("Tsm-Session", secim == 'c' ? o.oturum : std::string("yok"));
    const auto *isleyici = o.http.postIsleyici(secim == 'h' ? "/datasnap/handshake" : "/datasnap/call");
    httplib::Response res;
    (*isleyici)(req, govde, res);

    json::error_code ec;
    const json::value cevap = json::parse(res.body, ec);
    if (ec || !cevap.is_object())
        std::abort();
    const json::object &c = cevap.get_object();
    if (res.status == -1 || res.status == 200) {
        if (!(secim == 'h' ? c.contains("session") : c.contains("values")))
            std::abort();
        return 0;
    }
    const json::value *hata = c.if_contains("error");
    if (!hata || !hata->is_object() || !metinAlan(hata->get_object(), "class")
        || !metinAlan(hata->get_object(), "message"))
        std::abort();
    static std::set<std::string> gorulen;
    const std::string mesaj(*metinAlan(hata->get_object(), "message"));
    if (mesaj.rfind("Sunucu hatası: ", 0) == 0 && gorulen.insert(mesaj).second)
        std::fprintf(stderr, "beklenmeyen hata: %s\n", mesaj.c_str());
    return 0;
}
