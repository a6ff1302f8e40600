#pragma once
// The pages "Yeni Stoklar" and "Kampanyalı Stoklar": the items the wholesaler
// promotes, loaded anew in the background each time the page is shown, with
// the count in the page's caption; a double-clicked row goes to the basket.

#include "catalogue/sepetegiris.h"
#include "server/resulttable.h"

#include <QObject>

#include <functional>

class Connection;
class Izgara;
class MesgulGosterge;
class QTabWidget;
class QWidget;
class SekmeYukleme;
struct TSonucBilgisi;

class OneCikanListe : public QObject
{
    Q_OBJECT

public:
    enum class Tur {
        Yeniler, // YenilerVer2 into `YENILER`, grid `cxGrid6`, view `cxGridDBTableView5`
        Kampanyali, // KampanyaliVer2 into `kampstok`, grid `cxkampanyali`, view `cxGridDBTableViewkampanyali`
    };

    // The main window's controls the page uses; the grid is made on `sayfa`.
    struct Denetimler
    {
        MesgulGosterge *gosterge = nullptr; // gifyeniler, gifkampanyali
        QTabWidget *sPageControl1 = nullptr;
        QWidget *sayfa = nullptr; // syeniler, skampanyali
    };

    OneCikanListe(Tur tur, Connection &bagc, TSonucBilgisi &sbilgi, Denetimler denetimler, QObject *parent = nullptr);
    ~OneCikanListe() override;

    Tur tur() const { return m_tur; }
    StokKaynagi kaynak() const;

    // Each time the page becomes the current one. A load asked for while one
    // runs follows it once.
    void SayfaGosterildi();
    bool yukleniyor() const;

    void KullaniciTipineUyarla(int musteriTipi);
    // Weighted widths above 1152 px of window width, else best fit.
    void SutunDuzeni(int pencereGenisligi);

    // The add-to-basket hand-over of a double-clicked row (the table's cursor is on it).
    void setSepeteEkle(std::function<void(ResultTable &liste, int satir)> f);

    ResultTable tablo;
    Izgara *izgara = nullptr;

signals:
    // After each load, its failure message already answered.
    void yuklendi(bool hata);

private:
    void grideKur();
    bool getir(); // worker
    void yuklemeBitti();
    void satiriAc(int satir);
    int pencereGenisligi() const;

    const Tur m_tur;
    Connection &m_bagc;
    TSonucBilgisi &m_sbilgi;
    Denetimler m_d;
    SekmeYukleme *m_yukleme = nullptr;
    // Taken on the UI thread before each fetch, read by the worker.
    qint32 m_carino = 0;
    qint32 m_satici = 0;
    std::function<void(ResultTable &, int)> m_sepeteEkle;
};
