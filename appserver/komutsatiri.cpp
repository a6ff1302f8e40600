/*
 * Parses the command line and runs one subcommand: serve starts the server and waits for SIGINT or
 * SIGTERM, the others open the database for one short operation and print the result. Each
 * subcommand passes its arguments after the command name to ayristir with the options it allows,
 * then reads them with sayi or metin. Usage mistakes throw Hata, which prints the message and the
 * usage text and exits 2; any other exception exits 1; a missing record exits 1 after a message.
 */
#include "appserver/komutsatiri.h"

#include "appserver/demoveri.h"
#include "appserver/server.h"
#include "appserver/siparisdurumu.h"
#include "appserver/sqlitestorage.h"
#include "appserver/tlsbaglami.h"
#include "appserver/tutar.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImageReader>

#include <boost/json.hpp>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace json = boost::json;

namespace appserver {
namespace {

// Printed for help and after every Hata.
constexpr const char *kullanim = R"(Kullanım:
  tarnevooto-server [serve] [--db FILE] [--address 127.0.0.1] [--port 9090] [--web-port 8080]
                    [--client-version 6] [--threads N] [--callback-hold MS] [--callback-forget MS]
                    [--tls-cert FILE --tls-key FILE]
  tarnevooto-server seed [--db FILE] [--items 200000] [--seed N]
  tarnevooto-server register MACHINEID USER [--db FILE]
  tarnevooto-server order-state ORDER STATE [--db FILE]
  tarnevooto-server deliver LINE QUANTITY [--db FILE]
  tarnevooto-server notify [JSON] [--db FILE]
  tarnevooto-server ticker TEXT [--db FILE]
  tarnevooto-server banner 1|2|3 FILE|--clear [--db FILE]
  tarnevooto-server slide add TITLE JPEGFILE|- ACTION | slide remove N | slide list [--db FILE]
  tarnevooto-server outbox [--show-passwords] [--db FILE]

serve     remote methods on --port, web pages on --web-port (0: any free port); prints
          "listening ADDRESS PORT WEBPORT" once both listen. A missing database is seeded first.
          With --tls-cert and --tls-key (PEM: the certificate chain, the private key) both ports
          speak TLS only; an unreadable or mismatched file stops the start.
seed      replaces FILE with deterministic demo data.
register  registers the workstation MACHINEID to the user named USER.
order-state moves the order numbered ORDER to STATE: 1 alindi, 2 onaylandi, 3 goruldu,
          4 parcalihazirlandi, 5 hazirlandi, 6 sevkedildi, 7 tamamlandi (number or name).
          Safe while a server runs on the same database.
deliver   delivers QUANTITY of the order line LINE (STOKHAR_NO) and bills it: an invoice on the
          customer's statement, open until collected; the order becomes shipped, or completed when
          nothing of it remains. Refuses more than the line has open. Safe while a server runs.
notify    has every server running on the database invoke the clients' callbacks (within a
          second) with JSON as the argument (default null).
ticker    sets the ticker text (a little HTML); an empty TEXT removes it.
banner    sets banner 1 (corner, GIF), 2 (top strip, GIF) or 3 (bottom, BMP) from FILE, or removes it.
slide     adds an announcement (opening slide) with its picture (- for none) and action
          (#KAMPANYA#, #YENİ#, a search text or ""), removes the one numbered N, or lists them.
outbox    lists the mails and requests the workstations sent; passwords only with --show-passwords.
          These are safe while a server runs; run notify to have the clients load them at once.
The database defaults to tarnevooto.db.
)";

// A usage mistake: komutSatiri answers it with the usage text and exit code 2.
struct Hata
{
    std::string mesaj;
};

struct Arguman
{
    std::vector<std::string> konumlu;
    std::map<std::string, std::string> secenekler;
};

// Each "--" argument must be allowed and takes the next one as its value, even one starting with
// "--"; a repeat overrides. E.g. "x --db a.db" gives konumlu [x] and --db a.db. A single "-" stays
// positional.
Arguman ayristir(int argc, char **argv, const std::vector<std::string> &izinli)
{
    Arguman a;
    for (int i = 0; i < argc; ++i) {
        const std::string s = argv[i];
        if (s.rfind("--", 0) != 0) {
            a.konumlu.push_back(s);
            continue;
        }
        if (std::find(izinli.begin(), izinli.end(), s) == izinli.end())
            throw Hata { "bilinmeyen seçenek: " + s };
        if (i + 1 >= argc)
            throw Hata { s + " için değer eksik" };
        a.secenekler[s] = argv[++i];
    }
    return a;
}

// The whole text must be a number in range: for --port "80x" and "70000" both fail.
int sayi(const Arguman &a, const std::string &ad, int varsayilan, int enAz, int enCok)
{
    const auto it = a.secenekler.find(ad);
    if (it == a.secenekler.end())
        return varsayilan;
    int v = 0;
    const auto &s = it->second;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < enAz || v > enCok)
        throw Hata { ad + " için geçersiz değer: " + s };
    return v;
}

std::string metin(const Arguman &a, const std::string &ad, const std::string &varsayilan)
{
    const auto it = a.secenekler.find(ad);
    return it == a.secenekler.end() ? varsayilan : it->second;
}

int serve(int argc, char **argv)
{
    const Arguman a = ayristir(argc, argv,
                               { "--db", "--address", "--port", "--web-port", "--client-version", "--threads",
                                 "--callback-hold", "--callback-forget", "--tls-cert", "--tls-key" });
    // serve takes no positional arguments.
    if (!a.konumlu.empty())
        throw Hata { "beklenmeyen argüman: " + a.konumlu.front() };
    ServerOptions o;
    o.database = metin(a, "--db", o.database);
    o.address = metin(a, "--address", o.address);
    o.port = sayi(a, "--port", o.port, 0, 65535);
    o.webPort = sayi(a, "--web-port", o.webPort, 0, 65535);
    o.clientVersion = sayi(a, "--client-version", o.clientVersion, 0, 1000000);
    o.threads = sayi(a, "--threads", o.threads, 1, 256);
    // Defaults come from ServerOptions, converted to int for parsing and back to milliseconds.
    o.callbackHold = std::chrono::milliseconds(sayi(a, "--callback-hold", int(o.callbackHold.count()), 1, 600000));
    o.callbackForget
        = std::chrono::milliseconds(sayi(a, "--callback-forget", int(o.callbackForget.count()), 1, 3600000));
    o.tlsCert = metin(a, "--tls-cert", o.tlsCert);
    o.tlsKey = metin(a, "--tls-key", o.tlsKey);
    // The certificate and key are given together or not at all.
    if (o.tlsCert.empty() != o.tlsKey.empty())
        throw Hata { "--tls-cert ve --tls-key birlikte verilmeli" };
    if (!o.tlsCert.empty())
        TlsBaglami(o.tlsCert, o.tlsKey); // a bad file is told before any seeding
    // Only serve creates a missing database; the other commands refuse one.
    if (!std::filesystem::exists(o.database)) {
        std::cerr << "Veritabanı yok, demo verisi kuruluyor: " << o.database << std::endl;
        SeedOptions s;
        s.database = o.database;
        demoVeriKur(s);
    }
    // Signals go to this thread only: block them before the server threads start.
    sigset_t sinyaller;
    sigemptyset(&sinyaller);
    sigaddset(&sinyaller, SIGINT);
    sigaddset(&sinyaller, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);
    Server server;
    // port() and webPort() are printed after start, so a requested 0 shows the port actually
    // bound.
    server.start(o);
    std::cout << "listening " << o.address << ' ' << server.port() << ' ' << server.webPort() << std::endl;
    int sinyal = 0;
    // Blocks until SIGINT or SIGTERM arrives, then stops the server and exits 0.
    sigwait(&sinyaller, &sinyal);
    server.stop();
    return 0;
}

int seed(int argc, char **argv)
{
    const Arguman a = ayristir(argc, argv, { "--db", "--items", "--seed" });
    if (!a.konumlu.empty())
        throw Hata { "beklenmeyen argüman: " + a.konumlu.front() };
    SeedOptions s;
    s.database = metin(a, "--db", s.database);
    s.items = sayi(a, "--items", s.items, 1, 5000000);
    // Parsed as an int, hence the upper bound 2147483647 for an unsigned seed.
    s.seed = unsigned(sayi(a, "--seed", int(s.seed), 0, 2147483647));
    demoVeriKur(s);
    std::cout << s.items << " stok kalemiyle demo veritabanı kuruldu: " << s.database << std::endl;
    return 0;
}

int kaydet(int argc, char **argv)
{
    const Arguman a = ayristir(argc, argv, { "--db" });
    if (a.konumlu.size() != 2)
        throw Hata { "register için MACHINEID ve USER gerekli" };
    const std::string db = metin(a, "--db", "tarnevooto.db");
    if (!std::filesystem::exists(db)) {
        std::cerr << "Veritabanı bulunamadı: " << db << std::endl;
        return 1;
    }
    SqliteStorage s(db, 1);
    // False when no user has that name; the machine id is printed next to the user only on
    // success.
    if (!s.istasyonKaydet(a.konumlu[0], a.konumlu[1])) {
        std::cerr << "Kullanıcı bulunamadı: " << a.konumlu[1] << std::endl;
        return 1;
    }
    std::cout << a.konumlu[0] << " -> " << a.konumlu[1] << std::endl;
    return 0;
}

int siparisDurumu(int argc, char **argv)
{
    const Arguman a = ayristir(argc, argv, { "--db" });
    if (a.konumlu.size() != 2)
        throw Hata { "order-state için ORDER ve STATE gerekli" };
    int siparis = 0;
    const std::string &no = a.konumlu[0];
    const auto r = std::from_chars(no.data(), no.data() + no.size(), siparis);
    // Order numbers must be positive integers; durumCoz accepts the state by number or name.
    if (r.ec != std::errc() || r.ptr != no.data() + no.size() || siparis <= 0)
        throw Hata { "geçersiz sipariş numarası: " + no };
    const auto durum = durumCoz(a.konumlu[1]);
    if (!durum)
        throw Hata { "geçersiz durum: " + a.konumlu[1] };
    const std::string db = metin(a, "--db", "tarnevooto.db");
    if (!std::filesystem::exists(db)) {
        std::cerr << "Veritabanı bulunamadı: " << db << std::endl;
        return 1;
    }
    // The storage's own connection: WAL, a busy time-out and one short write
    // transaction, so a running server only waits a moment.
    SqliteStorage s(db, 1);
    // The previous state, or nothing for an unknown order, which exits 1.
    const auto eski = s.siparisDurumuDegistir(siparis, *durum);
    if (!eski) {
        std::cerr << "Sipariş bulunamadı: " << siparis << std::endl;
        return 1;
    }
    std::cout << "sipariş " << siparis << ": " << durumAdi(*eski) << " -> " << durumAdi(*durum) << std::endl;
    return 0;
}

int teslimEt(int argc, char **argv)
{
    const Arguman a = ayristir(argc, argv, { "--db" });
    if (a.konumlu.size() != 2)
        throw Hata { "deliver için LINE ve QUANTITY gerekli" };
    int satir = 0;
    const std::string &no = a.konumlu[0];
    const auto r = std::from_chars(no.data(), no.data() + no.size(), satir);
    if (r.ec != std::errc() || r.ptr != no.data() + no.size() || satir <= 0)
        throw Hata { "geçersiz sipariş satırı: " + no };
    int miktar = 0;
    const std::string &m = a.konumlu[1];
    const auto rm = std::from_chars(m.data(), m.data() + m.size(), miktar);
    if (rm.ec != std::errc() || rm.ptr != m.data() + m.size() || miktar <= 0)
        throw Hata { "geçersiz miktar: " + m };
    const std::string db = metin(a, "--db", "tarnevooto.db");
    if (!std::filesystem::exists(db)) {
        std::cerr << "Veritabanı bulunamadı: " << db << std::endl;
        return 1;
    }
    SqliteStorage s(db, 1);
    const QDateTime simdi = QDateTime::currentDateTime();
    std::optional<Teslimat> t;
    try {
        // The date goes as a day count from 1899-12-30, so that day is 0 and the next 1; the time
        // as HH:mm:ss text.
        t = s.teslimEt(satir, miktar, int(QDate(1899, 12, 30).daysTo(simdi.date())),
                       simdi.time().toString(QStringLiteral("HH:mm:ss")).toStdString());
    } catch (const std::invalid_argument &e) {
        std::cerr << "Teslim edilemez: " << e.what() << std::endl;
        return 1;
    }
    // No result means no such order line.
    if (!t) {
        std::cerr << "Sipariş satırı bulunamadı: " << satir << std::endl;
        return 1;
    }
    std::cout << "satır " << satir << ": " << miktar << " teslim edildi, kalan " << t->kalan << "; fatura "
              << t->faturaNo << " (" << t->faturaIdno << ") " << tlBicimle(t->tutar) << " TL; sipariş " << t->siparis
              << ": " << durumAdi(t->eskiDurum) << " -> " << durumAdi(t->yeniDurum) << std::endl;
    return 0;
}

std::string simdiMetni()
{
    // Local time text stored with each notification.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// The database of a staff command; it must exist.
std::string veritabani(const Arguman &a)
{
    const std::string db = metin(a, "--db", "tarnevooto.db");
    // A runtime_error, not a Hata: a missing database exits 1 without the usage text.
    if (!std::filesystem::exists(db))
        throw std::runtime_error("Veritabanı bulunamadı: " + db);
    return db;
}

// Takes the flag out of the arguments; whether it was there.
bool bayrak(int &argc, char **argv, const char *ad)
{
    // Compacts argv in place, dropping every copy of the flag. E.g. "2 --clear --db x" leaves argc
    // 3 and "2 --db x". It must run before ayristir, which would take the next argument as the
    // flag's value.
    bool var = false;
    int j = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == ad)
            var = true;
        else
            argv[j++] = argv[i];
    }
    argc = j;
    return var;
}

// The largest picture file accepted, 4 MiB.
constexpr qint64 enBuyukResim = 4 * 1024 * 1024;

// The file's bytes when Qt reads it as a picture of that format.
std::string resimOku(const std::string &dosya, const QByteArray &bicim)
{
    // The file must open, stay under the cap, be identified as the wanted format and decode; the
    // raw bytes are stored unchanged.
    QFile f(QString::fromStdString(dosya));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Dosya açılamadı: " + dosya);
    if (f.size() > enBuyukResim)
        throw std::runtime_error("Dosya çok büyük (en çok 4 MiB): " + dosya);
    const QByteArray veri = f.readAll();
    QBuffer buf;
    buf.setData(veri);
    QImageReader r(&buf);
    if (r.format() != bicim || r.read().isNull())
        throw std::runtime_error("Dosya bir " + bicim.toUpper().toStdString() + " resmi değil: " + dosya);
    return std::string(veri.constData(), size_t(veri.size()));
}

int kayanYazi(int argc, char **argv)
{
    const Arguman a = ayristir(argc, argv, { "--db" });
    if (a.konumlu.size() != 1)
        throw Hata { "ticker için tek bir metin gerekli (boş metin kaldırır)" };
    // An empty text is allowed and removes the ticker; only the length is capped.
    if (a.konumlu[0].size() > 100000)
        throw Hata { "kayan yazı çok uzun (en çok 100.000 bayt)" };
    SqliteStorage s(veritabani(a), 1);
    s.kayanYaziYaz(a.konumlu[0]);
    std::cout << (a.konumlu[0].empty() ? std::string("kayan yazı kaldırıldı")
                                       : "kayan yazı: " + std::to_string(a.konumlu[0].size()) + " bayt")
              << std::endl;
    return 0;
}

int bannerKomutu(int argc, char **argv)
{
    // --clear is taken out first because it has no value.
    const bool temizle = bayrak(argc, argv, "--clear");
    const Arguman a = ayristir(argc, argv, { "--db" });
    if (a.konumlu.empty() || (a.konumlu[0] != "1" && a.konumlu[0] != "2" && a.konumlu[0] != "3"))
        throw Hata { "banner için 1, 2 ya da 3 gerekli" };
    if (a.konumlu.size() != (temizle ? 1u : 2u))
        throw Hata { "banner N FILE ya da banner N --clear" };
    // The first character is already checked to be 1, 2 or 3, so '2' - '0' gives 2.
    const int no = a.konumlu[0][0] - '0';
    // The corner and the top strip are GIFs, the bottom banner a bitmap.
    const std::string resim = temizle ? std::string() : resimOku(a.konumlu[1], no == 3 ? "bmp" : "gif");
    SqliteStorage s(veritabani(a), 1);
    s.bannerYaz(no, resim);
    if (temizle)
        std::cout << "banner " << no << " kaldırıldı" << std::endl;
    else
        std::cout << "banner " << no << ": " << resim.size() << " bayt" << std::endl;
    return 0;
}

int slaytKomutu(int argc, char **argv)
{
    const Arguman a = ayristir(argc, argv, { "--db" });
    const std::string alt = a.konumlu.empty() ? std::string() : a.konumlu[0];
    if (alt == "add") {
        if (a.konumlu.size() != 4)
            throw Hata { "slide add TITLE JPEGFILE ACTION (JPEGFILE - : resimsiz)" };
        // "-" adds the announcement without a picture.
        const std::string jpeg = a.konumlu[2] == "-" ? std::string() : resimOku(a.konumlu[2], "jpeg");
        SqliteStorage s(veritabani(a), 1);
        s.duyuruEkle(a.konumlu[1], a.konumlu[3], jpeg);
        // The number shown is that of the last entry duyurular returns.
        std::cout << "duyuru eklendi: " << s.duyurular().back().sira << std::endl;
        return 0;
    }
    if (alt == "remove") {
        int no = 0;
        const std::string &m = a.konumlu.size() == 2 ? a.konumlu[1] : std::string();
        const auto r = std::from_chars(m.data(), m.data() + m.size(), no);
        // Exactly one argument after remove, and all of it must parse as an integer.
        if (a.konumlu.size() != 2 || r.ec != std::errc() || r.ptr != m.data() + m.size())
            throw Hata { "slide remove N (N: slide list'in gösterdiği numara)" };
        SqliteStorage s(veritabani(a), 1);
        // False when no announcement has that number; exits 1.
        if (!s.duyuruSil(no)) {
            std::cerr << "Duyuru bulunamadı: " << no << std::endl;
            return 1;
        }
        std::cout << "duyuru " << no << " silindi" << std::endl;
        return 0;
    }
    // list takes no further arguments; any other form falls to the usage error.
    if (alt == "list" && a.konumlu.size() == 1) {
        SqliteStorage s(veritabani(a), 1);
        for (const Duyuru &d : s.duyurular())
            std::cout << d.sira << '\t' << d.baslik << '\t' << d.arama << '\t' << d.jpeg.size() << " bayt" << std::endl;
        return 0;
    }
    throw Hata { "slide add|remove|list" };
}

int gidenKutusu(int argc, char **argv)
{
    const bool sifreler = bayrak(argc, argv, "--show-passwords");
    const Arguman a = ayristir(argc, argv, { "--db" });
    if (!a.konumlu.empty())
        throw Hata { "beklenmeyen argüman: " + a.konumlu.front() };
    static const char *const adlar[]
        = { "Konu",     "Firma",    "Adres",   "Adres2",    "İlçe",  "Şehir", "Telefon",    "Fax",
            "Vergi D.", "Vergi No", "Yetkili", "Kullanıcı", "Şifre", "Mail",  "Kargo Ambar" };
    // Index 12 of the field names is the password, shown as stars unless --show-passwords was
    // given.
    constexpr size_t sifreAlani = 12;
    SqliteStorage s(veritabani(a), 1);
    for (const GidenPostaKaydi &k : s.gidenPostalar()) {
        std::cout << "#" << k.sirano << ' ' << k.zaman << ' ' << k.tur << " makine " << k.posta.makineId << " cari "
                  << (k.carino ? std::to_string(k.carino) + " " + k.cariKod : std::string("-")) << '\n';
        for (size_t i = 0; i < k.posta.alanlar.size(); ++i) {
            const std::string &v = k.posta.alanlar[i];
            // Empty fields are left out of the listing.
            if (v.empty())
                continue;
            std::cout << "  " << adlar[i] << ": " << (i == sifreAlani && !sifreler ? std::string("********") : v)
                      << '\n';
        }
        if (!k.posta.konu.empty())
            std::cout << "  Metin: " << k.posta.konu << '\n';
    }
    std::cout.flush();
    return 0;
}

int bildir(int argc, char **argv)
{
    const Arguman a = ayristir(argc, argv, { "--db" });
    if (a.konumlu.size() > 1)
        throw Hata { "notify en çok bir JSON değeri alır" };
    std::string arg = "null";
    if (!a.konumlu.empty()) {
        json::error_code ec;
        // Parsed and serialized again, so only valid JSON is stored, in boost.json's own form;
        // with no argument the stored value is null.
        const json::value v = json::parse(a.konumlu[0], ec);
        if (ec)
            throw Hata { "notify için geçersiz JSON: " + a.konumlu[0] };
        arg = json::serialize(v);
    }
    SqliteStorage s(veritabani(a), 1);
    // The notification number from the database; running servers deliver it, and this command does
    // not wait for them.
    const long long no = s.bildirimEkle(arg, simdiMetni());
    std::cout << "bildirim " << no << " yazıldı; çalışan sunucular en geç bir saniye içinde iletir" << std::endl;
    return 0;
}

} // namespace

int komutSatiri(int argc, char **argv)
{
    // No arguments or a first argument starting with "--" means serve. E.g. "prog" gives ilk 1 and
    // no arguments; "prog --port 1" passes both from index 1; "prog seed --items 5" passes from
    // index 2.
    std::string komut = argc > 1 ? argv[1] : "serve";
    int ilk = 2;
    if (komut.rfind("--", 0) == 0) {
        komut = "serve";
        ilk = 1;
    }
    if (argc <= 1)
        ilk = 1;
    try {
        if (komut == "help" || komut == "-h" || komut == "--help") {
            std::cout << kullanim;
            return 0;
        }
        if (komut == "serve")
            return serve(argc - ilk, argv + ilk);
        if (komut == "seed")
            return seed(argc - ilk, argv + ilk);
        if (komut == "register")
            return kaydet(argc - ilk, argv + ilk);
        if (komut == "order-state")
            return siparisDurumu(argc - ilk, argv + ilk);
        if (komut == "deliver")
            return teslimEt(argc - ilk, argv + ilk);
        if (komut == "notify")
            return bildir(argc - ilk, argv + ilk);
        if (komut == "ticker")
            return kayanYazi(argc - ilk, argv + ilk);
        if (komut == "banner")
            return bannerKomutu(argc - ilk, argv + ilk);
        if (komut == "slide")
            return slaytKomutu(argc - ilk, argv + ilk);
        if (komut == "outbox")
            return gidenKutusu(argc - ilk, argv + ilk);
        throw Hata { "bilinmeyen komut: " + komut };
    } catch (const Hata &h) {
        std::cerr << "tarnevooto-server: " << h.mesaj << "\n\n" << kullanim;
        return 2;
    } catch (const std::exception &e) {
        std::cerr << "tarnevooto-server: " << e.what() << std::endl;
        return 1;
    }
}

} // namespace appserver
