#pragma once
// "Evrak Ayrıntı": the rows of one collection and, for a card payment with a
// stored receipt, "PDF Al", which downloads the receipt into the documents
// folder and opens it.

#include "server/resulttable.h"

#include <QDialog>

class Connection;
class Izgara;
class QPushButton;

class Tayrinti_tahsilat : public QDialog
{
    Q_OBJECT

public:
    explicit Tayrinti_tahsilat(Connection &con, QWidget *parent = nullptr);
    ~Tayrinti_tahsilat() override;

    // Creates the window, loads the movement's collection, shows it modally.
    static void Ac(Connection &bagc, qint32 idno, QWidget *parent);

    // The rows and the receipt number over one connection check; when it
    // cannot connect nothing loads and the receipt number stays 0.
    void Yukle(qint32 idno);
    void EnIyile();
    void setSirano(qint32 sirano); // "PDF Al" only above 0
    qint32 sirano() const { return m_sirano; }

    // documents folder + "sanalposodeme" + number + ".pdf"
    static QString MakbuzYolu(qint32 sirano);
    // The receipt, written whole before it is opened; an older file of the
    // same name is removed first and never opened. Returns the path opened,
    // or an empty text.
    QString PdfAl();

    ResultTable TAH;
    Izgara *izgara = nullptr;
    QPushButton *pdfal = nullptr;
    QPushButton *kapat = nullptr;
    QPushButton *excelkaydet = nullptr;

private:
    Connection &m_con;
    qint32 m_sirano = 0;
};

inline constexpr char makbuzHatasi[] = "Makbuz alınamadı, lütfen tekrar deneyiniz !";
