#pragma once

#include "VyoAirPlayerTypes.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

class RecorderSession;
struct AVFrame;

// The recorder engine: encodes the frames it is handed, with the microphone
// and, when asked, the system sound, into a fragmented MP4 file or pushes them
// over RTMP to one or several servers. Made with new without parent and
// deleted by the caller. Every operation may be called from any thread; the
// signals come from the engine's own threads. Each start that answers 0 is
// followed by exactly one closed(), after a stop or a failure. The starts a
// recorder answers 0 are numbered 1, 2, ...: recordStarted, closed and failed
// carry the number of their start, so a late signal of an earlier start is
// told from one of the running start. A direct
// receiver of closed() may delete the recorder; direct receivers of the other
// signals must not.
class PlayerAVRecorder : public QObject
{
    Q_OBJECT

public:
    explicit PlayerAVRecorder(QObject *parent = nullptr);
    ~PlayerAVRecorder() override;

    // Records into `filePath` with the profile's size and rate ("hd720_30",
    // "hd1080pv_15", ...). The unnamed texts and the first flag are the
    // vendor's and unused; FLV is not written (the piece is MP4 whatever
    // `flv` says). 0, or the _VyoCameraError of a refused start.
    int startAVRecorder(const QString &filePath, const QString &, const QString &, const QString &engineName,
                        const QString &, const QString &, bool, bool systemAudio, bool flv,
                        const QString &profileKey);
    // Pushes one encode to one rtmp(s) address or to every channel of a JSON
    // array of push channels.
    int startPushing(const QString &target, const QString &engineName, bool, bool systemAudio,
                     const QString &profileKey);

    // The number the signals of the next start answered 0 carry.
    int nextRun() const;

    // The audio clock (ms) at which the piece starts; read before the start.
    void setFirstVideoPkgTimestamp(qint64 audioClockMs);
    // The piece's start on the audio clock, in microseconds.
    qint64 getVideo_First_Dts() const;

    // One frame (BGR888 is taken as it is; other formats and sizes are
    // converted), made at madeMs on the audio clock, or now when -1. nv12:
    // the same frame in limited-range BT.709 NV12, held read-only; at the
    // profile's size it is encoded in place of the picture, without another
    // conversion, and the picture may be null. A frame with neither is
    // ignored.
    void updateSrcImage(const QImage &frame, qint64 madeMs = -1, std::shared_ptr<const AVFrame> nv12 = {});

    // Each of the three ends the run: what is encoded is written, the outputs
    // close and closed() follows. Later calls do nothing.
    void stopUpdateFrame();
    void stopAVRecorder();
    void stopAllPushing();

signals:
    void recordStarted(int run);
    // The first frame as a BGR888 picture, emitted on the engine's thread.
    void firstVideoFrameFinished(const QImage &frame);
    void closed(int run);
    void failed(_VyoCameraError code, int run);
    void pushStarted(QString channelId);
    void pushFailed(QString channelId, _VyoCameraError code);
    // Once a second while pushing: channels streaming, KiB sent in that second.
    void pushing(int channels, int kibibytes);
    // The open microphone stopped delivering.
    void aCaptureExcept();
    // The system sound could not be opened.
    void aOpenExcept();
    // The open microphone delivered nothing for two seconds.
    void aMicDataExcept();
    // The default output changed while its sound was recorded.
    void aCheckOutput();

private:
    int start(const QString &engineName, bool systemAudio, const QString &profileKey, const QString &target,
              bool push);

    mutable std::mutex m_mutex;
    std::unique_ptr<RecorderSession> m_session;   // guarded by m_mutex
    int m_runs = 0;                               // starts answered 0; guarded by m_mutex
};
