#pragma once

#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/model/operate/OperateParams.h"

#include <QPointF>
#include <QPointer>

namespace VyoPainterBase {

class VyoGraphicsScene;
class VyoGraphicsViewBase;

// A straight line a host draws by calls: a start, points and a finish,
// run as one drawing gesture with the view's pen. A second start ends the
// line that runs; points before a start are dropped. GUI thread.
class BoardHostLine
{
public:
    void start(VyoGraphicsViewBase *view, const QPointer<VyoGraphicsScene> &scene, const QPointF &scenePoint,
               const LineParam &pen, int modifiers);
    void process(VyoGraphicsViewBase *view, const QPointer<VyoGraphicsScene> &scene, const QPointF &scenePoint,
                 int modifiers);
    // Without a point only the end goes out.
    void finish(VyoGraphicsViewBase *view, const QPointer<VyoGraphicsScene> &scene, const QPointF *scenePoint,
                int modifiers);
    bool isRunning() const { return m_running; }

private:
    OperateParams m_operation = OperateParams(false);
    bool m_running = false;
};

} // namespace VyoPainterBase
