#pragma once

#include <cstdint>

namespace VyoPainterBase {

// What decoding a received frame may answer, in every board protocol.
enum PackageResult : int {
    PackageValid = 0,
    PackageTooShort = 1,
    PackageBadFrame = 2,
    PackageBadCheck = 3,
};

// The base of the packets of both serial board protocols.
class PackageBase
{
public:
    virtual ~PackageBase() = default;
    // A new array (new[]) holding the packet's frame; the caller owns it.
    // Leaves both outputs alone where a packet has nothing to send.
    virtual void pack(uint8_t **outData, int *outLen)
    {
        (void)outData;
        (void)outLen;
    }
    virtual int unpack(const uint8_t *data, uint16_t length)
    {
        (void)data;
        (void)length;
        return PackageValid;
    }
};

} // namespace VyoPainterBase
