#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/controller/operate/BaseOperate.h"

#include <QColor>
#include <QVector>

namespace VyoPainterBase {

class OperateDataDrawArc;

// A circle arc a host sweeps around a centre (operate type 65), drawn as a
// pen stroke that grows with each angle; at the end it is finished as a
// stroke or replaced by an exact circle under its id.
class OperateDrawArc : public BaseOperate
{
    Q_OBJECT

public:
    // The distance between two samples of the arc.
    static constexpr double kSampleStep = 1.8879145152307504;
    // Samples one record may make, unless the view's setting says otherwise.
    static constexpr int kDefaultMaxSamples = 20000;
    static const char *const kMaxSamplesKey;

    OperateDrawArc(const OperateParams &params, int option, BoardControl *controller);

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override;
    void endOperate(OperateDataBase &record) override;

    // Samples of the arc from one angle to another (degrees, counter-clockwise
    // on screen for a rising angle), every kSampleStep and at the end; the
    // sweep is cut to one turn and a long arc sampled more coarsely so it
    // stays within maxSamples. Empty for equal angles and for values that
    // are not finite.
    static QVector<VyoXTabletPoint> arcPoints(const QPointF &centre, double radius, double from, double to,
                                              int maxSamples = kDefaultMaxSamples);

private:
    void extendArc();
    void finishArc();
    void replaceByCircle(const OperateDataDrawArc &record);
    std::shared_ptr<CommandDraw> makeDraw();
    int maxSamples() const;

    double m_lastAngle = 0.0;
    QPointF m_centre;
    double m_radius = 0.0;
    double m_currentAngle = 0.0;
    VyoXUuid m_itemId;
    int m_width = 0;
    QColor m_color;
    QVector<qreal> m_dashPattern;
    bool m_started = false;
};

} // namespace VyoPainterBase
