#pragma once

#include "CFileBase.h"

#include <QAbstractSocket>
#include <QImage>
#include <QMutex>
#include <QProcess>
#include <QString>

#include <atomic>

class ScreenMirrorSend;

// AirPlay phone mirroring. All AirPlay mirror sources share one link to the
// receiver program (ScreenMirrorSend), made by the first source and living
// until releaseServer. A source keeps the newest cast picture scaled down to
// its channel's output and forwards the link's events while it is connected:
// from construction and each startCapture until stopCapture or a stop of the
// cast. Pictures and the stop are always taken.
class CMirrorApple : public CFileBase
{
    Q_OBJECT

public:
    // width and height are accepted for the callers' sake and not used.
    CMirrorApple(int sceneId, int channelId, uint width = 640, uint height = 480, QObject *parent = nullptr);
    ~CMirrorApple() override;

    bool startCapture() override;
    bool stopCapture() override;
    // The cast picture, or the waiting picture with the source-error flag.
    bool getImg(QImage &out) override;
    void changeOutput(int width, int height, const QRect &visible) override;

    // The name Apple devices show; empty without a link.
    static QString displayName();
    static bool openAudio();
    static void closeAudio();
    // accept: let the new sender replace the one casting; false sends nothing.
    static void reconnectionAnswer(bool accept);
    // Ends the link and the receiver program; nothing when none runs.
    static void releaseServer();
    static void restartMirrorApple();

signals:
    void appleConnectError(QAbstractSocket::SocketError error);
    void appleProcessError(QProcess::ProcessError error);
    void castRelayStartError();
    void onStarted();
    void onStopped(int sceneId, int channelId);
    void onServerStarted();
    void onReconnection();

private slots:
    void ImageCapture(const QImage &picture);
    void onStop();

private:
    void connectSignal();
    void disableSignal();
    static QImage waitingPicture();

    static ScreenMirrorSend *m_send;

    QImage m_picture;
    QMutex m_pictureLock;
    std::atomic<int> m_outputWidth{0};
    std::atomic<int> m_outputHeight{0};
};
