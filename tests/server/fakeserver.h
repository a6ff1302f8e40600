/*
 * Runs an httplib server on its own thread from construction to destruction, with two POST routes.
 * The handshake route counts each request and answers with handshakeBody and handshakeStatus. The
 * call route parses the request as a JSON object and answers with whatever onCall returns, or with
 * a default FakeReply when onCall is empty. Both routes append to the public record vectors under
 * one mutex; onCall is copied under that lock and run outside it, so a slow handler holds up no
 * other request.
 */
#pragma once
// A stand-in application server on a free loopback port: answers the
// handshake as configured, hands every call to a handler and records what
// the client sent.

#include "support/dinlemebekle.h"

#include <boost/json.hpp>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The default reply is status 200 with an empty values array.
struct FakeReply
{
    int status = 200;
    std::string body = R"({"values":[]})";
};

class FakeServer
{
public:
    using Handler = std::function<FakeReply(const boost::json::object &request)>;

    FakeServer()
    {
        m_server.set_keep_alive_timeout(1);
        // Allows up to 1000 requests on one kept-open connection. remotePorts then shows whether a
        // client reused a connection, since reused connections repeat the same port.
        m_server.set_keep_alive_max_count(1000);
        m_server.set_tcp_nodelay(true);
        m_server.Post("/datasnap/handshake", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(m_mutex);
            ++handshakes;
            handshakeBodies.push_back(boost::json::parse(req.body));
            remotePorts.push_back(req.remote_port);
            res.status = handshakeStatus;
            res.set_content(handshakeBody, "application/json");
        });
        m_server.Post("/datasnap/call", [this](const httplib::Request &req, httplib::Response &res) {
            Handler h;
            boost::json::object body;
            {
                std::lock_guard lock(m_mutex);
                body = boost::json::parse(req.body).as_object();
                calls.push_back(body);
                sessions.push_back(req.get_header_value("Tsm-Session"));
                remotePorts.push_back(req.remote_port);
                h = onCall;
            }
            // A default-constructed Handler means no handler was set, and the call gets the
            // default FakeReply.
            const FakeReply r = h ? h(body) : FakeReply {};
            res.status = r.status;
            res.set_content(r.body, "application/json");
        });
        // Both routes are registered before loopbackDinle is called, and port holds what it
        // returns.
        port = loopbackDinle(m_server, m_thread, "fake application server");
    }

    ~FakeServer()
    {
        // stop() comes before join(), because the listening thread returns only once the server
        // has stopped.
        m_server.stop();
        m_thread.join();
    }

    // How long an idle kept-open connection is kept; 0 closes it right after a reply.
    void keepAlive(time_t seconds) { m_server.set_keep_alive_timeout(seconds); }

    // Replies to every call with this body.
    void reply(std::string body, int status = 200)
    {
        std::lock_guard lock(m_mutex);
        // body is moved into the handler once; each call then copies it into a fresh FakeReply.
        onCall = [body = std::move(body), status](const boost::json::object &) { return FakeReply { status, body }; };
    }

    boost::json::object lastCall()
    {
        std::lock_guard lock(m_mutex);
        // Gives an empty object when no call has arrived yet, instead of failing on an empty
        // vector.
        return calls.empty() ? boost::json::object() : calls.back();
    }

    int port = -1;
    std::string handshakeBody = R"({"server":"TServerMethods1","protocol":1,"session":"oturum-1"})";
    int handshakeStatus = 200;
    Handler onCall;

    // The server's thread writes these records under m_mutex, one entry per request in arrival
    // order.
    int handshakes = 0;
    std::vector<boost::json::value> handshakeBodies;
    std::vector<boost::json::object> calls;
    std::vector<std::string> sessions;
    std::vector<int> remotePorts;

private:
    std::mutex m_mutex;
    httplib::Server m_server;
    std::thread m_thread;
};
