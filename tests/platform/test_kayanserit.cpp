// The scrolling band: how its items are laid out, when its timer runs, that an
// owner-drawn item is asked of its owner, and that scrolling repaints nothing
// but the band.
#include "platform/kayanserit.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Counts the paint events of a widget and the area they asked for.
struct BoyaSayaci : QObject
{
    int kac = 0;
    int dar = 0; // paints of less than the widget's width
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++kac;
            if (static_cast<QPaintEvent *>(e)->rect().width() < static_cast<QWidget *>(o)->width())
                ++dar;
        }
        return false;
    }
};

} // namespace

TEST(KayanSerit, ItemsLaidOutOneAfterTheOtherWithTheSpacing)
{
    KayanSerit k;
    k.setSpacing(5);
    QFont yazi = k.font();
    yazi.setPixelSize(24);
    k.setFont(yazi);
    k.ekle(QStringLiteral("Fren balatası"), KayanSerit::Stil::Duz);
    k.ekle(QStringLiteral("<b>Yağ</b> filtresi"), KayanSerit::Stil::Html);
    k.ekle(QStringLiteral("Triger"), KayanSerit::Stil::Duz);

    const QFontMetrics fm(yazi);
    const int ilk = fm.horizontalAdvance(QStringLiteral("Fren balatası"));
    const QList<int> bas = k.ogeBaslangiclari();
    ASSERT_EQ(bas.size(), 3);
    EXPECT_EQ(bas[0], 0);
    EXPECT_EQ(bas[1], ilk + 5);
    // The HTML item: bold "Yağ" is wider than plain, and it holds both words.
    const int ikinci = bas[2] - bas[1] - 5;
    EXPECT_GT(ikinci, fm.horizontalAdvance(QStringLiteral("Yağ filtresi")) - 2);
    EXPECT_EQ(k.seritBoyu().width(), bas[2] + fm.horizontalAdvance(QStringLiteral("Triger")) + 5);
    EXPECT_EQ(k.seritBoyu().height(), fm.height());
}

TEST(KayanSerit, TimerOnlyWhileActiveShownAndNotEmpty)
{
    QWidget pencere;
    auto *k = new KayanSerit(&pencere);
    k->resize(300, 40);
    pencere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));

    k->setActive(true); // nothing to show: nothing to scroll
    EXPECT_TRUE(k->isActive());
    EXPECT_FALSE(k->zamanlayiciCalisiyor());

    k->ekle(QStringLiteral("Kampanya"), KayanSerit::Stil::Duz);
    EXPECT_TRUE(k->zamanlayiciCalisiyor());
    const int bas = k->konum();
    EXPECT_TRUE(QTest::qWaitFor([&] { return k->konum() < bas - 3; }, 2000)) << "the strip does not move";

    k->hide();
    EXPECT_FALSE(k->zamanlayiciCalisiyor());
    k->show();
    EXPECT_TRUE(k->zamanlayiciCalisiyor());

    k->setActive(false);
    EXPECT_FALSE(k->zamanlayiciCalisiyor());
    const int durdu = k->konum();
    QTest::qWait(100);
    EXPECT_EQ(k->konum(), durdu);

    k->setActive(true);
    k->temizle();
    EXPECT_FALSE(k->zamanlayiciCalisiyor());
    EXPECT_TRUE(k->isActive());
}

TEST(KayanSerit, OwnerDrawnItemIsAskedOfItsOwner)
{
    KayanSerit k;
    QList<int> sorulan;
    k.setOnDrawItem([&](int sira, QPixmap &resim) {
        sorulan << sira;
        resim = QPixmap(120, 60);
        resim.fill(Qt::red);
    });
    k.ekle(QStringLiteral("yazı"), KayanSerit::Stil::Duz);
    k.ekle(QString(), KayanSerit::Stil::SahipCizer);
    EXPECT_EQ(k.seritBoyu().height(), 60);
    EXPECT_EQ(sorulan, QList<int> { 1 });
    EXPECT_EQ(k.seritBoyu().width(), k.ogeBaslangiclari()[1] + 120 + 5);

    // A new picture of the owner is asked for again.
    k.setOnDrawItem([&](int, QPixmap &resim) { resim = QPixmap(40, 90); });
    EXPECT_EQ(k.seritBoyu().height(), 90);

    // An owner that draws nothing takes no room.
    k.temizle();
    k.setOnDrawItem([](int, QPixmap &) {});
    k.ekle(QString(), KayanSerit::Stil::SahipCizer);
    EXPECT_TRUE(k.seritBoyu().isEmpty());
}

TEST(KayanSerit, ScrollingRepaintsOnlyTheBand)
{
    QWidget pencere;
    auto *dikey = new QVBoxLayout(&pencere);
    auto *komsu = new QWidget(&pencere);
    komsu->setMinimumHeight(200);
    auto *k = new KayanSerit(&pencere);
    k->setFixedHeight(40);
    dikey->addWidget(komsu);
    dikey->addWidget(k);
    pencere.resize(800, 260);
    pencere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
    QTest::qWait(50);

    BoyaSayaci komsuSayaci, seritSayaci;
    komsu->installEventFilter(&komsuSayaci);
    k->installEventFilter(&seritSayaci);
    k->ekle(QStringLiteral("<b>TARNEVO</b> kayan yazı"), KayanSerit::Stil::Html);
    k->setActive(true);
    QTest::qWait(400);
    k->setActive(false);

    EXPECT_GT(seritSayaci.kac, 5);
    EXPECT_EQ(komsuSayaci.kac, 0);
    // A step moves what is shown and paints the uncovered column only.
    EXPECT_GT(seritSayaci.dar, seritSayaci.kac / 2);
}
