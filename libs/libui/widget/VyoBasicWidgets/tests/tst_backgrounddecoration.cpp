/*
 * Checks box decorations by painting a widget into an image and reading single pixels, and checks
 * the tip widget by its signal and its size. The _data slots supply rows holding an image path or
 * a function that puts a decoration on a widget, and the slot of the same name applies each row to
 * a new widget and judges it through paintOf() and colourAt(). The expected pixels hold only for
 * the widget sizes set in the slots, so the two have to change together.
 */
#include "VyoBasicWidgets/ArrowTipWidget.h"
#include "VyoBasicWidgets/BackgroundArrowDecoration.h"
#include "VyoBasicWidgets/BackgroundDecoration.h"
#include "VyoBasicWidgets/BackgroundDownArrowDecoration.h"
#include "VyoBasicWidgets/TipBackgroundArrowDecoration.h"

#include "TestSuite.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

class TestBackgroundDecoration : public QObject
{
    Q_OBJECT

private slots:
    void boxImages_data();
    void boxImages();
    void switchToNinePieces();
    void arrowPlacement_data();
    void arrowPlacement();
    void downArrowBelowTheBox();
    void tipHidesBeforeItReports();
    void tipGrowsWithItsText();
};

namespace {

using Decorate = std::function<void(QWidget *)>;

// The widget's paint, decoration included, on a transparent image.
QImage paintOf(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Neither DrawWindowBackground nor DrawChildren is passed, so only the widget's own paint
    // lands in the image. A pixel that nothing painted keeps the transparent fill, which is what
    // colourAt() reports as an empty string.
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// "" for a transparent pixel, else its colour name.
QString colourAt(const QImage &image, const QPoint &p)
{
    const QColor c = image.pixelColor(p);
    return c.alpha() == 0 ? QString() : c.name();
}

} // namespace

// Lets a QVariant hold a Decorate, which addColumn and QFETCH need. It has to stand outside the
// unnamed namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(Decorate)

void TestBackgroundDecoration::boxImages_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("corner");
    QTest::newRow("dark single image") << BackgroundDecoration::RoundRectImage << "#323232" << "";
    QTest::newRow("dark pieces") << BackgroundDecoration::NewRoundRectImage << "#323232" << "";
    QTest::newRow("light pieces") << BackgroundDecoration::NewLightRoundRectImage << "#444444" << "";
    // The path becomes :/images/BackgroundDecoration/missing.svg. An image that cannot be loaded
    // must leave the centre clear as well, not fall back to a plain box.
    QTest::newRow("image that does not load") << QStringLiteral(":/images/BackgroundDecoration/%1.svg").arg("missing") << "" << "";
}

void TestBackgroundDecoration::boxImages()
{
    QFETCH(QString, image);
    QFETCH(QString, centre);
    QFETCH(QString, corner);
    QWidget widget;
    widget.resize(100, 60);
    new BackgroundDecoration(&widget, image, QMargins(6, 6, 6, 6));
    const QImage painted = paintOf(widget);
    QCOMPARE(colourAt(painted, {50, 30}), centre);
    // The last pixel of a 100 x 60 widget is (99, 59), so these two reads take opposite corners,
    // which a rounded box leaves transparent.
    QCOMPARE(colourAt(painted, {0, 0}), corner);
    QCOMPARE(colourAt(painted, {99, 59}), corner);
}

void TestBackgroundDecoration::switchToNinePieces()
{
    QWidget widget;
    widget.resize(100, 60);
    auto *decoration = new BackgroundDecoration(&widget, BackgroundDecoration::RoundRectImage, QMargins(6, 6, 6, 6));
    QCOMPARE(colourAt(paintOf(widget), {50, 30}), QStringLiteral("#323232"));
    // The same decoration object has to drop its first image: the next paint must give the light
    // colour, not the dark one painted before.
    decoration->setBackgorundImage(BackgroundDecoration::NewLightRoundRectImage);
    QCOMPARE(colourAt(paintOf(widget), {50, 30}), QStringLiteral("#444444"));
}

void TestBackgroundDecoration::arrowPlacement_data()
{
    QTest::addColumn<Decorate>("decorate");
    QTest::addColumn<QList<QPoint>>("filled");
    QTest::addColumn<QList<QPoint>>("empty");
    const auto arrowed = [](Qt::ArrowType arrow, bool blue) {
        // Captures by value, because the function runs later in arrowPlacement(), when the
        // arguments of this call are gone.
        return Decorate([=](QWidget *w) { new BackgroundArrowDecoration(w, arrow, blue); });
    };
    const auto tip = [](Qt::ArrowType arrow, int offset) {
        return Decorate([=](QWidget *w) { new TipBackgroundArrowDecoration(w, arrow, offset); });
    };
    // A 120 x 80 widget: the arrowed box is inset by 10, the tip box by 8.
    const QPoint left(6, 40), up(60, 6), right(113, 40), down(60, 73);
    // Inset by 10, the box covers x 10 to 109 and y 10 to 69, so the four named points lie in the
    // margin where only an arrow can paint. The extra (60, 40) proves that the box itself was
    // drawn.
    QTest::newRow("left") << arrowed(Qt::LeftArrow, true) << QList<QPoint>{left, {60, 40}}
                          << QList<QPoint>{up, right, down};
    QTest::newRow("up") << arrowed(Qt::UpArrow, true) << QList<QPoint>{up} << QList<QPoint>{left, right, down};
    QTest::newRow("right") << arrowed(Qt::RightArrow, true) << QList<QPoint>{right}
                           << QList<QPoint>{left, up, down};
    QTest::newRow("down") << arrowed(Qt::DownArrow, true) << QList<QPoint>{down} << QList<QPoint>{left, up, right};
    QTest::newRow("no arrow") << arrowed(Qt::NoArrow, true) << QList<QPoint>{{60, 40}, {12, 12}}
                              << QList<QPoint>{left, up, right, down, {5, 5}};
    QTest::newRow("dark set has no arrows") << arrowed(Qt::UpArrow, false) << QList<QPoint>{{60, 40}}
                                            << QList<QPoint>{up};
    QTest::newRow("tip up, offset 0") << tip(Qt::UpArrow, 0) << QList<QPoint>{{8, 4}} << QList<QPoint>{{60, 4}};
    QTest::newRow("tip up, centred") << tip(Qt::UpArrow, -1) << QList<QPoint>{{60, 4}} << QList<QPoint>{{8, 4}};
    QTest::newRow("tip left, offset 0") << tip(Qt::LeftArrow, 0) << QList<QPoint>{{4, 8}} << QList<QPoint>{{4, 40}};
    QTest::newRow("tip left, centred") << tip(Qt::LeftArrow, -1) << QList<QPoint>{{4, 40}} << QList<QPoint>{{4, 8}};
    // The offset counts from the box edge: 8 + 30 = 38, so the arrow is found at y 38 and not at y
    // 20. Offset -1 stands for the middle of the side, as the centred rows show.
    QTest::newRow("tip right, offset 30") << tip(Qt::RightArrow, 30) << QList<QPoint>{{116, 38}}
                                          << QList<QPoint>{{116, 20}};
    QTest::newRow("tip down, centred") << tip(Qt::DownArrow, -1) << QList<QPoint>{{60, 76}}
                                       << QList<QPoint>{{8, 76}};
    QTest::newRow("tip, no arrow") << tip(Qt::NoArrow, 0) << QList<QPoint>{{60, 40}}
                                   << QList<QPoint>{{8, 4}, {60, 4}, {4, 40}, {60, 76}};
}

void TestBackgroundDecoration::arrowPlacement()
{
    QFETCH(Decorate, decorate);
    QFETCH(QList<QPoint>, filled);
    QFETCH(QList<QPoint>, empty);
    QWidget widget;
    widget.resize(120, 80);
    decorate(&widget);
    const QImage painted = paintOf(widget);
    for (const QPoint &p : filled)
        QVERIFY2(!colourAt(painted, p).isEmpty(), qPrintable(QStringLiteral("empty at %1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : empty)
        QVERIFY2(colourAt(painted, p).isEmpty(), qPrintable(QStringLiteral("painted at %1,%2").arg(p.x()).arg(p.y())));
}

void TestBackgroundDecoration::downArrowBelowTheBox()
{
    QWidget widget;
    widget.resize(120, 80);
    new BackgroundDownArrowDecoration(&widget);
    const QImage painted = paintOf(widget);
    QCOMPARE(colourAt(painted, {60, 35}), QStringLiteral("#323232"));
    QCOMPARE(colourAt(painted, {60, 73}), QStringLiteral("#323232"));
    // Level with the arrow but far to its left, so a box that reached down to the bottom edge
    // would be caught here.
    QCOMPARE(colourAt(painted, {10, 75}), QString());
}

void TestBackgroundDecoration::tipHidesBeforeItReports()
{
    ArrowTipWidget tip(Qt::UpArrow, nullptr, 240);
    tip.setButtonText(QStringLiteral("OK"));
    tip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    bool hiddenAtSignal = false;
    // The slot notes whether the tip is already hidden and then shows it again. If the tip hid
    // itself after emitting, the reopened tip would vanish and the last check would fail, so both
    // checks together pin down the order.
    connect(&tip, &ArrowTipWidget::signalSureBtnClicked, &tip, [&] {
        hiddenAtSignal = !tip.isVisible();
        tip.show();
    });
    auto *button = tip.findChild<QPushButton *>();
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("OK"));
    button->click();
    QVERIFY(hiddenAtSignal);
    QVERIFY(tip.isVisible());
}

void TestBackgroundDecoration::tipGrowsWithItsText()
{
    ArrowTipWidget tip(Qt::LeftArrow, nullptr, 200);
    tip.setContentText(QStringLiteral("Short"));
    const int shortHeight = tip.height();
    tip.setContentText(QStringLiteral("A much longer text that wraps over several lines at this fixed width ")
                           .repeated(3));
    QCOMPARE(tip.width(), 200);
    QVERIFY(tip.height() > shortHeight);
    // Going back to the short text must shrink the tip again, so the height has to be worked out
    // anew for each text and not just grow.
    tip.setContentText(QStringLiteral("Short"));
    QCOMPARE(tip.height(), shortHeight);
}

OCUVI_TEST_CLASS(TestBackgroundDecoration)
#include "tst_backgrounddecoration.moc"
