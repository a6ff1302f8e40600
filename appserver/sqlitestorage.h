/*
 * Declares the SQLite implementation of the Storage interface, whose only state is the connection
 * pool. In the definitions shown, each call leases one connection with m_pool.al() and gives it
 * back when the lease leaves scope, so concurrent requests work on separate connections. Methods
 * returning std::string hand back a whole reply table or stored blob. Optional results are empty
 * when the key row is missing, and int results are mostly counts or 1/0 outcomes.
 */
#pragma once
// The SQLite back end: a pool of connections in WAL mode, parameterised SQL, a
// transaction around every change.

#include "appserver/sqlitepool.h"
#include "appserver/storage.h"

namespace appserver {

class SqliteStorage : public Storage
{
public:
    SqliteStorage(const std::string &path, size_t connections);

    std::optional<int> istasyonKullanicisi(const std::string &makineId) override;
    std::optional<Kullanici> kullanici(int sirano) override;
    std::optional<Cari> cari(int carino) override;
    std::optional<Temsilci> temsilci(int no) override;
    bool istasyonKaydet(const std::string &makineId, const std::string &kullaniciAdi) override;

    // Searches by text. An empty text or one holding a NUL yields an empty table, and a text under
    // three characters is scanned rather than matched through the trigram index.
    std::string stokAra(const std::string &katli, int carino, int kullaniciTipi) override;
    std::string sepet(int carino) override;
    // 1 when added or merged into an existing line of the same item, 0 when the item or customer
    // is unknown.
    int sepetEkle(const SepetGirdisi &g) override;
    int sepetGuncelle(int sepetSirano, const SepetGirdisi &g) override;
    // Both keys must match, so one customer's call cannot remove another's line.
    int sepetSatirSil(int carino, int sirano) override;
    int sepetBosalt(int carino) override;
    void sepetSecim(int sirano, int secim) override;
    // Gives the owner of a line, since sepetSecim matches on sirano alone.
    std::optional<int> sepetSatiriCarisi(int sirano) override;

    std::string teslimTurleri() override;
    std::string kargoTurleri() override;
    std::string kargoFirmalari(int kargoTuru) override;
    // False, with nothing written, when the delivery type, the cargo firm or a ticked line is
    // missing.
    bool siparisKaydet(const SiparisGirdisi &g) override;

    std::string resim(int stokno) override;
    std::optional<VadesiGecmis> vadesiGecmis(int carino, int bugun) override;

    std::string cariListesi(const CariKapsami &k, const CariSuzgeci &s) override;
    int sepetliCariSayisi(const CariKapsami &k) override;
    std::array<int, 6> durumluCariSayilari(const CariKapsami &k) override;
    std::optional<int> siparisDurumuDegistir(int siparis, int durum) override;

    std::string yeniKalemler(int carino) override;
    // Empty table when this kind of user does not get campaign prices.
    std::string kampanyaliKalemler(int carino, int kullaniciTipi) override;
    std::vector<Duyuru> duyurular() override;

    std::optional<CariKarti> cariKarti(int carino) override;
    std::vector<AcikKalem> acikKalemler(int carino) override;
    std::vector<SiparisOzeti> siparisOzetleri(int carino, int ilk, int son) override;
    std::vector<HareketSatiri> siparisHareketleri(int carino, int ilk, int son) override;
    std::vector<CariAlacagi> cariAlacaklari(const CariKapsami &k, int tarih) override;

    std::string cariEkstre(int carino) override;
    std::string oncekiSiparisler(int carino) override;
    std::optional<int> siparisCarisi(int siparis) override;
    std::string siparisSatirlari(int siparis) override;
    std::optional<SiparisDipi> siparisDipi(int siparis) override;
    std::optional<CariHareket> hareket(int idno) override;
    std::optional<CariHareket> sanalPosHareketi(int sanalpos) override;
    std::string tahsilatSatirlari(const CariHareket &h) override;
    std::string faturaSatirlari(const CariHareket &fatura) override;
    std::array<double, 4> faturaToplamlari(int faturaIdno) override;

    std::string bakiyeSatirlari(int carino) override;
    std::string tumSiparisSatirlari(int carino, int stokno) override;
    std::optional<BakiyeSatiri> bakiyeSatiri(int sirano) override;
    bool bakiyeGuncelle(int sirano, const std::function<void(BakiyeSatiri &)> &degistir) override;
    std::optional<Teslimat> teslimEt(int sirano, double miktar, int bugun, const std::string &saat) override;
    std::string alinanSiparisler(const RaporAraligi &a) override;
    std::string satilanStoklar(const RaporAraligi &a) override;

    Balonlar balonlar(int carino, int kullaniciTipi) override;
    std::string kayanYazi() override;
    void kayanYaziYaz(const std::string &html) override;
    std::string banner(int no) override;
    void bannerYaz(int no, const std::string &resim) override;
    void duyuruEkle(const std::string &baslik, const std::string &arama, const std::string &jpeg) override;
    bool duyuruSil(int sira) override;
    std::optional<MobilCari> mobilCari(const std::string &makineId) override;
    std::optional<long long> postaKaydet(const GidenPosta &p, const std::string &zaman) override;
    std::vector<GidenPostaKaydi> gidenPostalar() override;
    long long sonBildirim() override;
    std::vector<std::pair<long long, std::string>> bildirimlerSonra(long long sirano) override;
    long long bildirimEkle(const std::string &argJson, const std::string &zaman) override;

private:
    // Shared by every call; SqlitePool guards its own lists with a mutex.
    SqlitePool m_pool;
};

} // namespace appserver
