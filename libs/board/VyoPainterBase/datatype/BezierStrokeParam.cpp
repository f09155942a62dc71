/*
 * Carries stroke smoothing settings between the full VYOBezierConfig and the compact form that is
 * streamed. A sender converts with fromBezierConfig and writes the result; a receiver reads it and
 * calls toBezierConfig. The pen and board width pass through both conversions but not the stream,
 * so after a read they still hold what the target had before. Both stream operators must list the
 * fields in the same order, since nothing in the bytes names them.
 */
#include "BezierStrokeParam.h"

#include <QDataStream>

namespace VyoPainterBase {

// The point counts keep only their low 8 bits, so 256 would become 0, and the scales are rounded
// to float: 0.15 comes back as about 0.150000006. The two widths stay double.
BezierStrokeParam BezierStrokeParam::fromBezierConfig(const VYOBezierConfig &config)
{
    BezierStrokeParam param;
    param.enableEndPointFix = config.enableEndPointFix ? 1 : 0;
    param.headPointNumber = quint8(config.headPointNumber);
    param.tipPointNumber = quint8(config.tipPointNumber);
    param.tipFirstHalfScale = float(config.tipFirstHalfScale);
    param.secondHalfSacle = float(config.secondHalfSacle);
    param.minPenWidthScale = float(config.minPenWidthScale);
    param.maxPenWidthScale = float(config.maxPenWidthScale);
    param.pressureWeight = float(config.pressureWeight);
    param.speedWeight = float(config.speedWeight);
    param.firstPointScale = float(config.firstPointScale);
    param.speedMaxDistance = float(config.speedMaxDistance);
    param.changeScaleRange = float(config.changeScaleRange);
    param.changeScaleLimit = float(config.changeScaleLimit);
    param.penWidth = config.penWidth;
    param.boardWidth = config.boardWidth;
    return param;
}

// Settings without a compact counterpart, such as lineWidth and usePressure, keep their defaults.
// The widths are overwritten too, so an unset boardWidth gives 0, not the default 1280.
VYOBezierConfig BezierStrokeParam::toBezierConfig() const
{
    VYOBezierConfig config = defaultBezierConfig();
    config.enableEndPointFix = enableEndPointFix != 0;
    config.headPointNumber = headPointNumber;
    config.tipPointNumber = tipPointNumber;
    config.tipFirstHalfScale = tipFirstHalfScale;
    config.secondHalfSacle = secondHalfSacle;
    config.minPenWidthScale = minPenWidthScale;
    config.maxPenWidthScale = maxPenWidthScale;
    config.pressureWeight = pressureWeight;
    config.speedWeight = speedWeight;
    config.firstPointScale = firstPointScale;
    config.speedMaxDistance = speedMaxDistance;
    config.changeScaleRange = changeScaleRange;
    config.changeScaleLimit = changeScaleLimit;
    config.penWidth = penWidth;
    config.boardWidth = boardWidth;
    return config;
}

// Exact comparison: one non-zero field, say tipPointNumber 2, is enough to make it non-empty.
bool BezierStrokeParam::isEmpty() const
{
    return enableEndPointFix == 0 && headPointNumber == 0 && tipPointNumber == 0 && tipFirstHalfScale == 0.0f
        && secondHalfSacle == 0.0f && minPenWidthScale == 0.0f && maxPenWidthScale == 0.0f
        && pressureWeight == 0.0f && speedWeight == 0.0f && firstPointScale == 0.0f && speedMaxDistance == 0.0f
        && changeScaleRange == 0.0f && changeScaleLimit == 0.0f;
}

void BezierStrokeParam::clear()
{
    // The assignment below resets every member, so the widths have to be saved first.
    const double pen = penWidth;
    const double board = boardWidth;
    *this = BezierStrokeParam();
    penWidth = pen;
    boardWidth = board;
}

QDataStream &operator<<(QDataStream &out, const BezierStrokeParam &param)
{
    // At QDataStream's default double precision each float would take 8 bytes, giving 3 + 10 * 8 =
    // 83 instead of 3 + 10 * 4 = 43.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << param.enableEndPointFix << param.headPointNumber << param.tipPointNumber << param.tipFirstHalfScale
        << param.secondHalfSacle << param.minPenWidthScale << param.maxPenWidthScale << param.pressureWeight
        << param.speedWeight << param.firstPointScale << param.speedMaxDistance << param.changeScaleRange
        << param.changeScaleLimit;
    return out;
}

QDataStream &operator>>(QDataStream &in, BezierStrokeParam &param)
{
    // Must match the writer's precision before the first float is read. A stream that ends early
    // leaves the remaining fields 0, and only its status tells.
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    in >> param.enableEndPointFix >> param.headPointNumber >> param.tipPointNumber >> param.tipFirstHalfScale
        >> param.secondHalfSacle >> param.minPenWidthScale >> param.maxPenWidthScale >> param.pressureWeight
        >> param.speedWeight >> param.firstPointScale >> param.speedMaxDistance >> param.changeScaleRange
        >> param.changeScaleLimit;
    return in;
}

} // namespace VyoPainterBase
