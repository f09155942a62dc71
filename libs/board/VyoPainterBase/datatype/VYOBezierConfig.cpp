/*
 * Builds smoothing configurations from the defaults, from a line width with pressure mode and
 * device kind, or from a string-keyed map. Each way starts from defaultBezierConfig, so untouched
 * fields hold the struct's initialisers. The two map functions depend on identical key spelling,
 * "secondHalfSacle" included, because a key that does not match reads as 0 or false.
 */
#include "VYOBezierConfig.h"

#include <QVariant>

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
    // Only a width of exactly 4 gets 0.5; widths 3 and 5 both get 0.25.
    config.tipFirstHalfScale = lineWidth == 4 ? 0.5 : 0.25;
    config.secondHalfSacle = 0.25;
    config.usePressure = pressure;
    // These kinds return early, so enableEndPointFix stays false for them. Kind 1 with pressure
    // gets weight 3.0, limit 0.25 and scales 0.5 to 1.5; kind 2 without it gets weight 0.0, limit
    // 0.25 and scales 0.3 to 2.5.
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
        // Equal bounds leave the width scale no range, and the 8 tip points set above remain.
        config.minPenWidthScale = 1.0;
        config.maxPenWidthScale = 1.0;
    }
    config.enableEndPointFix = true;
    config.pressureWeight = 1.0;
    config.speedWeight = 0.0;
    return config;
}

// The map leaves out the widths and the usePressure and useSpeed flags, so a round trip through it
// returns those to their defaults.
QMap<QString, QVariant> bezierConfigKeys(const VYOBezierConfig &config)
{
    return {
        {QStringLiteral("enableEndPointFix"), config.enableEndPointFix},
        {QStringLiteral("headPointNumber"), config.headPointNumber},
        {QStringLiteral("tipPointNumber"), config.tipPointNumber},
        {QStringLiteral("tipFirstHalfScale"), config.tipFirstHalfScale},
        {QStringLiteral("secondHalfSacle"), config.secondHalfSacle},
        {QStringLiteral("minPenWidthScale"), config.minPenWidthScale},
        {QStringLiteral("maxPenWidthScale"), config.maxPenWidthScale},
        {QStringLiteral("pressureWeight"), config.pressureWeight},
        {QStringLiteral("speedWeight"), config.speedWeight},
        {QStringLiteral("firstPointScale"), config.firstPointScale},
        {QStringLiteral("changeScaleRange"), config.changeScaleRange},
        {QStringLiteral("changeScaleLimit"), config.changeScaleLimit},
        {QStringLiteral("speedMaxDistance"), config.speedMaxDistance},
    };
}

VYOBezierConfig bezierConfigFromKeys(const QMap<QString, QVariant> &keys)
{
    // Going through float rounds values as the compact form does; a missing or unconvertible value
    // gives 0.
    auto real = [&keys](const char *key) { return double(keys.value(QLatin1String(key)).toFloat()); };
    VYOBezierConfig config = defaultBezierConfig();
    // Compares with 1 rather than testing for non-zero, so a stored 2 or a missing key reads as
    // false.
    config.enableEndPointFix = keys.value(QStringLiteral("enableEndPointFix")) == QVariant(1);
    config.headPointNumber = keys.value(QStringLiteral("headPointNumber")).toUInt();
    config.tipPointNumber = keys.value(QStringLiteral("tipPointNumber")).toUInt();
    config.tipFirstHalfScale = real("tipFirstHalfScale");
    config.secondHalfSacle = real("secondHalfSacle");
    config.minPenWidthScale = real("minPenWidthScale");
    config.maxPenWidthScale = real("maxPenWidthScale");
    config.pressureWeight = real("pressureWeight");
    config.speedWeight = real("speedWeight");
    config.firstPointScale = real("firstPointScale");
    config.speedMaxDistance = real("speedMaxDistance");
    config.changeScaleRange = real("changeScaleRange");
    config.changeScaleLimit = real("changeScaleLimit");
    // No key exists for these two, so they get fixed values; penWidth stays 0 and lineWidth -1
    // until the caller sets them.
    config.reservedWidth = -1.0;
    config.boardWidth = 1280.0;
    return config;
}

} // namespace VyoPainterBase
