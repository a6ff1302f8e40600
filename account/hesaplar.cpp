/*
 * Pure calculations over plain vectors, plus thin adapters. The adapters pull two numeric columns
 * out of a ResultTable and, for the statement, write the results back row by row.
 */
#include "account/hesaplar.h"

#include "app/common/para.h"
#include "server/resulttable.h"

std::vector<BakiyeAdimi> YuruyenBakiye(const std::vector<BorcAlacak> &satirlar)
{
    std::vector<BakiyeAdimi> sonuc;
    sonuc.reserve(satirlar.size());
    double bakiye = 0;
    for (const BorcAlacak &s : satirlar) {
        // Example: the rows (BORC 100, ALACAK 0) then (0, 150) give 100 with "B", then −50 with
        // "A".
        bakiye = bakiye + (s.borc - s.alacak);
        QString d = QStringLiteral(" ");
        if (bakiye > 0)
            d = QStringLiteral("B");
        if (bakiye < 0)
            d = QStringLiteral("A");
        sonuc.push_back({ bakiye, d });
    }
    return sonuc;
}

namespace {

// The column lookups come first. A missing column gives 0.0 on its side for every row, and a
// closed table gives an empty vector.
std::vector<BorcAlacak> ikiSutun(const ResultTable &t, QStringView a, QStringView b)
{
    std::vector<BorcAlacak> v;
    const int ca = t.columnIndex(a);
    const int cb = t.columnIndex(b);
    if (!t.isOpen())
        return v;
    v.reserve(t.rowCount());
    for (int r = 0; r < t.rowCount(); ++r)
        v.push_back({ ca >= 0 ? t.asDouble(r, ca) : 0.0, cb >= 0 ? t.asDouble(r, cb) : 0.0 });
    return v;
}

} // namespace

void BakiyeHesapla(ResultTable &ekstre)
{
    const int cBakiye = ekstre.columnIndex(u"BAKIYE");
    const int cD = ekstre.columnIndex(u"D");
    // If either target column is missing, nothing is written.
    if (!ekstre.isOpen() || cBakiye < 0 || cD < 0)
        return;
    const std::vector<BakiyeAdimi> adimlar = YuruyenBakiye(ikiSutun(ekstre, u"BORC", u"ALACAK"));
    ekstre.disableControls();
    for (int r = 0; r < int(adimlar.size()); ++r) {
        ekstre.setValue(r, cBakiye, adimlar[r].bakiye);
        ekstre.setValue(r, cD, adimlar[r].d);
    }
    ekstre.first();
    ekstre.enableControls();
}

HareketTuru HareketSinifi(const QString &turAdi)
{
    if (turAdi == u"Tediye" || turAdi == u"Tahsilat")
        return HareketTuru::Tahsilat;
    if (turAdi.contains(u"Fatura"))
        return HareketTuru::Fatura;
    return HareketTuru::Yok;
}

SiparisToplami SiparisToplamiHesapla(const std::vector<BorcAlacak> &tutarIndirim)
{
    SiparisToplami t;
    for (const BorcAlacak &s : tutarIndirim) {
        t.toplam = IkiHaneYuvarla(t.toplam + s.borc);
        t.indirim = IkiHaneYuvarla(t.indirim + s.alacak);
    }
    t.araToplam = IkiHaneYuvarla(t.toplam - t.indirim);
    // VAT is the rounded tax-inclusive amount less the net, and is not rounded itself. Example: a
    // net of 90 gives 106.2 − 90 = 16.2, and the grand total rounds 90 + 16.2 back to 106.2.
    t.vergi = IkiHaneYuvarla(t.araToplam * 1.18) - t.araToplam;
    t.genelToplam = IkiHaneYuvarla(t.araToplam + t.vergi);
    return t;
}

SiparisToplami SiparisToplamiHesapla(const ResultTable &sepet)
{
    // In each pair, the cart's TUTAR fills the gross side and INDIRIMTUTAR the discount side.
    return SiparisToplamiHesapla(ikiSutun(sepet, u"TUTAR", u"INDIRIMTUTAR"));
}
