#pragma once
// The server's side of TLS: a context made from a certificate chain and its
// private key (PEM files), and the handshake of one accepted connection.

#include <openssl/ssl.h>

#include <ctime>
#include <memory>
#include <string>

namespace appserver {

struct SslFree
{
    void operator()(SSL *s) const { SSL_free(s); }
};
using SslPtr = std::unique_ptr<SSL, SslFree>;

class TlsBaglami
{
public:
    // Throws std::runtime_error with a text naming the file when either cannot
    // be read, holds no certificate or key, or the key is not the certificate's.
    TlsBaglami(const std::string &sertifikaDosyasi, const std::string &anahtarDosyasi);
    ~TlsBaglami();
    TlsBaglami(const TlsBaglami &) = delete;
    TlsBaglami &operator=(const TlsBaglami &) = delete;

    enum class Kabul { Tamam, DuzHttp, Basarisiz };
    // The handshake on an accepted, blocking socket; every socket wait of it
    // and of the connection's later reads and writes is bounded by `sure`.
    // DuzHttp: the peer sent a plain HTTP request instead; nothing was written.
    Kabul kabulEt(int soket, time_t sure, SslPtr &ssl) const;

private:
    SSL_CTX *m_ctx;
};

} // namespace appserver
