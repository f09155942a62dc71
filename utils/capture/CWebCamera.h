#pragma once

#include "CCameraDelegate.h"

#include <QMutex>
#include <QTimer>

#include <atomic>

class CVideoFrameFilter;
class CWebCameraTestAccess;
class QtAVBackPlayer;

namespace QtAV {
class AVError;
}

// The delegate of a network stream ("rtmp:", "rtmps:", "http:", "https:"): a
// QtAV player whose frame filter holds the newest picture and the frames the
// tick has not taken yet, which sendFrame hands over each once, in order. Until the player
// reports that it started, and again after an error, the network placeholder
// in the settings language is the status card the canvas shows, while the
// engine, and with it every output, keeps the stream's last picture (the
// camera placeholder before the first one). A stream that refuses, fails
// or ends (an error or a stop nobody asked for) is played again after a pause that doubles with every failure up to
// kLongestRetrySeconds; the placeholder says when, and a start resets it.
class CWebCamera : public CCameraDelegate
{
    Q_OBJECT

public:
    static const int kFirstRetrySeconds = 1;
    static const int kLongestRetrySeconds = 30;

    // parent is not used: the camera source owns the delegate.
    CWebCamera(int sceneId, int channelId, QString address, const unsigned &fps, QObject *parent = nullptr);
    ~CWebCamera() override;

    bool sendFrame() override;
    bool getImg(QImage &out) override;
    QImage statusCard() const override;
    bool startCapture() override;
    bool stopCapture() override;
    bool open() override;
    bool close() override;

    // The pause before the next try in seconds; 0 while none is planned.
    int retrySeconds() const { return m_retrySeconds; }

public slots:
    void onError(const QtAV::AVError &error);

private:
    friend class ::CWebCameraTestAccess;

    // What the tick hands to the engine: the oldest frame it has not taken,
    // the last one again when none waits, the camera placeholder before any;
    // it notes the size getImg gives. On the scene's refresh thread, as sendFrame.
    QImage takeFrame();
    void onStarted();
    // The stream ended or stopped without being asked to: it is lost too.
    void onStopped();
    void planRetry();
    void retry();
    // The placeholder with the retry note, made on the main thread.
    void composePlaceholder();
    QImage placeholder() const;
    static bool settingsLanguageIsChinese();

    const int m_sceneId;
    const int m_channelId;
    const unsigned m_fps;
    const QString m_address;
    QtAVBackPlayer *m_player;
    CVideoFrameFilter *m_filter;
    // Written on the main thread, read by the refresh and transition threads.
    std::atomic<bool> m_notStreaming{true};
    // The placeholder's language, read from the settings on the main thread.
    std::atomic<bool> m_chinese{false};
    bool m_bOpen = false;
    bool m_bStopping = false;
    QTimer m_retryTimer;
    int m_nextRetrySeconds = kFirstRetrySeconds;
    int m_retrySeconds = 0;
    mutable QMutex m_placeholderMutex;
    QImage m_placeholder;
};
