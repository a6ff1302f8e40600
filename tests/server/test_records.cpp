// Records and their JSON object form.
#include "server/records/baglantiu.h"
#include "server/records/kayitjson.h"
#include "server/records/mobilstokunit.h"
#include "server/records/resimmetni.h"

#include <QMetaProperty>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace json = boost::json;

TEST(Records, NewSessionRecordSerializesExactly)
{
    // A fresh TSonucBilgisi must serialize to exactly this text. The type is given as unit.Class,
    // the top record gets id 1, and fields come in this fixed order with their defaults, such as
    // FMusteriTipi 1 and FVersion 1.
    const std::string metin = json::serialize(kayit::yaz(TSonucBilgisi()));
    EXPECT_EQ(metin,
              R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FBILGISAYARID":"","FSaticiMail":"",)"
              R"("FSirano":0,"FCariAdi":"","FSIFRE":"","FSaticiNo":0,"FCARINO":0,"FAKTIF":0,"FKullanicimail":"",)"
              R"("FADI":"","FSaticiTelefon":"","Fcarikod":"","FVarmi":false,"FSaticiAdi":"","FBilgiSayarAdi":"",)"
              R"("FDisip":"","FIcip":"","FBilgisayarKullanici":"","FMusteriTipi":1,"FVersion":1}})");
}

// Money fields travel with their fractions; only whole values are written as integers.
TEST(Records, FractionalDoublesAreWrittenExactlyAndReadBack)
{
    TMobilCariBilgisi cari;
    cari.FSEHIR = QStringLiteral("İZMİR");
    cari.FCARIADI = QStringLiteral("ÇİFTÇİ OTO");
    cari.FTLBORC = 1234.56;
    cari.FTLALACAK = 1000;
    cari.FCARINO = 42;
    cari.FTLBAKIYE = -234.56;
    // Fractional doubles are written in exponent form with the shortest digits: 1234.56 becomes
    // 1.23456E3 and -234.56 becomes -2.3456E2. The whole double 1000 is written as the integer
    // 1000.
    const std::string metin = json::serialize(kayit::yaz(cari));
    EXPECT_EQ(metin,
              R"({"type":"mobilstokunit.TMobilCariBilgisi","id":1,"fields":{"FBILGISAYARID":"","FSEHIR":"İZMİR",)"
              R"("FFAX1":"","FSATICIMAIL":"","FSATICIADI":"","FCARIADI":"ÇİFTÇİ OTO","FEMAIL":"","FVERGIDAIRESI":"",)"
              R"("FYETKILI":"","FAltGrup":"","FTEL2":"","FSIFRE":"","FGSM":"","FTEL1":"","FADRES2":"",)"
              R"("FTLBORC":1.23456E3,"FTLALACAK":1000,"FADRES1":"","FULKE":"","FAnaGrup":"","FCARINO":42,)"
              R"("FTLBAKIYE":-2.3456E2,"FVERGINO":"","FMAIL":"","FOzelKod":"","FKULLANICIADI":"",)"
              R"("FSATICITELEFON":"","FCARIKOD":"","FFAX2":"","FILCE":""}})");
    const auto geri = kayit::oku<TMobilCariBilgisi>(json::parse(metin));
    ASSERT_TRUE(geri);
    EXPECT_EQ(geri->FTLBORC, 1234.56);
    EXPECT_EQ(geri->FTLALACAK, 1000);
    EXPECT_EQ(geri->FTLBAKIYE, -234.56);
    // After the round trip the record compares equal as a whole, not just in the money fields.
    EXPECT_TRUE(*geri == cari);

    // Small and negative fractions of a stock line, field by field.
    TMobilStok stok;
    stok.FIsk1 = 12.5;
    stok.FNetFiyat = 0.1;
    stok.FKampanyaliFiyat = -0.005;
    stok.FKDV = 20;
    // Checks field by field: 12.5 becomes "1.25E1", 0.1 becomes "1E-1", -0.005 becomes "-5E-3",
    // and the whole 20 becomes "20".
    const json::object alanlar = kayit::yaz(stok).at("fields").as_object();
    EXPECT_EQ(json::serialize(alanlar.at("FIsk1")), "1.25E1");
    EXPECT_EQ(json::serialize(alanlar.at("FNetFiyat")), "1E-1");
    EXPECT_EQ(json::serialize(alanlar.at("FKampanyaliFiyat")), "-5E-3");
    EXPECT_EQ(json::serialize(alanlar.at("FKDV")), "20");
    const auto stokGeri = kayit::oku<TMobilStok>(kayit::yaz(stok));
    ASSERT_TRUE(stokGeri);
    EXPECT_EQ(stokGeri->FIsk1, 12.5);
    EXPECT_EQ(stokGeri->FNetFiyat, 0.1);
    EXPECT_EQ(stokGeri->FKampanyaliFiyat, -0.005);
    EXPECT_EQ(stokGeri->FKDV, 20);
}

TEST(Records, DefaultsOfTheOtherRecords)
{
    // Defaults of a stock line are FBirim "ADET" and FKDV 18. The field counts here pin each
    // record's field list, so an added or dropped property fails.
    const json::object stok = kayit::yaz(TMobilStok());
    EXPECT_EQ(stok.at("type"), "mobilstokunit.TMobilStok");
    EXPECT_EQ(stok.at("fields").at("FBirim"), "ADET");
    EXPECT_EQ(stok.at("fields").at("FKDV"), 18);
    EXPECT_EQ(stok.at("fields").as_object().size(), 35u);

    const json::object tus = kayit::yaz(TTusSonuclari());
    EXPECT_EQ(tus.at("fields").as_object().size(), 6u);
    // Every TTusSonuclari field defaults to 0, and below every TSiparisDipAyrinti field defaults
    // to empty text.
    for (const auto &alan : tus.at("fields").as_object())
        EXPECT_EQ(alan.value(), 0) << alan.key();

    const json::object dip = kayit::yaz(TSiparisDipAyrinti());
    EXPECT_EQ(dip.at("fields").as_object().size(), 8u);
    for (const auto &alan : dip.at("fields").as_object())
        EXPECT_EQ(alan.value(), "") << alan.key();

    EXPECT_EQ(kayit::yaz(TMobilSepet()).at("fields").as_object().size(), 53u);
    EXPECT_EQ(kayit::yaz(TMobilCariBilgisi()).at("fields").as_object().size(), 30u);
}

// Every field set to a value other than its default survives a round trip.
template<class T> void gidisDonus(const char *ad)
{
    // k starts from defaults. Each property is set through Qt's meta-object according to its type,
    // with values tied to the index i, so no two fields of one type share a value. Properties of
    // other types, such as nested lists, keep their defaults.
    T k;
    const QMetaObject &mo = T::staticMetaObject;
    for (int i = 0; i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        switch (p.metaType().id()) {
        case QMetaType::Int:
            p.writeOnGadget(&k, 1000 + i);
            break;
        case QMetaType::Double:
            p.writeOnGadget(&k, 0.5 + i);
            break;
        case QMetaType::Bool:
            p.writeOnGadget(&k, true);
            break;
        case QMetaType::QString:
            // Turkish letters and quotes in every string test both escaping and UTF-8 in one pass.
            p.writeOnGadget(&k, QStringLiteral("Değer ğüşİ \"%1\"").arg(i));
            break;
        default:
            break;
        }
    }
    const std::string metin = json::serialize(kayit::yaz(k));
    auto geri = kayit::oku<T>(json::parse(metin));
    ASSERT_TRUE(geri) << ad;
    // The re-serialized text is compared instead of the records, so any field lost or changed on
    // reading shows without needing operator==.
    EXPECT_EQ(json::serialize(kayit::yaz(*geri)), metin) << ad;
}

TEST(Records, RoundTripOfEveryKind)
{
    gidisDonus<TSonucBilgisi>("TSonucBilgisi");
    gidisDonus<TSiparisDipAyrinti>("TSiparisDipAyrinti");
    gidisDonus<TTusSonuclari>("TTusSonuclari");
    gidisDonus<TAcilisEkran>("TAcilisEkran");
    gidisDonus<TMobilCariBilgisi>("TMobilCariBilgisi");
    gidisDonus<TMobilStok>("TMobilStok");
    gidisDonus<TMobilSepet>("TMobilSepet");
}

TEST(Records, NestedSlidesAreNumberedInOrder)
{
    TAcilisEkranlariki hepsi;
    // Two slides are built in order, so their positions in FEkranlar can be checked against the
    // ids below.
    for (int i = 1; i <= 2; ++i) {
        TAcilisEkran e;
        e.FSiraNo = i;
        e.FBaslik = QStringLiteral("Slayt %1").arg(i);
        e.FArama = i == 1 ? QStringLiteral("#YENİ#") : QStringLiteral("FREN");
        hepsi.FEkranlar.append(e);
    }
    const json::object o = kayit::yaz(hepsi);
    // The outer record is id 1, and nested records follow as 2 and 3 in list order.
    EXPECT_EQ(o.at("id"), 1);
    const json::array &a = o.at("fields").at("FEkranlar").as_array();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].at("id"), 2);
    EXPECT_EQ(a[1].at("id"), 3);
    EXPECT_EQ(a[0].at("type"), "mobilstokunit.TAcilisEkran");

    auto geri = kayit::oku<TAcilisEkranlariki>(o);
    ASSERT_EQ(geri->FEkranlar.size(), 2);
    EXPECT_EQ(geri->FEkranlar[0].FArama, QStringLiteral("#YENİ#"));
    EXPECT_EQ(geri->FEkranlar[1].FSiraNo, 2);

    // Deserialised by "type" alone as well.
    const QVariant v = kayit::okuTipten(o);
    ASSERT_TRUE(v.canConvert<TAcilisEkranlariki>());
    EXPECT_EQ(v.value<TAcilisEkranlariki>().FEkranlar[1].FBaslik, QStringLiteral("Slayt 2"));
}

TEST(Records, ReaderIsLenientAboutOrderAndUnknownMembers)
{
    // Members come in any order, and an unknown field ("Fbilinmeyen") and an unknown top-level key
    // ("ek") are ignored without failing the read.
    auto k = kayit::oku<TSonucBilgisi>(json::parse(
        R"({"fields":{"Fbilinmeyen":5,"FVersion":6,"FADI":"BAYI1","FVarmi":true},"id":1,"type":"baglantiu.TSonucBilgisi","ek":0})"));
    ASSERT_TRUE(k);
    EXPECT_EQ(k->FVersion, 6);
    EXPECT_EQ(k->FADI, QStringLiteral("BAYI1"));
    EXPECT_TRUE(k->FVarmi);
    EXPECT_EQ(k->FMusteriTipi, 1); // absent: default kept
    // A JSON null gives an empty result, not an exception.
    EXPECT_FALSE(kayit::oku<TSonucBilgisi>(json::value(nullptr)));
}

TEST(Records, ReaderRejectsWrongTypeAndNamesTheField)
{
    // Returns the KayitHatasi message, or "hata yok" when the read succeeds. Any other exception
    // escapes and fails the test.
    const auto hataMetni = [](const char *metin) {
        try {
            kayit::oku<TSonucBilgisi>(json::parse(metin));
        } catch (const kayit::KayitHatasi &e) {
            return std::string(e.what());
        }
        return std::string("hata yok");
    };
    // Each bad input must name what is wrong: another record type, a string in an int field,
    // 4294967296 (2^32, past 32 bits), 1 in a bool field, a missing "fields" member, and a top
    // level that is not an object.
    EXPECT_NE(hataMetni(R"({"type":"baglantiu.TTusSonuclari","id":1,"fields":{}})").find("TTusSonuclari"),
              std::string::npos);
    EXPECT_NE(hataMetni(R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":"12"}})").find("FCARINO"),
              std::string::npos);
    EXPECT_NE(hataMetni(R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":4294967296}})").find("FCARINO"),
              std::string::npos);
    EXPECT_NE(hataMetni(R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FVarmi":1}})").find("FVarmi"),
              std::string::npos);
    EXPECT_NE(hataMetni(R"({"type":"baglantiu.TSonucBilgisi","id":1})").find("fields"), std::string::npos);
    EXPECT_NE(hataMetni(R"([1,2])").find("JSON"), std::string::npos);
    // Amounts are finite: an overflowing literal is no number the reader takes.
    for (const char *borc : { "1e400", "-1e400" }) {
        const std::string metin
            = std::string(R"({"type":"mobilstokunit.TMobilCariBilgisi","id":1,"fields":{"FTLBORC":)") + borc + "}}";
        EXPECT_THROW(kayit::okuTipten(json::parse(metin)), kayit::KayitHatasi) << borc;
    }
}

// The whole text, so a Turkish letter read in the wrong encoding shows.
TEST(Records, FieldErrorsSayWhatWasExpectedInTurkish)
{
    // A nested error is prefixed with the outer record and field. A bad FSiraNo inside FEkranlar
    // gives the outer message, then the inner one.
    const std::pair<const char *, const char *> durumlar[] = {
        { R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":"12"}})",
          "TSonucBilgisi kaydının FCARINO alanı geçersiz: 32 bitlik tamsayı bekleniyordu" },
        { R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FVarmi":1}})",
          "TSonucBilgisi kaydının FVarmi alanı geçersiz: true ya da false bekleniyordu" },
        { R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FADI":5}})",
          "TSonucBilgisi kaydının FADI alanı geçersiz: metin bekleniyordu" },
        { R"({"type":"mobilstokunit.TMobilStok","id":1,"fields":{"FKDV":"on sekiz"}})",
          "TMobilStok kaydının FKDV alanı geçersiz: sayı bekleniyordu" },
        { R"({"type":"mobilstokunit.TAcilisEkranlariki","id":1,"fields":{"FEkranlar":5}})",
          "TAcilisEkranlariki kaydının FEkranlar alanı geçersiz: kayıt dizisi bekleniyordu" },
        { R"({"type":"mobilstokunit.TAcilisEkranlariki","id":1,"fields":{"FEkranlar":[)"
          R"({"type":"mobilstokunit.TAcilisEkran","id":2,"fields":{"FSiraNo":"bir"}}]}})",
          "TAcilisEkranlariki kaydının FEkranlar alanı geçersiz: TAcilisEkran kaydının FSiraNo alanı geçersiz: "
          "32 bitlik tamsayı bekleniyordu" },
    };
    for (const auto &[metin, beklenen] : durumlar) {
        SCOPED_TRACE(metin);
        try {
            kayit::okuTipten(json::parse(metin));
            // Reached only when the bad text was read with no error.
            ADD_FAILURE() << "accepted";
        } catch (const kayit::KayitHatasi &e) {
            EXPECT_EQ(std::string(e.what()), beklenen);
        }
    }
}

TEST(Records, KopyalaCopiesEveryFieldAndLeavesTheSourceAlone)
{
    TSonucBilgisi kaynak;
    kaynak.FCARINO = 42;
    kaynak.FADI = QStringLiteral("TEMSİLCİ");
    kaynak.FVarmi = true;
    kaynak.FMusteriTipi = 2;
    kaynak.FDisip = QStringLiteral("10.1.2.3");
    TSonucBilgisi kopya;
    // The copy serializes the same as the source. Changing the copy afterwards leaves the source
    // at 42, so the two share no state.
    kopya.Kopyala(kaynak);
    EXPECT_EQ(json::serialize(kayit::yaz(kopya)), json::serialize(kayit::yaz(kaynak)));
    kopya.FCARINO = 7;
    EXPECT_EQ(kaynak.FCARINO, 42);

    TMobilSepet satir;
    // A basket line is copied as well, including its date number and picture text.
    satir.FTARIH = 46000;
    satir.FResim = QStringLiteral("FFD8");
    TMobilSepet satir2;
    satir2.Kopyala(satir);
    EXPECT_EQ(satir2.FTARIH, 46000);
    EXPECT_EQ(satir2.FResim, QStringLiteral("FFD8"));
}

TEST(Records, PictureTextDecoding)
{
    // Hex pairs are read in either case. An odd last digit becomes a byte of its own (A gives
    // 0x0A), empty text gives an empty array, and a non-hex letter gives no value.
    EXPECT_EQ(ResimMetniCoz(u"FFD8"), QByteArray("\xFF\xD8", 2));
    EXPECT_EQ(ResimMetniCoz(u"ffd8A"), QByteArray("\xFF\xD8\x0A", 3));
    EXPECT_EQ(ResimMetniCoz(u""), QByteArray());
    EXPECT_FALSE(ResimMetniCoz(u"FG"));
}
