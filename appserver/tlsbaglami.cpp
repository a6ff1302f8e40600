/*
 * Builds one server TLS context from a PEM certificate chain and a PEM private key, and then runs
 * the handshake of each accepted connection against it. The constructor refuses a file that cannot
 * be read, holds no PEM item, or holds a key that does not match. The object owns the context and
 * frees it in the destructor. kabulEt only reads the context, creates a fresh SSL for each socket
 * and hands it to the caller through SslPtr.
 */
#include "appserver/tlsbaglami.h"

#include <openssl/err.h>
#include <openssl/pem.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace appserver {
namespace {

std::string opensslHatasi()
{
    // Takes the oldest queued OpenSSL error and clears the rest, so no later message picks up
    // errors left over from this one; an empty queue gives an empty suffix.
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0)
        return {};
    char metin[256];
    ERR_error_string_n(e, metin, sizeof metin);
    return std::string(" (") + metin + ")";
}

void okunabilir(const std::string &dosya, const char *ne)
{
    std::FILE *f = std::fopen(dosya.c_str(), "rb");
    if (!f)
        throw std::runtime_error(std::string(ne) + " dosyası okunamadı: " + dosya);
    std::fclose(f);
}

} // namespace

TlsBaglami::TlsBaglami(const std::string &sertifikaDosyasi, const std::string &anahtarDosyasi)
    : m_ctx(SSL_CTX_new(TLS_server_method()))
{
    // A constructor that throws runs no destructor, so the catch below frees the context itself;
    // SSL_CTX_free on a null context does nothing.
    try {
        if (!m_ctx)
            throw std::runtime_error("TLS bağlamı kurulamadı" + opensslHatasi());
        okunabilir(sertifikaDosyasi, "Sertifika");
        okunabilir(anahtarDosyasi, "Anahtar");
        SSL_CTX_set_min_proto_version(m_ctx, TLS1_2_VERSION);
        if (SSL_CTX_use_certificate_chain_file(m_ctx, sertifikaDosyasi.c_str()) != 1)
            throw std::runtime_error("Sertifika dosyasında PEM sertifika yok: " + sertifikaDosyasi + opensslHatasi());
        // Read apart from the context, so that a key of another certificate is told as such.
        std::FILE *f = std::fopen(anahtarDosyasi.c_str(), "rb");
        EVP_PKEY *anahtar = f ? PEM_read_PrivateKey(f, nullptr, nullptr, nullptr) : nullptr;
        if (f)
            std::fclose(f);
        if (!anahtar)
            throw std::runtime_error("Anahtar dosyasında PEM özel anahtar yok: " + anahtarDosyasi + opensslHatasi());
        // The context keeps its own reference to the key, so the local one is freed whether or not
        // the match succeeded.
        const bool uyar = SSL_CTX_use_PrivateKey(m_ctx, anahtar) == 1 && SSL_CTX_check_private_key(m_ctx) == 1;
        EVP_PKEY_free(anahtar);
        if (!uyar)
            throw std::runtime_error("Özel anahtar sertifikaya ait değil: " + anahtarDosyasi + opensslHatasi());
    } catch (...) {
        SSL_CTX_free(m_ctx);
        throw;
    }
    // A TLS write to a peer that has gone must fail, not end the server.
    std::signal(SIGPIPE, SIG_IGN);
}

TlsBaglami::~TlsBaglami()
{
    SSL_CTX_free(m_ctx);
}

TlsBaglami::Kabul TlsBaglami::kabulEt(int soket, time_t sure, SslPtr &ssl) const
{
    const timeval tv { sure, 0 };
    ::setsockopt(soket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(soket, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    ssl.reset(SSL_new(m_ctx));
    if (!ssl || SSL_set_fd(ssl.get(), soket) != 1) {
        ssl.reset();
        return Kabul::Basarisiz;
    }
    if (SSL_accept(ssl.get()) == 1)
        return Kabul::Tamam;
    // The error is only peeked at, then the whole queue is cleared, so a failed handshake leaves
    // nothing behind for the next error text on this thread.
    const bool duz = ERR_GET_REASON(ERR_peek_error()) == SSL_R_HTTP_REQUEST;
    ERR_clear_error();
    ssl.reset();
    return duz ? Kabul::DuzHttp : Kabul::Basarisiz;
}

} // namespace appserver
