#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

#include "VyoPainterBase/interface/BoardEnums.h"

namespace VyoPainterBase {

// The stroke-acceleration settings a host supplies to the board's
// acceleration bridge. The default service manager makes none, so boards
// here run without acceleration. GUI thread.
class VyoStrokeAccelerate : public QWidget
{
    Q_OBJECT

public:
    explicit VyoStrokeAccelerate(QWidget *parent = nullptr);

    virtual int getFPS() { return 60; }
    virtual double getCurveAcceCpuUsageThreshold() { return 0.0; }
    virtual bool isWin64() { return false; }
    virtual int getLineWidth() { return 1; }
    virtual QColor getLineColor() { return QColor(); }
    virtual LineStyle getLineStyle() { return LineStyleSolid; }
    virtual QRect getExcludeRect() { return QRect(); }
    virtual QRect getDeskRect() { return QRect(); }
    virtual QRect getAccelerateRect() { return QRect(); }
    virtual bool isAcceOnlyOnVyoBoard583() { return true; }
    virtual bool isAcceSupportNewRenderLine() { return false; }

signals:
    void zodedorodoCurveAcceChangeSignal();
    void sysCpuUsePercentageChangeSignal(float value, float processCpuUsage);
};

} // namespace VyoPainterBase
