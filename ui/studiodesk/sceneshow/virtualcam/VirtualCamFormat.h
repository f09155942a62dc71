#pragma once

#include "platform/SharedMemorySegment.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <memory>

// The consumer-format record: a 288-byte shared-memory object that the camera
// driver writes ("/[prefix]OcuviFormat", see VirtualCamQueue.h for the prefix)
// to tell the studio which application uses the camera and in which format.
struct VirtualCamFormatRecord
{
    quint32 length;   // 4 + name bytes, at most 260
    qint32 format;    // 0 BGR, anything else NV12
    char name[256];   // UTF-8, zero-terminated when shorter than 256
    quint8 reserved[8];
};

static_assert(sizeof(VirtualCamFormatRecord) == 272, "format record is 272 bytes");
static_assert(offsetof(VirtualCamFormatRecord, length) == 0, "record layout");
static_assert(offsetof(VirtualCamFormatRecord, format) == 4, "record layout");
static_assert(offsetof(VirtualCamFormatRecord, name) == 8, "record layout");
static_assert(offsetof(VirtualCamFormatRecord, reserved) == 264, "record layout");

namespace VirtualCamFormatLayout {
constexpr size_t kObjectSize = 288;
constexpr int kNameBytes = 256;
}

// The driver's handle holds the record's segment, mapped read-write. The
// studio's holds the record as read at opening, without a mapping, so a
// record truncated under it comes back short instead of faulting.
struct VirtualCamFormatHandle
{
    std::unique_ptr<SharedMemorySegment> segment;
    VirtualCamFormatRecord record;
};

// What the studio learns from the record for one frame.
struct VirtualCamConsumer
{
    int format = 0;
    QString name;
};

QString virtualCamFormatObjectName();   // "/[prefix]OcuviFormat"

// Driver side: the record's segment, an existing one in use taken as it is.
// The record goes once its last holder closes it.
VirtualCamFormatHandle *createVirtualCamFormat();
void writeVirtualCamFormat(VirtualCamFormatHandle *handle, int format, const char *name);

// Studio side: opening reads the record; null when there is none or it is
// too short (logged once).
VirtualCamFormatHandle *openVirtualCamFormat();
bool readVirtualCamFormat(const VirtualCamFormatHandle *handle, VirtualCamFormatRecord *record);
void closeVirtualCamFormat(VirtualCamFormatHandle *handle);

// The name up to its first zero byte, never past the field.
QString virtualCamFormatName(const VirtualCamFormatRecord &record);
// The name fit for a log line: control characters as \xNN.
QString virtualCamEscapedName(const QString &name);

// One frame's look at the record: open, read and close under the process-wide
// format lock. False when no consumer is there.
bool readVirtualCamConsumer(VirtualCamConsumer *consumer);
