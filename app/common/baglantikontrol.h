#pragma once
// The connection check that precedes every remote operation.

#include <QString>

#include <chrono>
#include <functional>

class Connection;

// Closes the connection, then tries to open it at most 11 times, closing it
// again and waiting 500 ms after every failed attempt (the last one too). When
// every attempt failed and show is set, "Bağlantı Kurulamıyor Lütfen Tekrar
// Deneyin ...!" is shown once, on the UI thread; when TLS failed, its own text
// instead, and a refused certificate is not tried again. Never throws.
bool BaglantiKontrol(Connection &baglanti, bool show);

// One user action shows the connection message at most once. While an object
// of this kind lives on a thread (the UI thread for an action, a worker for a
// background run of several loads), the first failed check there runs as
// usual; every later check of the same action on that thread tries once,
// without the waits and without the message, since the server has just been
// found unreachable. Checks on other threads are not affected. Nested scopes
// belong to the outermost one.
class BaglantiEylemi
{
public:
    BaglantiEylemi();
    ~BaglantiEylemi();
    BaglantiEylemi(const BaglantiEylemi &) = delete;
    BaglantiEylemi &operator=(const BaglantiEylemi &) = delete;
};

namespace baglantikontrol {

inline constexpr int denemeSayisi = 11;
inline constexpr std::chrono::milliseconds bekleme { 500 };
inline constexpr char mesaj[] = "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!";

// The wait between attempts; empty restores sleeping the thread.
void setBekle(std::function<void(std::chrono::milliseconds)> bekle);
// Shows the failure message; called on the UI thread. The application installs
// its message dialog here; empty restores the default (a warning on stderr).
void setMesajGoster(std::function<void(const QString &)> goster);

} // namespace baglantikontrol
