#pragma once
// Starts an httplib server for a test on a free loopback port and waits, with
// a bound, until it accepts connections. A helper that cannot start its server
// throws with that reason, leaving no thread behind, instead of hanging or
// letting the test fail later for another one.

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

// Returns the port; `is` runs the server until stop() is called.
inline int loopbackDinle(httplib::Server &sunucu, std::thread &is, const char *kim,
                         std::chrono::milliseconds sinir = std::chrono::seconds(5))
{
    const int port = sunucu.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        throw std::runtime_error(std::string(kim) + ": no loopback port could be bound");
    is = std::thread([&sunucu] { sunucu.listen_after_bind(); });
    const auto son = std::chrono::steady_clock::now() + sinir;
    while (!sunucu.is_running()) {
        if (std::chrono::steady_clock::now() >= son) {
            sunucu.stop();
            is.join();
            throw std::runtime_error(std::string(kim) + ": the server did not start listening within "
                                     + std::to_string(sinir.count()) + " ms");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return port;
}
