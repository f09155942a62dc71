/*
 * Builds and checks the frames that the command classes share. For sending, writeFrame() lays the
 * header, payload, check byte and tail into a new buffer. For receiving, unpack() judges the
 * header alone and stores its fields, after which checkFrame() can judge the rest, while
 * readFrame() decodes a whole frame in one go. checksumOver() reads the stored type, command and
 * length, so these must be set before it is called.
 */
#include "VyoBoardAcceleratePackageBase.h"

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPackageFactory.h"

namespace VyoPainterBase {

namespace {
constexpr uint8_t kHead = 0xE0;
constexpr uint8_t kTail = 0xF0;
constexpr uint8_t kHost = 0x01;
constexpr uint8_t kBoard = 0x80;
} // namespace

std::shared_ptr<VyoBoardAcceleratePackageBase> VyoBoardAcceleratePackageBase::createPackage(uint16_t cmd)
{
    return VyoBoardPackageFactory::createPackage(cmd);
}

VyoBoardAcceleratePackageBase::VyoBoardAcceleratePackageBase(uint16_t cmd, uint8_t len, uint8_t type)
    : m_type(type)
    , m_cmd(cmd)
    , m_len(len)
{
}

// The base has no frame to write and leaves both outputs untouched.
void VyoBoardAcceleratePackageBase::pack(uint8_t **outData, int *outLen)
{
    Q_UNUSED(outData)
    Q_UNUSED(outLen)
}

void VyoBoardAcceleratePackageBase::readHeader(const uint8_t *data)
{
    m_head = data[0];
    m_src = data[1];
    m_dst = data[2];
    m_type = data[3];
    // The high byte comes first: 0x00 0x16 reads as command 22.
    m_cmd = uint16_t(data[4] << 8 | data[5]);
    m_len = data[6];
}

int VyoBoardAcceleratePackageBase::unpack(const uint8_t *data, uint16_t count)
{
    if (!data || count < kHeaderBytes)
        return PackageTooShort;
    readHeader(data);
    // Either side may be source or destination, so the host's own frames pass as well as the
    // board's.
    const bool party = (m_src == kHost || m_src == kBoard) && (m_dst == kHost || m_dst == kBoard);
    const bool knownType = m_type == VyoBoardTypeResponse || m_type == VyoBoardTypeCommand
        || m_type == VyoBoardTypeNewAlgorithm || m_type == VyoBoardTypeReserved;
    // With a payload of at most 99 bytes, an accepted header announces a frame of at most 108
    // bytes.
    return m_head == kHead && party && knownType && m_len <= kMaxPayload ? PackageValid : PackageBadFrame;
}

int VyoBoardAcceleratePackageBase::checkFrame(const uint8_t *data, int count) const
{
    // frameLength() comes from the stored header, so unpack() must have read this frame's header
    // first.
    if (!data || count < frameLength())
        return PackageTooShort;
    const bool check = checksumOver(data + kHeaderBytes, m_len) == data[kHeaderBytes + m_len];
    return check && data[kHeaderBytes + m_len + 1] == kTail ? PackageValid : PackageBadCheck;
}

bool VyoBoardAcceleratePackageBase::isResponseOf(const std::shared_ptr<VyoBoardAcceleratePackageBase> &frame) const
{
    // Called on the command that was sent, with the received frame as argument; a null frame is no
    // answer.
    return frame && frame->m_cmd == m_cmd && frame->m_type == VyoBoardTypeResponse && frame->m_len == m_len;
}

uint8_t VyoBoardAcceleratePackageBase::checksumOver(const uint8_t *payload, int n) const
{
    // Type 0x20, command 2, length 1 and payload 0x01 give 0x20 ^ 0x00 ^ 0x02 ^ 0x01 ^ 0x01 =
    // 0x22.
    uint8_t sum = m_type ^ uint8_t(m_cmd >> 8) ^ uint8_t(m_cmd) ^ m_len;
    for (int i = 0; i < n; ++i)
        sum ^= payload[i];
    return sum;
}

void VyoBoardAcceleratePackageBase::writeFrame(const uint8_t *payload, int n, uint8_t **outData, int *outLen) const
{
    const int length = n + kFrameOverhead;
    // Allocated with new[] and handed out through outData; this object keeps no pointer to it.
    auto *frame = new uint8_t[size_t(length)];
    frame[0] = m_head;
    frame[1] = m_src;
    frame[2] = m_dst;
    frame[3] = m_type;
    frame[4] = uint8_t(m_cmd >> 8);
    frame[5] = uint8_t(m_cmd);
    frame[6] = m_len;
    for (int i = 0; i < n; ++i)
        frame[kHeaderBytes + i] = payload[i];
    frame[kHeaderBytes + n] = checksumOver(payload, n);
    frame[kHeaderBytes + n + 1] = m_tail;
    *outData = frame;
    *outLen = length;
}

int VyoBoardAcceleratePackageBase::readFrame(const uint8_t *data, uint32_t count, uint8_t *payload, int n)
{
    if (!data || count < uint32_t(n + kFrameOverhead))
        return PackageTooShort;
    readHeader(data);
    // The header may announce more bytes than the n expected, so the count is tested again with
    // its length.
    if (count < uint32_t(m_len + kFrameOverhead))
        return PackageTooShort;
    for (int i = 0; i < n; ++i)
        payload[i] = data[kHeaderBytes + i];
    m_checksum = checksumOver(payload, n);
    if (m_checksum != data[kHeaderBytes + n])
        return PackageBadCheck;
    m_tail = data[kHeaderBytes + n + 1];
    return m_tail == kTail ? PackageValid : PackageBadCheck;
}

void VyoBoardAcceleratePackageBase::putPoint(uint8_t *at, const QPoint &point)
{
    // High byte first: x = 300 is written as 01 2C.
    at[0] = uint8_t(point.x() >> 8);
    at[1] = uint8_t(point.x());
    at[2] = uint8_t(point.y() >> 8);
    at[3] = uint8_t(point.y());
}

QPoint VyoBoardAcceleratePackageBase::pointAt(const uint8_t *at)
{
    // Bytes are read as unsigned, so each coordinate lies between 0 and 65535.
    return QPoint(at[0] << 8 | at[1], at[2] << 8 | at[3]);
}

} // namespace VyoPainterBase
