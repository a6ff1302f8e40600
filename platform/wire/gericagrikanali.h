#pragma once
// The client's end of the callback channel (docs/protocol.md): on a thread and
// an HTTP connection of its own it registers, long-polls, runs the handler for
// each invocation and posts the handler's answer back. A failed poll or
// registration is retried after a back-off of 2 s, doubling up to 30 s, with a
// new registration under the same callback id. Destroying it unregisters and
// stops within a bounded time.
//
//   wire::GeriCagriKanali kanal(endpoint, [](const boost::json::value &arg) {
//       QMetaObject::invokeMethod(window, "yenile", Qt::QueuedConnection);
//       return boost::json::value(true);
//   });

#include "platform/wire/wiresession.h"

#include <boost/json/value.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace wire {

struct GeriCagriAyari
{
    std::string kanal = "TarnevoOto";
    std::string yonetici = "TarnevoOtoId";
    std::string geriCagriId; // empty: a random one
    std::chrono::milliseconds ilkBekleme { 2000 }; // back-off after the first failure
    std::chrono::milliseconds enUzunBekleme { 30000 };
    std::chrono::milliseconds baglanma { 3000 };
    std::chrono::milliseconds okuma { 35000 }; // a poll is held up to 25 s by the server
    std::chrono::milliseconds durma { 3000 }; // how long the destructor waits for the thread
    // Told each back-off before it is waited, on the channel's thread.
    std::function<void(std::chrono::milliseconds)> beklerken;
};

class GeriCagriKanali
{
public:
    // Runs on the channel's thread; its value is posted as the result. An
    // exception posts false.
    using Isleyici = std::function<boost::json::value(const boost::json::value &arg)>;

    // Starts at once.
    GeriCagriKanali(Endpoint endpoint, Isleyici isleyici, GeriCagriAyari ayar = {});
    ~GeriCagriKanali();
    GeriCagriKanali(const GeriCagriKanali &) = delete;
    GeriCagriKanali &operator=(const GeriCagriKanali &) = delete;

    // Unregisters and stops; the handler is not called once this returns.
    // Returns false when the thread did not end within the stop time (it is
    // left to finish on its own, never touching this object).
    bool durdur();

    const std::string &geriCagriId() const;
    // What the thread has done so far (tests and diagnostics).
    bool kayitli() const;
    int kayitSayisi() const; // successful registrations
    int basarisizlik() const; // failed registrations and polls in a row now
    std::chrono::milliseconds sonBekleme() const; // the latest back-off waited

private:
    struct Durum;
    std::shared_ptr<Durum> d;
};

} // namespace wire
