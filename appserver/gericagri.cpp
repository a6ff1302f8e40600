/*
 * Runs a long-poll callback channel over HTTP. A client registers a callbackId and receives a
 * random client id. It polls, blocking up to the configured time until bildir queues a
 * notification, then reports the result of each delivered invocation, and finally unregisters. All
 * registrations live in m_kayitlar under m_kilit, and m_uyan wakes waiting polls after each
 * change. Idle registrations are dropped lazily by eskileriUnut at the start of most calls. The
 * JSON handlers map each outcome to a reply or to an RpcError response.
 */
#include "appserver/gericagri.h"

#include "appserver/rpcendpoint.h"
#include "appserver/rpcerror.h"
#include "appserver/sinirlisunucu.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <random>

namespace json = boost::json;

namespace appserver {
namespace {

constexpr const char *kanalAdi = "TarnevoOto";
// Byte limit for every text field read through metinAlan: channel, managerId, callbackId and
// client.
constexpr std::size_t enUzunKimlik = 200;
constexpr std::size_t enCokVerilen = 64; // invocations awaiting a result per registration

// Returns 32 lowercase hex digits built from two 64-bit outputs, low nibble first. The engine is
// per thread and seeded once from eight random_device words, so concurrent registrations share no
// generator state.
std::string rastgeleKimlik()
{
    static thread_local std::mt19937_64 gen { [] {
        std::random_device rd;
        std::seed_seq seq { rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd() };
        return std::mt19937_64(seq);
    }() };
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (int w = 0; w < 2; ++w) {
        std::uint64_t v = gen();
        for (int i = 0; i < 16; ++i, v >>= 4)
            id.push_back(hex[v & 15]);
    }
    return id;
}

} // namespace

GeriCagriMerkezi::GeriCagriMerkezi(GeriCagriAyari ayar)
    : m_ayar(ayar)
{ }

// Caller must hold m_kilit. Drops registrations that have no poll in progress and were last active
// longer ago than m_ayar.unutma. A registration with bekleyen > 0 is kept however old it is.
void GeriCagriMerkezi::eskileriUnut(Saat::time_point simdi)
{
    for (auto it = m_kayitlar.begin(); it != m_kayitlar.end();) {
        if (it->second.bekleyen == 0 && simdi - it->second.sonGorulme > m_ayar.unutma)
            it = m_kayitlar.erase(it);
        else
            ++it;
    }
}

std::optional<std::string> GeriCagriMerkezi::kaydet(const std::string &callbackId)
{
    const auto simdi = Saat::now();
    std::lock_guard l(m_kilit);
    eskileriUnut(simdi);
    // A client registers again after a failed poll: its former registration
    // would only collect invocations nobody fetches.
    for (auto it = m_kayitlar.begin(); it != m_kayitlar.end();) {
        if (it->second.callbackId == callbackId)
            it = m_kayitlar.erase(it);
        else
            ++it;
    }
    m_uyan.notify_all(); // a poll of a dropped registration returns
    // The limit is checked only after stale and same-callbackId entries are removed, so a client
    // that registers again is not refused because of its own old entry. When the table is full,
    // the old entry is still gone, and nullopt makes the endpoint answer 503.
    if (m_kayitlar.size() >= m_ayar.enCokKayit)
        return std::nullopt;
    std::string id = rastgeleKimlik();
    Kayit &k = m_kayitlar[id];
    k.callbackId = callbackId;
    k.sonGorulme = simdi;
    return id;
}

GeriCagriMerkezi::Durum GeriCagriMerkezi::bekle(const std::string &istemci, Cagri &cagri)
{
    const auto simdi = Saat::now();
    std::unique_lock l(m_kilit);
    eskileriUnut(simdi);
    auto it = m_kayitlar.find(istemci);
    if (it == m_kayitlar.end())
        return Durum::Bilinmiyor;
    // Each poll takes a new generation. An earlier poll of the same client wakes on the notify,
    // finds its nesil outdated and returns Bos, so only the newest poll takes queued calls.
    const unsigned nesil = ++it->second.nesil;
    m_uyan.notify_all(); // an older poll of the same registration gives way
    // While this is above zero, eskileriUnut keeps the registration even after unutma has passed.
    ++it->second.bekleyen;
    it->second.sonGorulme = simdi;
    const auto son = simdi + m_ayar.bekletme;
    Durum d = Durum::Bos;
    for (;;) {
        it = m_kayitlar.find(istemci); // unregistered meanwhile: the iterator would dangle
        if (it == m_kayitlar.end() || it->second.nesil != nesil || m_durdu)
            break;
        Kayit &k = it->second;
        if (!k.kuyruk.empty()) {
            cagri = std::move(k.kuyruk.front());
            k.kuyruk.pop_front();
            // Recorded as delivered, so that sonuc accepts exactly one result for this number.
            k.verilen[cagri.no] = true;
            while (k.verilen.size() > enCokVerilen)
                k.verilen.erase(k.verilen.begin());
            d = Durum::Var;
            break;
        }
        // wait_until can return early on any notify; the loop then rechecks the registration,
        // generation, stop flag and queue, and it ends without a call only at the deadline.
        if (Saat::now() >= son)
            break;
        m_uyan.wait_until(l, son);
    }
    // Looked up again because the entry may have been removed while waiting; in that case the poll
    // still returns Bos, not Bilinmiyor.
    it = m_kayitlar.find(istemci);
    if (it != m_kayitlar.end()) {
        --it->second.bekleyen;
        it->second.sonGorulme = Saat::now();
    }
    return d;
}

// The result value is ignored. The call succeeds only for a number that bekle handed to this
// client and that has not been answered yet, so a repeated or unknown number returns false.
bool GeriCagriMerkezi::sonuc(const std::string &istemci, long long no, const json::value &)
{
    std::lock_guard l(m_kilit);
    const auto it = m_kayitlar.find(istemci);
    if (it == m_kayitlar.end() || it->second.verilen.erase(no) == 0)
        return false;
    it->second.sonGorulme = Saat::now();
    ++m_yanitlanan;
    return true;
}

bool GeriCagriMerkezi::sil(const std::string &istemci)
{
    std::lock_guard l(m_kilit);
    const bool vardi = m_kayitlar.erase(istemci) > 0;
    // Wakes a poll blocked on this client so that it returns Bos at once.
    m_uyan.notify_all();
    return vardi;
}

std::size_t GeriCagriMerkezi::bildir(const json::value &arg)
{
    const auto simdi = Saat::now();
    std::lock_guard l(m_kilit);
    eskileriUnut(simdi);
    for (auto &[id, k] : m_kayitlar) {
        // Each registration gets its own number from m_sonNo. With two registrations and m_sonNo
        // at 10, they receive 11 and 12.
        k.kuyruk.push_back(Cagri { ++m_sonNo, k.callbackId, arg });
        // A notification only says "load again": the newest ones are enough.
        while (k.kuyruk.size() > m_ayar.enCokBekleyen)
            k.kuyruk.pop_front();
    }
    m_uyan.notify_all();
    return m_kayitlar.size();
}

// From now on bekle returns Bos without waiting, because its loop checks m_durdu before the queue;
// nothing clears the flag.
void GeriCagriMerkezi::durdur()
{
    std::lock_guard l(m_kilit);
    m_durdu = true;
    m_uyan.notify_all();
}

std::size_t GeriCagriMerkezi::kayitSayisi()
{
    std::lock_guard l(m_kilit);
    eskileriUnut(Saat::now());
    return m_kayitlar.size();
}

long long GeriCagriMerkezi::yanitlanan()
{
    std::lock_guard l(m_kilit);
    return m_yanitlanan;
}

namespace {

// Any body that is not a JSON object becomes a protocol RpcError.
json::object nesne(const std::string &govde)
{
    json::error_code ec;
    json::value v = json::parse(govde, ec);
    if (ec || !v.is_object())
        throw RpcError::protocol("İstek gövdesi bir JSON nesnesi olmalıdır");
    return std::move(v.get_object());
}

// A missing field, a non-string, an empty string or one longer than enUzunKimlik bytes all raise
// the same protocol error.
std::string metinAlan(const json::object &o, const char *ad)
{
    const json::value *v = o.if_contains(ad);
    if (!v || !v->is_string() || v->get_string().empty() || v->get_string().size() > enUzunKimlik)
        throw RpcError::protocol(std::string("\"") + ad + "\" alanı eksik ya da geçersiz");
    return std::string(v->get_string());
}

RpcError bilinmeyenKayit()
{
    return RpcError(404, "ECallbackError", "Geri çağrı kaydı bilinmiyor ya da süresi doldu");
}

// The returned value is serialized as the JSON response. An RpcError keeps its own status and
// class, and any other std::exception becomes a 500 EServerError.
template<class F> SinirliSunucu::GovdeliIsleyici korumali(F f)
{
    return [f](const httplib::Request &, const std::string &govde, httplib::Response &res) {
        try {
            res.set_content(json::serialize(f(nesne(govde))), "application/json");
        } catch (const RpcError &e) {
            rpcHatasiYaz(res, e.status(), e.errorClass(), e.what());
        } catch (const std::exception &e) {
            rpcHatasiYaz(res, 500, "EServerError", std::string("Sunucu hatası: ") + e.what());
        }
    };
}

} // namespace

void geriCagriUclariniKur(SinirliSunucu &http, GeriCagriMerkezi &merkez)
{
    // merkez is captured by reference, so it must outlive the server's handlers. managerId is
    // checked but its value is not used.
    http.postEkle("/datasnap/callback/register", korumali([&merkez](const json::object &o) {
                      if (metinAlan(o, "channel") != kanalAdi)
                          throw RpcError::protocol(std::string("Bilinmeyen kanal; bu sunucunun kanalı: ") + kanalAdi);
                      metinAlan(o, "managerId");
                      const auto id = merkez.kaydet(metinAlan(o, "callbackId"));
                      if (!id)
                          throw RpcError(503, "EServerError", "Geri çağrı kayıtları dolu; biraz sonra yeniden deneyin");
                      return json::value { { "client", *id } };
                  }));
    http.postEkle("/datasnap/callback/poll", korumali([&merkez](const json::object &o) {
                      GeriCagriMerkezi::Cagri c;
                      switch (merkez.bekle(metinAlan(o, "client"), c)) {
                      case GeriCagriMerkezi::Durum::Bilinmiyor:
                          throw bilinmeyenKayit();
                      // Bos covers a timeout, a newer poll, a stop or a removed registration, and
                      // all are answered with invocation null.
                      case GeriCagriMerkezi::Durum::Bos:
                          return json::value { { "invocation", nullptr } };
                      case GeriCagriMerkezi::Durum::Var:
                          break;
                      }
                      return json::value { { "invocation", c.no }, { "callbackId", c.callbackId }, { "arg", c.arg } };
                  }));
    http.postEkle("/datasnap/callback/result", korumali([&merkez](const json::object &o) {
                      const json::value *no = o.if_contains("invocation");
                      // Only values held as int64 pass, so 5.0 or a number above the int64 range
                      // is rejected.
                      if (!no || !no->is_int64())
                          throw RpcError::protocol("\"invocation\" alanı eksik ya da tamsayı değil");
                      const json::value *sonuc = o.if_contains("result");
                      // A missing result is passed on as JSON null.
                      if (!merkez.sonuc(metinAlan(o, "client"), no->get_int64(), sonuc ? *sonuc : json::value()))
                          throw bilinmeyenKayit();
                      return json::value(json::object());
                  }));
    http.postEkle("/datasnap/callback/unregister", korumali([&merkez](const json::object &o) {
                      if (!merkez.sil(metinAlan(o, "client")))
                          throw bilinmeyenKayit();
                      return json::value(json::object());
                  }));
}

} // namespace appserver
