// The representative's desk and the promoted lists against the in-process
// server: who sees which customers, the folded search, the pipeline counts and
// lists, the staff command that moves an order, the PDF reports, the new and
// campaign items and the announcements.
#include "sunucufixture.h"

#include "appserver/komutsatiri.h"
#include "server/records/baglantiu.h"
#include "server/records/kayitjson.h"
#include "server/records/mobilstokunit.h"
#include "server/records/resimmetni.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <map>
#include <set>

namespace json = boost::json;

namespace {

json::value degistir(json::value kayit, const char *alan, json::value deger)
{
    kayit.as_object()["fields"].as_object()[alan] = std::move(deger);
    return kayit;
}

int gunSayisi(const QDate &d)
{
    return int(QDate(1899, 12, 30).daysTo(d));
}

QString tarihMetni(int gun)
{
    return QDate(1899, 12, 30).addDays(gun).toString(QStringLiteral("dd.MM.yyyy"));
}

// The text of a PDF as pdftotext reads it, blanks collapsed; empty when it cannot.
QString pdfMetni(const QByteArray &pdf)
{
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("rapor.pdf"));
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-enc"), QStringLiteral("UTF-8"), yol, QStringLiteral("-") });
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral("\\s+")), " ");
}

} // namespace

class TemsilciMasasi : public SunucuTesti
{
protected:
    SQLite::Database db() const { return SQLite::Database(m_options.database, SQLite::OPEN_READONLY); }

    std::vector<int> sutun(const char *sql, int bag = 0) const
    {
        auto d = db();
        SQLite::Statement q(d, sql);
        if (bag)
            q.bind(1, bag);
        std::vector<int> v;
        while (q.executeStep())
            v.push_back(q.getColumn(0).getInt());
        return v;
    }

    json::value tablo(const std::string &yontem, json::array params)
    {
        const json::array v = degerler(yontem, std::move(params));
        return v.empty() ? json::value() : v[0];
    }

    // The CARINO column of a customer table, sorted.
    static std::vector<int> carinolar(const json::value &t)
    {
        std::vector<int> v;
        const size_t c = size_t(kolon(t, "CARINO"));
        for (const auto &s : satirlar(t))
            v.push_back(int(s.as_array().at(c).as_int64()));
        std::sort(v.begin(), v.end());
        return v;
    }

    static double hucre(const json::value &t, size_t satir, const char *ad)
    {
        return satirlar(t).at(satir).as_array().at(size_t(kolon(t, ad))).to_number<double>();
    }

    // Customers of a representative with an order in the state, as the database has them.
    std::vector<int> durumdakiler(int temsilci, int durum) const
    {
        auto d = db();
        SQLite::Statement q(d,
                            "SELECT DISTINCT c.carino FROM cari c JOIN siparis s ON s.carino = c.carino "
                            "WHERE c.temsilcino = ?1 AND s.durum = ?2 ORDER BY c.carino");
        q.bind(1, temsilci);
        q.bind(2, durum);
        std::vector<int> v;
        while (q.executeStep())
            v.push_back(q.getColumn(0).getInt());
        return v;
    }

    struct Rapor
    {
        int status = 0;
        std::string hata;
        QByteArray pdf;
        long long boy = -1;
    };
    // Asked in a session of the user idno, as his client would; an unknown or
    // inactive user cannot bind one, so his call comes in an unbound session.
    Rapor rapor(int no, int idno, int carino, const std::string &satici, int t1, int t2)
    {
        static const std::map<int, std::string> makineler {
            { 1, "DEMO-TEMSILCI1" }, { 2, "DEMO-TEMSILCI2" }, { 3, "DEMO-BAYI3" }, { 4, "DEMO-BAYI4" }
        };
        const auto m = makineler.find(idno);
        m_oturum = m != makineler.end() ? baglan(m->second) : elSikis();
        const Cevap c = cagir("RaporGetir", { no, no, idno, carino, satici, double(t1), double(t2), nullptr });
        Rapor r;
        r.status = c.status;
        if (c.status != 200) {
            if (c.govde.is_object() && c.govde.as_object().contains("error"))
                r.hata = c.govde.at("error").at("message").as_string();
            return r;
        }
        const json::array &v = c.govde.at("values").as_array();
        r.boy = v.at(0).as_int64();
        r.pdf = QByteArray::fromBase64(QByteArray(v.at(1).as_string().c_str()));
        return r;
    }
};

TEST_F(TemsilciMasasi, DealersAreRefusedTheDesksMethods)
{
    for (const char *makine : { "DEMO-BAYI3", "DEMO-BAYI4" }) {
        const std::pair<const char *, json::array> cagrilar[] = {
            { "CariAra", { kayit(makine), "" } },
            { "CariSepetVer", { kayit(makine), 2 } },
            { "SepetSayisi", { kayit(makine) } },
            { "TusSonuclariVer", { kayit(makine) } },
        };
        for (const auto &[yontem, parametreler] : cagrilar) {
            const Cevap c = cagir(yontem, parametreler);
            EXPECT_EQ(c.status, 500) << makine << " " << yontem;
            EXPECT_EQ(c.sinif(), "EServerError") << makine << " " << yontem;
            EXPECT_EQ(c.govde.at("error").at("message").as_string(), "Bu işlem yalnızca satış temsilcileri içindir")
                << makine << " " << yontem;
        }
    }
    // A record that does not hold is refused before anything else.
    const Cevap sahte = cagir("CariAra", { degistir(kayit("DEMO-TEMSILCI1"), "FSIFRE", "9999"), "" });
    EXPECT_EQ(sahte.status, 500);
}

// Representative 1 has customers 1, 6, 11, ... and representative 2 customers
// 2, 7, 12, ...: 60 each. Neither the search nor any pipeline list shows the
// other's customers.
TEST_F(TemsilciMasasi, RepresentativesSeeOnlyTheirOwnCustomers)
{
    for (const int temsilci : { 1, 2 }) {
        SCOPED_TRACE(temsilci);
        const json::value k = kayit("DEMO-TEMSILCI" + std::to_string(temsilci));
        std::vector<int> kendi;
        for (int n = temsilci; n <= 300; n += 5)
            kendi.push_back(n);
        const json::value hepsi = tablo("CariAra", { k, "" });
        EXPECT_EQ(carinolar(hepsi), kendi);
        const std::string satici = temsilci == 1 ? "AHMET YILMAZ" : "ELİF KARA";
        for (const auto &s : satirlar(hepsi))
            EXPECT_EQ(s.as_array().at(size_t(kolon(hepsi, "SATICISI"))).as_string(), satici);
        EXPECT_EQ(carinolar(tablo("CariAra", { k, "YILDIZ" })), std::vector<int> { temsilci == 1 ? 11 : 12 });
        for (int n = 1; n <= 7; ++n) {
            const std::vector<int> liste = carinolar(tablo("CariSepetVer", { k, n }));
            EXPECT_FALSE(liste.empty()) << "list " << n;
            for (const int c : liste)
                EXPECT_EQ((c - 1) % 5 + 1, temsilci) << "list " << n << ", customer " << c;
        }
    }
    for (const int n : { 0, 8, -1 })
        EXPECT_EQ(cagir("CariSepetVer", { kayit("DEMO-TEMSILCI1"), n }).status, 500) << n;
}

// The client upper-cases what is typed and sends "i" for "ı"; the stored name of
// customer 11 is "Yıldız Oto Yedek Parça Ltd. Şti.", of customer 12 (representative
// 2) "YILDIZ OTOMOTİV SAN. TİC. A.Ş.". Codes and tax numbers match too.
TEST_F(TemsilciMasasi, SearchFoldsTurkishLettersAndCase)
{
    const json::value k = kayit("DEMO-TEMSILCI1");
    const std::string vergino = db().execAndGet("SELECT vergino FROM cari_ayrinti WHERE carino = 6").getString();
    const std::pair<std::string, std::vector<int>> durumlar[] = {
        { "YILDIZ", { 11 } },         { "yıldız", { 11 } },    { "Yildiz", { 11 } },    { "YİLDİZ", { 11 } },
        { "  yıldız oto  ", { 11 } }, { "parça ltd", { 11 } }, { "PARCA LTD", { 11 } }, { "120.01.000", { 1, 6 } },
        { "120.01.0012", {} }, // representative 2's
        { vergino, { 6 } },           { "ZZZ-YOK", {} },
    };
    for (const auto &[metin, beklenen] : durumlar)
        EXPECT_EQ(carinolar(tablo("CariAra", { k, metin })), beklenen) << metin;
}

// Each button's number is the row count of the list it opens, and each list
// holds exactly the customers the database has in that state.
TEST_F(TemsilciMasasi, PipelineCountsMatchTheirLists)
{
    const char *alanlar[] = { "FAlindi", "FOnaylandi", "FGoruldu", "FParcaliHazirlandi", "FHazirlandi", "FSevkEdildi" };
    const char *kolonlar[] = { "ALINDI", "ONAYLANDI", "GORULDU", "PARCALIHAZIRLANDI", "HAZIRLANDI", nullptr };
    for (const int temsilci : { 1, 2 }) {
        SCOPED_TRACE(temsilci);
        const json::value k = kayit("DEMO-TEMSILCI" + std::to_string(temsilci));
        const auto t = kayit::oku<TTusSonuclari>(tablo("TusSonuclariVer", { k }));
        ASSERT_TRUE(t);
        const json::value tus = kayit::yaz(*t).at("fields");
        for (int d = 1; d <= 6; ++d) {
            const json::value liste = tablo("CariSepetVer", { k, d + 1 });
            const std::vector<int> beklenen = durumdakiler(temsilci, d);
            EXPECT_FALSE(beklenen.empty()) << "the demo has every state, state " << d;
            EXPECT_EQ(carinolar(liste), beklenen) << "state " << d;
            EXPECT_EQ(tus.at(alanlar[d - 1]).as_int64(), int(satirlar(liste).size())) << alanlar[d - 1];
            if (kolonlar[d - 1]) {
                for (size_t r = 0; r < satirlar(liste).size(); ++r)
                    EXPECT_GE(hucre(liste, r, kolonlar[d - 1]), 1) << kolonlar[d - 1];
            }
        }
        const std::vector<int> sepetli
            = sutun("SELECT DISTINCT c.carino FROM cari c JOIN sepet b ON b.carino = c.carino "
                    "WHERE c.temsilcino = ?1 ORDER BY c.carino",
                    temsilci);
        EXPECT_FALSE(sepetli.empty());
        const json::value liste = tablo("CariSepetVer", { k, 1 });
        EXPECT_EQ(carinolar(liste), sepetli);
        EXPECT_EQ(tablo("SepetSayisi", { k }), int(sepetli.size()));
        for (size_t r = 0; r < satirlar(liste).size(); ++r)
            EXPECT_GE(hucre(liste, r, "SEPET"), 1);
    }
}

// Every column the desk reads, with its type; balances from the open items.
TEST_F(TemsilciMasasi, CustomerRowsCarryTheDesksColumns)
{
    const json::value t = tablo("CariAra", { kayit("DEMO-TEMSILCI1"), "" });
    const std::pair<const char *, const char *> kolonlar[] = {
        { "CARIKOD", "string" },
        { "CARIADI", "string" },
        { "SATICISI", "string" },
        { "TLBAKIYE", "double" },
        { "DURUM", "string" },
        { "SEPET", "int32" },
        { "ALINDI", "int32" },
        { "ONAYLANDI", "int32" },
        { "GORULDU", "int32" },
        { "HAZIRLANDI", "int32" },
        { "PARCALIHAZIRLANDI", "int32" },
        { "CARINO", "int32" },
        { "OZELKOD", "string" },
        { "KOD1", "string" },
        { "KOD2", "string" },
        { "KOD3", "string" },
        { "KOD4", "string" },
        { "KOD5", "string" },
        { "TEL1", "string" },
        { "TEL2", "string" },
        { "ILCE", "string" },
        { "IL", "string" },
        { "GSM", "string" },
        { "YETKILI", "string" },
        { "INDIRIM", "double" },
        { "VADE", "int32" },
        { "VADEKONTROLGUN", "int32" },
        { "VADEKONTROLAY", "int32" },
        { "VERGIDAIRESI", "string" },
        { "VERGINO", "string" },
        { "ADRES1", "string" },
        { "ADRES2", "string" },
        { "ANAGRUP", "string" },
        { "ALTGRUP", "string" },
        { "FAX1", "string" },
        { "FAX2", "string" },
        { "EMAIL", "string" },
    };
    const json::array &tanim = t.at("columns").as_array();
    ASSERT_EQ(tanim.size(), std::size(kolonlar));
    for (size_t i = 0; i < std::size(kolonlar); ++i) {
        EXPECT_EQ(tanim[i].at("name").as_string(), kolonlar[i].first);
        EXPECT_EQ(tanim[i].at("type").as_string(), kolonlar[i].second) << kolonlar[i].first;
    }
    // Customer 1 (BAYI3) owes 8,420.50 and 3,925.17 overdue and 889.01 not yet due;
    // customer 6 paid 750.25 ahead; customer 11 is settled.
    const std::tuple<int, double, const char *> bakiyeler[] = {
        { 1, 8420.50 + 3925.17 + 889.01, "B" },
        { 6, -750.25, "A" },
        { 11, 0, " " },
    };
    const std::vector<int> no = carinolar(t);
    for (const auto &[carino, bakiye, durum] : bakiyeler) {
        const size_t r = size_t(std::find(no.begin(), no.end(), carino) - no.begin());
        ASSERT_LT(r, no.size());
        EXPECT_NEAR(hucre(t, r, "TLBAKIYE"), bakiye, 0.001) << carino;
        EXPECT_EQ(satirlar(t)[r].as_array().at(size_t(kolon(t, "DURUM"))).as_string(), durum) << carino;
        EXPECT_FALSE(satirlar(t)[r].as_array().at(size_t(kolon(t, "ILCE"))).as_string().empty());
        EXPECT_FALSE(satirlar(t)[r].as_array().at(size_t(kolon(t, "VERGIDAIRESI"))).as_string().empty());
    }
}

// A new order is received; the staff command, run while the server serves the
// same database, moves it to approved (for a customer with no other open order):
// its customer leaves the first list for the next one, and the counts follow.
TEST_F(TemsilciMasasi, OrderStateCommandMovesAnOrderToTheNextList)
{
    const std::vector<int> bos
        = sutun("SELECT c.carino FROM cari c WHERE c.temsilcino = 1 AND NOT EXISTS "
                "(SELECT 1 FROM siparis s WHERE s.carino = c.carino AND s.durum BETWEEN 1 AND 6) "
                "AND NOT EXISTS (SELECT 1 FROM sepet b WHERE b.carino = c.carino) "
                "AND c.carino <> 1 ORDER BY c.carino LIMIT 1");
    ASSERT_EQ(bos.size(), 1u);
    const int carino = bos[0];
    const json::value k = degistir(kayit("DEMO-TEMSILCI1"), "FCARINO", carino);
    const int stokno = sutun("SELECT stokno FROM stok WHERE kampanya = 0 ORDER BY stokno LIMIT 1").at(0);
    ASSERT_EQ(degerler("SepetEkle2", { k, carino, stokno, "", "", 2.0, 18.0, 0.0, 0.0, 1, 0, 0.0, 0.0, 0.0 }).at(0), 1);
    auto tus = [&] { return kayit::oku<TTusSonuclari>(tablo("TusSonuclariVer", { k })); };
    const auto once = tus();
    ASSERT_EQ(degerler("SiparisKaydet", { k, carino, 1, 1, "", 1, 1 }).at(0), true);
    const int siparis = sutun("SELECT max(sirano) FROM siparis WHERE carino = ?1", carino).at(0);
    auto listede = [&](int n) {
        const std::vector<int> v = carinolar(tablo("CariSepetVer", { k, n }));
        return std::find(v.begin(), v.end(), carino) != v.end();
    };
    EXPECT_TRUE(listede(2));
    EXPECT_FALSE(listede(3));
    const auto alindi = tus();
    EXPECT_EQ(alindi->FAlindi, once->FAlindi + 1);
    EXPECT_EQ(alindi->FOnaylandi, once->FOnaylandi);

    auto komut = [&](std::vector<std::string> a) {
        a.insert(a.begin(), "tarnevooto-server");
        a.insert(a.end(), { "--db", m_options.database });
        std::vector<char *> argv;
        for (std::string &s : a)
            argv.push_back(s.data());
        return appserver::komutSatiri(int(argv.size()), argv.data());
    };
    EXPECT_EQ(komut({ "order-state", std::to_string(siparis), "onaylandi" }), 0);
    EXPECT_FALSE(listede(2));
    EXPECT_TRUE(listede(3));
    const auto onaylandi = tus();
    EXPECT_EQ(onaylandi->FAlindi, once->FAlindi);
    EXPECT_EQ(onaylandi->FOnaylandi, once->FOnaylandi + 1);
    EXPECT_EQ(sutun("SELECT durum FROM siparis WHERE sirano = ?1", siparis), std::vector<int> { 2 });

    // By number too; to completed it leaves every list.
    EXPECT_EQ(komut({ "order-state", std::to_string(siparis), "7" }), 0);
    for (int n = 2; n <= 7; ++n)
        EXPECT_FALSE(listede(n)) << n;
    EXPECT_EQ(komut({ "order-state", "99999999", "2" }), 1); // no such order
    EXPECT_EQ(komut({ "order-state", std::to_string(siparis), "9" }), 2); // no such state
    EXPECT_EQ(komut({ "order-state", "abc", "2" }), 2);
    EXPECT_EQ(sutun("SELECT durum FROM siparis WHERE sirano = ?1", siparis), std::vector<int> { 7 });
}

// Report 7 for representative 1's customer 11 around one of its orders: the PDF
// names the customer with its Turkish letters, the dates and the order's lines,
// and leaves out a line of another order outside the range.
TEST_F(TemsilciMasasi, PurchasesReportIsAPdfOfTheRangesLines)
{
    struct Satir
    {
        int tarih;
        std::string barkod, adi;
    };
    std::vector<Satir> satirlar_;
    {
        auto d = db();
        SQLite::Statement q(d,
                            "SELECT s.tarih, l.barkod, l.stokadi FROM siparis s JOIN siparis_satir l "
                            "ON l.siparis = s.sirano WHERE s.carino = 11 ORDER BY s.tarih, l.sirano");
        while (q.executeStep())
            satirlar_.push_back({ q.getColumn(0).getInt(), q.getColumn(1).getString(), q.getColumn(2).getString() });
    }
    ASSERT_GE(satirlar_.size(), 2u);
    const Satir &ic = satirlar_.back();
    const Satir *dis = nullptr;
    for (const Satir &s : satirlar_)
        if (s.tarih < ic.tarih - 1 && std::none_of(satirlar_.begin(), satirlar_.end(), [&](const Satir &x) {
                return x.tarih >= ic.tarih - 1 && x.barkod == s.barkod;
            }))
            dis = &s;
    ASSERT_NE(dis, nullptr);

    const Rapor r = rapor(7, 1, 11, "AHMET YILMAZ", ic.tarih - 1, ic.tarih + 1);
    ASSERT_EQ(r.status, 200) << r.hata;
    EXPECT_EQ(r.boy, r.pdf.size());
    EXPECT_TRUE(r.pdf.startsWith("%PDF-"));
    const QString metin = pdfMetni(r.pdf);
    ASSERT_FALSE(metin.isEmpty()) << "pdftotext (poppler-utils) is needed";
    for (const QString &parca :
         { QStringLiteral("Tarnevo Otomotiv"), QStringLiteral("Yıldız Oto Yedek Parça Ltd. Şti."),
           QStringLiteral("120.01.0011"), tarihMetni(ic.tarih - 1), tarihMetni(ic.tarih + 1),
           QString::fromStdString(ic.barkod), QString::fromStdString(ic.adi) })
        EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
    EXPECT_FALSE(metin.contains(QString::fromStdString(dis->barkod))) << dis->barkod;

    // Dates given the other way round mean the same range.
    const Rapor ters = rapor(7, 1, 11, "AHMET YILMAZ", ic.tarih + 1, ic.tarih - 1);
    ASSERT_EQ(ters.status, 200);
    EXPECT_TRUE(pdfMetni(ters.pdf).contains(QString::fromStdString(ic.barkod)));
}

TEST_F(TemsilciMasasi, ReportsOnlyForTheCallersOwnCustomers)
{
    const int bugun = gunSayisi(QDate::currentDate());
    struct Durum
    {
        int rapor, idno, carino;
        bool izinli;
    };
    const Durum durumlar[] = {
        { 6, 1, 1, true }, // representative 1, his customer
        { 6, 1, 2, false }, // representative 2's customer
        { 7, 2, 11, false }, //  representative 1's customer, asked by representative 2
        { 7, 3, 1, true }, // BAYI3, his own
        { 7, 3, 6, false }, // BAYI3, another customer of his representative
        { 7, 5, 3, false }, // an inactive dealer
        { 7, 99, 1, false }, // no such user
        { 7, 1, 99999, false }, // no such customer
        { 7, 1, 0, false }, // report 7 needs a customer
        { 5, 1, 1, false }, // no such report
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.rapor << " " << d.idno << " " << d.carino);
        const Rapor r = rapor(d.rapor, d.idno, d.carino, ".", bugun - 30, bugun);
        if (d.izinli) {
            EXPECT_EQ(r.status, 200) << r.hata;
            EXPECT_TRUE(r.pdf.startsWith("%PDF-"));
        } else {
            EXPECT_EQ(r.status, 500);
            EXPECT_FALSE(r.hata.empty());
        }
    }
    EXPECT_EQ(rapor(7, 1, 1, ".", 0, bugun).status, 500); // a date before 1900
    EXPECT_EQ(cagir("RaporGetir", { 7, 7, 1, 1, ".", 1e300, double(bugun), nullptr }).status, 500);

    // The receivables of all his customers: representative 1's only.
    const Rapor toplu = rapor(6, 1, 0, "TEMSILCI1", bugun, bugun);
    ASSERT_EQ(toplu.status, 200) << toplu.hata;
    const QString metin = pdfMetni(toplu.pdf);
    EXPECT_TRUE(metin.contains(QStringLiteral("Cari Toplu Alacak Vadeleri")));
    EXPECT_TRUE(metin.contains(QStringLiteral("Yıldız Oto Yedek Parça Ltd. Şti.")));
    EXPECT_TRUE(metin.contains(QStringLiteral("120.01.0296")));
    EXPECT_FALSE(metin.contains(QStringLiteral("120.01.0012")));
    EXPECT_FALSE(metin.contains(QStringLiteral("YILDIZ OTOMOTİV")));
    // Customer 1's 12.345,67 past due, 45 days.
    EXPECT_TRUE(metin.contains(QStringLiteral("12.345,67"))) << metin.toStdString();

    const QString ozet = pdfMetni(rapor(6, 1, 1, ".", bugun, bugun).pdf);
    EXPECT_TRUE(ozet.contains(QStringLiteral("Cari Özeti")));
    EXPECT_TRUE(ozet.contains(tarihMetni(bugun)));
    EXPECT_TRUE(ozet.contains(QStringLiteral("13.234,68 TL (Borçlu)"))) << ozet.toStdString();
}

// Campaign items priced as the search prices them for the same customer: a
// kind-3 dealer sees the campaign price; ESKIFIYAT is the list price.
TEST_F(TemsilciMasasi, CampaignListPricesAreTheSearchsPrices)
{
    baglan("DEMO-BAYI3");
    const json::value t = tablo("KampanyaliVer2", { 1, 3 });
    const std::vector<int> kampanyalilar = sutun("SELECT stokno FROM stok WHERE kampanya = 1 ORDER BY stokno");
    ASSERT_EQ(satirlar(t).size(), kampanyalilar.size());
    ASSERT_GE(kampanyalilar.size(), 3u);
    ASSERT_GE(kolon(t, "ESKIFIYAT"), 0);
    EXPECT_EQ(t.at("columns").as_array().at(size_t(kolon(t, "ESKIFIYAT"))).at("type").as_string(), "double");
    const json::value bayi = kayit("DEMO-BAYI3");
    auto d = db();
    SQLite::Statement fiyat(d, "SELECT listefiyat, kampfiyat, barkod FROM stok WHERE stokno = ?1");
    for (size_t r = 0; r < satirlar(t).size(); r += 7) {
        const int no = int(hucre(t, r, "STOK_STOKNO"));
        SCOPED_TRACE(no);
        EXPECT_EQ(no, kampanyalilar[r]);
        fiyat.reset();
        fiyat.bind(1, no);
        ASSERT_TRUE(fiyat.executeStep());
        EXPECT_EQ(hucre(t, r, "FIYAT"), fiyat.getColumn(1).getDouble());
        EXPECT_EQ(hucre(t, r, "ESKIFIYAT"), fiyat.getColumn(0).getDouble());
        EXPECT_EQ(hucre(t, r, "K"), 1);
        const json::value ara = tablo("StokAraGetir", { fiyat.getColumn(2).getString(), bayi });
        const std::vector<int> bulunan = [&] {
            std::vector<int> v;
            for (size_t i = 0; i < satirlar(ara).size(); ++i)
                v.push_back(int(hucre(ara, i, "STOK_STOKNO")));
            return v;
        }();
        const size_t i = size_t(std::find(bulunan.begin(), bulunan.end(), no) - bulunan.begin());
        ASSERT_LT(i, bulunan.size());
        for (const char *ad : { "FIYAT", "LISTEFIYAT1", "KAMPFIYAT", "NETFIYAT", "KDVDAHIL", "IND1", "IND2", "IND3",
                                "IND4", "K", "KDV" })
            EXPECT_EQ(hucre(t, r, ad), hucre(ara, i, ad)) << ad;
    }
    // A kind-4 dealer gets none; an unknown kind is refused, and so is a
    // customer that is not the session user's.
    EXPECT_EQ(cagir("KampanyaliVer2", { 99999, 3 }).sinif(), "EServerError");
    baglan("DEMO-BAYI4");
    const json::value dort = tablo("KampanyaliVer2", { 2, 4 });
    EXPECT_EQ(satirlar(dort).size(), 0u);
    EXPECT_GE(kolon(dort, "ESKIFIYAT"), 0);
    EXPECT_EQ(cagir("KampanyaliVer2", { 1, 0 }).status, 500);
}

// New items carry the flag; a new campaign item is priced as each customer's
// own kind buys it: customer 1 (BAYI3, kind 3) at the campaign price, customer 2
// (BAYI4, kind 4) at the list price less its discounts.
TEST_F(TemsilciMasasi, NewItemsAreTheFlaggedOnesPricedForTheCustomer)
{
    const int no = sutun("SELECT stokno FROM stok WHERE yeni = 0 AND kampanya = 0 ORDER BY stokno LIMIT 1").at(0);
    {
        SQLite::Database d(m_options.database, SQLite::OPEN_READWRITE);
        SQLite::Statement s(d,
                            "UPDATE stok SET yeni = 1, kampanya = 1, listefiyat = 200, kampfiyat = 150 "
                            "WHERE stokno = ?1");
        s.bind(1, no);
        ASSERT_EQ(s.exec(), 1);
        d.exec("UPDATE indirim SET ind1 = 10, ind2 = 0, ind3 = 0, ind4 = 0 WHERE grup = 2");
    }
    const std::vector<int> yeniler = sutun("SELECT stokno FROM stok WHERE yeni = 1 ORDER BY stokno");
    for (const int carino : { 1, 2 }) {
        SCOPED_TRACE(carino);
        cariIcin(carino);
        const json::value t = tablo("YenilerVer2", { carino });
        ASSERT_EQ(satirlar(t).size(), yeniler.size());
        size_t bizim = satirlar(t).size();
        for (size_t r = 0; r < satirlar(t).size(); ++r) {
            EXPECT_EQ(hucre(t, r, "Y"), 1);
            EXPECT_EQ(int(hucre(t, r, "STOK_STOKNO")), yeniler[r]);
            if (int(hucre(t, r, "STOK_STOKNO")) == no)
                bizim = r;
        }
        ASSERT_LT(bizim, satirlar(t).size());
        if (carino == 1) {
            EXPECT_EQ(hucre(t, bizim, "FIYAT"), 150);
            EXPECT_EQ(hucre(t, bizim, "K"), 1);
            EXPECT_EQ(hucre(t, bizim, "NETFIYAT"), 150);
        } else {
            EXPECT_EQ(hucre(t, bizim, "FIYAT"), 200);
            EXPECT_EQ(hucre(t, bizim, "K"), 0);
            EXPECT_EQ(hucre(t, bizim, "KAMPFIYAT"), 0);
            EXPECT_EQ(hucre(t, bizim, "NETFIYAT"), 180);
        }
    }
    EXPECT_EQ(cagir("YenilerVer2", { 99999 }).sinif(), "EServerError"); // not the session user's customer
}

TEST_F(TemsilciMasasi, AnnouncementsCarryJpegHexAndKeywords)
{
    const auto r = kayit::oku<TAcilisEkranlariki>(tablo("AcilisEkranlarVer2", {}));
    ASSERT_TRUE(r);
    ASSERT_GE(r->FEkranlar.size(), 4);
    ASSERT_LE(r->FEkranlar.size(), 6);
    std::set<QString> anahtarlar;
    int resimsiz = 0;
    const json::value bayi = kayit("DEMO-BAYI3");
    for (const TAcilisEkran &e : r->FEkranlar) {
        SCOPED_TRACE(e.FArama.toStdString());
        EXPECT_FALSE(e.FBaslik.trimmed().isEmpty());
        anahtarlar.insert(e.FArama);
        if (e.FResim.isEmpty()) {
            ++resimsiz;
        } else {
            EXPECT_EQ(e.FResim.size() % 2, 0);
            const auto bayt = ResimMetniCoz(e.FResim);
            ASSERT_TRUE(bayt);
            EXPECT_TRUE(bayt->startsWith("\xFF\xD8\xFF"));
            QImage img;
            ASSERT_TRUE(img.loadFromData(*bayt, "JPEG"));
            EXPECT_EQ(img.size(), QSize(605, 405));
        }
        if (!e.FArama.startsWith(u'#')) {
            EXPECT_GT(satirlar(tablo("StokAraGetir", { e.FArama.toStdString(), bayi })).size(), 0u);
        }
    }
    EXPECT_EQ(resimsiz, 1);
    EXPECT_TRUE(anahtarlar.count(QStringLiteral("#KAMPANYA#")));
    EXPECT_TRUE(anahtarlar.count(QStringLiteral("#YEN\u0130#")));
}
