#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardAcceleratePackageBase.h"

#include <array>

namespace VyoPainterBase {

// A command of the maker board with a payload of N bytes at fixed places:
// Derived gives toPayload (what is sent) and fromPayload (what was read).
template <typename Derived, int N>
class VyoBoardPayloadPackage : public VyoBoardAcceleratePackageBase
{
public:
    using Payload = std::array<uint8_t, N>;
    static constexpr int kFrameLength = N + kFrameOverhead;

    explicit VyoBoardPayloadPackage(uint16_t cmd, uint8_t type = VyoBoardTypeCommand)
        : VyoBoardAcceleratePackageBase(cmd, N, type)
    {
    }

    uint8_t calcChecksum() const { return checksumOver(self().toPayload().data(), N); }

    void pack(uint8_t **outData, int *outLen) override
    {
        writeFrame(self().toPayload().data(), N, outData, outLen);
    }

    // 0 a whole frame, 1 too few bytes, 3 a wrong check byte or tail.
    int unpackFrame(const uint8_t *data, uint32_t count)
    {
        Payload payload{};
        const int result = readFrame(data, count, payload.data(), N);
        if (result != PackageTooShort)
            static_cast<Derived *>(this)->fromPayload(payload);
        return result;
    }

    bool isResponseOf(const std::shared_ptr<VyoBoardAcceleratePackageBase> &frame) const override
    {
        const auto *same = dynamic_cast<const Derived *>(frame.get());
        return same && VyoBoardAcceleratePackageBase::isResponseOf(frame) && same->toPayload() == self().toPayload();
    }

private:
    const Derived &self() const { return static_cast<const Derived &>(*this); }
};

} // namespace VyoPainterBase
