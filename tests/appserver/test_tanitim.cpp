// Badges, ticker, banners, opening slides, the workstation's customer record and
// the mail outbox against the in-process server. Expectations come from the
// lists the badges label, from the database read with the test's own SQL, or
// from the pictures read back with Qt.
#include "sunucufixture.h"

#include "appserver/komutsatiri.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cmath>

namespace json = boost::json;

namespace {

// Takes the record by value, so the caller's record stays as it was and only the returned copy has
// the field under "fields" replaced; as_object throws if the record or its "fields" is not an
// object.
json::value degistir(json::value kayit, const char *alan, json::value deger)
{
    kayit.as_object()["fields"].as_object()[alan] = std::move(deger);
    return kayit;
}

// Answers carry numbers either as doubles or as integers; folding both into a double lets one
// EXPECT_EQ compare a count such as 5 against either kind.
double sayi(const json::value &v)
{
    return v.is_double() ? v.get_double() : double(v.to_number<long long>());
}

// at() throws when the field is missing, so a record without the field fails the test instead of
// comparing an empty string.
std::string alan(const json::value &kayit, const char *ad)
{
    return std::string(kayit.at("fields").at(ad).as_string());
}

} // namespace

class Tanitim : public SunucuTesti
{
protected:
    // Opens a fresh connection on each call, read-only unless told otherwise; the tests that
    // delete rows open it read-write inside braces, so that connection is closed before the server
    // is asked again.
    SQLite::Database db(int kip = SQLite::OPEN_READONLY) const { return SQLite::Database(m_options.database, kip); }

    // First column of the first row, or -1 when the query yields no row; count(*) and min() always
    // yield a row, so -1 there would mean the query ran on nothing.
    long long tekSayi(const std::string &sql) const
    {
        auto d = db();
        SQLite::Statement q(d, sql);
        return q.executeStep() ? q.getColumn(0).getInt64() : -1;
    }

    // Rows of the last value of the answer; an empty answer gives size_t(-1), which can never
    // equal a badge count, so it shows up as a mismatch rather than passing as 0.
    size_t satirSayisi(const std::string &yontem, json::array params)
    {
        const json::array v = degerler(yontem, std::move(params));
        return v.empty() ? size_t(-1) : satirlar(v.back()).size();
    }

    // A staff command against the test's database; its exit code.
    int komut(std::vector<std::string> a) const
    {
        // A program name goes first and "--db" with the test's database goes last, so the command
        // works on the same file the running server reads; the argv pointers point into the
        // strings of a, which outlive the call.
        a.insert(a.begin(), "tarnevooto-server");
        a.push_back("--db");
        a.push_back(m_options.database);
        std::vector<char *> argv;
        for (std::string &s : a)
            argv.push_back(s.data());
        return appserver::komutSatiri(int(argv.size()), argv.data());
    }

    // The file sits next to the database, named after it plus the given suffix; a failed open is
    // recorded by EXPECT_TRUE and the path is still returned.
    std::string dosyaYaz(const std::string &ad, const QByteArray &veri) const
    {
        const std::string yol = m_options.database + "." + ad;
        QFile f(QString::fromStdString(yol));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(veri);
        return yol;
    }

    // Decodes the base64 stream in the second value; when the answer is not exactly two values it
    // returns "?", which matches no real picture, so any comparison fails.
    QByteArray banner(const char *yontem)
    {
        const json::array v = degerler(yontem, { nullptr });
        return v.size() == 2 ? QByteArray::fromBase64(QByteArray(v[1].as_string().c_str())) : QByteArray("?");
    }

    // Values 0–4 of the badge answer's single row.
    std::vector<double> balon(const json::value &kayit)
    {
        // An answer that is not exactly one value yields an empty vector, which the callers'
        // ASSERT_EQ on five values then rejects.
        const json::array v = degerler("BalonGetir", { kayit });
        if (v.size() != 1)
            return {};
        const json::array &r = satirlar(v[0]);
        EXPECT_EQ(r.size(), 1u);
        std::vector<double> s;
        for (const json::value &h : r.at(0).as_array())
            s.push_back(sayi(h));
        return s;
    }
};

TEST_F(Tanitim, BadgesAreTheRowCountsOfTheListsTheyLabel)
{
    // BAYI3 is kind 3, BAYI4 kind 4 (no campaign list); customer 17 belongs to
    // representative 2 and starts with basket lines.
    struct Durum
    {
        const char *makine;
        int carino, tip;
        bool sepetDolu, kampanyaVar;
    };
    // Each case names the machine, the customer whose badges are asked for, the kind passed to the
    // campaign list, and whether the basket and campaign lists should be non-empty.
    const Durum durumlar[] = {
        { "DEMO-BAYI3", 1, 3, false, true },
        { "DEMO-BAYI4", 2, 4, false, false },
        { "DEMO-TEMSILCI2", 17, 2, true, true },
    };
    // The slides badge is checked below against both the opening-screen list and this row count,
    // so both must be 5.
    const long long duyuruSayisi = tekSayi("SELECT count(*) FROM duyuru");
    ASSERT_EQ(duyuruSayisi, 5);
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.makine);
        baglan(d.makine);
        // Only FCARINO is replaced, so the machine's own record asks for the case's customer; for
        // the representative that is 17.
        const json::value k = degistir(kayit(d.makine), "FCARINO", d.carino);
        const std::vector<double> b = balon(k);
        ASSERT_EQ(b.size(), 5u);
        const size_t sepet = satirSayisi("SepetVer2", { d.carino });
        const size_t yeni = satirSayisi("YenilerVer2", { d.carino });
        // The campaign list is the only one that also takes the kind, which is how BAYI4 (kind 4)
        // ends up with none.
        const size_t kampanya = satirSayisi("KampanyaliVer2", { d.carino, d.tip });
        const size_t bakiye = satirSayisi("BakiyelerVer2", { d.carino });
        const json::array ekranlar = degerler("AcilisEkranlarVer2", {});
        ASSERT_EQ(ekranlar.size(), 1u);
        EXPECT_EQ(b[0], double(sepet));
        EXPECT_EQ(b[1], double(yeni));
        EXPECT_EQ(b[2], double(kampanya));
        // Badge 3 is compared with the length of FEkranlar in the single opening-screen record,
        // not with a row count.
        EXPECT_EQ(b[3], double(ekranlar[0].at("fields").at("FEkranlar").as_array().size()));
        EXPECT_EQ(b[4], double(bakiye));
        // Guard against agreeing on nothing: the demo fills these lists.
        EXPECT_EQ(sepet > 0, d.sepetDolu);
        EXPECT_EQ(kampanya > 0, d.kampanyaVar);
        EXPECT_GT(yeni, 0u);
        EXPECT_GT(bakiye, 0u);
        EXPECT_EQ(b[3], double(duyuruSayisi));
    }

    // A basket line added shows at once.
    baglan("DEMO-BAYI3");
    const json::value bayi = kayit("DEMO-BAYI3");
    // The lowest stock number in the table, so the basket line points at stock that exists.
    const int stokno = int(tekSayi("SELECT min(stokno) FROM stok"));
    const json::value verenid = bayi.at("fields").at("FSirano");
    // The record's FSirano is passed as one of the line's values; a first value of 1 is taken as
    // the line being accepted.
    ASSERT_EQ(degerler("SepetEkle2", { bayi, 1, stokno, "", "", 2.0, 18.0, 0.0, 0.0, verenid, 0, 0.0, 0.0, 0.0 }).at(0),
              1);
    // BAYI3 starts with an empty basket, so after one line its basket badge must read exactly 1.
    EXPECT_EQ(balon(bayi).at(0), 1.0);
}

TEST_F(Tanitim, BadgesOfAForeignCustomerAreRefused)
{
    // Customer 2 is BAYI4's, and representative 2's.
    const json::value kayitlar[] = {
        degistir(kayit("DEMO-BAYI3"), "FCARINO", 2),
        degistir(kayit("DEMO-TEMSILCI1"), "FCARINO", 2),
        json::value(nullptr),
    };
    for (const json::value &k : kayitlar) {
        const Cevap c = cagir("BalonGetir", { k });
        EXPECT_EQ(c.status, 500) << json::serialize(k);
        EXPECT_EQ(c.sinif(), "EServerError");
    }
}

TEST_F(Tanitim, BannersAreCompleteGifsAndABitmap)
{
    struct Durum
    {
        const char *yontem;
        const char *bicim;
        bool hareketli;
    };
    // The first banner is animated; the other two are still pictures, a GIF and a bitmap.
    const Durum durumlar[] = {
        { "BannerResimVer", "gif", true },
        { "BannerResimVer2", "gif", false },
        { "BannerResimVer3", "bmp", false },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.yontem);
        const json::array v = degerler(d.yontem, { nullptr });
        ASSERT_EQ(v.size(), 2u);
        // The second value is the picture as base64 text and the first value is its byte count,
        // which must equal the decoded length.
        const QByteArray bytes = QByteArray::fromBase64(QByteArray(v[1].as_string().c_str()));
        ASSERT_GT(bytes.size(), 100);
        EXPECT_EQ(sayi(v[0]), double(bytes.size()));
        QBuffer buf;
        buf.setData(bytes);
        // No format is given to the reader, so it detects the format from the bytes, and that
        // detected format is what is checked.
        QImageReader r(&buf);
        EXPECT_EQ(r.format(), QByteArray(d.bicim));
        const QImage ilk = r.read();
        ASSERT_FALSE(ilk.isNull()) << r.errorString().toStdString();
        if (d.hareketli) {
            // Stretched into 409 × 100 by the client: drawn at that size.
            EXPECT_EQ(ilk.size(), QSize(409, 100));
            // The first frame is already read; the loop counts further frames until the reader
            // stops or returns a null image, and an animation needs at least two.
            int kareler = 1;
            while (r.canRead() && !r.read().isNull())
                ++kareler;
            EXPECT_GT(kareler, 1);
        }
    }

    // A banner taken away answers size 0 with an empty stream.
    {
        auto d = db(SQLite::OPEN_READWRITE);
        // With banner row 2 gone, BannerResimVer2 still answers two values: size 0 and an empty
        // string.
        d.exec("DELETE FROM banner WHERE no = 2");
    }
    const json::array v = degerler("BannerResimVer2", { nullptr });
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(sayi(v[0]), 0.0);
    EXPECT_EQ(v[1].as_string(), "");
}

TEST_F(Tanitim, TickerTextIsTheStoredHtmlOrEmpty)
{
    const json::array v = degerler("KayanYaziGetir", {});
    ASSERT_EQ(v.size(), 1u);
    const std::string metin(v[0].as_string());
    EXPECT_NE(metin.find("<b>TARNEVO OTOMOTİV</b>"), std::string::npos) << metin;
    {
        auto d = db(SQLite::OPEN_READWRITE);
        // Without the 'kayanyazi' row the ticker answers an empty string, not an error.
        d.exec("DELETE FROM ayar WHERE ad = 'kayanyazi'");
    }
    EXPECT_EQ(degerler("KayanYaziGetir", {}).at(0).as_string(), "");
}

TEST_F(Tanitim, SlidesAreTheAnnouncementsWithTheirJpegs)
{
    const json::array adet = degerler("AcilisReklamAdet", {});
    ASSERT_EQ(adet.size(), 1u);
    ASSERT_EQ(adet[0], 5);
    auto d = db();
    // Read in sira order, because index i of AcilisREklamVer is expected to be the i-th row of
    // this order; the third column is 1 when a picture is stored.
    SQLite::Statement q(d, "SELECT baslik, arama, resim IS NOT NULL FROM duyuru ORDER BY sira");
    int i = 0;
    int resimli = 0;
    for (; q.executeStep(); ++i) {
        SCOPED_TRACE(i);
        const json::array v = degerler("AcilisREklamVer", { i });
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].at("type").as_string(), "mobilstokunit.TAcilisEkran");
        EXPECT_EQ(alan(v[0], "FBaslik"), q.getColumn(0).getString());
        EXPECT_EQ(alan(v[0], "FArama"), q.getColumn(1).getString());
        // FResim is hex text; a slide without a picture gives an empty string, which decodes to an
        // empty array.
        const QByteArray jpeg = QByteArray::fromHex(QByteArray::fromStdString(alan(v[0], "FResim")));
        if (q.getColumn(2).getInt()) {
            ++resimli;
            // The bytes must begin with the JPEG start marker and load as a JPEG of exactly 605 ×
            // 405.
            EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
            QImage img;
            EXPECT_TRUE(img.loadFromData(jpeg, "JPEG"));
            EXPECT_EQ(img.size(), QSize(605, 405));
        } else {
            EXPECT_TRUE(jpeg.isEmpty());
        }
    }
    EXPECT_EQ(i, 5);
    EXPECT_EQ(resimli, 4);
    // Indices below 0 and from the count upward are refused; 5 is one past the last slide.
    for (const int disari : { -1, 5, 1000 }) {
        const Cevap c = cagir("AcilisREklamVer", { disari });
        EXPECT_EQ(c.status, 500) << disari;
        EXPECT_EQ(c.sinif(), "EServerError");
    }
}

TEST_F(Tanitim, CustomerRecordOfTheWorkstation)
{
    const json::array v = degerler("MobilCariBilgisiGetir", { 0, "DEMO-BAYI3" });
    ASSERT_EQ(v.size(), 1u);
    const json::value &r = v[0];
    EXPECT_EQ(r.at("type").as_string(), "mobilstokunit.TMobilCariBilgisi");
    auto d = db();
    // Expected values come from the customer joined with its detail row for customer 1, BAYI3's
    // customer, and the balance is the sum of kalan over that customer's open invoices.
    SQLite::Statement q(d,
                        "SELECT c.kod, c.adi, c.sehir, a.adres1, a.adres2, a.ilce, c.telefon, a.vergidairesi, "
                        "a.vergino, a.yetkili, (SELECT sum(kalan) FROM acik_fatura WHERE carino = 1) "
                        "FROM cari c JOIN cari_ayrinti a ON a.carino = c.carino WHERE c.carino = 1");
    ASSERT_TRUE(q.executeStep());
    // Listed in the order of the SELECT's first ten columns, so field i is compared with column i.
    const char *alanlar[] = { "FCARIKOD", "FCARIADI", "FSEHIR",        "FADRES1",  "FADRES2",
                              "FILCE",    "FTEL1",    "FVERGIDAIRESI", "FVERGINO", "FYETKILI" };
    for (int i = 0; i < int(std::size(alanlar)); ++i)
        EXPECT_EQ(alan(r, alanlar[i]), q.getColumn(i).getString()) << alanlar[i];
    EXPECT_EQ(sayi(r.at("fields").at("FCARINO")), 1);
    EXPECT_EQ(alan(r, "FKULLANICIADI"), "BAYI3");
    EXPECT_EQ(alan(r, "FSATICIADI"), "AHMET YILMAZ");
    EXPECT_EQ(alan(r, "FSIFRE"), ""); // never handed out
    // The balance is a sum of doubles, so it is compared within half a cent rather than exactly.
    EXPECT_NEAR(sayi(r.at("fields").at("FTLBAKIYE")), q.getColumn(10).getDouble(), 0.005);

    const Cevap c = cagir("MobilCariBilgisiGetir", { 0, "BILINMEYEN-MAKINE" });
    EXPECT_EQ(c.status, 500);
    EXPECT_EQ(c.sinif(), "EServerError");
}

TEST_F(Tanitim, MailsAndRequestsGoToTheOutboxWithTheMachinesCustomer)
{
    // Sixteen values: machine, subject, then the firm and contact fields, user name, password,
    // mail and kargoambar, in the order of giden_posta's columns from baslik to kargoambar.
    auto alanlar = [](const char *makine) {
        json::array a { makine,  "Konu satırı",  "ACAR MOTORLU", "Adres 1",
                        "",      "KARATAY",      "KONYA",        "0332 000 00 00",
                        "",      "KARATAY V.D.", "123",          "Ali Veli",
                        "BAYI3", "yeni şifre",   "a@b.example",  "" };
        return a;
    };
    json::array mail = alanlar("DEMO-BAYI3");
    // A seventeenth value carries the message text; quotes and a comma are included to show the
    // text is stored as sent.
    mail.push_back("\"satır 1\",satır2");
    EXPECT_EQ(degerler("MailGonserCariNormal", mail).at(0), 1);
    json::array istek = alanlar("DEMO-TEMSILCI1");
    istek[1] = "Şifre Değiştirme İsteği";
    EXPECT_EQ(degerler("MailGonserCari", istek).at(0), 1);

    // Refused, nothing stored: an unknown machine, and a field past its bound.
    json::array yabanci = alanlar("BILINMEYEN");
    EXPECT_EQ(cagir("MailGonserCari", yabanci).status, 500);
    json::array uzun = alanlar("DEMO-BAYI3");
    // Index 7 is the telephone field; 1001 characters is past its bound, and 100001 characters is
    // past the message text's bound.
    uzun[7] = json::string(std::string(1001, 'x'));
    EXPECT_EQ(cagir("MailGonserCari", uzun).status, 500);
    json::array uzunMetin = alanlar("DEMO-BAYI3");
    uzunMetin.push_back(json::string(std::string(100001, 'x')));
    EXPECT_EQ(cagir("MailGonserCariNormal", uzunMetin).status, 500);

    auto d = db();
    // ifnull turns a missing customer into 0, which is what a representative's machine is expected
    // to store.
    SQLite::Statement q(d,
                        "SELECT tur, makineid, ifnull(carino, 0), baslik, firmaadi, adres1, adres2, ilce, sehir, "
                        "telefon, fax, vd, vn, yetkili, kullaniciadi, sifre, mail, kargoambar, konu, zaman "
                        "FROM giden_posta ORDER BY sirano");
    struct Beklenen
    {
        const char *tur;
        json::array *gonderilen;
        int carino;
    };
    // BAYI3's customer is 1; a representative's machine has no customer of its own.
    const Beklenen beklenen[] = { { "mail", &mail, 1 }, { "istek", &istek, 0 } };
    for (const Beklenen &b : beklenen) {
        ASSERT_TRUE(q.executeStep());
        EXPECT_EQ(q.getColumn(0).getString(), b.tur);
        EXPECT_EQ(q.getColumn(2).getInt(), b.carino);
        const json::array &g = *b.gonderilen;
        EXPECT_EQ(q.getColumn(1).getString(), g[0].as_string());
        // Value i (1 to 15) lands in column i + 2, baslik to kargoambar; column 1 holds the
        // machine and column 18 the seventeenth value, empty for the request, which has none.
        for (int i = 1; i < 16; ++i)
            EXPECT_EQ(q.getColumn(i + 2).getString(), g[size_t(i)].as_string()) << i;
        EXPECT_EQ(q.getColumn(18).getString(), g.size() > 16 ? std::string(g[16].as_string()) : std::string());
        // Nineteen characters is the length of the timestamp format shown.
        EXPECT_EQ(q.getColumn(19).getString().size(), 19u); // yyyy-MM-dd HH:mm:ss
    }
    // Only the two accepted messages are stored; the three refused calls left no row.
    EXPECT_FALSE(q.executeStep());
}

TEST_F(Tanitim, StaffCommandsChangeWhatTheRunningServerAnswers)
{
    // The command writes to the database, and the running server answers the new text on the next
    // call without a restart.
    EXPECT_EQ(komut({ "ticker", "<b>Yeni</b> duyuru" }), 0);
    EXPECT_EQ(degerler("KayanYaziGetir", {}).at(0).as_string(), "<b>Yeni</b> duyuru");
    EXPECT_EQ(komut({ "ticker", "" }), 0);
    EXPECT_EQ(degerler("KayanYaziGetir", {}).at(0).as_string(), "");

    // The corner GIF becomes the top strip; a GIF is no bottom bitmap, nor is
    // a file that is no picture a banner; the refused ones change nothing.
    const QByteArray kose = banner("BannerResimVer");
    const QByteArray alt = banner("BannerResimVer3");
    const std::string gif = dosyaYaz("kose.gif", kose);
    const std::string bozuk = dosyaYaz("bozuk.gif", "GIF89a bozuk");
    // Slot 2 is what BannerResimVer2 answers, so after storing the corner GIF there it returns the
    // same bytes.
    EXPECT_EQ(komut({ "banner", "2", gif }), 0);
    EXPECT_EQ(banner("BannerResimVer2"), kose);
    // Exit code 1 marks a refused file (a GIF in the bitmap slot, a file that is no picture),
    // while slot 4 gives exit code 2.
    EXPECT_EQ(komut({ "banner", "3", gif }), 1);
    EXPECT_EQ(komut({ "banner", "1", bozuk }), 1);
    EXPECT_EQ(komut({ "banner", "4", gif }), 2);
    EXPECT_EQ(banner("BannerResimVer3"), alt);
    EXPECT_EQ(banner("BannerResimVer"), kose);
    // Clearing slot 1 makes BannerResimVer answer size 0 with an empty stream.
    EXPECT_EQ(komut({ "banner", "1", "--clear" }), 0);
    EXPECT_EQ(degerler("BannerResimVer", { nullptr }), (json::array { 0, "" }));

    // A slide added comes last; removed by its number, the count is back.
    QImage resim(60, 40, QImage::Format_RGB32);
    resim.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(resim.save(&buf, "JPEG"));
    const std::string jpegDosya = dosyaYaz("slayt.jpg", jpeg);
    EXPECT_EQ(komut({ "slide", "add", "Bahar Kampanyası", jpegDosya, "AMORTİSÖR" }), 0);
    EXPECT_EQ(komut({ "slide", "add", "Resimsiz", gif, "" }), 1); // not a JPEG
    ASSERT_EQ(degerler("AcilisReklamAdet", {}).at(0), 6);
    // The new slide is read at index 5 but removed as number 6; removing 6 a second time fails
    // with 1 and the count returns to 5.
    const json::value yeni = degerler("AcilisREklamVer", { 5 }).at(0);
    EXPECT_EQ(alan(yeni, "FBaslik"), "Bahar Kampanyası");
    EXPECT_EQ(alan(yeni, "FArama"), "AMORTİSÖR");
    EXPECT_EQ(QByteArray::fromHex(QByteArray::fromStdString(alan(yeni, "FResim"))), jpeg);
    EXPECT_EQ(komut({ "slide", "remove", "6" }), 0);
    EXPECT_EQ(komut({ "slide", "remove", "6" }), 1);
    EXPECT_EQ(degerler("AcilisReklamAdet", {}).at(0), 5);
}

TEST_F(Tanitim, OutboxShowsPasswordsOnlyWhenAsked)
{
    json::array istek { "DEMO-BAYI4",
                        "Şifre Değiştirme İsteği",
                        "BAYİ",
                        "Adres",
                        "",
                        "İlçe",
                        "Şehir",
                        "0",
                        "",
                        "",
                        "",
                        "Yetkili",
                        "BAYI4",
                        "Gizli-Parola-91",
                        "m@x.example",
                        "" };
    ASSERT_EQ(degerler("MailGonserCari", istek).at(0), 1);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(komut({ "outbox" }), 0);
    const std::string gizli = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(komut({ "outbox", "--show-passwords" }), 0);
    const std::string acik = ::testing::internal::GetCapturedStdout();
    // The listing line carries the kind, the machine, customer 2 and that customer's code.
    EXPECT_NE(gizli.find("istek makine DEMO-BAYI4 cari 2 120.01.0002"), std::string::npos) << gizli;
    EXPECT_NE(gizli.find("Yetkili: Yetkili"), std::string::npos) << gizli;
    // Without --show-passwords the password text must not appear anywhere in the listing.
    EXPECT_EQ(gizli.find("Gizli-Parola-91"), std::string::npos) << gizli;
    EXPECT_NE(acik.find("Şifre: Gizli-Parola-91"), std::string::npos) << acik;
}
