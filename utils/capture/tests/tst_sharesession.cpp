#include "ShareTestWindows.h"
#include "TestSuite.h"
#include "grabwindow/AreaScaler.h"
#include "grabwindow/CHwndCaptureWorks.h"
#include "grabwindow/CursorDrawSwitch.h"
#include "grabwindow/MonitorFrame.h"
#include "grabwindow/RecentFrames.h"
#include "grabwindow/SessionFrameRules.h"
#include "grabwindow/TimedGrabWorker.h"
#include "grabwindow/XcbScreenGrabber.h"
#include "grabwindow/customScreenCapture.h"
#include "grabwindow/wgcAppShareWork.h"
#include "grabwindow/wgcScreenShareWork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using ShareTestWindows::areaIs;
using ShareTestWindows::colourWindow;
using ShareTestWindows::recolour;

namespace {

constexpr int kSessionTimeout = 15000;

struct Taken
{
    QSet<int> distinct;   // the window's frames the pictures showed
    int pictures = 0;
};

// A session's loop on a simulated clock, as SimpleCapture runs it: the
// window shows a new frame each period, its change is seen late by the
// next of the lateness values in turn, and a change seen before the deadline
// is taken by a timer that itself fires timerLate after it was due.
Taken runSession(double period, const QVector<double> &lateness, double timerLate, int frames)
{
    SessionFrameRules rules(TimedGrabWorker::frameInterval(30));
    Taken taken;
    double pending = -1;   // when the timer fires; negative: not set
    const auto handle = [&](double now) {
        if (!rules.admit(now)) {
            if (pending < 0)
                pending = now + std::floor(rules.waitFor(now)) + 1 + timerLate;
            return;
        }
        pending = -1;
        ++taken.pictures;
        taken.distinct.insert(int(std::floor((now + 1e-6) / period)));
    };
    for (int frame = 0; frame < frames; ++frame) {
        const double seen = frame * period + lateness.at(frame % lateness.size());
        while (pending >= 0 && pending < seen) {
            const double fired = pending;
            pending = -1;
            handle(fired);
        }
        handle(seen);
    }
    return taken;
}

// An opaque picture whose every pixel differs from its neighbours, seeded.
QImage noisePicture(const QSize &size, quint32 seed)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xff000000u | (seed >> 8);
        }
    }
    return picture;
}

// The largest difference of any channel between two RGBA8888 pictures.
int largestDifference(const QImage &one, const QImage &other)
{
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        const uchar *a = one.constScanLine(y);
        const uchar *b = other.constScanLine(y);
        for (int i = 0; i < one.width() * 4; ++i)
            largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    }
    return largest;
}

} // namespace

// The rules a capture session applies to its frames, a session on a still
// window, and the works that run the capturers on threads of their own.
class TestShareSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frameInterval_data();
    void frameInterval();
    void intervalAndWarmUp();
    void lateFramesKeepTheRate_data();
    void lateFramesKeepTheRate();
    void readersKeepEachPicture_data();
    void readersKeepEachPicture();
    void fittedSize_data();
    void fittedSize();
    void crop_data();
    void crop();
    void scaledPart_data();
    void scaledPart();
    void monitorReadsWhatChanged();
    void stillWindowKeepsDelivering();
    void worksAnswerBlockingRequests();
    void requestAfterCapturerIsGone();
    void hungThreadEndsOnItsOwn();
};

void TestShareSession::init()
{
    CursorDrawSwitch::instance().setEnabled(false);
}

void TestShareSession::cleanup()
{
    CursorDrawSwitch::instance().setEnabled(true);
}

void TestShareSession::frameInterval_data()
{
    QTest::addColumn<unsigned>("rate");
    QTest::addColumn<int>("interval");
    QTest::newRow("30") << 30u << 33;
    QTest::newRow("1000") << 1000u << 1;
    QTest::newRow("2000") << 2000u << 1;
    QTest::newRow("0 counts as 1") << 0u << 1000;
}

void TestShareSession::frameInterval()
{
    QFETCH(unsigned, rate);
    QFETCH(int, interval);
    QCOMPARE(TimedGrabWorker::frameInterval(rate), interval);
}

// A frame is accepted only strictly after the interval; the first ten
// accepted are withheld.
void TestShareSession::intervalAndWarmUp()
{
    SessionFrameRules rules(33);
    QVERIFY(rules.admit(5.0));
    QVERIFY(!rules.admit(38.0));
    QCOMPARE(rules.waitFor(38.0), 0.0);
    QVERIFY(!rules.admit(20.0));
    QCOMPARE(rules.waitFor(20.0), 18.0);
    QVERIFY(rules.admit(38.5));

    for (int i = 0; i < SessionFrameRules::kWarmUpFrames; ++i)
        QVERIFY(rules.withhold());
    QVERIFY(!rules.withhold());
    QVERIFY(!rules.withhold());
}

void TestShareSession::lateFramesKeepTheRate_data()
{
    QTest::addColumn<double>("windowFps");
    QTest::addColumn<QVector<double>>("lateness");
    QTest::addColumn<double>("timerLate");
    QTest::newRow("30 fps seen on time") << 30.0 << QVector<double>{0} << 0.0;
    QTest::newRow("30 fps seen late by turns") << 30.0 << QVector<double>{0, 2} << 0.5;
    QTest::newRow("30 fps on a loaded core") << 30.0 << QVector<double>{3, 9, 0, 12, 4, 1} << 4.0;
    QTest::newRow("60 fps") << 60.0 << QVector<double>{0, 3} << 1.0;
}

// Each deadline follows the one before: a frame taken late does not push the
// next one back, so a 30 fps window gives every frame whatever its lateness,
// and a faster window no more than the session's 30 pictures a second.
void TestShareSession::lateFramesKeepTheRate()
{
    QFETCH(double, windowFps);
    QFETCH(QVector<double>, lateness);
    QFETCH(double, timerLate);
    const int frames = int(10 * windowFps);
    const Taken taken = runSession(1000.0 / windowFps, lateness, timerLate, frames);
    const int most = 1 + 10000 / TimedGrabWorker::frameInterval(30);
    QVERIFY2(taken.pictures <= most, qPrintable(QString::number(taken.pictures)));
    QCOMPARE(taken.distinct.size(), std::min(frames, taken.pictures));
    if (windowFps <= 30)
        QCOMPARE(taken.distinct.size(), frames);
    else
        QVERIFY2(taken.pictures >= 10 * 30, qPrintable(QString::number(taken.pictures)));
}

void TestShareSession::readersKeepEachPicture_data()
{
    QTest::addColumn<QVector<int>>("madeBeforeRead");
    QTest::addColumn<QVector<int>>("read");
    QTest::newRow("one a read") << QVector<int>{1, 1, 1} << QVector<int>{1, 2, 3};
    QTest::newRow("two between reads") << QVector<int>{1, 2, 0, 1} << QVector<int>{1, 2, 3, 4};
    QTest::newRow("three between reads") << QVector<int>{1, 3, 0} << QVector<int>{1, 3, 4};
    QTest::newRow("a new reader starts at the newest") << QVector<int>{3, 1} << QVector<int>{3, 4};
    QTest::newRow("nothing new") << QVector<int>{1, 0} << QVector<int>{1, 1};
}

// The canvas reads a share at its own 30 a second: two pictures the screen
// showed between two reads both reach it, and one reader's reads do not
// take pictures from another showing the same capture.
void TestShareSession::readersKeepEachPicture()
{
    QFETCH(QVector<int>, madeBeforeRead);
    QFETCH(QVector<int>, read);
    RecentFrames frames;
    quint64 places[2] = {0, 0};
    int made = 0;
    for (int i = 0; i < madeBeforeRead.size(); ++i) {
        for (int n = 0; n < madeBeforeRead.at(i); ++n) {
            QImage picture(1, 1, QImage::Format_RGB32);
            picture.fill(QColor(++made, 0, 0));
            frames.put(picture);
        }
        for (quint64 &place : places) {
            QImage picture;
            frames.takeAfter(place, picture);
            QCOMPARE(picture.pixelColor(0, 0).red(), read.at(i));
        }
    }
}

void TestShareSession::fittedSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("wide into square") << QSize(1920, 1080) << QSize(1280, 1280) << QSize(1280, 720);
    QTest::newRow("height from truncated width") << QSize(1366, 768) << QSize(1280, 720) << QSize(1280, 719);
    QTest::newRow("already fits") << QSize(640, 360) << QSize(1280, 720) << QSize(640, 360);
    QTest::newRow("only width set") << QSize(1920, 1080) << QSize(1280, 0) << QSize(1920, 1080);
    QTest::newRow("only height set") << QSize(1920, 1080) << QSize(0, 720) << QSize(1920, 1080);
    QTest::newRow("negative") << QSize(1920, 1080) << QSize(-5, -5) << QSize(1920, 1080);
}

void TestShareSession::fittedSize()
{
    QFETCH(QSize, size);
    QFETCH(QSize, maximum);
    QFETCH(QSize, fitted);
    QCOMPARE(SessionFrameRules::fittedSize(size, maximum.width(), maximum.height()), fitted);
}

void TestShareSession::crop_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("result");
    QTest::newRow("whole picture") << QRect(0, 0, 320, 180) << QSize(320, 180);
    QTest::newRow("one past the right edge") << QRect(10, 10, 311, 100) << QSize(320, 180);
    QTest::newRow("one past the bottom edge") << QRect(10, 10, 100, 171) << QSize(320, 180);
    QTest::newRow("up to the last column and row") << QRect(10, 10, 310, 170) << QSize(310, 170);
    QTest::newRow("negative left") << QRect(-1, 10, 100, 100) << QSize(320, 180);
    QTest::newRow("empty") << QRect(10, 10, 0, 0) << QSize(320, 180);
    QTest::newRow("inside") << QRect(100, 50, 40, 30) << QSize(40, 30);
}

// Cropping comes after fitting, in the pixels of the fitted picture.
void TestShareSession::crop()
{
    QFETCH(QRect, area);
    QFETCH(QSize, result);
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(Qt::darkCyan);
    SessionFrameRules rules(33);
    rules.setOutput(320, 320, area);
    const QImage picture = rules.shape(frame);
    QCOMPARE(picture.size(), result);
    QCOMPARE(picture.format(), QImage::Format_RGBA8888);
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2).rgb(), QColor(Qt::darkCyan).rgb());
}

// A still window reports no damage: its pictures come from the keep-alive,
// past the warm-up.
void TestShareSession::scaledPart_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QRect>("part");
    QTest::newRow("a window on the screen") << QSize(1920, 1080) << QSize(544, 306) << QRect(1280, 720, 640, 360);
    QTest::newRow("one corner pixel") << QSize(1920, 1080) << QSize(544, 306) << QRect(1919, 1079, 1, 1);
    QTest::newRow("an odd step") << QSize(1366, 768) << QSize(1280, 719) << QRect(3, 5, 17, 9);
    QTest::newRow("the same size") << QSize(640, 360) << QSize(640, 360) << QRect(100, 100, 50, 50);
}

// A changed part scaled alone leaves the picture a whole scaling of the new
// source gives, to the last bit; a solid colour keeps its value, and a
// smooth picture comes out as Qt's smooth scaling makes it.
void TestShareSession::scaledPart()
{
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    QFETCH(QRect, part);
    AreaScaler scaler;
    scaler.setSizes(source, target);
    QImage screen = noisePicture(source, 7);
    QImage kept;
    scaler.scale(screen, screen.rect(), kept);
    QCOMPARE(kept.size(), target);
    QCOMPARE(kept.format(), QImage::Format_RGBA8888);
    const QImage changed = noisePicture(part.size(), 11);
    QPainter(&screen).drawImage(part.topLeft(), changed);
    scaler.scale(screen, part, kept);
    QImage whole;
    scaler.scale(screen, screen.rect(), whole);
    QVERIFY(kept == whole);

    QImage solid(source, QImage::Format_RGB32);
    solid.fill(QColor(12, 200, 99));
    scaler.scale(solid, solid.rect(), whole);
    QCOMPARE(whole.pixelColor(target.width() / 2, target.height() - 1), QColor(12, 200, 99));
    QCOMPARE(whole.pixelColor(0, 0), QColor(12, 200, 99));

    QImage gradient(source, QImage::Format_RGB32);
    QLinearGradient ramp(0, 0, source.width(), source.height());
    ramp.setColorAt(0, QColor(200, 120, 40));
    ramp.setColorAt(1, QColor(30, 90, 160));
    QPainter(&gradient).fillRect(gradient.rect(), ramp);
    scaler.scale(gradient, gradient.rect(), whole);
    const QImage smooth =
        gradient.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGBA8888);
    QVERIFY2(largestDifference(whole, smooth) <= 2, qPrintable(QString::number(largestDifference(whole, smooth))));
}

// Only the reported change and a band are read again; a whole read brings
// the rest, a filter window that comes or goes has the monitor read whole,
// and the bands bring an unreported change in a round.
void TestShareSession::monitorReadsWhatChanged()
{
    const QRect first(100, 100, 200, 150);
    const QRect second(600, 100, 200, 150);
    auto one = colourWindow(Qt::red, first);
    auto other = colourWindow(Qt::blue, second);
    QVERIFY(QTest::qWaitForWindowExposed(one.get()));
    QVERIFY(QTest::qWaitForWindowExposed(other.get()));
    XcbScreenGrabber grabber;
    QVERIFY(grabber.isConnected());
    const QRect screen = grabber.screenRect();
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grabber.grabArea(screen), second, Qt::blue), kSessionTimeout);
    MonitorFrame frame(screen);
    QImage picture = frame.take(grabber, {}, true, {}, false, screen.size());
    QVERIFY(areaIs(picture, first, Qt::red));
    QVERIFY(areaIs(picture, second, Qt::blue));

    recolour(*one, Qt::green);
    recolour(*other, Qt::yellow);
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grabber.grabArea(screen), first, Qt::green)
                                 && areaIs(grabber.grabArea(screen), second, Qt::yellow),
                             kSessionTimeout);
    picture = frame.take(grabber, QRegion(first), false, {}, false, screen.size());
    QVERIFY(areaIs(picture, first, Qt::green));
    QVERIFY(areaIs(picture, second, Qt::blue));
    picture = frame.take(grabber, {}, false, {quint64(other->winId())}, false, screen.size());
    QVERIFY(areaIs(picture, second, Qt::black));
    picture = frame.take(grabber, {}, false, {}, false, screen.size());
    QVERIFY(areaIs(picture, second, Qt::yellow));

    // A change nobody reported shows once the bands have gone round.
    recolour(*other, Qt::cyan);
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grabber.grabArea(screen), second, Qt::cyan), kSessionTimeout);
    for (int band = 0; band < MonitorFrame::kBands; ++band)
        picture = frame.take(grabber, {}, false, {}, false, screen.size());
    QVERIFY(areaIs(picture, second, Qt::cyan));

    const QImage scaled = frame.take(grabber, {}, false, {}, false, screen.size() / 2);
    QCOMPARE(scaled.size(), screen.size() / 2);
    QVERIFY(areaIs(scaled, QRect(first.topLeft() / 2, first.size() / 2), Qt::green));
}

void TestShareSession::stillWindowKeepsDelivering()
{
    const QColor colour(90, 180, 60);
    auto window = colourWindow(colour, QRect(700, 100, 160, 120));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(200);
    CHwndCaptureWorks session(quint64(window->winId()), TimedGrabWorker::frameInterval(30));
    QSignalSpy started(&session, &App::started);
    QSignalSpy pictures(&session, &App::SetImage);
    session.slotStartCapture();
    QCOMPARE(started.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(pictures.count() >= 2, kSessionTimeout);
    const QImage picture = pictures.last().first().value<QImage>();
    QCOMPARE(picture.size(), QSize(160, 120));
    QVERIFY(areaIs(picture, picture.rect(), colour));

    session.changeOutput(80, 80, QRect(10, 10, 20, 20));
    pictures.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!pictures.isEmpty(), kSessionTimeout);
    QCOMPARE(pictures.last().first().value<QImage>().size(), QSize(20, 20));
}

void TestShareSession::worksAnswerBlockingRequests()
{
    auto window = colourWindow(Qt::blue, QRect(100, 100, 120, 90));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ShareTargetInfo target;
    target.hwnd = 0;
    wgcScreenShareWork screen(target, 30, {});
    QVERIFY(screen.open());
    QVERIFY(screen.close());
    QVERIFY(screen.destroy());
    QVERIFY(screen.stopCapture());
    QVERIFY(screen.startCapture());
    QVERIFY(screen.updateShareFilterSource({quint64(window->winId())}));
    QImage picture;
    QTRY_VERIFY_WITH_TIMEOUT((screen.getImg(picture), areaIs(picture, QRect(100, 100, 120, 90), Qt::black)),
                             kSessionTimeout);

    target.hwnd = quint64(window->winId());
    wgcAppShareWork app(target, 30);
    QVERIFY(app.stopCapture());
    QVERIFY(app.resumeCapture());
    QTRY_VERIFY_WITH_TIMEOUT((app.getImg(picture), areaIs(picture, QRect(0, 0, 120, 90), Qt::blue)), kSessionTimeout);
}

void TestShareSession::requestAfterCapturerIsGone()
{
    ShareTargetInfo target;
    wgcScreenShareWork work(target, 30, {});
    QMetaObject::invokeMethod(work.capture(), &QObject::deleteLater, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(!work.capture(), kSessionTimeout);
    QVERIFY(work.startCapture());
    QVERIFY(work.stopCapture());
    QVERIFY(work.updateShareFilterSource({}));
    QImage picture;
    QVERIFY(work.getImg(picture));
    QVERIFY(picture.isNull());
}

// The work does not wait for a hung thread for more than a moment; the thread
// ends and frees itself once it is free.
void TestShareSession::hungThreadEndsOnItsOwn()
{
    ShareTargetInfo target;
    auto work = std::make_unique<wgcScreenShareWork>(target, 30, std::vector<quint64>{});
    QPointer<QThread> thread = work->capture()->thread();
    QSemaphore entered;
    QSemaphore gate;
    QMetaObject::invokeMethod(work->capture(), [&] {
        entered.release();
        gate.acquire();
    });
    entered.acquire();
    work.reset();
    QVERIFY(thread);
    QVERIFY(thread->isRunning());
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), kSessionTimeout);
}

OCUVI_TEST_CLASS(TestShareSession)
#include "tst_sharesession.moc"
