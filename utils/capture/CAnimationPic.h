#pragma once

#include "CFileBase.h"

class AnimationPicWorker;
class QThread;

// An animated picture (GIF or any format QMovie plays). A worker plays the
// movie on its own thread; every refresh tick hands its newest frame to the
// engine, flagged changed once per new frame.
class CAnimationPic : public CFileBase
{
    Q_OBJECT

public:
    CAnimationPic(int sceneId, int channelId, const QString &file, QObject *parent = nullptr);
    ~CAnimationPic() override;

    bool sendSingleImage() override;
    bool getImg(QImage &out) override;
    QRect getImgRect() override;
    bool startCapture() override;
    bool stopCapture() override;

signals:
    void signalStartAnimation();
    void signalStopAnimation();

protected:
    AnimationPicWorker *m_pWorker = nullptr;
    QThread *m_pThread = nullptr;
};
