#pragma once

#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <array>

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
    // While every frame buffer is held elsewhere the newest frame waits, and
    // the read answers Repeat.
    Picture read(VirtualCamFrameConverter::OutputFormat format, const QSize &outSize);
    // The last fresh frame; empty before the first. A sink may keep it (a
    // pipe holds it by reference until it is read): no frame is ever made in
    // a buffer another holder still shares.
    const QByteArray &frame() const { return m_buffers[size_t(m_current)]; }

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
    // Converts the newest frame into destination; false when the queue was let go.
    bool readInto(const VirtualCamFrameConverter &converter, unsigned char *destination, bool *got);
    // A frame buffer nobody else holds, of bytes; -1 when each is held.
    int spareBuffer(int bytes);
    void letGo(Trouble why, const QString &detail = QString());
    void note(Trouble why, const QString &text);

    const int m_idleReads;
    video_queue *m_queue = nullptr;
    qint64 m_frameInterval = 0;
    // The frame buffers, kept for the follower's life, so their memory only
    // ever holds frames; m_current is frame().
    static constexpr int kFrameBuffers = 4;
    std::array<QByteArray, kFrameBuffers> m_buffers;
    int m_current = 0;
    int m_failedReads = 0;
    // The reader's place, kept over a let-go, so a queue that still holds
    // the frame last read stays a stopped one.
    quint32 m_lastRead = 0;
    quint32 m_repeats = 0;
    Trouble m_logged = Trouble::None;
};
