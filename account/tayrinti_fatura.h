#pragma once
// "Evrak Ayrıntısı": the lines of one invoice with its header and the totals
// as the server computed them (the window computes none).

#include "server/resulttable.h"

#include <QDialog>

class Connection;
class Izgara;
class QLabel;
class QPushButton;
struct TSonucBilgisi;

class Tayrinti_fatura : public QDialog
{
    Q_OBJECT

public:
    Tayrinti_fatura(Connection &bagc, const TSonucBilgisi &sbilgi, QWidget *parent = nullptr);
    ~Tayrinti_fatura() override;

    // Creates the window, loads the movement's invoice, shows it modally.
    static void Ac(Connection &bagc, const TSonucBilgisi &sbilgi, qint32 idno, QWidget *parent);

    // The lines and the totals, each over its own connection check; a load
    // that cannot connect leaves its table unloaded. Then EnIyile.
    void Yukle(qint32 idno);
    // Columns fitted, header and totals filled, the window placed.
    void EnIyile();

    ResultTable fatura; // FaturaGetir: the lines, the header on the first
    ResultTable alt; // FaturaAltGetir: the totals

    Izgara *izgara = nullptr;
    QLabel *tarihlbl = nullptr, *evrakcinsilbl = nullptr, *temsilcilbl = nullptr, *evraknolbl = nullptr,
           *vadelbl = nullptr;
    QLabel *toplamlbl = nullptr, *indirimlbl = nullptr, *aratoplamlbl = nullptr, *vergilbl = nullptr,
           *geneltoplamlbl = nullptr;
    QPushButton *kapat = nullptr;
    QPushButton *excelkaydet = nullptr;

private:
    void basliklariDoldur();

    Connection &m_bagc;
    const TSonucBilgisi &m_sbilgi;
};
