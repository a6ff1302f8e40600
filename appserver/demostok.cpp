/*
 * Generates a made-up parts catalogue and writes it row by row into the stok table. Each row
 * starts from a part template picked from parcalar(). It then gets a brand, a vehicle model with a
 * year range, barcodes, OEM numbers, prices, flags and a folded search string. Every value comes
 * from the shared DemoRastgele in a fixed order, so a seed reproduces the catalogue only while
 * that sequence of draws is kept. One prepared statement is reused for all rows and is bound by
 * position.
 */
#include "appserver/demostok.h"

#include "appserver/demorastgele.h"
#include "appserver/turkcekatla.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace appserver {
namespace {

// Template for one kind of part, and the starting point of every stock row. kod begins the barcode
// and, after "P", fills another column. enAz and enCok bound the list price given to fiyat. yonlu
// lets the name get a position from yonler. birim is bound as the row's unit.
struct Parca
{
    const char *adi;
    const char *grup;
    const char *kod; // two letters that start the item code
    int enAz, enCok; // list price range
    bool yonlu; // has front/rear, left/right variants
    const char *birim;
};

// Built once, on the first call, as a function-local static and returned by reference, so each
// row's pick reads the same vector without rebuilding it.
const std::vector<Parca> &parcalar()
{
    static const std::vector<Parca> p {
        { "FREN BALATASI", "FREN", "FB", 180, 950, true, "TAKIM" },
        { "FREN DİSKİ", "FREN", "FD", 350, 1800, true, "ADET" },
        { "FREN KALİPERİ", "FREN", "FK", 900, 4200, true, "ADET" },
        { "FREN MERKEZİ", "FREN", "FM", 700, 2600, false, "ADET" },
        { "FREN HORTUMU", "FREN", "FH", 90, 380, true, "ADET" },
        { "EL FRENİ TELİ", "FREN", "ET", 120, 420, false, "ADET" },
        { "ABS SENSÖRÜ", "FREN", "AB", 260, 1300, true, "ADET" },
        { "KAMPANA", "FREN", "KP", 400, 1500, false, "ADET" },
        { "YAĞ FİLTRESİ", "FİLTRE", "YF", 60, 320, false, "ADET" },
        { "HAVA FİLTRESİ", "FİLTRE", "HF", 80, 450, false, "ADET" },
        { "YAKIT FİLTRESİ", "FİLTRE", "YK", 90, 600, false, "ADET" },
        { "POLEN FİLTRESİ", "FİLTRE", "PF", 70, 350, false, "ADET" },
        { "DEBRİYAJ SETİ", "ŞANZIMAN", "DS", 1800, 7500, false, "TAKIM" },
        { "DEBRİYAJ BASKISI", "ŞANZIMAN", "DB", 900, 3500, false, "ADET" },
        { "DEBRİYAJ RULMANI", "ŞANZIMAN", "DR", 300, 1200, false, "ADET" },
        { "DEBRİYAJ TELİ", "ŞANZIMAN", "DT", 120, 450, false, "ADET" },
        { "VİTES HALATI", "ŞANZIMAN", "VH", 250, 900, false, "ADET" },
        { "ŞANZIMAN TAKOZU", "ŞANZIMAN", "ŞT", 200, 900, false, "ADET" },
        { "VOLANT", "ŞANZIMAN", "VL", 2500, 9000, false, "ADET" },
        { "AMORTİSÖR", "SÜSPANSİYON", "AM", 700, 3200, true, "ADET" },
        { "AMORTİSÖR TAKOZU", "SÜSPANSİYON", "AT", 150, 650, true, "ADET" },
        { "HELEZON YAY", "SÜSPANSİYON", "HY", 350, 1400, true, "ADET" },
        { "ROTBAŞI", "SÜSPANSİYON", "RB", 150, 650, true, "ADET" },
        { "ROT MİLİ", "SÜSPANSİYON", "RM", 200, 800, true, "ADET" },
        { "ROTİL", "SÜSPANSİYON", "RT", 180, 700, true, "ADET" },
        { "SALINCAK", "SÜSPANSİYON", "SL", 450, 2200, true, "ADET" },
        { "Z ROT", "SÜSPANSİYON", "ZR", 150, 600, true, "ADET" },
        { "BURÇ", "SÜSPANSİYON", "BR", 40, 220, true, "ADET" },
        { "STABİLİZATÖR ÇUBUĞU", "SÜSPANSİYON", "SÇ", 600, 2400, true, "ADET" },
        { "AKS KÖRÜĞÜ", "AKTARMA", "AK", 80, 300, true, "TAKIM" },
        { "AKS", "AKTARMA", "AX", 1500, 6500, true, "ADET" },
        { "TEKER RULMANI", "AKTARMA", "TR", 300, 1500, true, "ADET" },
        { "DİFERANSİYEL KEÇESİ", "AKTARMA", "DK", 60, 260, false, "ADET" },
        { "BUJİ", "ATEŞLEME", "BJ", 60, 280, false, "ADET" },
        { "ISITMA BUJİSİ", "ATEŞLEME", "IB", 120, 500, false, "ADET" },
        { "ATEŞLEME BOBİNİ", "ATEŞLEME", "AE", 400, 1600, false, "ADET" },
        { "TRİGER SETİ", "MOTOR", "TS", 900, 4200, false, "TAKIM" },
        { "TRİGER KAYIŞI", "MOTOR", "TK", 250, 900, false, "ADET" },
        { "V KAYIŞI", "MOTOR", "VK", 90, 350, false, "ADET" },
        { "GERGİ RULMANI", "MOTOR", "GR", 250, 1000, false, "ADET" },
        { "ZİNCİR SETİ", "MOTOR", "ZS", 1800, 6500, false, "TAKIM" },
        { "SİLİNDİR KAPAK CONTASI", "MOTOR", "SC", 250, 1100, false, "ADET" },
        { "KARTER CONTASI", "MOTOR", "KC", 80, 300, false, "ADET" },
        { "KEÇE TAKIMI", "MOTOR", "KT", 150, 600, false, "TAKIM" },
        { "PİSTON SEGMAN", "MOTOR", "PS", 900, 3800, false, "TAKIM" },
        { "KRANK MİLİ", "MOTOR", "KM", 4000, 15000, false, "ADET" },
        { "EKSANTRİK MİLİ", "MOTOR", "EM", 2500, 9000, false, "ADET" },
        { "SUPAP", "MOTOR", "SP", 90, 400, false, "ADET" },
        { "YAĞ POMPASI", "MOTOR", "YP", 900, 3600, false, "ADET" },
        { "YAĞ SOĞUTUCU", "MOTOR", "YS", 800, 3000, false, "ADET" },
        { "MOTOR KULAĞI", "MOTOR", "MK", 300, 1400, true, "ADET" },
        { "TURBO", "MOTOR", "TB", 9000, 28000, false, "ADET" },
        { "ENJEKTÖR", "YAKIT", "EN", 1500, 6000, false, "ADET" },
        { "YAKIT POMPASI", "YAKIT", "YR", 1200, 5000, false, "ADET" },
        { "GAZ KELEBEĞİ", "YAKIT", "GK", 1500, 5200, false, "ADET" },
        { "HAVA AKIŞ METRESİ", "YAKIT", "HA", 1200, 4500, false, "ADET" },
        { "EGR VALFİ", "YAKIT", "EV", 1100, 4200, false, "ADET" },
        { "DEVİRDAİM POMPASI", "SOĞUTMA", "DP", 500, 2200, false, "ADET" },
        { "TERMOSTAT", "SOĞUTMA", "TM", 150, 700, false, "ADET" },
        { "RADYATÖR", "SOĞUTMA", "RD", 1200, 5000, false, "ADET" },
        { "RADYATÖR HORTUMU", "SOĞUTMA", "RH", 90, 400, false, "ADET" },
        { "FAN MOTORU", "SOĞUTMA", "FN", 900, 3600, false, "ADET" },
        { "KALORİFER RADYATÖRÜ", "SOĞUTMA", "KR", 600, 2400, false, "ADET" },
        { "KLİMA KOMPRESÖRÜ", "KLİMA", "KK", 5000, 16000, false, "ADET" },
        { "KLİMA RADYATÖRÜ", "KLİMA", "KL", 1400, 5200, false, "ADET" },
        { "MARŞ MOTORU", "ELEKTRİK", "MM", 2200, 7500, false, "ADET" },
        { "ŞARJ DİNAMOSU", "ELEKTRİK", "ŞD", 2500, 8500, false, "ADET" },
        { "AKÜ", "ELEKTRİK", "AC", 1800, 6000, false, "ADET" },
        { "KORNA", "ELEKTRİK", "KN", 150, 600, false, "ADET" },
        { "LAMBDA SENSÖRÜ", "ELEKTRİK", "LS", 700, 2800, false, "ADET" },
        { "KRANK SENSÖRÜ", "ELEKTRİK", "KS", 350, 1300, false, "ADET" },
        { "PARK SENSÖRÜ", "ELEKTRİK", "PK", 250, 900, false, "ADET" },
        { "SİLECEK MOTORU", "ELEKTRİK", "SM", 800, 2800, false, "ADET" },
        { "CAM KRİKOSU", "ELEKTRİK", "CK", 600, 2200, true, "ADET" },
        { "FAR", "AYDINLATMA", "FR", 1500, 9000, true, "ADET" },
        { "STOP LAMBASI", "AYDINLATMA", "SS", 500, 2600, true, "ADET" },
        { "SİS FARI", "AYDINLATMA", "SF", 350, 1500, true, "ADET" },
        { "SİLECEK SÜPÜRGESİ", "KAPORTA", "SG", 80, 400, true, "ADET" },
        { "YAN AYNA", "KAPORTA", "YA", 700, 3200, true, "ADET" },
        { "AYNA CAMI", "KAPORTA", "AY", 120, 500, true, "ADET" },
        { "KAPI KOLU", "KAPORTA", "KO", 150, 700, true, "ADET" },
        { "ÇAMURLUK", "KAPORTA", "ÇM", 900, 3800, true, "ADET" },
        { "TAMPON", "KAPORTA", "TP", 1500, 6500, true, "ADET" },
        { "PANJUR", "KAPORTA", "PJ", 400, 1800, false, "ADET" },
        { "KAPUT", "KAPORTA", "KA", 2200, 8000, false, "ADET" },
        { "KAPI FİTİLİ", "KAPORTA", "KF", 150, 600, true, "ADET" },
        { "BAGAJ AMORTİSÖRÜ", "KAPORTA", "BA", 150, 600, false, "ÇİFT" },
        { "EGZOZ MANİFOLDU", "EGZOZ", "EG", 1200, 5000, false, "ADET" },
        { "EGZOZ SUSTURUCU", "EGZOZ", "ES", 600, 2500, true, "ADET" },
        { "KATALİTİK KONVERTÖR", "EGZOZ", "KV", 4000, 14000, false, "ADET" },
        { "PARTİKÜL FİLTRESİ", "EGZOZ", "PT", 6000, 20000, false, "ADET" },
        { "DİREKSİYON KUTUSU", "DİREKSİYON", "DI", 4000, 14000, false, "ADET" },
        { "HİDROLİK POMPA", "DİREKSİYON", "HP", 1800, 6500, false, "ADET" },
        { "MOTOR YAĞI 5W30", "YAĞ", "MY", 700, 1900, false, "LT" },
        { "ŞANZIMAN YAĞI", "YAĞ", "ŞY", 400, 1200, false, "LT" },
        { "FREN HİDROLİĞİ", "YAĞ", "FY", 120, 380, false, "LT" },
        { "ANTİFRİZ", "YAĞ", "AF", 250, 700, false, "LT" },
    };
    return p;
}

// Position words, appended to the name of a yonlu part when r.yuzde(60) holds.
const std::vector<std::string> yonler { "ÖN", "ARKA", "ÖN SAĞ", "ÖN SOL", "ARKA SAĞ", "ARKA SOL" };

const std::vector<std::string> markalar {
    "ZEYREKPAR", "FERAX",    "DURMAX", "NOVAFREN", "SÜRTEKNİK", "ÇELİKSAN", "EKSENTEK",
    "YOLDAŞ",    "TEKNOROT", "PARSEK", "KUZEYPAR", "GÜNEYTEK",  "LİMANOTO", "ASİLPAR",
    "RAYTEKS",   "ORKANİS",  "VELTRA", "MERİDYEN", "KARAMPAR",  "ÖZGÜVEN",
};

const std::vector<std::string> modeller {
    "LEYLAK",  "ERGUVAN",  "NERGİS", "MENEKŞE", "SÜMBÜL", "KARDELEN", "GELİNCİK", "NİLÜFER", "ORKİDE", "ŞEBBOY",
    "IHLAMUR", "KESTANE",  "ÇINAR",  "DEFNE",   "SEDEF",  "MERCAN",   "ZÜMRÜT",   "YAKAMOZ", "POYRAZ", "KARAYEL",
    "İMBAT",   "GÜNDOĞDU", "YILDIZ", "ATMACA",  "TURNA",  "KUMRU",    "SERÇE",    "PELİKAN", "MARTI",  "ALBATROS",
};
const std::vector<std::string> motorlar { "1.2", "1.3 DİZEL", "1.4", "1.4 TURBO", "1.5 DİZEL",
                                          "1.6", "1.6 DİZEL", "2.0", "2.0 DİZEL", "1.0 TURBO" };
const std::vector<std::string> ozelKodlar { "YERLİ", "İTHAL", "ORJİNAL", "MUADİL", "OEM" };

// Letters for the made-up codes; I, O, Q, W and X are not among them.
constexpr char harfler[] = "ABCDEFGHJKLMNPRSTUVYZ";

// Returns n decimal digits, one r.alt(10) draw each; n = 0 gives an empty string.
std::string rakamlar(DemoRastgele &r, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s.push_back(char('0' + r.alt(10)));
    return s;
}

std::string harf(DemoRastgele &r, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s.push_back(harfler[r.alt(int(sizeof harfler) - 1)]);
    return s;
}

// A made-up OEM number such as "7KD 615 301 B".
std::string oem(DemoRastgele &r)
{
    // One digit and two letters, then two blocks of three digits, such as "7KD 615 301"; a single
    // letter is appended only when the 40 % check passes.
    std::string s = rakamlar(r, 1) + harf(r, 2) + " " + rakamlar(r, 3) + " " + rakamlar(r, 3);
    if (r.yuzde(40))
        s += " " + harf(r, 1);
    return s;
}

double fiyat(DemoRastgele &r, int enAz, int enCok)
{
    // A draw of 0 to 9999 is scaled into [enAz, enCok]. For FREN BALATASI (180 to 950), a draw of
    // 1234 gives 180 + 770 × 0.1234 = 275.018, and 275.018 × 4 = 1100.07 rounds to 1100, so the
    // price is 275.00.
    const double x = enAz + (enCok - enAz) * (r.alt(10000) / 10000.0);
    return std::round(x * 4) / 4; // quarter liras, so the cents stay tidy
}

int durum(DemoRastgele &r)
{
    // Weighted pick by table lookup, using one r.alt(20) draw: twelve of the twenty slots hold 1,
    // two each hold 0, 2 and 3, and one each holds 4 and 5.
    static const int dagilim[] = { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2, 2, 3, 3, 4, 5 };
    return dagilim[r.alt(20)];
}

} // namespace

void demoStokYaz(SQLite::Database &db, DemoRastgele &r, int adet, int resimSayisi)
{
    // About 5 % of a small catalogue is on campaign and 3 % is new; a large one
    // keeps a few hundred of each, so that the promoted lists stay short. One
    // draw either way, so the rest of the data does not move.
    const std::uint64_t seyrek = std::uint64_t(std::max(1, adet / 8000));
    // Each call takes exactly one r.sonraki() draw. z % 100 tests the percentage, and z / 100 must
    // also be a multiple of seyrek. With 100000 items seyrek is 12, so 5 % falls to about 0.42 %,
    // roughly 417 rows. Below 16000 items seyrek is 1 and the second test always passes.
    const auto isaretli = [&](int yuzde) {
        const std::uint64_t z = r.sonraki();
        return z % 100 < std::uint64_t(yuzde) && (z / 100) % seyrek == 0;
    };
    // Positional INSERT with no column list. The 31 binds below must follow the stok table's
    // column order, and i must end at 32 on every row.
    SQLite::Statement st(db,
                         "INSERT INTO stok VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
                         "?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31)");
    // All draws in this loop, including those inside bind arguments, come from r in a fixed order.
    // Adding, removing or reordering one shifts every later value for the same seed.
    for (int no = 1; no <= adet; ++no) {
        const Parca &p = r.sec(parcalar());
        const int markaNo = r.alt(int(markalar.size()));
        const std::string &marka = markalar[size_t(markaNo)];
        std::string model = r.sec(modeller) + " " + r.sec(motorlar);
        const int yil = 2005 + r.alt(15);
        model += " " + std::to_string(yil) + "-" + std::to_string(yil + 3 + r.alt(6));
        std::string adi = p.adi;
        if (p.yonlu && r.yuzde(60))
            adi += " " + r.sec(yonler);
        // Keeps the model text up to its second space, that is, model and engine: "LEYLAK 1.3
        // DİZEL 2010-2015" gives "LEYLAK 1.3". A second space always exists, because the engine
        // and years were appended after spaces.
        adi += " " + model.substr(0, model.find(' ', model.find(' ') + 1));
        const std::string barkod = std::string(p.kod) + rakamlar(r, 6);
        // This value takes no random draw. 7919 shares no factor with 90000000, so no × 7919 mod
        // 90000000 differs for each no up to 90000000, and every row gets its own eight-digit
        // number. no = 1 gives 10007919; no = 2 gives 10015838.
        const long long barkodno = 10000000 + (static_cast<long long>(no) * 7919) % 90000000;
        const std::string oemno = oem(r);
        std::string oemler[4];
        // Extra OEM slots are filled with falling chances of 35, 27, 19 and 11 percent. An
        // unfilled slot stays an empty string and is bound as one, not as NULL.
        for (int k = 0; k < 4; ++k)
            if (r.yuzde(35 - 8 * k))
                oemler[k] = oem(r);
        const double liste = fiyat(r, p.enAz, p.enCok);
        const bool kampanya = isaretli(5);
        // Campaign price is 70 to 89 percent of the list price, rounded to cents: list 275.00 with
        // r.alt(20) = 10 gives round(275 × 80) / 100 = 220.00. Rows off campaign store 0 and skip
        // that draw.
        const double kamp = kampanya ? std::round(liste * (70 + r.alt(20))) / 100 : 0;
        // The && short-circuits, so with no pictures the 10 % draw is never taken. The later
        // values then differ from a run with pictures. A picked number selects one of the
        // resimSayisi pictures.
        const int resim = resimSayisi > 0 && r.yuzde(10) ? 1 + r.alt(resimSayisi) : 0;
        const double kdv = r.yuzde(92) ? 18 : 8;
        // Search text joins the barcode, the numeric barcode, the name and each non-empty OEM
        // number with the 0x1F unit separator; katla folds it before it is bound.
        std::string arama = barkod + '\x1f' + std::to_string(barkodno) + '\x1f' + adi + '\x1f' + oemno;
        for (const auto &o : oemler)
            if (!o.empty())
                arama += '\x1f' + o;

        int i = 1;
        st.bind(i++, no);
        st.bind(i++, barkod);
        st.bind(i++, static_cast<int64_t>(barkodno));
        st.bind(i++, adi);
        st.bind(i++, std::string(p.adi) + " " + marka);
        st.bind(i++, marka);
        st.bind(i++, model);
        st.bind(i++, "FN-" + rakamlar(r, 4));
        st.bind(i++, oemno);
        for (const auto &o : oemler)
            st.bind(i++, o);
        st.bind(i++, katla(marka).substr(0, 3) + "-" + rakamlar(r, 5)); // folded: three bytes are three letters
        st.bind(i++, p.grup);
        st.bind(i++, r.sec(ozelKodlar));
        // Derived from the brand index rather than drawn, so every row of one brand gets the same
        // code, one of D1 to D9.
        st.bind(i++, "D" + std::to_string(1 + markaNo % 9));
        st.bind(i++, std::string("P") + p.kod);
        st.bind(i++, p.birim);
        st.bind(i++, kdv);
        st.bind(i++, liste);
        st.bind(i++, kamp);
        st.bind(i++, kampanya ? 1 : 0);
        // The second isaretli call on each row, taken after the campaign one, and always taken
        // whatever the campaign outcome.
        st.bind(i++, isaretli(3) ? 1 : 0);
        st.bind(i++, durum(r));
        if (resim)
            st.bind(i++, resim);
        else
            st.bind(i++); // null: no picture
        st.bind(i++, 1 + r.alt(8));
        st.bind(i++, double(r.alt(400)));
        // These conditional columns take their alt draw only when the percentage check passes.
        st.bind(i++, double(r.yuzde(30) ? r.alt(60) : 0));
        st.bind(i++, double(r.yuzde(20) ? r.alt(120) : 0));
        st.bind(i++, katla(arama));
        // exec writes the row, and reset lets the same prepared statement run again. Every
        // parameter is rebound on the next row, so no value carries over.
        st.exec();
        st.reset();
    }
}

} // namespace appserver
