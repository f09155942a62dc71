#pragma once

#include "platform/SharedMemorySegment.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class QString;
class VirtualCamFrameConverter;

// The virtual-camera frame queue: a shared-memory segment holding an 80-byte
// header and three frame slots. The studio writes, the outside camera driver
// reads. The segment keeps every mapping process's hold on it, so a name left
// behind by a crashed writer can be told from one in use.
//
// OCUVI_VCAM_SHM_PREFIX, when set, is put in front of the object names
// ("/<prefix>OcuviVirtualCamVideo"), so that test runs never meet each other
// or a running studio. It must not contain '/'.

// The shared header, little-endian, as the driver reads it.
struct VirtualCamQueueHeader
{
    quint32 writeCounter;
    quint32 newest;
    quint32 state;
    quint32 slotOffsets[3];
    quint32 reserved;
    qint32 width;
    qint32 height;
    quint32 padding;
    qint64 frameInterval;   // 100-ns units
    quint8 reserved2[32];
};

static_assert(sizeof(VirtualCamQueueHeader) == 80, "queue header is 80 bytes");
static_assert(offsetof(VirtualCamQueueHeader, writeCounter) == 0, "header layout");
static_assert(offsetof(VirtualCamQueueHeader, newest) == 4, "header layout");
static_assert(offsetof(VirtualCamQueueHeader, state) == 8, "header layout");
static_assert(offsetof(VirtualCamQueueHeader, slotOffsets) == 12, "header layout");
static_assert(offsetof(VirtualCamQueueHeader, reserved) == 24, "header layout");
static_assert(offsetof(VirtualCamQueueHeader, width) == 28, "header layout");
static_assert(offsetof(VirtualCamQueueHeader, height) == 32, "header layout");
static_assert(offsetof(VirtualCamQueueHeader, padding) == 36, "header layout");
static_assert(offsetof(VirtualCamQueueHeader, frameInterval) == 40, "header layout");
static_assert(offsetof(VirtualCamQueueHeader, reserved2) == 48, "header layout");

namespace VirtualCamQueueLayout {
constexpr quint32 align32(quint64 value) { return quint32((value + 31) / 32 * 32); }
constexpr int kCapacityWidth = 1920;
constexpr int kCapacityHeight = 1080;
constexpr quint32 kSlotHeaderBytes = 32;
constexpr quint32 kCapacity = quint32(kCapacityWidth) * kCapacityHeight * 4;
constexpr quint32 kSlotOffset0 = align32(sizeof(VirtualCamQueueHeader));
constexpr quint32 kSlotOffset1 = align32(quint64(kSlotOffset0) + kCapacity + kSlotHeaderBytes);
constexpr quint32 kSlotOffset2 = align32(quint64(kSlotOffset1) + kCapacity + kSlotHeaderBytes);
constexpr quint32 kMappingSize = align32(quint64(kSlotOffset2) + kCapacity + kSlotHeaderBytes);
constexpr qint64 kStudioTimeStamp = 1234;

enum State : quint32 { Created = 1, Ready = 2, Closed = 3 };
enum PixelFormat { Bgr24 = 0, Nv12 = 1 };

static_assert(kCapacity == 8294400, "slot capacity");
static_assert(kSlotOffset0 == 96, "slot 0 offset");
static_assert(kSlotOffset1 == 8294528, "slot 1 offset");
static_assert(kSlotOffset2 == 16588960, "slot 2 offset");
static_assert(kMappingSize == 24883392, "mapping size");
}

// What last kept the writer from writing as usual, logged once a change.
enum class WriteTrouble { None, HeaderMadeAgain, SizeLost, CutWhileWritten };

// Each side's private handle, on the heap; closeVirtualCamQueue frees it.
struct video_queue
{
    std::unique_ptr<SharedMemorySegment> segment;
    bool slotsResolved = false;
    VirtualCamQueueHeader *header = nullptr;   // mapped read-only on the reader's side
    unsigned char *slotHeaders[3] = {};
    unsigned char *frameData[3] = {};
    quint32 lastRead = 0;
    quint32 repeatCount = 0;
    bool creator = false;
    quint32 capacity = 0;            // bytes of one frame data area
    quint32 resolvedOffsets[3] = {};
    qint64 frameInterval = 0;        // the writer's, to make the header anew
    WriteTrouble writeTrouble = WriteTrouble::None;
};

// Fills the slot's frame data area with frameBytes bytes; false when it could
// not, and the frame is then not published. It runs under the queue's guard
// against an object shrunk meanwhile (platform/BusErrorGuard), which may end
// it anywhere: it only copies bytes, and takes no lock and allocates nothing.
using VirtualCamFill = std::function<bool(unsigned char *frameData, qint64 frameBytes)>;

QString virtualCamObjectPrefix();   // OCUVI_VCAM_SHM_PREFIX, or empty
QString virtualCamQueueName();      // "/[prefix]OcuviVirtualCamVideo"

// 10,000,000 / fps; an fps of 0 or less counts as 15 (logged once).
qint64 virtualCamFrameInterval(int fps);

// Why createVirtualCamQueue made no queue.
enum class VirtualCamQueueRefusal {
    None,
    HeldElsewhere,   // a queue another process holds
    Foreign,         // another user's object, one other users may open, a link or no regular file
    NotRemoved,      // a leftover that could not be unlinked
    CreateFailed,
};
// The log text for a refusal ("" for None).
QString virtualCamRefusalText(VirtualCamQueueRefusal refusal);

// Writer side. The queue is always made with the 1920x1080 capacity; width and
// height are what the header shows until the first frame. A refusal is not
// logged here: a writer that tries every frame logs it once a change.
video_queue *createVirtualCamQueue(int width, int height, qint64 frameInterval,
                                   VirtualCamQueueRefusal *refusal = nullptr);
// The bare first step of a frame (raise the counter, stamp the slot), without
// the writer mutex; the studio's writers go through virtualCamQueuePublish.
int virtualCamQueueNextSlot(video_queue *queue);
// Whether publish takes a frame of this size, for a writer that makes the
// frame before it publishes it; a size refused is logged as publish logs it.
bool virtualCamQueueTakes(const video_queue *queue, int width, int height, VirtualCamQueueLayout::PixelFormat format);
// Chooses the slot, fills it and publishes it under the process-wide writer
// mutex, so every writer of the process may call it. Frames with an odd or
// non-positive size, or too big for a slot, are refused (logged once a size).
// An object another process resized is sized back first and its header made
// anew; a frame that cannot be written whole (the object shrank meanwhile, or
// cannot be sized back) is dropped; each logged once a change.
bool virtualCamQueuePublish(video_queue *queue, int width, int height,
                            VirtualCamQueueLayout::PixelFormat format, const VirtualCamFill &fill,
                            qint64 timeStamp = VirtualCamQueueLayout::kStudioTimeStamp);
bool virtualCamQueueWriteNv12(video_queue *queue, const unsigned char *const planes[2],
                              const int lineSizes[2], int width, int height, qint64 timeStamp);
bool virtualCamQueueGetFormat(const video_queue *queue, int *width, int *height, qint64 *frameInterval);
// Creator: state 3, then the name is unlinked when no reader holds it.
void closeVirtualCamQueue(video_queue *queue);
// The studio's end: the state stays as it is, the name is unlinked when no
// reader holds it, and the handle is freed.
void releaseVirtualCamQueue(video_queue *queue);

// Reader side, the driver's protocol.
video_queue *openVirtualCamQueue();
quint32 virtualCamQueueCheckReady(video_queue *queue);
bool virtualCamQueueRead(video_queue *queue, const VirtualCamFrameConverter &converter,
                         unsigned char *destination, qint64 *timeStamp);

// Test hook: the write counter's value, to reach the wrap quickly.
void virtualCamQueueSetWriteCounter(video_queue *queue, quint32 value);
