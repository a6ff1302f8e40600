#pragma once
// The account screens' calculations, kept apart from the windows so they can
// be checked on their own: the statement's running balance, which detail a
// movement opens, and the order detail's totals.

#include <QString>

#include <vector>

class ResultTable;

// ---- Statement ----

struct BorcAlacak
{
    double borc = 0;
    double alacak = 0;
};

struct BakiyeAdimi
{
    double bakiye = 0;
    QString d; // "B" on the debit side, "A" on the credit side, " " at exactly zero
};

// The running balance in the order given: each row adds its BORC − ALACAK.
std::vector<BakiyeAdimi> YuruyenBakiye(const std::vector<BorcAlacak> &satirlar);

// Writes `BAKIYE` and `D` of every row of the statement in its row order
// (whatever the server put there is replaced), the table's views held off
// meanwhile; the cursor ends on the first row.
void BakiyeHesapla(ResultTable &ekstre);

enum class HareketTuru {
    Yok, // opens nothing
    Tahsilat, // the collection detail
    Fatura, // the invoice detail
};

// Exactly "Tediye" or "Tahsilat" (whole, case-sensitive) is a collection;
// otherwise any type name holding "Fatura" is an invoice.
HareketTuru HareketSinifi(const QString &turAdi);

// ---- Order detail ----

struct SiparisToplami
{
    double toplam = 0; // gross
    double indirim = 0;
    double araToplam = 0; // net
    double vergi = 0;
    double genelToplam = 0;
};

// Over the lines' `TUTAR` and `INDIRIMTUTAR` in row order, each running sum
// rounded to two decimals; VAT at the fixed 18 % of the whole order (the
// lines' own rates are not used).
SiparisToplami SiparisToplamiHesapla(const std::vector<BorcAlacak> &tutarIndirim);
SiparisToplami SiparisToplamiHesapla(const ResultTable &sepet);
