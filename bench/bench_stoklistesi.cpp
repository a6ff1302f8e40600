// From Enter to the rows on screen for a search of about 20,000 rows on the
// 200,000-item demo catalogue, through the stock list's own search path, beside
// the request alone over the wire as the baseline of the same run.
#include "app/common/tablo.h"
#include "catalogue/stoklistesi.h"
#include "platform/grid/izgara.h"
#include "server/connection.h"
#include "server/records/kayitjson.h"
#include "server/tservermethods1client.h"
#include "tests/support/serverprocess.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

#include <boost/json.hpp>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using Saat = std::chrono::steady_clock;
double ms(Saat::time_point a, Saat::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Ortam
{
    ServerProcess sunucu { 200000 };
    Connection bagc;
    TSonucBilgisi sbilgi;
    QString sorgu;
    int satir = 0;

    Ortam()
    {
        bagc.setParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
        bagc.setParam(QStringLiteral("Port"), QString::number(sunucu.port()));
        bagc.open();
        {
            TServerMethods1Client proxy(&bagc);
            sbilgi.Kopyala(*proxy.BuyukGetir(QStringLiteral("DEMO-BAYI3")));
        }
        // The part word whose row count is nearest 20,000.
        for (const char *aday : { "FREN", "FILTRE", "YAG", "DISK", "POMPA", "CONTA", "RULMAN", "KAYIS", "AMORTISOR",
                                  "BALATA", "MOTOR", "SET", "DIZEL", "BENZIN", "ARKA", "SOL", "1.6", "2.0", "ON " }) {
            const int n = ara(QString::fromLatin1(aday))->rowCount();
            if (sorgu.isEmpty() || std::abs(n - 20000) < std::abs(satir - 20000)) {
                sorgu = QString::fromLatin1(aday);
                satir = n;
            }
        }
        bagc.close();
    }

    std::unique_ptr<ResultTable> ara(const QString &metin)
    {
        auto bilgi = std::make_unique<TSonucBilgisi>();
        bilgi->Kopyala(sbilgi);
        TServerMethods1Client proxy(&bagc);
        auto t = std::make_unique<ResultTable>();
        t->loadPacket(std::move(*proxy.StokAraGetir(metin, std::move(bilgi))));
        return t;
    }
};

Ortam &ortam()
{
    static Ortam o;
    return o;
}

// What the dealer waits for: Enter in the search field, the search's own path
// (background call on a connection clone with its connection check, the
// server's bytes decoded into the stock table, the completion re-linking the
// grid), and the grid painted.
void BM_EntertenSatirlaraKadar(benchmark::State &state)
{
    Ortam &o = ortam();
    // The main window's pieces the stock list needs, offscreen.
    QWidget pencere;
    auto *araedit = new QLineEdit(&pencere);
    auto *ara = new QToolButton(&pencere);
    auto *temizle = new QToolButton(&pencere);
    auto *sekmeler = new QTabWidget(&pencere);
    auto *sayfa = new QWidget;
    sekmeler->addTab(sayfa, QStringLiteral("Stok Listesi"));
    sekmeler->setGeometry(0, 0, 1280, 700);
    pencere.resize(1280, 800);
    StokListesi liste(o.bagc, o.sbilgi, { araedit, ara, temizle, nullptr, sekmeler, sayfa });
    pencere.show();
    araedit->setText(o.sorgu);
    QApplication::processEvents();

    bool bitti = false, hata = false;
    QObject::connect(&liste, &StokListesi::aramaBitti, [&](bool h) {
        bitti = true;
        hata = h;
    });
    for (auto _ : state) {
        bitti = false;
        const auto t0 = Saat::now();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(araedit, &enter);
        while (!bitti && ms(t0, Saat::now()) < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        liste.cxGrid1->gorunum()->viewport()->repaint();
        const auto t1 = Saat::now();
        if (!bitti || hata || liste.stok.rowCount() != o.satir) {
            state.SkipWithError("the search did not finish with the expected rows");
            break;
        }
        state.SetIterationTime(ms(t0, t1) / 1000);
    }
    state.counters["rows"] = o.satir;
    state.counters["table_MB"] = double(liste.stok.storageBytes()) / 1e6;
    state.counters["grid_extra_kB"] = double(liste.cxGrid1->eslemeBaytlari()) / 1e3;
    state.SetLabel(o.sorgu.toStdString());
}
BENCHMARK(BM_EntertenSatirlaraKadar)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Baseline in the same run: the same request over a fresh connection, the
// reply only parsed as JSON (no table, no view): the server's work and the transfer.
void BM_SadeceCagri(benchmark::State &state)
{
    Ortam &o = ortam();
    const std::string komut = "TServerMethods1.StokAraGetir";
    for (auto _ : state) {
        const auto t0 = Saat::now();
        o.bagc.open();
        boost::json::array p;
        p.emplace_back(boost::json::string(o.sorgu.toStdString()));
        p.emplace_back(kayit::yaz(o.sbilgi));
        boost::json::array cevap = o.bagc.session()->call(komut, std::move(p));
        o.bagc.close();
        const auto t1 = Saat::now();
        benchmark::DoNotOptimize(cevap.size());
        state.SetIterationTime(ms(t0, t1) / 1000);
    }
    state.SetLabel(o.sorgu.toStdString());
}
BENCHMARK(BM_SadeceCagri)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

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
