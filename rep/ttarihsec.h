#pragma once
// "Tarih Seç": one or two dates for a report, both starting at today.

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

class Ttarihsec : public QDialog
{
    Q_OBJECT

public:
    explicit Ttarihsec(QWidget *parent = nullptr);

    // For a report of one date: the second label and field are hidden.
    void tekTarih();

    QDate tarih1() const;
    QDate tarih2() const;

    QLabel *Label1 = nullptr;
    QDateEdit *cxDateEdit1 = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *cxDateEdit2 = nullptr;
    QPushButton *secDugmesi = nullptr;
};
