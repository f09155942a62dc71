/*
 * Moves recorded frames from the queue to the recorder, one at a time, until a stop is asked for
 * or the queue gives no more; both ends of the loop lead to the same quit signal.
 */
#include "popImageToPlayerAVRecorderThread.h"

#include "studiodesk/recordmanager/RecordFrameQueue.h"

#include <QDebug>

popImageToPlayerAVRecorderThread::popImageToPlayerAVRecorderThread(RecordFrameQueue &queue)
    : m_queue(queue)
{
}

popImageToPlayerAVRecorderThread::~popImageToPlayerAVRecorderThread()
{
    qInfo() << "popImageToPlayerAVRecorderThread released";
}

void popImageToPlayerAVRecorderThread::requestStop()
{
    QMutexLocker lock(&m_queue.mutex());
    m_bStopRequested = true;
}

bool popImageToPlayerAVRecorderThread::isStopRequested() const
{
    return m_bStopRequested;
}

void popImageToPlayerAVRecorderThread::run()
{
    QImage frame;
    qint64 madeMs = -1;
    std::shared_ptr<const SharedNv12Frame> nv12;
    while (!m_bStopRequested) {
        if (!m_queue.waitTake(m_bStopRequested, frame, madeMs, &nv12))
            break;
        // Blocks until the recorder thread has handed the frame on.
        emit signal_updateSrcImage(frame, madeMs, nv12);
        // Both references go before the next wait, so an idle feeder holds no picture in memory.
        frame = QImage();
        nv12.reset();
    }
    emit signal_thread_quit();
}
