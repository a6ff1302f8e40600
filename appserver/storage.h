#pragma once
// What the server methods need from a database. The SQLite back end implements
// it; another back end only has to implement this interface. Table results come
// back already written in the protocol's table form (the hot path builds no DOM).

#include "appserver/tutar.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace appserver {

struct Kullanici
{
    int sirano = 0;
    std::string adi, sifre, mail;
    int aktif = 0;
    int tip = 1; // 1, 2 sales representatives; 3, 4 dealers
    int carino = 0; // a dealer's own customer
    int temsilcino = 0; // a representative's own record
};

struct Cari
{
    int carino = 0;
    std::string kod, adi, sehir;
    int temsilcino = 0;
    int indirimGrubu = 0;
};

struct Temsilci
{
    int no = 0;
    std::string adi, mail, telefon;
};

// One add or change of a basket line. The amounts are the server's: the unit
// price, VAT and discount rates come from the item and the customer's discount
// group, never from the caller, except a representative's own unit price.
struct SepetGirdisi
{
    int carino = 0;
    int stokno = 0; // adds only; a change names its line
    double miktar = 0;
    std::optional<double> fiyat; // a representative's unit price for a change
    int verenid = 0;
    std::string veren;
    int kullaniciTipi = 0; // the giver's kind, which decides whether campaign prices apply
    int tarih = 0; // days since 1899-12-30
    std::string saat;
};

struct SiparisGirdisi
{
    int carino = 0;
    int teslim = 0;
    int kargo = 0; // cargo kind
    int kargoFirma = 0; // company of that kind
    std::string aciklama;
    int verenid = 0;
    int tarih = 0;
    std::string saat;
};

// The customer's open invoice amounts whose due date has passed.
struct VadesiGecmis
{
    double tutar = 0;
    int enEskiVade = 0; // days since 1899-12-30
};

// Whose customers a call of the representative's desk sees: a representative's
// assigned customers, or a dealer's own one. -1 matches nothing.
struct CariKapsami
{
    int temsilcino = -1;
    int carino = -1;
};

// Which customers of the scope the desk's customer table lists.
struct CariSuzgeci
{
    enum Tur { Arama, Sepetli, Durumlu } tur = Arama;
    std::string katli; // Arama: folded, trimmed text; empty lists them all
    int durum = 0; // Durumlu: customers with an order in this state
};

// A customer's card, for the reports.
struct CariKarti
{
    int carino = 0;
    std::string kod, adi, il, ilce, adres1, adres2, tel1, tel2, vergiDairesi, vergiNo, temsilci;
    int vade = 0; // payment term, days
};

// One open item of the customer's account: an invoice's remainder, or (negative)
// a collection not yet set against an invoice.
struct AcikKalem
{
    std::string belgeNo;
    int tarih = 0, vade = 0; // days since 1899-12-30
    double kalan = 0;
};

struct SiparisOzeti
{
    int sirano = 0, tarih = 0, durum = 0, satirSayisi = 0;
    std::string veren;
    double netTutar = 0, vergiTutari = 0;
};

struct HareketSatiri
{
    int tarih = 0, siparis = 0;
    std::string veren, barkod, stokAdi;
    double miktar = 0, birimFiyat = 0, indirimTutar = 0, netTutar = 0, vergiTutari = 0;
};

// A customer's receivables on a day.
struct CariAlacagi
{
    std::string kod, adi;
    double bakiye = 0; // every open item issued by that day
    double vadesiGecen = 0; // the positive items already due
    int enEskiVade = 0; // of those; 0 when none
    int vade = 0; // payment term, days
};

// Kinds of an account movement (cari_hareket.tur).
enum HareketTuru : int { Devir = 1, Fatura = 2, TahsilatHareketi = 3, Tediye = 4 };

// One movement of the customer's account, as the document windows need it.
struct CariHareket
{
    int idno = 0, carino = 0, tarih = 0, tur = 0, siparis = 0, vade = 0, sanalpos = 0;
    std::string saat, turAdi, evrak, aciklama, cins;
    double borc = 0, alacak = 0;
};

// The footer of an order: state, delivery and cargo texts and the notes.
struct SiparisDipi
{
    int carino = 0;
    std::string durum, teslim, kargo, kargoFirma, veren, sizinMesaj, bizimMesaj, saticiNotu;
};

// An order line as the balance changes see it. The open balance is
// miktar − teslimEdilen − iptal; the amounts are the ordered quantity's.
struct BakiyeSatiri
{
    int sirano = 0, siparis = 0, carino = 0, stokno = 0, siparisDurumu = 0;
    std::string barkod;
    double miktar = 0, teslimEdilen = 0, iptal = 0, fiyat = 0, kdv = 0;
    Oranlar oranlar {};
    double kalan() const { return miktar - teslimEdilen - iptal; }
};

// One delivery recorded against an order line, and the invoice that bills it.
struct Teslimat
{
    int siparis = 0, carino = 0, eskiDurum = 0, yeniDurum = 0;
    int faturaIdno = 0;
    std::string faturaNo;
    double tutar = 0; // the invoice's amount, VAT included
    double kalan = 0; // what the line still has open
};

// The logged-in user's date-range reports: orders dated, and deliveries made,
// within [ilk, son] for the customers of the scope.
struct RaporAraligi
{
    CariKapsami kapsam;
    int ilk = 0, son = 0;
};

struct Duyuru
{
    int sira = 0;
    std::string baslik, arama;
    std::string jpeg; // empty: no picture
};

// The tab badges of a customer: the row counts of the lists they label.
struct Balonlar
{
    int sepet = 0, yeni = 0, kampanya = 0, duyuru = 0;
    int bakiye = 0; // open balance lines
};

// The customer record of a workstation's user; a representative's machine has
// no customer of its own and gets the representative's texts only.
struct MobilCari
{
    std::string makineId, kullaniciAdi, kullaniciMail;
    int carino = 0;
    std::string kod, adi, sehir, ilce, adres1, adres2, tel1, tel2, gsm, fax1, fax2, mail, vergiDairesi, vergiNo,
        yetkili, ozelKod, anaGrup, altGrup, temsilciAdi, temsilciMail, temsilciTelefon;
    double borc = 0, alacak = 0; // open items owed, and paid ahead
};

// A mail or request a workstation hands in: the outbox keeps it for sending on.
struct GidenPosta
{
    enum Tur { Istek, Mail } tur = Mail;
    std::string makineId;
    // baslik, firmaadi, adres1, adres2, ilce, sehir, telefon, fax, vd, vn,
    // yetkili, kullaniciadi, sifre, mail, kargoambar: the methods' order
    std::array<std::string, 15> alanlar;
    std::string konu; // the mail's text; empty for a request
};

struct GidenPostaKaydi
{
    long long sirano = 0;
    std::string zaman, tur;
    int carino = 0; // 0: the machine's user has no customer of its own
    std::string cariKod;
    GidenPosta posta;
};

class Storage
{
public:
    virtual ~Storage() = default;

    virtual std::optional<int> istasyonKullanicisi(const std::string &makineId) = 0;
    virtual std::optional<Kullanici> kullanici(int sirano) = 0;
    virtual std::optional<Cari> cari(int carino) = 0;
    virtual std::optional<Temsilci> temsilci(int no) = 0;
    // Registers (or moves) a workstation; false when there is no such user name.
    virtual bool istasyonKaydet(const std::string &makineId, const std::string &kullaniciAdi) = 0;

    // Folded, trimmed search text; prices for the customer's discount group as
    // a user of that kind sees them (kalemFiyati).
    virtual std::string stokAra(const std::string &katli, int carino, int kullaniciTipi) = 0;
    virtual std::string sepet(int carino) = 0;
    // 1 when stored; 0 for an unknown item or customer. An item already in the
    // basket gets the quantity added to its line.
    virtual int sepetEkle(const SepetGirdisi &g) = 0;
    // 1 when the line is in that customer's basket and was recomputed, else 0.
    virtual int sepetGuncelle(int sepetSirano, const SepetGirdisi &g) = 0;
    virtual int sepetSatirSil(int carino, int sirano) = 0;
    virtual int sepetBosalt(int carino) = 0;
    virtual void sepetSecim(int sirano, int secim) = 0;
    // The basket line's customer; nothing for an unknown line.
    virtual std::optional<int> sepetSatiriCarisi(int sirano) = 0;

    virtual std::string teslimTurleri() = 0;
    virtual std::string kargoTurleri() = 0;
    virtual std::string kargoFirmalari(int kargoTuru) = 0;
    // The ticked lines of the customer's basket become one order; false when
    // none is ticked or an id is unknown.
    virtual bool siparisKaydet(const SiparisGirdisi &g) = 0;

    // JPEG bytes of the item's picture; empty when it has none.
    virtual std::string resim(int stokno) = 0;
    // Nothing when no open amount of the customer is past its due date on that day.
    virtual std::optional<VadesiGecmis> vadesiGecmis(int carino, int bugun) = 0;

    // The desk's customer table, customers of the scope only, by code.
    virtual std::string cariListesi(const CariKapsami &k, const CariSuzgeci &s) = 0;
    // Customers of the scope with at least one basket line.
    virtual int sepetliCariSayisi(const CariKapsami &k) = 0;
    // Customers of the scope with at least one order in each state 1–6 (index state − 1).
    virtual std::array<int, 6> durumluCariSayilari(const CariKapsami &k) = 0;
    // Moves an order to another state; its former state, nothing for an unknown order.
    virtual std::optional<int> siparisDurumuDegistir(int siparis, int durum) = 0;

    // The items flagged new, priced for the customer as a user of its own kind
    // sees them; empty for an unknown customer.
    virtual std::string yeniKalemler(int carino) = 0;
    // The campaign items priced for the customer as a user of that kind sees
    // them, with the former list price; empty for an unknown customer and for
    // a kind that gets no campaign prices.
    virtual std::string kampanyaliKalemler(int carino, int kullaniciTipi) = 0;
    virtual std::vector<Duyuru> duyurular() = 0;

    virtual std::optional<CariKarti> cariKarti(int carino) = 0;
    virtual std::vector<AcikKalem> acikKalemler(int carino) = 0;
    // Orders dated within [ilk, son], newest first.
    virtual std::vector<SiparisOzeti> siparisOzetleri(int carino, int ilk, int son) = 0;
    // Lines of the orders dated within [ilk, son], by date and order.
    virtual std::vector<HareketSatiri> siparisHareketleri(int carino, int ilk, int son) = 0;
    // Every customer of the scope, by code.
    virtual std::vector<CariAlacagi> cariAlacaklari(const CariKapsami &k, int tarih) = 0;

    // The customer's statement: every movement by date, in the order entered.
    virtual std::string cariEkstre(int carino) = 0;
    // The customer's orders, newest first, with their totals, state and notes.
    virtual std::string oncekiSiparisler(int carino) = 0;
    // The order's customer; nothing for an unknown order.
    virtual std::optional<int> siparisCarisi(int siparis) = 0;
    virtual std::string siparisSatirlari(int siparis) = 0;
    virtual std::optional<SiparisDipi> siparisDipi(int siparis) = 0;
    // A movement by the id the statement shows; by its receipt number.
    virtual std::optional<CariHareket> hareket(int idno) = 0;
    virtual std::optional<CariHareket> sanalPosHareketi(int sanalpos) = 0;
    // A collection's (or payment's) rows as the collection window shows them.
    virtual std::string tahsilatSatirlari(const CariHareket &h) = 0;
    // The lines of the invoice made from the order.
    virtual std::string faturaSatirlari(const CariHareket &fatura) = 0;
    // Sums of the invoice's lines, each rounded to cents: gross, discount, net, VAT.
    virtual std::array<double, 4> faturaToplamlari(int faturaIdno) = 0;

    // The open lines (balance above 0) of the customer's orders not yet completed.
    virtual std::string bakiyeSatirlari(int carino) = 0;
    // Every order line of the customer, or of one item of his (stokno > 0), newest first.
    virtual std::string tumSiparisSatirlari(int carino, int stokno) = 0;
    virtual std::optional<BakiyeSatiri> bakiyeSatiri(int sirano) = 0;
    // In one write transaction: reads the line, hands it to `degistir`, which may
    // refuse by throwing (nothing is written then) or change the cancelled
    // quantity, price and rates; the amounts are recomputed when the price or
    // rates changed. False for an unknown line.
    virtual bool bakiyeGuncelle(int sirano, const std::function<void(BakiyeSatiri &)> &degistir) = 0;
    // Delivers `miktar` of the line and bills it, moving the order on; nothing
    // for an unknown line. Throws std::invalid_argument when more than remains.
    virtual std::optional<Teslimat> teslimEt(int sirano, double miktar, int bugun, const std::string &saat) = 0;
    virtual std::string alinanSiparisler(const RaporAraligi &a) = 0;
    virtual std::string satilanStoklar(const RaporAraligi &a) = 0;

    // Badge counts for the customer as a user of that kind sees the lists.
    virtual Balonlar balonlar(int carino, int kullaniciTipi) = 0;
    virtual std::string kayanYazi() = 0;
    virtual void kayanYaziYaz(const std::string &html) = 0;
    // Banner 1 (corner GIF), 2 (top strip GIF), 3 (bottom BMP); empty when none.
    virtual std::string banner(int no) = 0;
    virtual void bannerYaz(int no, const std::string &resim) = 0; // empty clears
    virtual void duyuruEkle(const std::string &baslik, const std::string &arama, const std::string &jpeg) = 0;
    virtual bool duyuruSil(int sira) = 0;
    // Nothing for an unknown machine.
    virtual std::optional<MobilCari> mobilCari(const std::string &makineId) = 0;
    // Stores the mail with the customer of the machine's user; nothing (and
    // nothing stored) for an unknown machine.
    virtual std::optional<long long> postaKaydet(const GidenPosta &p, const std::string &zaman) = 0;
    virtual std::vector<GidenPostaKaydi> gidenPostalar() = 0;
    // Notifications for running servers to pass on: the newest number, and those after one.
    virtual long long sonBildirim() = 0;
    virtual std::vector<std::pair<long long, std::string>> bildirimlerSonra(long long sirano) = 0;
    virtual long long bildirimEkle(const std::string &argJson, const std::string &zaman) = 0;
};

} // namespace appserver
