#include "promo/tgeribildirim.h"

#include "platform/wire/gericagrikanali.h"
#include "server/connection.h"

#include <QCoreApplication>
#include <QPointer>

TGeriBildirim::TGeriBildirim(const Connection &bagc, std::function<void()> GeriBildirimAlQue, QObject *parent)
    : QObject(parent)
    , m_yenile(std::move(GeriBildirimAlQue))
    , m_ben(this)
{
    try {
        m_kanal = std::make_unique<wire::GeriCagriKanali>(
            bagc.endpoint(), [this](const boost::json::value &arg) { return Execute(arg); });
    } catch (const std::exception &) {
        // No host or port to reach: the window works without notifications.
    }
}

TGeriBildirim::~TGeriBildirim()
{
    // Unregisters; once this returns Execute is not called any more.
    m_kanal.reset();
}

boost::json::value TGeriBildirim::Execute(const boost::json::value &)
{
    // The guard was made on the UI thread with this object and is read there only;
    // a refresh still queued when the window goes is dropped.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard = m_ben] {
            if (guard && guard->m_yenile)
                guard->m_yenile();
        },
        Qt::QueuedConnection);
    return true;
}
