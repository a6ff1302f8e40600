// The wire protocol of the reference server: handshake, sessions, error replies.
#include "sunucufixture.h"

#include <atomic>
#include <thread>

namespace json = boost::json;

using Protokol = SunucuTesti;

// A protocol 1 handshake must name TServerMethods1 and hand out a non-empty session of at most 64
// characters. A body asking for protocol 2 gets no session: it is refused with 400 and
// EProtocolError.
TEST_F(Protokol, HandshakeNamesTheServerAndGivesFreshSessions)
{
    const Cevap c = postJson("/datasnap/handshake", R"({"protocol": 1, "client": "TarnevoOto"})");
    ASSERT_EQ(c.status, 200);
    EXPECT_EQ(c.govde.at("server").as_string(), "TServerMethods1");
    EXPECT_EQ(c.govde.at("protocol").as_int64(), 1);
    const std::string s = std::string(c.govde.at("session").as_string());
    EXPECT_FALSE(s.empty());
    EXPECT_LE(s.size(), 64u);
    // Comparing with the fixture's own m_oturum shows that a second handshake yields a different
    // session instead of reusing the first one.
    EXPECT_NE(s, m_oturum);

    const Cevap eski = postJson("/datasnap/handshake", R"({"protocol": 2})");
    EXPECT_EQ(eski.status, 400);
    EXPECT_EQ(eski.sinif(), "EProtocolError");
}

// Traced with a cap of 2: ilk and ikinci fill the cap. A call on ilk makes ikinci the least
// recently used, so the third handshake pushes ikinci out. After that, ikinci gets 401 while ilk
// and ucuncu still answer 200.
TEST_F(Protokol, OldestSessionGoesWhenTheCapIsReached)
{
    appserver::ServerOptions o = m_options;
    o.sessionCap = 2;
    // After the restart the test treats m_oturum as the first of the two sessions the cap allows.
    yenidenBaslat(o);
    const std::string ilk = m_oturum;
    const std::string ikinci = elSikis();
    // This call only refreshes ilk; without it, ilk would be the oldest and the one to go.
    EXPECT_EQ(postJson("/datasnap/call", R"({"command":"TServerMethods1.TeslimVer","params":[]})", ilk).status, 200);
    const std::string ucuncu = elSikis(); // the least recently used one, ikinci, goes
    EXPECT_EQ(postJson("/datasnap/call", R"({"command":"TServerMethods1.TeslimVer","params":[]})", ikinci).status, 401);
    EXPECT_EQ(postJson("/datasnap/call", R"({"command":"TServerMethods1.TeslimVer","params":[]})", ilk).status, 200);
    EXPECT_EQ(postJson("/datasnap/call", R"({"command":"TServerMethods1.TeslimVer","params":[]})", ucuncu).status, 200);
}

TEST_F(Protokol, IdleSessionExpires)
{
    appserver::ServerOptions o = m_options;
    o.sessionIdle = std::chrono::milliseconds(300);
    yenidenBaslat(o);
    ASSERT_EQ(cagir("TeslimVer", {}).status, 200);
    // Sleeping 500 ms against an idle limit of 300 ms leaves a 200 ms margin, so the second call
    // lands well after expiry.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Cevap c = cagir("TeslimVer", {});
    EXPECT_EQ(c.status, 401);
    EXPECT_EQ(c.sinif(), "ESessionError");
}

// One malformed call: its body, whether m_oturum is sent with it, and the status, error class and
// message fragment it must produce.
struct KotuIstek
{
    const char *ad;
    std::string govde;
    bool oturumlu;
    int status;
    const char *sinif;
    // The empty string is found at position 0, so cases with an empty mesajda only check that some
    // message exists.
    const char *mesajda; // part of the message, or empty
};

TEST_F(Protokol, BadRequestsGetTheirStatusAndClass)
{
    // FSirano is given as text where a 32-bit integer is wanted, so the refusal has to name that
    // field.
    const std::string kayitHatali
        = R"({"command":"TServerMethods1.SepetHepsiniSil","params":[{"type":"baglantiu.TSonucBilgisi","id":1,)"
          R"("fields":{"FSirano":"bes"}}]})";
    // 4294967296 is 2^32, beyond any 32-bit value, and 1.5 is not whole; both must fail on the
    // same parameter gn. The 9 MiB body is expected to get 413 before its content is ever parsed.
    const KotuIstek durumlar[] = {
        { "malformed JSON", R"({"command": "TServerMethods1.TeslimVer", "params": [)", true, 400, "EProtocolError",
          "" },
        { "not an object", "[1, 2]", true, 400, "EProtocolError", "" },
        { "params missing", R"({"command":"TServerMethods1.TeslimVer"})", true, 400, "EProtocolError", "params" },
        { "too many params", R"({"command":"TServerMethods1.TeslimVer","params":[1]})", true, 400, "EProtocolError",
          "0 parametre" },
        { "too few params", R"({"command":"TServerMethods1.KargolarVer","params":[]})", true, 400, "EProtocolError",
          "1 parametre" },
        { "text for int32", R"({"command":"TServerMethods1.KargolarVer","params":["1"]})", true, 400, "EProtocolError",
          "gn" },
        { "int32 out of range", R"({"command":"TServerMethods1.KargolarVer","params":[4294967296]})", true, 400,
          "EProtocolError", "gn" },
        { "fraction for int32", R"({"command":"TServerMethods1.KargolarVer","params":[1.5]})", true, 400,
          "EProtocolError", "gn" },
        { "out param not null", R"({"command":"TServerMethods1.ResimVer5","params":[1, 0]})", true, 400,
          "EProtocolError", "boy" },
        { "record field of the wrong kind", kayitHatali, true, 400, "EProtocolError", "FSirano" },
        { "wrong record type",
          R"({"command":"TServerMethods1.SepetHepsiniSil","params":[{"type":"baglantiu.TTusSonuclari","id":1,"fields":{}}]})",
          true, 400, "EProtocolError", "TSonucBilgisi" },
        { "unknown method", R"({"command":"TServerMethods1.YokBoyleBirYontem","params":[]})", true, 404,
          "EMethodNotFound", "YokBoyleBirYontem" },
        { "wrong class prefix", R"({"command":"TServerMethods2.TeslimVer","params":[]})", true, 404, "EMethodNotFound",
          "" },
        { "case matters", R"({"command":"TServerMethods1.teslimver","params":[]})", true, 404, "EMethodNotFound", "" },
        { "never called, not built", R"({"command":"TServerMethods1.EchoString","params":["a"]})", true, 500,
          "EServerError", "henüz desteklenmiyor" },
        { "no session", R"({"command":"TServerMethods1.TeslimVer","params":[]})", false, 401, "ESessionError", "" },
        { "body too large", std::string(9 * 1024 * 1024, ' '), true, 413, "EProtocolError", "" },
    };
    for (const KotuIstek &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // An empty session string stands for a call sent without one, which is how the "no
        // session" case is built.
        const Cevap c = postJson("/datasnap/call", d.govde, d.oturumlu ? m_oturum : std::string());
        EXPECT_EQ(c.status, d.status);
        EXPECT_EQ(c.sinif(), d.sinif);
        if (!c.sinif().empty()) {
            const std::string mesaj(c.govde.at("error").at("message").as_string());
            EXPECT_FALSE(mesaj.empty());
            EXPECT_NE(mesaj.find(d.mesajda), std::string::npos) << mesaj;
        }
    }
    // A session string the server never issued is treated like a missing one: 401.
    EXPECT_EQ(postJson("/datasnap/call", R"({"command":"TServerMethods1.TeslimVer","params":[]})", "bilinmeyen").status,
              401);
    // Still serving after all of it.
    EXPECT_EQ(cagir("TeslimVer", {}).status, 200);
}

// Whole texts, so a Turkish letter read in the wrong encoding shows.
TEST_F(Protokol, ParameterErrorsSayWhatWasExpectedInTurkish)
{
    // Parameter indexes count from 0. For example, "iki" sits at index 5 of SepetEkle2, which is
    // miktar, so the message reads "Parametre 5 (miktar)".
    const std::pair<const char *, const char *> durumlar[] = {
        { R"({"command":"TServerMethods1.KargolarVer","params":["1"]})",
          "Parametre 0 (gn) 32 bitlik tamsayı olmalıdır" },
        { R"({"command":"TServerMethods1.BuyukGetir","params":[5]})", "Parametre 0 (idsi) metin olmalıdır" },
        { R"({"command":"TServerMethods1.StokAraGetir","params":["FREN", 5]})",
          "Parametre 1 (bilgi) TSonucBilgisi kaydı ya da null olmalıdır" },
        { R"({"command":"TServerMethods1.SepetEkle2","params":[null,1,1,"","","iki",18,1,0,3,0,0,0,0]})",
          "Parametre 5 (miktar) sayı olmalıdır" },
        { R"({"command":"TServerMethods1.ResimVer5","params":[1, 0]})",
          "Parametre 1 (boy) bir çıkış parametresidir, null gönderilmelidir" },
        { R"({"command":"TServerMethods1.SepetHepsiniSil","params":[{"type":"baglantiu.TSonucBilgisi","id":1,)"
          R"("fields":{"FSirano":"beş"}}]})",
          "Parametre 0 (bilgi): TSonucBilgisi kaydının FSirano alanı geçersiz: 32 bitlik tamsayı bekleniyordu" },
    };
    for (const auto &[govde, beklenen] : durumlar) {
        SCOPED_TRACE(govde);
        const Cevap c = postJson("/datasnap/call", govde, m_oturum);
        EXPECT_EQ(c.status, 400);
        ASSERT_EQ(c.sinif(), "EProtocolError");
        // The whole message is compared, not searched, so a Turkish letter such as ı, ş or ç that
        // is mangled anywhere in it fails the test.
        EXPECT_EQ(std::string(c.govde.at("error").at("message").as_string()), beklenen);
    }
}

// Eight threads, each with its own session, make ten rounds of two calls. The counter is atomic
// because all threads increment it at once.
TEST_F(Protokol, ManyClientsAtOnce)
{
    std::atomic<int> basarili { 0 };
    std::vector<std::thread> isler;
    for (int t = 0; t < 8; ++t)
        isler.emplace_back([&] {
            const std::string oturum = elSikis();
            for (int i = 0; i < 10; ++i) {
                const Cevap c = postJson(
                    "/datasnap/call", R"({"command":"TServerMethods1.StokAraGetir","params":["FRE", null]})", oturum);
                // A null record is refused, the point is that every call gets its answer.
                if (c.status == 500 && c.sinif() == "EServerError")
                    ++basarili;
                if (postJson("/datasnap/call", R"({"command":"TServerMethods1.TeslimVer","params":[]})", oturum).status
                    == 200)
                    ++basarili;
            }
        });
    for (auto &t : isler)
        t.join();
    // 8 threads × 10 rounds × 2 calls = 160, so every single call has to be answered as expected.
    EXPECT_EQ(basarili.load(), 8 * 10 * 2);
}

TEST_F(Protokol, IpPageAnswersTheCallersAddress)
{
    // The IP page is served on the separate web port, not on the one used for the calls.
    httplib::Client c("127.0.0.1", m_server->webPort());
    // With these timeouts, a server that never answers fails the test within seconds instead of
    // hanging it.
    c.set_connection_timeout(3);
    c.set_read_timeout(5);
    const auto res = c.Get("/ip.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "127.0.0.1");
    // rfind with position 0 is a starts-with test, so a charset suffix after text/plain is still
    // accepted.
    EXPECT_EQ(res->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
}
