#include "VYOBezierConfig.h"

namespace VyoPainterBase {

VYOBezierConfig defaultBezierConfig()
{
    return VYOBezierConfig();
}

VYOBezierConfig createBezierConfig(int lineWidth, bool pressure, int deviceKind)
{
    VYOBezierConfig config = defaultBezierConfig();
    config.lineWidth = lineWidth;
    config.headPointNumber = 6;
    config.tipPointNumber = 8;
    config.tipFirstHalfScale = lineWidth == 4 ? 0.5 : 0.25;
    config.secondHalfSacle = 0.25;
    config.usePressure = pressure;
    if (deviceKind == 1 || deviceKind == 2) {
        const bool first = deviceKind == 1;
        config.useSpeed = true;
        config.tipPointNumber = 2;
        config.pressureWeight = pressure ? (first ? 3.0 : 4.0) : 0.0;
        config.speedWeight = 1.0;
        config.changeScaleLimit = first && !pressure ? 0.15 : 0.25;
        config.minPenWidthScale = first ? 0.5 : 0.3;
        config.maxPenWidthScale = first ? 1.5 : 2.5;
        config.changeScaleRange = first ? 2.0 : 3.0;
        return config;
    }
    if (pressure) {
        config.tipPointNumber = 0;
        config.minPenWidthScale = 0.3;
        config.maxPenWidthScale = 2.0;
    } else {
        config.minPenWidthScale = 1.0;
        config.maxPenWidthScale = 1.0;
    }
    config.enableEndPointFix = true;
    config.pressureWeight = 1.0;
    config.speedWeight = 0.0;
    return config;
}

} // namespace VyoPainterBase
