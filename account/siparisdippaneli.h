#pragma once
// The footer the order-line windows share below their grid: the group
// "Sipariş Bilgileri" with the order's state, delivery and cargo, the memos
// "Mesajınız:" and "Siparişi Alanın Notu:", and the group "Tutar".

#include <QWidget>

class QLabel;
class QPlainTextEdit;
struct SiparisToplami;
struct TSiparisDipAyrinti;

class SiparisDipPaneli : public QWidget
{
    Q_OBJECT

public:
    explicit SiparisDipPaneli(QWidget *parent = nullptr);

    // "Genel Toplam:" with at least two integer digits, the others as every amount.
    void toplamlariGoster(const SiparisToplami &t);
    // The labels and memos from the footer record; with `saticiNotu` the seller's
    // note follows the wholesaler's when it holds more than blanks.
    void bilgileriGoster(const TSiparisDipAyrinti &asagi, bool saticiNotu);

    QLabel *toplamlbl = nullptr, *indirimlbl = nullptr, *aratoplamlbl = nullptr, *vergilbl = nullptr,
           *geneltoplamlbl = nullptr;
    QLabel *durumlbl = nullptr, *teslimcinsilbl = nullptr, *kargocinsilbl = nullptr, *kargolbl = nullptr,
           *verenlbl = nullptr;
    QPlainTextEdit *sizinmesaj = nullptr;
    QPlainTextEdit *bizimmesaj = nullptr;
};
