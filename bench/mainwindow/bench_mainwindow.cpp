// Event delivery through the application with the hub's and the main
// window's application-wide event filters installed, against delivery with
// none, for a stream of mouse moves and paints to a widget, the two timed
// in alternating rounds.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "InterleavedPair.h"
#include "VyoSettings.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/NewMainWindowHandler.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTemporaryDir>

namespace {

// Counts what reaches it; paints nothing, so only the delivery is measured.
class Target : public QWidget
{
public:
    int received = 0;

protected:
    bool event(QEvent *event) override
    {
        ++received;
        return QWidget::event(event);
    }
    void mouseMoveEvent(QMouseEvent *) override {}
    void paintEvent(QPaintEvent *) override {}
};

struct Fixture
{
    QTemporaryDir home;
    Target target;
    BridgeConnector *hub = nullptr;
    NewMainWindowHandler *window = nullptr;
};

Fixture *g_fixture = nullptr;

// Made once, after the application; gone before it.
Fixture &fixture()
{
    if (g_fixture)
        return *g_fixture;
    g_fixture = new Fixture;
    // The window's settings go to a throw-away home.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QFile::encodeName(g_fixture->home.path()));
    g_fixture->target.resize(400, 300);
    g_fixture->hub = BridgeConnector::getInstance();
    g_fixture->window = new NewMainWindowHandler;
    qAddPostRoutine([] {
        delete g_fixture->window;
        // What the window's end wrote goes to the home before it goes; the
        // stores' own sync comes after this routine.
        VyoSettings::instance()->sync();
        delete g_fixture;
        g_fixture = nullptr;
    });
    return *g_fixture;
}

void setFilters(bool installed)
{
    Fixture &f = fixture();
    for (QObject *filter : {static_cast<QObject *>(f.hub), static_cast<QObject *>(f.window)}) {
        if (installed)
            qApp->installEventFilter(filter);
        else
            qApp->removeEventFilter(filter);
    }
}

// One mouse move and one paint to the widget; the moves walk its area.
void deliverPair(Target &target, int &i)
{
    const QPointF local(i % 400, (i / 400) % 300);
    QMouseEvent move(QEvent::MouseMove, local, local, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    QPaintEvent paint(QRect(0, 0, 400, 300));
    QApplication::sendEvent(&target, &paint);
    ++i;
}

// Both sides in alternating rounds of 2,000 pairs of events: the filters'
// cost is a few percent of a delivery, as small as the machine's drift
// between two runs of their own.
const InterleavedPair::Times &deliveryTimes()
{
    static const InterleavedPair::Times times = [] {
        Target &target = fixture().target;
        int i = 0;
        const InterleavedPair::Times measured = InterleavedPair::measure(
            400, 2000, [] { setFilters(true); }, [&] { deliverPair(target, i); }, [] { setFilters(false); },
            [&] { deliverPair(target, i); });
        setFilters(false);
        // The widget is hidden, so it takes the paints, not the moves.
        BenchRatio::check(target.received >= i, QStringLiteral("every pair of events reached the widget"));
        return measured;
    }();
    return times;
}

void BM_EventsWithFilters(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), deliveryTimes().subject, "s");
}

void BM_EventsWithoutFilters(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), deliveryTimes().reference, "s");
}

BENCHMARK(BM_EventsWithFilters)->UseManualTime()->Iterations(1)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_EventsWithoutFilters)->UseManualTime()->Iterations(1)->Unit(benchmark::kNanosecond);

const bool registered = (BenchRatio::setApplicationFactory(benchWidgetApplication),
                         // Every event of the process passes both filters: they may cost a tenth
                         // more than plain delivery, no more, or the whole interface slows down.
                         BenchRatio::registerPair(QStringLiteral("main window filters vs none"),
                                                  QStringLiteral("BM_EventsWithFilters/iterations:1/manual_time"),
                                                  QStringLiteral("BM_EventsWithoutFilters/iterations:1/manual_time"),
                                                  BenchRatio::atMost(1.1, BenchRatio::Kind::Time)),
                         true);

} // namespace
