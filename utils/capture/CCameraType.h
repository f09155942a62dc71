#pragma once

#include "CFileBase.h"

#include <atomic>
#include <cstdint>

class CCameraDelegate;

// The scene source of a camera channel: a local video device or "rtsp:"
// stream (CLocalCamera), or a network stream (CWebCamera), chosen by the
// name's prefix. Every operation goes to the delegate, which hands its
// pictures to the engine itself; the source relays its signals and says
// when the picture's size changed.
class CCameraType : public CFileBase
{
    Q_OBJECT

public:
    CCameraType(int sceneId, int channelId, QString name, const unsigned &fps, unsigned width, unsigned height,
                QObject *parent = nullptr);
    ~CCameraType() override;

    // The studio calls open before startCapture: open starts the delegate's
    // thread, startCapture opens the device or plays the address.
    bool open();
    bool close();
    bool destroy();

    bool startCapture() override;
    bool stopCapture() override;
    bool reopen() override;
    // On the scene's refresh thread: hands the picture over and emits
    // changeFinished when its size is not the last tick's (the first tick's
    // too): the network card gave way to frames, the device changed its format.
    bool sendSingleImage() override;
    bool getImg(QImage &out) override;
    QImage statusCard() const override;
    // Main thread.
    QRect getImgRect() override;
    void changeOutput(int width, int height, const QRect &visible) override;

signals:
    // The picture's size changed (scene id, channel id); emitted on the
    // refresh thread.
    void changeFinished(int32_t first, int32_t second);
    void signalWebCamError(QString message);
    void signalWebCamStarted();

public slots:
    bool changeResolutionFps(int uiFPs, int width, int height);
    void slotWebCamStarted();

private:
    CCameraDelegate *m_delegate = nullptr;
    // The size the last tick announced, packed; 0 before the first.
    std::atomic<quint64> m_announcedSize{0};
};
