#pragma once
// The reference application server in one object: the remote-method port and the
// web port, both on cpp-httplib thread pools, over one SQLite database.
//
//   appserver::Server s;
//   s.start(options);           // binds, serves on background threads
//   ... s.port(), s.webPort() ...
//   s.stop();

#include "appserver/serveroptions.h"

#include <boost/json/value.hpp>

#include <cstddef>
#include <memory>

namespace appserver {

class YontemKatalogu;

class Server
{
public:
    Server();
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Throws std::runtime_error when the database cannot be opened or a port cannot be bound.
    void start(const ServerOptions &options);
    void stop();
    int port() const;
    int webPort() const;
    // The method table, for handlers added later.
    YontemKatalogu &katalog();
    // Invokes every registered callback with `arg` (what the notify command
    // does through the database); the number of registrations reached, 0 when
    // not running.
    std::size_t bildir(const boost::json::value &arg);
    std::size_t geriCagriKayitlari() const;
    long long geriCagriYanitlari() const; // results the clients posted since the start

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace appserver
