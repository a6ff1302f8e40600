/*
 * Fetches the machine's public address from the web root's "ip.php", retrying until a 2xx answer
 * arrives or the caller's continuation check says stop; the pause between tries is a sleep that
 * tests can swap under a mutex.
 */
#include "app/disip.h"

#include "app/common/webkoku.h"

#include "platform/wire/tlsistemci.h"

#include <httplib.h>

#include <QMutex>

#include <thread>

namespace {

QMutex kilit;
std::function<void(std::chrono::milliseconds)> bekleIs;

void bekle(std::chrono::milliseconds sure)
{
    // The wait function is copied under the lock and run outside it, so a long wait never holds
    // the lock that setBekle needs.
    std::function<void(std::chrono::milliseconds)> is;
    {
        QMutexLocker l(&kilit);
        is = bekleIs;
    }
    if (is)
        is(sure);
    else
        std::this_thread::sleep_for(sure);
}

bool sor(const HttpHedef &hedef, QString &cevap)
{
    const auto c = wire::makeHttpClient(hedef.sunucu);
    httplib::Client &istemci = *c;
    istemci.set_connection_timeout(disip::baglanmaSuresi);
    istemci.set_read_timeout(disip::okumaSuresi);
    istemci.set_write_timeout(disip::okumaSuresi);
    istemci.set_keep_alive(false);
    const httplib::Result r = istemci.Get(hedef.yol);
    // An error page is no address: it counts as a failure and is asked again.
    if (!r || r->status < 200 || r->status >= 300)
        return false;
    cevap = QString::fromUtf8(r->body).trimmed();
    return true;
}

} // namespace

void disip::setBekle(std::function<void(std::chrono::milliseconds)> is)
{
    QMutexLocker l(&kilit);
    bekleIs = std::move(is);
}

QString DisIpAl(const std::function<bool()> &devam)
{
    const HttpHedef hedef = HttpHedefAyir(WebKoku() + QStringLiteral("ip.php"));
    for (;;) {
        // The check runs before each request and again before each pause, so a stop is noticed
        // without waiting out either; with an empty devam the loop retries until it succeeds.
        if (devam && !devam())
            return {};
        QString cevap;
        if (sor(hedef, cevap))
            return cevap;
        if (devam && !devam())
            return {};
        bekle(disip::tekrarBekleme);
    }
}
