#pragma once
// Throw-away certificates for TLS tests, made with the OpenSSL library at run
// time: a CA, certificates it signs, self-signed ones, expired ones. EC P-256
// keys, so that making one takes a millisecond. Links OpenSSL::Crypto.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct PemCifti
{
    std::string sertifika;
    std::string anahtar;
};

namespace testsertifika_ic {

template<class T, void (*F)(T *)> struct Sil
{
    void operator()(T *p) const { F(p); }
};
using Anahtar = std::unique_ptr<EVP_PKEY, Sil<EVP_PKEY, EVP_PKEY_free>>;
using Sertifika = std::unique_ptr<X509, Sil<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Sil<BIO, BIO_free_all>>;

inline void gerek(bool kosul, const char *ne)
{
    if (!kosul)
        throw std::runtime_error(std::string("test certificate: ") + ne);
}

inline std::string pem(int (*yaz)(BIO *, void *), void *nesne)
{
    Bio b(BIO_new(BIO_s_mem()));
    gerek(yaz(b.get(), nesne) == 1, "PEM write");
    char *veri = nullptr;
    const long n = BIO_get_mem_data(b.get(), &veri);
    return std::string(veri, size_t(n));
}

inline void uzanti(X509 *x, X509 *veren, int nid, const std::string &deger)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, veren, x, nullptr, nullptr, 0);
    X509_EXTENSION *e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, deger.c_str());
    gerek(e && X509_add_ext(x, e, -1) == 1, "extension");
    X509_EXTENSION_free(e);
}

} // namespace testsertifika_ic

// A certificate for `adlar` (each an IP address or a DNS name; the first is
// also the common name), valid from `basGun` to `sonGun` days from now. Signed
// by `veren` (a CA made here), or self-signed when null. `yetkili`: a CA.
inline PemCifti sertifikaYap(const std::vector<std::string> &adlar, const PemCifti *veren = nullptr,
                             bool yetkili = false, int basGun = -1, int sonGun = 30)
{
    using namespace testsertifika_ic;
    static std::atomic<long> seri { 1000 };
    Anahtar anahtar(EVP_EC_gen("P-256"));
    gerek(anahtar != nullptr, "key");
    Sertifika x(X509_new());
    X509_set_version(x.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x.get()), ++seri);
    X509_gmtime_adj(X509_getm_notBefore(x.get()), long(basGun) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(x.get()), long(sonGun) * 86400);
    X509_set_pubkey(x.get(), anahtar.get());
    X509_NAME *ad = X509_get_subject_name(x.get());
    const std::string cn = adlar.empty() ? std::string("Tarnevo Test") : adlar.front();
    X509_NAME_add_entry_by_txt(ad, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn.c_str()), -1, -1, 0);

    Sertifika verenX;
    Anahtar verenAnahtar;
    if (veren) {
        Bio b1(BIO_new_mem_buf(veren->sertifika.data(), int(veren->sertifika.size())));
        verenX.reset(PEM_read_bio_X509(b1.get(), nullptr, nullptr, nullptr));
        Bio b2(BIO_new_mem_buf(veren->anahtar.data(), int(veren->anahtar.size())));
        verenAnahtar.reset(PEM_read_bio_PrivateKey(b2.get(), nullptr, nullptr, nullptr));
        gerek(verenX && verenAnahtar, "issuer PEM");
    }
    X509 *imzalayan = veren ? verenX.get() : x.get();
    X509_set_issuer_name(x.get(), X509_get_subject_name(imzalayan));
    uzanti(x.get(), imzalayan, NID_basic_constraints, yetkili ? "critical,CA:TRUE" : "critical,CA:FALSE");
    uzanti(x.get(), imzalayan, NID_subject_key_identifier, "hash");
    if (yetkili) {
        uzanti(x.get(), imzalayan, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        std::string san;
        for (const std::string &a : adlar) {
            unsigned char ip[16];
            const bool adres = inet_pton(AF_INET, a.c_str(), ip) == 1 || inet_pton(AF_INET6, a.c_str(), ip) == 1;
            san += (san.empty() ? "" : ",") + std::string(adres ? "IP:" : "DNS:") + a;
        }
        uzanti(x.get(), imzalayan, NID_subject_alt_name, san);
        uzanti(x.get(), imzalayan, NID_ext_key_usage, "serverAuth");
    }
    gerek(X509_sign(x.get(), veren ? verenAnahtar.get() : anahtar.get(), EVP_sha256()) > 0, "sign");

    PemCifti p;
    p.sertifika = pem([](BIO *b, void *n) { return PEM_write_bio_X509(b, static_cast<X509 *>(n)); }, x.get());
    p.anahtar = pem(
        [](BIO *b, void *n) {
            return PEM_write_bio_PrivateKey(b, static_cast<EVP_PKEY *>(n), nullptr, nullptr, 0, nullptr, nullptr);
        },
        anahtar.get());
    return p;
}

// A CA to sign with.
inline PemCifti yetkiliYap(const std::string &ad = "Tarnevo Test CA")
{
    return sertifikaYap({ ad }, nullptr, true);
}

struct PemDosyalari
{
    std::string sertifika;
    std::string anahtar;
};

// Writes the pair as KLASOR/AD.crt and KLASOR/AD.key, for a server that reads files.
inline PemDosyalari dosyalaraYaz(const std::string &klasor, const std::string &ad, const PemCifti &p)
{
    const PemDosyalari d { klasor + "/" + ad + ".crt", klasor + "/" + ad + ".key" };
    for (const auto &[yol, icerik] : { std::pair { d.sertifika, p.sertifika }, std::pair { d.anahtar, p.anahtar } }) {
        std::ofstream f(yol, std::ios::binary);
        f << icerik;
        testsertifika_ic::gerek(f.good(), "write PEM file");
    }
    return d;
}
