// The three order-line lists' columns: which are shown (in order, with their
// captions and weights), which the column chooser offers, which stay hidden.
#include "account/siparissutunlari.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A visible column as expected: its field name, caption and width weight.
struct Gorunen
{
    const char *alan;
    const char *baslik;
    int agirlik;
};

// One list's expectations: the function that builds its columns, its visible columns in order, and
// its hidden columns split by whether the chooser offers them.
struct Beklenen
{
    const char *liste;
    std::vector<IzgaraSutunu> (*sutunlar)();
    std::vector<Gorunen> gorunen;
    std::set<QString> sunulan; // hidden, offered
    std::set<QString> gizli; // hidden, not offered
};

std::set<QString> adlar(std::initializer_list<const char *> l)
{
    std::set<QString> s;
    for (const char *a : l)
        s.insert(QString::fromLatin1(a));
    return s;
}

// The visible columns every list starts with, before its discount column.
const std::vector<Gorunen> ortakBas = {
    { "VERILISTARIHI", "Sipariş Tarihi", 1 }, { "BARKOD", "Barkod", 2 },
    { "FINISHKOD", "FinishKod", 2 },          { "OEMNO", "OEMNo", 2 },
    { "STOKADI", "Stok Açıklama", 3 },        { "MIKTAR", "Miktar", 1 },
    { "BIRIMFIYAT", "Birim Fiyat", 1 },       { "TUTAR", "Tutar", 1 },
};
// The visible columns every list has after its discount column. KDV is shown with an empty
// caption.
const std::vector<Gorunen> ortakSon = {
    { "NETBIRIMFIYAT", "Net Fiyat", 1 }, { "KDV", "", 1 },        { "VERGITUTARI", "Vergi Tutarı", 1 },
    { "NETTUTAR", "Net Tutar", 1 },      { "VEREN", "Veren", 1 }, { "TESLIMEDILEN", "Teslim Edilen", 1 },
    { "KALAN", "Kalan Bakiye", 1 },
};

// Expected visible order: the common head, the list's own discount column, the common tail, then
// any columns only that list shows. The detail list passes none; the other two pass DURUM.
std::vector<Gorunen> gorunenler(const Gorunen &indirim, std::vector<Gorunen> sonra)
{
    std::vector<Gorunen> v = ortakBas;
    v.push_back(indirim);
    v.insert(v.end(), ortakSon.begin(), ortakSon.end());
    v.insert(v.end(), sonra.begin(), sonra.end());
    return v;
}

TEST(SiparisSutunlari, EachListShowsOffersAndHidesItsOwn)
{
    // Order movements shows the INDIRIMORANI1 rate itself where the other two show INDIRIMYAZI. It
    // also hides ILKFIYAT and INDIRIMORANI2 to 4, which balances offers or hides differently.
    const Beklenen listeler[] = {
        { "order detail", SiparisAyrintisiSutunlari, gorunenler({ "INDIRIMYAZI", "İn.Oranı%", 2 }, {}),
          adlar({ "SIPARISNO",     "TARIH", "INDIRIMORANI1", "INDIRIMORANI2", "INDIRIMORANI3",
                  "INDIRIMORANI4", "KUR",   "SAAT",          "ACIKLAMA",      "OEM1",
                  "OEM2",          "OEM3",  "OEM4",          "DIGERADI",      "DPKOD",
                  "MARKA",         "MODEL", "ANAGRUP",       "OZELKOD",       "PKOD" }),
          adlar({ "SIRANO", "CARINO", "AKTAR", "STOKNO", "INDIRIMTUTAR", "KURTL", "VERENIDNO", "TESLIMID", "KARGOID",
                  "IDNO", "VERENSIRANO", "CARIKOD", "CARIADI", "STOK_STOKNO", "URETICIKODU", "TESLIM", "KARGO" }) },
        { "balances", BakiyeSutunlari, gorunenler({ "INDIRIMYAZI", "İn.Oranı%", 2 }, { { "DURUM", "Durum", 1 } }),
          adlar({ "TARIH", "INDIRIMORANI1", "INDIRIMORANI2", "INDIRIMORANI3", "INDIRIMORANI4", "KUR", "SAAT",
                  "ACIKLAMA", "OEM1", "OEM2", "OEM3", "OEM4", "DIGERADI", "DPKOD", "MARKA", "MODEL", "ANAGRUP",
                  "OZELKOD", "PKOD" }),
          adlar({ "ILKFIYAT",    "ELDEKI", "ALINANSIPARIS", "VERILENSIPARIS", "SIRANO",    "SIPARISNO",
                  "AKTAR",       "STOKNO", "INDIRIMTUTAR",  "KURTL",          "VERENIDNO", "TESLIMID",
                  "KARGOID",     "IDNO",   "VERENSIRANO",   "CARIKOD",        "CARIADI",   "STOK_STOKNO",
                  "URETICIKODU", "TESLIM", "KARGO",         "STOKHAR_NO" }) },
        { "order movements", SiparisHareketiSutunlari,
          gorunenler({ "INDIRIMORANI1", "İn.Oranı%", 2 }, { { "DURUM", "Durum", 1 } }),
          adlar({ "TARIH", "KUR", "SAAT", "ACIKLAMA", "OEM1", "OEM2", "OEM3", "OEM4", "DIGERADI", "DPKOD", "MARKA",
                  "MODEL", "ANAGRUP", "OZELKOD", "PKOD" }),
          adlar({ "ELDEKI",      "SIRANO",        "SIPARISNO",     "AKTAR",         "STOKNO",
                  "ILKFIYAT",    "INDIRIMORANI2", "INDIRIMORANI3", "INDIRIMORANI4", "INDIRIMTUTAR",
                  "KURTL",       "VERENIDNO",     "TESLIMID",      "KARGOID",       "IDNO",
                  "VERENSIRANO", "CARIKOD",       "CARIADI",       "STOK_STOKNO",   "URETICIKODU",
                  "TESLIM",      "KARGO",         "STOKHAR_NO",    "ALINANSIPARIS", "VERILENSIPARIS" }) },
    };
    for (const Beklenen &b : listeler) {
        SCOPED_TRACE(b.liste);
        const std::vector<IzgaraSutunu> s = b.sutunlar();
        std::vector<const IzgaraSutunu *> gorunen;
        std::set<QString> sunulan, gizli, hepsi;
        for (const IzgaraSutunu &c : s) {
            // Each field may appear only once; insert reports a second occurrence.
            EXPECT_TRUE(hepsi.insert(c.alan).second) << "twice: " << c.alan.toStdString();
            // A visible column counts as shown whatever its sunulur. A hidden one is sorted into
            // offered or not by sunulur.
            if (c.gorunur)
                gorunen.push_back(&c);
            else
                (c.sunulur ? sunulan : gizli).insert(c.alan);
        }
        // ASSERT, so that the index loop never reads past the shorter list.
        ASSERT_EQ(gorunen.size(), b.gorunen.size());
        for (size_t i = 0; i < gorunen.size(); ++i) {
            EXPECT_EQ(gorunen[i]->alan, QString::fromLatin1(b.gorunen[i].alan)) << i;
            EXPECT_EQ(gorunen[i]->baslik, QString::fromUtf8(b.gorunen[i].baslik)) << b.gorunen[i].alan;
            EXPECT_EQ(gorunen[i]->agirlik, b.gorunen[i].agirlik) << b.gorunen[i].alan;
        }
        EXPECT_EQ(sunulan, b.sunulan);
        EXPECT_EQ(gizli, b.gizli);
    }
}

TEST(SiparisSutunlari, FooterStatusIconAndCentredDiscountText)
{
    // Across all three lists the footer counts rows under VERILISTARIHI, sums MIKTAR and KALAN,
    // and summarises nothing else.
    for (auto *liste : { SiparisAyrintisiSutunlari, BakiyeSutunlari, SiparisHareketiSutunlari }) {
        for (const IzgaraSutunu &c : liste()) {
            const Ozet ozet = c.alan == u"VERILISTARIHI"    ? Ozet::Sayi
                : c.alan == u"MIKTAR" || c.alan == u"KALAN" ? Ozet::Toplam
                                                            : Ozet::Yok;
            EXPECT_EQ(c.ozet, ozet) << c.alan.toStdString();
            if (c.alan == u"DURUM") {
                EXPECT_EQ(c.sunum, Sunum::Simge);
                ASSERT_TRUE(c.simge);
                // DURUM's icon function yields an icon for status 1 and none for 9.
                EXPECT_FALSE(c.simge(QVariant(1)).isNull());
                EXPECT_TRUE(c.simge(QVariant(9)).isNull());
            }
            if (c.alan == u"INDIRIMYAZI") {
                EXPECT_EQ(c.sunum, Sunum::OrtaliMetin);
            }
        }
    }
    // Captions of hidden columns the chooser lists.
    const auto s = BakiyeSutunlari();
    auto baslik = [&s](QStringView alan) {
        for (const auto &c : s)
            if (c.alan == alan)
                return c.baslik;
        // The "?" fallback makes a missing column fail the comparison instead of matching an empty
        // caption.
        return QStringLiteral("?");
    };
    EXPECT_EQ(baslik(u"ILKFIYAT"), QStringLiteral("İlk Fiyat"));
    EXPECT_EQ(baslik(u"ELDEKI"), QStringLiteral("Eldeki"));
    EXPECT_EQ(baslik(u"OZELKOD"), QStringLiteral("Özel Kod"));
}

} // namespace
