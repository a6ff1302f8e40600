// What TLS costs one remote operation on loopback: open (TCP, TLS handshake
// with a pinned CA, session handshake), one small call (the login record),
// close; against the same operation over plain HTTP in the same run. The
// certificates are made at start, as the tests make theirs.
#include "platform/wire/tlsistemci.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"
#include "tests/support/serverprocess.h"
#include "tests/support/testsertifika.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Sunucular
{
    QTemporaryDir dizin;
    PemCifti ca = yetkiliYap();
    std::unique_ptr<ServerProcess> duz, tls;

    Sunucular()
    {
        const PemCifti s = sertifikaYap({ "127.0.0.1" }, &ca);
        const PemDosyalari d = dosyalaraYaz(dizin.path().toStdString(), "s", s);
        duz = std::make_unique<ServerProcess>(2000);
        tls = std::make_unique<ServerProcess>(
            2000,
            QStringList { QStringLiteral("--tls-cert"), QString::fromStdString(d.sertifika),
                          QStringLiteral("--tls-key"), QString::fromStdString(d.anahtar) });
        wire::setPinnedCa(ca.sertifika);
    }
};

Sunucular &sunucular()
{
    static Sunucular s;
    return s;
}

void operation(benchmark::State &state, bool tls)
{
    ServerProcess &s = tls ? *sunucular().tls : *sunucular().duz;
    Connection c;
    c.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    c.setParam(QStringLiteral("Port"), QString::number(s.port()));
    c.setParam(QStringLiteral("CommunicationProtocol"), tls ? QStringLiteral("https") : QStringLiteral("http"));
    for (auto _ : state) {
        c.open();
        {
            TServerMethods1Client proxy(&c);
            benchmark::DoNotOptimize(proxy.BuyukGetir(QStringLiteral("DEMO-BAYI3")));
        }
        c.close();
    }
}

void BM_OpenCallClose_Plain(benchmark::State &state)
{
    operation(state, false);
}
void BM_OpenCallClose_Tls(benchmark::State &state)
{
    operation(state, true);
}
BENCHMARK(BM_OpenCallClose_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCallClose_Tls)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
