/*
 * Builds the column list for the order-line grids from one function, whose flags add, drop or move
 * fields; three presets call it. The order of the returned vector is the grid's order. Visible
 * columns come first in display order, then the hidden columns the chooser offers, then the hidden
 * columns it does not offer. Some flags decide which of those groups a field lands in, not whether
 * it appears.
 */
#include "account/siparissutunlari.h"

#include "app/common/durumsimgesi.h"

namespace {

struct Alan
{
    const char *alan;
    const char *baslik;
    // The column's relative width weight: 1 unless an entry gives 2 or 3.
    int agirlik = 1;
};

// Every column made here is plain text; any exception is changed on s.back() right after it is
// added.
IzgaraSutunu alan(const Alan &a, bool gorunur, bool sunulur)
{
    return IzgaraSutunu::Alan(a.alan, QString::fromUtf8(a.baslik), a.agirlik, gorunur, Sunum::Metin, sunulur);
}

} // namespace

std::vector<IzgaraSutunu> SiparisSutunlari(const SiparisSutunAyari &ayar)
{
    std::vector<IzgaraSutunu> s;
    auto gorunen = [&s](const Alan &a) { s.push_back(alan(a, true, true)); };
    auto gizli = [&s](const Alan &a, bool sunulur) { s.push_back(alan(a, false, sunulur)); };

    gorunen({ "VERILISTARIHI", "Sipariş Tarihi" });
    // The first column's footer counts the lines; MIKTAR and KALAN below are totalled.
    s.back().ozet = Ozet::Sayi;
    gorunen({ "BARKOD", "Barkod", 2 });
    gorunen({ "FINISHKOD", "FinishKod", 2 });
    gorunen({ "OEMNO", "OEMNo", 2 });
    gorunen({ "STOKADI", "Stok Açıklama", 3 });
    gorunen({ "MIKTAR", "Miktar" });
    s.back().ozet = Ozet::Toplam;
    gorunen({ "BIRIMFIYAT", "Birim Fiyat" });
    if (ayar.ilkFiyat)
        gizli({ "ILKFIYAT", "İlk Fiyat" }, false);
    gorunen({ "TUTAR", "Tutar" });
    // When the rate is not shown, the text field INDIRIMYAZI takes its visible place, centred, and
    // INDIRIMORANI1 is added later among the offered hidden columns.
    if (ayar.indirimOraniGorunur) {
        gorunen({ "INDIRIMORANI1", "İn.Oranı%", 2 });
    } else {
        gorunen({ "INDIRIMYAZI", "İn.Oranı%", 2 });
        s.back().sunum = Sunum::OrtaliMetin;
    }
    gorunen({ "NETBIRIMFIYAT", "Net Fiyat" });
    gorunen({ "KDV", "" });
    gorunen({ "VERGITUTARI", "Vergi Tutarı" });
    gorunen({ "NETTUTAR", "Net Tutar" });
    gorunen({ "VEREN", "Veren" });
    gorunen({ "TESLIMEDILEN", "Teslim Edilen" });
    gorunen({ "KALAN", "Kalan Bakiye" });
    s.back().ozet = Ozet::Toplam;
    if (ayar.stokSutunlari) {
        gizli({ "ELDEKI", "Eldeki" }, false);
        // DurumSutunu(1) sits between ELDEKI and ALINANSIPARIS.
        s.push_back(DurumSutunu(1));
        gizli({ "ALINANSIPARIS", "" }, false);
        gizli({ "VERILENSIPARIS", "" }, false);
    }

    // Hidden; the offered ones first, in the order of the column chooser.
    if (ayar.siparisNoSunulur)
        gizli({ "SIPARISNO", "Sipariş No" }, true);
    gizli({ "TARIH", "Tarih" }, true);
    if (!ayar.indirimOraniGorunur)
        gizli({ "INDIRIMORANI1", "İn.Oranı%" }, true);
    if (ayar.ekIndirimlerSunulur)
        for (const char *a : { "INDIRIMORANI2", "INDIRIMORANI3", "INDIRIMORANI4" })
            gizli({ a, "" }, true);
    for (const Alan &a :
         { Alan { "KUR", "Kur" }, Alan { "SAAT", "Saat" }, Alan { "ACIKLAMA", "Açıklama" }, Alan { "OEM1", "" },
           Alan { "OEM2", "" }, Alan { "OEM3", "" }, Alan { "OEM4", "" }, Alan { "DIGERADI", "" }, Alan { "DPKOD", "" },
           Alan { "MARKA", "Marka" }, Alan { "MODEL", "Model" }, Alan { "ANAGRUP", "Ana Grup" },
           Alan { "OZELKOD", "Özel Kod" }, Alan { "PKOD", "" } })
        gizli(a, true);

    gizli({ "SIRANO", "" }, false);
    if (!ayar.siparisNoSunulur)
        gizli({ "SIPARISNO", "Sipariş No" }, false);
    if (ayar.cariNo)
        gizli({ "CARINO", "" }, false);
    gizli({ "AKTAR", "" }, false);
    gizli({ "STOKNO", "" }, false);
    if (!ayar.ekIndirimlerSunulur)
        for (const char *a : { "INDIRIMORANI2", "INDIRIMORANI3", "INDIRIMORANI4" })
            gizli({ a, "" }, false);
    for (const Alan &a :
         { Alan { "INDIRIMTUTAR", "İndirim Tutar" }, Alan { "KURTL", "" }, Alan { "VERENIDNO", "" },
           Alan { "TESLIMID", "" }, Alan { "KARGOID", "" }, Alan { "IDNO", "" }, Alan { "VERENSIRANO", "" },
           Alan { "CARIKOD", "Cari Kod" }, Alan { "CARIADI", "Cari Adı" }, Alan { "STOK_STOKNO", "" },
           Alan { "URETICIKODU", "" }, Alan { "TESLIM", "" }, Alan { "KARGO", "" } })
        gizli(a, false);
    if (ayar.stokHarNo)
        gizli({ "STOKHAR_NO", "" }, false);
    return s;
}

std::vector<IzgaraSutunu> SiparisAyrintisiSutunlari()
{
    // Every flag keeps SiparisSutunAyari's defaults.
    return SiparisSutunlari({});
}

std::vector<IzgaraSutunu> BakiyeSutunlari()
{
    // indirimOraniGorunur and ekIndirimlerSunulur keep their defaults here; in those two alone
    // this preset differs from SiparisHareketiSutunlari.
    SiparisSutunAyari a;
    a.ilkFiyat = true;
    a.stokSutunlari = true;
    a.siparisNoSunulur = false;
    a.cariNo = false;
    a.stokHarNo = true;
    return SiparisSutunlari(a);
}

std::vector<IzgaraSutunu> SiparisHareketiSutunlari()
{
    SiparisSutunAyari a;
    // The discount rate column is shown directly, and the extra rates are never offered.
    a.indirimOraniGorunur = true;
    a.ilkFiyat = true;
    a.stokSutunlari = true;
    a.siparisNoSunulur = false;
    a.ekIndirimlerSunulur = false;
    a.cariNo = false;
    a.stokHarNo = true;
    return SiparisSutunlari(a);
}
