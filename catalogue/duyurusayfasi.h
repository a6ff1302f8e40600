#pragma once
// The page "Duyurular": the wholesaler's announcements, one picture per row,
// loaded anew in the background each time the page is shown. A double-click
// hands the row's keyword to the main window, which opens what it names.

#include "server/resulttable.h"

#include <QObject>
#include <QString>

#include <functional>

class Connection;
class Izgara;
class MesgulGosterge;
class QWidget;
class SekmeYukleme;

class DuyuruSayfasi : public QObject
{
    Q_OBJECT

public:
    struct Denetimler
    {
        MesgulGosterge *gifduyuru = nullptr;
        QWidget *sTabSheetduyuru = nullptr; // the grid is made on it
    };

    // The columns of `duyurular`, each shown by the grid column of the same role.
    static constexpr QStringView resimAlani = u"DUYURU"; // the picture's bytes
    static constexpr QStringView baslikAlani = u"BASLIK";
    static constexpr QStringView aramaAlani = u"ARAMA"; // the keyword

    DuyuruSayfasi(Connection &bagc, Denetimler denetimler, QObject *parent = nullptr);
    ~DuyuruSayfasi() override;

    // Each time the page becomes the current one. A load asked for while one
    // runs follows it once.
    void SayfaGosterildi();
    bool yukleniyor() const;

    // Where a double-clicked row's keyword goes, untrimmed.
    void setAnahtarKelime(std::function<void(const QString &anahtar)> f);

    ResultTable duyurular;
    // View `cxGridduyuruBandedDuyuru`, columns `cxGridduyuruBandedDuyuruduyuru` (the
    // picture), `cxGridduyuruBandedDuyurubaslik` and `cxGridduyuruBandedDuyuruarama`.
    Izgara *cxGridduyuru = nullptr;

signals:
    // After each load, its failure message already answered.
    void yuklendi(bool hata);

private:
    void grideKur();
    bool getir(); // worker
    void satiriAc();

    Connection &m_bagc;
    Denetimler m_d;
    SekmeYukleme *m_yukleme = nullptr;
    std::function<void(const QString &)> m_anahtarKelime;
};
