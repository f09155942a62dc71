#pragma once

#include <QtAV/AVClock.h>
#include <QtAV/AudioFormat.h>
#include <QtAV/AudioFrame.h>
#include <QtAV/Filter.h>
#include <QtAV/VideoFrame.h>

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <functional>

// When a clip's white flashes are seen and its beeps are heard, in wall
// milliseconds, keyed by the media second they fall on.
//
// The picture is seen when the player's clock reaches it (a reader holds a
// frame handed over ahead of the clock until then), or when a reader says it
// showed it. The sound is heard as a push output plays it: queued in order at
// real pace, starting at once on an empty queue, emptied when the stream
// jumps (a seek or a wrap), standing still while the player is paused. With
// an outside player's counters, what it was given and its resets stand for
// the queue instead. Both filters run on the decoding threads; the rest on
// the test's thread.
class SyncProbe
{
public:
    struct Event
    {
        int second;
        qreal wallMs;
    };

    explicit SyncProbe(const QtAV::AVClock *clock)
        : m_clock(clock)
    {
        m_wall.start();
    }

    // Sample frames written to the outside player so far, and its resets.
    void followOutput(std::function<qint64()> written, std::function<int()> resets)
    {
        m_written = std::move(written);
        m_resets = std::move(resets);
        m_lastWritten = m_written();
        m_lastResets = m_resets();
    }

    void flashShown(int second)
    {
        QMutexLocker lock(&m_mutex);
        m_flashes.append({second, nowMs()});
    }

    void pictureHandedOver(const QtAV::VideoFrame &frame)
    {
        if (!isFlash(frame.toImage()))
            return;
        const qreal dueMs = (frame.timestamp() - m_clock->value()) / m_clock->speed() * 1000;
        QMutexLocker lock(&m_mutex);
        m_flashes.append({int(std::lround(frame.timestamp())), m_wall.nsecsElapsed() / 1e6 + qMax<qreal>(0, dueMs)});
    }

    void soundHandedOver(const QtAV::AudioFrame &frame)
    {
        QtAV::AudioFormat mono = frame.format();
        mono.setChannelLayout(QtAV::AudioFormat::ChannelLayout_Center);
        mono.setChannels(1);
        mono.setSampleFormat(QtAV::AudioFormat::SampleFormat_Signed16);
        const QtAV::AudioFrame pcm = frame.to(mono);
        const int rate = pcm.format().sampleRate();
        const QByteArray data = pcm.data();
        const int count = data.size() / int(sizeof(qint16));
        if (rate <= 0 || count <= 0)
            return;
        const qreal now = m_wall.nsecsElapsed() / 1e6;
        QMutexLocker lock(&m_mutex);
        // Sample frames queued with this one, silence put before it included.
        qint64 queued = count;
        if (m_written) {
            const qint64 written = m_written();
            const int resets = m_resets();
            queued = written - m_lastWritten;
            m_lastWritten = written;
            if (resets != m_lastResets)
                m_queueEndMs = now;
            m_lastResets = resets;
            if (queued < count)
                return;
        } else if (std::abs(frame.timestamp() - m_nextSoundSeconds) > 0.002) {
            m_queueEndMs = now;
        }
        const qreal startMs = qMax(now, m_queueEndMs) + (queued - count) * 1000.0 / rate;
        m_queueEndMs = startMs + count * 1000.0 / rate;
        m_nextSoundSeconds = frame.timestamp() + qreal(count) / rate;
        const qint16 *samples = reinterpret_cast<const qint16 *>(data.constData());
        for (int i = 0; i < count; ++i) {
            if (std::abs(samples[i]) < kLoud)
                continue;
            const qreal seconds = frame.timestamp() + qreal(i) / rate;
            const bool onset = seconds - m_lastLoudSeconds > 0.5 || seconds < m_lastLoudSeconds;
            m_lastLoudSeconds = seconds;
            if (onset)
                m_beeps.append({int(std::lround(seconds)), startMs + i * 1000.0 / rate});
        }
    }

    void paused(bool on)
    {
        QMutexLocker lock(&m_mutex);
        const qreal now = m_wall.nsecsElapsed() / 1e6;
        if (on) {
            m_pausedAtMs = now;
            return;
        }
        if (m_queueEndMs > m_pausedAtMs)
            m_queueEndMs += now - m_pausedAtMs;
    }

    // Sound heard minus picture seen for each flash from fromWallMs on,
    // paired with the beep of its second heard nearest to it, within half a
    // second (one further off is another pass's of a looping video). A flash
    // whose beep was not played at all counts no offset: on a loaded machine
    // the first sound after a jump may come too late to play, and is left out
    // rather than played off its picture.
    QList<qreal> offsetsFrom(qreal fromWallMs) const
    {
        QMutexLocker lock(&m_mutex);
        QList<qreal> offsets;
        for (const Event &flash : m_flashes) {
            if (flash.wallMs < fromWallMs)
                continue;
            qreal best = 1e9;
            for (const Event &beep : m_beeps) {
                if (beep.second == flash.second && std::abs(beep.wallMs - flash.wallMs) < std::min(std::abs(best), 500.0))
                    best = beep.wallMs - flash.wallMs;
            }
            if (best < 1e9)
                offsets.append(best);
        }
        return offsets;
    }

    qreal nowMs() const { return m_wall.nsecsElapsed() / 1e6; }

    static bool isFlash(const QImage &picture)
    {
        return !picture.isNull() && qGray(picture.pixel(picture.width() / 2, picture.height() / 2)) > 128;
    }

private:
    static constexpr int kLoud = 8000;

    const QtAV::AVClock *const m_clock;
    QElapsedTimer m_wall;
    mutable QMutex m_mutex;
    QList<Event> m_flashes;
    QList<Event> m_beeps;
    qreal m_queueEndMs = 0;
    qreal m_nextSoundSeconds = -1;
    qreal m_lastLoudSeconds = -10;
    qreal m_pausedAtMs = 0;
    std::function<qint64()> m_written;
    std::function<int()> m_resets;
    qint64 m_lastWritten = 0;
    int m_lastResets = 0;
};

class SyncVideoFilter : public QtAV::VideoFilter
{
public:
    explicit SyncVideoFilter(SyncProbe *probe)
        : m_probe(probe)
    {
    }
    void process(QtAV::Statistics *, QtAV::VideoFrame *frame) override { m_probe->pictureHandedOver(*frame); }

private:
    SyncProbe *const m_probe;
};

class SyncAudioFilter : public QtAV::AudioFilter
{
public:
    explicit SyncAudioFilter(SyncProbe *probe)
        : m_probe(probe)
    {
    }
    void process(QtAV::Statistics *, QtAV::AudioFrame *frame) override { m_probe->soundHandedOver(*frame); }

private:
    SyncProbe *const m_probe;
};

// The roads by which a video comes to play, for a test's data table. A tile
// switch plays another video in the area and comes back to this one at its
// stored place; a scene switch leaves the scene (the video pauses, the
// canvas shows it no more) and comes back.
enum class ResumeRoad { Start, StoredPosition, SeekForward, SeekBack, PauseAndPlay, Loop, TileSwitch, SceneSwitch };
Q_DECLARE_METATYPE(ResumeRoad)

// withSwitches: the studio's roads of a media source (a tile switch, a scene
// switch) are among them.
inline void addResumeRoads(bool withSwitches = false)
{
    QTest::addColumn<ResumeRoad>("road");
    QTest::newRow("from the start") << ResumeRoad::Start;
    QTest::newRow("resumed at a stored position") << ResumeRoad::StoredPosition;
    QTest::newRow("seek forward") << ResumeRoad::SeekForward;
    QTest::newRow("seek back") << ResumeRoad::SeekBack;
    QTest::newRow("pause and play") << ResumeRoad::PauseAndPlay;
    QTest::newRow("loop") << ResumeRoad::Loop;
    if (!withSwitches)
        return;
    QTest::newRow("tile switch and back") << ResumeRoad::TileSwitch;
    QTest::newRow("scene switch and back") << ResumeRoad::SceneSwitch;
}

// At least two flashes, each heard within one frame at 30 frames a second.
inline void verifyWithinAFrame(const QList<qreal> &offsets)
{
    QString shown;
    for (qreal offset : offsets)
        shown += QStringLiteral(" %1").arg(offset, 0, 'f', 1);
    QVERIFY2(offsets.size() >= 2, qPrintable(shown));
    for (qreal offset : offsets)
        QVERIFY2(std::abs(offset) <= 1000.0 / 30, qPrintable(QStringLiteral("sound minus picture, ms:") + shown));
}
