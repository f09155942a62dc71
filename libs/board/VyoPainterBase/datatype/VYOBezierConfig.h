#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace VyoPainterBase {

// The pen-smoothing configuration of a stroke. Its reader is the
// distance-pressure builder; draw commands and stored boards carry its
// compact form, BezierStrokeParam.
struct VYOBezierConfig
{
    qint32 lineWidth = -1;
    double penWidth = 0.0;
    double reservedWidth = -1.0;
    double minPenWidthScale = 0.3;
    double maxPenWidthScale = 2.0;
    double firstPointScale = 0.9;
    double changeScaleRange = 2.0;
    double changeScaleLimit = 0.15;
    bool usePressure = false;
    bool useSpeed = false;
    bool fixStartWidth = true;
    double speedMaxDistance = 900.0;
    double pressureWeight = 1.0;
    double speedWeight = 1.0;
    quint32 headPointNumber = 0;
    quint32 tipPointNumber = 0;
    bool enableEndPointFix = false;
    // Set by every way of building a configuration.
    double tipFirstHalfScale = 0.0;
    double secondHalfSacle = 0.0;
    quint32 curvePointNumber = 10;
    double curveStepLength = 0.2;
    double boardWidth = 1280.0;
    bool fixedWidth = false;
    bool smoothOutline = true;
    bool reservedFlag = false;
    bool liveOutline = true;
    bool usePainterPath = true;
    double lengthPrecision = 0.01;
    bool rawOutline = false;
};

VYOBezierConfig defaultBezierConfig();
// The defaults with the overrides of a line width, the pressure mode and a
// device kind (1 and 2 have their own sets; the board passes 0).
VYOBezierConfig createBezierConfig(int lineWidth, bool pressure, int deviceKind);
// The smoothing keys a board gives for a stroke, and the configuration they
// make over the defaults (keys the board leaves out read as 0).
QMap<QString, QVariant> bezierConfigKeys(const VYOBezierConfig &config);
VYOBezierConfig bezierConfigFromKeys(const QMap<QString, QVariant> &keys);

} // namespace VyoPainterBase
