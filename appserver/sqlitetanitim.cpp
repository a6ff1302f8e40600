// What the wholesaler puts around the lists: badges, ticker, banners, slides,
// the workstation's customer record, the mail outbox and the notifications.
#include "appserver/sqlitestorage.h"

#include <SQLiteCpp/Transaction.h>

#include <sqlite3.h>

#include <cmath>

namespace appserver {

namespace {

// Copies column i as bytes. SQLite returns a null pointer for NULL and for an empty blob, and both
// become an empty string. The size is read after the pointer, the order SQLite requires.
std::string blob(const Sorgu &q, int i)
{
    const auto *p = static_cast<const char *>(sqlite3_column_blob(q.handle(), i));
    return p ? std::string(p, size_t(sqlite3_column_bytes(q.handle(), i))) : std::string();
}

void blobBagla(Sorgu &q, int i, const std::string &b)
{
    // SQLITE_TRANSIENT makes SQLite keep its own copy, so b need not outlive the statement.
    if (sqlite3_bind_blob(q.handle(), i, b.data(), int(b.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throw std::runtime_error("resim bağlanamadı");
}

} // namespace

Balonlar SqliteStorage::balonlar(int carino, int kullaniciTipi)
{
    // Each count has the WHERE of the list it labels: SepetVer2, YenilerVer2,
    // KampanyaliVer2, AcilisEkranlarVer2 and BakiyelerVer2.
    auto b = m_pool.al();
    // Selecting from cari makes an unknown customer yield no row, so the default Balonlar is
    // returned. The last count covers lines of orders with state below 7 that still have quantity
    // after deliveries and cancellations.
    auto q = b->sorgu("SELECT (SELECT count(*) FROM sepet WHERE carino = ?1), "
                      "(SELECT count(*) FROM stok WHERE yeni = 1), (SELECT count(*) FROM stok WHERE kampanya = 1), "
                      "(SELECT count(*) FROM duyuru), "
                      "(SELECT count(*) FROM siparis_satir l JOIN siparis s ON s.sirano = l.siparis "
                      "WHERE s.carino = ?1 AND s.durum < 7 AND l.miktar - l.teslimedilen - l.iptal > 0) "
                      "FROM cari WHERE carino = ?1");
    q.bind(1, carino);
    Balonlar r;
    if (!q.step())
        return r;
    r.sepet = int(q.integer(0));
    r.yeni = int(q.integer(1));
    // Zeroed for users who do not get campaign prices, matching kampanyaliKalemler, which gives
    // them an empty list.
    r.kampanya = kampanyaFiyatiAlir(kullaniciTipi) ? int(q.integer(2)) : 0;
    r.duyuru = int(q.integer(3));
    r.bakiye = int(q.integer(4));
    return r;
}

std::string SqliteStorage::kayanYazi()
{
    auto b = m_pool.al();
    auto q = b->sorgu("SELECT deger FROM ayar WHERE ad = 'kayanyazi'");
    return q.step() ? q.text(0) : std::string();
}

void SqliteStorage::kayanYaziYaz(const std::string &html)
{
    auto b = m_pool.al();
    // An empty text removes the setting, so kayanYazi then returns an empty string, as if it had
    // never been set. The upsert's ON CONFLICT(ad) needs a unique constraint on ad.
    if (html.empty())
        b->sorgu("DELETE FROM ayar WHERE ad = 'kayanyazi'").run();
    else
        b->sorgu("INSERT INTO ayar(ad, deger) VALUES('kayanyazi', ?1) "
                 "ON CONFLICT(ad) DO UPDATE SET deger = excluded.deger")
            .bind(1, html)
            .run();
}

std::string SqliteStorage::banner(int no)
{
    auto b = m_pool.al();
    auto q = b->sorgu("SELECT resim FROM banner WHERE no = ?1");
    q.bind(1, no);
    return q.step() ? blob(q, 0) : std::string();
}

void SqliteStorage::bannerYaz(int no, const std::string &resim)
{
    auto b = m_pool.al();
    // An empty image removes the banner, so banner(no) returns an empty string.
    if (resim.empty()) {
        b->sorgu("DELETE FROM banner WHERE no = ?1").bind(1, no).run();
        return;
    }
    auto q = b->sorgu("INSERT INTO banner(no, resim) VALUES(?1, ?2) "
                      "ON CONFLICT(no) DO UPDATE SET resim = excluded.resim");
    q.bind(1, no);
    blobBagla(q, 2, resim);
    q.run();
}

void SqliteStorage::duyuruEkle(const std::string &baslik, const std::string &arama, const std::string &jpeg)
{
    auto b = m_pool.al();
    // The new sira is one past the current maximum, taken inside the same INSERT: with sira 1, 2
    // and 5 present it is 6, and on an empty table it is 1.
    auto q = b->sorgu("INSERT INTO duyuru(sira, baslik, arama, resim) "
                      "VALUES((SELECT ifnull(max(sira), 0) + 1 FROM duyuru), ?1, ?2, ?3)");
    q.bind(1, baslik).bind(2, arama);
    // No image is stored as NULL rather than an empty blob.
    if (jpeg.empty())
        sqlite3_bind_null(q.handle(), 3);
    else
        blobBagla(q, 3, jpeg);
    q.run();
}

bool SqliteStorage::duyuruSil(int sira)
{
    auto b = m_pool.al();
    b->sorgu("DELETE FROM duyuru WHERE sira = ?1").bind(1, sira).run();
    // sqlite3_changes reports this connection's last statement, the DELETE, so a missing sira
    // gives false.
    return sqlite3_changes(b->db().getHandle()) > 0;
}

// Nullopt when the workstation is not registered. The customer join holds only for users of kind 3
// or 4, so other users get carino 0 and empty customer texts. Their representative is their own
// temsilcino rather than the customer's.
std::optional<MobilCari> SqliteStorage::mobilCari(const std::string &makineId)
{
    auto b = m_pool.al();
    // A dealer's own customer; a representative has none, only his own texts.
    auto q = b->sorgu(
        "SELECT k.adi, k.mail, ifnull(c.carino, 0), ifnull(c.kod, ''), ifnull(c.adi, ''), ifnull(c.sehir, ''), "
        "ifnull(a.ilce, ''), ifnull(a.adres1, ''), ifnull(a.adres2, ''), ifnull(c.telefon, ''), ifnull(a.tel2, ''), "
        "ifnull(a.gsm, ''), ifnull(a.fax1, ''), ifnull(a.fax2, ''), ifnull(c.mail, ''), ifnull(a.vergidairesi, ''), "
        "ifnull(a.vergino, ''), ifnull(a.yetkili, ''), ifnull(a.ozelkod, ''), ifnull(a.anagrup, ''), "
        "ifnull(a.altgrup, ''), ifnull(t.adi, ''), ifnull(t.mail, ''), ifnull(t.telefon, ''), "
        "(SELECT ifnull(sum(kalan), 0) FROM acik_fatura f WHERE f.carino = c.carino AND f.kalan > 0), "
        "(SELECT ifnull(-sum(kalan), 0) FROM acik_fatura f WHERE f.carino = c.carino AND f.kalan < 0) "
        "FROM istasyon i JOIN kullanici k ON k.sirano = i.kullanici "
        "LEFT JOIN cari c ON c.carino = k.carino AND k.tip IN (3, 4) "
        "LEFT JOIN cari_ayrinti a ON a.carino = c.carino "
        "LEFT JOIN temsilci t ON t.no = CASE WHEN k.tip IN (3, 4) THEN c.temsilcino ELSE k.temsilcino END "
        "WHERE i.makineid = ?1");
    q.bind(1, makineId);
    if (!q.step())
        return std::nullopt;
    MobilCari m;
    m.makineId = makineId;
    m.kullaniciAdi = q.text(0);
    m.kullaniciMail = q.text(1);
    m.carino = int(q.integer(2));
    // These 21 fields take result columns 3 to 23 in this order, so the list and the SELECT must
    // change together.
    std::string *metinler[]
        = { &m.kod,     &m.adi,     &m.sehir,   &m.ilce,    &m.adres1,      &m.adres2,       &m.tel1,
            &m.tel2,    &m.gsm,     &m.fax1,    &m.fax2,    &m.mail,        &m.vergiDairesi, &m.vergiNo,
            &m.yetkili, &m.ozelKod, &m.anaGrup, &m.altGrup, &m.temsilciAdi, &m.temsilciMail, &m.temsilciTelefon };
    for (size_t i = 0; i < std::size(metinler); ++i)
        *metinler[i] = q.text(int(i) + 3);
    // borc sums the positive remainders and alacak negates the sum of the negative ones.
    // Remainders of 100 and -30 give 100 and 30.
    m.borc = q.number(24);
    m.alacak = q.number(25);
    return m;
}

// Nullopt when the workstation is unknown. A customer number of 0 is stored as NULL through
// nullif. The result is the new record's rowid.
std::optional<long long> SqliteStorage::postaKaydet(const GidenPosta &p, const std::string &zaman)
{
    auto b = m_pool.al();
    SQLite::Transaction t(b->db(), SQLite::TransactionBehavior::IMMEDIATE);
    long long kullanici = 0, carino = 0;
    {
        auto q = b->sorgu("SELECT k.sirano, CASE WHEN k.tip IN (3, 4) THEN ifnull(k.carino, 0) ELSE 0 END "
                          "FROM istasyon i JOIN kullanici k ON k.sirano = i.kullanici WHERE i.makineid = ?1");
        q.bind(1, p.makineId);
        if (!q.step())
            return std::nullopt;
        kullanici = q.integer(0);
        carino = q.integer(1);
    }
    auto q = b->sorgu("INSERT INTO giden_posta(zaman, tur, makineid, kullanici, carino, baslik, firmaadi, adres1, "
                      "adres2, ilce, sehir, telefon, fax, vd, vn, yetkili, kullaniciadi, sifre, mail, kargoambar, "
                      "konu) VALUES(?1, ?2, ?3, ?4, nullif(?5, 0), ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
                      "?16, ?17, ?18, ?19, ?20, ?21)");
    q.bind(1, zaman).bind(2, p.tur == GidenPosta::Istek ? "istek" : "mail").bind(3, p.makineId);
    q.bind(4, kullanici).bind(5, carino);
    // Parameters 6 to 20, baslik to kargoambar, take alanlar in order; konu is 21. gidenPostalar
    // reads them back at the same positions.
    for (size_t i = 0; i < p.alanlar.size(); ++i)
        q.bind(int(i) + 6, p.alanlar[i]);
    q.bind(21, p.konu);
    q.run();
    // Read on this connection before commit, while it still belongs to this INSERT.
    const long long no = sqlite3_last_insert_rowid(b->db().getHandle());
    t.commit();
    return no;
}

std::vector<GidenPostaKaydi> SqliteStorage::gidenPostalar()
{
    auto b = m_pool.al();
    auto q = b->sorgu("SELECT g.sirano, g.zaman, g.tur, ifnull(g.carino, 0), ifnull(c.kod, ''), g.makineid, "
                      "g.baslik, g.firmaadi, g.adres1, g.adres2, g.ilce, g.sehir, g.telefon, g.fax, g.vd, g.vn, "
                      "g.yetkili, g.kullaniciadi, g.sifre, g.mail, g.kargoambar, g.konu "
                      "FROM giden_posta g LEFT JOIN cari c ON c.carino = g.carino ORDER BY g.sirano");
    std::vector<GidenPostaKaydi> v;
    while (q.step()) {
        GidenPostaKaydi k;
        k.sirano = q.integer(0);
        k.zaman = q.text(1);
        k.tur = q.text(2);
        // Any stored kind other than "istek" is read back as Mail.
        k.posta.tur = k.tur == "istek" ? GidenPosta::Istek : GidenPosta::Mail;
        k.carino = int(q.integer(3));
        k.cariKod = q.text(4);
        k.posta.makineId = q.text(5);
        for (size_t i = 0; i < k.posta.alanlar.size(); ++i)
            k.posta.alanlar[i] = q.text(int(i) + 6);
        k.posta.konu = q.text(21);
        v.push_back(std::move(k));
    }
    return v;
}

long long SqliteStorage::sonBildirim()
{
    auto b = m_pool.al();
    auto q = b->sorgu("SELECT ifnull(max(sirano), 0) FROM bildirim");
    // 0 when there are no notifications yet.
    return q.step() ? q.integer(0) : 0;
}

std::vector<std::pair<long long, std::string>> SqliteStorage::bildirimlerSonra(long long sirano)
{
    auto b = m_pool.al();
    // At most 100 per call, oldest first. A caller pages by passing the last sirano it received;
    // starting from sonBildirim skips those already present.
    auto q = b->sorgu("SELECT sirano, arg FROM bildirim WHERE sirano > ?1 ORDER BY sirano LIMIT 100");
    q.bind(1, sirano);
    std::vector<std::pair<long long, std::string>> v;
    while (q.step())
        v.emplace_back(q.integer(0), q.text(1));
    return v;
}

long long SqliteStorage::bildirimEkle(const std::string &argJson, const std::string &zaman)
{
    auto b = m_pool.al();
    b->sorgu("INSERT INTO bildirim(zaman, arg) VALUES(?1, ?2)").bind(1, zaman).bind(2, argJson).run();
    // The INSERT runs without a transaction, and its rowid is read on the same connection.
    return sqlite3_last_insert_rowid(b->db().getHandle());
}

} // namespace appserver
