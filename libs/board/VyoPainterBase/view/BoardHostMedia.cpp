/*
 * Places a host's media items on the board, running one operate record per JSON entry through the
 * controller. The placement point is kept in m_point: a request sets it to the first position,
 * uses it for an item and then advances it with updatedLocation. After the call it therefore holds
 * the place that would come next.
 */
#include "BoardHostMedia.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/AVFileInfo.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/operate/OperateDataDrawAV.h"
#include "VyoPainterBase/viewbase/BoardSceneFace.h"

#include <QJsonArray>
#include <QJsonObject>

namespace VyoPainterBase {

namespace {

const int kMediaGap = 100;

AVFileInfo mediaOf(const QJsonObject &entry)
{
    // A missing key, or a value of another JSON type, gives an empty string or 0, so an incomplete
    // entry still yields a record.
    AVFileInfo media;
    media.fileId = entry.value(QStringLiteral("fileId")).toString();
    media.fileName = entry.value(QStringLiteral("fileName")).toString();
    media.url = entry.value(QStringLiteral("url")).toString();
    media.duration = entry.value(QStringLiteral("duration")).toInt(0);
    media.type = entry.value(QStringLiteral("type")).toInt(0);
    media.thumb = entry.value(QStringLiteral("thumb")).toString();
    return media;
}

} // namespace

void BoardHostMedia::request(BoardViewFace *view, BoardSceneFace *scene,
                             const QJsonArray &items)
{
    const QPointer<VyoController> controller = scene ? scene->getController() : nullptr;
    if (!view || !controller)
        return;
    const QRectF area = view->getVisibleSceneRect();
    // The first column lies in the middle of the first third: a visible area 1200 wide at the
    // origin gives the point (200, 50).
    m_point = QPoint(int(area.x() + area.width() / 3 / 2), int(50 + area.y()));
    for (const QJsonValue &item : items) {
        OperateDataDrawAV record(OperateParams(controller->nextOperateId()));
        record.setMedia(view->painter()->mapToScene(m_point), controller->createItemId(), controller->nextTopZValue(),
                        mediaOf(item.toObject()));
        controller->executeOperate(record);
        m_point = updatedLocation(m_point, view->getVisibleSceneRect());
    }
}

QPoint BoardHostMedia::updatedLocation(const QPoint &last, const QRectF &area)
{
    // With an area of 1200 x 600 at the origin, (200, 450) would go to y 550, past the limit of
    // 500, so the next point is (600, 100). From x 1000 the next column would be 1400, beyond the
    // width, and placement wraps to (200, 100).
    QPoint next(last.x(), last.y() + kMediaGap);
    if (next.y() > area.height() - kMediaGap) {
        next.setY(int(kMediaGap + area.y()));
        next.setX(last.x() + int(area.width() / 3));
        if (area.width() < next.x()) {
            next.setX(int(area.width() / 3 / 2 + area.x()));
            next.setY(int(kMediaGap + area.y()));
        }
    }
    return next;
}

} // namespace VyoPainterBase
