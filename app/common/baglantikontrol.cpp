#include "app/common/baglantikontrol.h"

#include "platform/dongubekleme.h"
#include "platform/wire/wireerror.h"
#include "server/connection.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>

namespace {

std::mutex kilit;
std::function<void(std::chrono::milliseconds)> bekleIslevi;
std::function<void(const QString &)> mesajIslevi;

void bekle(std::chrono::milliseconds ms)
{
    std::function<void(std::chrono::milliseconds)> f;
    {
        std::lock_guard l(kilit);
        f = bekleIslevi;
    }
    if (f)
        f(ms);
    else
        DonguyuCevirerekBekle(ms);
}

void goster(const QString &metin)
{
    std::function<void(const QString &)> f;
    {
        std::lock_guard l(kilit);
        f = mesajIslevi;
    }
    try {
        if (f)
            f(metin);
        else
            qWarning("%s", qUtf8Printable(metin));
    } catch (...) {
        // A failing dialog must not take the caller down.
    }
}

// The current action of this thread: how deep its scopes are nested and
// whether one of its checks has failed.
thread_local int eylemDerinligi = 0;
thread_local bool eylemBasarisiz = false;
thread_local bool eylemMesajVerdi = false;

void kapat(Connection &b) noexcept
{
    try {
        b.close();
    } catch (...) { }
}

} // namespace

namespace baglantikontrol {

void setBekle(std::function<void(std::chrono::milliseconds)> f)
{
    std::lock_guard l(kilit);
    bekleIslevi = std::move(f);
}

void setMesajGoster(std::function<void(const QString &)> f)
{
    std::lock_guard l(kilit);
    mesajIslevi = std::move(f);
}

} // namespace baglantikontrol

BaglantiEylemi::BaglantiEylemi()
{
    if (eylemDerinligi++ == 0)
        eylemBasarisiz = eylemMesajVerdi = false;
}

BaglantiEylemi::~BaglantiEylemi()
{
    --eylemDerinligi;
}

bool BaglantiKontrol(Connection &baglanti, bool show)
{
    using namespace baglantikontrol;
    const bool eylemde = eylemDerinligi > 0;
    const bool tekDeneme = eylemde && eylemBasarisiz;
    kapat(baglanti);
    QString tlsMetni; // a TLS failure says so instead of the general text
    bool sertifika = false;
    for (int deneme = 0; deneme < (tekDeneme ? 1 : denemeSayisi); ++deneme) {
        try {
            baglanti.open();
            if (baglanti.isOpen())
                return true;
        } catch (const wire::SecureChannelError &e) {
            tlsMetni = e.text();
            sertifika = e.certificateRefused();
        } catch (...) {
            // Every failure counts as one failed attempt.
        }
        kapat(baglanti);
        // A refused certificate stays refused: asking again only delays the message.
        if (tekDeneme || sertifika)
            break;
        try {
            bekle(bekleme);
        } catch (...) { }
    }
    if (eylemde) {
        eylemBasarisiz = true;
        if (show && eylemMesajVerdi)
            return false;
        eylemMesajVerdi = eylemMesajVerdi || show;
    }
    if (show) {
        const QString metin = tlsMetni.isEmpty() ? QString::fromUtf8(mesaj) : tlsMetni;
        QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() != app->thread())
            QMetaObject::invokeMethod(
                app, [metin] { goster(metin); }, Qt::QueuedConnection);
        else
            goster(metin);
    }
    return false;
}
