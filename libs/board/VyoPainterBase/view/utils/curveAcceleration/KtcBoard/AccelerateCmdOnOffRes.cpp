#include "AccelerateCmdOnOffRes.h"

namespace VyoPainterBase {

AccelerateCmdOnOffRes::AccelerateCmdOnOffRes()
    : KtcAcceleratePackageBase(kToHost, 0)
{
}

int AccelerateCmdOnOffRes::unpack(const uint8_t *data, uint16_t length)
{
    const int result = KtcAcceleratePackageBase::unpack(data, length);
    if (result != PackageValid)
        return result;
    // A frame shorter than its fixed part has no status byte to read.
    if (this->length() < kHeaderBytes || length < kHeaderBytes)
        return PackageTooShort;
    m_status = data[5];
    return PackageValid;
}

} // namespace VyoPainterBase
