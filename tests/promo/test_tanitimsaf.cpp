// The pure rules of the promotion windows: badge counts, banner pictures from
// bytes, and the comma form of a mail's lines.
#include "promo/postapenceresi.h"
#include "promo/tanitimyukleyici.h"

#include <QBuffer>
#include <QImage>
#include <QMovie>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A 1 x 1 GIF.
const QByteArray kucukGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000"
                                                "010001000002024401003b");

QByteArray bmp(int w, int h)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::blue);
    QByteArray b;
    QBuffer t(&b);
    t.open(QIODevice::WriteOnly);
    i.save(&t, "BMP");
    return b;
}

} // namespace

TEST(TanitimSaf, BadgeCountOfEveryKindOfValue)
{
    const struct
    {
        double deger;
        int sayi;
    } tablo[] = {
        { 0, 0 },
        { 3, 3 },
        { 12.0, 12 },
        { 0.25, 1 }, // an open balance never shows as no badge
        { 2.5, 3 },
        { 2.0000001, 3 },
        { -1, 0 },
        { -0.5, 0 },
        { std::nan(""), 0 },
        { std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max() },
        { 1e12, std::numeric_limits<int>::max() },
    };
    for (const auto &k : tablo)
        EXPECT_EQ(RozetSayisi(k.deger), k.sayi) << k.deger;
    EXPECT_EQ(RozetBasligi(12, QStringLiteral("Yeni Stoklar")), QStringLiteral("12=Yeni Stoklar"));
    EXPECT_EQ(RozetBasligi(0, QStringLiteral("Bakiyeler")), QStringLiteral("0=Bakiyeler"));
}

TEST(TanitimSaf, BannerPicturesOnlyFromPictureBytes)
{
    QObject sahip;
    // A valid GIF gives a movie whose current frame has the GIF's own 1 x 1 size. A header with
    // nothing after it, a bitmap and empty bytes each give null instead of a movie.
    QMovie *film = GifFilmi(kucukGif, &sahip);
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(film->currentImage().size(), QSize(1, 1));
    EXPECT_EQ(GifFilmi(QByteArray("GIF89a but nothing after it"), &sahip), nullptr);
    EXPECT_EQ(GifFilmi(bmp(4, 4), &sahip), nullptr); // a bitmap is no GIF
    EXPECT_EQ(GifFilmi(QByteArray(), &sahip), nullptr);

    // A 30 x 6 bitmap is read back at exactly its size, so the picture is taken from the bytes
    // whole and not resized.
    const QByteArray alt = bmp(30, 6);
    ASSERT_TRUE(AltBannerResmi(alt));
    EXPECT_EQ(AltBannerResmi(alt)->size(), QSize(30, 6));
    EXPECT_FALSE(AltBannerResmi(alt.left(10))); // fewer than 11 bytes
    EXPECT_FALSE(AltBannerResmi(alt.left(11))); // 11 bytes, but no whole bitmap
    // Neither 100 bytes of filler nor a valid GIF is taken, so byte count alone does not decide.
    EXPECT_FALSE(AltBannerResmi(QByteArray(100, 'x')));
    EXPECT_FALSE(AltBannerResmi(kucukGif));
}

TEST(TanitimSaf, CommaFormOfTheLines)
{
    // The cases show when a field gets quotes. A space, comma, quote or tab causes quoting, and
    // inner quotes are doubled (16" jant becomes "16"" jant"). An empty list gives empty text, an
    // empty field stays empty before its comma, and Turkish letters alone cause no quoting.
    const struct
    {
        QStringList satirlar;
        QString metin;
    } tablo[] = {
        { { "a b", "c" }, R"("a b",c)" },
        { { "tek" }, "tek" },
        { {}, "" },
        { { "", "x" }, ",x" },
        { { "a,b" }, R"("a,b")" },
        { { R"(16" jant)" }, R"("16"" jant")" },
        { { "sekme\tvar" }, "\"sekme\tvar\"" },
        { { "Şifre", "İlçe" }, "Şifre,İlçe" },
    };
    for (const auto &k : tablo)
        EXPECT_EQ(VirgulluMetin(k.satirlar), k.metin) << k.satirlar.join(u'|').toStdString();

    // Lines split on both \n and \r\n. One trailing break adds no empty last line, empty inner
    // lines are kept, and a null string gives no lines at all.
    EXPECT_EQ(MetinSatirlari(QStringLiteral("a b\nc")), (QStringList { "a b", "c" }));
    EXPECT_EQ(MetinSatirlari(QStringLiteral("a b\r\nc\n")), (QStringList { "a b", "c" }));
    EXPECT_EQ(MetinSatirlari(QStringLiteral("a\n\nb")), (QStringList { "a", "", "b" }));
    EXPECT_TRUE(MetinSatirlari(QString()).isEmpty());
}
