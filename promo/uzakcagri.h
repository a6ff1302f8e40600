#pragma once
// One remote operation of the promotion windows: check the connection, make a
// proxy, call, release it, close. The connection is the caller's (a clone on a
// worker, the window's own copy on the UI thread).

#include "app/common/baglantikontrol.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"

// False when the connection could not be opened (`mesaj`: the check says so).
// Errors of the call itself pass on to the caller, the connection closed.
template<class F> bool UzaktanCagir(Connection &baglanti, bool mesaj, F &&cagri)
{
    if (!BaglantiKontrol(baglanti, mesaj))
        return false;
    struct Kapatici
    {
        Connection &b;
        ~Kapatici() { b.close(); }
    } kapatici { baglanti };
    TServerMethods1Client proxy(&baglanti);
    cagri(proxy);
    return true;
}
