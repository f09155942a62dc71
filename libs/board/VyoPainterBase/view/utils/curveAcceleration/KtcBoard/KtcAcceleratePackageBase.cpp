#include "KtcAcceleratePackageBase.h"

namespace VyoPainterBase {

KtcAcceleratePackageBase::KtcAcceleratePackageBase(uint8_t direction, uint16_t length)
    : m_direction(direction)
    , m_length(length)
{
}

int KtcAcceleratePackageBase::unpack(const uint8_t *data, uint16_t length)
{
    if (!data || length < kHeaderBytes)
        return PackageTooShort;
    m_head = data[0];
    m_direction = data[1];
    m_length = uint16_t(data[2] | data[3] << 8);
    m_kind = data[4];
    const bool direction = m_direction == kToHost || m_direction == kToBoard;
    return m_head == 0x9A && direction && m_kind == kKindOnOff && m_length < kLengthLimit ? PackageValid
                                                                                          : PackageBadFrame;
}

} // namespace VyoPainterBase
