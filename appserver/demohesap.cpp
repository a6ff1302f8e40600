// The demo customers' accounts as one ledger: every shipped or completed order
// is invoiced (what was delivered of its lines, at their prices) and paid by a collection of some kind;
// the open items of acik_fatura are the balances carried over ("Devir") and
// the collections not yet set against an invoice. So a statement's balance is
// the sum of the customer's open items, the figure the desk and the overdue
// warning read.
#include "appserver/demomasa.h"

#include "appserver/demorastgele.h"
#include "appserver/storage.h"

#include "platform/ondalik/ondalik.h"

#include <SQLiteCpp/Statement.h>

#include <QDate>

#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace appserver {
namespace {

std::string tarihYazi(int gun)
{
    return QDate(1899, 12, 30).addDays(gun).toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

class Defter
{
public:
    Defter(SQLite::Database &db, DemoRastgele &r)
        : m_r(r)
        , m_ekle(db,
                 "INSERT INTO cari_hareket(idno, carino, tarih, saat, tur, turadi, evrak, borc, alacak, aciklama, "
                 "siparis, cins, vade, sanalpos) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)")
    { }

    struct Hareket
    {
        int carino = 0, tarih = 0, tur = 0, siparis = 0, vade = 0, sanalpos = 0;
        std::string saat = "10:00:00", turadi, evrak, aciklama, cins;
        double borc = 0, alacak = 0;
    };

    // The movement's id.
    int yaz(const Hareket &h)
    {
        int idno;
        do
            idno = 1 + m_r.alt(2000000000);
        while (!m_idler.insert(idno).second);
        m_ekle.bind(1, idno);
        m_ekle.bind(2, h.carino);
        m_ekle.bind(3, h.tarih);
        m_ekle.bind(4, h.saat);
        m_ekle.bind(5, h.tur);
        m_ekle.bind(6, h.turadi);
        m_ekle.bind(7, h.evrak);
        m_ekle.bind(8, h.borc);
        m_ekle.bind(9, h.alacak);
        m_ekle.bind(10, h.aciklama);
        if (h.siparis)
            m_ekle.bind(11, h.siparis);
        else
            m_ekle.bind(11);
        m_ekle.bind(12, h.cins);
        m_ekle.bind(13, h.vade);
        m_ekle.bind(14, h.sanalpos);
        m_ekle.exec();
        m_ekle.reset();
        return idno;
    }

    // Nine digits at random: the receipt call names nothing but the number, so
    // numbers counted up would hand out every customer's receipts.
    int sanalPosNo()
    {
        int no;
        do
            no = 100000000 + m_r.alt(900000000);
        while (!m_sanalposlar.insert(no).second);
        return no;
    }
    DemoRastgele &r() { return m_r; }

private:
    DemoRastgele &m_r;
    SQLite::Statement m_ekle;
    std::unordered_set<int> m_idler, m_sanalposlar;
};

const char *const kartSahipleri[] = { "AHMET", "MEHMET", "AYŞE", "FATMA", "MUSTAFA", "ZEYNEP", "HÜSEYİN", "EMİNE" };

// A collection of the invoice's whole amount: cash, card, cheque or transfer.
void odemeYaz(Defter &d, int carino, int faturaTarihi, double tutar, const std::string &faturaNo, int bugun,
              int &tahsilatNo)
{
    DemoRastgele &r = d.r();
    Defter::Hareket t;
    t.carino = carino;
    t.tur = TahsilatHareketi;
    t.turadi = "Tahsilat";
    t.tarih = std::min(faturaTarihi + 5 + r.alt(30), bugun);
    t.vade = t.tarih;
    char no[24];
    std::snprintf(no, sizeof no, "TH%06d", ++tahsilatNo);
    t.evrak = no;
    t.alacak = tutar;
    char saat[12];
    std::snprintf(saat, sizeof saat, "%02d:%02d:%02d", 9 + r.alt(9), r.alt(60), r.alt(60));
    t.saat = saat;
    switch (r.alt(4)) {
    case 0:
        t.cins = "Nakit";
        t.aciklama = faturaNo + " nolu fatura için nakit tahsilat";
        break;
    case 1: {
        t.cins = "Kredi Kartı";
        t.sanalpos = d.sanalPosNo();
        char kart[64];
        std::snprintf(kart, sizeof kart, "Sanal POS, kart 4543 **** **** %04d, %s", 1000 + r.alt(9000),
                      kartSahipleri[r.alt(8)]);
        t.aciklama = kart;
        break;
    }
    case 2:
        t.cins = "Çek";
        t.vade = t.tarih + 30 + 15 * r.alt(5);
        t.aciklama = "Müşteri çeki, vade " + tarihYazi(t.vade);
        break;
    default:
        t.cins = "Havale/EFT";
        t.aciklama = faturaNo + " nolu fatura için banka havalesi";
    }
    // Now and then the customer pays more and the surplus goes back to him.
    const bool fazla = r.alt(20) == 0;
    const double iade = fazla ? 50.0 * (1 + r.alt(10)) : 0.0;
    t.alacak = ondalikYuvarla(tutar + iade, 2);
    d.yaz(t);
    if (fazla) {
        Defter::Hareket o;
        o.carino = carino;
        o.tur = Tediye;
        o.turadi = "Tediye";
        o.tarih = std::min(t.tarih + 2, bugun);
        o.vade = o.tarih;
        std::snprintf(no, sizeof no, "TD%06d", tahsilatNo);
        o.evrak = no;
        o.cins = "Havale/EFT";
        o.borc = iade;
        o.aciklama = t.evrak + " nolu tahsilatın fazlası iade edildi";
        d.yaz(o);
    }
}

} // namespace

void demoHesaplariYaz(SQLite::Database &db, DemoRastgele &r, int bugun)
{
    Defter d(db, r);
    int faturaNo = 0, tahsilatNo = 0;
    // Balances carried over and collections not yet set off: the open items.
    {
        SQLite::Statement q(db,
                            "SELECT carino, belgeno, tarih, vade, kalan FROM acik_fatura WHERE kalan <> 0 "
                            "ORDER BY carino, sirano");
        while (q.executeStep()) {
            Defter::Hareket h;
            h.carino = q.getColumn(0).getInt();
            h.evrak = q.getColumn(1).getString();
            h.tarih = q.getColumn(2).getInt();
            h.vade = q.getColumn(3).getInt();
            const double kalan = q.getColumn(4).getDouble();
            if (kalan > 0) {
                h.tur = Devir;
                h.turadi = "Devir";
                h.borc = kalan;
                h.aciklama = "Önceki sistemden devreden fatura bakiyesi, vade " + tarihYazi(h.vade);
            } else {
                h.tur = TahsilatHareketi;
                h.turadi = "Tahsilat";
                h.cins = "Havale/EFT";
                h.alacak = -kalan;
                h.aciklama = "Faturaya mahsup edilmemiş ödeme";
            }
            d.yaz(h);
        }
    }
    // Every shipped or completed order invoiced the day after, each amount
    // summed and rounded as the invoice window's totals are.
    std::vector<std::pair<int, int>> faturalar; // order, invoice id
    SQLite::Statement q(db,
                        "SELECT s.sirano, s.carino, s.tarih, d.nettutar, d.vergitutari FROM teslimat d "
                        "JOIN siparis_satir l ON l.sirano = d.satir JOIN siparis s ON s.sirano = l.siparis "
                        "ORDER BY s.sirano, l.sirano, d.sirano");
    int siparis = 0, carino = 0, tarih = 0;
    double net = 0, kdv = 0;
    const auto kapat = [&] {
        if (!siparis)
            return;
        Defter::Hareket f;
        f.carino = carino;
        f.tur = Fatura;
        f.turadi = "Satış Faturası";
        f.siparis = siparis;
        f.tarih = std::min(tarih + 1, bugun);
        f.vade = f.tarih + 30;
        char no[24];
        std::snprintf(no, sizeof no, "SF%06d", ++faturaNo);
        f.evrak = no;
        f.saat = "17:30:00";
        f.borc = ondalikYuvarla(net + kdv, 2);
        f.aciklama = "Sipariş " + std::to_string(siparis) + " sevkiyatı";
        faturalar.emplace_back(siparis, d.yaz(f));
        odemeYaz(d, carino, f.tarih, f.borc, f.evrak, bugun, tahsilatNo);
    };
    while (q.executeStep()) {
        const int s = q.getColumn(0).getInt();
        if (s != siparis) {
            kapat();
            siparis = s;
            carino = q.getColumn(1).getInt();
            tarih = q.getColumn(2).getInt();
            net = kdv = 0;
        }
        net = ondalikYuvarla(net + q.getColumn(3).getDouble(), 2);
        kdv = ondalikYuvarla(kdv + q.getColumn(4).getDouble(), 2);
    }
    kapat();
    q.reset();
    SQLite::Statement bagla(db,
                            "UPDATE teslimat SET fatura = ?2 WHERE satir IN "
                            "(SELECT sirano FROM siparis_satir WHERE siparis = ?1)");
    for (const auto &[siparis, idno] : faturalar) {
        bagla.bind(1, siparis);
        bagla.bind(2, idno);
        bagla.exec();
        bagla.reset();
    }
    // What the order taker wrote back on some orders.
    db.exec("INSERT INTO siparis_notu(siparis, alannotu, saticinotu) "
            "SELECT sirano, CASE sirano % 3 WHEN 0 THEN 'Eksik kalem yok, aynı gün sevk edildi.' "
            "WHEN 1 THEN 'İki kalem muadil ürünle gönderildi.' ELSE 'Kargo ücreti alıcıya aittir.' END, "
            "CASE WHEN sirano % 5 = 0 THEN 'Fatura sevkiyatla birlikte gönderildi.' ELSE '' END "
            "FROM siparis WHERE sirano % 4 = 0");
}

} // namespace appserver
