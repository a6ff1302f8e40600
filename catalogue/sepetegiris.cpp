/*
 * Moves stock rows into the basket and edits basket lines through the Tstokayarinti dialog.
 * ListedenSepeteEkle first looks for a basket line with the same stock number and, when one
 * exists, opens that line for change instead of adding. Otherwise eklemeAkisi snapshots the row,
 * fills the dialog and shows the stock picture for non-stock-list sources, then sends SepetEkle2
 * once the dialog is accepted. Writes go through sepeteYaz, which calls the context's sepetYenile
 * when a call failed after connecting. SepetYukle and StokResmiAl are the plain reads.
 */
#include "catalogue/sepetegiris.h"

#include "app/common/async.h"
#include "app/common/baglantikontrol.h"
#include "app/common/mesajgoster.h"
#include "app/common/tablo.h"
#include "catalogue/tstokayarinti.h"
#include "server/akisoku.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"

#include <QLabel>
#include <QLocale>
#include <QSpinBox>

#include <array>
#include <cmath>

namespace {

// Cell readers that give an empty value for a column the table lacks.
struct Satir
{
    // The row index r is not range-checked by these readers; callers check it.
    const ResultTable &t;
    int r;
    int sutun(QStringView ad) const { return t.columnIndex(ad); }
    QString metin(QStringView ad) const
    {
        const int c = sutun(ad);
        // columnIndex is negative for an absent column, which gives an empty string instead of a
        // read.
        return c < 0 ? QString() : t.asString(r, c);
    }
    QString gorunen(QStringView ad) const
    {
        const int c = sutun(ad);
        return c < 0 ? QString() : t.displayText(r, c);
    }
    double sayi(QStringView ad) const
    {
        const int c = sutun(ad);
        return c < 0 ? 0 : t.asDouble(r, c);
    }
    // A number taken as a whole number: rounded, as the money columns may hold 18.0.
    qint32 tamsayi(QStringView ad) const
    {
        const double v = sayi(ad);
        // NaN and infinity give 0. Clamping to the qint32 range comes before llround so the cast
        // cannot overflow. For example, 18.0 gives 18, 2.5 gives 3, and 3e9 gives 2147483647.
        return std::isfinite(v) ? qint32(std::llround(std::clamp(v, -2147483648.0, 2147483647.0))) : 0;
    }
};

bool fiyatYazabilir(int musteriTipi)
{
    // Only customer kinds 1 and 2 may type a price into the dialog.
    return musteriTipi == 1 || musteriTipi == 2;
}

void kampanyaEtiketleri(Tstokayarinti &d, const Satir &s)
{
    d.Label2->setText(QStringLiteral("Kampanyalı Fiyat:"));
    // The row's INDIRIMYAZI text follows "Kampanyalı ".
    d.indirimoran->setText(QStringLiteral("Kampanyalı ") + s.metin(u"INDIRIMYAZI"));
}

void oranlariYukle(Tstokayarinti &d, const Satir &s, const char16_t *const (&adlar)[4])
{
    // A rate column the table lacks loads as 0.
    d.ind1 = s.sayi(adlar[0]);
    d.ind2 = s.sayi(adlar[1]);
    d.ind3 = s.sayi(adlar[2]);
    d.ind4 = s.sayi(adlar[3]);
}

// adSutunu is ADI for list rows and STOKADI for basket lines; the other fields share names.
void metinleriYukle(Tstokayarinti &d, const Satir &s, QStringView adSutunu)
{
    d.barkod->setText(s.metin(u"BARKOD"));
    d.adi->setText(s.metin(adSutunu));
    d.marka->setText(s.metin(u"MARKA"));
    d.finishkod->setText(s.metin(u"FINISHKOD"));
    d.model->setText(s.metin(u"MODEL"));
    d.kdvoran = s.sayi(u"KDV");
}

// What the add flow sends, taken when the dialog opens: the list may be
// reloaded while the dialog is up.
struct EklenecekSatir
{
    qint32 stokno = 0;
    QString barkod, adi;
    qint32 kdv = 0;
    double fiyat = 0;
    std::array<double, 4> ind {};
    qint32 k = 0;
};

// Aggregate order is stokno, barkod, adi, kdv, fiyat, the four rates, then k.
EklenecekSatir eklenecek(const Satir &s)
{
    return { s.tamsayi(u"STOK_STOKNO"),
             s.metin(u"BARKOD"),
             s.metin(u"ADI"),
             s.tamsayi(u"KDV"),
             s.sayi(u"FIYAT"),
             { s.sayi(u"IND1"), s.sayi(u"IND2"), s.sayi(u"IND3"), s.sayi(u"IND4") },
             s.tamsayi(u"K") };
}

// Snapshot of a basket line before its dialog opens. Barcode and name come from the displayed
// text, not the raw value.
struct DegisecekSatir
{
    qint32 sirano = 0;
    QString barkod, stokadi;
    qint32 kdv = 0;
    std::array<double, 4> ind {};
};

std::optional<double> adetOku(const Tstokayarinti &d)
{
    // cleanText drops the spin box's prefix and suffix before parsing.
    const QString t = d.adet->cleanText().trimmed();
    bool tamam = false;
    // Parsing tries the default locale first. Text it rejects gets a second try in the C locale,
    // which reads a dot as the decimal point.
    double v = QLocale().toDouble(t, &tamam);
    if (!tamam)
        v = QLocale::c().toDouble(t, &tamam);
    if (!tamam)
        return std::nullopt;
    return v;
}

bool miktarHazir(const Tstokayarinti &d, double &miktar)
{
    const std::optional<double> m = adetOku(d);
    if (!m) {
        // The report quotes the untrimmed text the user saw.
        GenelHataRaporu(QStringLiteral("'%1' geçerli bir sayı değil").arg(d.adet->cleanText()));
        return false;
    }
    miktar = *m;
    return true;
}

// One remote operation on the main connection; false when it did not run to
// its end (no connection, or an error, which has been reported).
enum class IslemSonucu { Tamam, Baglanamadi, Hata };

template<class F> IslemSonucu islemYap(Connection &bagc, F &&is)
{
    if (!BaglantiKontrol(bagc, true))
        return IslemSonucu::Baglanamadi;
    try {
        TServerMethods1Client proxy(&bagc);
        // Any exception type is caught. The connection is closed on both paths before returning.
        is(proxy);
    } catch (...) {
        bagc.close();
        GenelHataRaporu(std::current_exception());
        return IslemSonucu::Hata;
    }
    bagc.close();
    return IslemSonucu::Tamam;
}

template<class F> bool islem(Connection &bagc, F &&is)
{
    return islemYap(bagc, std::forward<F>(is)) == IslemSonucu::Tamam;
}

// A write to the basket. When it failed after the connection was open, its
// reply may have been lost after the server stored it: the basket is reloaded
// to show what the server holds, so adding the item again opens its line
// instead of adding the quantity a second time.
template<class F> bool sepeteYaz(SepetBaglami &b, F &&is)
{
    const BaglantiEylemi eylem; // the reload says nothing about the connection again
    const IslemSonucu s = islemYap(*b.bagc, std::forward<F>(is));
    // Only Hata triggers the reload; Baglanamadi means nothing reached the server.
    if (s == IslemSonucu::Hata && b.sepetYenile)
        b.sepetYenile();
    return s == IslemSonucu::Tamam;
}

QString hataTuru(const std::exception &e)
{
    // Checks run in this order and the first match wins. A remote error is named by the server's
    // class name, and any other std::exception is named "Hata".
    if (auto *u = dynamic_cast<const wire::RemoteError *>(&e))
        return u->className();
    if (dynamic_cast<const wire::TransportError *>(&e))
        return QStringLiteral("TransportError");
    if (dynamic_cast<const wire::ReplyError *>(&e))
        return QStringLiteral("ReplyError");
    if (dynamic_cast<const wire::HandshakeError *>(&e))
        return QStringLiteral("HandshakeError");
    if (dynamic_cast<const wire::WireError *>(&e))
        return QStringLiteral("WireError");
    return QStringLiteral("Hata");
}

void duzMesaj(const QString &metin, QWidget *ebeveyn)
{
    // -1 passes no message kind.
    MesajGoster(metin, -1, { Dugme::Tamam }, Dugme::Tamam, ebeveyn); // no kind: a plain box
}

void eklemeAkisi(SepetBaglami &b, StokKaynagi kaynak, const ResultTable &liste, int satir)
{
    const EklenecekSatir e = eklenecek({ liste, satir });
    Tstokayarinti d(b.ebeveyn);
    ListeSatiriniYukle(d, kaynak, liste, satir, b.sbilgi->FMusteriTipi);
    // Stock-list rows skip the picture. A missing picture (nullopt) shows nothing, while bytes the
    // dialog cannot show give a message.
    if (kaynak != StokKaynagi::StokListesi) {
        if (const std::optional<QByteArray> resim = StokResmiAl(*b.bagc, e.stokno, b.ebeveyn))
            if (!d.resimGoster(*resim))
                duzMesaj(QStringLiteral("ResimHatasi: Stok resmi okunamadı"), b.ebeveyn);
    }
    // A rejected dialog sends nothing.
    if (d.exec() != QDialog::Accepted)
        return;
    double miktar = 0;
    if (!miktarHazir(d, miktar))
        return;
    qint32 sonuc = 0;
    const TSonucBilgisi &s = *b.sbilgi;
    // The row's own price: a price typed into the dialog never makes a new line.
    if (!sepeteYaz(b, [&](TServerMethods1Client &p) {
            // The rates go out as ind[0], then the order number and k, then ind[1] to ind[3]. The
            // price comes from the snapshot, not the dialog.
            sonuc = p.SepetEkle2(s.KopyaVer(), s.FCARINO, e.stokno, e.barkod, e.adi, miktar, e.kdv, e.fiyat, e.ind[0],
                                 s.FSirano, e.k, e.ind[1], e.ind[2], e.ind[3]);
        }))
        return;
    // Only a result of 1 reloads the basket; other results leave it as shown.
    if (sonuc == 1 && b.sepetYenile)
        b.sepetYenile();
}

} // namespace

void ListeSatiriniYukle(Tstokayarinti &d, StokKaynagi kaynak, const ResultTable &liste, int satir, int musteriTipi)
{
    const Satir s { liste, satir };
    metinleriYukle(d, s, u"ADI");
    // A list row always starts at quantity 1.
    d.adet->setValue(1);
    const double k = s.sayi(u"K");
    switch (kaynak) {
    case StokKaynagi::StokListesi:
        d._stokno = s.tamsayi(u"STOK_STOKNO");
        // A negative K skips the price and labels, leaving the dialog's defaults. A table without
        // a K column reads 0, an ordinary item.
        if (k == 0 || k > 0) {
            d.setBirimFiyat(s.sayi(u"FIYAT"));
            oranlariYukle(d, s, { u"IND1", u"IND2", u"IND3", u"IND4" });
            if (k > 0)
                kampanyaEtiketleri(d, s);
            else
                d.indirimoran->setText(QStringLiteral("İndirim: %") + s.metin(u"INDIRIMYAZI"));
        }
        break;
    // Unlike the stock list, no rates are loaded and the label has extra spaces.
    case StokKaynagi::Yeniler:
        // Rates are not shown for new items; the add still sends the row's.
        if (k == 0 || k > 0) {
            d.setBirimFiyat(s.sayi(u"FIYAT"));
            if (k > 0)
                kampanyaEtiketleri(d, s);
            else
                d.indirimoran->setText(QStringLiteral("İndirim:  % ") + s.metin(u"INDIRIMYAZI"));
        }
        break;
    case StokKaynagi::Kampanyali:
        // Campaign rows get the campaign labels whatever their K.
        d.setBirimFiyat(s.sayi(u"FIYAT"));
        kampanyaEtiketleri(d, s);
        break;
    }
    // The price is editable for kinds 1 and 2, except on campaign rows.
    d.setFiyatDuzenlenir(fiyatYazabilir(musteriTipi) && kaynak != StokKaynagi::Kampanyali);
}

void SepetSatiriniYukle(Tstokayarinti &d, const ResultTable &sepet, int satir, int musteriTipi)
{
    const Satir s { sepet, satir };
    metinleriYukle(d, s, u"STOKADI");
    oranlariYukle(d, s, { u"INDIRIMORANI1", u"INDIRIMORANI2", u"INDIRIMORANI3", u"INDIRIMORANI4" });
    d.setBirimFiyat(s.sayi(u"BIRIMFIYAT"));
    // MIKTAR is rounded to a whole number for the spin box, so 2.6 shows as 3.
    d.adet->setValue(s.tamsayi(u"MIKTAR"));
    d.indirimoran->setText(QStringLiteral("İndirim: %") + s.metin(u"INDIRIMYAZI"));
    d._stokno = s.tamsayi(u"STOKNO");
    d.setFiyatDuzenlenir(fiyatYazabilir(musteriTipi));
}

void ListedenSepeteEkle(SepetBaglami &b, StokKaynagi kaynak, ResultTable &liste, int satir)
{
    // An out-of-range row does nothing.
    if (satir < 0 || satir >= liste.rowCount())
        return;
    liste.setCursor(satir);
    const qint32 stokno = Satir { liste, satir }.tamsayi(u"STOK_STOKNO");
    // Loaded means fetched at least once, even when the basket came back empty.
    if (!b.sepet->isOpen() && b.sepetYenile)
        b.sepetYenile();
    // The first line with the same stock number opens for change. Null cells are skipped, and a
    // basket without STOKNO always takes the add path.
    if (const int c = b.sepet->columnIndex(u"STOKNO"); c >= 0 && b.sepet->isOpen()) {
        for (int r = 0; r < b.sepet->rowCount(); ++r)
            if (!b.sepet->isNull(r, c) && b.sepet->asInt(r, c) == stokno) {
                SepetSatiriniDegistir(b, r);
                return;
            }
    }
    eklemeAkisi(b, kaynak, liste, satir);
}

void SepetSatiriniDegistir(SepetBaglami &b, int sepetSatiri)
{
    ResultTable &sepet = *b.sepet;
    if (sepetSatiri < 0 || sepetSatiri >= sepet.rowCount())
        return;
    sepet.setCursor(sepetSatiri);
    const Satir s { sepet, sepetSatiri };
    const DegisecekSatir g { s.tamsayi(u"SIRANO"),
                             s.gorunen(u"BARKOD"),
                             s.gorunen(u"STOKADI"),
                             s.tamsayi(u"KDV"),
                             { s.sayi(u"INDIRIMORANI1"), s.sayi(u"INDIRIMORANI2"), s.sayi(u"INDIRIMORANI3"),
                               s.sayi(u"INDIRIMORANI4") } };
    Tstokayarinti d(b.ebeveyn);
    SepetSatiriniYukle(d, sepet, sepetSatiri, b.sbilgi->FMusteriTipi);
    if (d.exec() != QDialog::Accepted)
        return;
    double miktar = 0;
    if (!miktarHazir(d, miktar))
        return;
    // Unlike an add, a change sends the price from the dialog.
    const double fiyat = d.birimFiyatDegeri();
    const TSonucBilgisi &bilgi = *b.sbilgi;
    if (!sepeteYaz(b, [&](TServerMethods1Client &p) {
            // The line is named by its number; the server does not read stokno here.
            p.SepetGuncelle2(bilgi.KopyaVer(), bilgi.FCARINO, 0, g.barkod, g.stokadi, miktar, g.kdv, fiyat, g.ind[0],
                             bilgi.FSirano, g.sirano, g.ind[1], g.ind[2], g.ind[3]);
        }))
        return;
    // Also after a refusal: the reload shows the line as the server kept it.
    if (b.sepetYenile)
        b.sepetYenile();
}

// Loads into a local table, so sepet keeps its old contents when the call fails.
bool SepetYukle(Connection &bagc, const TSonucBilgisi &sbilgi, ResultTable &sepet)
{
    ResultTable yeni;
    if (!islem(bagc, [&](TServerMethods1Client &p) { yeni = std::move(*p.SepetVer2(sbilgi.FCARINO)); }))
        return false;
    sepet.loadPacket(std::move(yeni));
    OndalikBicimle(sepet);
    return true;
}

std::optional<QByteArray> StokResmiAl(Connection &bagc, int stokno, QWidget *ebeveyn)
{
    if (!BaglantiKontrol(bagc, true))
        return std::nullopt;
    std::optional<QByteArray> resim;
    try {
        TServerMethods1Client proxy(&bagc);
        qint64 boy = 0;
        // boy comes back as the picture's byte count. Zero leaves the result empty, with no read.
        QIODevice *akis = proxy.ResimVer5(stokno, boy);
        if (boy != 0)
            resim = AkisOku(akis, boy);
    } catch (const std::exception &e) {
        bagc.close();
        // The message reads "type: what()" in a plain box.
        duzMesaj(hataTuru(e) + QStringLiteral(": ") + QString::fromUtf8(e.what()), ebeveyn);
        return std::nullopt;
    }
    bagc.close();
    return resim;
}
