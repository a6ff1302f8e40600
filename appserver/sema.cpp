#include "appserver/sema.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace appserver {
namespace {

// What the customers still owe, invoice by invoice: the open remainder and its due date.
const char *const acikFaturaSemasi = R"sql(
CREATE TABLE IF NOT EXISTS acik_fatura(sirano INTEGER PRIMARY KEY, carino INTEGER NOT NULL REFERENCES cari(carino),
  belgeno TEXT NOT NULL, tarih INTEGER NOT NULL, vade INTEGER NOT NULL, kalan REAL NOT NULL);
CREATE INDEX IF NOT EXISTS acik_fatura_cari ON acik_fatura(carino, vade);
)sql";

// The customer card beyond what ordering needs: the representative's desk shows it.
// A customer without a row here shows empty texts and zeros.
const char *const cariAyrintiSemasi = R"sql(
CREATE TABLE IF NOT EXISTS cari_ayrinti(carino INTEGER PRIMARY KEY REFERENCES cari(carino),
  ozelkod TEXT NOT NULL DEFAULT '', kod1 TEXT NOT NULL DEFAULT '', kod2 TEXT NOT NULL DEFAULT '',
  kod3 TEXT NOT NULL DEFAULT '', kod4 TEXT NOT NULL DEFAULT '', kod5 TEXT NOT NULL DEFAULT '',
  tel2 TEXT NOT NULL DEFAULT '', ilce TEXT NOT NULL DEFAULT '', gsm TEXT NOT NULL DEFAULT '',
  yetkili TEXT NOT NULL DEFAULT '', indirim REAL NOT NULL DEFAULT 0, vade INTEGER NOT NULL DEFAULT 0,
  vadekontrolgun INTEGER NOT NULL DEFAULT 0, vadekontrolay INTEGER NOT NULL DEFAULT 0,
  vergidairesi TEXT NOT NULL DEFAULT '', vergino TEXT NOT NULL DEFAULT '', adres1 TEXT NOT NULL DEFAULT '',
  adres2 TEXT NOT NULL DEFAULT '', anagrup TEXT NOT NULL DEFAULT '', altgrup TEXT NOT NULL DEFAULT '',
  fax1 TEXT NOT NULL DEFAULT '', fax2 TEXT NOT NULL DEFAULT '');
)sql";

// The customer's account: every movement of the statement. An invoice names the
// order it was made from (its lines are that order's lines); a collection its
// kind (cash, card, cheque, transfer) and, paid by card, the virtual-POS receipt.
// idno is what the client sees and sends back: drawn at random, so the ids of
// other customers' documents cannot be counted through.
const char *const cariHareketSemasi = R"sql(
CREATE TABLE IF NOT EXISTS cari_hareket(sirano INTEGER PRIMARY KEY, idno INTEGER NOT NULL UNIQUE,
  carino INTEGER NOT NULL REFERENCES cari(carino), tarih INTEGER NOT NULL, saat TEXT NOT NULL DEFAULT '',
  tur INTEGER NOT NULL, turadi TEXT NOT NULL, evrak TEXT NOT NULL, borc REAL NOT NULL, alacak REAL NOT NULL,
  aciklama TEXT NOT NULL DEFAULT '', siparis INTEGER REFERENCES siparis(sirano), cins TEXT NOT NULL DEFAULT '',
  vade INTEGER NOT NULL DEFAULT 0, sanalpos INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS cari_hareket_cari ON cari_hareket(carino, tarih);
CREATE UNIQUE INDEX IF NOT EXISTS cari_hareket_sanalpos ON cari_hareket(sanalpos) WHERE sanalpos > 0;
CREATE TABLE IF NOT EXISTS siparis_notu(siparis INTEGER PRIMARY KEY REFERENCES siparis(sirano),
  alannotu TEXT NOT NULL DEFAULT '', saticinotu TEXT NOT NULL DEFAULT '');
)sql";

// Announcements: a title, the keyword a double-click acts on, and a JPEG (or none).
const char *const duyuruSemasi = R"sql(
CREATE TABLE IF NOT EXISTS duyuru(sira INTEGER PRIMARY KEY, baslik TEXT NOT NULL, arama TEXT NOT NULL, resim BLOB);
)sql";

// What staff set for every client: settings such as the ticker text, the three
// banners, the mail outbox, and the notifications a running server passes on to
// the registered clients (it watches the highest number).
const char *const tanitimSemasi = R"sql(
CREATE TABLE IF NOT EXISTS ayar(ad TEXT PRIMARY KEY, deger TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS banner(no INTEGER PRIMARY KEY CHECK(no BETWEEN 1 AND 3), resim BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS giden_posta(sirano INTEGER PRIMARY KEY AUTOINCREMENT, zaman TEXT NOT NULL,
  tur TEXT NOT NULL, makineid TEXT NOT NULL, kullanici INTEGER REFERENCES kullanici(sirano),
  carino INTEGER REFERENCES cari(carino), baslik TEXT NOT NULL, firmaadi TEXT NOT NULL, adres1 TEXT NOT NULL,
  adres2 TEXT NOT NULL, ilce TEXT NOT NULL, sehir TEXT NOT NULL, telefon TEXT NOT NULL, fax TEXT NOT NULL,
  vd TEXT NOT NULL, vn TEXT NOT NULL, yetkili TEXT NOT NULL, kullaniciadi TEXT NOT NULL, sifre TEXT NOT NULL,
  mail TEXT NOT NULL, kargoambar TEXT NOT NULL, konu TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS bildirim(sirano INTEGER PRIMARY KEY AUTOINCREMENT, zaman TEXT NOT NULL,
  arg TEXT NOT NULL DEFAULT 'null');
)sql";

// The desk counts orders by customer and state; the promoted lists read a few
// hundred flagged items out of the whole catalogue.
const char *const dizinler = R"sql(
CREATE INDEX IF NOT EXISTS siparis_durum ON siparis(carino, durum);
CREATE INDEX IF NOT EXISTS stok_yeni ON stok(stokno) WHERE yeni = 1;
CREATE INDEX IF NOT EXISTS stok_kampanya ON stok(stokno) WHERE kampanya = 1;
)sql";

// Deliveries of order lines, each billed by the invoice (cari_hareket.idno) that
// names it: an invoice's lines are what it delivered, priced as they were then,
// so a later change of the remaining part leaves the invoice as it was.
const char *const teslimatSemasi = R"sql(
CREATE TABLE IF NOT EXISTS teslimat(sirano INTEGER PRIMARY KEY,
  satir INTEGER NOT NULL REFERENCES siparis_satir(sirano), tarih INTEGER NOT NULL, miktar REAL NOT NULL,
  birimfiyat REAL NOT NULL, kdv REAL NOT NULL, ind1 REAL NOT NULL, ind2 REAL NOT NULL, ind3 REAL NOT NULL,
  ind4 REAL NOT NULL, tutar REAL NOT NULL, indirimtutar REAL NOT NULL, vergitutari REAL NOT NULL,
  netbirimfiyat REAL NOT NULL, nettutar REAL NOT NULL, fatura INTEGER REFERENCES cari_hareket(idno));
CREATE INDEX IF NOT EXISTS teslimat_fatura ON teslimat(fatura);
CREATE INDEX IF NOT EXISTS teslimat_satir ON teslimat(satir);
)sql";

bool kolonVar(SQLite::Database &db, const char *tablo, const char *kolon)
{
    SQLite::Statement q(db, std::string("SELECT 1 FROM pragma_table_info('") + tablo + "') WHERE name = ?1");
    q.bind(1, kolon);
    return q.executeStep();
}

// Quantities kept per order line: delivered and cancelled (the rest is the open
// balance) and the price the line was first given. A database from before
// delivered its shipped orders whole, each by the invoice made from it: that is
// written down once here, so its statements and invoices read as before.
void satirMiktarlari(SQLite::Database &db)
{
    if (kolonVar(db, "siparis_satir", "teslimedilen")) {
        db.exec(teslimatSemasi);
        return;
    }
    // One transaction, checked again inside: a command and a server may start together.
    SQLite::Transaction t(db, SQLite::TransactionBehavior::IMMEDIATE);
    if (kolonVar(db, "siparis_satir", "teslimedilen"))
        return;
    db.exec(R"sql(
ALTER TABLE siparis_satir ADD COLUMN teslimedilen REAL NOT NULL DEFAULT 0;
ALTER TABLE siparis_satir ADD COLUMN iptal REAL NOT NULL DEFAULT 0;
ALTER TABLE siparis_satir ADD COLUMN ilkfiyat REAL;
UPDATE siparis_satir SET teslimedilen = miktar WHERE siparis IN (SELECT sirano FROM siparis WHERE durum >= 6);
)sql");
    db.exec(teslimatSemasi);
    db.exec(R"sql(
INSERT INTO teslimat(satir, tarih, miktar, birimfiyat, kdv, ind1, ind2, ind3, ind4, tutar, indirimtutar,
  vergitutari, netbirimfiyat, nettutar, fatura)
SELECT l.sirano, h.tarih, l.miktar, l.birimfiyat, l.kdv, l.ind1, l.ind2, l.ind3, l.ind4, l.tutar, l.indirimtutar,
  l.vergitutari, l.netbirimfiyat, l.nettutar, h.idno
FROM cari_hareket h JOIN siparis_satir l ON l.siparis = h.siparis WHERE h.tur = 2 ORDER BY h.sirano, l.sirano;
)sql");
    t.commit();
}

} // namespace

void semaKur(SQLite::Database &db)
{
    db.exec(R"sql(
CREATE TABLE temsilci(no INTEGER PRIMARY KEY, adi TEXT NOT NULL, mail TEXT NOT NULL, telefon TEXT NOT NULL);
CREATE TABLE cari(carino INTEGER PRIMARY KEY, kod TEXT NOT NULL UNIQUE, adi TEXT NOT NULL,
  temsilcino INTEGER NOT NULL REFERENCES temsilci(no), indirimgrubu INTEGER NOT NULL,
  sehir TEXT NOT NULL, telefon TEXT NOT NULL, mail TEXT NOT NULL);
CREATE TABLE kullanici(sirano INTEGER PRIMARY KEY, adi TEXT NOT NULL UNIQUE, sifre TEXT NOT NULL,
  aktif INTEGER NOT NULL, mail TEXT NOT NULL, tip INTEGER NOT NULL CHECK(tip BETWEEN 1 AND 4),
  carino INTEGER REFERENCES cari(carino), temsilcino INTEGER REFERENCES temsilci(no));
CREATE TABLE istasyon(makineid TEXT PRIMARY KEY, kullanici INTEGER NOT NULL REFERENCES kullanici(sirano));
CREATE TABLE resim(no INTEGER PRIMARY KEY, jpeg BLOB NOT NULL);
-- Discounts: every item has a discount class, every customer a discount group;
-- the pair gives the four stacked rates.
CREATE TABLE indirim(grup INTEGER NOT NULL, sinif INTEGER NOT NULL, ind1 REAL NOT NULL, ind2 REAL NOT NULL,
  ind3 REAL NOT NULL, ind4 REAL NOT NULL, PRIMARY KEY(grup, sinif)) WITHOUT ROWID;
CREATE TABLE stok(stokno INTEGER PRIMARY KEY, barkod TEXT NOT NULL, barkodno INTEGER NOT NULL, adi TEXT NOT NULL,
  digeradi TEXT NOT NULL, marka TEXT NOT NULL, model TEXT NOT NULL, finishkod TEXT NOT NULL, oemno TEXT NOT NULL,
  oem1 TEXT NOT NULL, oem2 TEXT NOT NULL, oem3 TEXT NOT NULL, oem4 TEXT NOT NULL, ureticikodu TEXT NOT NULL,
  anagrup TEXT NOT NULL, ozelkod TEXT NOT NULL, dpkod TEXT NOT NULL, pkod TEXT NOT NULL, birim TEXT NOT NULL,
  kdv REAL NOT NULL, listefiyat REAL NOT NULL, kampfiyat REAL NOT NULL, kampanya INTEGER NOT NULL,
  yeni INTEGER NOT NULL, durum INTEGER NOT NULL CHECK(durum BETWEEN 0 AND 5), resimno INTEGER REFERENCES resim(no),
  indsinif INTEGER NOT NULL, kalan REAL NOT NULL, alinansiparis REAL NOT NULL, verilensiparis REAL NOT NULL,
  arama TEXT NOT NULL,
  -- The item's fixed cells of a stock-list row, already in the reply's form:
  -- a search then copies them instead of fetching and escaping 23 columns.
  satir TEXT GENERATED ALWAYS AS (json_array(stokno, barkod, adi, marka, model, finishkod, oemno, oem1, oem2, oem3,
    oem4, ureticikodu, digeradi, dpkod, pkod, birim, anagrup, ozelkod, barkodno, durum, resimno IS NOT NULL, yeni,
    kampanya)) STORED);
-- Substring search over the folded codes, barcode, name and OEM numbers. Without
-- positions (detail=none) the index is half the size and twice as fast to build;
-- a query asks for all its trigrams and then checks the substring itself.
CREATE VIRTUAL TABLE stok_ara USING fts5(arama, content='stok', content_rowid='stokno', tokenize='trigram',
  detail=none, columnsize=0);
CREATE TABLE sepet(sirano INTEGER PRIMARY KEY AUTOINCREMENT, carino INTEGER NOT NULL REFERENCES cari(carino),
  stokno INTEGER NOT NULL REFERENCES stok(stokno), miktar REAL NOT NULL, birimfiyat REAL NOT NULL, kdv REAL NOT NULL,
  ind1 REAL NOT NULL, ind2 REAL NOT NULL, ind3 REAL NOT NULL, ind4 REAL NOT NULL, indirimyazi TEXT NOT NULL,
  tutar REAL NOT NULL, indirimtutar REAL NOT NULL, vergitutari REAL NOT NULL, netbirimfiyat REAL NOT NULL,
  nettutar REAL NOT NULL, tarih INTEGER NOT NULL, saat TEXT NOT NULL,
  verenid INTEGER NOT NULL REFERENCES kullanici(sirano), veren TEXT NOT NULL, sec INTEGER NOT NULL DEFAULT 1,
  aciklama TEXT NOT NULL DEFAULT '');
CREATE INDEX sepet_cari ON sepet(carino, stokno);
CREATE TABLE teslim(id INTEGER PRIMARY KEY, adi TEXT NOT NULL);
CREATE TABLE kargo_turu(id INTEGER PRIMARY KEY, adi TEXT NOT NULL);
CREATE TABLE kargo_firma(sirano INTEGER PRIMARY KEY, tur INTEGER NOT NULL REFERENCES kargo_turu(id),
  adi TEXT NOT NULL, uyari TEXT NOT NULL);
CREATE TABLE siparis(sirano INTEGER PRIMARY KEY AUTOINCREMENT, carino INTEGER NOT NULL REFERENCES cari(carino),
  tarih INTEGER NOT NULL, saat TEXT NOT NULL, teslim INTEGER NOT NULL REFERENCES teslim(id),
  kargo INTEGER NOT NULL REFERENCES kargo_turu(id), kargofirma INTEGER NOT NULL REFERENCES kargo_firma(sirano),
  aciklama TEXT NOT NULL, verenid INTEGER NOT NULL REFERENCES kullanici(sirano),
  -- The pipeline state, siparisdurumu.h: 1 received ... 6 shipped, 7 completed.
  durum INTEGER NOT NULL DEFAULT 1);
CREATE INDEX siparis_cari ON siparis(carino);
-- Lines keep the item's texts as they were when ordered.
CREATE TABLE siparis_satir(sirano INTEGER PRIMARY KEY AUTOINCREMENT,
  siparis INTEGER NOT NULL REFERENCES siparis(sirano), sepetsirano INTEGER NOT NULL,
  stokno INTEGER NOT NULL REFERENCES stok(stokno), barkod TEXT NOT NULL, stokadi TEXT NOT NULL, marka TEXT NOT NULL,
  model TEXT NOT NULL, finishkod TEXT NOT NULL, oemno TEXT NOT NULL, miktar REAL NOT NULL, birimfiyat REAL NOT NULL,
  kdv REAL NOT NULL, ind1 REAL NOT NULL, ind2 REAL NOT NULL, ind3 REAL NOT NULL, ind4 REAL NOT NULL,
  indirimyazi TEXT NOT NULL, tutar REAL NOT NULL, indirimtutar REAL NOT NULL, vergitutari REAL NOT NULL,
  netbirimfiyat REAL NOT NULL, nettutar REAL NOT NULL, tarih INTEGER NOT NULL, saat TEXT NOT NULL,
  verenid INTEGER NOT NULL, veren TEXT NOT NULL);
CREATE INDEX siparis_satir_siparis ON siparis_satir(siparis);
)sql");
    semaTamamla(db);
}

void semaTamamla(SQLite::Database &db)
{
    db.exec(acikFaturaSemasi);
    db.exec(cariAyrintiSemasi);
    db.exec(duyuruSemasi);
    db.exec(tanitimSemasi);
    db.exec(cariHareketSemasi);
    satirMiktarlari(db);
    db.exec(dizinler);
}

void aramaDiziniKur(SQLite::Database &db)
{
    db.exec("INSERT INTO stok_ara(stok_ara, rank) VALUES('automerge', 0)"); // one merge at the end instead
    db.exec("INSERT INTO stok_ara(stok_ara) VALUES('rebuild')");
    db.exec("INSERT INTO stok_ara(stok_ara) VALUES('optimize')");
}

} // namespace appserver
