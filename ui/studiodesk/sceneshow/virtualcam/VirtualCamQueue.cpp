/*
 * Carries video frames between processes through a ring of three slots in shared memory. The
 * writer creates the segment and its header; each publish then raises the write counter, fills the
 * slot given by the counter modulo 3, and only afterwards names that number as newest. A reader
 * opens the segment, calls virtualCamQueueCheckReady until the slots are resolved, and then reads
 * the newest slot. Writers of one process take turns under one mutex, but reader and writer share
 * no lock: they rely on acquire and release ordering, and on two further slots being filled before
 * a slot is used again.
 */
#include "VirtualCamQueue.h"

#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"

#include "platform/BusErrorGuard.h"

#include <QByteArray>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QString>

#include <atomic>
#include <cstring>

using namespace VirtualCamQueueLayout;

namespace {

constexpr qint64 kQueueFallbackFps = 15;
// The header counts time in 100-ns units, so 30 fps becomes 333333 and the fallback of 15 fps
// becomes 666666.
constexpr qint64 kIntervalUnitsPerSecond = 10000000;

// One mutex serves every queue of the process. As a function-local static it is constructed on
// first use, whichever thread comes first.
QMutex &writerMutex()
{
    static QMutex mutex;
    return mutex;
}

QString queueSegmentName()
{
    return virtualCamObjectPrefix() + QLatin1String("OcuviVirtualCamVideo");
}

// Pairs with storeRelease(): once a value is seen here, everything the other side stored before
// releasing it is visible too.
quint32 loadAcquire(const quint32 *word)
{
    return __atomic_load_n(word, __ATOMIC_ACQUIRE);
}

quint32 loadRelaxed(const quint32 *word)
{
    return __atomic_load_n(word, __ATOMIC_RELAXED);
}

template <typename T>
void storeRelaxed(T *word, T value)
{
    __atomic_store_n(word, value, __ATOMIC_RELAXED);
}

void storeRelease(quint32 *word, quint32 value)
{
    __atomic_store_n(word, value, __ATOMIC_RELEASE);
}

qint64 *slotTimeStamp(unsigned char *slotHeader)
{
    return reinterpret_cast<qint64 *>(slotHeader);
}

// The 64-bit product keeps large sizes from overflowing before the capacity check. A 1920x1080
// frame takes 6220800 bytes as BGR and 3110400 as NV12.
qint64 frameBytes(int width, int height, PixelFormat format)
{
    const qint64 pixels = qint64(width) * height;
    return format == Bgr24 ? pixels * 3 : pixels * 3 / 2;
}

// Only offsets are shared, since each process maps the segment at its own address. The offsets are
// kept beside the pointers so that keepHeader() and virtualCamQueueRead() can notice a header that
// no longer matches them.
void resolveSlots(video_queue *queue, const quint32 offsets[3])
{
    auto *view = reinterpret_cast<unsigned char *>(queue->header);
    for (int i = 0; i < 3; ++i) {
        queue->resolvedOffsets[i] = offsets[i];
        queue->slotHeaders[i] = view + offsets[i];
        queue->frameData[i] = view + offsets[i] + kSlotHeaderBytes;
    }
    queue->slotsResolved = true;
}

// The offsets a reader finds must lie in order inside its mapping; the
// smallest gap gives the capacity it may trust.
bool validOffsets(const quint32 offsets[3], size_t mappingSize, quint32 *capacity)
{
    // Strictly rising offsets also keep the unsigned subtractions below from wrapping around.
    if (offsets[0] < sizeof(VirtualCamQueueHeader) || offsets[1] <= offsets[0] || offsets[2] <= offsets[1]
        || offsets[2] >= mappingSize)
        return false;
    for (int i = 0; i < 3; ++i) {
        // Multiples of 32 keep the 64-bit time stamp at the start of each slot aligned for its
        // atomic access.
        if (offsets[i] % 32 != 0)
            return false;
    }
    // With the writer's own layout all three gaps are 8294432 bytes, which leaves a capacity of
    // 8294400 after the slot header.
    const quint64 smallest = qMin<quint64>(qMin(offsets[1] - offsets[0], offsets[2] - offsets[1]),
                                            mappingSize - offsets[2]);
    if (smallest <= kSlotHeaderBytes)
        return false;
    *capacity = quint32(smallest - kSlotHeaderBytes);
    return true;
}

void writeHeader(video_queue *queue, int width, int height, qint64 frameInterval)
{
    // Built in a local copy first, so the counters and reserved bytes are zero. The state is
    // stored last with release: a reader that sees Created also sees the offsets and the size.
    VirtualCamQueueHeader header;
    std::memset(&header, 0, sizeof header);
    header.slotOffsets[0] = kSlotOffset0;
    header.slotOffsets[1] = kSlotOffset1;
    header.slotOffsets[2] = kSlotOffset2;
    header.width = width;
    header.height = height;
    header.frameInterval = frameInterval;
    std::memcpy(queue->header, &header, sizeof header);
    storeRelease(&queue->header->state, quint32(Created));
}

// Called with the writer mutex held.
bool acceptFrameSize(const video_queue *queue, int width, int height, qint64 bytes)
{
    // The set has no lock of its own; the writer mutex guards it.
    static QSet<quint64> loggedSizes;
    // Chroma is halved in both directions, so an odd size would have no whole chroma plane.
    const bool shaped = width > 0 && height > 0 && width % 2 == 0 && height % 2 == 0;
    if (shaped && bytes <= queue->capacity)
        return true;
    // Width goes in the upper half and height in the lower. The cast through quint32 stops a
    // negative height from spreading its sign bits over the width.
    const quint64 key = (quint64(quint32(width)) << 32) | quint32(height);
    if (!loggedSizes.contains(key)) {
        loggedSizes.insert(key);
        qWarning().nospace() << "[VirtualCamQueue::publish] frame " << width << "x" << height
                             << " refused: needs even sizes and at most " << queue->capacity << " bytes";
    }
    return false;
}

VirtualCamQueueRefusal refusalFor(SharedMemorySegment::Leftover found)
{
    switch (found) {
    case SharedMemorySegment::Leftover::InUse:
        return VirtualCamQueueRefusal::HeldElsewhere;
    case SharedMemorySegment::Leftover::Foreign:
        return VirtualCamQueueRefusal::Foreign;
    case SharedMemorySegment::Leftover::NotRemoved:
        return VirtualCamQueueRefusal::NotRemoved;
    // None and Removed both mean that the name is free, so neither is a refusal.
    case SharedMemorySegment::Leftover::None:
    case SharedMemorySegment::Leftover::Removed:
        break;
    }
    return VirtualCamQueueRefusal::None;
}

int nextSlot(video_queue *queue)
{
    // Raising the counter does not touch newest, so readers stay on the previous frame while this
    // slot is filled. Counter 7 becomes 8 and gives slot 2.
    const quint32 number = loadRelaxed(&queue->header->writeCounter) + 1;
    storeRelaxed(&queue->header->writeCounter, number);
    const int slot = int(number % 3);
    storeRelaxed(slotTimeStamp(queue->slotHeaders[slot]), kStudioTimeStamp);
    return slot;
}

// The header as this writer made it: after the object was sized back, or when
// its slot offsets are not the writer's any more, it is made anew (counters
// from 0). Inside the bus-error guard.
bool keepHeader(video_queue *queue, int width, int height, bool resized)
{
    // A segment sized back may have lost its contents, so its header is rewritten without
    // comparing the offsets.
    bool ours = !resized;
    for (int i = 0; ours && i < 3; ++i)
        ours = loadRelaxed(&queue->header->slotOffsets[i]) == queue->resolvedOffsets[i];
    if (!ours)
        writeHeader(queue, width, height, queue->frameInterval);
    return !ours;
}

// Called with the writer mutex held, inside the bus-error guard: fill and
// publish one slot.
bool writeFrame(video_queue *queue, int width, int height, const VirtualCamFill &fill, qint64 bytes,
                qint64 timeStamp)
{
    // Kept so that a failed fill can put the counter back, which lets the next frame use the same
    // number and slot.
    const quint32 previous = loadRelaxed(&queue->header->writeCounter);
    const int slot = nextSlot(queue);
    if (timeStamp != kStudioTimeStamp)
        storeRelaxed(slotTimeStamp(queue->slotHeaders[slot]), timeStamp);
    if (!fill(queue->frameData[slot], bytes)) {
        // The slot holds no whole frame; the next writer fills it again.
        storeRelaxed(&queue->header->writeCounter, previous);
        return false;
    }
    storeRelaxed(&queue->header->width, qint32(width));
    storeRelaxed(&queue->header->height, qint32(height));
    // Released after the pixels, the time stamp and the size, so a reader that acquires this
    // number finds them all in place. Ready follows, so it is not shown before a first frame has
    // been published.
    storeRelease(&queue->header->newest, loadRelaxed(&queue->header->writeCounter));
    storeRelease(&queue->header->state, quint32(Ready));
    return true;
}

// Called with the writer mutex held: one line when the trouble changes.
void noteWriteTrouble(video_queue *queue, WriteTrouble trouble)
{
    // A good frame sets the trouble back to None without a line, so the same trouble is logged
    // again if it returns later.
    if (trouble == queue->writeTrouble)
        return;
    queue->writeTrouble = trouble;
    const QString name = virtualCamQueueName();
    switch (trouble) {
    case WriteTrouble::None:
        return;
    case WriteTrouble::HeaderMadeAgain:
        qWarning().noquote() << "[VirtualCamQueue::publish]" << name
                             << "was resized or overwritten by another process; its size and header are made anew";
        return;
    case WriteTrouble::SizeLost:
        qWarning().noquote() << "[VirtualCamQueue::publish]" << name << "was resized by another process and"
                             << queue->segment->errorString() << "; frames dropped";
        return;
    case WriteTrouble::CutWhileWritten:
        qWarning().noquote() << "[VirtualCamQueue::publish]" << name
                             << "shrank while a frame was written; frame dropped";
        return;
    }
}

} // namespace

QString virtualCamObjectPrefix()
{
    // The environment is read once, at the first call; a later change does not rename the objects
    // while the process runs.
    static const QString prefix = [] {
        const QString value = QString::fromLocal8Bit(qgetenv("OCUVI_VCAM_SHM_PREFIX"));
        if (!value.contains(QLatin1Char('/')))
            return value;
        qWarning() << "[VirtualCamQueue::name] OCUVI_VCAM_SHM_PREFIX holds '/', ignored";
        return QString();
    }();
    return prefix;
}

QString virtualCamQueueName()
{
    return QLatin1Char('/') + queueSegmentName();
}

qint64 virtualCamFrameInterval(int fps)
{
    if (fps > 0)
        return kIntervalUnitsPerSecond / fps;
    static std::atomic_bool logged{false};
    // The exchange lets just one caller log, even when several threads arrive together.
    if (!logged.exchange(true))
        qWarning() << "[VirtualCamQueue::frameInterval] frame rate" << fps << "taken as" << kQueueFallbackFps;
    return kIntervalUnitsPerSecond / kQueueFallbackFps;
}

QString virtualCamRefusalText(VirtualCamQueueRefusal refusal)
{
    struct Row
    {
        VirtualCamQueueRefusal refusal;
        const char *text;
    };
    static const Row table[] = {
        {VirtualCamQueueRefusal::None, ""},
        {VirtualCamQueueRefusal::HeldElsewhere, "exists and is held by another process"},
        {VirtualCamQueueRefusal::Foreign,
         "is another user's object, one other users may open, a link or no regular file; left alone"},
        {VirtualCamQueueRefusal::NotRemoved, "is a leftover that could not be removed"},
        {VirtualCamQueueRefusal::CreateFailed, "could not be created"},
    };
    for (const Row &row : table) {
        if (row.refusal == refusal)
            return QString::fromLatin1(row.text);
    }
    return QString();
}

video_queue *createVirtualCamQueue(int width, int height, qint64 frameInterval, VirtualCamQueueRefusal *refusal)
{
    // Only the area is compared, so an upright 1080x1920 passes. The size merely fills the header,
    // as the segment is always made at full capacity.
    if (width <= 0 || height <= 0 || qint64(width) * height > qint64(kCapacityWidth) * kCapacityHeight) {
        qWarning() << "[VirtualCamQueue::create] size" << width << height << "taken as 1920x1080";
        width = kCapacityWidth;
        height = kCapacityHeight;
    }
    if (frameInterval <= 0) {
        qWarning() << "[VirtualCamQueue::create] frame interval" << frameInterval << "taken as 15 fps";
        frameInterval = kIntervalUnitsPerSecond / kQueueFallbackFps;
    }
    const auto refuse = [refusal](VirtualCamQueueRefusal why) -> video_queue * {
        if (refusal)
            *refusal = why;
        return nullptr;
    };
    // Never over a queue in use: another studio's, or one a reader still
    // holds after the studio that made it has ended. The look first keeps a
    // studio that tries every frame quiet; the creation itself takes only a
    // new object, so a studio started meanwhile keeps the one it made.
    const VirtualCamQueueRefusal found =
        refusalFor(SharedMemorySegment::removeIfUnheld(virtualCamQueueName().toLocal8Bit()));
    if (found != VirtualCamQueueRefusal::None)
        return refuse(found);
    auto queue = std::make_unique<video_queue>();
    queue->segment = std::make_unique<SharedMemorySegment>(queueSegmentName());
    if (!queue->segment->create(kMappingSize, SharedMemorySegment::Sharing::OnlyNew)) {
        // The name may have been taken since the look above, and then the segment gives the
        // reason. Without one, the creation itself failed.
        const VirtualCamQueueRefusal why = refusalFor(queue->segment->refusedFor());
        return refuse(why == VirtualCamQueueRefusal::None ? VirtualCamQueueRefusal::CreateFailed : why);
    }
    queue->creator = true;
    queue->capacity = kCapacity;
    queue->frameInterval = frameInterval;
    queue->header = reinterpret_cast<VirtualCamQueueHeader *>(queue->segment->data());
    writeHeader(queue.get(), width, height, frameInterval);
    const quint32 offsets[3] = {kSlotOffset0, kSlotOffset1, kSlotOffset2};
    resolveSlots(queue.get(), offsets);
    if (refusal)
        *refusal = VirtualCamQueueRefusal::None;
    return queue.release();
}

int virtualCamQueueNextSlot(video_queue *queue)
{
    // A reader's handle is turned away here, because its mapping is read-only and a store would
    // fault.
    if (!queue || !queue->creator || !queue->header)
        return -1;
    return nextSlot(queue);
}

bool virtualCamQueueTakes(const video_queue *queue, int width, int height, PixelFormat format)
{
    if (!queue)
        return false;
    // Nothing is written to the queue, but the check may add to the set of logged sizes, which
    // needs the mutex.
    QMutexLocker lock(&writerMutex());
    return acceptFrameSize(queue, width, height, frameBytes(width, height, format));
}

bool virtualCamQueuePublish(video_queue *queue, int width, int height, PixelFormat format,
                            const VirtualCamFill &fill, qint64 timeStamp)
{
    if (!queue || !queue->creator || !queue->header || !fill) {
        qWarning() << "[VirtualCamQueue::publish] no writable queue";
        return false;
    }
    // Held until the function returns, so the size check, the choice of slot, the fill and the
    // logging belong to one frame and no two writers get the same slot.
    QMutexLocker lock(&writerMutex());
    const qint64 bytes = frameBytes(width, height, format);
    if (!acceptFrameSize(queue, width, height, bytes))
        return false;
    // Another process of this user may resize the object under the mapping.
    const SharedMemorySegment::Size size = queue->segment->keepSize();
    if (size == SharedMemorySegment::Size::Lost) {
        noteWriteTrouble(queue, WriteTrouble::SizeLost);
        return false;
    }
    // Both results live outside the guarded call, which may be cut off at any point, and start as
    // false for that case.
    bool headerMade = false;
    bool filled = false;
    const bool intact = BusErrorGuard::run([&] {
        // The header comes first: writeFrame() takes its number from the counter there, and a
        // header made anew starts again from 0.
        headerMade = keepHeader(queue, width, height, size == SharedMemorySegment::Size::Restored);
        filled = writeFrame(queue, width, height, fill, bytes, timeStamp);
    });
    if (!intact) {
        noteWriteTrouble(queue, WriteTrouble::CutWhileWritten);
        return false;
    }
    if (!filled) {
        qWarning() << "[VirtualCamQueue::publish] frame not filled, not published";
        return false;
    }
    noteWriteTrouble(queue, headerMade ? WriteTrouble::HeaderMadeAgain : WriteTrouble::None);
    return true;
}

bool virtualCamQueueWriteNv12(video_queue *queue, const unsigned char *const planes[2], const int lineSizes[2],
                              int width, int height, qint64 timeStamp)
{
    // Rows may be longer than width, as padded ones are, but not shorter, or the copy would read
    // past a row's end.
    if (!planes || !lineSizes || !planes[0] || !planes[1] || lineSizes[0] < width || lineSizes[1] < width) {
        qWarning() << "[VirtualCamQueue::writeNv12] planes missing or rows shorter than" << width;
        return false;
    }
    // Padding is dropped: with 1280x720 and a line size of 1344, each row copies 1280 bytes and
    // the chroma starts at byte 921600 of the slot. The captures by reference hold because publish
    // runs the fill before it returns.
    const auto copyRows = [&](unsigned char *frameData, qint64) {
        unsigned char *out = frameData;
        for (int y = 0; y < height; ++y, out += width)
            std::memcpy(out, planes[0] + qint64(y) * lineSizes[0], size_t(width));
        for (int y = 0; y < height / 2; ++y, out += width)
            std::memcpy(out, planes[1] + qint64(y) * lineSizes[1], size_t(width));
        return true;
    };
    return virtualCamQueuePublish(queue, width, height, Nv12, copyRows, timeStamp);
}

bool virtualCamQueueGetFormat(const video_queue *queue, int *width, int *height, qint64 *frameInterval)
{
    if (!queue || !queue->header)
        return false;
    // Each output may be null when the caller does not need it.
    if (width)
        *width = __atomic_load_n(&queue->header->width, __ATOMIC_RELAXED);
    if (height)
        *height = __atomic_load_n(&queue->header->height, __ATOMIC_RELAXED);
    if (frameInterval)
        *frameInterval = __atomic_load_n(&queue->header->frameInterval, __ATOMIC_RELAXED);
    return true;
}

// Freeing the handle ends its hold on the segment; the creator's end also
// removes the name once no reader holds it.
void closeVirtualCamQueue(video_queue *queue)
{
    // The state must be stored while the segment is still mapped, and only the creator has it
    // mapped for writing.
    if (queue && queue->creator)
        storeRelease(&queue->header->state, quint32(Closed));
    delete queue;
}

void releaseVirtualCamQueue(video_queue *queue)
{
    // Without a Closed state, a reader that still holds the segment notices the end only by the
    // newest number standing still.
    delete queue;
}

video_queue *openVirtualCamQueue()
{
    auto queue = std::make_unique<video_queue>();
    queue->segment = std::make_unique<SharedMemorySegment>(queueSegmentName());
    // The size is checked before the header pointer is set, so no header field is read beyond a
    // segment that is too short. On failure the unique_ptr frees the handle.
    if (!queue->segment->attach(SharedMemorySegment::ReadOnly)
        || queue->segment->size() < qint64(sizeof(VirtualCamQueueHeader)))
        return nullptr;
    // The reader only reads through the header pointer.
    queue->header = reinterpret_cast<VirtualCamQueueHeader *>(const_cast<uchar *>(queue->segment->constData()));
    return queue.release();
}

quint32 virtualCamQueueCheckReady(video_queue *queue)
{
    if (!queue || !queue->header)
        return 0;
    const quint32 state = loadAcquire(&queue->header->state);
    // The slots are resolved once, at the first Ready; from then on only the state is reported.
    if (queue->slotsResolved || state != Ready)
        return state;
    quint32 offsets[3];
    for (int i = 0; i < 3; ++i)
        offsets[i] = loadRelaxed(&queue->header->slotOffsets[i]);
    // The state is returned even when the offsets are refused. slotsResolved then stays false, and
    // virtualCamQueueRead() gives no frame despite Ready.
    if (validOffsets(offsets, size_t(queue->segment->size()), &queue->capacity))
        resolveSlots(queue, offsets);
    else
        qWarning() << "[VirtualCamQueue::checkReady] slot offsets outside the mapping";
    return state;
}

bool virtualCamQueueRead(video_queue *queue, const VirtualCamFrameConverter &converter,
                         unsigned char *destination, qint64 *timeStamp)
{
    if (!queue || !queue->header || !queue->slotsResolved || !destination)
        return false;
    const quint32 newest = loadAcquire(&queue->header->newest);
    if (loadAcquire(&queue->header->state) == Closed)
        return false;
    if (newest == queue->lastRead) {
        // An unchanged number still delivers the old frame for nine repeats; the tenth in a row
        // returns false, and the eleventh delivers it again. A new number starts the count over.
        if (++queue->repeatCount == 10)
            return false;
    } else {
        queue->repeatCount = 0;
        queue->lastRead = newest;
    }
    // The frame pointers come from the offsets first resolved, so they do not fit a header that
    // now shows others.
    for (int i = 0; i < 3; ++i) {
        if (loadRelaxed(&queue->header->slotOffsets[i]) != queue->resolvedOffsets[i])
            return false;
    }
    const int width = converter.sourceWidth();
    const int height = converter.sourceHeight();
    // The size comes from the converter, not from the shared header, and is checked against the
    // smallest slot so that the conversion stays inside the mapping.
    if (width <= 0 || height <= 0 || qint64(width) * height * 3 / 2 > qint64(queue->capacity))
        return false;
    // The same modulo as in nextSlot(), so the number alone tells the reader where the frame lies.
    const int slot = int(newest % 3);
    if (timeStamp)
        *timeStamp = __atomic_load_n(slotTimeStamp(queue->slotHeaders[slot]), __ATOMIC_RELAXED);
    converter.convert(destination, queue->frameData[slot]);
    return true;
}

void virtualCamQueueSetWriteCounter(video_queue *queue, quint32 value)
{
    // This is the number last used: setting 4294967295 makes the next frame number 0, in slot 0.
    if (queue && queue->creator && queue->header)
        storeRelaxed(&queue->header->writeCounter, value);
}
