#pragma once

#include "VirtualCamQueue.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class SharedNv12Frame;

// Puts a scene's composed picture into the virtual camera. Each scene canvas
// owns one worker on a thread of its own and sends it every picture while the
// camera is on; the engine writes the scene's NV12 output straight into the
// next slot of the shared frame queue, which is then published. On the way the
// worker follows which program uses the camera and reports the use.
//
// The queue, the consumer bookkeeping and the report period are shared by all
// workers of the process.
class VirtualCamWorker : public QObject
{
    Q_OBJECT

public:
    VirtualCamWorker();

    enum class Written { Published, NoQueue, Refused };

    // Makes the NV12 frame to publish; null when there is none.
    using FrameMaker = std::function<std::shared_ptr<const SharedNv12Frame>()>;

    // Publishes one NV12 frame of width x height into the process's frame
    // queue, which the first call creates (fps sets its frame interval) and the
    // process keeps until releaseSharedQueue; while it cannot be created every
    // call tries again, and what stops it is logged once a change. make runs
    // only when there is a queue, outside the slot's guard; its frame is then
    // copied into the slot. The scene-switch page writes through it too. Any
    // thread.
    static Written publishShared(int fps, int width, int height, const FrameMaker &make);
    // Orderly exit: the queue is released (its name unlinked when no reader
    // holds it) and never made again. Any thread.
    static void releaseSharedQueue();

    // Consumer bookkeeping, then the engine's NV12 frame of the scene, which
    // publishShared copies into the queue's slot. bits and format take no part
    // in the conversion.
    std::shared_ptr<const SharedNv12Frame> openglTransBgr2Yuv(const unsigned char *bits, const int &width,
                                                              const int &height, QImage::Format format);

signals:
    // Asks the canvas for its camera permission tip. Shared memory needs no
    // permission here, so nothing emits it yet.
    void sig_toTipTheAutorityForVirtualCam();

public slots:
    // The picture is written at its own size; the resolution arguments are
    // not used, the queue always has the 1920x1080 capacity.
    void slot_virtualCamOutPut(QImage sourceImg, int iResolutionWidth, int iResolutionHeight, int iFps,
                               int iSceneID);

private:
    // The dropped-frame line is written when dropping starts, not per frame.
    void noteDropped(bool dropped);

    int m_sceneId = 0;
    int m_fps = 0;
    bool m_dropping = false;
};
