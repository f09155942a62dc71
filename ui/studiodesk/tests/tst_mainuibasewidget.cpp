/*
 * Checks a top-level widget base class that moves, resizes and places its own window when it is
 * frameless, and stays silent when the window has a native frame. makeWidget writes the frameless
 * setting and then builds the widget, so a test picks its mode with one argument. The free
 * functions feed synthetic mouse events straight to the widget, and signal spies count what it
 * reports back. The setting lives in a process-wide store, so initTestCase remembers its value and
 * cleanupTestCase writes it back.
 */
#include "studiodesk/MainUIBaseWidget.h"
#include "vyocommonlib/widgets/FramelessHelper.h"

#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Local positions in the tests follow from the 400 by 300 size: x 399 is the last column and (200,
// 150) is the middle of the widget.
const QRect kPlacement(200, 150, 400, 300);

void send(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    // The event can live on the stack because sendEvent delivers it synchronously and takes no
    // ownership.
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget *w, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    // The buttons state is the one after the event, so a press includes its own button and a
    // release passes NoButton.
    send(w, QEvent::MouseButtonPress, pos, button, button);
}

void release(QWidget *w, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    send(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

// A left drag from one widget position to another, the global target taken
// from where the widget was when the drag began.
void drag(QWidget *w, const QPoint &from, const QPoint &to)
{
    // Taken before the press: a widget that follows the mouse would change what mapToGlobal
    // returns between the events.
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    press(w, from);
    // A move has no button of its own; the held left button shows only in the buttons state.
    QMouseEvent move(QEvent::MouseMove, to, origin + to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, to, origin + to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

void doubleClick(QWidget *w, const QPoint &pos)
{
    // Only the double-click event is sent, without the press and release that come before it on a
    // real desktop, so drag handling stays out of the count.
    send(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
}

} // namespace

class TestMainUIBaseWidget : public QObject
{
    Q_OBJECT

private:
    bool m_framelessBefore = false;

    std::unique_ptr<MainUIBaseWidget> makeWidget(bool frameless)
    {
        // Written before the constructor runs, which is when the widget has to know its mode. The
        // value stays set after the widget is gone, until the next call or cleanupTestCase.
        SettingsDataManager::Instance()->setUseFramelessFlagForMainUI(frameless);
        auto widget = std::make_unique<MainUIBaseWidget>();
        widget->setGeometry(kPlacement);
        return widget;
    }

private slots:
    void initTestCase()
    {
        // Comes first because the tests write to the settings store; if it fails, QtTest runs none
        // of them.
        QVERIFY(settingsStoreIsIsolated());
        m_framelessBefore = SettingsDataManager::Instance()->isUseFramelessFlagForMainUI();
    }

    void cleanupTestCase()
    {
        SettingsDataManager::Instance()->setUseFramelessFlagForMainUI(m_framelessBefore);
    }

    void framelessWindowPaintsItsOwnBackground()
    {
        auto widget = makeWidget(true);
        QVERIFY(widget->isFrameless());
        QVERIFY(widget->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(widget->testAttribute(Qt::WA_TranslucentBackground));
        // The mover is looked up as a child object, so its presence marks the frameless mode and
        // nativeWindowIsInert checks for its absence.
        auto *mover = widget->findChild<FramelessHelper *>();
        QVERIFY(mover);
        QVERIFY(mover->widgetMovable());
        QVERIFY(!mover->widgetResizable());
        // The widget's own switch has to reach the helper, which does the moving.
        widget->setCanMove(false);
        QVERIFY(!mover->widgetMovable());

        widget->setStyleSheet(QStringLiteral("MainUIBaseWidget{background:#FF0000;}"));
        const QImage painted = widget->grab().toImage();
        // The window is translucent, so red in the middle of the grab means the widget drew its
        // style sheet background itself.
        QCOMPARE(QColor(painted.pixel(200, 150)), QColor(Qt::red));
    }

    void nativeWindowIsInert()
    {
        auto widget = makeWidget(false);
        QVERIFY(!widget->isFrameless());
        QVERIFY(!(widget->windowFlags() & Qt::FramelessWindowHint));
        QVERIFY(!widget->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!widget->findChild<FramelessHelper *>());
        // The widget was never shown, so a window handle here means a native window was already
        // created while it was set up.
        QVERIFY(widget->windowHandle());

        QSignalSpy moved(widget.get(), &MainUIBaseWidget::sig_windowMoved);
        QSignalSpy finished(widget.get(), &MainUIBaseWidget::sig_windowMovefinished);
        QSignalSpy resized(widget.get(), &MainUIBaseWidget::sig_windowResizefinished);
        QSignalSpy doubled(widget.get(), &MainUIBaseWidget::sig_doubleclickCanDragRect);
        // Moving, resizing and a drag strip are all switched on, so the silence checked below
        // comes from the native mode and not from switches left off.
        widget->setCanMove(true);
        widget->setWidgetResizable(true);
        widget->setRectOfCanDrag(QRect(0, 0, 400, 40));
        drag(widget.get(), QPoint(100, 20), QPoint(150, 60));
        // Starts on the last column, where a frameless resizable window would have its border.
        drag(widget.get(), QPoint(399, 150), QPoint(420, 150));
        doubleClick(widget.get(), QPoint(100, 20));
        // Counts cannot be negative, so a sum of 0 means that each of the four signals stayed
        // quiet.
        QCOMPARE(moved.count() + finished.count() + resized.count() + doubled.count(), 0);
    }

    void dragReportsClampedPositions_data()
    {
        QTest::addColumn<QRect>("dragArea");
        QTest::addColumn<QRect>("moveLimit");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<QPoint>("target");

        // Dragging by (50, 40): the window's top-left asked for is the placement plus that.
        const QPoint dragged = kPlacement.topLeft() + QPoint(50, 40);
        // Without a drag area the whole widget can be dragged; a null rectangle in either column
        // means that the setter is not called.
        QTest::newRow("no drag area") << QRect() << QRect() << QPoint(100, 200) << true << dragged;
        QTest::newRow("inside the drag area") << QRect(0, 0, 400, 40) << QRect() << QPoint(100, 20) << true
                                              << dragged;
        QTest::newRow("outside the drag area") << QRect(0, 0, 400, 40) << QRect() << QPoint(100, 200) << false
                                               << QPoint();
        QTest::newRow("within the move limit") << QRect() << QRect(0, 0, 1920, 1080) << QPoint(100, 200) << true
                                               << dragged;
        // A 400 by 300 window cannot fit in 100 by 100, so the top-left corner of the limit wins:
        // (50, 60).
        QTest::newRow("limit narrower than the window")
            << QRect() << QRect(50, 60, 100, 100) << QPoint(100, 200) << true << QPoint(50, 60);
        // The window's right edge may reach 620, so x stops at 620 - 400 = 220 instead of 250,
        // while y keeps the 190 asked for.
        QTest::newRow("limit stops at its right edge")
            << QRect() << QRect(0, 0, 620, 1080) << QPoint(100, 200) << true << QPoint(220, dragged.y());
    }

    void dragReportsClampedPositions()
    {
        QFETCH(QRect, dragArea);
        QFETCH(QRect, moveLimit);
        QFETCH(QPoint, from);
        QFETCH(bool, reported);
        QFETCH(QPoint, target);

        auto widget = makeWidget(true);
        if (!dragArea.isNull())
            widget->setRectOfCanDrag(dragArea);
        // Passed by address; moveLimit is declared before the widget and so outlives it.
        if (!moveLimit.isNull())
            widget->setRectOfCanMove(&moveLimit);
        QSignalSpy moved(widget.get(), &MainUIBaseWidget::sig_windowMoved);
        QSignalSpy finished(widget.get(), &MainUIBaseWidget::sig_windowMovefinished);

        drag(widget.get(), from, from + QPoint(50, 40));
        QCOMPARE(moved.count(), reported ? 1 : 0);
        QCOMPARE(finished.count(), reported ? 1 : 0);
        if (reported)
            QCOMPARE(moved.at(0).at(0).toPoint(), target);

        // The next press inside the drag area reports again.
        if (!reported) {
            // Only the "outside the drag area" row gets here. A refused press must leave nothing
            // behind that blocks the next one, which starts at the strip's centre (199, 19).
            drag(widget.get(), dragArea.center(), dragArea.center() + QPoint(5, 5));
            QCOMPARE(moved.count(), 1);
        }
    }

    void resizeFinishedOnlyWhenTheBorderMoved_data()
    {
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("releaseButton");
        QTest::addColumn<bool>("finished");

        // x 398 is one pixel in from the last column, still within the border that resizes.
        QTest::newRow("right border, released elsewhere") << QPoint(398, 150) << QPoint(420, 150)
                                                          << int(Qt::LeftButton) << true;
        QTest::newRow("right border, released in place") << QPoint(398, 150) << QPoint(398, 150)
                                                         << int(Qt::LeftButton) << false;
        // The press is always a left one, so this row pairs a left press with a right release,
        // which must not end the resize.
        QTest::newRow("right button release") << QPoint(398, 150) << QPoint(420, 150) << int(Qt::RightButton)
                                              << false;
        QTest::newRow("inside, no border") << QPoint(200, 150) << QPoint(220, 150) << int(Qt::LeftButton)
                                           << false;
    }

    void resizeFinishedOnlyWhenTheBorderMoved()
    {
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, releaseButton);
        QFETCH(bool, finished);

        auto widget = makeWidget(true);
        widget->setWidgetResizable(true);
        QSignalSpy resized(widget.get(), &MainUIBaseWidget::sig_windowResizefinished);
        press(widget.get(), pressAt);
        // No move event is sent in between, so the widget has to decide from the press and release
        // positions alone.
        release(widget.get(), releaseAt, Qt::MouseButton(releaseButton));
        QCOMPARE(resized.count(), finished ? 1 : 0);
    }

    void doubleClickInDragArea_data()
    {
        QTest::addColumn<bool>("setArea");
        QTest::addColumn<QRect>("dragArea");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("emitted");
        QTest::newRow("inside") << true << QRect(5, 5, 390, 40) << QPoint(100, 20) << true;
        QTest::newRow("outside") << true << QRect(5, 5, 390, 40) << QPoint(100, 200) << false;
        // Unlike a drag, which works anywhere when no area is set, a double click then reports
        // nothing.
        QTest::newRow("no drag area") << false << QRect() << QPoint(100, 20) << false;
        // A rectangle of size 0 by 0 is null even with a position, and a click exactly on that
        // position must not count. The setArea column tells this case from an area never set.
        QTest::newRow("null drag area") << true << QRect(5, 5, 0, 0) << QPoint(5, 5) << false;
    }

    void doubleClickInDragArea()
    {
        QFETCH(bool, setArea);
        QFETCH(QRect, dragArea);
        QFETCH(QPoint, at);
        QFETCH(bool, emitted);
        auto widget = makeWidget(true);
        if (setArea)
            widget->setRectOfCanDrag(dragArea);
        QSignalSpy doubled(widget.get(), &MainUIBaseWidget::sig_doubleclickCanDragRect);
        doubleClick(widget.get(), at);
        QCOMPARE(doubled.count(), emitted ? 1 : 0);
    }

    void restoreToSize_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        // The work area loses 40 px of height before centring: x = (1920 - 1152) / 2 = 384, y =
        // (1080 - 40 - 728) / 2 = 156.
        QTest::newRow("full screen") << QRect(0, 0, 1920, 1080) << QSize(1152, 728) << QPoint(384, 156);
        // The area's own corner is added after centring: 1920 + (1280 - 800) / 2 = 2160 and 30 +
        // (1000 - 40 - 600) / 2 = 210.
        QTest::newRow("area with an offset") << QRect(1920, 30, 1280, 1000) << QSize(800, 600)
                                             << QPoint(2160, 210);
        QTest::newRow("odd difference truncates") << QRect(0, 0, 1920, 1080) << QSize(1001, 601)
                                                  << QPoint(459, 219);
        // Both differences are -1, and integer division by 2 gives 0; rounding down would put the
        // window at (-1, -1).
        QTest::newRow("larger than the area truncates towards zero")
            << QRect(0, 0, 1000, 640) << QSize(1001, 601) << QPoint(0, 0);
    }

    void restoreToSize()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        auto widget = makeWidget(true);
        widget->show();
        // The window is on screen before it is restored, so size and position are read from a live
        // window and not from values waiting for the first show.
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        widget->restoreToSize(size, available);
        QCOMPARE(widget->size(), size);
        QCOMPARE(widget->pos(), expected);
    }
};

OCUVI_TEST_CLASS(TestMainUIBaseWidget)
#include "tst_mainuibasewidget.moc"
