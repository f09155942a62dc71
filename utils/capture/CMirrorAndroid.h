#pragma once

#include "CFileBase.h"
#include "VyoAirPlayerTypes.h"

#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>

class AudioPlayer;
class VyoAirPlayer;

namespace VyoEngine {
class WebProxyEngine;
}

// Companion-app (Android) phone mirroring. All companion-app mirror sources
// share one receiver and its audio player, which live from the first source
// until releaseServer; each source keeps its own last picture, shrunk to its
// channel's output size.
//
// Threads: slots and set-up run on the owner's thread; getImg also runs on
// the refresh and transition threads, so the picture and the output size are
// published under m_lock.
class CMirrorAndroid : public CFileBase
{
    Q_OBJECT
public:
    CMirrorAndroid(int sceneId, int channelId, uint width = 1815, uint height = 786, QObject *parent = nullptr);
    ~CMirrorAndroid() override;

    bool startCapture() override;
    bool stopCapture() override;
    // Always true: every tick's picture counts as changed.
    bool getImg(QImage &out) override;
    void changeOutput(int width, int height, const QRect &visible) override;

    const QString &url() const;
    const QImage &qrCode() const;
    // The receiver's first port as last reported to this source; 0 before.
    ushort controlPort() const;

    // A new receiver: new ports, a new page address and mirror code.
    void restartMirrorAndroid();

    static bool openAudio();
    static void closeAudio();
    // Stops the shared receiver and its audio; nothing when none runs.
    static void releaseServer();
    // The shared receiver takes no new phone; a phone casting goes on.
    static void stopListening();
    // The shared receiver, or null.
    static VyoAirPlayer *receiver();

    // The page key: the IPv4 address's four parts as bytes, then both ports
    // big-endian, in URL-safe Base64 with padding.
    static QString pageKey(const QString &address, ushort ctrlPort, ushort dataPort);
    // The stored size of a picture for an output: shrunk by one factor (the
    // larger side factor to fill, the smaller to fit), never enlarged; the
    // picture's own size when the output has a zero side.
    static QSize storedSize(const QSize &picture, const QSize &output, bool fill);

signals:
    void AndroidMirrorStart();
    void AndroidMirrorRefresh();
    void AndroidMirrorStop();
    void AndroidMirrorError();

private slots:
    void ImageCapture(const QImage &picture);
    void onStarted();
    void onNewconnection(VyoAirPlayerSenderConnectionInfo info);
    void onServerStarted(ushort tcp_ctrl_port, ushort udp_data_port);
    void onStopped();
    void onError(_VyoCameraError error);
    void onNetAdaperNotify(QString info);
    void onMirrorCode(QString code);

private:
    void startMirrorAndroid();
    // Closes this source's frame connection and forgets the picture.
    void dropPicture();
    void openFrames();

    QImage m_picture;          // guarded by m_lock
    QImage m_qrCode;
    uint m_width;
    uint m_height;
    QString m_url;
    mutable QMutex m_lock;
    QSize m_output{0, 0};      // guarded by m_lock
    bool m_receiving = false;  // guarded by m_lock; pictures queued before a stop are dropped
    ushort m_ctrlPort = 0;
    VyoEngine::WebProxyEngine *m_webClient = nullptr;

    static VyoAirPlayer *m_airPlayer;
    static AudioPlayer *m_audioPlayer;
};
