#pragma once

#include "studiodesk/sceneshow/virtualcam/VirtualCamPacer.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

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

    // Paced: the pacing left the frame out.
    enum class Written { Published, NoQueue, Refused, Paced };

    // Makes the NV12 frame of the scene to publish, the one after the frame
    // numbered after (-1: the scene's last); null when there is none.
    using FrameMaker = std::function<std::shared_ptr<const SharedNv12Frame>(qint64 after)>;

    // Publishes one NV12 frame of width x height of the scene into the
    // process's frame queue, which the first call creates (fps sets its frame
    // interval) and the process keeps until releaseSharedQueue; while it
    // cannot be created every call tries again, and what stops it is logged
    // once a change. The writes keep to the rate (VirtualCamPacer): a Tick
    // writer may wait for its frame time, a Filler's frame may be left out.
    // make runs only when there is a queue and the frame is due, outside the
    // slot's guard, and is told the number of the scene's frame written last;
    // its frame is then copied into the slot. The scene-switch page writes
    // through it too. Any thread.
    static Written publishShared(int fps, int sceneId, int width, int height, const FrameMaker &make,
                                 VirtualCamPacer::Writer writer = VirtualCamPacer::Writer::Tick);
    // The clock the writes are paced on, for the whole process; tests replay
    // frame times with their own.
    static void usePacingClock(const VirtualCamPacer::Clock &now, const VirtualCamPacer::Sleep &sleep);
    // Orderly exit: the queue is released (its name unlinked when no reader
    // holds it) and never made again. Any thread.
    static void releaseSharedQueue();

    // Consumer bookkeeping, then the engine's NV12 frame of the scene after
    // the one numbered after, which publishShared copies into the queue's
    // slot. bits and format take no part in the conversion.
    std::shared_ptr<const SharedNv12Frame> openglTransBgr2Yuv(const unsigned char *bits, const int &width,
                                                              const int &height, QImage::Format format,
                                                              qint64 after = -1);

signals:
    // Asks the canvas for its camera permission tip. Shared memory needs no
    // permission here, so nothing emits it yet.
    void sig_toTipTheAutorityForVirtualCam();

public slots:
    // One a canvas tick: the scene's next frame is written at the picture's
    // size, in order, at the pace of the rate; the resolution arguments are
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
