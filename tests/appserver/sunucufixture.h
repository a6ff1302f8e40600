#pragma once
// A fresh copy of a small seeded database and an in-process server on free
// loopback ports per test; a raw HTTP client speaking the wire protocol.

#include "appserver/server.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

struct Cevap
{
    int status = 0;
    boost::json::value govde;
    std::string sinif() const; // error class, empty when none
};

class SunucuTesti : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Restarts the server with changed options (same database copy).
    void yenidenBaslat(const appserver::ServerOptions &o);

    std::unique_ptr<httplib::Client> istemci() const;
    std::string elSikis() const; // a new session id
    // A new session bound to the demo workstation's user (as a logged-in client
    // opens every operation); later calls use it.
    std::string baglan(const std::string &makine);
    // A session bound to a user who may act for the customer (a representative
    // is registered in this test's database copy when he has none): for calls
    // that are about the data, not about who may see it.
    std::string cariIcin(int carino);
    // One call in such a session; the test's own session stays as it was.
    Cevap cariCagir(int carino, const std::string &yontem, boost::json::array params);
    boost::json::array cariDegerler(int carino, const std::string &yontem, boost::json::array params);
    Cevap postJson(const std::string &yol, const std::string &govde, const std::string &oturum = {}) const;
    Cevap cagir(const std::string &yontem, boost::json::array params);
    // The values of a successful call; fails the test otherwise.
    boost::json::array degerler(const std::string &yontem, boost::json::array params);
    // The session record of a demo workstation, as BuyukGetir hands it out.
    boost::json::value kayit(const std::string &makine);

    static boost::json::array degerlerOf(const std::string &yontem, const Cevap &c);

    appserver::ServerOptions m_options;
    std::unique_ptr<appserver::Server> m_server;
    std::string m_oturum;
};

// Column index by name in a table value; -1 when absent.
int kolon(const boost::json::value &tablo, const std::string &ad);
const boost::json::array &satirlar(const boost::json::value &tablo);
