#pragma once

#include "CFileBase.h"

#include <cstdint>

class CCameraDelegate;

// The scene source of a camera channel: a local video device or "rtsp:"
// stream (CLocalCamera), or a network stream (CWebCamera), chosen by the
// name's prefix. Every operation goes to the delegate, which hands its
// pictures to the engine itself; the source only relays its signals.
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
    bool sendSingleImage() override;
    bool getImg(QImage &out) override;
    QImage statusCard() const override;
    QRect getImgRect() override;
    void changeOutput(int width, int height, const QRect &visible) override;

signals:
    void changeFinished(int32_t first, int32_t second);
    void signalWebCamError(QString message);
    void signalWebCamStarted();

public slots:
    bool changeResolutionFps(int uiFPs, int width, int height);
    void slotWebCamStarted();

private:
    CCameraDelegate *m_delegate = nullptr;
};
