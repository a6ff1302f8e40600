#include "platform/wire/tlsistemci.h"

#include "platform/wire/wiresession.h"

#include <deployment.h>
#include <httplib.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <sys/mman.h>
#include <unistd.h>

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

bool pinnedTrusts(const std::vector<std::string> &derChain, const std::string &host)
{
    const std::string pem = pinnedCa();
    if (pem.empty() || derChain.empty())
        return false;
    CertStack chain(sk_X509_new_null());
    for (const std::string &der : derChain) {
        const auto *p = reinterpret_cast<const unsigned char *>(der.data());
        X509 *c = d2i_X509(nullptr, &p, long(der.size()));
        if (!c)
            return false;
        sk_X509_push(chain.get(), c);
    }
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    if (!store || !ctx || X509_STORE_CTX_init(ctx.get(), store.get(), sk_X509_value(chain.get(), 0), chain.get()) != 1)
        return false;
    X509_STORE_CTX_set0_trusted_stack(ctx.get(), pinnedFor(pem).anchors.get());
    X509_STORE_CTX_set_purpose(ctx.get(), X509_PURPOSE_SSL_SERVER);
    X509_VERIFY_PARAM *param = X509_STORE_CTX_get0_param(ctx.get());
    if (X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) != 1) {
        ERR_clear_error();
        X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
    }
    const bool ok = X509_verify_cert(ctx.get()) == 1;
    ERR_clear_error();
    return ok;
}

std::unique_ptr<httplib::Client> makeHttpClient(const Endpoint &endpoint)
{
    std::string host = endpoint.host;
    if (host.find(':') != std::string::npos && host.front() != '[')
        host = '[' + host + ']';
    return makeHttpClient((endpoint.tls ? "https://" : "http://") + host + ':' + std::to_string(endpoint.port));
}

} // namespace wire
