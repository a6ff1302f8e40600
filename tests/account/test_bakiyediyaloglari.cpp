// The two dialogs of the balances window, driven by keys: the new remaining
// quantity's field and the price preview, under the program's Turkish locale.
#include "account/tbakiyedegistir.h"
#include "account/tfiyatdegistir.h"
#include "app/common/para.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every test in this file runs under the Turkish default locale, so numbers show a comma for
// decimals and a dot for thousands.
class TurkceYerel : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    // Puts the C locale back so that tests outside this fixture are not affected.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

using FiyatOnizlemesi = TurkceYerel;
using BakiyeDiyalogu = TurkceYerel;

// Worked by hand: 200 − 10 % = 180, × 1.18 = 212.40; 7 × 1.18 = 8.26.
TEST_F(FiyatOnizlemesi, NetAndVatInclusiveTableOfCases)
{
    // Each case is a price and a discount percentage with the net and VAT-inclusive strings
    // ParaBicimleIkiBasamak must give; the whole part is expected as at least two digits, as in
    // "07,00" and "00,00".
    const struct
    {
        double fiyat, indirim;
        const char *net, *kdvDahil;
    } ornekler[] = {
        { 200, 10, "180,00", "212,40" }, { 7, 0, "07,00", "08,26" },   { 1234.5, 0, "1.234,50", "1.456,71" },
        { 80, 100, "00,00", "00,00" },   { 80, -5, "80,00", "94,40" }, // a negative discount is none
        { 0, 50, "00,00", "00,00" },
    };
    for (const auto &o : ornekler) {
        const FiyatOnizleme p = FiyatOnizle(o.fiyat, o.indirim);
        EXPECT_EQ(ParaBicimleIkiBasamak(p.net), QString::fromLatin1(o.net)) << o.fiyat << " " << o.indirim;
        EXPECT_EQ(ParaBicimleIkiBasamak(p.kdvDahil), QString::fromLatin1(o.kdvDahil)) << o.fiyat << " " << o.indirim;
    }
}

// Ctrl+A selects the whole field first, so typing replaces the old text instead of adding to it.
void yaz(QWidget *alan, const QString &metin)
{
    alan->setFocus();
    QTest::keyClick(alan, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty string would leave the selected text in place, so Backspace is what empties
    // the field.
    if (metin.isEmpty())
        QTest::keyClick(alan, Qt::Key_Backspace);
    else
        QTest::keyClicks(alan, metin);
}

TEST_F(FiyatOnizlemesi, TypedIntoTheDialogNotComputedOnOpen)
{
    // Opened with price 250 and discount 5; the fields show them formatted with " TL", while the
    // two preview labels stay empty until something is typed.
    Tfiyatdegistir d(250, 5);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.fiyatedit->text(), QStringLiteral("250,00 TL"));
    EXPECT_EQ(d.indirimedit->text(), QStringLiteral("5,00 TL"));
    EXPECT_TRUE(d.netfiyat->text().isEmpty());
    EXPECT_TRUE(d.kdvdahilfiyat->text().isEmpty());

    const struct
    {
        const char *fiyat, *indirim, *net, *kdvDahil;
    } ornekler[] = {
        { "200", "10", "180,00", "212,40" },
        { "7", "0", "07,00", "08,26" },
        { "1.234,5", "", "1.234,50", "1.456,71" }, // no valid discount counts as 0
    };
    for (const auto &o : ornekler) {
        // Price and discount are both retyped in each case, so a case does not depend on the one
        // before it.
        yaz(d.fiyatedit, QString::fromUtf8(o.fiyat));
        yaz(d.indirimedit, QString::fromUtf8(o.indirim));
        EXPECT_EQ(d.netfiyat->text(), QString::fromLatin1(o.net)) << o.fiyat << " / " << o.indirim;
        EXPECT_EQ(d.kdvdahilfiyat->text(), QString::fromLatin1(o.kdvDahil)) << o.fiyat << " / " << o.indirim;
        // Only when BAKIYE_PNG is set, a picture of the dialog after the 200 case is saved in that
        // directory.
        if (o.fiyat == std::string_view("200") && !qEnvironmentVariableIsEmpty("BAKIYE_PNG"))
            d.grab().save(QDir(qEnvironmentVariable("BAKIYE_PNG")).filePath(QStringLiteral("fiyat_degistir.png")));
    }
    // An emptied price field counts as 0 while it is edited (leaving it brings its value back).
    yaz(d.fiyatedit, QString());
    EXPECT_EQ(d.netfiyat->text(), QStringLiteral("00,00"));
    EXPECT_EQ(d.kdvdahilfiyat->text(), QStringLiteral("00,00"));
    // The discount stays within 0–100 and the fields read what they show.
    yaz(d.fiyatedit, QStringLiteral("200"));
    // A discount above 100 must be held to at most 100 by the dialog.
    yaz(d.indirimedit, QStringLiteral("150"));
    EXPECT_LE(d.indirim(), 100);
    // Moving the focus back to the price field takes it away from the discount field; the price
    // must then read 200 and show in its formatted form.
    d.fiyatedit->setFocus();
    EXPECT_EQ(d.fiyat(), 200);
    EXPECT_EQ(d.fiyatedit->text(), QStringLiteral("200,00 TL"));
}

TEST_F(BakiyeDiyalogu, NewBalanceFieldEnterAndFocusLossTableOfCases)
{
    const struct
    {
        const char *yazilan;
        bool enter; // else the field loses focus
        bool kabul;
        int deger;
    } ornekler[] = {
        { "0", true, false, 0 }, // a typed 0 with Enter does not accept
        { "5000", true, true, 1000 }, // above the range, pulled in before it is sent
        { "7", true, true, 7 },         { "1000", true, true, 1000 },
        { "", true, true, 1 }, // no number counts as 1
        { "5000", false, false, 1000 }, { "0", false, false, 1 },
        { "abc", true, true, 1 }, // letters cannot be typed
    };
    // One empty BakiyeSatiri serves every case, while each case opens a new dialog so that an
    // earlier accept cannot carry over.
    BakiyeSatiri satir;
    for (const auto &o : ornekler) {
        Tbakiyedegistir d(satir, 3);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // A new dialog starts at 1, the lowest value of its 1 to 1000 range.
        EXPECT_EQ(d.yenibakiye->value(), 1);
        yaz(d.yenibakiye, QString::fromLatin1(o.yazilan));
        if (o.enter)
            QTest::keyClick(d.yenibakiye, Qt::Key_Return);
        else
            d.degistir->setFocus();
        // Lets the queued key and focus events run before the result is checked.
        QApplication::processEvents();
        // Accepting means the dialog both returned Accepted and is hidden.
        EXPECT_EQ(d.result() == QDialog::Accepted && !d.isVisible(), o.kabul) << o.yazilan << " " << o.enter;
        // A deger of 0 marks a case where the value is not checked.
        if (o.deger) {
            EXPECT_EQ(d.yeniBakiye(), o.deger) << o.yazilan << " " << o.enter;
        }
    }
}

TEST_F(BakiyeDiyalogu, LabelsAndTheStockOnHandHiddenForKindZero)
{
    BakiyeSatiri satir;
    satir.barkod = QStringLiteral("8690000000017");
    satir.aciklama = QStringLiteral("FREN BALATASI ÖN ŞIK");
    satir.finishKod = QStringLiteral("FK-1");
    satir.marka = QStringLiteral("Doğan");
    satir.model = QStringLiteral("Şahin");
    satir.miktar = 12;
    satir.teslimEdilen = 2.5;
    satir.kalan = 9.5;
    satir.eldeki = QStringLiteral("40");
    const struct
    {
        const char *ad, *deger;
    } etiketler[] = {
        { "barkod", "8690000000017" }, { "aciklama", "FREN BALATASI ÖN ŞIK" },
        { "finishkod", "FK-1" },       { "marka", "Doğan" },
        { "model", "Şahin" },          { "alinansiparis", "12" },
        { "teslimedilen", "2,5" },     { "eskibakiye", "9,5" },
        { "elimizde", "40" },
    };
    // Kind 0 and two other kinds: every label must show the row's values whatever the kind, with
    // 2.5 and 9.5 written with a decimal comma.
    for (int tip : { 0, 1, 3 }) {
        Tbakiyedegistir d(satir, tip);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Bakiye Değiştir"));
        for (const auto &e : etiketler) {
            auto *l = d.findChild<QLabel *>(QString::fromLatin1(e.ad));
            ASSERT_NE(l, nullptr) << e.ad;
            EXPECT_EQ(l->text(), QString::fromUtf8(e.deger)) << e.ad;
        }
        // Only the stock-on-hand value is hidden for kind 0.
        EXPECT_EQ(d.elimizde->isVisible(), tip != 0) << tip;
        QStringList basliklar;
        // Headings are labels with a buddy or text ending in ':'; the "Elimizde:" heading must
        // exist for every kind, kind 0 included.
        for (QLabel *l : d.findChildren<QLabel *>())
            if (l->buddy() || l->text().endsWith(u':'))
                basliklar << l->text();
        EXPECT_TRUE(basliklar.contains(QStringLiteral("Elimizde:"))) << tip;
        EXPECT_TRUE(basliklar.contains(QStringLiteral("Yeni bakiye:"))) << tip;
        EXPECT_EQ(d.yenibakiye->minimum(), 1);
        EXPECT_EQ(d.yenibakiye->maximum(), 1000);
    }
}

} // namespace
