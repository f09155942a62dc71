#pragma once

namespace VyoPainterBase {

// The values the curve generators read: how many raw points a stroke needs
// before a tip is looked for, how many control points a tip holds back, its
// end-width factors and the fast-movement test.
struct SmoothingSettings
{
    // How the straight-segment generator makes its control points.
    enum ControlMode
    {
        ControlMean = 0,
        ControlRaw = 1,
        ControlWeighted = 2
    };

    int mode = ControlMean;
    int minPoints = 6;
    int maxTipPoints = 8;
    double thinTipScale = 0.25;
    double thickTipScale = 0.5;
    double slowSegmentLength = 2.0;
    int slowWindow = 4;

    SmoothingSettings() = default;
    SmoothingSettings(int mode, int minPoints, int maxTipPoints, double thinTipScale, double thickTipScale,
                      double slowSegmentLength, int slowWindow)
        : mode(mode)
        , minPoints(minPoints)
        , maxTipPoints(maxTipPoints)
        , thinTipScale(thinTipScale)
        , thickTipScale(thickTipScale)
        , slowSegmentLength(slowSegmentLength)
        , slowWindow(slowWindow)
    {
    }
};

// The process-wide default a new generator starts from: the first call
// installs it, later calls change nothing. Any thread.
void installSmoothingSettings(const SmoothingSettings &settings);
SmoothingSettings smoothingSettings();

} // namespace VyoPainterBase
