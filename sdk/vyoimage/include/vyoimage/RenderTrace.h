#pragma once

#include <QDebug>
#include <QElapsedTimer>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

#include <chrono>
#include <map>
#include <tuple>

// The switchable trace of the picture path, shared by the engine and the studio
// library. Each library has its own log class (its line prefix and its mode,
// read once per process from "Diagnostics/RenderTrace" of the app-data
// "settings.ini"); the sampling, the throttle and the line layout are here.
namespace RenderTrace {

enum Mode { Off = 0, Sampled = 1, Full = 2 };

// The stored value as the trace reads it: anything but 0, 1 or 2 is off.
inline int parseMode(const QVariant &stored)
{
    bool ok = false;
    const int value = stored.toInt(&ok);
    if (!ok || value < Off || value > Full)
        return Off;
    return value;
}

// Reads the switch and announces a switched-on trace with the library's prefix.
inline int readMode(const char *prefix)
{
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/settings.ini");
    const QSettings settings(path, QSettings::IniFormat);
    const int mode = parseMode(settings.value(QStringLiteral("Diagnostics/RenderTrace")));
    if (mode != Off)
        QMessageLogger(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC).info()
            << prefix << "enabled mode=" << mode;
    return mode;
}

// 32-bit FNV-1a over 16 x 16 sampled pixels, first to last row and column;
// 2166136261 for a null picture.
inline quint32 sampleHash(const QImage &picture)
{
    constexpr int kSamplesPerSide = 16;
    quint32 hash = 2166136261u;
    if (picture.isNull())
        return hash;
    const int lastX = picture.width() - 1;
    const int lastY = picture.height() - 1;
    const int lastSample = kSamplesPerSide - 1;
    // 64-bit products: j * (width - 1) may not fit an int for very wide pictures.
    for (int i = 0; i < kSamplesPerSide; ++i) {
        const int y = int(qint64(i) * lastY / lastSample);
        for (int j = 0; j < kSamplesPerSide; ++j) {
            hash ^= quint32(picture.pixel(int(qint64(j) * lastX / lastSample), y));
            hash *= 16777619u;
        }
    }
    return hash;
}

inline qint64 monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace RenderTrace

// Admission of sampled trace scopes on one thread: a key (owner, stage, scene,
// channel) is admitted at most once every 2000 ms. Stages are literals and
// count by address. The table is emptied once it has grown past 512 keys, so
// it never holds more than 513. Time comes from the caller, in milliseconds
// of a monotonic clock.
class RenderTraceThrottle
{
public:
    static constexpr qint64 kIntervalMs = 2000;
    static constexpr int kMaxEntries = 512;

    bool admit(const void *owner, const char *stage, int scene, int channel, qint64 nowMs)
    {
        if (m_lastAdmitted.size() > size_t(kMaxEntries))
            m_lastAdmitted.clear();
        const Key key(reinterpret_cast<quintptr>(owner), reinterpret_cast<quintptr>(stage), scene, channel);
        const auto inserted = m_lastAdmitted.emplace(key, nowMs);
        if (inserted.second)
            return true;
        qint64 &last = inserted.first->second;
        if (nowMs - last < kIntervalMs)
            return false;
        last = nowMs;
        return true;
    }
    int size() const { return int(m_lastAdmitted.size()); }

private:
    // Addresses as integers: ordering unrelated pointers with < is unspecified.
    using Key = std::tuple<quintptr, quintptr, int, int>;

    std::map<Key, qint64> m_lastAdmitted;
};

// One traced operation on the caller's stack: an "enter" line when admitted,
// mark and picture lines, an "exit" line when it goes. Log gives the line
// prefix (prefix()) and the switch (mode()); call numbers and the throttle are
// per thread and per log class, so scopes never lock.
template <typename Log>
class RenderTraceScope
{
public:
    RenderTraceScope(const char *stage, const void *owner, int scene, int channel, bool unthrottled = false)
        : m_stage(stage)
        , m_owner(owner)
        , m_scene(scene)
        , m_channel(channel)
    {
        const int traceMode = Log::mode();
        if (traceMode == RenderTrace::Off)
            return;
        // Throttled scopes take a number too: gaps count them.
        m_call = ++threadCalls();
        if (traceMode == RenderTrace::Sampled && !unthrottled
            && !threadThrottle().admit(owner, stage, scene, channel, RenderTrace::monotonicMs()))
            return;
        m_enabled = true;
        m_timer.start();
        mark("enter", 0);
    }
    ~RenderTraceScope() { mark("exit", 0); }
    Q_DISABLE_COPY(RenderTraceScope)

    void mark(const char *event, qint64 value) const
    {
        if (!m_enabled)
            return;
        startLine(event) << " value=" << value << " ms=" << m_timer.elapsed();
    }
    void image(const char *event, const QImage &picture) const
    {
        if (!m_enabled)
            return;
        startLine(event) << " size=" << picture.size() << " format=" << int(picture.format())
                         << " stride=" << picture.bytesPerLine() << " key=" << picture.cacheKey()
                         << " sampleHash=" << RenderTrace::sampleHash(picture) << " ms=" << m_timer.elapsed();
    }
    bool enabled() const { return m_enabled; }

private:
    static quint64 &threadCalls()
    {
        thread_local quint64 calls = 0;
        return calls;
    }
    static RenderTraceThrottle &threadThrottle()
    {
        thread_local RenderTraceThrottle throttle;
        return throttle;
    }

    // The fields every line starts with, up to the event.
    QDebug startLine(const char *event) const
    {
        QDebug line = QMessageLogger(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC).info();
        line.nospace() << Log::prefix() << " stage=" << m_stage << " owner=" << m_owner
                       << " tid=" << static_cast<const void *>(QThread::currentThreadId()) << " call=" << m_call
                       << " scene=" << m_scene << " channel=" << m_channel << " event=" << event;
        return line;
    }

    const char *m_stage;
    const void *m_owner;
    int m_scene;
    int m_channel;
    quint64 m_call = 0;
    bool m_enabled = false;
    QElapsedTimer m_timer;
};
