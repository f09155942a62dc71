/*
 * Exercises the screenshot menu, a list of four entries whose button group ids are the shot types
 * it reports. A pick, by mouse or by pad confirm, hides the menu, emits screenshot with the type
 * and is remembered, so performClick can repeat it later. The tests check which entries a menu
 * type gives, when the menu closes, and how the pad mark moves. Since the pad mark is drawn as a
 * hover, the navigation test keeps the real pointer away from the menu.
 */
#include "VyoBasicWidgets/CircleBarWidget/VyoToolButton.h"
#include "VyoBasicWidgets/ScreenshotMenu.h"

#include "SignalValues.h"
#include "TestSuite.h"
#include "VyoToolButtonTestAccess.h"

#include <QButtonGroup>
#include <QCursor>
#include <QSignalSpy>
#include <QtTest>

class TestScreenshotMenu : public QObject
{
    Q_OBJECT

private slots:
    void entriesPerMenuType_data();
    void entriesPerMenuType();
    void clickHidesAndReports();
    void performClickRepeatsTheLastPick();
    void writePadNavigation_data();
    void writePadNavigation();
};

namespace {

// Index of the entry carrying the write-pad mark, -1 when none; fails on two.
int markedEntry(const ScreenshotMenu &menu)
{
    // The failure codes -2 and -3 match no expected value in the table, so either one fails the
    // comparison in the caller.
    int marked = -1;
    for (int i = 0; i < menu.buttons().size(); ++i) {
        VyoToolButton *button = menu.buttons().at(i);
        const bool current = button->property("current").toBool();
        // The mark has two halves, the "current" property and the hovered look. An entry with one
        // but not the other gives -2.
        if (current != VyoToolButtonTestAccess::buttonHovered(*button))
            return -2;
        // The first marked entry stores its index. A second one turns the result into -3, and it
        // stays there because -3 is no longer -1.
        if (current)
            marked = marked == -1 ? i : -3;
    }
    return marked;
}

// Shown away from the pointer, so no entry is hovered for real.
void showAwayFromPointer(ScreenshotMenu &menu)
{
    QCursor::setPos(0, 0);
    menu.move(300, 300);
    menu.show();
}

// Returns the colour halfway down the entry's left edge as #AARRGGBB, row 12 for a 25 high entry.
// Rendering without flags onto a transparent image leaves out the window background, so the pixel
// shows what the entry itself paints.
QString entryBorderAt(VyoToolButton *entry)
{
    QImage image(entry->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    entry->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image.pixelColor(0, entry->height() / 2).name(QColor::HexArgb);
}

} // namespace

// The fourth entry depends on whether the type is zero: 3 for type 0, 4 for types 1 and 2. Closing
// on leave is narrower, as type 1 does it and type 2 does not.
void TestScreenshotMenu::entriesPerMenuType_data()
{
    QTest::addColumn<int>("menuType");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("fourthText");
    QTest::addColumn<bool>("hidesOnLeave");
    QTest::newRow("classroom") << 0 << QList<int>{0, 1, 2, 3} << "Open Local Image" << false;
    QTest::newRow("small blackboard") << 1 << QList<int>{0, 1, 2, 4} << "Screenshot and hide small blackboard"
                                      << true;
    QTest::newRow("other non-zero type") << 2 << QList<int>{0, 1, 2, 4} << "Screenshot and hide small blackboard"
                                         << false;
}

void TestScreenshotMenu::entriesPerMenuType()
{
    QFETCH(int, menuType);
    QFETCH(QList<int>, types);
    QFETCH(QString, fourthText);
    QFETCH(bool, hidesOnLeave);
    ScreenshotMenu menu(static_cast<ScreenShotMenuType>(menuType), nullptr);
    QVERIFY(menu.isHidden());
    QCOMPARE(menu.height(), 137);

    QCOMPARE(menu.buttons().size(), 4);
    QList<int> ids;
    QButtonGroup *group = menu.findChild<QButtonGroup *>();
    QVERIFY(group);
    for (VyoToolButton *entry : menu.buttons()) {
        ids << group->id(entry);
        QVERIFY(!entry->isCheckable());
        QCOMPARE(entry->size(), QSize(menu.width() - 16, 25));
        QCOMPARE(entry->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }
    // Compares order as well as content, because the pad navigation and the click tests address
    // entries by index.
    QCOMPARE(ids, types);
    QCOMPARE(menu.buttons().last()->toolTip(), fourthText);
    QCOMPARE(menu.buttons().first()->toolTip(), QStringLiteral("Screenshot"));

    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QSignalSpy hidden(&menu, &ScreenshotMenu::widgetHide);
    QEvent leave(QEvent::Leave);
    // sendEvent delivers synchronously and the menu reacts at once, so no waiting is needed. No
    // Enter has to come first, unlike with the eraser panel.
    QApplication::sendEvent(&menu, &leave);
    QCOMPARE(menu.isHidden(), hidesOnLeave);
    QCOMPARE(hidden.count(), hidesOnLeave ? 1 : 0);
}

void TestScreenshotMenu::clickHidesAndReports()
{
    ScreenshotMenu menu(ClassroomScreenshotMenu, nullptr);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QSignalSpy chosen(&menu, &ScreenshotMenu::screenshot);
    QSignalSpy hidden(&menu, &ScreenshotMenu::widgetHide);

    QTest::mouseClick(menu.buttons().at(3), Qt::LeftButton);

    QVERIFY(menu.isHidden());
    // Index 3 of the classroom menu has id 3, the local image entry. The click gives exactly one
    // report and one widgetHide.
    QCOMPARE(reportedInts(chosen), QList<int>{ShotOpenLocalImage});
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(menu.getScreenshotType(), ShotOpenLocalImage);
}

// The last pick has to survive hiding and showing the menu again, since performClick reads it on a
// later opening.
void TestScreenshotMenu::performClickRepeatsTheLastPick()
{
    ScreenshotMenu menu(SmallBlackboardScreenshotMenu, nullptr);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QSignalSpy chosen(&menu, &ScreenshotMenu::screenshot);
    QSignalSpy hidden(&menu, &ScreenshotMenu::widgetHide);

    // Nothing chosen yet: the menu only closes.
    QCOMPARE(menu.getScreenshotType(), ShotNone);
    menu.performClick();
    QVERIFY(menu.isHidden());
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(hidden.count(), 1);

    menu.show();
    QTest::mouseClick(menu.buttons().at(2), Qt::LeftButton);
    menu.show();
    menu.performClick();
    QVERIFY(menu.isHidden());
    // The first report comes from the click and the second from performClick. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    QCOMPARE(reportedInts(chosen), (QList<int>{ShotQrCodeUpload, ShotQrCodeUpload}));
    QCOMPARE(menu.getScreenshotType(), ShotQrCodeUpload);
}

// The mark stops at both ends and does not wrap: six nexts stay on index 3, and back on index 0
// stays there. "nnnb" goes 0, 1, 2 and back to 1.
void TestScreenshotMenu::writePadNavigation_data()
{
    QTest::addColumn<QString>("ops");
    QTest::addColumn<int>("marked");
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<bool>("shown");
    QTest::newRow("back without a mark") << "b" << -1 << QList<int>{} << true;
    QTest::newRow("next marks the first") << "n" << 0 << QList<int>{} << true;
    QTest::newRow("back on the first") << "nb" << 0 << QList<int>{} << true;
    QTest::newRow("next at the end") << "nnnnnn" << 3 << QList<int>{} << true;
    QTest::newRow("three next, back") << "nnnb" << 1 << QList<int>{} << true;
    QTest::newRow("reset") << "nnr" << -1 << QList<int>{} << true;
    // A confirm without a mark leaves the menu open, whereas performClick without an earlier pick
    // closes it.
    QTest::newRow("confirm without a mark") << "s" << -1 << QList<int>{} << true;
    // Three nexts mark index 2. Confirming reports that entry, closes the menu and clears the
    // mark, so -1 is expected.
    QTest::newRow("confirm the third") << "nnns" << -1 << QList<int>{ShotQrCodeUpload} << false;
}

void TestScreenshotMenu::writePadNavigation()
{
    QFETCH(QString, ops);
    QFETCH(int, marked);
    QFETCH(QList<int>, reported);
    QFETCH(bool, shown);
    ScreenshotMenu menu(ClassroomScreenshotMenu, nullptr);
    showAwayFromPointer(menu);
    menu.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    QSignalSpy chosen(&menu, &ScreenshotMenu::screenshot);
    runWritePad(menu, ops);
    // The looks are checked after the menu has repainted.
    QCoreApplication::processEvents();

    // Covers the property and the hover flag. The loop further down checks the same mark in
    // painted pixels, and is skipped when the menu has closed.
    QCOMPARE(markedEntry(menu), marked);
    QCOMPARE(reportedInts(chosen), reported);
    QCOMPARE(menu.isVisible(), shown);
    // The mark re-polishes its entry, so the style sheet's border shows.
    for (int i = 0; shown && i < menu.buttons().size(); ++i)
        QCOMPARE(entryBorderAt(menu.buttons().at(i)) == QStringLiteral("#ff808080"), i == marked);
}

OCUVI_TEST_CLASS(TestScreenshotMenu)
#include "tst_screenshotmenu.moc"
