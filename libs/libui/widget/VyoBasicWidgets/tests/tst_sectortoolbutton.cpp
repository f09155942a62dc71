/*
 * Tests a ring-sector button that is not driven through window events: the caller hands it points
 * relative to the ring's centre and a painter. The path under test runs from the hit test through
 * pressAt and releaseAt to the checked state and its signals, and from that state to the colours
 * and images that are painted. Angles are in degrees, counter-clockwise from the positive x axis,
 * while y grows downwards as usual in Qt. The shared helper gives red for the normal look and blue
 * for the checked or pressed one, so a colour tells which look is active.
 */
#include "VyoBasicWidgets/CircleBarWidget/SectorPattern.h"
#include "VyoBasicWidgets/CircleBarWidget/VyoSectorToolButton.h"

#include "MessageCapture.h"
#include "SectorToolButtonTestAccess.h"
#include "SignalValues.h"
#include "TestSuite.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QtMath>
#include <QtTest>

class TestSectorToolButton : public QObject
{
    Q_OBJECT

private slots:
    void hitTest_data();
    void hitTest();
    void points();
    void clicksAndStates();
    void releaseByKind_data();
    void releaseByKind();
    void imagesByState();
    void paintsByState();
    void contentGeometry();
};

namespace {

// A sector of the ring between radii 40 and 100.
std::unique_ptr<VyoSectorToolButton> sector(double start, double end, double scale = 1.0)
{
    // The two calls take the radii in opposite order: ringSector gets outer then inner and a
    // sweep, setRadii gets inner then outer. The pattern and the button must describe the same
    // ring.
    auto button = std::make_unique<VyoSectorToolButton>(
        QStringLiteral("Tool"), start, end, SectorPattern::ringSector(100, 40, start, end - start), scale,
        QStringLiteral("Label"), nullptr);
    button->setRadii(40, 100);
    button->setFillColors(Qt::red, Qt::blue);
    button->setBorderColors(Qt::red, Qt::blue);
    return button;
}

// Turns polar coordinates into a widget point, negating y because it grows downwards. The casts
// cut towards zero, so at(70, 60) is (35, -60), slightly nearer the centre than asked. Test points
// therefore need some distance from an edge.
QPoint at(double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return QPoint(int(radius * std::cos(a)), int(-radius * std::sin(a)));
}

// Records the three signals of one button from construction on. The spies are built in place
// because QSignalSpy cannot be copied.
struct Spies
{
    explicit Spies(VyoSectorToolButton *b)
        : clicked(b, &VyoSectorToolButton::clicked)
        , toggled(b, &VyoSectorToolButton::toggled)
        , current(b, &VyoSectorToolButton::checkStateCurrent)
    {
    }
    QSignalSpy clicked;
    QSignalSpy toggled;
    QSignalSpy current;
};

// Paints with the ring's centre at (120, 120). An outer radius of 100 leaves a 20 pixel margin for
// anything drawn past the edge, and unpainted pixels keep alpha 0.
QImage paintedSector(VyoSectorToolButton &button)
{
    QImage image(240, 240, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(120, 120);
    button.paint(&painter);
    return image;
}

} // namespace

// The points lie close to the edges but still on the intended side after at() has cut them. For
// example, at(42, 60) becomes (21, -36), 41.7 from the centre and outside the inner 40, while
// at(102, 60) becomes (51, -88), 101.7 away and beyond the outer 100.
void TestSectorToolButton::hitTest_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("inside");
    QTest::newRow("middle") << 30.0 << 90.0 << at(70, 60) << true;
    QTest::newRow("just inside the start edge") << 30.0 << 90.0 << at(70, 31) << true;
    QTest::newRow("just past the start edge") << 30.0 << 90.0 << at(70, 28) << false;
    QTest::newRow("just inside the end edge") << 30.0 << 90.0 << at(70, 89) << true;
    QTest::newRow("past the end edge") << 30.0 << 90.0 << at(70, 93) << false;
    QTest::newRow("inside the inner circle") << 30.0 << 90.0 << at(38, 60) << false;
    QTest::newRow("just outside the inner circle") << 30.0 << 90.0 << at(42, 60) << true;
    QTest::newRow("beyond the outer circle") << 30.0 << 90.0 << at(102, 60) << false;
    QTest::newRow("the centre") << 30.0 << 90.0 << QPoint(0, 0) << false;
    // These sectors cross the zero direction, where an angle normalised to 0..360 would jump. -15
    // degrees must still count as lying between -20 and 20.
    QTest::newRow("across 0 degrees, at 0") << -20.0 << 20.0 << at(70, 0) << true;
    QTest::newRow("across 0 degrees, at -15") << -20.0 << 20.0 << at(70, -15) << true;
    QTest::newRow("across 0 degrees, at 30") << -20.0 << 20.0 << at(70, 30) << false;
    // The end may be smaller than the start: 8 to -4.5 is a sweep of -12.5 degrees and contains 2.
    QTest::newRow("clockwise sweep") << 8.0 << -4.5 << at(70, 2) << true;
    // A sweep of zero contains nothing, not even a point in its own direction.
    QTest::newRow("empty sweep") << 40.0 << 40.0 << at(70, 40) << false;
}

void TestSectorToolButton::hitTest()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QPoint, point);
    QFETCH(bool, inside);
    const auto button = sector(start, end);
    QCOMPARE(button->contains(point), inside);
    // Press and release return whether the point hit the sector, so they have to agree with
    // contains().
    QCOMPARE(button->pressAt(point), inside);
    QCOMPARE(button->releaseAt(point), inside);
}

void TestSectorToolButton::points()
{
    const auto button = sector(30, 90);
    // The centre point sits at the middle radius (40 + 100) / 2 = 70 and the middle angle 60, cut
    // to whole pixels.
    QCOMPARE(button->centerPoint(), QPoint(35, -60));
    // The outer point lies along the same 60 degree direction but about 103.9 from the centre, a
    // little past the ring's edge.
    QCOMPARE(button->outerPoint(), QPoint(52, -90));
}

void TestSectorToolButton::clicksAndStates()
{
    const auto button = sector(30, 90);
    Spies spies(button.get());
    button->changeChecked(true);
    button->changeChecked(true);
    // checkStateCurrent comes with each changeChecked call on the enabled button, even when the
    // state stays the same.
    QCOMPARE(spies.current.count(), 2);
    QVERIFY(button->isChecked());
    QCOMPARE(SectorToolButtonTestAccess::fillColor(*button), QColor(Qt::blue));
    // Clicking a checked button on: clicked, no toggled.
    button->click(true);
    QCOMPARE(spies.clicked.count(), 1);
    QCOMPARE(spies.toggled.count(), 0);
    button->click(false);
    // This click changes the state, so toggled comes too. The clicked count is now 2, the value
    // the disabled checks below compare with.
    QCOMPARE(spies.toggled.count(), 1);
    QCOMPARE(SectorToolButtonTestAccess::fillColor(*button), QColor(Qt::red));
    // A disabled button ignores clicks and checks, but still hits.
    button->setEnabled(false);
    button->click(true);
    button->changeChecked(true);
    QCOMPARE(spies.clicked.count(), 2);
    QVERIFY(!button->isChecked());
    QVERIFY(button->releaseAt(at(70, 60)));
    QCOMPARE(spies.clicked.count(), 2);
    // The pressed look changes the colours but not the state.
    button->setEnabled(true);
    button->setPressedLook(true);
    QCOMPARE(SectorToolButtonTestAccess::fillColor(*button), QColor(Qt::blue));
    QVERIFY(!button->isChecked());
}

// clicked carries the state the release asks for, as 0 or 1. A toggling button inverts its state,
// while the other two kinds report 1. toggled is expected where that differs from the state held
// just before the release, so a kept button that was off toggles and one that was on does not.
void TestSectorToolButton::releaseByKind_data()
{
    QTest::addColumn<int>("kind");   // 0 toggling, 1 momentary, 2 keep checked
    QTest::addColumn<bool>("startChecked");
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<int>("toggled");
    QTest::addColumn<bool>("endChecked");
    QTest::newRow("toggling, off") << 0 << false << QList<int>{1} << 1 << true;
    QTest::newRow("toggling, on") << 0 << true << QList<int>{0} << 1 << false;
    QTest::newRow("momentary: checked by the press, so no toggle") << 1 << false << QList<int>{1} << 0 << false;
    QTest::newRow("keep checked, on") << 2 << true << QList<int>{1} << 0 << true;
    QTest::newRow("keep checked, off") << 2 << false << QList<int>{1} << 1 << true;
}

void TestSectorToolButton::releaseByKind()
{
    QFETCH(int, kind);
    QFETCH(bool, startChecked);
    QFETCH(QList<int>, clicked);
    QFETCH(int, toggled);
    QFETCH(bool, endChecked);
    const auto button = sector(30, 90);
    button->setMomentary(kind == 1);
    button->setKeepChecked(kind == 2);
    button->changeChecked(startChecked);
    Spies spies(button.get());
    QVERIFY(button->pressAt(at(70, 60)));
    // A momentary button looks checked while pressed.
    QCOMPARE(button->isChecked(), kind == 1 || startChecked);
    QVERIFY(button->releaseAt(at(70, 60)));
    QCOMPARE(reportedInts(spies.clicked), clicked);
    QCOMPARE(spies.toggled.count(), toggled);
    // A momentary button drops back to unchecked once released, although it has just reported 1.
    QCOMPARE(button->isChecked(), endChecked);
    // A toggled button returns to the normal look even when checked.
    if (kind == 0)
        QCOMPARE(SectorToolButtonTestAccess::fillColor(*button), QColor(Qt::red));
}

// A list of one image serves the checked and disabled states too. A list of three is read as
// normal, checked, disabled.
void TestSectorToolButton::imagesByState()
{
    const auto button = sector(30, 90);
    MessageCapture log;
    button->setImage(QStringList{QStringLiteral(":/images/CircleBar/chat_normal.svg")});
    // An empty list is refused with a log message and the earlier image stays, as the comparisons
    // below show.
    button->setImage(QStringList());
    QCOMPARE(log.count(QStringLiteral("images is empty")), 1);
    button->changeChecked(true);
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*button),
             QStringList{QStringLiteral(":/images/CircleBar/chat_normal.svg")});
    button->setEnabled(false);
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*button),
             QStringList{QStringLiteral(":/images/CircleBar/chat_normal.svg")});
    button->setEnabled(true);
    // Only the chosen names are compared, nothing is painted, so these need not be real images.
    // The button is still checked from before, since disabling did not clear that, and so "c" is
    // picked.
    button->setImage(QStringList{QStringLiteral("n"), QStringLiteral("c"), QStringLiteral("d")});
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*button), QStringList{QStringLiteral("c")});
    button->changeChecked(false);
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*button), QStringList{QStringLiteral("n")});
    button->setEnabled(false);
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*button), QStringList{QStringLiteral("d")});
}

void TestSectorToolButton::paintsByState()
{
    const auto bare = sector(30, 90);
    bare->setShowArc(true);
    QImage image = paintedSector(*bare);
    const QPoint middle = QPoint(120, 120) + bare->centerPoint();
    QCOMPARE(image.pixelColor(middle).name(), QStringLiteral("#ff0000"));
    // No images: no label and no arc either.
    const QPoint arc = QPoint(120, 120) + at(100, 60);
    QCOMPARE(image.pixelColor(arc + QPoint(0, 1)).name(), QStringLiteral("#ff0000"));
    QCOMPARE(qAlpha(image.pixel(arc - QPoint(0, 2))), 0);

    const auto full = sector(30, 90);
    // Transparent fills keep the sector's own colour from hiding what the icon contributes to the
    // probed pixel.
    full->setFillColors(QColor(QStringLiteral("#00000000")), QColor(QStringLiteral("#00000000")));
    full->setImage(QStringList{QStringLiteral(":/images/CircleBar/font/color_2.svg"),
                               QStringLiteral(":/images/CircleBar/font/color_check_2.svg"),
                               QStringLiteral(":/images/CircleBar/font/color_1.svg")});
    full->setShowArc(true);
    image = paintedSector(*full);
    const QPoint icon = QPoint(120, 120) + full->imageRect().center();
    QCOMPARE(image.pixelColor(icon).name(), QStringLiteral("#f33b1f"));
    // Rounding and antialiasing decide which row the arc lands on, so the strongest alpha of five
    // neighbouring rows is taken.
    int arcAlpha = 0;
    for (int dy = -2; dy <= 2; ++dy)
        arcAlpha = std::max(arcAlpha, qAlpha(image.pixel(arc + QPoint(0, dy))));
    QVERIFY(arcAlpha > 0);
    full->setEnabled(false);
    image = paintedSector(*full);
    // Disabling selects the third image, which shows as a different colour at the same spot.
    QCOMPARE(image.pixelColor(icon).name(), QStringLiteral("#cdd1d3"));
}

void TestSectorToolButton::contentGeometry()
{
    const auto scaled = sector(30, 90, 1.25);
    // The icon is 18 at scale 1; 18 * 1.25 = 22.5 is cut to 22.
    QCOMPARE(scaled->imageRect().size(), QSize(22, 22));
    scaled->setImage(QStringList{QStringLiteral(":/images/CircleBar/chat_normal.svg")});
    // The image is left unfilled because its pixels are not read. Painting is needed just to make
    // the button set its font on the painter.
    QImage image(240, 240, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.translate(120, 120);
    scaled->paint(&painter);
    // The painter keeps the label font the button set.
    QCOMPARE(painter.font().pixelSize(), 10);
    painter.end();

    auto label = std::make_unique<VyoSectorToolButton>(QStringLiteral("Screenshot"), 30, 90,
                                                       SectorPattern::ringSector(100, 40, 30, 60), 1.0,
                                                       QStringLiteral("Screen\nshot"), nullptr);
    label->setRadii(40, 100);
    // The expected sizes have to be measured with the font the label uses, the application font at
    // 8 pixels for scale 1.
    QFont font = QGuiApplication::font();
    font.setPixelSize(8);
    const QFontMetrics metrics(font);
    const QRect box = label->contentRect();
    // Two text lines are stacked with the 18 pixel icon. The width is that of the widest of the
    // icon and the two lines.
    QCOMPARE(box.height(), 2 * metrics.height() + 18);
    QCOMPARE(box.width(), std::max(18, std::max(metrics.horizontalAdvance(QStringLiteral("Screen")),
                                                metrics.horizontalAdvance(QStringLiteral("shot")))));
    QCOMPARE(label->imageRect().top(), box.top());
    label->setTextPosition(2);
    // Position 2 puts the icon at the left edge of the content box, where the default put it at
    // the top.
    QCOMPARE(label->imageRect().left(), label->contentRect().left());
    // Taken after the text position was set, because the offset is to be compared with the box of
    // the current layout.
    const QRect before = label->contentRect();
    label->setOffset(5, -3);
    QCOMPARE(label->contentRect(), before.translated(5, -3));
}

OCUVI_TEST_CLASS(TestSectorToolButton)
#include "tst_sectortoolbutton.moc"
