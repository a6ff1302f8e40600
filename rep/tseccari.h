#pragma once
// "Cari Seçimi": the representative finds the customer to work for, by text or
// by the state of the customers' orders, sees the customer's details, asks for
// reports, and chooses. Choosing writes CARINO, carikod and CariAdi into the
// session record.

#include "server/resulttable.h"

#include <QDialog>

#include <functional>

class Connection;
class Izgara;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
struct TSonucBilgisi;

class Tseccari : public QDialog
{
    Q_OBJECT

public:
    Tseccari(Connection &bag, TSonucBilgisi &bilgim, QWidget *parent = nullptr);
    ~Tseccari() override;

    // The counts on the buttons: the basket count, empty below 1, and the pipeline counts.
    void SepetSayisiYaz();
    void TusSonuclari();

    void Ara(); // with NEdit1's text
    void ListeGetir(int n); // pipeline list 1–7
    void Sec(); // the focused customer, when it has a number above 0
    void Vazgec(); // closes the window and has the program end
    bool vazgecildi() const { return m_vazgecildi; }

    // The opener of the outstanding balances window for a customer; until one
    // is given, "Bakiyelerini Göster" stays disabled.
    static void setBakiyeleriGoster(std::function<void(Connection &, const TSonucBilgisi &, int carino, QWidget *)> ac);

    ResultTable CARILER;

    QToolButton *sBitBtn2 = nullptr;
    QToolButton *sepettus = nullptr;
    QToolButton *alinditus = nullptr;
    QToolButton *onaylanditus = nullptr;
    QToolButton *goruldutus = nullptr;
    QToolButton *parcalihazirlandi = nullptr;
    QToolButton *hazirlanditus = nullptr;
    QToolButton *sevktus = nullptr;
    QLineEdit *NEdit1 = nullptr;
    Izgara *cxGrid1 = nullptr;
    QGroupBox *cariBilgileri = nullptr;
    QPushButton *secDugmesi = nullptr;
    QPushButton *vazgecDugmesi = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *cariOzetiEylemi = nullptr;
    QAction *bakiyelerEylemi = nullptr;
    QAction *alisSatisEylemi = nullptr;
    QAction *topluAlacakEylemi = nullptr;

    // The value label of a "Cari Bilgileri" line by its caption ("CariKod:", "Bakiye:" …).
    QLabel *bilgiEtiketi(const QString &baslik) const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void ustCubuguKur(class QVBoxLayout *dikey);
    void gridiKur();
    void bilgileriKur();
    void listeYukle(const std::function<ResultTable *(class TServerMethods1Client &)> &cagir);
    void bilgileriGoster();
    int odakCarino() const;
    QString odakMetni(QStringView alan) const;
    void raporIste(int rapor, bool satirGerekir, bool ikiTarih);

    Connection &m_bag;
    TSonucBilgisi &m_bilgim;
    std::vector<std::pair<QString, QLabel *>> m_bilgiler;
    bool m_vazgecildi = false;
};

// Creates the window for one use, fills its counts and shows it modally.
// True when a customer was chosen; "Vazgeç" ends the program.
bool CariSecimiAc(Connection &bag, TSonucBilgisi &bilgim, QWidget *ebeveyn);
