// The customer's account against the in-process server: the statement is the
// ledger in the database and its balance the open items; an invoice is what
// it delivered of its order's lines and its totals their sums; a card payment's receipt is a PDF;
// documents of another customer are refused.
#include "sunucufixture.h"

#include "server/records/baglantiu.h"
#include "server/records/kayitjson.h"

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cmath>
#include <set>

namespace json = boost::json;

namespace {

// Reads a JSON number as a double whether the server sent it as a double or as an integer, so
// cells compare the same either way.
double sayi(const json::value &v)
{
    return v.is_double() ? v.get_double() : double(v.to_number<long long>());
}

// Gets the text of a PDF by writing it to a temporary directory and running pdftotext on it. Runs
// of whitespace become one space, so a phrase split over lines or columns still matches
// contains(). Any failure returns an empty string: a short write, no finish within 30 s, or a
// nonzero exit.
QString pdfMetni(const QByteArray &pdf)
{
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("makbuz.pdf"));
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    // Closing flushes the bytes to disk before the external process reads the file.
    f.close();
    QProcess p;
    // The output file "-" makes pdftotext write the text to standard output, which is read below.
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-enc"), QStringLiteral("UTF-8"), yol, QStringLiteral("-") });
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral("\\s+")), " ");
}

// 14589.33 → "14.589,33"
QString turkceTutar(double v)
{
    QString s = QString::number(v, 'f', 2);
    s.replace(u'.', u',');
    for (qsizetype i = s.indexOf(u',') - 3; i > 0; i -= 3)
        s.insert(i, u'.');
    return s;
}

} // namespace

// Test helpers over the server's database and its JSON tables. db() opens a fresh connection on
// m_options.database for each call, read-only unless a mode is passed. That is why the tests that
// write keep the connection in a block and close it before calling the server.
class CariHesap : public SunucuTesti
{
protected:
    SQLite::Database db(int kip = SQLite::OPEN_READONLY) const { return SQLite::Database(m_options.database, kip); }

    // Returns the first column of the first row as a double, with the one argument bound to ?1. It
    // returns NAN when there is no row, and NAN compares unequal to everything, so a missing row
    // fails the assertion that uses it.
    double tekSayi(const std::string &sql, int bag) const
    {
        auto d = db();
        SQLite::Statement q(d, sql);
        q.bind(1, bag);
        return q.executeStep() ? q.getColumn(0).getDouble() : NAN;
    }

    // Takes the last element of the method's result array as its table, or a null value when the
    // array is empty; callers then assert is_object().
    json::value tablo(const std::string &yontem, json::array params)
    {
        const json::array v = degerler(yontem, std::move(params));
        return v.empty() ? json::value() : v.back();
    }

    // Looks the column up by name. A missing column records a failure naming it and yields NAN, so
    // the test goes on without a second, misleading error. A row index past the end throws from
    // at().
    double hucre(const json::value &t, size_t satir, const char *ad)
    {
        const int k = kolon(t, ad);
        EXPECT_GE(k, 0) << ad;
        return k < 0 ? NAN : sayi(satirlar(t).at(satir).as_array().at(size_t(k)));
    }

    // The text counterpart of hucre; a missing column gives an empty string, and a cell that is
    // not a JSON string throws from as_string().
    std::string yazi(const json::value &t, size_t satir, const char *ad)
    {
        const int k = kolon(t, ad);
        EXPECT_GE(k, 0) << ad;
        return k < 0 ? std::string() : std::string(satirlar(t).at(satir).as_array().at(size_t(k)).as_string());
    }
};

// The statement is the customer's movements in date order, and it balances to
// the open items the desk and the overdue warning read.
TEST_F(CariHesap, StatementIsTheLedgerAndBalancesToTheOpenItems)
{
    // Customer 1's open items, worked from the demo's stated figures: 8,420.50
    // and 3,925.17 past due, 889.01 not due yet.
    const struct
    {
        // The customer whose statement is checked.
        int carino;
        double bakiye; // NAN: take the open items from the database
    } durumlar[] = { { 1, 8420.50 + 3925.17 + 889.01 }, { 2, NAN }, { 6, -750.25 }, { 11, 0.0 }, { 17, NAN } };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.carino);
        cariIcin(d.carino);
        const json::value t = tablo("CariEkstreVer", { d.carino });
        ASSERT_TRUE(t.is_object());
        const auto &rows = satirlar(t);
        // Same row count as the ledger, so the statement neither drops nor invents movements.
        EXPECT_EQ(double(rows.size()), tekSayi("SELECT count(*) FROM cari_hareket WHERE carino = ?1", d.carino));
        double bakiye = 0;
        int onceki = 0, faturalar = 0;
        // Each row adds BORC minus ALACAK to the running balance and must not be dated before the
        // row above. onceki starts at 0, so the first row only needs a date of at least 0.
        for (size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(hucre(t, r, "CARINO"), d.carino);
            const int tarih = int(hucre(t, r, "TARIH"));
            EXPECT_GE(tarih, onceki) << "row " << r;
            onceki = tarih;
            bakiye += hucre(t, r, "BORC") - hucre(t, r, "ALACAK");
            const std::string tur = yazi(t, r, "TURADI");
            // Every invoice is what it delivered, with VAT, as the deliveries stored them.
            if (tur.find("Fatura") != std::string::npos) {
                ++faturalar;
                // Deliveries billed on this invoice are linked by fatura = the ledger IDNO. Their
                // net plus VAT is rounded to cents and must match the debit within half a cent.
                const double satirlarla
                    = tekSayi("SELECT round(sum(nettutar) + sum(vergitutari), 2) FROM teslimat WHERE fatura = ?1",
                              int(hucre(t, r, "IDNO")));
                EXPECT_NEAR(hucre(t, r, "BORC"), satirlarla, 0.005) << yazi(t, r, "EVRAK");
            } else {
                // Any other kind of movement fails here, so a new kind has to be added to this
                // list.
                EXPECT_TRUE(tur == "Tahsilat" || tur == "Tediye" || tur == "Devir") << tur;
            }
        }
        // ifnull turns a customer with no open items into 0 instead of a NULL sum.
        const double acik = tekSayi("SELECT ifnull(sum(kalan), 0) FROM acik_fatura WHERE carino = ?1", d.carino);
        EXPECT_NEAR(bakiye, acik, 0.005);
        if (!std::isnan(d.bakiye))
            EXPECT_NEAR(bakiye, d.bakiye, 0.005);
        // Invoice rows number the same as the orders with state 6 or above.
        EXPECT_EQ(double(faturalar),
                  tekSayi("SELECT count(*) FROM siparis WHERE carino = ?1 AND durum >= 6", d.carino));
    }
    // The busy customer has invoices, card and cash payments in the one ledger.
    EXPECT_GT(tekSayi("SELECT count(*) FROM cari_hareket WHERE carino = ?1 AND sanalpos > 0", 1), 0);
    EXPECT_GT(tekSayi("SELECT count(*) FROM cari_hareket WHERE carino = ?1 AND cins = 'Nakit'", 1), 0);
    // An unknown customer is refused, not answered with an empty statement.
    EXPECT_EQ(cagir("CariEkstreVer", { 99999 }).sinif(), "EServerError");
}

// Totals worked by hand over a small invoice: two lines of the README's examples.
TEST_F(CariHesap, InvoiceTotalsAreTheSumsOfItsLines)
{
    baglan("DEMO-BAYI3"); // customer 1
    // The ledger row, the delivery rows and both server calls all use this id.
    constexpr int idno = 123456789;
    {
        auto d = db(SQLite::OPEN_READWRITE);
        // Order 900001 with state 7; the ledger and delivery rows below point to it.
        d.exec("INSERT INTO siparis(sirano, carino, tarih, saat, teslim, kargo, kargofirma, aciklama, verenid, durum) "
               "VALUES(900001, 1, 46000, '10:00:00', 1, 1, 1, 'el ile', 1, 7)");
        d.exec("INSERT INTO siparis_satir(siparis, sepetsirano, stokno, barkod, stokadi, marka, model, finishkod, "
               "oemno, miktar, birimfiyat, kdv, ind1, ind2, ind3, ind4, indirimyazi, tutar, indirimtutar, "
               "vergitutari, netbirimfiyat, nettutar, tarih, saat, verenid, veren) VALUES "
               "(900001, 0, 1, 'AA000001', 'Fren Balatası', 'M', 'X', 'F', 'O', 3, 100.00, 18, 10, 5, 0, 0, "
               "'10+5', 300.00, 43.50, 46.17, 85.50, 256.50, 46000, '10:00:00', 1, 'BAYI3'), "
               "(900001, 0, 2, 'AA000002', 'Yağ Filtresi', 'M', 'X', 'F', 'O', 6, 197.75, 18, 15, 0, 0, 0, "
               "'15', 1186.50, 177.98, 181.53, 168.09, 1008.52, 46000, '10:00:00', 1, 'BAYI3')");
        // The debit 1,492.72 is 1,265.02 net plus 227.70 VAT. The due date is 30 days after the
        // invoice date, which the server reports as STOKHAR_VADE below.
        d.exec("INSERT INTO cari_hareket(idno, carino, tarih, tur, turadi, evrak, borc, alacak, siparis, vade) "
               "VALUES(123456789, 1, 46001, 2, 'Satış Faturası', 'SF999999', 1492.72, 0, 900001, 46031)");
        // The invoice bills both lines delivered whole.
        d.exec("INSERT INTO teslimat(satir, tarih, miktar, birimfiyat, kdv, ind1, ind2, ind3, ind4, tutar, "
               "indirimtutar, vergitutari, netbirimfiyat, nettutar, fatura) "
               "SELECT sirano, 46001, miktar, birimfiyat, kdv, ind1, ind2, ind3, ind4, tutar, indirimtutar, "
               "vergitutari, netbirimfiyat, nettutar, 123456789 FROM siparis_satir WHERE siparis = 900001");
    }
    const json::value alt = tablo("FaturaAltGetir", { idno });
    ASSERT_TRUE(alt.is_object());
    ASSERT_EQ(satirlar(alt).size(), 1u);
    // Sums of the two lines: 300.00 + 1,186.50, then 43.50 + 177.98, 256.50 + 1,008.52, 46.17 +
    // 181.53, and net plus VAT. The 1e-9 tolerance needs the server to sum the stored cents, not
    // recompute them.
    EXPECT_NEAR(hucre(alt, 0, "TOPLAM"), 1486.50, 1e-9);
    EXPECT_NEAR(hucre(alt, 0, "TOPLAMINDIRIM"), 221.48, 1e-9);
    EXPECT_NEAR(hucre(alt, 0, "MATRAH"), 1265.02, 1e-9);
    EXPECT_NEAR(hucre(alt, 0, "KDVTUTAR"), 227.70, 1e-9);
    EXPECT_NEAR(hucre(alt, 0, "KDVDAHIL"), 1492.72, 1e-9);

    // FaturaGetir takes the customer and the invoice id; the rows come back in line order, so row
    // 0 is the brake-lining line.
    const json::value f = tablo("FaturaGetir", { 1, idno });
    ASSERT_TRUE(f.is_object());
    ASSERT_EQ(satirlar(f).size(), 2u);
    EXPECT_EQ(yazi(f, 0, "STOKADI"), "Fren Balatası");
    EXPECT_EQ(yazi(f, 0, "EVRAKNO"), "SF999999");
    EXPECT_EQ(yazi(f, 0, "STOKHAR_HAREKETTIPI2"), "Satış Faturası");
    EXPECT_EQ(hucre(f, 0, "STOKHAR_VADE"), 30);
    EXPECT_EQ(hucre(f, 1, "STOKHAR_MIKTAR"), 6);
    EXPECT_EQ(hucre(f, 1, "STOKHAR_INDIRIM1"), 15);
    EXPECT_NEAR(hucre(f, 1, "STOKHAR_NETTLTUTAR"), 1008.52, 1e-9);
    EXPECT_NEAR(hucre(f, 1, "STOKHAR_TLVERGI"), 181.53, 1e-9);
}

// Every seeded invoice of the busy customer: its lines are its order's, and the
// server's totals are the sums of the lines it sends.
TEST_F(CariHesap, SeededInvoicesAgreeWithTheirOrders)
{
    baglan("DEMO-BAYI3"); // customer 1
    // The earliest 25 invoices of customer 1 with their orders. Asserting exactly 25 requires the
    // seed to hold at least that many.
    std::vector<std::pair<int, int>> faturalar; // idno, order
    {
        auto d = db();
        SQLite::Statement q(d,
                            "SELECT idno, siparis FROM cari_hareket WHERE carino = 1 AND tur = 2 ORDER BY tarih "
                            "LIMIT 25");
        while (q.executeStep())
            faturalar.emplace_back(q.getColumn(0).getInt(), q.getColumn(1).getInt());
    }
    ASSERT_EQ(faturalar.size(), 25u);
    int kismi = 0;
    for (const auto &[idno, siparis] : faturalar) {
        SCOPED_TRACE(idno);
        const json::value f = tablo("FaturaGetir", { 1, idno });
        const json::value alt = tablo("FaturaAltGetir", { idno });
        ASSERT_TRUE(f.is_object() && alt.is_object());
        // The invoice holds the order's delivered lines: a line delivered
        // whole as the order stored it, one delivered in part for that part.
        const json::value s = tablo("SiparisAyrintisi2", { 1, siparis });
        std::vector<size_t> teslimli;
        for (size_t r = 0; r < satirlar(s).size(); ++r)
            if (hucre(s, r, "TESLIMEDILEN") > 0)
                teslimli.push_back(r);
        ASSERT_EQ(satirlar(f).size(), teslimli.size());
        double tutar = 0, indirim = 0, net = 0, kdv = 0;
        for (size_t r = 0; r < satirlar(f).size(); ++r) {
            const size_t o = teslimli[r];
            EXPECT_EQ(yazi(f, r, "BARKOD"), yazi(s, o, "BARKOD"));
            EXPECT_EQ(hucre(f, r, "STOKHAR_MIKTAR"), hucre(s, o, "TESLIMEDILEN"));
            // A line delivered whole must carry the order's stored figures exactly. A partial one
            // must come to less net, and kismi counts it.
            if (hucre(s, o, "TESLIMEDILEN") == hucre(s, o, "MIKTAR")) {
                EXPECT_EQ(hucre(f, r, "STOKHAR_TLTUTAR"), hucre(s, o, "TUTAR"));
                EXPECT_EQ(hucre(f, r, "STOKHAR_NETTLTUTAR"), hucre(s, o, "NETTUTAR"));
                EXPECT_EQ(hucre(f, r, "STOKHAR_TLVERGI"), hucre(s, o, "VERGITUTARI"));
            } else {
                ++kismi;
                EXPECT_LT(hucre(f, r, "STOKHAR_NETTLTUTAR"), hucre(s, o, "NETTUTAR"));
            }
            tutar += hucre(f, r, "STOKHAR_TLTUTAR");
            indirim += hucre(f, r, "STOKHAR_TOPLAMINDIRIM");
            net += hucre(f, r, "STOKHAR_NETTLTUTAR");
            kdv += hucre(f, r, "STOKHAR_TLVERGI");
        }
        // The footer totals must equal the sums of the lines the server just sent, within half a
        // cent. TOPLAM less TOPLAMINDIRIM must also equal MATRAH.
        EXPECT_NEAR(hucre(alt, 0, "TOPLAM"), tutar, 0.005);
        EXPECT_NEAR(hucre(alt, 0, "TOPLAMINDIRIM"), indirim, 0.005);
        EXPECT_NEAR(hucre(alt, 0, "MATRAH"), net, 0.005);
        EXPECT_NEAR(hucre(alt, 0, "KDVTUTAR"), kdv, 0.005);
        EXPECT_NEAR(hucre(alt, 0, "TOPLAM") - hucre(alt, 0, "TOPLAMINDIRIM"), hucre(alt, 0, "MATRAH"), 0.005);
        // The VAT-inclusive total equals the debit the ledger stored for the invoice.
        EXPECT_NEAR(hucre(alt, 0, "KDVDAHIL"), tekSayi("SELECT borc FROM cari_hareket WHERE idno = ?1", idno), 1e-9);
    }
    // Makes sure the partial-delivery branch above ran at least once among these invoices.
    EXPECT_GT(kismi, 0) << "no invoice among these delivered a line in part";
}

TEST_F(CariHesap, CardPaymentHasAReceiptPdfWithNameAndAmount)
{
    baglan("DEMO-BAYI3"); // customer 1
    // A card payment, a cash movement and an invoice of customer 1, found in the database to probe
    // the receipt lookup.
    int idno = 0, makbuz = 0, nakit = 0, fatura = 0;
    double tutar = 0;
    {
        auto d = db();
        SQLite::Statement q(d,
                            "SELECT idno, sanalpos, alacak FROM cari_hareket WHERE carino = 1 AND sanalpos > 0 "
                            "ORDER BY tarih LIMIT 1");
        ASSERT_TRUE(q.executeStep());
        idno = q.getColumn(0).getInt();
        makbuz = q.getColumn(1).getInt();
        tutar = q.getColumn(2).getDouble();
        SQLite::Statement n(d, "SELECT idno FROM cari_hareket WHERE carino = 1 AND cins = 'Nakit' LIMIT 1");
        ASSERT_TRUE(n.executeStep());
        nakit = n.getColumn(0).getInt();
        SQLite::Statement f(d, "SELECT idno FROM cari_hareket WHERE carino = 1 AND tur = 2 LIMIT 1");
        ASSERT_TRUE(f.executeStep());
        fatura = f.getColumn(0).getInt();
    }
    // The receipt number only for a card payment.
    for (const auto &[id, beklenen] : { std::pair { idno, makbuz }, { nakit, 0 }, { fatura, 0 }, { 7, 0 } }) {
        const json::array v = degerler("SanalposSiranoVer", { id });
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].to_number<int>(), beklenen) << id;
    }
    const json::value t = tablo("Tahsilat", { idno });
    ASSERT_TRUE(t.is_object());
    ASSERT_EQ(satirlar(t).size(), 1u);
    // The amount is compared exactly with the stored credit.
    EXPECT_EQ(hucre(t, 0, "Tutar"), tutar);
    EXPECT_EQ(yazi(t, 0, "Cins"), "Kredi Kartı");
    EXPECT_EQ(yazi(t, 0, "Türü"), "Tahsilat");

    // The answer is [byte count, base64 PDF]; the count must equal the decoded size.
    const json::array v = degerler("SAnalPosPdfVer", { makbuz, nullptr });
    ASSERT_EQ(v.size(), 2u);
    const QByteArray pdf = QByteArray::fromBase64(QByteArray::fromStdString(std::string(v[1].as_string())));
    EXPECT_EQ(v[0].to_number<long long>(), pdf.size());
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QString metin = pdfMetni(pdf);
    // An empty text means pdftotext is missing or failed, not that the receipt is blank.
    ASSERT_FALSE(metin.isEmpty()) << "pdftotext (poppler-utils) is needed";
    EXPECT_TRUE(metin.contains(QStringLiteral("ÖZKAN OTO ELEKTRİK"))) << metin.toStdString();
    // The amount must appear as turkceTutar writes it, followed by " TL", along with the receipt
    // number.
    EXPECT_TRUE(metin.contains(turkceTutar(tutar) + QStringLiteral(" TL"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QString::number(makbuz))) << metin.toStdString();
}

// A call that names the customer gets that customer's documents only; a call
// that names a document alone gets it only as the kind of document it asks for.
TEST_F(CariHesap, OtherCustomersAndWrongKindsOfDocumentsAreRefused)
{
    baglan("DEMO-BAYI3"); // customer 1
    int siparis1 = 0, fatura1 = 0, tahsilat1 = 0;
    {
        auto d = db();
        // The lowest order number, the lowest kind-2 ledger id and the lowest kind-3 ledger id of
        // customer 1, used as the documents to probe.
        SQLite::Statement q(d,
                            "SELECT (SELECT min(sirano) FROM siparis WHERE carino = 1), "
                            "(SELECT min(idno) FROM cari_hareket WHERE carino = 1 AND tur = 2), "
                            "(SELECT min(idno) FROM cari_hareket WHERE carino = 1 AND tur = 3)");
        ASSERT_TRUE(q.executeStep());
        siparis1 = q.getColumn(0).getInt();
        fatura1 = q.getColumn(1).getInt();
        tahsilat1 = q.getColumn(2).getInt();
    }
    const struct
    {
        const char *yontem;
        json::array params;
        bool olur;
    } durumlar[] = {
        { "SiparisAyrintisi2", { 1, siparis1 }, true },
        { "SiparisAyrintisi2", { 2, siparis1 }, false },
        { "SiparisAyrintisi2", { 1, 987654 }, false },
        { "SiparisAytintisiDip", { 0, siparis1 }, true }, // the client sends customer 0
        { "SiparisAytintisiDip", { 1, siparis1 }, true },
        { "SiparisAytintisiDip", { 2, siparis1 }, false },
        { "FaturaGetir", { 1, fatura1 }, true },
        { "FaturaGetir", { 2, fatura1 }, false },
        { "FaturaGetir", { 1, tahsilat1 }, false },
        { "FaturaAltGetir", { tahsilat1 }, false },
        { "Tahsilat", { tahsilat1 }, true },
        { "Tahsilat", { fatura1 }, false },
        { "Tahsilat", { 5 }, false },
        { "SAnalPosPdfVer", { 5, nullptr }, false },
    };
    for (const auto &d : durumlar) {
        const Cevap c = cagir(d.yontem, d.params);
        // The serialized parameters in the message show which case failed.
        EXPECT_EQ(c.status, d.olur ? 200 : 500) << d.yontem << json::serialize(d.params);
        if (!d.olur)
            EXPECT_EQ(c.sinif(), "EServerError") << d.yontem << json::serialize(d.params);
    }
}

// The order list: every order of the customer with its state and notes; the
// footer names the same texts.
TEST_F(CariHesap, PreviousOrdersAndTheirFooter)
{
    baglan("DEMO-BAYI3"); // customer 1
    // Every order of customer 1 must be listed, and no other customer's.
    const json::value t = tablo("OncekiSiparisler", { 1 });
    ASSERT_TRUE(t.is_object());
    EXPECT_EQ(double(satirlar(t).size()), tekSayi("SELECT count(*) FROM siparis WHERE carino = ?1", 1));
    for (size_t r = 0; r < satirlar(t).size(); ++r)
        EXPECT_EQ(hucre(t, r, "CARINO"), 1);
    // Customer 1 has one open order in each state 1-6; every state's name shows.
    std::set<std::string> durumlar;
    // The state names are gathered in a set, so how often each one appears does not matter.
    for (size_t r = 0; r < satirlar(t).size(); ++r)
        durumlar.insert(yazi(t, r, "DURUM"));
    for (const char *d : { "Alındı", "Onaylandı", "Görüldü", "Sevk Edildi", "Tamamlandı" })
        EXPECT_TRUE(durumlar.count(d)) << d;

    // An order with the taker's note and a seller's note (the demo writes both on order numbers n ≡ 0 mod 20).
    int siparis = 0;
    std::string not1, teslim, kargo;
    {
        auto d = db();
        // The inner joins keep only orders whose delivery type and carrier rows exist, and the
        // names come from those rows.
        SQLite::Statement q(d,
                            "SELECT s.sirano, s.aciklama, t.adi, kf.adi FROM siparis s JOIN teslim t ON t.id = "
                            "s.teslim JOIN kargo_firma kf ON kf.sirano = s.kargofirma WHERE s.carino = 1 AND "
                            "s.sirano % 20 = 0 LIMIT 1");
        ASSERT_TRUE(q.executeStep());
        siparis = q.getColumn(0).getInt();
        not1 = q.getColumn(1).getString();
        teslim = q.getColumn(2).getString();
        kargo = q.getColumn(3).getString();
    }
    size_t satir = 0;
    // Finds the listed row for that order by IDNO; the assertion after it fails if it is not
    // there.
    while (satir < satirlar(t).size() && hucre(t, satir, "IDNO") != siparis)
        ++satir;
    ASSERT_LT(satir, satirlar(t).size());
    EXPECT_EQ(yazi(t, satir, "VERENINNOTU"), not1);
    EXPECT_FALSE(yazi(t, satir, "ALANNOTU").empty());
    EXPECT_EQ(yazi(t, satir, "TESLIM"), teslim);
    EXPECT_EQ(yazi(t, satir, "KARGOADI"), kargo);
    // The listed net total must be the sum of the order's stored line nets, rounded to cents.
    EXPECT_NEAR(hucre(t, satir, "NETTUTAR"),
                tekSayi("SELECT round(sum(nettutar), 2) FROM siparis_satir WHERE siparis = ?1", siparis), 0.005);

    // Customer 0 is passed, as the client does. The one record is read as a TSiparisDipAyrinti and
    // checked against the list row and the database.
    const json::array v = degerler("SiparisAytintisiDip", { 0, siparis });
    ASSERT_EQ(v.size(), 1u);
    const auto dip = kayit::oku<TSiparisDipAyrinti>(v[0]);
    EXPECT_EQ(dip->FSizinMesaj.toStdString(), not1);
    EXPECT_EQ(dip->FBizimMesaj.toStdString(), yazi(t, satir, "ALANNOTU"));
    // A fixed seller note is expected for this order.
    EXPECT_EQ(dip->FSaticiNotu.toStdString(), "Fatura sevkiyatla birlikte gönderildi.");
    EXPECT_EQ(dip->FTeslimCinsi.toStdString(), teslim);
    EXPECT_EQ(dip->FKargo.toStdString(), kargo);
    EXPECT_EQ(dip->FDurumu.toStdString(), yazi(t, satir, "DURUM"));
}
