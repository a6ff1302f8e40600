/*
 * Holds the connection settings as an ordered list of name/value pairs and turns them into a wire
 * endpoint when a session is opened. open first drops any old session, then validates the settings
 * through endpoint and builds a WireSession with the current time-outs and identity. It stores
 * that session only once its handshake has succeeded, and close drops it. clone copies the
 * settings, time-outs and identity, but no session.
 */
#include "server/connection.h"

#include "platform/dongubekleme.h"

#include "platform/wire/wireerror.h"

#include <deployment.h>

Connection::Connection()
    : m_params({
        { QStringLiteral("ConnectionName"), QStringLiteral("DataSnapCONNECTION") },
        { QStringLiteral("DriverName"), QStringLiteral("DataSnap") },
        { QStringLiteral("CommunicationProtocol"),
          deployment::serverTls ? QStringLiteral("https") : QStringLiteral("tcp/ip") },
        { QStringLiteral("HostName"), QStringLiteral("localhost") },
        { QStringLiteral("Port"), QStringLiteral("9090") },
        { QStringLiteral("DatasnapContext"), QStringLiteral("datasnap/") },
        { QStringLiteral("DSProxyPort"), QStringLiteral("8090") },
        { QStringLiteral("Filters"), QStringLiteral("{}") },
        { QStringLiteral("LoginPrompt"), QStringLiteral("False") },
    })
{ }

Connection::~Connection() = default;

// Linear search over the ordered pairs; the first match wins, and a missing name yields a null
// QString.
QString Connection::param(const QString &name) const
{
    for (const auto &p : m_params)
        if (p.first == name)
            return p.second;
    return {};
}

// An existing name is overwritten in place, so it keeps its position; a new name is appended at
// the end.
void Connection::setParam(const QString &name, const QString &value)
{
    for (auto &p : m_params)
        if (p.first == name) {
            p.second = value;
            return;
        }
    m_params.append({ name, value });
}

std::unique_ptr<Connection> Connection::clone() const
{
    auto c = std::make_unique<Connection>();
    c->m_params = m_params;
    c->m_timeouts = m_timeouts;
    c->m_identity = m_identity;
    return c;
}

wire::Endpoint Connection::endpoint() const
{
    bool ok = false;
    const int port = param(QStringLiteral("Port")).trimmed().toInt(&ok);
    // A value such as "9090 " passes after trimming; "0", "70000" or "abc" throw before any
    // session is built.
    if (!ok || port <= 0 || port > 65535)
        throw wire::TransportError(QStringLiteral("Geçersiz sunucu portu: \"%1\"").arg(param(QStringLiteral("Port"))));
    const QString host = param(QStringLiteral("HostName")).trimmed();
    if (host.isEmpty())
        throw wire::TransportError(QStringLiteral("Sunucu adı boş"));
    // "https" is TLS; "http" and the design-time "tcp/ip" are plain HTTP.
    const bool tls
        = param(QStringLiteral("CommunicationProtocol")).trimmed().compare(QLatin1String("https"), Qt::CaseInsensitive)
        == 0;
    return { host.toStdString(), port, param(QStringLiteral("DatasnapContext")).toStdString(), tls };
}

void Connection::open()
{
    // The old session goes first, so a failed open leaves the connection closed, not still on the
    // previous session.
    close();
    auto s = std::make_unique<wire::WireSession>(endpoint(), m_timeouts, m_identity);
    // m_session is assigned only after this returns, so an exception from s->open() destroys s and
    // isOpen stays false.
    DonguyuCevirerekCalistir([&] { s->open(); });
    m_session = std::move(s);
}

void Connection::close()
{
    m_session.reset();
}

bool Connection::isOpen() const
{
    // Needs both a stored session and that session's own open state.
    return m_session && m_session->isOpen();
}
