/*
 * Drives a single-shot timer loop: each tick reads the studio's queue through the follower, hands
 * that frame or the prepared camera-off picture to the sink, and arms the timer again with a delay
 * chosen from what was read. Beside it, opens and closes of the sink, and a slow periodic timer,
 * refresh the consumer record, which the ticks consult to decide whether the bridge has idled long
 * enough to end. start() must succeed before a tick or scan runs, since it creates the sink and
 * the record keeper that they use without a null check.
 */
#include "VirtualCamBridge.h"

#include "CameraOffPicture.h"
#include "ConsumerRecordKeeper.h"
#include "FrameSink.h"
#include "OpenWatch.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFileInfo>

namespace {

// Two seconds of the studio's frames without a new one: it stopped.
constexpr int kIdleReads = 60;
// Intervals count in units of 100 ns, so the default of 333333 is about 33.3 ms, or 30 frames a
// second.
constexpr qint64 kIntervalUnitsPerMs = 10000;
constexpr int kFastestTickMs = 16;
constexpr int kSlowestTickMs = 1000;
// The camera-off picture at five frames a second.
constexpr int kOffTickMs = 200;
// A consumer's open comes with a burst of opens and closes (format probes).
constexpr int kScanDelayMs = 150;
// Opens and last closes tell when a consumer comes and goes; the scan now and
// then only catches a consumer handing its descriptor to another program
// (about 20 ms of a core on a busy desktop).
constexpr int kScanEveryMs = 30000;
constexpr QSize kQueueSize(1920, 1080);
constexpr qint64 kDefaultInterval = 333333;

} // namespace

VirtualCamBridge::VirtualCamBridge(const BridgeOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_follower(kIdleReads)
{
    // Single shot, because each tick picks the delay to the next one, and a tick that ends the
    // bridge must leave the timer stopped.
    m_ticks.setSingleShot(true);
    m_ticks.setTimerType(Qt::PreciseTimer);
    connect(&m_ticks, &QTimer::timeout, this, &VirtualCamBridge::tick);
    m_scanSoon.setSingleShot(true);
    m_scanSoon.setInterval(kScanDelayMs);
    m_scanNowAndThen.setInterval(kScanEveryMs);
}

VirtualCamBridge::~VirtualCamBridge() = default;

QString VirtualCamBridge::lockName(const QString &sinkPath)
{
    // Links are resolved for an existing sink, so two paths to one device give one lock name.
    // canonicalFilePath() is empty for a missing file, hence the absolute path there.
    const QFileInfo sink(sinkPath);
    const QString path = sink.exists() ? sink.canonicalFilePath() : sink.absoluteFilePath();
    return QStringLiteral("ocuvi-vcam-")
           + QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

bool VirtualCamBridge::start(QString *error)
{
    m_size = m_options.size;
    m_startInterval = kDefaultInterval;
    QSize queued;
    qint64 interval = 0;
    if (m_follower.peek(&queued, &interval)) {
        if (interval > 0)
            m_startInterval = interval;
        // The queue's size counts only when none was asked for. A width such as 322 leaves 2 over
        // and falls through to 1920x1080.
        if (!m_size.isValid() && queued.width() % 4 == 0)
            m_size = queued;
    }
    if (!m_size.isValid())
        m_size = kQueueSize;
    m_offFrame = CameraOffPicture::frame(m_size, m_options.format);
    m_sink = FrameSink::open(m_options, m_size, m_startInterval, error);
    if (!m_sink)
        return false;
    m_consumers = std::make_unique<ConsumerRecordKeeper>(m_sink->path());
    m_watch = new OpenWatch(m_sink->path(), this);
    connect(m_watch, &OpenWatch::openedOrClosed, this, &VirtualCamBridge::scanSoon);
    connect(&m_scanSoon, &QTimer::timeout, this, [this] { m_consumers->refresh(); });
    connect(&m_scanNowAndThen, &QTimer::timeout, this, [this] { m_consumers->refresh(); });
    m_scanNowAndThen.start();
    // Looks once right away, so a program already holding the sink counts at the first idle check.
    m_consumers->refresh();
    m_quietSince.start();
    qInfo().noquote() << "[VirtualCamBridge] frames of" << m_size.width() << "x" << m_size.height() << "in"
                      << BridgeOptions::formatName(m_options.format) << "to" << m_sink->path();
    // The first tick runs inside start(), so finished() may be emitted before the caller's event
    // loop runs; a receiver that quits the loop needs a queued connection.
    tick();
    return true;
}

void VirtualCamBridge::scanSoon()
{
    // A running delay is not restarted: a burst gives one scan 150 ms after its first event, and
    // constant opening cannot put the scan off forever.
    if (!m_scanSoon.isActive())
        m_scanSoon.start();
}

void VirtualCamBridge::tick()
{
    const QueueFollower::Picture picture = m_follower.read(m_options.format, m_size);
    deliver(picture);
    if (!m_sink->error().isEmpty()) {
        qWarning().noquote() << "[VirtualCamBridge]" << m_sink->error() << "; ending";
        emit finished(BridgeOptions::Failed);
        return;
    }
    if (!endIfIdle(picture))
        m_ticks.start(nextTickMs(picture));
}

void VirtualCamBridge::deliver(QueueFollower::Picture picture)
{
    // While the follower holds no frame, the off picture goes out whatever the read reported.
    const bool off = picture == QueueFollower::Picture::Off || m_follower.frame().isEmpty();
    // A file gets each frame once; a device and a pipe the steady stream
    // their readers expect.
    if (!m_sink->wantsSteadyRate()
        && (picture == QueueFollower::Picture::Repeat || (off && m_offWritten)))
        return;
    const FrameSink::Written written = m_sink->write(off ? m_offFrame : m_follower.frame());
    m_offWritten = off;
    const bool dropping = written == FrameSink::Written::Dropped;
    if (dropping && !m_dropping)
        qInfo().noquote() << "[VirtualCamBridge]" << m_sink->path() << "takes no frames for now";
    m_dropping = dropping;
}

int VirtualCamBridge::nextTickMs(QueueFollower::Picture picture) const
{
    if (picture == QueueFollower::Picture::Off)
        return kOffTickMs;
    // A queue at 333333 ticks every 33 ms; an unknown interval (0) falls back to the one found at
    // the start.
    const qint64 interval = m_follower.frameInterval() > 0 ? m_follower.frameInterval() : m_startInterval;
    return int(qBound<qint64>(kFastestTickMs, interval / kIntervalUnitsPerMs, kSlowestTickMs));
}

bool VirtualCamBridge::endIfIdle(QueueFollower::Picture picture)
{
    // A read other than Off, or a known consumer, restarts the spell, so both must be missing for
    // the whole time. An idleExitSeconds of 0 turns this exit off.
    if (picture != QueueFollower::Picture::Off || !m_consumers->consumer().isEmpty())
        m_quietSince.restart();
    if (m_options.idleExitSeconds == 0 || m_quietSince.elapsed() < qint64(m_options.idleExitSeconds) * 1000)
        return false;
    qInfo().noquote() << "[VirtualCamBridge] no studio frames and no consumer for" << m_options.idleExitSeconds
                      << "s; ending";
    emit finished(BridgeOptions::Ended);
    return true;
}
