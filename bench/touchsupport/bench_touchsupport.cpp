// The contact-size test a recogniser runs at every touch begin, on a machine
// without a display of the vendor: the remembered display answer against a
// scan of every connector on each call, as before screen changes were heard.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "EdidFixture.h"

#include "Gesture/GestureArbitration.h"
#include "hardware/DisplayDetector.h"
#include "touch/Gesture/VyoGestureRecognizer.h"
#include "touch/VyoTouch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

// Two monitors of other makers, thin touch on, a 0.75 mm pixel.
bool prepareTouchBench()
{
    static QTemporaryDir drm;
    static const bool prepared = [] {
        const QByteArray office = EdidFixture::edid(EdidFixture::foreignId, QStringLiteral("P2422H"));
        const QByteArray projector = EdidFixture::edid(0x4c2d, QStringLiteral("S24"));
        if (!drm.isValid() || !EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-DP-1"), office)
            || !EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-HDMI-A-1"), projector))
            return false;
        // Without the scan's log lines, so only reading and parsing weigh.
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false\ndefault.debug=false"));
        DisplayDetector::shared().setConnectorFolder(drm.path());
        GestureArbitration::shared().millimetresPerPixel = 0.75;
        VyoGestureRecognizer::setThinTouchEnabled(true);
        return true;
    }();
    return prepared;
}

QTouchEvent::TouchPoint fingerContact()
{
    QTouchEvent::TouchPoint point(1);
    point.setEllipseDiameters(QSizeF(12, 14));
    return point;
}

void BM_ContactTestCached(benchmark::State &state)
{
    if (!prepareTouchBench()) {
        state.SkipWithError("the connector folder could not be written");
        return;
    }
    const QTouchEvent::TouchPoint point = fingerContact();
    for (auto _ : state) {
        benchmark::DoNotOptimize(VyoGestureRecognizer::isThinContact(point));
        benchmark::DoNotOptimize(VyoGestureRecognizer::isLargeContact(point));
    }
    BenchRatio::check(DisplayDetector::shared().scanCount() <= 2, QStringLiteral("the cached path scanned again"));
}

void BM_ContactTestRescan(benchmark::State &state)
{
    if (!prepareTouchBench()) {
        state.SkipWithError("the connector folder could not be written");
        return;
    }
    const QTouchEvent::TouchPoint point = fingerContact();
    for (auto _ : state) {
        DisplayDetector::shared().rescan();
        benchmark::DoNotOptimize(VyoGestureRecognizer::isThinContact(point));
        benchmark::DoNotOptimize(VyoGestureRecognizer::isLargeContact(point));
    }
}

BENCHMARK(BM_ContactTestCached);
BENCHMARK(BM_ContactTestRescan);

// An application filter that looks at nothing.
class EmptyFilter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *) override { return false; }
};

// What every event of a widget or any other object that is no window
// costs with the touch-device manager watching the application, against a
// filter that does nothing in its place.
void sendMovesToANonWindow(benchmark::State &state, QObject *filter)
{
    VyoTouch *touch = VyoTouch::instance();
    QCoreApplication::processEvents(); // its own filter goes in from the event loop
    qApp->removeEventFilter(touch);
    qApp->installEventFilter(filter);
    QObject receiver;
    const QPointF at(10, 10);
    QMouseEvent move(QEvent::MouseMove, at, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoreApplication::sendEvent(&receiver, &move));
    qApp->removeEventFilter(filter);
    qApp->installEventFilter(touch);
}

void BM_ManagerFilterNonWindow(benchmark::State &state)
{
    sendMovesToANonWindow(state, VyoTouch::instance());
}

void BM_EmptyFilterNonWindow(benchmark::State &state)
{
    EmptyFilter empty;
    sendMovesToANonWindow(state, &empty);
}

BENCHMARK(BM_ManagerFilterNonWindow);
BENCHMARK(BM_EmptyFilterNonWindow);

// A scan reads and parses every connector's EDID (tens of microseconds);
// the remembered answer is a few flag reads, so the test costs well under a
// hundredth of a scan.
const bool registered = (BenchRatio::setApplicationFactory(benchGuiApplication),
                         BenchRatio::registerPair(QStringLiteral("contact test per touch begin: cached vs rescan"),
                                                  QStringLiteral("BM_ContactTestCached"),
                                                  QStringLiteral("BM_ContactTestRescan"),
                                                  BenchRatio::atMost(0.01, BenchRatio::Kind::Time)),
                         // For receivers that are no window the manager only checks
                         // that nothing changed: a send costs about what it costs
                         // without it.
                         BenchRatio::registerPair(QStringLiteral("event to a non-window: manager's filter vs empty filter"),
                                                  QStringLiteral("BM_ManagerFilterNonWindow"),
                                                  QStringLiteral("BM_EmptyFilterNonWindow"),
                                                  BenchRatio::atMost(1.5, BenchRatio::Kind::Time)),
                         true);

}
