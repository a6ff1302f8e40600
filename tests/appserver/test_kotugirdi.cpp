// Hostile input at the call route, method by method from the catalogue itself:
// every text parameter gets injection-like, wildcard, NUL and huge texts, every
// number parameter extremes, every method wrong counts and kinds. Each call must
// end in a reply of the protocol (a result or an error the handlers foresaw), the
// server must go on answering, and only the tables calls are meant to write may
// change.
#include "sunucufixture.h"

#include "appserver/katalogverisi.h"
#include "appserver/rpcendpoint.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QCryptographicHash>

#include <map>
#include <set>
#include <string_view>

namespace json = boost::json;

namespace {

// One catalogue parameter: its name, its kind text as written, and whether it is marked as output.
struct Param
{
    std::string ad, tur;
    bool cikis = false;
};

struct Imza
{
    std::string ad;
    std::vector<Param> parametreler;
};

// Empty fields are kept, so "a,,b" gives "a", "", "b". An empty input gives no fields rather than
// one empty field. The views point into `s`, so `s` must outlive the result.
std::vector<std::string_view> bol(std::string_view s, char ayrac)
{
    std::vector<std::string_view> p;
    if (s.empty())
        return p;
    for (size_t bas = 0;;) {
        const size_t son = s.find(ayrac, bas);
        p.push_back(s.substr(bas, son == std::string_view::npos ? son : son - bas));
        if (son == std::string_view::npos)
            return p;
        bas = son + 1;
    }
}

// Field 0 of each catalogue row is the method name. Field 1 is a comma list of "name:kind"
// entries, each optionally prefixed with "out ". For example, "out n:int32" gives cikis true, ad
// "n", tur "int32". An empty field 1 gives a method with no parameters.
std::vector<Imza> imzalar()
{
    std::vector<Imza> v;
    for (const char *satir : appserver::katalogSatirlari()) {
        const auto alan = bol(satir, '|');
        Imza i { std::string(alan.at(0)), {} };
        for (std::string_view p : bol(alan.at(1), ',')) {
            Param par;
            if (p.substr(0, 4) == "out ") {
                par.cikis = true;
                p.remove_prefix(4);
            }
            par.ad = std::string(p.substr(0, p.find(':')));
            // With no ':' in the entry, find returns npos and npos + 1 wraps to 0, so the kind
            // becomes the whole entry.
            par.tur = std::string(p.substr(p.find(':') + 1));
            i.parametreler.push_back(par);
        }
        v.push_back(std::move(i));
    }
    return v;
}

// The tables a call may write; every other table must come through unchanged.
const std::set<std::string> yazilabilir { "sepet",        "siparis",     "siparis_satir",
                                          "siparis_notu", "giden_posta", "sqlite_sequence" };

} // namespace

class KotuGirdi : public SunucuTesti
{
protected:
    // Row count and a digest of every cell, per table.
    std::map<std::string, std::pair<long long, QByteArray>> ozet() const
    {
        // Read-only, so taking the digest can never change what it measures.
        SQLite::Database db(m_options.database, SQLite::OPEN_READONLY);
        std::vector<std::string> tablolar;
        // sqlite_master also lists sqlite_sequence, which is why that table is in the writable
        // set.
        SQLite::Statement t(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (t.executeStep())
            tablolar.push_back(t.getColumn(0).getString());
        std::map<std::string, std::pair<long long, QByteArray>> o;
        for (const std::string &ad : tablolar) {
            // The name is quoted so that any table name read back from sqlite_master can be
            // selected.
            SQLite::Statement q(db, "SELECT * FROM \"" + ad + "\"");
            QCryptographicHash h(QCryptographicHash::Sha256);
            long long n = 0;
            while (q.executeStep()) {
                ++n;
                for (int c = 0; c < q.getColumnCount(); ++c) {
                    const SQLite::Column k = q.getColumn(c);
                    // Each cell is hashed as its raw bytes followed by a 0x1f separator. This way,
                    // bytes moving from one cell into its neighbour still change the digest; the
                    // row count is kept apart from it.
                    h.addData(QByteArrayView(static_cast<const char *>(k.getBlob()), k.getBytes()));
                    h.addData(QByteArrayView("\x1f", 1));
                }
            }
            o[ad] = { n, h.result() };
        }
        return o;
    }

    // A reply of the protocol: a result, or an error the handlers foresaw.
    void yanitUygun(const Cevap &c, const std::string &ne)
    {
        SCOPED_TRACE(ne);
        // Status 0 is what the fixture leaves when no reply came at all.
        ASSERT_NE(c.status, 0) << "no reply";
        if (c.status == 200) {
            // A success must carry a "values" member; anything else counts as a malformed reply.
            ASSERT_TRUE(c.govde.is_object() && c.govde.get_object().contains("values")) << json::serialize(c.govde);
            return;
        }
        // A non-200 reply must name an error class and carry a non-empty message.
        ASSERT_FALSE(c.sinif().empty()) << c.status << " " << json::serialize(c.govde);
        const std::string mesaj(c.govde.at("error").at("message").as_string());
        EXPECT_FALSE(mesaj.empty());
        // The catch-all's prefix: a failure no handler checked for.
        EXPECT_NE(mesaj.rfind("Sunucu hatası: ", 0), 0u) << mesaj;
    }

    // Valid arguments of each kind; the record is a demo workstation's.
    json::array gecerli(const Imza &i, const json::value &kayit)
    {
        // One valid argument per parameter: null for outputs, "FREN" for text, the given record,
        // true for bool, and 1 for every other kind. Each test then replaces a single position, so
        // any refusal comes from that one value.
        json::array a;
        for (const Param &p : i.parametreler) {
            if (p.cikis)
                a.emplace_back(nullptr);
            else if (p.tur == "text")
                a.emplace_back("FREN");
            else if (p.tur == "record")
                a.push_back(kayit);
            else if (p.tur == "bool")
                a.emplace_back(true);
            else
                a.emplace_back(1);
        }
        return a;
    }

    void ayniKaldi(const std::map<std::string, std::pair<long long, QByteArray>> &once)
    {
        const auto sonra = ozet();
        // Equal map sizes mean no table was created or dropped.
        ASSERT_EQ(sonra.size(), once.size());
        for (const auto &[ad, deger] : once) {
            // Tables in the writable set are skipped: valid default arguments may insert rows
            // there.
            if (yazilabilir.count(ad))
                continue;
            EXPECT_EQ(sonra.at(ad).first, deger.first) << ad;
            EXPECT_EQ(sonra.at(ad).second, deger.second) << ad;
        }
        SQLite::Database db(m_options.database, SQLite::OPEN_READONLY);
        // An integrity check on a fresh connection catches damage that would not show in row
        // counts or digests.
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        // Still answering.
        EXPECT_EQ(cagir("TeslimVer", {}).status, 200);
    }
};

TEST_F(KotuGirdi, HostileTextsInEveryTextParameter)
{
    // Taken before any call, so that the comparison at the end covers every hostile call.
    const auto once = ozet();
    const std::string buyuk(1024 * 1024, 'A');
    // The NUL text is built with an explicit length of 5, because a plain literal would end at the
    // NUL. The list also carries a 1 MiB text and an empty one.
    const std::string metinler[] = {
        "'; DROP TABLE stok; --",
        "\" OR 1=1 --",
        "%",
        "_",
        "FR%N",
        std::string("FR\0EN", 5),
        "\"FREN\" OR stok_ara MATCH 'A*'",
        "NEAR(FREN ARKA)",
        "ş\u0130ı\u00f6Ğ",
        buyuk,
        "",
    };
    // Two demo records, so each text is tried under two different workstations.
    const json::value kayitlar[] = { kayit("DEMO-BAYI3"), kayit("DEMO-TEMSILCI2") };
    int sayi = 0;
    for (const Imza &i : imzalar())
        for (size_t p = 0; p < i.parametreler.size(); ++p) {
            // Output parameters always receive null, and other kinds are covered by the next test.
            if (i.parametreler[p].tur != "text" || i.parametreler[p].cikis)
                continue;
            for (const json::value &k : kayitlar)
                for (const std::string &m : metinler) {
                    json::array a = gecerli(i, k);
                    a[p] = json::string(m);
                    // The label shows at most 40 characters, so a failure on the 1 MiB text does
                    // not flood the output.
                    yanitUygun(cagir(i.ad, a), i.ad + " " + i.parametreler[p].ad + " = " + m.substr(0, 40));
                    ++sayi;
                }
        }
    // Each text parameter takes 2 records × 11 texts = 22 calls, so passing needs at least five
    // text parameters across the catalogue (5 × 22 = 110).
    EXPECT_GT(sayi, 100); // the catalogue has text parameters in many methods
    ayniKaldi(once);
}

// Searches take "%" and "_" as the letters they are, not as wildcards.
TEST_F(KotuGirdi, WildcardsFindOnlyThemselves)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    for (const char *m : { "%", "_", "%%%", "___" }) {
        SCOPED_TRACE(m);
        const json::array v = degerler("StokAraGetir", { json::value(m), bayi });
        // One dataset comes back, and no rows in it means "%" and "_" matched no stock or customer
        // literally.
        ASSERT_EQ(v.size(), 1u);
        EXPECT_TRUE(satirlar(v[0]).empty());
        const json::array c = degerler("CariAra", { kayit("DEMO-TEMSILCI2"), json::value(m) });
        ASSERT_EQ(c.size(), 1u);
        EXPECT_TRUE(satirlar(c[0]).empty());
    }
}

TEST_F(KotuGirdi, ExtremeNumbersAndWrongKindsInEveryParameter)
{
    const auto once = ozet();
    const json::value bayi = kayit("DEMO-BAYI3");
    // The int32 bounds and one past them, the int64 minimum, the uint64 maximum, ±1e308, the
    // smallest subnormal and negative zero. None has to succeed, but each must end in a foreseen
    // reply.
    const json::value sayilar[] = { json::value(-1),
                                    json::value(0),
                                    json::value(-2147483648LL),
                                    json::value(2147483647LL),
                                    json::value(2147483648LL),
                                    json::value(-9223372036854775807LL - 1),
                                    json::value(18446744073709551615ULL),
                                    json::value(1e308),
                                    json::value(-1e308),
                                    json::value(4.9e-324),
                                    json::value(-0.0) };
    // A numeric text, an array, an object, a bool and null: kinds that are wrong for most
    // parameters.
    const json::value yanlislar[] = { json::value("1"), json::value(json::array { 1 }), json::value(json::object {}),
                                      json::value(true), json::value(nullptr) };
    for (const Imza &i : imzalar()) {
        for (size_t p = 0; p < i.parametreler.size(); ++p) {
            const Param &par = i.parametreler[p];
            if (par.cikis)
                continue;
            // Only the int32, int64 and double kinds get the numeric extremes; every other kind
            // gets only the wrong kinds.
            const bool sayisal = par.tur == "int32" || par.tur == "int64" || par.tur == "double";
            if (sayisal)
                for (const json::value &s : sayilar) {
                    json::array a = gecerli(i, bayi);
                    a[p] = s;
                    yanitUygun(cagir(i.ad, a), i.ad + " " + par.ad + " = " + json::serialize(s));
                }
            for (const json::value &y : yanlislar) {
                // Skipped where the value is a valid argument there: null for a record, a bool for
                // a bool, a text for a text.
                if ((par.tur == "record" && y.is_null()) || (par.tur == "bool" && y.is_bool())
                    || (par.tur == "text" && y.is_string()))
                    continue; // valid there
                json::array a = gecerli(i, bayi);
                a[p] = y;
                const Cevap c = cagir(i.ad, a);
                yanitUygun(c, i.ad + " " + par.ad + " = " + json::serialize(y));
                // A wrong kind must be refused as a bad request, not just answered somehow.
                EXPECT_EQ(c.status, 400) << i.ad << " " << par.ad << " = " << json::serialize(y);
            }
        }
        // One argument too few and one too many.
        json::array az = gecerli(i, bayi), cok = az;
        // A method with no parameters has nothing to remove, so it is checked only with one
        // argument too many.
        if (!az.empty()) {
            az.pop_back();
            EXPECT_EQ(cagir(i.ad, az).status, 400) << i.ad;
        }
        cok.emplace_back(1);
        EXPECT_EQ(cagir(i.ad, cok).status, 400) << i.ad;
    }
    ayniKaldi(once);
}

TEST_F(KotuGirdi, MalformedBodies)
{
    const auto once = ozet();
    const std::string cagri = R"({"command":"TServerMethods1.TeslimVer","params":[]})";
    // Padded with spaces to exactly the limit, and one byte over it.
    const std::string sinirda = cagri + std::string(appserver::istekSiniri - cagri.size(), ' ');
    const std::string ustunde = sinirda + ' ';
    // 100 bytes are left for the JSON around the text, so this body stays under the limit and is
    // expected to succeed.
    const std::string huge = R"({"command":"TServerMethods1.BuyukGetir","params":[")"
        + std::string(appserver::istekSiniri - 100, 'x') + "\"]}";
    const struct
    {
        const char *ad;
        std::string govde;
        int status;
    } durumlar[] = {
        { "at the limit", sinirda, 200 },
        { "over the limit", ustunde, 413 },
        { "deeply nested array", std::string(100000, '[') + std::string(100000, ']'), 400 },
        { "deeply nested params",
          R"({"command":"TServerMethods1.BuyukGetir","params":[)" + std::string(5000, '[') + std::string(5000, ']')
              + "]}",
          400 },
        { "invalid UTF-8 in a text", "{\"command\":\"TServerMethods1.BuyukGetir\",\"params\":[\"\xff\xfe\xc3\"]}",
          400 },
        { "overlong UTF-8", "{\"command\":\"TServerMethods1.BuyukGetir\",\"params\":[\"\xc0\xaf\"]}", 400 },
        { "lone surrogate", R"({"command":"TServerMethods1.BuyukGetir","params":["\ud800"]})", 400 },
        { "NUL in the body", std::string("{\"command\":\"TServerMethods1.TeslimVer\",\0\"params\":[]}", 50), 400 },
        { "NUL in the method name", std::string(R"({"command":"TServerMethods1.TeslimVer\u0000x","params":[]})"), 404 },
        { "huge text parameter", huge, 200 },
        { "huge method name", R"({"command":")" + std::string(1024 * 1024, 'T') + R"(","params":[]})", 404 },
        { "number overflowing int32", R"({"command":"TServerMethods1.KargolarVer","params":[1e400]})", 400 },
        { "number overflowing double",
          R"({"command":"TServerMethods1.SepetEkle2","params":[null,1,1,"","",1e400,18,1,0,3,0,0,0,0]})", 400 },
        { "negative overflow",
          R"({"command":"TServerMethods1.SepetEkle2","params":[null,1,1,"","",1,-1e400,1,0,3,0,0,0,0]})", 400 },
        { "empty body", "", 400 },
        { "command not a text", R"({"command":7,"params":[]})", 400 },
        { "params not an array", R"({"command":"TServerMethods1.TeslimVer","params":{}})", 400 },
    };
    for (const auto &d : durumlar) {
        // Each body is sent with the fixture's session, so a refusal comes from the body, not from
        // missing authentication.
        const Cevap c = postJson("/datasnap/call", d.govde, m_oturum);
        yanitUygun(c, d.ad);
        EXPECT_EQ(c.status, d.status) << d.ad;
    }
    // The handshake takes the same abuse.
    for (const std::string &g : { std::string(100000, '['), std::string(R"({"protocol":1e400})"),
                                  std::string("{\"protocol\":1,\"client\":\"\xff\"}"), std::string() }) {
        const Cevap c = postJson("/datasnap/handshake", g);
        // Each bad handshake body must be refused as a protocol error (400 EProtocolError).
        EXPECT_EQ(c.status, 400) << g.substr(0, 40);
        EXPECT_EQ(c.sinif(), "EProtocolError");
    }
    // The same final check as the other tests: unchanged tables, a sound database, and a server
    // still answering.
    ayniKaldi(once);
}
