#pragma once

#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/model/operate/OperateParams.h"

#include <QPointF>
#include <QPointer>

namespace VyoPainterBase {

class BoardSceneFace;
class VyoPainter;

// A straight line or an arc a host draws by calls: a start, points or
// angles and a finish, run as one drawing gesture with the view's pen. A
// second line start ends the one that runs; points before a start are
// dropped. GUI thread.
class BoardHostLine
{
public:
    void start(VyoPainter *view, BoardSceneFace *scene, const QPointF &scenePoint,
               const LineParam &pen, int modifiers);
    void process(VyoPainter *view, BoardSceneFace *scene, const QPointF &scenePoint,
                 int modifiers);
    // Without a point only the end goes out.
    void finish(VyoPainter *view, BoardSceneFace *scene, const QPointF *scenePoint,
                int modifiers);
    bool isRunning() const { return m_running; }

    // An arc around the centre, its sweep following the angles (degrees);
    // it shares the line's state: a start takes over without ending a line.
    void startArc(BoardSceneFace *scene, const QPointF &centre, double radius, double startAngle,
                  double endAngle, const LineParam &pen);
    void processArc(BoardSceneFace *scene, double endAngle);
    // With toCircle the arc becomes an exact circle.
    void finishArc(BoardSceneFace *scene, double endAngle, bool toCircle, const QPointF &centre,
                   double radius);

private:
    OperateParams m_operation = OperateParams(false);
    bool m_running = false;
};

} // namespace VyoPainterBase
