#pragma once
// "Bakiye Değiştir": the line's facts and its new remaining quantity.

#include <QDialog>
#include <QSpinBox>

class QLabel;
class QPushButton;

// The line as the dialog shows it.
struct BakiyeSatiri
{
    QString barkod, aciklama, finishKod, marka, model;
    double miktar = 0, teslimEdilen = 0, kalan = 0;
    QString eldeki;
};

// A whole number from 1 to 1000 that may be typed outside the range: it is
// pulled in when the field loses focus or Enter takes it; a text that is no
// whole number counts as 1.
class BakiyeKutusu : public QSpinBox
{
    Q_OBJECT

public:
    static constexpr int enAz = 1, enCok = 1000;
    explicit BakiyeKutusu(QWidget *parent = nullptr);

    int yazilanDeger() const; // as typed
    int araliktaDeger() const; // as typed, pulled into the range

signals:
    // Enter on a typed value above 0 (already pulled into the range).
    void girildi();

protected:
    QValidator::State validate(QString &metin, int &konum) const override;
    void fixup(QString &metin) const override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

class Tbakiyedegistir : public QDialog
{
    Q_OBJECT

public:
    // For user kind 0 the stock on hand is not shown (its caption is).
    Tbakiyedegistir(const BakiyeSatiri &satir, int musteriTipi, QWidget *parent = nullptr);

    int yeniBakiye() const { return yenibakiye->araliktaDeger(); }

    BakiyeKutusu *yenibakiye = nullptr;
    QLabel *elimizde = nullptr;
    QPushButton *degistir = nullptr;
    QPushButton *vazgec = nullptr;
};
