/*
 * Drives the pen pop-out and its colour, line type, shape and size sectors, plus the tab that
 * opens it, by sending mouse events to child widgets found by object name. Target points come from
 * an item's centre or from a radius and an angle. Signal spies, created before the input they
 * count, record what is reported, while checked states, image paths and masks show what the user
 * would see. Folding and the removal of replaced buttons finish later in the event loop, so those
 * checks wait with the QTRY macros. No pen is shared between tests.
 */
#include "VyoBasicWidgets/CircleBarWidget/VyoFontSector.h"
#include "VyoBasicWidgets/CircleBarWidget/VyoSectorToolButton.h"

#include "SectorToolButtonTestAccess.h"
#include "SignalValues.h"
#include "TestSuite.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtMath>
#include <QtTest>

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here. A slot ending in _data is not a test of its own: it fills the table of rows for the slot
// of the same name, which then runs once per row.
class TestPenSectors : public QObject
{
    Q_OBJECT

private slots:
    void colourStartsFolded();
    void colourPicksFoldedAndExtended();
    void foldAndMoreReplaceTheirOwnItems();
    void colourPickIgnoredWhileMovedOrOff();
    void colourIndexBetweenPalettes();
    void lineTypeAndShapePicks();
    void selectShapeType();
    void sizeByPressAndDrag();
    void sizeMarksUpToTheStep();
    void sliderValueAngle_data();
    void sliderValueAngle();
    void extendHandle();
    void penPopOut();
    void penColourSteps();
    void penFoldedTab();
};

// The colour sector's "more" button, made again with every page of colours.
class ColorSectorTestAccess
{
public:
    // The pointer goes stale as soon as the ring extends or folds, so call this again after a
    // click instead of keeping the result.
    static VyoSectorToolButton *moreItem(const VyoColorSector &sector) { return sector.m_moreItem; }
};

namespace {

// The radii the circle menu gives its pop-out at scale 1.
std::unique_ptr<VyoFontSector> makePen()
{
    // There is no parent widget to own the pen, so the unique_ptr does, and the sectors go with it
    // when the test returns.
    return std::make_unique<VyoFontSector>(105, 65, 150, 1.0, nullptr);
}

// An item's centre is counted from the middle of the ring, while mouse events and masks count from
// the widget's top left corner; adding half the width and height converts one to the other.
QPoint itemPoint(const QWidget *sector, const VyoSectorToolButton *item)
{
    return item->centerPoint() + QPoint(sector->width() / 2, sector->height() / 2);
}

// Angles run counter-clockwise from three o'clock, so 90 is twelve o'clock and 180 is nine. The
// sine is subtracted because widget y grows downwards. int() cuts towards the centre: radius 130
// at 45 degrees gives 91.9 on both axes and lands 91 right of and 91 above the middle.
QPoint ringPoint(const QWidget *sector, double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return QPoint(sector->width() / 2 + int(radius * std::cos(a)), sector->height() / 2 - int(radius * std::sin(a)));
}

// The colour, line type and shape sectors and the tab act on the release alone, so no press is
// sent first. The size sector is different: it picks on the press and needs the full sequence.
void release(QWidget *sector, const QPoint &pos)
{
    sendMouse(sector, QEvent::MouseButtonRelease, pos);
}

// The states come in items() order. For the colour sector the more button is not in that list, so
// a folded ring gives five values and an extended one twelve.
QVector<bool> checkedItems(const SectorWidget *sector)
{
    QVector<bool> states;
    for (const VyoSectorToolButton *item : sector->items())
        states << item->isChecked();
    return states;
}

} // namespace

void TestPenSectors::colourStartsFolded()
{
    const auto pen = makePen();
    VyoColorSector *colour = pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"));
    QVERIFY(!colour->isExtended());
    QCOMPARE(colour->items().size(), 5);
    // Index 1 is the colour a new pen starts with, and its colour value is the one checked on the
    // next line.
    QCOMPARE(checkedItems(colour), (QVector<bool>{false, true, false, false, false}));
    QCOMPARE(colour->color(), 0xF33B1F);
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*ColorSectorTestAccess::moreItem(*colour)).first(),
             QStringLiteral(":/images/CircleBar/font/more.png"));
    // The visible ring is the folded sector only.
    QVERIFY(colour->mask().contains(itemPoint(colour, colour->items().at(2))));
    // Nine o'clock at radius 85 belongs to the part of the ring that is not shown while folded, so
    // the mask has to leave it out.
    QVERIFY(!colour->mask().contains(ringPoint(colour, 85, 180)));
}

void TestPenSectors::colourPicksFoldedAndExtended()
{
    const auto pen = makePen();
    VyoColorSector *colour = pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"));
    QSignalSpy track(colour, &VyoColorSector::track);
    QSignalSpy changed(colour, &VyoColorSector::colorChange);
    QSignalSpy updated(colour, &VyoColorSector::updateUI);
    // The more button extends the ring at once, within the release, and that counts as one
    // updateUI.
    release(colour, itemPoint(colour, ColorSectorTestAccess::moreItem(*colour)));
    QVERIFY(colour->isExtended());
    QCOMPARE(colour->items().size(), 12);
    QCOMPARE(updated.count(), 1);
    // Index 7 exists only in the extended ring of twelve. Picking it sends one track record, whose
    // last value is the colour as text, and one colorChange.
    release(colour, itemPoint(colour, colour->items().at(7)));
    QCOMPARE(track.count(), 1);
    QCOMPARE(track.first(), (QList<QVariant>{QStringLiteral("圆盘"), QStringLiteral("画笔"), QStringLiteral("#2E3037")}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(colour->currentIndex(), 7);
    // A pick in the extended ring folds it a moment later.
    QTRY_VERIFY(!colour->isExtended());
    // The fold adds the second updateUI. Index 7 is still the current colour but has no button
    // among the five folded ones, so none is checked, and the more button shows it instead: its
    // image number is the index plus one, hence more_8.
    QCOMPARE(updated.count(), 2);
    QCOMPARE(checkedItems(colour), QVector<bool>(5, false));
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*ColorSectorTestAccess::moreItem(*colour)).first(),
             QStringLiteral(":/images/CircleBar/font/more_8.png"));
    // A path alone proves nothing about the resource behind it, so the file is looked up as well.
    QVERIFY(QFile::exists(SectorToolButtonTestAccess::currentImages(*ColorSectorTestAccess::moreItem(*colour)).first()));
    // A folded pick stays folded and takes the preview off the more item.
    release(colour, itemPoint(colour, colour->items().at(2)));
    QCOMPARE(colour->color(), 0x0097F0);
    QCOMPARE(updated.count(), 2);
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*ColorSectorTestAccess::moreItem(*colour)).first(),
             QStringLiteral(":/images/CircleBar/font/more.png"));
    // Selecting an index the folded ring lacks unchecks all and reports nothing.
    colour->selectIndex(7);
    // The failed selection clears the check marks but leaves the current index at 2. The two
    // colorChange signals are the earlier picks of 7 and 2.
    QCOMPARE(checkedItems(colour), QVector<bool>(5, false));
    QCOMPARE(colour->currentIndex(), 2);
    QCOMPARE(changed.count(), 2);
}

// Guards the lifetime of a button that is replaced while its own click is still being handled: the
// sector must point to a new button right away, while the old one may only be destroyed later.
void TestPenSectors::foldAndMoreReplaceTheirOwnItems()
{
    // The more and fold items are replaced by the click they emit.
    const auto pen = makePen();
    VyoColorSector *colour = pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"));
    // The clicks alternate between extending and folding, so an odd number of rounds (extend,
    // fold, extend) leaves the ring extended for the check after the loop.
    for (int round = 0; round < 3; ++round) {
        QPointer<VyoSectorToolButton> more = ColorSectorTestAccess::moreItem(*colour);
        more->click(true);
        QVERIFY(ColorSectorTestAccess::moreItem(*colour) != more.data());
        // QPointer turns null when its object is destroyed. Waiting here runs the event loop,
        // which the delayed destruction needs.
        QTRY_VERIFY(more.isNull());
    }
    QVERIFY(colour->isExtended());
    release(colour, itemPoint(colour, ColorSectorTestAccess::moreItem(*colour)));
    QVERIFY(!colour->isExtended());
    QCOMPARE(colour->items().size(), 5);
    // Twelve buttons must remain in the whole pen: five colours, the more button, two line types
    // and four shapes. Replaced buttons stay children until they are destroyed, so the count is
    // retried; a higher final number would mean a leak.
    QTRY_COMPARE(pen->findChildren<VyoSectorToolButton *>().size(), 5 + 1 + 2 + 4);
}

// Two separate reasons to ignore a release are checked: the moved flag, and a point that hits no
// item.
void TestPenSectors::colourPickIgnoredWhileMovedOrOff()
{
    const auto pen = makePen();
    VyoColorSector *colour = pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"));
    QSignalSpy changed(colour, &VyoColorSector::colorChange);
    colour->setMoved(true);
    release(colour, itemPoint(colour, colour->items().at(3)));
    release(colour, itemPoint(colour, ColorSectorTestAccess::moreItem(*colour)));
    QVERIFY(!colour->isExtended());
    // The flag has to be cleared first, or it would be the flag and not the position that rejects
    // the next two releases. Radius 40 lies inside the ring's hole, and 200 degrees lies beyond
    // the folded arc.
    colour->setMoved(false);
    release(colour, ringPoint(colour, 40, 45));
    release(colour, ringPoint(colour, 85, 200));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(colour->currentIndex(), 1);
}

// The pen's colour index and the font widget's index number the colours differently: 4 there is 1
// here, and the two conversions undo each other for that pair. An index out of range, such as 12
// or -1, gives 0 instead of being passed on.
void TestPenSectors::colourIndexBetweenPalettes()
{
    const auto pen = makePen();
    QCOMPARE(pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"))->fromFontWidgetIndex(4), 1);
    QCOMPARE(pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"))->toFontWidgetIndex(1), 4);
    QCOMPARE(pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"))->fromFontWidgetIndex(12), 0);
    QCOMPARE(pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"))->toFontWidgetIndex(-1), 0);
}

// An item's position is not its value: line item 0 stands for style 1, and shape item 3 for shape
// type 1. Code that mixes up the two would pick the wrong tool.
void TestPenSectors::lineTypeAndShapePicks()
{
    const auto pen = makePen();
    VyoLineTypeSector *line = pen->findChild<VyoLineTypeSector *>(QStringLiteral("lineTypeSector"));
    VyoShapeSector *shape = pen->findChild<VyoShapeSector *>(QStringLiteral("shapeSector"));
    QCOMPARE(line->lineStyle(), 0);
    QCOMPARE(shape->shapeType(), 0);
    QSignalSpy lineTrack(line, &VyoLineTypeSector::track);
    QSignalSpy lineChanged(line, &VyoLineTypeSector::LineTypeChange);
    release(line, itemPoint(line, line->items().at(0)));
    QCOMPARE(lineTrack.first().at(2).toString(), QStringLiteral("虚线"));
    QCOMPARE(lineChanged.count(), 1);
    QCOMPARE(line->lineStyle(), 1);
    QSignalSpy shapeTrack(shape, &VyoShapeSector::track);
    QSignalSpy shapeChanged(shape, &VyoShapeSector::shapeChange);
    release(shape, itemPoint(shape, shape->items().at(3)));
    QCOMPARE(shapeTrack.first(), (QList<QVariant>{QStringLiteral("圆盘"), QStringLiteral("画笔"), QStringLiteral("矩形")}));
    QCOMPARE(shapeChanged.count(), 1);
    QCOMPARE(shape->shapeType(), 1);
    // The line-type pick switched the shapes to the dashed set; the pick stays checked.
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*shape->items().at(0)).first(),
             QStringLiteral(":/images/CircleBar/font/shape_off_1_0.svg"));
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*shape->items().at(3)).first(),
             QStringLiteral(":/images/CircleBar/font/shape_on_1_3.svg"));
    line->setMoved(true);
    release(line, itemPoint(line, line->items().at(1)));
    QCOMPARE(line->lineStyle(), 1);
}

// Selecting by type goes through the same reporting as a click: type 6 checks item 2 and sends one
// shapeChange and one track. Repeating it sends nothing. Type 9 matches no item, so the check
// marks are cleared, yet shapeType() keeps 6 and no signal follows.
void TestPenSectors::selectShapeType()
{
    const auto pen = makePen();
    VyoShapeSector *shape = pen->findChild<VyoShapeSector *>(QStringLiteral("shapeSector"));
    QSignalSpy changed(shape, &VyoShapeSector::shapeChange);
    QSignalSpy track(shape, &VyoShapeSector::track);
    shape->selectShapeType(6);
    QCOMPARE(shape->currentIndex(), 2);
    QCOMPARE(changed.count(), 1);
    shape->selectShapeType(6);
    QCOMPARE(changed.count(), 1);
    shape->selectShapeType(9);
    QCOMPARE(checkedItems(shape), QVector<bool>(4, false));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(track.count(), 1);
    QCOMPARE(shape->shapeType(), 6);
}

void TestPenSectors::sizeByPressAndDrag()
{
    const auto pen = makePen();
    VyoSizeSector *size = pen->findChild<VyoSizeSector *>(QStringLiteral("sizeSector"));
    QCOMPARE(size->penSize(), 2);
    QSignalSpy changed(size, &VyoSizeSector::sizeChange);
    // Step 3 spans 50 to 37 degrees; the hit area starts at 42.
    sendMouse(size, QEvent::MouseButtonPress, ringPoint(size, 130, 45));
    QCOMPARE(size->penSize(), 8);
    QCOMPARE(changed.count(), 1);
    sendMouse(size, QEvent::MouseButtonRelease, ringPoint(size, 130, 45));
    // Still on step 3, so a second press there is no change and must not be reported again.
    sendMouse(size, QEvent::MouseButtonPress, ringPoint(size, 130, 44));
    sendMouse(size, QEvent::MouseButtonRelease, ringPoint(size, 130, 44));
    QCOMPARE(changed.count(), 1);
    sendMouse(size, QEvent::MouseButtonPress, ringPoint(size, 130, 39));
    sendMouse(size, QEvent::MouseButtonRelease, ringPoint(size, 130, 39));
    QCOMPARE(size->penSize(), 8);
    // A drag from step 3 to step 0 reports each step once; a release far
    // outside keeps the last step.
    sendMouse(size, QEvent::MouseButtonPress, ringPoint(size, 130, 45));
    // The moves climb from 46 to 88 degrees in small strides, crossing the 13 degree wide steps 2,
    // 1 and 0 with several moves inside each. A move names no button of its own; the held left
    // button is passed separately, as Qt does for a real drag.
    for (double a = 46; a <= 88; a += 1.5)
        sendMouse(size, QEvent::MouseMove, ringPoint(size, 130, a), Qt::NoButton, Qt::LeftButton);
    sendMouse(size, QEvent::MouseMove, ringPoint(size, 130, 200), Qt::NoButton, Qt::LeftButton);
    QVERIFY(size->isPressed());
    sendMouse(size, QEvent::MouseButtonRelease, ringPoint(size, 130, 200));
    // One signal came from the first press on step 3, and the drag added one each for steps 2, 1
    // and 0. The press that began the drag found step 3 already current and added none.
    QCOMPARE(changed.count(), 4);
    QCOMPARE(size->penSize(), 1);
    QVERIFY(!size->isPressed());
    // Moves without a press pick nothing.
    sendMouse(size, QEvent::MouseMove, ringPoint(size, 130, 60));
    QCOMPARE(size->penSize(), 1);
    // Setting the index from code changes the pen size but sends no sizeChange, so the count stays
    // at 4.
    size->setCurrentIndex(3);
    QCOMPARE(size->penSize(), 8);
    QCOMPARE(changed.count(), 4);
}

void TestPenSectors::sizeMarksUpToTheStep()
{
    const auto pen = makePen();
    VyoSizeSector *size = pen->findChild<VyoSizeSector *>(QStringLiteral("sizeSector"));
    const QImage image = paintedWidget(*size);
    // The marks sit at radius 141, 13 degrees apart from 83 (step 0).
    const QStringList expected{QStringLiteral("#ffffff"), QStringLiteral("#ffffff"), QStringLiteral("#808080"),
                               QStringLiteral("#808080")};
    // A new pen is at step 1, so the marks at 83 and 70 degrees are white and those at 57 and 44
    // are grey.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(image.pixelColor(ringPoint(size, 141, 83 - 13 * k)).name(), expected.at(k));
}

// At rest the angle is 7 degrees plus 13 for each step, so step 2 gives 7 + 26 = 33. While held it
// is the pointer's own angle.
void TestPenSectors::sliderValueAngle_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("pressAt");   // clockwise from twelve; negative: no press
    QTest::addColumn<double>("angle");
    QTest::newRow("step 0") << 0 << -1.0 << 7.0;
    QTest::newRow("step 1") << 1 << -1.0 << 20.0;
    QTest::newRow("step 2") << 2 << -1.0 << 33.0;
    QTest::newRow("step 3") << 3 << -1.0 << 46.0;
    QTest::newRow("held at 45 follows the pointer") << 3 << 45.0 << 45.0;
}

void TestPenSectors::sliderValueAngle()
{
    QFETCH(int, step);
    QFETCH(double, pressAt);
    QFETCH(double, angle);
    const auto pen = makePen();
    VyoSizeSector *size = pen->findChild<VyoSizeSector *>(QStringLiteral("sizeSector"));
    size->setCurrentIndex(step);
    if (pressAt >= 0) {
        // A point with x = -y, 45 degrees clockwise from twelve.
        sendMouse(size, QEvent::MouseButtonPress, ringPoint(size, 130, 90 - pressAt));
        QVERIFY(size->isPressed());
    }
    QCOMPARE(size->valueAngle(), angle);
    // The corner is off the ring, so the release keeps the step and merely ends the hold. In the
    // held row the angle then goes from 45 back to the step's resting value, 7 + 13 * 3 = 46.
    sendMouse(size, QEvent::MouseButtonRelease, QPoint(0, 0));
    QCOMPARE(size->valueAngle(), 7.0 + 13 * size->index());
}

// The tab reports every release on it and keeps no open or closed state, so two releases give two
// signals. The moved flag silences it, as it does the other sectors.
void TestPenSectors::extendHandle()
{
    const auto pen = makePen();
    VyoFontExtend *tab = pen->findChild<VyoFontExtend *>(QStringLiteral("extendHandle"));
    QSignalSpy extend(tab, &VyoFontExtend::extend);
    release(tab, ringPoint(tab, 75, 10));
    release(tab, ringPoint(tab, 75, 10));
    QCOMPARE(extend.count(), 2);
    tab->setMoved(true);
    release(tab, ringPoint(tab, 75, 10));
    QCOMPARE(extend.count(), 2);
    QVERIFY(tab->mask().contains(ringPoint(tab, 75, 10)));
    QVERIFY(!tab->mask().contains(ringPoint(tab, 75, 60)));
}

void TestPenSectors::penPopOut()
{
    const auto pen = makePen();
    const BoardBrushTool tool = pen->brushTool();
    QCOMPARE(int(tool.shape), 0);
    QCOMPARE(tool.size, 2);
    QCOMPARE(tool.color, 0xF33B1F);
    QCOMPARE(int(tool.lineStyle), 0);
    // The size and the style appear in the chalk image names, so the defaults can be read there:
    // the 2 at the end is the pen size.
    QCOMPARE(pen->chalkNormalImages(),
             (QStringList{QStringLiteral(":/images/CircleBar/font/chalk/chalk_normal_2.svg"),
                          QStringLiteral(":/images/CircleBar/font/chalk/chalkShape_normal_0_0_2.svg")}));
    QVERIFY(!pen->isColorExtended());
    QCOMPARE(pen->revealAngle(), 0);
    for (const QString &image : pen->chalkNormalImages() + pen->chalkImages())
        QVERIFY2(QFile::exists(image), qPrintable(image));

    QSignalSpy style(pen.get(), &VyoFontSector::fontStyleChanged);
    QSignalSpy track(pen.get(), &VyoFontSector::track);
    QList<QString> order;
    // Records which image the first shape shows at the moment the pen reports, which a spy alone
    // could not tell after the event.
    connect(pen.get(), &VyoFontSector::fontStyleChanged, this, [&] {
        order << SectorToolButtonTestAccess::currentImages(*pen->findChild<VyoShapeSector *>(QStringLiteral("shapeSector"))->items().at(0)).first();
    });
    release(pen->findChild<VyoLineTypeSector *>(QStringLiteral("lineTypeSector")), itemPoint(pen->findChild<VyoLineTypeSector *>(QStringLiteral("lineTypeSector")), pen->findChild<VyoLineTypeSector *>(QStringLiteral("lineTypeSector"))->items().at(0)));
    QCOMPARE(style.count(), 1);
    // The report comes before the shapes switch to the dashed set.
    QCOMPARE(order, QList<QString>{QStringLiteral(":/images/CircleBar/font/shape_on_0_0.svg")});
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*pen->findChild<VyoShapeSector *>(QStringLiteral("shapeSector"))->items().at(0)).first(),
             QStringLiteral(":/images/CircleBar/font/shape_on_1_0.svg"));
    QCOMPARE(pen->chalkImages().last(), QStringLiteral(":/images/CircleBar/font/chalk/chalkShape_1_0_2.svg"));
    // 84 degrees falls in step 0, whose pen size is 1.
    sendMouse(pen->findChild<VyoSizeSector *>(QStringLiteral("sizeSector")), QEvent::MouseButtonPress, ringPoint(pen->findChild<VyoSizeSector *>(QStringLiteral("sizeSector")), 130, 84));
    sendMouse(pen->findChild<VyoSizeSector *>(QStringLiteral("sizeSector")), QEvent::MouseButtonRelease, ringPoint(pen->findChild<VyoSizeSector *>(QStringLiteral("sizeSector")), 130, 84));
    QCOMPARE(pen->penSize(), 1);
    QCOMPARE(style.count(), 2);
    // The line type pick was tracked; the size change was not, although both changed the style.
    QCOMPARE(track.count(), 1);
    QCOMPARE(pen->brushTool().lineStyle, BoardToolType::DottedLine);

    QSignalSpy updated(pen.get(), &VyoFontSector::updateUI);
    ColorSectorTestAccess::moreItem(*pen->findChild<VyoColorSector *>(QStringLiteral("colorSector")))->click(true);
    QVERIFY(pen->isColorExtended());
    // The extended state can be read straight after the click, but the pen passes updateUI on only
    // from the event loop. The zero here pins that delay.
    QCOMPARE(updated.count(), 0);
    QTRY_COMPARE(updated.count(), 1);
}

void TestPenSectors::penColourSteps()
{
    const auto pen = makePen();
    // Extended, every index can be picked.
    ColorSectorTestAccess::moreItem(*pen->findChild<VyoColorSector *>(QStringLiteral("colorSector")))->click(true);
    pen->selectColorIndex(11);
    QCOMPARE(pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"))->currentIndex(), 11);
    // Wait for the fold before using the more button again: it toggles, so a click while the ring
    // is still extended would fold it instead.
    QTRY_VERIFY(!pen->isColorExtended());
    ColorSectorTestAccess::moreItem(*pen->findChild<VyoColorSector *>(QStringLiteral("colorSector")))->click(true);
    // The step after 11, the last of twelve colours, wraps round to 0.
    pen->selectNextColor();
    QCOMPARE(pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"))->currentIndex(), 0);
    QTRY_VERIFY(!pen->isColorExtended());
    // Folded, 11 and 5 have no item: nothing is picked.
    pen->selectPreviousColor();
    QCOMPARE(pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"))->currentIndex(), 0);
    pen->selectColorIndex(4);
    QCOMPARE(pen->color(), 0x000000);
    // From index 4 the next is 5, which the folded ring lacks, so the index stays put. The second
    // call starts from 4 again and fails the same way.
    pen->selectNextColor();
    pen->selectNextColor();
    QCOMPARE(pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"))->currentIndex(), 4);
    pen->selectShapeType(7);
    QCOMPARE(pen->shapeType(), 7);
    pen->setSizeIndex(3);
    QCOMPARE(pen->penSize(), 8);
}

void TestPenSectors::penFoldedTab()
{
    QWidget holder;
    // The holder owns this pen as its parent. Hiding the pen explicitly keeps holder.show() from
    // showing it too, so its visibility below comes from showExtendOnly(). The holder itself must
    // be shown, since a child of a hidden window never counts as visible.
    auto *pen = new VyoFontSector(105, 65, 150, 1.0, &holder);
    pen->hide();
    holder.resize(pen->size());
    holder.show();
    pen->showExtendOnly();
    QVERIFY(pen->isVisible());
    QVERIFY(pen->findChild<VyoFontExtend *>(QStringLiteral("extendHandle"))->isVisible());
    QVERIFY(!pen->findChild<VyoColorSector *>(QStringLiteral("colorSector"))->isVisible());
    QVERIFY(pen->mask().contains(ringPoint(pen, 75, 10)));
    QVERIFY(!pen->mask().contains(ringPoint(pen, 85, 60)));
    QSignalSpy show(pen, &VyoFontSector::showFontWidget);
    // The point is computed from the pen's size but used in the tab's coordinates, which works as
    // long as both have the same centre.
    release(pen->findChild<VyoFontExtend *>(QStringLiteral("extendHandle")), ringPoint(pen, 75, 10));
    QCOMPARE(show.count(), 1);
    pen->showSectors();
    QVERIFY(!pen->findChild<VyoFontExtend *>(QStringLiteral("extendHandle"))->isVisible());
    QVERIFY(pen->mask().contains(ringPoint(pen, 85, 60)));
    // With a reveal angle of 90 the mask holds a point 45 degrees above the horizontal on the
    // right and leaves out its mirror image below.
    pen->setRevealAngle(90);
    QCOMPARE(pen->revealAngle(), 90);
    QVERIFY(pen->mask().contains(ringPoint(pen, 100, 45)));
    QVERIFY(!pen->mask().contains(ringPoint(pen, 100, -45)));
}

// Q_OBJECT is used in a source file here, so the moc output has to be included below; without it
// the class has no meta-object code to link.
OCUVI_TEST_CLASS(TestPenSectors)
#include "tst_pensectors.moc"
