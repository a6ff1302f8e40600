#pragma once
// The callback channel of docs/protocol.md: clients register, long-poll for
// invocations and post their results. Registrations live in memory only; a
// server restart forgets them and the clients register again.

#include <boost/json/value.hpp>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace appserver {

class SinirliSunucu;

struct GeriCagriAyari
{
    std::chrono::milliseconds bekletme { 25000 }; // a poll is held at most this long
    std::chrono::milliseconds unutma { 60000 }; // a registration without a poll this long is forgotten
    std::size_t enCokKayit = 64; // each may hold a server thread with its poll
    std::size_t enCokBekleyen = 16; // invocations queued per registration; the oldest go first
};

class GeriCagriMerkezi
{
public:
    explicit GeriCagriMerkezi(GeriCagriAyari ayar = {});

    // The registration's id; nothing when the table is full.
    std::optional<std::string> kaydet(const std::string &callbackId);

    struct Cagri
    {
        long long no = 0;
        std::string callbackId;
        boost::json::value arg;
    };
    enum class Durum { Bilinmiyor, Bos, Var };
    // Waits for the next invocation of the registration, at most the hold time.
    // Bos when none came (or the server stops, or a newer poll of the same
    // registration took over); Bilinmiyor for an id not (or no longer) known.
    Durum bekle(const std::string &istemci, Cagri &cagri);
    // False for an unknown registration or an invocation it was not given.
    bool sonuc(const std::string &istemci, long long no, const boost::json::value &sonuc);
    bool sil(const std::string &istemci);

    // Queues an invocation for every registration; how many it reached.
    std::size_t bildir(const boost::json::value &arg);
    // Wakes every held poll and answers new ones at once: the server stops.
    void durdur();

    std::size_t kayitSayisi();
    long long yanitlanan(); // results posted, over the server's life

private:
    using Saat = std::chrono::steady_clock;
    struct Kayit
    {
        std::string callbackId;
        Saat::time_point sonGorulme;
        int bekleyen = 0; // polls held now; such a registration is never forgotten
        unsigned nesil = 0; // the newest poll's; an older one gives way
        std::deque<Cagri> kuyruk;
        std::map<long long, bool> verilen; // invocations handed out, awaiting their result
    };
    void eskileriUnut(Saat::time_point simdi); // under m_kilit

    GeriCagriAyari m_ayar;
    std::mutex m_kilit;
    std::condition_variable m_uyan;
    std::map<std::string, Kayit> m_kayitlar;
    long long m_sonNo = 0;
    long long m_yanitlanan = 0;
    bool m_durdu = false;
};

// POST {context}callback/register, poll, result, unregister on the method port.
void geriCagriUclariniKur(SinirliSunucu &http, GeriCagriMerkezi &merkez);

} // namespace appserver
