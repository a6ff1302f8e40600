// What the wholesaler promotes: the new items, the campaign items, the announcements.
#include "appserver/rpcerror.h"
#include "appserver/siparisyolu.h"
#include "appserver/storage.h"
#include "appserver/yontemkatalogu.h"

#include "server/records/kayitjson.h"
#include "server/records/mobilstokunit.h"

#include <QByteArray>

namespace appserver {

void tanitimYontemleri(YontemKatalogu &kat)
{
    // These carry no session record: the customer number decides the prices,
    // and the lists hold nothing but the catalogue's public items.
    kat.uygula("YenilerVer2", [](Cagri &c, Yanit &y) { y.ham(c.storage.yeniKalemler(c.int32(0))); });

    // `satici` is the user's kind as the client's session holds it; kind 4 gets
    // no campaign prices and so an empty list. What a line costs is decided by
    // SepetEkle2 from the stored kind, whatever this list showed.
    kat.uygula("KampanyaliVer2", [](Cagri &c, Yanit &y) {
        const int tip = c.int32(1);
        if (tip < 1 || tip > 4)
            throw RpcError::server("Geçersiz kullanıcı türü: " + std::to_string(tip));
        y.ham(c.storage.kampanyaliKalemler(c.int32(0), tip));
    });

    kat.uygula("AcilisEkranlarVer2", [](Cagri &c, Yanit &y) {
        TAcilisEkranlariki r;
        for (const Duyuru &d : c.storage.duyurular()) {
            TAcilisEkran e;
            e.FSiraNo = d.sira;
            // Two hexadecimal digits per byte.
            e.FResim = QString::fromLatin1(
                QByteArray::fromRawData(d.jpeg.data(), qsizetype(d.jpeg.size())).toHex().toUpper());
            e.FBaslik = QString::fromStdString(d.baslik);
            e.FArama = QString::fromStdString(d.arama);
            r.FEkranlar.push_back(std::move(e));
        }
        y.kayit(kayit::yaz(r));
    });
}

} // namespace appserver
