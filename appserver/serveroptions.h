#pragma once
// Everything the reference server can be told at start.

#include <chrono>
#include <string>

namespace appserver {

struct ServerOptions
{
    std::string database = "tarnevooto.db";
    std::string address = "127.0.0.1";
    int port = 9090; // 0: any free port
    int webPort = 8080; // 0: any free port
    int clientVersion = 6;
    int threads = 8; // database connections
    size_t connections = 256; // client connections served at once
    // Both set: the remote methods and the web pages are served over TLS
    // with this certificate chain and key (PEM files).
    std::string tlsCert, tlsKey;
    int keepAliveSeconds = 2; // short, because stopping waits for idle keep-alive connections
    std::chrono::milliseconds sessionIdle = std::chrono::minutes(30);
    size_t sessionCap = 10000;
    // The callback channel: a poll is held at most callbackHold, a registration
    // that has not polled for callbackForget is dropped; each registration may
    // hold a server thread, so their number is bounded and the pool grows by it.
    std::chrono::milliseconds callbackHold = std::chrono::seconds(25);
    std::chrono::milliseconds callbackForget = std::chrono::seconds(60);
    size_t callbackCap = 64;
    // How often the table of notifications (bildirim) is looked at.
    std::chrono::milliseconds notifyInterval = std::chrono::seconds(1);
};

} // namespace appserver
