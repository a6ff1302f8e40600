// A session bound at the handshake confines the calls that carry no session
// record to its user's customers: for every method that takes a customer,
// order, line or document number, another customer's is refused and the
// caller's own answered.
#include "sunucufixture.h"

#include <QDate>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <functional>

namespace json = boost::json;

namespace {

// One method: the SQL picks an (id, its customer) pair where `{}` stands for
// "IN (the user's customers)" or "NOT IN (…)"; the call is built from them.
struct Satir
{
    const char *yontem;
    const char *sql;
    std::function<json::array(int id, int carino, int kullanici, const json::value &kayit)> params;
};

double bugun()
{
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

const std::vector<Satir> &satirlar()
{
    static const char *cari = "SELECT carino, carino FROM cari WHERE carino {}";
    static const std::vector<Satir> s {
        { "SepetVer2", cari, [](int, int c, int, auto &) { return json::array { c }; } },
        { "CariVadeGunGecmismiBul", cari, [](int, int c, int, auto &) { return json::array { c }; } },
        { "YenilerVer2", cari, [](int, int c, int, auto &) { return json::array { c }; } },
        { "KampanyaliVer2", cari,
          [](int, int c, int, auto &) {
              return json::array { c, 3 };
          } },
        { "CariEkstreVer", cari, [](int, int c, int, auto &) { return json::array { c }; } },
        { "OncekiSiparisler", cari, [](int, int c, int, auto &) { return json::array { c }; } },
        { "BakiyelerVer2", cari, [](int, int c, int, auto &) { return json::array { c }; } },
        { "TumSiparislerVer", cari,
          [](int, int c, int, auto &) {
              return json::array { c, 0 };
          } },
        { "RaporGetir", cari,
          [](int, int c, int k, auto &) { return json::array { 6, 6, k, c, "", bugun() - 30, bugun(), nullptr }; } },
        { "SepetSecimGuncelle", "SELECT sirano, carino FROM sepet WHERE carino {}",
          [](int id, int, int, auto &) {
              return json::array { id, 1 };
          } },
        { "SiparisAyrintisi2", "SELECT sirano, carino FROM siparis WHERE carino {}",
          [](int id, int c, int, auto &) {
              return json::array { c, id };
          } },
        { "SiparisAytintisiDip", "SELECT sirano, carino FROM siparis WHERE carino {}",
          [](int id, int, int, auto &) {
              return json::array { 0, id };
          } },
        { "FaturaGetir", "SELECT idno, carino FROM cari_hareket WHERE tur = 2 AND carino {}",
          [](int id, int c, int, auto &) {
              return json::array { c, id };
          } },
        { "FaturaAltGetir", "SELECT idno, carino FROM cari_hareket WHERE tur = 2 AND carino {}",
          [](int id, int, int, auto &) { return json::array { id }; } },
        { "Tahsilat", "SELECT idno, carino FROM cari_hareket WHERE tur IN (3, 4) AND carino {}",
          [](int id, int, int, auto &) { return json::array { id }; } },
        { "SanalposSiranoVer", "SELECT idno, carino FROM cari_hareket WHERE sanalpos > 0 AND carino {}",
          [](int id, int, int, auto &) { return json::array { id }; } },
        { "SAnalPosPdfVer", "SELECT sanalpos, carino FROM cari_hareket WHERE sanalpos > 0 AND carino {}",
          [](int id, int, int, auto &) {
              return json::array { id, nullptr };
          } },
        // Methods with a session record keep their own check under a bound session.
        { "SepetEkle2", "SELECT stokno, (SELECT carino FROM cari WHERE carino {}) FROM stok",
          [](int id, int c, int k, const json::value &r) {
              return json::array { r, c, id, "", "", 1.0, 18.0, 1.0, 0.0, k, 0, 0.0, 0.0, 0.0 };
          } },
        { "SiparisKaydet", cari,
          [](int, int c, int k, const json::value &r) { return json::array { r, c, 1, 1, "", k, 1 }; } },
    };
    return s;
}

} // namespace

class OturumBaglami : public SunucuTesti
{
protected:
    // The (id, customer) pair of the row's SQL, within the user's customers or outside them.
    std::pair<int, int> sec(const Satir &s, int kullanici, bool kendi) const
    {
        const std::string kapsam = std::string(kendi ? "IN" : "NOT IN")
            + " (SELECT carino FROM kullanici WHERE sirano = ?1 AND tip IN (3, 4) UNION "
              "SELECT c.carino FROM cari c JOIN kullanici k ON k.temsilcino = c.temsilcino "
              "WHERE k.sirano = ?1 AND k.tip IN (1, 2))";
        std::string sql = s.sql;
        sql.replace(sql.find("{}"), 2, kapsam);
        SQLite::Database db(m_options.database, SQLite::OPEN_READONLY);
        SQLite::Statement q(db, sql + " LIMIT 1");
        q.bind(1, kullanici);
        if (!q.executeStep() || q.getColumn(1).isNull())
            return { 0, 0 };
        return { q.getColumn(0).getInt(), q.getColumn(1).getInt() };
    }

    void herYontem(const std::string &makine)
    {
        const json::value kayit = this->kayit(makine);
        const int kullanici = int(kayit.at("fields").at("FSirano").as_int64());
        // The record that goes with a customer: a representative's names the chosen one.
        const auto kayitIle = [&](int carino) {
            json::value r = kayit;
            r.at("fields").as_object()["FCARINO"] = carino;
            return r;
        };
        baglan(makine);
        // A basket line of the user's own, since the seeded baskets may hold none.
        const int kendiCari = sec(satirlar().front(), kullanici, true).second;
        ASSERT_EQ(
            degerler("SepetEkle2",
                     { kayitIle(kendiCari), kendiCari, 1, "", "", 1.0, 18.0, 1.0, 0.0, kullanici, 0, 0.0, 0.0, 0.0 })
                .at(0),
            json::value(1));
        for (const Satir &s : satirlar()) {
            for (const bool kendi : { true, false }) {
                const auto [id, carino] = sec(s, kullanici, kendi);
                ASSERT_NE(id, 0) << makine << " " << s.yontem << (kendi ? ": no own row" : ": no other row");
                const Cevap c = cagir(s.yontem, s.params(id, carino, kullanici, kayitIle(carino)));
                const std::string ne = makine + " " + s.yontem + "(" + std::to_string(id) + ") "
                    + (kendi ? "own" : "other's") + ": " + json::serialize(c.govde);
                if (kendi) {
                    EXPECT_EQ(c.status, 200) << ne;
                } else {
                    EXPECT_EQ(c.status, 500) << ne;
                    ASSERT_EQ(c.sinif(), "EServerError") << ne;
                    const std::string m(c.govde.at("error").at("message").as_string());
                    EXPECT_TRUE(m.find("yetki") != std::string::npos || m.find("ait değil") != std::string::npos) << ne;
                }
            }
        }
    }
};

TEST_F(OturumBaglami, EveryNumberedMethodAnswersTheDealersOwnAndRefusesAnothers)
{
    herYontem("DEMO-BAYI3");
}

TEST_F(OturumBaglami, EveryNumberedMethodAnswersTheRepresentativesCustomersAndRefusesOthers)
{
    herYontem("DEMO-TEMSILCI1");
}

TEST_F(OturumBaglami, UnboundSessionIsRefusedOnlyWhereAUserIsNeeded)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    const int carino = int(bayi.at("fields").at("FCARINO").as_int64());
    // m_oturum is the fixture's plain handshake, as an older client makes it.
    const Cevap c = cagir("SepetVer2", { carino });
    EXPECT_EQ(c.status, 500);
    EXPECT_NE(std::string(c.govde.at("error").at("message").as_string()).find("giriş yapılmış"), std::string::npos);
    EXPECT_EQ(cagir("TeslimVer", {}).status, 200);
    EXPECT_EQ(cagir("StokAraGetir", { "FREN", bayi }).status, 200); // carries its own record
}

TEST_F(OturumBaglami, HandshakeBindsOnlyWhatItCanProveAndRecordsMustAgree)
{
    const json::value bayi = kayit("DEMO-BAYI3");
    const json::value &f = bayi.at("fields");
    const auto el = [&](json::object o) {
        o["protocol"] = 1;
        o["client"] = "TarnevoOto";
        return postJson("/datasnap/handshake", json::serialize(o));
    };
    // A wrong password, another workstation's user, or a user without password: no session.
    EXPECT_EQ(el({ { "machine", "DEMO-BAYI3" }, { "user", f.at("FSirano") }, { "password", "9999" } }).sinif(),
              "ESessionError");
    EXPECT_EQ(el({ { "machine", "DEMO-BAYI4" }, { "user", f.at("FSirano") }, { "password", f.at("FSIFRE") } }).status,
              401);
    EXPECT_EQ(el({ { "machine", "DEMO-BAYI3" }, { "user", f.at("FSirano") } }).status, 400);
    EXPECT_EQ(el({ { "machine", 7 } }).status, 400);
    // A machine alone opens a session, as before the login.
    EXPECT_EQ(el({ { "machine", "DEMO-BAYI3" } }).status, 200);

    // Bound to BAYI4, a call carrying BAYI3's own valid record is refused.
    baglan("DEMO-BAYI4");
    const Cevap c = cagir("StokAraGetir", { "FREN", bayi });
    EXPECT_EQ(c.status, 500);
    EXPECT_NE(std::string(c.govde.at("error").at("message").as_string()).find("bu oturumun"), std::string::npos);
    EXPECT_EQ(cagir("StokAraGetir", { "FREN", kayit("DEMO-BAYI4") }).status, 200);
}

// Methods that name a basket or order line beside the caller's own record and
// customer: another customer's line changes nothing. The basket methods answer
// 0 (the client reloads then, as after a line deleted meanwhile); the balance
// methods refuse with the authorisation message.
TEST_F(OturumBaglami, AnothersLineBesideOnesOwnRecordChangesNothing)
{
    // BAYI4 puts a line into its own basket; BAYI3 then names it.
    const json::value bayi4 = kayit("DEMO-BAYI4");
    const int cari4 = int(bayi4.at("fields").at("FCARINO").as_int64());
    baglan("DEMO-BAYI4");
    ASSERT_EQ(
        degerler("SepetEkle2",
                 { bayi4, cari4, 1, "", "", 3.0, 18.0, 1.0, 0.0, bayi4.at("fields").at("FSirano"), 0, 0.0, 0.0, 0.0 })
            .at(0),
        json::value(1));

    const json::value bayi3 = kayit("DEMO-BAYI3");
    const int cari3 = int(bayi3.at("fields").at("FCARINO").as_int64());
    ASSERT_NE(cari3, cari4);
    const json::value kullanici3 = bayi3.at("fields").at("FSirano");
    SQLite::Database db(m_options.database, SQLite::OPEN_READONLY);
    const auto tek = [&](const std::string &sql) {
        SQLite::Statement q(db, sql);
        return q.executeStep() ? q.getColumn(0).getString() : std::string();
    };
    const std::string sepetSatiri
        = tek("SELECT sirano FROM sepet WHERE carino = " + std::to_string(cari4) + " LIMIT 1");
    ASSERT_FALSE(sepetSatiri.empty());
    const std::string sepetOnce = tek("SELECT miktar || '/' || sec FROM sepet WHERE sirano = " + sepetSatiri);
    // An open order line of BAYI4's customer, with its own item and barcode so that only the owner check can refuse it.
    SQLite::Statement q(
        db,
        "SELECT s.sirano, s.stokno, s.barkod, s.iptal FROM siparis_satir s JOIN siparis o ON "
        "o.sirano = s.siparis WHERE o.carino = ?1 AND o.durum < 7 AND s.miktar > s.teslimedilen + s.iptal "
        "LIMIT 1");
    q.bind(1, cari4);
    ASSERT_TRUE(q.executeStep()) << "the demo data need an open order line of customer " << cari4;
    const int siparisSatiri = q.getColumn(0).getInt();
    const int stokno = q.getColumn(1).getInt();
    const std::string barkod = q.getColumn(2).getString();
    const std::string iptalOnce = q.getColumn(3).getString();
    q.reset();

    baglan("DEMO-BAYI3");
    const int satir = std::stoi(sepetSatiri);
    EXPECT_EQ(
        degerler("SepetGuncelle2", { bayi3, cari3, 0, "", "", 7.0, 18.0, 1.0, 0.0, kullanici3, satir, 0.0, 0.0, 0.0 })
            .at(0),
        json::value(0));
    EXPECT_EQ(degerler("SepetSatirSil", { bayi3, satir, "" }).at(0), json::value(0));
    EXPECT_EQ(tek("SELECT miktar || '/' || sec FROM sepet WHERE sirano = " + sepetSatiri), sepetOnce);

    for (const char *yontem : { "BakiyeDuzenle", "BakiyeDegistir" }) {
        const Cevap c = cagir(yontem, { bayi3, stokno, 0, siparisSatiri, 1.0, 1.0, barkod });
        EXPECT_EQ(c.status, 500) << yontem;
        EXPECT_NE(json::serialize(c.govde).find("yetki"), std::string::npos) << yontem << json::serialize(c.govde);
    }
    EXPECT_EQ(tek("SELECT iptal FROM siparis_satir WHERE sirano = " + std::to_string(siparisSatiri)), iptalOnce);
}
