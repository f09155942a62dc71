#include "BoardHostLine.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"

#include <QDateTime>

namespace VyoPainterBase {

namespace {

VyoXTabletPoint sampleNow(const QPointF &scenePoint)
{
    return VyoXTabletPoint(scenePoint, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
}

} // namespace

void BoardHostLine::start(VyoGraphicsViewBase *view, const QPointer<VyoGraphicsScene> &scene,
                          const QPointF &scenePoint, const LineParam &pen, int modifiers)
{
    const QPointer<VyoController> controller = scene ? scene->getController() : nullptr;
    if (!controller)
        return;
    if (m_running)
        finish(view, scene, nullptr, modifiers);
    m_operation = controller->nextOperateId();
    m_running = true;
    OperateDataDraw record(view, m_operation, 0);
    record.setSample(sampleNow(scenePoint));
    record.setKeyboardModifiers(modifiers);
    record.setItem(ItemTypeSimpleLine, controller->createItemId(), controller->nextTopZValue(), pen.lineWidth(),
                   pen.lineColor(), controller->getLineStyleData(pen.lineStyle(), pen.lineWidth()));
    controller->executeOperate(record);
}

void BoardHostLine::process(VyoGraphicsViewBase *view, const QPointer<VyoGraphicsScene> &scene,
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

void BoardHostLine::finish(VyoGraphicsViewBase *view, const QPointer<VyoGraphicsScene> &scene,
                           const QPointF *scenePoint, int modifiers)
{
    if (scenePoint)
        process(view, scene, *scenePoint, modifiers);
    const QPointer<VyoController> controller = scene ? scene->getController() : nullptr;
    if (m_running && controller) {
        OperateDataDraw record(view, m_operation, 2);
        record.setKeyboardModifiers(modifiers);
        controller->executeOperate(record);
    }
    m_running = false;
}

} // namespace VyoPainterBase
