#pragma once
// The notification callback: registered on the callback channel with the main
// connection's host and port, it answers every invocation with true and only
// queues the refresh to the UI thread. Reconnecting is the channel's business
// and says nothing. Destroying it unregisters.

#include <boost/json/value.hpp>

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class Connection;
namespace wire {
class GeriCagriKanali;
}

class TGeriBildirim : public QObject
{
    Q_OBJECT
public:
    // `GeriBildirimAlQue` runs on the UI thread, once per notification.
    TGeriBildirim(const Connection &bagc, std::function<void()> GeriBildirimAlQue, QObject *parent = nullptr);
    ~TGeriBildirim() override;

    // The channel's thread: queues the refresh, ignores the argument.
    boost::json::value Execute(const boost::json::value &arg);

    // Null when the connection gives no usable address (nothing to register at).
    wire::GeriCagriKanali *kanal() const { return m_kanal.get(); }

private:
    std::function<void()> m_yenile;
    QPointer<TGeriBildirim> m_ben;
    std::unique_ptr<wire::GeriCagriKanali> m_kanal;
};
