/*
 * Takes the newest frame from the shared queue into a buffer of its own and tells whether it is
 * fresh, a repeat or not to be had. A read goes through follow(), readyQueue(), frameSize(),
 * spareBuffer() and readInto(), in that order. A step that finds an open queue unusable calls
 * letGo(), which closes it and clears m_queue, so nothing may use the queue after such a step.
 * State, format and frames are read under BusErrorGuard, and a false answer from it counts as a
 * queue that shrank.
 */
#include "QueueFollower.h"

#include "platform/BusErrorGuard.h"

#include <QDebug>

using namespace VirtualCamQueueLayout;

namespace {

// What the tenth read in a row of the same frame answers (the repeat rule).
constexpr quint32 kRepeatRuleRead = 10;

} // namespace

QueueFollower::QueueFollower(int idleReads)
    : m_idleReads(idleReads)
{
}

QueueFollower::~QueueFollower()
{
    closeVirtualCamQueue(m_queue);
}

qint64 QueueFollower::frameBytes(VirtualCamFrameConverter::OutputFormat format, const QSize &size)
{
    // Widened before the multiplication, so the product is formed in 64 bits. 1920x1080 has
    // 2073600 pixels: 4147200 bytes in YUY2, 3110400 in the other formats.
    const qint64 pixels = qint64(size.width()) * size.height();
    return format == VirtualCamFrameConverter::Yuy2 ? pixels * 2 : pixels * 3 / 2;
}

// A queue that is not there or that the studio closed or stopped is the
// ordinary course; anything else is a queue the bridge cannot trust.
bool QueueFollower::isWarning(Trouble why)
{
    switch (why) {
    case Trouble::None:
    case Trouble::NoQueue:
    case Trouble::NotReady:
    case Trouble::Closed:
    case Trouble::Idle:
        return false;
    case Trouble::Foreign:
    case Trouble::Unreadable:
    case Trouble::Layout:
    case Trouble::FrameSize:
    case Trouble::Shrunk:
        return true;
    }
    return true;
}

void QueueFollower::note(Trouble why, const QString &text)
{
    // A trouble met again with each read gives one line. read() clears m_logged with a fresh
    // frame, so the same trouble is logged anew after that.
    if (why == m_logged)
        return;
    m_logged = why;
    if (isWarning(why))
        qWarning().noquote() << "[QueueFollower]" << text;
    else
        qInfo().noquote() << "[QueueFollower]" << text;
}

void QueueFollower::letGo(Trouble why, const QString &detail)
{
    if (m_queue) {
        // The place must be saved before the queue is closed; follow() puts it into the next one
        // opened.
        m_lastRead = m_queue->lastRead;
        m_repeats = m_queue->repeatCount;
        closeVirtualCamQueue(m_queue);
        m_queue = nullptr;
    }
    m_frameInterval = 0;
    m_failedReads = 0;
    note(why, virtualCamQueueName() + QLatin1Char(' ') + detail);
}

bool QueueFollower::follow()
{
    if (m_queue)
        return true;
    const QString name = virtualCamQueueName();
    // Only InUse goes on to the opening below. None and Removed both leave no queue behind, so
    // they share one message.
    switch (SharedMemorySegment::removeIfUnheld(name.toLocal8Bit())) {
    case SharedMemorySegment::Leftover::None:
    case SharedMemorySegment::Leftover::Removed:
        note(Trouble::NoQueue, name + QStringLiteral(" is not there: the studio sends no frames"));
        return false;
    case SharedMemorySegment::Leftover::Foreign:
        note(Trouble::Foreign, name + QLatin1Char(' ') + virtualCamRefusalText(VirtualCamQueueRefusal::Foreign));
        return false;
    case SharedMemorySegment::Leftover::NotRemoved:
        note(Trouble::Unreadable, name + QLatin1Char(' ') + virtualCamRefusalText(VirtualCamQueueRefusal::NotRemoved));
        return false;
    case SharedMemorySegment::Leftover::InUse:
        break;
    }
    m_queue = openVirtualCamQueue();
    if (!m_queue) {
        note(Trouble::Unreadable, name + QStringLiteral(" cannot be read as a frame queue: too small or not mappable"));
        return false;
    }
    m_queue->lastRead = m_lastRead;
    m_queue->repeatCount = m_repeats;
    return true;
}

bool QueueFollower::readyQueue()
{
    quint32 state = 0;
    if (!BusErrorGuard::run([&] { state = virtualCamQueueCheckReady(m_queue); })) {
        letGo(Trouble::Shrunk, QStringLiteral("shrank under the reader; let go"));
        return false;
    }
    if (state == Ready && m_queue->slotsResolved)
        return true;
    // Ready can only mean unresolved slots here, as the sound case has returned above.
    if (state == Ready)
        letGo(Trouble::Layout, QStringLiteral("has slots outside its mapping; let go"));
    else if (state == Created)
        letGo(Trouble::NotReady, QStringLiteral("holds no frame yet"));
    else if (state == Closed)
        letGo(Trouble::Closed, QStringLiteral("was closed by the studio"));
    else
        letGo(Trouble::Layout, QStringLiteral("is in the unknown state %1; let go").arg(state));
    return false;
}

bool QueueFollower::frameSize(QSize *size)
{
    int width = 0;
    int height = 0;
    qint64 interval = 0;
    if (!BusErrorGuard::run([&] { virtualCamQueueGetFormat(m_queue, &width, &height, &interval); })) {
        letGo(Trouble::Shrunk, QStringLiteral("shrank under the reader; let go"));
        return false;
    }
    // A slot must hold 3/2 bytes a pixel, so 1920x1080 needs a capacity of at least 3110400. Even
    // sides keep this division free of a remainder.
    const qint64 bytes = qint64(width) * height * 3 / 2;
    if (width <= 0 || height <= 0 || width % 2 != 0 || height % 2 != 0 || bytes > qint64(m_queue->capacity)) {
        letGo(Trouble::FrameSize,
              QStringLiteral("names a frame of %1x%2, which does not fit its slots of %3 bytes; let go")
                  .arg(width)
                  .arg(height)
                  .arg(m_queue->capacity));
        return false;
    }
    *size = QSize(width, height);
    m_frameInterval = interval;
    return true;
}

// Passes over the current buffer, which frame() still shows, and those whose data is shared. With
// buffer 0 current and 1 and 2 held by a sink, 3 is given; once 3 is held as well, the answer is
// -1. The test for empty lets unused buffers through, for which isDetached() may be false.
int QueueFollower::spareBuffer(int bytes)
{
    for (int i = 0; i < kFrameBuffers; ++i) {
        QByteArray &buffer = m_buffers[size_t(i)];
        if (i == m_current || !(buffer.isEmpty() || buffer.isDetached()))
            continue;
        buffer.resize(bytes);
        return i;
    }
    return -1;
}

bool QueueFollower::readInto(const VirtualCamFrameConverter &converter, unsigned char *destination, bool *got)
{
    qint64 timeStamp = 0;
    if (!BusErrorGuard::run([&] { *got = virtualCamQueueRead(m_queue, converter, destination, &timeStamp); })) {
        letGo(Trouble::Shrunk, QStringLiteral("shrank under the reader; let go"));
        return false;
    }
    return true;
}

// Reads no frame and leaves the reader's place alone, so the next read() can still answer Fresh.
// The results are set only on success.
bool QueueFollower::peek(QSize *frameSize, qint64 *frameInterval)
{
    QSize size;
    if (!follow() || !readyQueue() || !this->frameSize(&size))
        return false;
    *frameSize = size;
    *frameInterval = m_frameInterval;
    return true;
}

QueueFollower::Picture QueueFollower::read(VirtualCamFrameConverter::OutputFormat format, const QSize &outSize)
{
    QSize source;
    if (!follow() || !readyQueue() || !frameSize(&source))
        return Picture::Off;
    const VirtualCamFrameConverter converter(format, outSize.width(), outSize.height(), source.width(),
                                             source.height());
    const int spare = spareBuffer(int(frameBytes(format, outSize)));
    // Returning before readInto() leaves the reader's place as it is, so the waiting frame is not
    // counted as read.
    if (spare < 0)
        return Picture::Repeat;
    bool got = false;
    if (!readInto(converter, reinterpret_cast<unsigned char *>(m_buffers[size_t(spare)].data()), &got))
        return Picture::Off;
    const quint32 repeats = m_queue->repeatCount;
    // The count goes on over a let-go, because follow() restores it; a queue that still shows the
    // old frame therefore does not start again from zero.
    if (repeats >= quint32(m_idleReads)) {
        letGo(Trouble::Idle, QStringLiteral("brings no new frame: the studio stopped sending"));
        return Picture::Off;
    }
    // At a repeat count of 10 a read without a frame is the repeat rule's answer, not a failure.
    // Others add up in m_failedReads, and m_idleReads of them without a good read between let the
    // queue go.
    if (!got && repeats != kRepeatRuleRead) {
        // Closed meanwhile (seen with the next read) or slots moved under the reader.
        if (++m_failedReads >= m_idleReads)
            letGo(Trouble::Layout, QStringLiteral("keeps refusing reads; let go"));
        return Picture::Repeat;
    }
    m_failedReads = 0;
    QSize after;
    // A frame published at another size than the one it was read at is
    // left out; the next read takes it at its own.
    if (!got || repeats != 0 || !frameSize(&after) || after != source)
        return m_queue ? Picture::Repeat : Picture::Off;
    // Only now does frame() change. The earlier returns leave m_current alone, so whatever a
    // repeated or failed read put into the spare buffer is not shown.
    m_current = spare;
    if (m_logged != Trouble::None) {
        m_logged = Trouble::None;
        qInfo().noquote() << "[QueueFollower]" << virtualCamQueueName() << "brings frames of" << source.width() << "x"
                          << source.height();
    }
    return Picture::Fresh;
}
