#pragma once

#include "CCameraDelegate.h"

#include <atomic>

class CVideoFrameFilter;
class QtAVBackPlayer;

namespace QtAV {
class AVError;
}

// The delegate of a network stream ("rtmp:", "rtmps:", "http:", "https:"): a
// QtAV player whose frame filter holds the newest picture. Until the player
// reports that it started, and again after an error, the network placeholder
// in the settings language goes to the engine.
class CWebCamera : public CCameraDelegate
{
    Q_OBJECT

public:
    // parent is not used: the camera source owns the delegate.
    CWebCamera(int sceneId, int channelId, QString address, const unsigned &fps, QObject *parent = nullptr);
    ~CWebCamera() override;

    bool sendFrame() override;
    bool getImg(QImage &out) override;
    bool startCapture() override;
    bool stopCapture() override;
    bool open() override;
    bool close() override;

public slots:
    void onError(const QtAV::AVError &error);

private:
    void onStarted();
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
};
