/*
 * Writes one cari_ayrinti row for each customer in cari, filling every column from small fixed
 * lists through the random generator r. The customer's city is looked up in the district table: a
 * known city gives a random district of it and its region, and an unknown one gives MERKEZ and an
 * empty region. Fields draw from r in bind order, customer after customer in carino order, so
 * moving a bind or changing a list changes every later field and customer.
 */
#include "appserver/demomasa.h"

#include "appserver/demorastgele.h"

#include <SQLiteCpp/Statement.h>

#include <map>
#include <string>
#include <vector>

namespace appserver {
namespace {

// Districts and region of the demo's cities.
const std::map<std::string, std::pair<std::vector<std::string>, std::string>> &ilceler()
{
    // Built on the first call and kept. Keys compare as exact bytes, so a city matches only when
    // cari.sehir holds it in the same uppercase spelling.
    static const std::map<std::string, std::pair<std::vector<std::string>, std::string>> m {
        { "İSTANBUL", { { "KADIKÖY", "ÜMRANİYE", "BAĞCILAR", "BAŞAKŞEHİR", "PENDİK", "BAYRAMPAŞA" }, "MARMARA" } },
        { "ANKARA", { { "ÇANKAYA", "YENİMAHALLE", "ETİMESGUT", "SİNCAN", "KEÇİÖREN" }, "İÇ ANADOLU" } },
        { "İZMİR", { { "BORNOVA", "KARŞIYAKA", "BUCA", "ÇİĞLİ", "GAZİEMİR" }, "EGE" } },
        { "BURSA", { { "OSMANGAZİ", "NİLÜFER", "İNEGÖL", "GEMLİK" }, "MARMARA" } },
        { "KONYA", { { "SELÇUKLU", "KARATAY", "MERAM", "EREĞLİ" }, "İÇ ANADOLU" } },
        { "ADANA", { { "SEYHAN", "ÇUKUROVA", "YÜREĞİR", "CEYHAN" }, "AKDENİZ" } },
        { "GAZİANTEP", { { "ŞAHİNBEY", "ŞEHİTKAMİL", "NİZİP" }, "GÜNEYDOĞU ANADOLU" } },
        { "KAYSERİ", { { "MELİKGAZİ", "KOCASİNAN", "TALAS" }, "İÇ ANADOLU" } },
        { "ESKİŞEHİR", { { "ODUNPAZARI", "TEPEBAŞI" }, "İÇ ANADOLU" } },
        { "SAMSUN", { { "İLKADIM", "ATAKUM", "CANİK", "BAFRA" }, "KARADENİZ" } },
        { "TRABZON", { { "ORTAHİSAR", "AKÇAABAT", "YOMRA" }, "KARADENİZ" } },
        { "DİYARBAKIR", { { "BAĞLAR", "KAYAPINAR", "YENİŞEHİR" }, "GÜNEYDOĞU ANADOLU" } },
        { "ANTALYA", { { "MURATPAŞA", "KEPEZ", "KONYAALTI", "ALANYA" }, "AKDENİZ" } },
        { "SİVAS", { { "MERKEZ", "ŞARKIŞLA", "ZARA" }, "İÇ ANADOLU" } },
    };
    return m;
}

const std::vector<std::string> adlar {
    "MEHMET",  "AYŞE",   "HASAN",   "FATMA",  "MUSTAFA", "ZEYNEP", "ALİ",   "EMİNE",
    "HÜSEYİN", "HATİCE", "İBRAHİM", "GÜLŞEN", "OSMAN",   "SEVGİ",  "KEMAL", "ŞÜKRÜ"
};
const std::vector<std::string> soyadlar { "ARIKAN", "TEKİN", "ŞİMŞEK", "DOĞAN", "KOÇ",  "ÇETİN", "AVCI",
                                          "ÖZER",   "UÇAR",  "GÜLER",  "SARI",  "IŞIK", "ERGÜN", "TOPRAK" };
const std::vector<std::string> caddeler { "ATATÜRK CAD.",
                                          "İSTASYON CAD.",
                                          "CUMHURİYET MAH. GÜL SK.",
                                          "OTO SANAYİ SİTESİ 12. SK.",
                                          "KÜÇÜK SANAYİ SİTESİ B BLOK",
                                          "HÜRRİYET BULVARI",
                                          "YENİ SANAYİ SİTESİ 4. BLOK",
                                          "ÇARŞI CAD." };
// The two empty entries leave the second address line blank for two of the six choices.
const std::vector<std::string> ikinciAdres {
    "", "", "KAT: 1 DAİRE: 3", "DEPO GİRİŞİ ARKA KAPIDAN", "ZEMİN KAT", "İŞ MERKEZİ NO: 7"
};
const std::vector<std::string> ozelKodlar { "BAYİ", "SERVİS", "TOPTANCI", "FİLO", "PERAKENDE" };
const std::vector<std::string> anaGruplar { "YEDEK PARÇA BAYİ", "OTO SERVİS", "FİLO", "TOPTANCI" };
const std::vector<std::string> altGruplar { "BİNEK", "HAFİF TİCARİ", "AĞIR VASITA", "KARMA" };
const std::vector<std::string> sinif { "A", "B", "C" };
const std::vector<std::string> araclar { "BİNEK", "TİCARİ", "KARMA" };
// The empty entry lets kod4 stay blank.
const std::vector<std::string> odemeler { "HAVALE", "ÇEK", "KREDİ KARTI", "" };
// Two zeros among six values let some customers have no discount; 7.5 shows the column takes
// fractions.
const std::vector<double> indirimler { 0, 0, 2, 3, 5, 7.5 };
const std::vector<int> kontrolGunleri { 0, 7, 15, 30 };

// "0312 455 21 87"; a mobile number starts with 05.
std::string telefon(DemoRastgele &r, bool gsm = false)
{
    // Mobile numbers get area digit 5. Others get 2 plus a draw, so with alt(3) returning 1 the
    // number opens with 03, followed by two more drawn digits.
    const int alan = gsm ? 5 : 2 + r.alt(3);
    return "0" + std::to_string(alan) + std::to_string(r.alt(10)) + std::to_string(r.alt(10)) + " "
        + std::to_string(200 + r.alt(800)) + " " + std::to_string(10 + r.alt(89)) + " "
        + std::to_string(10 + r.alt(89));
}

} // namespace

void demoCariAyrintilariYaz(SQLite::Database &db, DemoRastgele &r)
{
    // Read fully into memory inside its own block, so the SELECT is finished before the first
    // insert runs.
    std::vector<std::pair<int, std::string>> cariler;
    {
        SQLite::Statement q(db, "SELECT carino, sehir FROM cari ORDER BY carino");
        while (q.executeStep())
            cariler.emplace_back(q.getColumn(0).getInt(), q.getColumn(1).getString());
    }
    SQLite::Statement st(db,
                         "INSERT INTO cari_ayrinti(carino, ozelkod, kod1, kod2, kod3, kod4, kod5, tel2, ilce, gsm, "
                         "yetkili, indirim, vade, vadekontrolgun, vadekontrolay, vergidairesi, vergino, adres1, "
                         "adres2, anagrup, altgrup, fax1, fax2) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
                         "?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23)");
    for (const auto &[carino, sehir] : cariler) {
        const auto it = ilceler().find(sehir);
        // Both lookups reuse the iterator. The chosen district fills ilce and also names the tax
        // office below.
        const std::string ilce = it == ilceler().end() ? "MERKEZ" : r.sec(it->second.first);
        const std::string bolge = it == ilceler().end() ? "" : it->second.second;
        std::string vergino;
        // Ten random digits kept as text, so a leading zero survives.
        for (int i = 0; i < 10; ++i)
            vergino.push_back(char('0' + r.alt(10)));
        // The running index must follow ?1 to ?23 in the INSERT's column order: twenty-three
        // binds, one per placeholder.
        int i = 1;
        st.bind(i++, carino);
        st.bind(i++, r.sec(ozelKodlar));
        // kod1 holds the region, which is empty for a city outside the table.
        st.bind(i++, bolge);
        st.bind(i++, r.sec(sinif));
        st.bind(i++, r.sec(araclar));
        st.bind(i++, r.sec(odemeler));
        // kod5 carries the campaign list name for the share of customers picked by yuzde(20); the
        // rest get an empty string.
        st.bind(i++, r.yuzde(20) ? "KAMPANYA LİSTESİ" : "");
        st.bind(i++, r.yuzde(60) ? telefon(r) : "");
        st.bind(i++, ilce);
        st.bind(i++, telefon(r, true));
        st.bind(i++, r.sec(adlar) + " " + r.sec(soyadlar));
        st.bind(i++, r.sec(indirimler));
        st.bind(i++, 30); // the demo's invoices fall due after 30 days
        st.bind(i++, r.sec(kontrolGunleri));
        st.bind(i++, r.alt(4));
        st.bind(i++, ilce + " V.D.");
        st.bind(i++, vergino);
        st.bind(i++, r.sec(caddeler) + " NO: " + std::to_string(1 + r.alt(120)));
        st.bind(i++, r.sec(ikinciAdres));
        st.bind(i++, r.sec(anaGruplar));
        st.bind(i++, r.sec(altGruplar));
        st.bind(i++, r.yuzde(60) ? telefon(r) : "");
        st.bind(i++, r.yuzde(15) ? telefon(r) : "");
        st.exec();
        // Reset after each exec so the same prepared statement can be bound again for the next
        // customer. Every placeholder is rebound each round.
        st.reset();
    }
}

} // namespace appserver
