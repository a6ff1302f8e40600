// The pinned-CA check a browser engine's refusals go through: only a chain the
// pinned CA vouches for, for the host asked, valid today, is let through.
#include "platform/wire/tlsistemci.h"
#include "support/testsertifika.h"

#include <gtest/gtest.h>

#include <openssl/pem.h>

namespace {

// Turns PEM text into the DER bytes that pinnedTrusts takes for each chain element: the first
// certificate is read from a memory BIO, and i2d_X509 allocates the output buffer, which is copied
// into the string and then released with OPENSSL_free.
std::string der(const std::string &pem)
{
    BIO *b = BIO_new_mem_buf(pem.data(), int(pem.size()));
    X509 *x = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    unsigned char *veri = nullptr;
    const int n = i2d_X509(x, &veri);
    std::string s(reinterpret_cast<char *>(veri), size_t(n));
    OPENSSL_free(veri);
    X509_free(x);
    return s;
}

TEST(SabitCa, OnlyAChainOfThePinnedCaForTheHostAskedIsTrusted)
{
    // iyi is issued by the pinned CA for an IP address and a DNS name, eski by the same CA but the
    // case table treats it as expired, and kendinden has no issuer CA.
    const PemCifti ca = yetkiliYap();
    const PemCifti baskaCa = yetkiliYap("Baska Test CA");
    const PemCifti iyi = sertifikaYap({ "127.0.0.1", "web.example" }, &ca);
    const PemCifti eski = sertifikaYap({ "127.0.0.1" }, &ca, false, -10, -1);
    const PemCifti kendinden = sertifikaYap({ "127.0.0.1" });
    const struct
    {
        const char *ad;
        std::string sabit;
        // A reference: the certificates it names live in the enclosing scope for the whole loop.
        const PemCifti &sunucu;
        std::string host;
        bool guvenilir;
    } durumlar[] = {
        { "pinned CA, IP address", ca.sertifika, iyi, "127.0.0.1", true },
        { "pinned CA, DNS name", ca.sertifika, iyi, "web.example", true },
        { "another host", ca.sertifika, iyi, "baska.example", false },
        { "another IP address", ca.sertifika, iyi, "127.0.0.2", false },
        { "another CA pinned", baskaCa.sertifika, iyi, "127.0.0.1", false },
        { "expired", ca.sertifika, eski, "127.0.0.1", false },
        { "self-signed", ca.sertifika, kendinden, "127.0.0.1", false },
        { "nothing pinned", {}, iyi, "127.0.0.1", false },
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The pin is shared state that each case sets before its check, and it is emptied after
        // the loop so later tests start unpinned.
        wire::setPinnedCa(d.sabit);
        // The chain holds only the server certificate.
        EXPECT_EQ(wire::pinnedTrusts({ der(d.sunucu.sertifika) }, d.host), d.guvenilir);
    }
    wire::setPinnedCa({});
}

} // namespace
