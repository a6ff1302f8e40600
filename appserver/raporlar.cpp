/*
 * Builds each report as one HTML string from storage records, then hands it to pdfYaz, which lays
 * it out with QTextDocument on a QPdfWriter and returns the PDF bytes. The helpers in the
 * anonymous namespace share one pattern: every text taken from a record goes through h for HTML
 * escaping, numbers go through para or miktarMetni, and tables are assembled from tabloBasi, satir
 * and sag. Each report function starts with basliklar and the shared style sheet and ends by
 * closing body and html. The header asks callers to run these functions through raporHavuzunda.
 */
#include "appserver/raporlar.h"

#include "appserver/siparisdurumu.h"
#include "appserver/tutar.h"

#include "platform/ondalik/ondalik.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QThreadPool>

#include <array>
#include <cmath>
#include <future>
#include <map>

namespace appserver {
namespace {

// Escapes a record's text before it goes into the HTML, so a name containing "<" or "&" stays text
// and does not become markup.
QString h(const std::string &s)
{
    return QString::fromStdString(s).toHtmlEscaped();
}

// Does the same for a string_view, decoding its bytes as UTF-8 with an explicit length, so the
// view needs no terminating null.
QString h(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toHtmlEscaped();
}

// Treats gun as a day count from 30.12.1899, so 1 gives "31.12.1899". Zero or a negative value
// means no date and gives an empty string, which leaves the table cell blank.
QString tarihMetni(int gun)
{
    return gun > 0 ? QDate(1899, 12, 30).addDays(gun).toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Formats money through tlBicimle, so the reports and the rest of the server show amounts the same
// way.
QString para(double v)
{
    return QString::fromStdString(tlBicimle(v));
}

// Whole quantities without decimals, others with a decimal comma.
QString miktarMetni(double m)
{
    // Uses an exact comparison with the truncated value, so 3.0 gives "3", while 2.5 gives "2.50"
    // and then "2,50".
    if (m == std::trunc(m))
        return QString::number(qint64(m));
    return QString::number(m, 'f', 2).replace(u'.', u',');
}

// Styles the "k" tables: a shaded header row and bold, shaded total rows (class "t"). Only these
// rules mark the tables off, because their cells have no borders.
const char *const stil = R"(<style>
h1 { font-size: 15pt; margin: 0; }
h2 { font-size: 12pt; margin-top: 4px; margin-bottom: 8px; }
h3 { font-size: 10pt; margin-top: 14px; margin-bottom: 4px; }
table.k { border-collapse: collapse; }
table.k th { background-color: #dde5ea; font-weight: bold; text-align: left; }
tr.t td { font-weight: bold; background-color: #f1f4f6; }
</style>)";

// Builds the opening of every report: the wholesaler's name as h1, the report's title as h2, and a
// subtitle paragraph. The alt argument is inserted unescaped, so callers pass markup that is
// already escaped, such as a date or h(kimin) after "<br>".
QString basliklar(const std::string &rapor, const QString &alt)
{
    return QStringLiteral("<html><head>%1</head><body><h1>%2</h1><h2>%3</h2><p>%4</p>")
        .arg(QLatin1String(stil), h(std::string(toptanciAdi)), h(rapor), alt);
}

// A table head; the columns whose name starts with '>' are right-aligned. No
// cell borders: four lines a cell doubled both the file and the time to draw it.
QString tabloBasi(std::initializer_list<const char *> kolonlar)
{
    // Opens the table without closing it. The caller appends rows and the closing "</table>".
    QString t = QStringLiteral(R"(<table class="k" border="0" cellspacing="0" cellpadding="3" width="100%"><tr>)");
    for (const char *k : kolonlar) {
        // The leading '>' only marks alignment and is dropped from the visible name, so ">Kalan"
        // shows as a right-aligned "Kalan".
        const bool sag = *k == '>';
        t += sag ? QStringLiteral("<th align=\"right\">") : QStringLiteral("<th>");
        t += QString::fromUtf8(sag ? k + 1 : k).toHtmlEscaped() + QStringLiteral("</th>");
    }
    return t + QStringLiteral("</tr>");
}

// One table cell. Its text is inserted into the HTML as it is, so callers escape record text with
// h first.
struct Hucre
{
    QString metin;
    bool sag = false;
};

// With toplam set, the row gets the "t" class, which the style sheet renders bold on a shaded
// background.
QString satir(std::initializer_list<Hucre> hucreler, bool toplam = false)
{
    QString t = toplam ? QStringLiteral("<tr class=\"t\">") : QStringLiteral("<tr>");
    for (const Hucre &c : hucreler)
        t += (c.sag ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) + c.metin
            + QStringLiteral("</td>");
    return t + QStringLiteral("</tr>");
}

// Shorthand for a right-aligned cell, used for amounts and counts.
Hucre sag(const QString &s)
{
    return { s, true };
}

QString cariBilgisi(const CariKarti &c)
{
    // The address runs over up to three lines: adres1, adres2 only when it is not empty, then
    // district / province.
    QString adres = h(c.adres1);
    if (!c.adres2.empty())
        adres += QStringLiteral("<br>") + h(c.adres2);
    adres += QStringLiteral("<br>") + h(c.ilce) + QStringLiteral(" / ") + h(c.il);
    QString t = QStringLiteral(R"(<table cellspacing="0" cellpadding="2">)");
    // The label and value pairs are listed in display order. The vade value is a day count shown
    // with " gün".
    const std::pair<const char *, QString> alanlar[] = {
        { "Cari Kodu", h(c.kod) },
        { "Ünvanı", h(c.adi) },
        { "Adres", adres },
        { "Telefon", h(c.tel1) + (c.tel2.empty() ? QString() : QStringLiteral(" / ") + h(c.tel2)) },
        { "Vergi Dairesi / No", h(c.vergiDairesi) + QStringLiteral(" / ") + h(c.vergiNo) },
        { "Satış Temsilcisi", h(c.temsilci) },
        { "Vade", QString::number(c.vade) + QStringLiteral(" gün") },
    };
    for (const auto &[ad, deger] : alanlar)
        t += QStringLiteral("<tr><td><b>%1:</b></td><td>%2</td></tr>").arg(QString::fromUtf8(ad), deger);
    return t + QStringLiteral("</table>");
}

const char *borcAlacak(double bakiye)
{
    // Reads a positive balance as debtor and a negative one as creditor. A balance of exactly zero
    // is closed, which is why callers round it first.
    return bakiye > 0 ? "Borçlu" : bakiye < 0 ? "Alacaklı" : "Kapalı";
}

} // namespace

// Blocks the calling thread until the pool has run is. The lambda captures by reference, which is
// sound only because bekle.get() does not return until the task has set the promise. An exception
// from is is rethrown here, in the caller.
std::string raporHavuzunda(const std::function<std::string()> &is)
{
    std::promise<std::string> sonuc;
    std::future<std::string> bekle = sonuc.get_future();
    QThreadPool::globalInstance()->start([&] {
        try {
            sonuc.set_value(is());
        } catch (...) {
            sonuc.set_exception(std::current_exception());
        }
    });
    return bekle.get();
}

// Fills a QByteArray through a QBuffer. The inner scope ends the painter and the writer before the
// bytes are copied, so the returned string holds a finished PDF.
std::string pdfYaz(const QString &baslik, const QString &html, bool yatay)
{
    QByteArray pdf;
    {
        QBuffer tampon(&pdf);
        tampon.open(QIODevice::WriteOnly);
        QPdfWriter yazici(&tampon);
        yazici.setTitle(baslik);
        yazici.setCreator(QString::fromUtf8(toptanciAdi));
        // Uses 300 dpi, so writer units are device pixels: an A4 portrait page less 15 mm margins
        // is about 2126 units wide.
        yazici.setResolution(300);
        yazici.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         yatay ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter));
        // Laid out once, on the writer itself, page by page: QTextDocument::print
        // would lay a copy out again.
        const QRectF alan(QPointF(0, 0), QSizeF(yazici.width(), yazici.height()));
        QFont yazi(QStringLiteral("DejaVu Sans"));
        yazi.setPointSizeF(8);
        // Reserves two lines of the 8 pt font at the foot of each page for the page number. The
        // document's page height is the printable height minus this band.
        const qreal ayak = QFontMetricsF(yazi, &yazici).height() * 2;
        QTextDocument belge;
        // Lays the document out against the PDF writer's own metrics, so the page breaks counted
        // below match what is drawn.
        belge.documentLayout()->setPaintDevice(&yazici);
        belge.setDefaultFont(yazi);
        belge.setDocumentMargin(0);
        belge.setPageSize(QSizeF(alan.width(), alan.height() - ayak));
        belge.setHtml(html);
        const int sayfalar = belge.pageCount();
        const qreal boy = belge.pageSize().height();
        QPainter p(&yazici);
        p.setFont(yazi);
        for (int i = 0; i < sayfalar; ++i) {
            if (i > 0)
                yazici.newPage();
            p.save();
            // Shifts page i up by i page heights and clips to that slice. With a page height of
            // 3000, page 2 (i = 1) draws the content from 3000 to 6000 at the top of the sheet.
            p.translate(0, -i * boy);
            belge.drawContents(&p, QRectF(0, i * boy, alan.width(), boy));
            p.restore();
            // Draws "Sayfa i / n" right-aligned in the lower half of the reserved footer band,
            // outside the document's clip.
            p.drawText(QRectF(0, alan.height() - ayak / 2, alan.width(), ayak / 2), Qt::AlignRight | Qt::AlignBottom,
                       QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(sayfalar));
        }
    }
    return std::string(pdf.constData(), size_t(pdf.size()));
}

// Only items and orders up to tarih are counted. Open items dated later are skipped, and
// siparisOzetleri is asked for orders from day 0 to tarih.
std::string cariOzetiRaporu(Storage &s, const CariKarti &cari, int tarih)
{
    QString t = basliklar("Cari Özeti", QStringLiteral("Tarih: ") + tarihMetni(tarih));
    t += cariBilgisi(cari);

    double bakiye = 0, gecen = 0;
    // Zero means no overdue item yet. Otherwise it holds the earliest due day among positive,
    // overdue items.
    int enEski = 0;
    const std::vector<AcikKalem> kalemler = s.acikKalemler(cari.carino);
    QString acik;
    for (const AcikKalem &k : kalemler) {
        if (k.tarih > tarih)
            continue;
        bakiye += k.kalan;
        // An item is overdue only if it is a debit (kalan > 0) and its due day is before the
        // report day. Credits lower the balance but never count as overdue.
        if (k.kalan > 0 && k.vade < tarih) {
            gecen += k.kalan;
            enEski = enEski ? std::min(enEski, k.vade) : k.vade;
        }
        acik += satir({ { h(k.belgeNo) }, { tarihMetni(k.tarih) }, { tarihMetni(k.vade) }, sag(para(k.kalan)) });
    }
    // Rounds the summed balance to two places before the debtor/creditor test, so accumulated
    // floating-point leftovers near zero read as closed.
    bakiye = ondalikYuvarla(bakiye, 2);
    t += QStringLiteral("<h3>Bakiye</h3><p>%1 TL (%2)").arg(para(bakiye), QString::fromUtf8(borcAlacak(bakiye)));
    if (gecen > 0)
        t += QStringLiteral("<br>Vadesi geçen: %1 TL (%2 gün)").arg(para(gecen)).arg(tarih - enEski);
    t += QStringLiteral("</p>");
    if (!acik.isEmpty())
        t += QStringLiteral("<h3>Açık Kalemler</h3>") + tabloBasi({ "Belge No", "Tarih", "Vade", ">Kalan" }) + acik
            + QStringLiteral("</table>");

    const std::vector<SiparisOzeti> siparisler = s.siparisOzetleri(cari.carino, 0, tarih);
    // Holds a count and a VAT-inclusive total for each order state, indexed by the state minus
    // one. Only states from Alindi to SevkEdildi are tallied and shown.
    std::array<std::pair<int, double>, 6> durumlar {};
    for (const SiparisOzeti &o : siparisler)
        if (o.durum >= Alindi && o.durum <= SevkEdildi) {
            durumlar[size_t(o.durum - 1)].first += 1;
            durumlar[size_t(o.durum - 1)].second += o.netTutar + o.vergiTutari;
        }
    t += QStringLiteral("<h3>Açık Siparişler</h3>") + tabloBasi({ "Durum", ">Sipariş", ">Tutar (KDV dahil)" });
    int acikSiparis = 0;
    // Writes a row for every state in the range, even with zero orders, so the table always has
    // the same rows.
    for (int d = Alindi; d <= SevkEdildi; ++d) {
        const auto &[adet, tutar] = durumlar[size_t(d - 1)];
        acikSiparis += adet;
        t += satir({ { h(durumAdi(d)) }, sag(QString::number(adet)), sag(para(tutar)) });
    }
    t += QStringLiteral("</table>");

    t += QStringLiteral("<h3>Son Hareketler</h3>");
    if (siparisler.empty()) {
        t += QStringLiteral("<p>Bu tarihe kadar sipariş yok.</p>");
    } else {
        t += tabloBasi({ "Tarih", "Sipariş No", "Veren", "Durum", ">Kalem", ">Net Tutar", ">KDV", ">Toplam" });
        // Shows at most the first ten orders, in the order siparisOzetleri returns them.
        for (size_t i = 0; i < siparisler.size() && i < 10; ++i) {
            const SiparisOzeti &o = siparisler[i];
            t += satir({ { tarihMetni(o.tarih) },
                         { QString::number(o.sirano) },
                         { h(o.veren) },
                         { h(durumAdi(o.durum)) },
                         sag(QString::number(o.satirSayisi)),
                         sag(para(o.netTutar)),
                         sag(para(o.vergiTutari)),
                         sag(para(o.netTutar + o.vergiTutari)) });
        }
        t += QStringLiteral("</table>");
    }
    t += QStringLiteral("</body></html>");
    return pdfYaz(QStringLiteral("Cari Özeti %1").arg(h(cari.kod)), t, false);
}

std::string alisSatisRaporu(Storage &s, const CariKarti &cari, int ilk, int son)
{
    QString t = basliklar("Cari Alış Satış Tablosu (Satıcılı)",
                          QStringLiteral("%1 – %2").arg(tarihMetni(ilk), tarihMetni(son)));
    t += cariBilgisi(cari);

    // Accumulates the totals for one month, one seller, or the whole report. The siparisler map is
    // used only as a set of distinct order numbers, so each order counts once however many lines
    // it has.
    struct Toplam
    {
        int kalem = 0;
        std::map<int, bool> siparisler;
        double net = 0, kdv = 0, indirim = 0;
        void ekle(const HareketSatiri &r)
        {
            ++kalem;
            siparisler[r.siparis] = true;
            net += r.netTutar;
            kdv += r.vergiTutari;
            indirim += r.indirimTutar;
        }
    };
    const std::vector<HareketSatiri> satirlar = s.siparisHareketleri(cari.carino, ilk, son);
    // The std::map orders sellers by name. Within each seller the rows keep the order
    // siparisHareketleri returned.
    std::map<std::string, std::vector<const HareketSatiri *>> saticilar; // by the seller's name
    for (const HareketSatiri &r : satirlar)
        saticilar[r.veren].push_back(&r);

    // Fills the total row to the ten columns of the line tables: the name, the distinct order
    // count, the line count, three blank cells under quantity, price and barcode, then the money
    // sums.
    const auto toplamSatiri = [](const QString &ad, const Toplam &o) {
        return satir({ { ad },
                       { QString::number(o.siparisler.size()) },
                       { QString::number(o.kalem) + QStringLiteral(" kalem") },
                       {},
                       {},
                       {},
                       sag(para(o.indirim)),
                       sag(para(o.net)),
                       sag(para(o.kdv)),
                       sag(para(o.net + o.kdv)) },
                     true);
    };
    Toplam genel;
    std::vector<std::pair<std::string, Toplam>> ozet;
    if (satirlar.empty())
        t += QStringLiteral("<p>Bu tarih aralığında sipariş hareketi yok.</p>");
    const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    for (const auto &[satici, liste] : saticilar) {
        // One table a month: the text layout's cost grows much faster than the
        // rows of one table, and a month is where a reader looks anyway.
        Toplam saticinin;
        // The outer loop starts a new heading and table at each row whose month differs from the
        // previous row's. The inner loop advances i until that happens, so i is shared between the
        // two loops.
        for (size_t i = 0; i < liste.size();) {
            const QDate ay = QDate(1899, 12, 30).addDays(liste[i]->tarih);
            t += QStringLiteral("<h3>Satıcı: %1 – %2</h3>")
                     .arg(h(satici), turkce.toString(ay, QStringLiteral("MMMM yyyy")));
            t += tabloBasi({ "Tarih", "Sipariş", "Barkod", "Stok Adı", ">Miktar", ">Birim Fiyat", ">İndirim",
                             ">Net Tutar", ">KDV", ">Toplam" });
            Toplam aylik;
            for (; i < liste.size(); ++i) {
                const HareketSatiri *r = liste[i];
                const QDate gun = QDate(1899, 12, 30).addDays(r->tarih);
                // Compares year and month together, so January of two different years starts
                // separate tables.
                if (gun.year() != ay.year() || gun.month() != ay.month())
                    break;
                aylik.ekle(*r);
                saticinin.ekle(*r);
                genel.ekle(*r);
                t += satir({ { tarihMetni(r->tarih) },
                             { QString::number(r->siparis) },
                             { h(r->barkod) },
                             { h(r->stokAdi) },
                             sag(miktarMetni(r->miktar)),
                             sag(para(r->birimFiyat)),
                             sag(para(r->indirimTutar)),
                             sag(para(r->netTutar)),
                             sag(para(r->vergiTutari)),
                             sag(para(r->netTutar + r->vergiTutari)) });
            }
            t += toplamSatiri(QStringLiteral("Ay Toplamı"), aylik) + QStringLiteral("</table>");
        }
        // Puts the seller's total in a table of its own, with no header, after the seller's
        // monthly tables.
        t += QStringLiteral(R"(<table class="k" border="0" cellspacing="0" cellpadding="3" width="100%">)")
            + toplamSatiri(QStringLiteral("Satıcı Toplamı"), saticinin) + QStringLiteral("</table>");
        ozet.emplace_back(satici, saticinin);
    }
    // The summary is skipped when there are no lines, leaving only the "no movements" paragraph
    // written above.
    if (!satirlar.empty()) {
        t += QStringLiteral("<h3>Satıcılara Göre Özet</h3>")
            + tabloBasi({ "Satıcı", ">Sipariş", ">Kalem", ">İndirim", ">Net Tutar", ">KDV", ">Toplam" });
        for (const auto &[satici, o] : ozet)
            t += satir({ { h(satici) },
                         sag(QString::number(o.siparisler.size())),
                         sag(QString::number(o.kalem)),
                         sag(para(o.indirim)),
                         sag(para(o.net)),
                         sag(para(o.kdv)),
                         sag(para(o.net + o.kdv)) });
        t += satir({ { QStringLiteral("Genel Toplam") },
                     sag(QString::number(genel.siparisler.size())),
                     sag(QString::number(genel.kalem)),
                     sag(para(genel.indirim)),
                     sag(para(genel.net)),
                     sag(para(genel.kdv)),
                     sag(para(genel.net + genel.kdv)) },
                   true);
        t += QStringLiteral("</table>");
    }

    QString faturalar;
    // Fetches open items again and keeps only those dated within the range, whatever their due
    // day.
    for (const AcikKalem &k : s.acikKalemler(cari.carino))
        if (k.tarih >= ilk && k.tarih <= son)
            faturalar
                += satir({ { h(k.belgeNo) }, { tarihMetni(k.tarih) }, { tarihMetni(k.vade) }, sag(para(k.kalan)) });
    if (!faturalar.isEmpty())
        t += QStringLiteral("<h3>Bu Aralıkta Kesilen Açık Belgeler</h3>")
            + tabloBasi({ "Belge No", "Tarih", "Vade", ">Kalan" }) + faturalar + QStringLiteral("</table>");
    t += QStringLiteral("</body></html>");
    return pdfYaz(QStringLiteral("Cari Alış Satış Tablosu %1").arg(h(cari.kod)), t, true);
}

std::string topluAlacakRaporu(Storage &s, const CariKapsami &k, const std::string &kimin, int tarih)
{
    QString t
        = basliklar("Cari Toplu Alacak Vadeleri", QStringLiteral("Tarih: %1<br>%2").arg(tarihMetni(tarih), h(kimin)));
    const std::vector<CariAlacagi> alacaklar = s.cariAlacaklari(k, tarih);
    t += tabloBasi({ "Cari Kodu", "Ünvanı", ">Bakiye", "B/A", ">Vadesi Geçen", ">Gecikme (gün)", ">Vade (gün)" });
    double toplam = 0, gecen = 0;
    for (const CariAlacagi &a : alacaklar) {
        const double bakiye = ondalikYuvarla(a.bakiye, 2);
        toplam += bakiye;
        gecen += a.vadesiGecen;
        t += satir({ { h(a.kod) },
                     { h(a.adi) },
                     sag(para(bakiye)),
                     { QString::fromUtf8(bakiye > 0       ? "B"
                                             : bakiye < 0 ? "A"
                                                          : "") },
                     sag(a.vadesiGecen > 0 ? para(a.vadesiGecen) : QString()),
                     sag(a.enEskiVade ? QString::number(tarih - a.enEskiVade) : QString()),
                     sag(QString::number(a.vade)) });
    }
    // The total row counts customers, not orders. It sums the rounded balances and the raw overdue
    // amounts.
    t += satir({ { QStringLiteral("Toplam") },
                 { QString::number(alacaklar.size()) + QStringLiteral(" cari") },
                 sag(para(toplam)),
                 {},
                 sag(para(gecen)),
                 {},
                 {} },
               true);
    t += QStringLiteral("</table></body></html>");
    return pdfYaz(QStringLiteral("Cari Toplu Alacak Vadeleri"), t, false);
}

std::string sanalPosMakbuzu(const CariKarti &cari, const CariHareket &o)
{
    // o.sanalpos is put through arg unescaped, both here and in the PDF title.
    QString t = basliklar("Sanal POS Tahsilat Makbuzu", QStringLiteral("Makbuz No: %1").arg(o.sanalpos));
    const auto satir2 = [](const char *ad, const QString &deger) {
        return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(QString::fromUtf8(ad), deger);
    };
    t += QStringLiteral("<table cellpadding=\"4\">");
    t += satir2("Cari Kodu", h(cari.kod));
    t += satir2("Cari Ünvanı", h(cari.adi));
    // Joins the tax office and number before escaping, so the " / " separator is plain text.
    t += satir2("Vergi Dairesi / No", h(cari.vergiDairesi + " / " + cari.vergiNo));
    t += satir2("İşlem Tarihi", tarihMetni(o.tarih) + QLatin1Char(' ') + h(o.saat));
    t += satir2("Evrak No", h(o.evrak));
    t += satir2("Ödeme Şekli", h(o.cins));
    t += satir2("Açıklama", h(o.aciklama));
    t += satir2("Tutar", QStringLiteral("<b>%1 TL</b>").arg(para(o.alacak)));
    t += QStringLiteral("</table><p>Bu makbuz kredi kartı ile yapılan ödemenin tahsil edildiğini gösterir.</p>"
                        "</body></html>");
    return pdfYaz(QStringLiteral("Sanal POS Makbuzu %1").arg(o.sanalpos), t, false);
}

} // namespace appserver
