/*
 * Turns a host's drawing calls into operate records and runs each through the scene's controller.
 * A start takes a fresh operate id into m_operation, and the later records of that gesture carry
 * the same id, which ties them together. The last constructor argument gives the stage: 0 for a
 * start, 1 for a step, 2 for an end. m_running gates the steps and ends, so a start has to come
 * first, for the line and the arc alike.
 */
#include "BoardHostLine.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"
#include "VyoPainterBase/model/operate/OperateDataDrawArc.h"
#include "VyoPainterBase/viewbase/BoardSceneFace.h"

#include <QDateTime>

namespace VyoPainterBase {

namespace {

VyoXTabletPoint sampleNow(const QPointF &scenePoint)
{
    return VyoXTabletPoint(scenePoint, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
}

} // namespace

void BoardHostLine::start(VyoPainter *view, BoardSceneFace *scene,
                          const QPointF &scenePoint, const LineParam &pen, int modifiers)
{
    const QPointer<VyoController> controller = scene ? scene->getController() : nullptr;
    // Without a scene or controller the start leaves the state untouched, so a gesture already
    // running stays marked as running.
    if (!controller)
        return;
    // The running line has to end before m_operation is overwritten below, as its end record must
    // carry the old id. The null point means no last step is sent for it.
    if (m_running)
        finish(view, scene, nullptr, modifiers);
    m_operation = controller->nextOperateId();
    m_running = true;
    OperateDataDraw record(view, m_operation, 0);
    record.setSample(sampleNow(scenePoint));
    record.setKeyboardModifiers(modifiers);
    // Only the start record carries the item id, z value and pen; the steps that follow send just
    // a sample and the modifiers under the shared operate id.
    record.setItem(ItemTypeSimpleLine, controller->createItemId(), controller->nextTopZValue(), pen.lineWidth(),
                   pen.lineColor(), controller->getLineStyleData(pen.lineStyle(), pen.lineWidth()));
    controller->executeOperate(record);
}

void BoardHostLine::process(VyoPainter *view, BoardSceneFace *scene,
                            const QPointF &scenePoint, int modifiers)
{
    const QPointer<VyoController> controller = scene ? scene->getController() : nullptr;
    if (!m_running || !controller)
        return;
    OperateDataDraw record(view, m_operation, 1);
    record.setSample(sampleNow(scenePoint));
    record.setKeyboardModifiers(modifiers);
    controller->executeOperate(record);
}

void BoardHostLine::finish(VyoPainter *view, BoardSceneFace *scene,
                           const QPointF *scenePoint, int modifiers)
{
    // The last point goes out as an ordinary step, so finishing with a point runs two records,
    // stage 1 and then stage 2. This must happen while m_running is still set, or process would
    // drop the point.
    if (scenePoint)
        process(view, scene, *scenePoint, modifiers);
    const QPointer<VyoController> controller = scene ? scene->getController() : nullptr;
    if (m_running && controller) {
        OperateDataDraw record(view, m_operation, 2);
        record.setKeyboardModifiers(modifiers);
        controller->executeOperate(record);
    }
    // Cleared even when the controller is gone and no end record could be run, so the next start
    // does not try to finish a lost gesture.
    m_running = false;
}

void BoardHostLine::startArc(BoardSceneFace *scene, const QPointF &centre, double radius,
                             double startAngle, double endAngle, const LineParam &pen)
{
    const QPointer<VyoController> controller = scene ? scene->getController() : nullptr;
    if (!controller)
        return;
    m_operation = controller->nextOperateId();
    m_running = true;
    OperateDataDrawArc record(m_operation, 0);
    record.setStart(controller->createItemId(), controller->nextTopZValue(), pen);
    record.setArcGeometry(centre, radius, startAngle, endAngle);
    controller->executeOperate(record);
}

void BoardHostLine::processArc(BoardSceneFace *scene, double endAngle)
{
    const QPointer<VyoController> controller = scene ? scene->getController() : nullptr;
    if (!m_running || !controller)
        return;
    OperateDataDrawArc record(m_operation, 1);
    record.setAngle(endAngle);
    controller->executeOperate(record);
}

void BoardHostLine::finishArc(BoardSceneFace *scene, double endAngle, bool toCircle,
                              const QPointF &centre, double radius)
{
    const QPointer<VyoController> controller = scene ? scene->getController() : nullptr;
    if (m_running && controller) {
        // The end record carries the closing angle itself, so unlike the line's finish no separate
        // step goes out before it.
        OperateDataDrawArc record(m_operation, 2);
        record.setArcStep(endAngle, toCircle, centre, radius);
        controller->executeOperate(record);
    }
    m_running = false;
}

} // namespace VyoPainterBase
