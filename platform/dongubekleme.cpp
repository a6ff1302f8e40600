/*
 * Keeps the main thread's event loop turning while work runs or time passes, and records whether
 * such a wait is in progress. Both waits run a local QEventLoop that excludes user input, with a
 * scoped guard that counts nested waits in a main-thread-only counter. DonguBeklemesiSuruyor reads
 * that counter, and only on the main thread.
 */
#include "platform/dongubekleme.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <exception>
#include <thread>

namespace {

// A wait started inside another wait's loop raises this to 2, and it falls back as each one ends.
int derinlik = 0; // main thread only

bool anaIsParcacigi()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no loop to turn, so this returns false and both waits
    // fall back to blocking.
    return app && QThread::currentThread() == app->thread();
}

// The guard lowers the count even if exec leaves through an exception.
struct Derinlik
{
    Derinlik() { ++derinlik; }
    ~Derinlik() { --derinlik; }
};

} // namespace

void DonguyuCevirerekCalistir(const std::function<void()> &is)
{
    if (!anaIsParcacigi()) {
        is();
        return;
    }
    QEventLoop dongu;
    std::exception_ptr hata;
    // The loop quits through its own queue, so a helper that ends before
    // exec() starts is not lost.
    std::thread yardimci([&] {
        try {
            is();
        } catch (...) {
            // The exception is stored and raised again on the main thread after the helper ends.
            hata = std::current_exception();
        }
        QMetaObject::invokeMethod(&dongu, &QEventLoop::quit, Qt::QueuedConnection);
    });
    {
        const Derinlik d;
        dongu.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The helper captures hata and dongu by reference, so it is joined before either goes out of
    // scope or is rethrown.
    yardimci.join();
    if (hata)
        std::rethrow_exception(hata);
}

void DonguyuCevirerekBekle(std::chrono::milliseconds sure)
{
    if (!anaIsParcacigi()) {
        std::this_thread::sleep_for(sure);
        return;
    }
    QEventLoop dongu;
    QTimer::singleShot(sure, &dongu, &QEventLoop::quit);
    const Derinlik d;
    dongu.exec(QEventLoop::ExcludeUserInputEvents);
}

bool DonguBeklemesiSuruyor()
{
    return anaIsParcacigi() && derinlik > 0;
}
