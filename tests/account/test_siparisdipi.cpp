// The order detail's footer: the record's texts in their labels, and the
// seller's note under the wholesaler's only when it holds more than blanks.
#include "account/tayrinti_siparis.h"
#include "server/connection.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// The seller's note is appended only when it has a non-blank character. It goes under a dashed
// line and a Satıcı Notu: header and keeps its own spaces. With no own message, the block starts
// at the dashes.
TEST(SiparisDipi, SellersNoteFollowsTheWholesalersUnlessBlank)
{
    const struct
    {
        const char *bizim;
        const char *satici;
        const char *beklenen;
    } ornekler[] = {
        { "Hazırlanıyor", "", "Hazırlanıyor" },
        { "Hazırlanıyor", "   ", "Hazırlanıyor" },
        { "Hazırlanıyor", " Yarın sevk ", "Hazırlanıyor\n----------------------\nSatıcı Notu:\n Yarın sevk " },
        { "", "Yarın sevk", "----------------------\nSatıcı Notu:\nYarın sevk" },
    };
    Connection bag;
    TSonucBilgisi oturum;
    for (const auto &o : ornekler) {
        // A new window for each case, so that no text from an earlier case remains.
        Tayrinti_siparis w(bag, oturum);
        w.asagi.FBizimMesaj = QString::fromUtf8(o.bizim);
        w.asagi.FSaticiNotu = QString::fromUtf8(o.satici);
        w.asagi.FDurumu = QStringLiteral("Onaylandı");
        w.asagi.FKargo = QStringLiteral("HIZIR KARGO");
        w.asagi.FSizinMesaj = QStringLiteral("Acil");
        w.SepetHesapla();
        EXPECT_EQ(w.bizimmesaj->toPlainText(), QString::fromUtf8(o.beklenen)) << o.satici;
        EXPECT_EQ(w.durumlbl->text(), QStringLiteral("Onaylandı"));
        EXPECT_EQ(w.kargolbl->text(), QStringLiteral("HIZIR KARGO"));
        EXPECT_EQ(w.sizinmesaj->toPlainText(), QStringLiteral("Acil"));
        // verenlbl stays empty, since no field feeding it was set.
        EXPECT_TRUE(w.verenlbl->text().isEmpty());
    }
}

} // namespace
