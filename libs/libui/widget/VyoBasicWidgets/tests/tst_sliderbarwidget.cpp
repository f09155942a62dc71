/*
 * Tests a stepped slider that keeps two separate positions: the current index, shown by the knob,
 * and a pad mark that starts at -1. Mouse input moves the index and reports it through
 * selectFinish on release; pad operations move the mark, and a confirm copies it to the index and
 * reports it. Setting the index from code is clamped and silent. Set the count first, as the tests
 * do, since the clamp depends on it.
 */
#include "VyoBasicWidgets/ToolBarWidgets/SliderBarWidget.h"

#include "SignalValues.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestSliderBarWidget : public QObject
{
    Q_OBJECT

private slots:
    void hitTest_data();
    void hitTest();
    void releaseAlwaysReports();
    void countBelowTwoRefused_data();
    void countBelowTwoRefused();
    void currentIndexClamped_data();
    void currentIndexClamped();
    void writePadNavigation_data();
    void writePadNavigation();
    void shortcutsReachTheSlider();
    void greyTrackLeftOfKnob_data();
    void greyTrackLeftOfKnob();
};

namespace {

// A drag delivered to the widget as the window system does while the button
// is held, so far-away positions reach it unclamped.
void dragTo(QWidget &widget, int x)
{
    // Qt's move events name no button as their cause and list the held one in the buttons mask.
    // That mask says a drag is going on.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 8), widget.mapToGlobal(QPoint(x, 8)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

} // namespace

void TestSliderBarWidget::hitTest_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<int>("expected");
    // With 3 steps each step is 62 wide; the boundary at 31 goes to the lower one.
    QTest::newRow("3 steps, x 31") << 3 << 0 << QList<int>{31} << 0;
    QTest::newRow("3 steps, x 32") << 3 << 0 << QList<int>{32} << 1;
    QTest::newRow("3 steps, right end") << 3 << 0 << QList<int>{123} << 2;
    // Four steps over 124 pixels lie 124 / 3 = 41.33 apart, so the border between steps 1 and 2 is
    // 1.5 * 41.33 = 62. As with three steps, the border itself belongs to the lower step.
    QTest::newRow("4 steps, x 62") << 4 << 0 << QList<int>{62} << 1;
    QTest::newRow("4 steps, x 63") << 4 << 0 << QList<int>{63} << 2;
    QTest::newRow("6 steps, x 60") << 6 << 0 << QList<int>{60} << 2;
    // A position off the widget is ignored, not clamped: the press at 70 gives step 1, and 400
    // leaves it there although the nearest step would be 2.
    QTest::newRow("drag far right keeps step") << 3 << 0 << QList<int>{70, 400} << 1;
    QTest::newRow("drag far left keeps step") << 3 << 2 << QList<int>{100, -300} << 2;
}

void TestSliderBarWidget::hitTest()
{
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(QList<int>, path);
    QFETCH(int, expected);
    SliderBarWidget slider(nullptr, true);
    slider.setCount(count);
    slider.setCurrenIndex(start);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QSignalSpy finished(&slider, &SliderBarWidget::selectFinish);

    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(path.first(), 8));
    for (int x : path.mid(1))
        dragTo(slider, x);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(path.last(), 8));

    QCOMPARE(slider.getCurrentIndex(), expected);
    // Exactly one report is expected, so neither the press nor the drag may emit; the release
    // does.
    QCOMPARE(reportedInts(finished), QList<int>{expected});
}

// A release with no movement reports the unchanged step; a move without a
// press changes nothing.
void TestSliderBarWidget::releaseAlwaysReports()
{
    SliderBarWidget slider(nullptr, false);
    slider.setCount(4);
    slider.setCurrenIndex(3);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QSignalSpy finished(&slider, &SliderBarWidget::selectFinish);

    // x 5 would belong to step 0, so an index still at 3 shows that the move without a press was
    // ignored.
    dragTo(slider, 5);
    QCOMPARE(slider.getCurrentIndex(), 3);
    // 120 / 41.33 is about 2.9 and rounds to step 3, the step already set.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(120, 8));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(120, 8));
    QCOMPARE(reportedInts(finished), QList<int>{3});
    QCOMPARE(slider.size(), QSize(124, 16));
}

void TestSliderBarWidget::countBelowTwoRefused_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("1") << 1;
    QTest::newRow("0") << 0;
    QTest::newRow("negative") << -7;
}

void TestSliderBarWidget::countBelowTwoRefused()
{
    QFETCH(int, count);
    SliderBarWidget slider(nullptr, true);
    slider.setCount(5);
    // Must be registered before the call that logs. Qt Test matches the type and the exact text,
    // and fails the test if the message does not come.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("error,set current count: %1").arg(count)));
    slider.setCount(count);
    QCOMPARE(slider.count(), 5);
}

void TestSliderBarWidget::currentIndexClamped_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << 1 << 1;
    // Clear all is eraser kind 3, one past the last of the three steps, so it ends on index 2. The
    // in-room eraser panel relies on this.
    QTest::newRow("eraser kind 3 on three steps") << 3 << 2;
    QTest::newRow("huge") << 1000000 << 2;
    QTest::newRow("negative") << -4 << 0;
}

void TestSliderBarWidget::currentIndexClamped()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    SliderBarWidget slider(nullptr, true);
    slider.setCount(3);
    QSignalSpy finished(&slider, &SliderBarWidget::selectFinish);
    slider.setCurrenIndex(index);
    QCOMPARE(slider.getCurrentIndex(), expected);
    // A change made from code must not look like a user's pick, so no report is allowed.
    QCOMPARE(finished.count(), 0);
}

// The slider starts at index 1 with no mark, and the first next marks step 0 wherever the knob is.
// Moving the mark leaves the index at 1 until a confirm: "nnbs" marks 0, 1, 0 and then sets and
// reports 0.
void TestSliderBarWidget::writePadNavigation_data()
{
    QTest::addColumn<QString>("ops");
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("reports");
    QTest::newRow("back without a mark") << "b" << -1 << 1 << QList<int>{};
    QTest::newRow("back at the first step") << "nb" << 0 << 1 << QList<int>{};
    QTest::newRow("next stops at the end") << "nnnnn" << 2 << 1 << QList<int>{};
    QTest::newRow("confirm without a mark") << "s" << -1 << 1 << QList<int>{};
    QTest::newRow("confirm keeps the mark") << "nnbs" << 0 << 0 << QList<int>{0};
    QTest::newRow("reset then confirm") << "nnr" "s" << -1 << 1 << QList<int>{};
    // The mark stays after a confirm, so a second confirm reports the same step again.
    QTest::newRow("confirm twice reports twice") << "nnnss" << 2 << 2 << QList<int>{2, 2};
}

void TestSliderBarWidget::writePadNavigation()
{
    QFETCH(QString, ops);
    QFETCH(int, mark);
    QFETCH(int, current);
    QFETCH(QList<int>, reports);
    SliderBarWidget slider(nullptr, true);
    slider.setCount(3);
    slider.setCurrenIndex(1);
    QSignalSpy finished(&slider, &SliderBarWidget::selectFinish);
    runWritePad(slider, ops);
    QCOMPARE(slider.getCurrentWritePadSelect(), mark);
    QCOMPARE(slider.getCurrentIndex(), current);
    QCOMPARE(reportedInts(finished), reports);
}

void TestSliderBarWidget::shortcutsReachTheSlider()
{
    QWidget window;
    // The window owns the slider and deletes it, so there is no delete here.
    auto *slider = new SliderBarWidget(&window, true);
    slider->setCount(4);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // Qt matches shortcuts against the active window, so the keys would go unnoticed before
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy finished(slider, &SliderBarWidget::selectFinish);

    // The keys go to the window, not the slider. Two Ctrl+K move the mark to 0 and then 1, and
    // Ctrl+Alt+T confirms it.
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(slider->getCurrentWritePadSelect(), 1);
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(reportedInts(finished), QList<int>{1});
    QCOMPARE(slider->getCurrentIndex(), 1);
}

// dragX -1 means that no drag is made. With the knobs at 8, 62 and 116, the grey of the middle
// step ends at 66, so x 90 is clear. Dragging to 100 moves the end to 104 and x 90 turns grey.
// Dragging to 500 stops the knob at 115 and the grey at 119, just short of the probe at 120.
void TestSliderBarWidget::greyTrackLeftOfKnob_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("dragX");
    QTest::addColumn<int>("probeX");
    QTest::addColumn<bool>("grey");
    // Three steps are drawn 54 apart from x 8; the grey runs to the knob + 4;
    // a drag past the end leaves the knob at x 115, over the track's end.
    QTest::newRow("last step, middle of track") << 2 << -1 << 40 << true;
    QTest::newRow("first step, middle of track") << 0 << -1 << 40 << false;
    QTest::newRow("middle step, past the knob") << 1 << -1 << 90 << false;
    QTest::newRow("drag follows the mouse") << 0 << 100 << 90 << true;
    QTest::newRow("knob stays on the track") << 0 << 500 << 120 << false;
}

void TestSliderBarWidget::greyTrackLeftOfKnob()
{
    QFETCH(int, current);
    QFETCH(int, dragX);
    QFETCH(int, probeX);
    QFETCH(bool, grey);
    SliderBarWidget slider(nullptr, true);
    slider.setCount(3);
    slider.setCurrenIndex(current);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    if (dragX >= 0) {
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(2, 8));
        dragTo(slider, dragX);
    }
    // The picture is taken while the button is still held, so it shows the knob under the mouse
    // and not the state after the release.
    const QImage image = slider.grab().toImage();
    if (dragX >= 0)
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(dragX, 8));
    // The probe sits on the track edge, above the dots and knob: row 5.
    const QColor pixel = image.pixelColor(probeX * image.devicePixelRatio(), 5 * image.devicePixelRatio());
    QCOMPARE(pixel.name() == QStringLiteral("#b0b0b0"), grey);
    // Without this, the rows that expect no grey would also pass on a pixel where nothing was
    // painted.
    QVERIFY(pixel.alpha() > 0);
}

OCUVI_TEST_CLASS(TestSliderBarWidget)
#include "tst_sliderbarwidget.moc"
