/*
 * Decides whether a caller may act. A session record or handshake is accepted only when the user
 * exists, is active, has the given password and owns the given workstation; access to a customer
 * then depends on the user's kind. Binding happens once, in oturumuBagla. Later calls re-read the
 * bound user through oturumKullanicisi and compare any record they carry with the binding through
 * kayitOturumaUyar.
 */
#include "appserver/yetki.h"

#include "appserver/rpcerror.h"
#include "appserver/yontemkatalogu.h"

namespace appserver {

namespace {

constexpr const char *dogrulanamadi = "Kullanıcı doğrulanamadı: bu bilgisayar bu kullanıcıya kayıtlı değil ya da "
                                      "hesap etkin değil";

std::optional<Kullanici> dogrula(Storage &s, int sirano, const std::string &sifre, const std::string &makine)
{
    const auto k = s.kullanici(sirano);
    // Every failure, from a missing user to a machine registered to someone else, gives the same
    // empty answer, so callers cannot tell which test failed.
    if (!k || k->aktif != 1 || k->sifre != sifre)
        return std::nullopt;
    const auto istasyon = s.istasyonKullanicisi(makine);
    if (!istasyon || *istasyon != k->sirano)
        return std::nullopt;
    return k;
}

} // namespace

Kullanici dogrulanmisKullanici(Storage &s, const TSonucBilgisi *kayit)
{
    if (!kayit)
        throw RpcError::server("Oturum bilgisi gönderilmedi");
    const auto k = dogrula(s, kayit->FSirano, kayit->FSIFRE.toStdString(), kayit->FBILGISAYARID.toStdString());
    if (!k)
        throw RpcError::server(dogrulanamadi);
    return *k;
}

OturumBaglami oturumuBagla(Storage &s, const std::string &makine, int kullanici, const std::string &sifre)
{
    // User 0 binds an anonymous session without any check; calls that need a user refuse it later
    // in oturumKullanicisi.
    if (kullanici != 0 && !dogrula(s, kullanici, sifre, makine))
        throw RpcError::session(dogrulanamadi);
    return { makine, kullanici };
}

Kullanici oturumKullanicisi(Cagri &c)
{
    if (c.oturum.kullanici == 0)
        throw RpcError::server("Bu işlem için giriş yapılmış bir oturum gerekir: el sıkışmada bilgisayar kimliği, "
                               "kullanıcı numarası ve şifre gönderilmedi");
    // Checked again: the account may have been closed since the handshake.
    const auto k = c.storage.kullanici(c.oturum.kullanici);
    // Only existence and activity are read again; the password and the workstation were settled at
    // binding.
    if (!k || k->aktif != 1)
        throw RpcError::server(dogrulanamadi);
    return *k;
}

Kullanici oturumCarisi(Cagri &c, std::optional<int> carino, const char *ne)
{
    Kullanici k = oturumKullanicisi(c);
    if (!carino || !cariyeErisir(c.storage, k, *carino))
        throw RpcError::server(ne ? std::string("Bu ") + ne + " sizin işlem yapabileceğiniz bir cari hesaba ait değil"
                                  : std::string("Bu cari hesap için işlem yetkiniz yok"));
    return k;
}

void kayitOturumaUyar(const OturumBaglami &o, const TSonucBilgisi &kayit)
{
    // An empty machine or a zero user in the binding skips that half of the comparison.
    if ((!o.makine.empty() && kayit.FBILGISAYARID.toStdString() != o.makine)
        || (o.kullanici != 0 && kayit.FSirano != o.kullanici))
        throw RpcError::server("Oturum bilgisi bu oturumun kullanıcısına ya da bilgisayarına ait değil");
}

bool cariyeErisir(Storage &s, const Kullanici &k, int carino)
{
    // A dealer with carino 0 reaches no customer. A representative needs a nonzero record of his
    // own that matches the customer's: user record 7 reaches the customers of representative 7,
    // and record 0 reaches none, even customers whose representative is 0.
    if (k.tip == 3 || k.tip == 4)
        return carino == k.carino && carino != 0;
    const auto c = s.cari(carino);
    return c && k.temsilcino != 0 && c->temsilcino == k.temsilcino;
}

Kullanici cariIcinYetki(Storage &s, const TSonucBilgisi *kayit, int carino)
{
    Kullanici k = dogrulanmisKullanici(s, kayit);
    if (!cariyeErisir(s, k, carino))
        throw RpcError::server("Bu cari hesap için işlem yetkiniz yok");
    return k;
}

void verenDogrula(const Kullanici &k, int verenid)
{
    if (verenid != k.sirano)
        throw RpcError::server("İşlemi yapan kullanıcı oturumdaki kullanıcı değil");
}

bool temsilciMi(const Kullanici &k)
{
    return k.tip == 1 || k.tip == 2;
}

CariKapsami cariKapsami(const Kullanici &k)
{
    CariKapsami c;
    if (temsilciMi(k) && k.temsilcino > 0)
        c.temsilcino = k.temsilcino;
    else if ((k.tip == 3 || k.tip == 4) && k.carino > 0)
        c.carino = k.carino;
    return c;
}

} // namespace appserver
