#include "vyoimage/VyoImageRenderLog.h"

#include "RenderTraceThrottle.h"

#include <QDebug>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

#include <chrono>

namespace {

const char kSettingsKey[] = "Diagnostics/RenderTrace";
constexpr quint32 kFnvOffset = 2166136261u;
constexpr quint32 kFnvPrime = 16777619u;
constexpr int kSamplesPerSide = 16;

int readMode()
{
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/settings.ini");
    const QSettings settings(path, QSettings::IniFormat);
    const int mode = VyoImageRenderLog::parseMode(settings.value(QLatin1String(kSettingsKey)));
    if (mode != VyoImageRenderLog::Off)
        QMessageLogger().info() << "[RenderDiag][VyoImage] enabled mode=" << mode;
    return mode;
}

qint64 monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Per thread, so scopes never lock: the call numbers and the sampled keys.
thread_local quint64 t_calls = 0;

RenderTraceThrottle &threadThrottle()
{
    thread_local RenderTraceThrottle throttle;
    return throttle;
}

// The fields every line starts with, up to the event; no file, line or
// function context goes with the message.
QDebug startLine(const char *stage, const void *owner, quint64 call, int scene, int channel, const char *event)
{
    QDebug line = QMessageLogger().info();
    line.nospace() << "[RenderDiag][VyoImage] stage=" << stage << " owner=" << owner
                   << " tid=" << static_cast<const void *>(QThread::currentThreadId()) << " call=" << call
                   << " scene=" << scene << " channel=" << channel << " event=" << event;
    return line;
}

} // namespace

int VyoImageRenderLog::mode()
{
    static const int value = readMode();
    return value;
}

int VyoImageRenderLog::parseMode(const QVariant &stored)
{
    bool ok = false;
    const int value = stored.toInt(&ok);
    if (!ok || value < Off || value > Full)
        return Off;
    return value;
}

quint32 VyoImageRenderLog::sampleHash(const QImage &picture)
{
    quint32 hash = kFnvOffset;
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
            hash *= kFnvPrime;
        }
    }
    return hash;
}

VyoImageRenderLog::Scope::Scope(const char *stage, const void *owner, int scene, int channel, bool force)
    : m_stage(stage)
    , m_owner(owner)
    , m_scene(scene)
    , m_channel(channel)
{
    const int traceMode = mode();
    if (traceMode == Off)
        return;
    // Suppressed scopes take a number too: gaps count them.
    m_call = ++t_calls;
    if (traceMode == Sampled && !force
        && !threadThrottle().admit(owner, stage, scene, channel, monotonicMs()))
        return;
    m_enabled = true;
    m_timer.start();
    mark("enter", 0);
}

VyoImageRenderLog::Scope::~Scope()
{
    mark("exit", 0);
}

void VyoImageRenderLog::Scope::mark(const char *event, qint64 value) const
{
    if (!m_enabled)
        return;
    startLine(m_stage, m_owner, m_call, m_scene, m_channel, event)
        << " value=" << value << " ms=" << m_timer.elapsed();
}

void VyoImageRenderLog::Scope::image(const char *event, const QImage &picture) const
{
    if (!m_enabled)
        return;
    startLine(m_stage, m_owner, m_call, m_scene, m_channel, event)
        << " size=" << picture.size() << " format=" << int(picture.format())
        << " stride=" << picture.bytesPerLine() << " key=" << picture.cacheKey()
        << " sampleHash=" << sampleHash(picture) << " ms=" << m_timer.elapsed();
}
