#include "platform/wire/tlsistemci.h"

#include "platform/wire/wiresession.h"

#include <deployment.h>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <csignal>
#include <map>
#include <mutex>

namespace wire {
namespace {

struct StackFree
{
    void operator()(STACK_OF(X509) * s) const { sk_X509_pop_free(s, X509_free); }
};
using CertStack = std::unique_ptr<STACK_OF(X509), StackFree>;

std::mutex lock;
std::string pinned; // empty: the deployment's
// Parsed once per distinct PEM and kept for the process: a client's context
// points at its stack for as long as the client lives.
std::map<std::string, CertStack, std::less<>> parsed;

// An empty stack when the PEM holds no certificate: it trusts nothing.
STACK_OF(X509) * certificates(const std::string &pem)
{
    std::lock_guard l(lock);
    auto it = parsed.find(pem);
    if (it == parsed.end()) {
        CertStack s(sk_X509_new_null());
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())), BIO_free);
        while (X509 *c = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr))
            sk_X509_push(s.get(), c);
        ERR_clear_error(); // the end of the PEM reads as an error
        it = parsed.emplace(pem, std::move(s)).first;
    }
    return it->second.get();
}

// Replaces the chain check: the library loads the system's store into the
// context, so a pinned certificate must be the only trust anchor here.
int verifyAgainstPinned(X509_STORE_CTX *ctx, void *arg)
{
    X509_STORE_CTX_set0_trusted_stack(ctx, static_cast<STACK_OF(X509) *>(arg));
    return X509_verify_cert(ctx);
}

} // namespace

std::string pinnedCa()
{
    std::lock_guard l(lock);
    return pinned.empty() ? std::string(deployment::serverCaPem) : pinned;
}

void setPinnedCa(std::string pem)
{
    std::lock_guard l(lock);
    pinned = std::move(pem);
}

std::unique_ptr<httplib::Client> makeHttpClient(const std::string &schemeHostPort)
{
    auto c = std::make_unique<httplib::Client>(schemeHostPort);
    if (SSL_CTX *ctx = c->ssl_context()) {
        // A TLS write to a server that has gone must fail, not end the program.
        static std::once_flag sigpipe;
        std::call_once(sigpipe, [] { std::signal(SIGPIPE, SIG_IGN); });
        c->enable_server_certificate_verification(true);
        const std::string pem = pinnedCa();
        if (!pem.empty())
            SSL_CTX_set_cert_verify_callback(ctx, verifyAgainstPinned, certificates(pem));
    }
    return c;
}

std::unique_ptr<httplib::Client> makeHttpClient(const Endpoint &endpoint)
{
    std::string host = endpoint.host;
    if (host.find(':') != std::string::npos && host.front() != '[')
        host = '[' + host + ']';
    return makeHttpClient((endpoint.tls ? "https://" : "http://") + host + ':' + std::to_string(endpoint.port));
}

} // namespace wire
