#pragma once

#include "VyoPainterBase/datatype/VYOBezierConfig.h"

class QDataStream;

namespace VyoPainterBase {

// The compact smoothing parameters that draw commands of pen (0) and
// pressure (10) strokes and stored boards carry: three bytes and ten floats
// (43 bytes on a stream), plus the pen and board width, which do not travel.
struct BezierStrokeParam
{
    quint8 enableEndPointFix = 0;
    quint8 headPointNumber = 0;
    quint8 tipPointNumber = 0;
    float tipFirstHalfScale = 0.0f;
    float secondHalfSacle = 0.0f;
    float minPenWidthScale = 0.0f;
    float maxPenWidthScale = 0.0f;
    float pressureWeight = 0.0f;
    float speedWeight = 0.0f;
    float firstPointScale = 0.0f;
    float speedMaxDistance = 0.0f;
    float changeScaleRange = 0.0f;
    float changeScaleLimit = 0.0f;
    double penWidth = 0.0;
    double boardWidth = 0.0;

    static constexpr int kStreamSize = 43;

    static BezierStrokeParam fromBezierConfig(const VYOBezierConfig &config);
    // The defaults overwritten by the stored fields.
    VYOBezierConfig toBezierConfig() const;
    // The bytes and floats all zero; the widths are not looked at.
    bool isEmpty() const;
    void clear();

    void setPenWidth(double width) { penWidth = width; }
    void setBoardWidth(double width) { boardWidth = width; }
    void setTipPointNumber(quint8 number) { tipPointNumber = number; }
    void setEnableEndPointFix(bool enable) { enableEndPointFix = enable ? 1 : 0; }
    void setFirstPointScale(float scale) { firstPointScale = scale; }
};

// Both switch the stream to single precision and leave it so: a double the
// caller writes or reads afterwards on the same stream takes 4 bytes.
QDataStream &operator<<(QDataStream &out, const BezierStrokeParam &param);
QDataStream &operator>>(QDataStream &in, BezierStrokeParam &param);

} // namespace VyoPainterBase
