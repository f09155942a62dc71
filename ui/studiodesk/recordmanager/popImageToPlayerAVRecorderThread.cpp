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
    while (!m_bStopRequested) {
        if (!m_queue.waitTake(m_bStopRequested, frame, madeMs))
            break;
        // Blocks until the recorder thread has handed the frame on.
        emit signal_updateSrcImage(frame, madeMs);
        frame = QImage();
    }
    emit signal_thread_quit();
}
