#pragma once

#include <QtAV/AVError.h>
#include <QtAV/QtAVTypes.h>
#include <QtAV/Statistics.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantHash>
#include <QVariantList>

#include <functional>
#include <limits>
#include <memory>

namespace QtAV {

class AVClock;
class AVPlayerPrivate;
class AudioFilter;
class AudioOutput;
class Filter;
class VideoFilter;
class VideoRenderer;

// Plays a file or a network stream: a demux thread feeding an audio and a video decoding
// thread, paced by the master clock. Signals are emitted on the thread the player lives on.
class AVPlayer : public QObject
{
    Q_OBJECT
public:
    // Video frames reach the filters and the renderer this many frames before the clock
    // reaches them: a decoding thread that lost the cores for a while still has the next
    // pictures out in time. Readers that take the frames in order hold this many and one.
    static constexpr int kVideoFramesAhead = 2;

    explicit AVPlayer(QObject *parent = nullptr);
    ~AVPlayer() override;

    void setFile(const QString &file);
    QString file() const;
    // Opens the media on the demux thread; emits loaded() or error(). After a play() that
    // failed to open, playback starts once loaded (retrying a stream that was down).
    bool load();
    bool isLoaded() const;
    bool isPlaying() const; // also while paused
    bool isPaused() const;
    MediaStatus mediaStatus() const;

    qint64 position() const; // ms from the stream's start
    qint64 duration() const;
    qint64 startPosition() const;
    qint64 stopPosition() const;
    void setStartPosition(qint64 ms);
    void setStopPosition(qint64 ms);
    // stop = max() plays to the end.
    void setTimeRange(qint64 start, qint64 stop = std::numeric_limits<qint64>::max());
    // -1 loops for ever, 0 plays once.
    void setRepeat(int max);
    int repeat() const;
    int currentRepeat() const;

    void setBufferMode(BufferMode mode);
    BufferMode bufferMode() const;
    void setBufferValue(qint64 value);
    qint64 bufferValue() const;
    // Blocking reads and opens are given up after this long; a change applies to the next read.
    void setInterruptTimeout(qint64 ms);
    qint64 interruptTimeout() const;
    // Whether the timeout gives up a blocking read or open (the default); off, only stop() does.
    void setInterruptOnTimeout(bool interrupt);
    bool isInterruptOnTimeout() const;
    void setSeekType(SeekType type);
    SeekType seekType() const;
    void setMediaEndAction(MediaEndAction action);
    MediaEndAction mediaEndAction() const;
    // Passed to avformat_open_input, e.g. "rtsp_transport".
    void setOptionsForFormat(const QVariantHash &options);
    QVariantHash optionsForFormat() const;

    AVClock *masterClock() const;
    AudioOutput *audio() const;
    void setRenderer(VideoRenderer *renderer);
    VideoRenderer *renderer() const;

    // An index beyond the end appends; installing again moves the filter.
    bool installFilter(AudioFilter *filter, int index = 0x7fffffff);
    bool installFilter(VideoFilter *filter, int index = 0x7fffffff);
    bool uninstallFilter(AudioFilter *filter);
    bool uninstallFilter(VideoFilter *filter);
    QList<Filter *> audioFilters() const;
    QList<Filter *> videoFilters() const;

    Statistics statistics() const;

    // A reader shows the pictures on a tick of its own (the canvas): after a start, a seek
    // or a wrap the clock stands at the first picture's time until shown(seconds) says the
    // reader took it, a quarter second at most, so neither the sound nor the pictures after
    // it go out ahead of a reader that came late. Set before play(); shown runs on the
    // video decoding thread.
    void setFirstPictureShown(std::function<bool(qreal seconds)> shown);

public slots:
    void play();
    void play(const QString &file);
    void pause(bool p = true);
    void togglePause();
    void stop();
    // Asynchronous; seekFinished() follows once a frame at the target is decoded.
    void seek(qint64 ms);
    void setSpeed(qreal speed);

signals:
    void loaded();
    void started();
    void stopped();
    void paused(bool p);
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
    void seekFinished(qint64 ms);
    void mediaStatusChanged(QtAV::MediaStatus status);
    void error(const QtAV::AVError &e);
    void internalVideoTracksChanged(const QVariantList &tracks);
    void bufferProgressChanged(qreal progress);

private:
    bool addFilter(Filter *filter, bool audio, int index);

    std::unique_ptr<AVPlayerPrivate> d;
};

} // namespace QtAV
