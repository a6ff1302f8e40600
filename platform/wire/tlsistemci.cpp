#include "platform/wire/tlsistemci.h"

#include "platform/wire/wiresession.h"

#include <deployment.h>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <csignal>
#include <map>

#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace wire {
namespace {

struct StackFree
{
    void operator()(STACK_OF(X509) * s) const { sk_X509_pop_free(s, X509_free); }
};
using CertStack = std::unique_ptr<STACK_OF(X509), StackFree>;

std::mutex lock;
std::string pinned; // empty: the deployment's

struct Pinned
{
    CertStack anchors; // empty when the PEM holds no certificate: it trusts nothing
    // The same PEM as a file the library can load in place of the system's
    // store, which it would otherwise read (some 20 ms) for every client.
    std::string file;
};
// Parsed once per distinct PEM and kept for the process: a client's context
// points at its stack for as long as the client lives.
std::map<std::string, Pinned, std::less<>> parsed;

const Pinned &pinnedFor(const std::string &pem)
{
    std::lock_guard l(lock);
    auto it = parsed.find(pem);
    if (it == parsed.end()) {
        Pinned p { CertStack(sk_X509_new_null()), {} };
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())), BIO_free);
        while (X509 *c = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr))
            sk_X509_push(p.anchors.get(), c);
        ERR_clear_error(); // the end of the PEM reads as an error
        const int fd = memfd_create("tarnevo-ca", MFD_CLOEXEC);
        if (fd >= 0 && ::write(fd, pem.data(), pem.size()) == ssize_t(pem.size()))
            p.file = "/proc/self/fd/" + std::to_string(fd);
        else if (fd >= 0)
            ::close(fd);
        it = parsed.emplace(pem, std::move(p)).first;
    }
    return it->second;
}

// Replaces the chain check, so that the pinned certificates are the only trust
// anchors whatever the library has loaded into the context's store.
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
        if (!pem.empty()) {
            const Pinned &p = pinnedFor(pem);
            if (!p.file.empty())
                c->set_ca_cert_path(p.file);
            SSL_CTX_set_cert_verify_callback(ctx, verifyAgainstPinned, p.anchors.get());
        }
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
