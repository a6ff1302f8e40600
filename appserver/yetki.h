#pragma once
// Who a session record speaks for. The record is believed only when its user
// exists, is active, still has the password the record carries, and the
// record's machine is registered to that user.
//
// Customers: a dealer (kinds 3, 4) acts only for his own customer; a sales
// representative (kinds 1, 2) acts for the customers assigned to him, that is
// those whose representative is the user's own representative record.

#include "appserver/sessionstore.h"
#include "appserver/storage.h"

#include "server/records/baglantiu.h"

namespace appserver {

class Cagri;

// Throws RpcError (EServerError, Turkish text) when the record is not believed.
Kullanici dogrulanmisKullanici(Storage &s, const TSonucBilgisi *kayit);
bool cariyeErisir(Storage &s, const Kullanici &k, int carino);
// Both checks; throws when the user may not act for the customer.
Kullanici cariIcinYetki(Storage &s, const TSonucBilgisi *kayit, int carino);
// The user named as giver of a change must be the record's own user.
void verenDogrula(const Kullanici &k, int verenid);
// Kinds 1 and 2.
bool temsilciMi(const Kullanici &k);
// The customers the user's desk calls see: a representative's assigned ones, a dealer's own.
CariKapsami cariKapsami(const Kullanici &k);

// The binding a handshake asks for: the user must pass the record's checks for
// that workstation, with that password. Throws RpcError (ESessionError) otherwise.
OturumBaglami oturumuBagla(Storage &s, const std::string &makine, int kullanici, const std::string &sifre);
// The user the call's session is bound to; throws when the session has none.
Kullanici oturumKullanicisi(Cagri &c);
// The session's user, when he may act for the customer; `ne` names what the
// call asked for ("sipariş", "fatura", …) in the refusal, null for the customer itself.
Kullanici oturumCarisi(Cagri &c, std::optional<int> carino, const char *ne = nullptr);
// A session record sent with a call must be the session's own user and workstation.
void kayitOturumaUyar(const OturumBaglami &o, const TSonucBilgisi &kayit);

} // namespace appserver
