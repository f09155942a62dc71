#pragma once

#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QtGlobal>

// Follows the studio's frame queue as the camera driver does (header, three
// slots, the repeat rule) and hands each newest frame over converted to the
// bridge's format and size. A queue it cannot trust (another user's object,
// a layout outside its mapping, a frame size beyond its slots, an object that
// shrinks under the reader) is let go with one log line a change. A studio
// that sends no new frame for idleReads reads in a row counts as stopped: its
// queue is let go too, so a studio started next can make its own, and looked
// at again with the next read.
//
// Main thread of the bridge.
class QueueFollower
{
public:
    enum class Picture {
        Fresh,    // a new frame is in the buffer
        Repeat,   // the studio sent nothing new; the buffer is as it was
        Off,      // no studio sends frames
    };

    explicit QueueFollower(int idleReads);
    ~QueueFollower();
    QueueFollower(const QueueFollower &) = delete;
    QueueFollower &operator=(const QueueFollower &) = delete;

    // One read: a new frame becomes frame(), converted to outSize in format.
    Picture read(VirtualCamFrameConverter::OutputFormat format, const QSize &outSize);
    // The last fresh frame; empty before the first.
    const QByteArray &frame() const { return m_frame; }

    // The newest frame's size and the frame interval (100-ns units) of a
    // queue that has frames, looked at once; false without one.
    bool peek(QSize *frameSize, qint64 *frameInterval);
    // The interval of the queue followed now; 0 without one.
    qint64 frameInterval() const { return m_frameInterval; }

    // The bytes of one frame of size in format.
    static qint64 frameBytes(VirtualCamFrameConverter::OutputFormat format, const QSize &size);

private:
    // The reasons a queue is let go, each logged once until another comes.
    enum class Trouble { None, NoQueue, Foreign, Unreadable, NotReady, Closed, Layout, FrameSize, Shrunk, Idle };

    static bool isWarning(Trouble why);
    bool follow();
    bool readyQueue();
    bool frameSize(QSize *size);
    // Converts the newest frame into m_scratch; false when the queue was let go.
    bool readInto(const VirtualCamFrameConverter &converter, bool *got);
    void letGo(Trouble why, const QString &detail = QString());
    void note(Trouble why, const QString &text);

    const int m_idleReads;
    video_queue *m_queue = nullptr;
    qint64 m_frameInterval = 0;
    QByteArray m_frame;
    QByteArray m_scratch;
    int m_failedReads = 0;
    // The reader's place, kept over a let-go, so a queue that still holds
    // the frame last read stays a stopped one.
    quint32 m_lastRead = 0;
    quint32 m_repeats = 0;
    Trouble m_logged = Trouble::None;
};
