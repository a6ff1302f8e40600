// The dealer's account on the demo ledger, for the busiest demo customer: the
// statement's call with its decode (the baseline), the running balance the UI
// thread computes over it, and opening the order detail window (two calls,
// the totals, the grid shown and painted), and showing the balances tab (its
// window made, the lines and the focused line's order fetched, painted).
#include "account/bakiyeacici.h"
#include "account/hesaplar.h"
#include "account/tayrinti_siparis.h"
#include "account/tbakiyesiparisler.h"
#include "app/common/tablo.h"
#include "server/connection.h"
#include "server/tservermethods1client.h"
#include "tests/support/serverprocess.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Saat = std::chrono::steady_clock;

struct Ortam
{
    ServerProcess sunucu { 2000 };
    Connection bagc;
    TSonucBilgisi sbilgi;
    qint32 siparis = 0;

    Ortam()
    {
        bagc.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        bagc.setParam(QStringLiteral("Port"), QString::number(sunucu.port()));
        bagc.open();
        TServerMethods1Client proxy(&bagc);
        sbilgi.Kopyala(*proxy.BuyukGetir(QStringLiteral("DEMO-BAYI3")));
        ResultTable *onceki = proxy.OncekiSiparisler(sbilgi.FCARINO);
        if (onceki->rowCount() > 0)
            siparis = qint32(onceki->asInt(0, onceki->columnIndex(u"IDNO")));
        bagc.close();
    }

    ResultTable ekstre()
    {
        bagc.open();
        ResultTable t;
        {
            TServerMethods1Client proxy(&bagc);
            t.loadPacket(std::move(*proxy.CariEkstreVer(sbilgi.FCARINO)));
        }
        bagc.close();
        OndalikBicimle(t);
        return t;
    }
};

Ortam &ortam()
{
    static Ortam o;
    return o;
}

double saniye(Saat::time_point a, Saat::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void BM_EkstreCagrisi(benchmark::State &state)
{
    Ortam &o = ortam();
    int satir = 0;
    for (auto _ : state) {
        const auto t0 = Saat::now();
        const ResultTable t = o.ekstre();
        state.SetIterationTime(saniye(t0, Saat::now()));
        satir = t.rowCount();
    }
    state.counters["rows"] = satir;
}
BENCHMARK(BM_EkstreCagrisi)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_YuruyenBakiye(benchmark::State &state)
{
    ResultTable t = ortam().ekstre();
    for (auto _ : state) {
        BakiyeHesapla(t);
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = t.rowCount();
}
BENCHMARK(BM_YuruyenBakiye)->Unit(benchmark::kMicrosecond);

void BM_SiparisAyrintisiAcilisi(benchmark::State &state)
{
    Ortam &o = ortam();
    if (o.siparis == 0) {
        state.SkipWithError("the customer has no order");
        return;
    }
    int satir = 0;
    for (auto _ : state) {
        const auto t0 = Saat::now();
        Tayrinti_siparis pencere(o.bagc, o.sbilgi);
        pencere.Yukle(o.siparis);
        pencere.show();
        pencere.repaint();
        state.SetIterationTime(saniye(t0, Saat::now()));
        satir = pencere.sepet.rowCount();
    }
    state.counters["lines"] = satir;
}
BENCHMARK(BM_SiparisAyrintisiAcilisi)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// Everything runs on the UI thread here, so the time to the lines shown is
// also the longest the event loop waits.
void BM_BakiyelerSekmesi(benchmark::State &state)
{
    Ortam &o = ortam();
    QWidget sayfa;
    sayfa.resize(1366, 600);
    BakiyeSekmesi sekme(o.bagc, o.sbilgi, &sayfa);
    int satir = 0;
    for (auto _ : state) {
        const auto t0 = Saat::now();
        sayfa.show();
        sayfa.repaint();
        state.SetIterationTime(saniye(t0, Saat::now()));
        satir = sekme.pencere() ? sekme.pencere()->bakiyesepet.rowCount() : -1;
        sayfa.hide();
    }
    state.counters["lines"] = satir;
}
BENCHMARK(BM_BakiyelerSekmesi)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
