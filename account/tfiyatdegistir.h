#pragma once
// "Fiyat Değiştir": a balance line's new unit price and discount, with the
// net and VAT-inclusive prices previewed as they are typed.

#include <QDialog>
#include <QDoubleSpinBox>

class QLabel;
class QPushButton;

struct FiyatOnizleme
{
    double net = 0;
    double kdvDahil = 0; // net at the fixed 18 %
};

// A discount above 0 takes its share of the price; none (or a negative one) leaves it.
FiyatOnizleme FiyatOnizle(double fiyat, double indirim);

// An amount field shown as "1.234,50 TL" while edited too; what it holds is read as typed.
class ParaKutusu : public QDoubleSpinBox
{
    Q_OBJECT

public:
    ParaKutusu(double enCok, QWidget *parent = nullptr);
    // The typed number, 0 when the field holds none.
    double yazilanDeger() const;
};

class Tfiyatdegistir : public QDialog
{
    Q_OBJECT

public:
    Tfiyatdegistir(double fiyat, double indirim, QWidget *parent = nullptr);

    double fiyat() const { return fiyatedit->yazilanDeger(); }
    double indirim() const { return indirimedit->yazilanDeger(); }
    // The preview labels from the two fields.
    void onizle();

    ParaKutusu *fiyatedit = nullptr;
    ParaKutusu *indirimedit = nullptr;
    QLabel *netfiyat = nullptr;
    QLabel *kdvdahilfiyat = nullptr;
    QPushButton *degistir = nullptr;
    QPushButton *vazgec = nullptr;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
};
