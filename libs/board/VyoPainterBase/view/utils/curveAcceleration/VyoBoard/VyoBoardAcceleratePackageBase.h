#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/PackageBase.h"

#include <QPoint>

#include <cstdint>
#include <memory>

namespace VyoPainterBase {

// Frame types of the maker board's protocol.
enum VyoBoardFrameType : uint8_t {
    VyoBoardTypeResponse = 0x10,
    VyoBoardTypeCommand = 0x20,
    VyoBoardTypeNewAlgorithm = 0x30,
    VyoBoardTypeReserved = 0x40,
};

// Command numbers of the maker board's protocol.
enum VyoBoardCommand : uint16_t {
    VyoBoardCmdHeartbeat = 1,
    VyoBoardCmdAccelerate = 2,
    VyoBoardCmdOpsRange = 3,
    VyoBoardCmdBBRange = 4,
    VyoBoardCmdExcludeRange = 5,
    VyoBoardCmdPenWidth = 6,
    VyoBoardCmdPenColor = 7,
    VyoBoardCmdPenStyle = 8,
    VyoBoardCmdFps = 9,
    VyoBoardCmdMiscStatus = 16,
    VyoBoardCmdNewProtocol = 22,
};

// The header every frame of the maker board's protocol carries:
//   E0 src dst type cmd(2, high byte first) len payload(len) check F0
// where check is the XOR of type, both command bytes, len and the payload.
// Each command's class writes its whole frame; this one checks headers.
class VyoBoardAcceleratePackageBase : public PackageBase
{
public:
    static constexpr int kHeaderBytes = 7;
    static constexpr int kFrameOverhead = 9;
    static constexpr uint8_t kMaxPayload = 99;

    explicit VyoBoardAcceleratePackageBase(uint16_t cmd = 0, uint8_t len = 0, uint8_t type = VyoBoardTypeCommand);

    // An empty packet of the command's class; none for an unknown number.
    static std::shared_ptr<VyoBoardAcceleratePackageBase> createPackage(uint16_t cmd);

    void pack(uint8_t **outData, int *outLen) override;
    // The header alone: 0 a header, 1 fewer than 7 bytes, 2 not a header.
    int unpack(const uint8_t *data, uint16_t count) override;
    // Whether frame (the board's) answers this command: same command and
    // length, of the response type.
    // A received frame's check byte and tail, by the header read last: 0
    // right, 1 too few bytes, 3 wrong.
    int checkFrame(const uint8_t *data, int count) const;
    virtual bool isResponseOf(const std::shared_ptr<VyoBoardAcceleratePackageBase> &frame) const;

    uint8_t head() const { return m_head; }
    uint8_t src() const { return m_src; }
    uint8_t dst() const { return m_dst; }
    uint8_t type() const { return m_type; }
    uint16_t cmd() const { return m_cmd; }
    uint8_t len() const { return m_len; }
    uint8_t checksum() const { return m_checksum; }
    uint8_t tail() const { return m_tail; }
    int frameLength() const { return m_len + kFrameOverhead; }

protected:
    uint8_t checksumOver(const uint8_t *payload, int n) const;
    void writeFrame(const uint8_t *payload, int n, uint8_t **outData, int *outLen) const;
    // The whole-frame decode over a payload of n bytes at its fixed place;
    // the payload is read out even when the check byte or tail is wrong.
    int readFrame(const uint8_t *data, uint32_t count, uint8_t *payload, int n);
    static void putPoint(uint8_t *at, const QPoint &point);
    static QPoint pointAt(const uint8_t *at);

private:
    void readHeader(const uint8_t *data);

    uint8_t m_head = 0xE0;
    uint8_t m_src = 0x01;
    uint8_t m_dst = 0x80;
    uint8_t m_type;
    uint16_t m_cmd;
    uint8_t m_len;
    uint8_t m_checksum = 0;
    uint8_t m_tail = 0xF0;
};

} // namespace VyoPainterBase
