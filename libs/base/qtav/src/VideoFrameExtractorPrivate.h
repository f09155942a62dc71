#pragma once

#include "QtAV/Demuxer.h"

#include <QtAV/VideoFrame.h>

#include <QMutex>
#include <QThread>

#include <atomic>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace QtAV {

class VideoFrameExtractor;

// The extractor's settings and its decoding state; decoding happens under m_work, on the
// extractor's thread (or the caller's when not async).
class VideoFrameExtractorPrivate
{
public:
    explicit VideoFrameExtractorPrivate(VideoFrameExtractor *extractor);
    ~VideoFrameExtractorPrivate();

    // Queues one extraction on the thread; requests made meanwhile fold into it.
    void request();
    void extractNow();

    mutable QMutex mutex;
    QString source;
    qint64 position = 0;
    bool autoExtract = true;
    bool async = true;
    int precision = 100;

private:
    bool openSource(const QString &url, QString *error);
    void closeSource();
    VideoFrame decodeAt(qint64 ms, int precisionMs, QString *error);

    VideoFrameExtractor *const q;
    QThread m_thread;
    QObject *m_worker;
    bool m_pending = false;
    std::atomic_bool m_stopping{false};

    QMutex m_work;
    Demuxer m_demuxer;
    QString m_openedSource;
    AVCodecContext *m_codec = nullptr;
    AVPacket *m_packet;
    AVFrame *m_frame;
};

} // namespace QtAV
