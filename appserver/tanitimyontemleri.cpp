// What the wholesaler promotes: the new items, the campaign items, the
// announcements and opening slides, ticker, banners and badges; the workstation's
// customer record and the mails it hands in.
#include "appserver/jsonout.h"
#include "appserver/rpcerror.h"
#include "appserver/siparisyolu.h"
#include "appserver/storage.h"
#include "appserver/yetki.h"
#include "appserver/yontemkatalogu.h"

#include "platform/ondalik/ondalik.h"

#include "server/records/kayitjson.h"
#include "server/records/mobilstokunit.h"

#include <QByteArray>
#include <QDateTime>

namespace appserver {
namespace {

// What a form field, and a mail's text, may hold: far more than a person types,
// far less than the body limit lets through.
constexpr size_t alanSiniri = 1000;
constexpr size_t metinSiniri = 100000;

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

TAcilisEkran acilisEkrani(const Duyuru &d)
{
    TAcilisEkran e;
    e.FSiraNo = d.sira;
    // Two hexadecimal digits per byte.
    e.FResim = QString::fromLatin1(QByteArray::fromRawData(d.jpeg.data(), qsizetype(d.jpeg.size())).toHex().toUpper());
    e.FBaslik = q(d.baslik);
    e.FArama = q(d.arama);
    return e;
}

void bannerYanit(Cagri &c, Yanit &y, int no)
{
    const std::string resim = c.storage.banner(no);
    y.tamsayi((long long)resim.size());
    y.akim(resim);
}

TMobilCariBilgisi mobilCariKaydi(const MobilCari &m)
{
    TMobilCariBilgisi r;
    r.FBILGISAYARID = q(m.makineId);
    r.FCARINO = m.carino;
    r.FCARIKOD = q(m.kod);
    r.FCARIADI = q(m.adi);
    r.FSEHIR = q(m.sehir);
    r.FILCE = q(m.ilce);
    r.FADRES1 = q(m.adres1);
    r.FADRES2 = q(m.adres2);
    r.FTEL1 = q(m.tel1);
    r.FTEL2 = q(m.tel2);
    r.FGSM = q(m.gsm);
    r.FFAX1 = q(m.fax1);
    r.FFAX2 = q(m.fax2);
    r.FEMAIL = q(m.mail);
    r.FVERGIDAIRESI = q(m.vergiDairesi);
    r.FVERGINO = q(m.vergiNo);
    r.FYETKILI = q(m.yetkili);
    r.FOzelKod = q(m.ozelKod);
    r.FAnaGrup = q(m.anaGrup);
    r.FAltGrup = q(m.altGrup);
    r.FULKE = m.carino ? QStringLiteral("TÜRKİYE") : QString();
    r.FSATICIADI = q(m.temsilciAdi);
    r.FSATICIMAIL = q(m.temsilciMail);
    r.FSATICITELEFON = q(m.temsilciTelefon);
    r.FKULLANICIADI = q(m.kullaniciAdi);
    r.FMAIL = q(m.kullaniciMail);
    // The password stays on the server: the mail form only hands it back.
    r.FTLBORC = ondalikYuvarla(m.borc, 2);
    r.FTLALACAK = ondalikYuvarla(m.alacak, 2);
    r.FTLBAKIYE = ondalikYuvarla(m.borc - m.alacak, 2);
    return r;
}

// Both mail methods: the fields in catalogue order from parameter 1, then the
// mail's text for MailGonserCariNormal.
void postaYontemi(Cagri &c, Yanit &y, GidenPosta::Tur tur)
{
    GidenPosta p;
    p.tur = tur;
    p.makineId = c.metin(0);
    if (p.makineId.empty() || p.makineId.size() > alanSiniri)
        throw RpcError::server("Bilgisayar kimliği geçersiz");
    for (size_t i = 0; i < p.alanlar.size(); ++i) {
        p.alanlar[i] = c.metin(int(i) + 1);
        if (p.alanlar[i].size() > alanSiniri)
            throw RpcError::server("Alan çok uzun (en çok " + std::to_string(alanSiniri)
                                   + " bayt): " + std::to_string(i + 1) + ". parametre");
    }
    if (tur == GidenPosta::Mail) {
        p.konu = c.metin(16);
        if (p.konu.size() > metinSiniri)
            throw RpcError::server("Mail metni çok uzun (en çok " + std::to_string(metinSiniri) + " bayt)");
    }
    const std::string zaman
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    if (!c.storage.postaKaydet(p, zaman))
        throw RpcError::server("Bu bilgisayar kayıtlı değil: " + p.makineId);
    y.tamsayi(1);
}

} // namespace

void tanitimYontemleri(YontemKatalogu &kat)
{
    // These carry no session record: the customer number decides the prices,
    // and the lists hold nothing but the catalogue's public items; a customer's
    // prices are his own, so the session's user must be one who may act for him
    // (0 asks for list prices).
    kat.uygula("YenilerVer2", [](Cagri &c, Yanit &y) {
        if (c.int32(0) != 0)
            oturumCarisi(c, c.int32(0));
        y.ham(c.storage.yeniKalemler(c.int32(0)));
    });

    // `satici` is the user's kind as the client's session holds it; kind 4 gets
    // no campaign prices and so an empty list. What a line costs is decided by
    // SepetEkle2 from the stored kind, whatever this list showed.
    kat.uygula("KampanyaliVer2", [](Cagri &c, Yanit &y) {
        const int tip = c.int32(1);
        if (tip < 1 || tip > 4)
            throw RpcError::server("Geçersiz kullanıcı türü: " + std::to_string(tip));
        if (c.int32(0) != 0)
            oturumCarisi(c, c.int32(0));
        y.ham(c.storage.kampanyaliKalemler(c.int32(0), tip));
    });

    kat.uygula("AcilisEkranlarVer2", [](Cagri &c, Yanit &y) {
        TAcilisEkranlariki r;
        for (const Duyuru &d : c.storage.duyurular())
            r.FEkranlar.push_back(acilisEkrani(d));
        y.kayit(kayit::yaz(r));
    });

    // The opening slides are the announcements, counted from 0.
    kat.uygula("AcilisReklamAdet", [](Cagri &c, Yanit &y) { y.tamsayi((long long)c.storage.duyurular().size()); });
    kat.uygula("AcilisREklamVer", [](Cagri &c, Yanit &y) {
        const std::vector<Duyuru> d = c.storage.duyurular();
        const int sira = c.int32(0);
        if (sira < 0 || size_t(sira) >= d.size())
            throw RpcError::server("Açılış ekranı yok: " + std::to_string(sira) + " (" + std::to_string(d.size())
                                   + " ekran var)");
        y.kayit(kayit::yaz(acilisEkrani(d[size_t(sira)])));
    });

    kat.uygula("KayanYaziGetir", [](Cagri &c, Yanit &y) { y.metin(c.storage.kayanYazi()); });
    kat.uygula("BannerResimVer", [](Cagri &c, Yanit &y) { bannerYanit(c, y, 1); });
    kat.uygula("BannerResimVer2", [](Cagri &c, Yanit &y) { bannerYanit(c, y, 2); });
    kat.uygula("BannerResimVer3", [](Cagri &c, Yanit &y) { bannerYanit(c, y, 3); });

    // One row: basket lines, new items, campaign items, announcements, open
    // balance lines, each the row count of the list its tab shows.
    kat.uygula("BalonGetir", [](Cagri &c, Yanit &y) {
        const TSonucBilgisi *k = c.kayit(0);
        const int carino = k ? k->FCARINO : 0;
        const Kullanici u = cariIcinYetki(c.storage, k, carino);
        const Balonlar b = c.storage.balonlar(carino, u.tip);
        std::string t = R"({"columns":[{"name":"SEPET","type":"int32"},{"name":"YENI","type":"int32"},)"
                        R"({"name":"KAMPANYA","type":"int32"},{"name":"DUYURU","type":"int32"},)"
                        R"({"name":"BAKIYE","type":"double"}],"rows":[[)";
        for (const int n : { b.sepet, b.yeni, b.kampanya, b.duyuru }) {
            jsonout::integer(t, n);
            t.push_back(',');
        }
        jsonout::number(t, double(b.bakiye));
        t.append("]]}");
        y.ham(t);
    });

    // The customer of the workstation's user; sirano 0 asks for just that.
    kat.uygula("MobilCariBilgisiGetir", [](Cagri &c, Yanit &y) {
        if (!c.oturum.makine.empty() && c.metin(1) != c.oturum.makine)
            throw RpcError::server("Bu bilgisayar oturumun bilgisayarı değil");
        const auto m = c.storage.mobilCari(c.metin(1));
        if (!m)
            throw RpcError::server("Bu bilgisayar kayıtlı değil: " + c.metin(1));
        if (c.int32(0) != 0 && c.int32(0) != m->carino)
            throw RpcError::server("Bu cari hesap bu bilgisayarın kullanıcısına ait değil");
        y.kayit(kayit::yaz(mobilCariKaydi(*m)));
    });

    kat.uygula("MailGonserCari", [](Cagri &c, Yanit &y) { postaYontemi(c, y, GidenPosta::Istek); });
    kat.uygula("MailGonserCariNormal", [](Cagri &c, Yanit &y) { postaYontemi(c, y, GidenPosta::Mail); });
}

} // namespace appserver
