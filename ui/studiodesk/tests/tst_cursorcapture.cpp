// The cursor drawn into frames of a screen area: the capture rectangle and
// the pointer mapped into the monitor's pixels, then into the output frame;
// under Xvfb, the X server's monitors and XFixes cursor.
#include "TestSuite.h"
#include "studiodesk/recordmanager/CursorCapture.h"
#include "studiodesk/recordmanager/recordVideoManager.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

// The capture area as the cursor capturer last mapped it to its monitor.
class CursorCaptureTestAccess
{
public:
    static QRect scaledCaptureRect(const CursorCapture &capturer) { return capturer.m_scaledCaptureRect; }
};

namespace {

const QColor kFrameGrey(128, 128, 128);

MonitorInfo monitorAt(const QRect &rect, float scale, bool primary = false)
{
    MonitorInfo monitor;
    monitor.rect = rect;
    monitor.scale = scale;
    monitor.isPrimary = primary;
    return monitor;
}

// Two side by side at scale 1, and one at 1.5 below them.
const QVector<MonitorInfo> kMonitorTable = {
    monitorAt(QRect(0, 0, 1920, 1080), 1.0f, true),
    monitorAt(QRect(1920, 0, 1920, 1080), 1.0f),
    monitorAt(QRect(0, 1080, 1280, 720), 1.5f),
};

// A red square, its hot spot at its top-left.
QImage redCursor(QPoint &hotSpot)
{
    hotSpot = QPoint(0, 0);
    QImage cursor(4, 4, QImage::Format_ARGB32_Premultiplied);
    cursor.fill(Qt::red);
    return cursor;
}

QImage greyFrame(const QSize &size)
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(kFrameGrey);
    return frame;
}

} // namespace

class TestCursorCapture : public QObject
{
    Q_OBJECT

private slots:
    void cursorIntoFrame_data();
    void cursorIntoFrame();
    void monitorIndexByPoint();
    void xServerCursor();
};

void TestCursorCapture::cursorIntoFrame_data()
{
    QTest::addColumn<QRect>("capture");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("outputWidth");
    QTest::addColumn<QRect>("scaled");
    // Where the cursor's top-left lands in the 400 x 300 frame; (-1, -1) for none.
    QTest::addColumn<QPoint>("drawnAt");
    const QPoint none(-1, -1);
    QTest::newRow("zero width") << QRect(10, 10, 0, 100) << true << QPoint(10, 10) << 400 << QRect() << none;
    QTest::newRow("no pointer focus") << QRect(0, 0, 400, 300) << false << QPoint(10, 10) << 400 << QRect() << none;
    QTest::newRow("cursor on another monitor")
        << QRect(0, 0, 400, 300) << true << QPoint(1930, 10) << 400 << QRect(0, 0, 400, 300) << none;
    QTest::newRow("inside") << QRect(100, 50, 400, 300) << true << QPoint(150, 60) << 400
                            << QRect(100, 50, 400, 300) << QPoint(50, 10);
    QTest::newRow("right and bottom edges") << QRect(0, 0, 396, 296) << true << QPoint(396, 296) << 396
                                            << QRect(0, 0, 396, 296) << QPoint(396, 296);
    QTest::newRow("past the right edge")
        << QRect(0, 0, 396, 296) << true << QPoint(397, 100) << 396 << QRect(0, 0, 396, 296) << none;
    // (100, 100, 200, 100) on the scaled monitor becomes (150, 150, 300, 150).
    QTest::newRow("scale 1.5") << QRect(100, 1180, 200, 100) << true << QPoint(200, 1200) << 300
                               << QRect(150, 150, 300, 150) << QPoint(150, 30);
    // The output is twice the captured width: the point moves twice as far.
    QTest::newRow("scaled to the output") << QRect(0, 0, 200, 150) << true << QPoint(50, 40) << 400
                                          << QRect(0, 0, 200, 150) << QPoint(100, 80);
}

void TestCursorCapture::cursorIntoFrame()
{
    QFETCH(QRect, capture);
    QFETCH(bool, focus);
    QFETCH(QPoint, cursor);
    QFETCH(int, outputWidth);
    QFETCH(QRect, scaled);
    QFETCH(QPoint, drawnAt);
    CursorCapture capturer(kMonitorTable, redCursor);
    QImage frame = greyFrame(QSize(400, 300));
    capturer.attachCursorToImage(frame, capture, focus, outputWidth, cursor);
    QCOMPARE(CursorCaptureTestAccess::scaledCaptureRect(capturer), scaled);
    QImage untouched = greyFrame(QSize(400, 300));
    if (drawnAt == QPoint(-1, -1)) {
        QCOMPARE(frame, untouched);
        return;
    }
    QVERIFY(frame != untouched);
    if (frame.rect().contains(drawnAt))
        QCOMPARE(frame.pixelColor(drawnAt), QColor(Qt::red));
    const QPoint before = drawnAt - QPoint(1, 1);
    if (frame.rect().contains(before))
        QCOMPARE(frame.pixelColor(before), kFrameGrey);
}

void TestCursorCapture::monitorIndexByPoint()
{
    CursorCapture capturer(kMonitorTable, redCursor);
    QCOMPARE(capturer.getMonitorIndexByPoint(QPoint(10, 10)), 0);
    QCOMPARE(capturer.getMonitorIndexByPoint(QPoint(1920, 0)), 1);
    QCOMPARE(capturer.getMonitorIndexByPoint(QPoint(100, 1700)), 2);
    QCOMPARE(capturer.getMonitorIndexByPoint(QPoint(-5000, -5000)), 0);
    QCOMPARE(capturer.getMonitorIndexByPoint(QPoint(3000, 1500)), 0);
    // A point in no monitor maps to the first; a capture there draws
    // whatever the first monitor says.
    CursorCapture empty({}, redCursor);
    QImage frame = greyFrame(QSize(40, 30));
    empty.attachCursorToImage(frame, QRect(0, 0, 40, 30), true, 40, QPoint(5, 5));
    QCOMPARE(frame, greyFrame(QSize(40, 30)));
}

// The X server's monitor (the test display's one screen) and its cursor
// picture, painted where the pointer was moved to; the controller does the
// same with its own rectangle and focus.
void TestCursorCapture::xServerCursor()
{
    CursorCapture capturer;
    QCOMPARE(capturer.monitors().size(), 1);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(capturer.monitors().first().rect, screen);
    QCOMPARE(capturer.monitors().first().scale, 1.0f);

    const QPoint pointer(300, 200);
    QCursor::setPos(pointer);
    QTRY_COMPARE(QCursor::pos(), pointer);
    QImage frame = greyFrame(screen.size());
    capturer.attachCursorToImage(frame, screen, true, screen.width(), pointer);
    QVERIFY(frame != greyFrame(screen.size()));
    // Only around the pointer.
    const QRect around(pointer - QPoint(64, 64), QSize(128, 128));
    for (int y = 0; y < frame.height(); y += 8) {
        for (int x = 0; x < frame.width(); x += 8) {
            if (!around.contains(x, y))
                QCOMPARE(frame.pixelColor(x, y), kFrameGrey);
        }
    }

    recordVideoManager *controller = recordVideoManager::getInstance();
    controller->updateCaptureRect(screen);
    controller->updateCaptureMouseFocus(false);
    QImage withoutFocus = greyFrame(screen.size());
    controller->attachCursorToImage(withoutFocus);
    QCOMPARE(withoutFocus, greyFrame(screen.size()));
    controller->updateCaptureMouseFocus(true);
    controller->updateResolution(screen.width(), screen.height());
    QImage withFocus = greyFrame(screen.size());
    controller->attachCursorToImage(withFocus);
    QCOMPARE(withFocus, frame);
    controller->updateCaptureRect(QRect());
}

OCUVI_TEST_CLASS(TestCursorCapture)
#include "tst_cursorcapture.moc"
