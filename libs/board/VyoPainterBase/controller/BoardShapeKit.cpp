#include "BoardShapeKit.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/shapekit/SKShapeEngine.h"

#include <QtEndian>
#include <QtMath>

namespace VyoPainterBase {

void BoardShapeKit::createShape(VyoController &board, int shapeType, const QRectF &box)
{
    SKShapeEngine *kit = board.getShapeKit();
    VyoGraphicsViewBase *view = board.getView();
    if (!kit || !view || !qIsFinite(box.x()) || !qIsFinite(box.y()) || !qIsFinite(box.width()) ||
        !qIsFinite(box.height()))
        return;
    const double width = view->getPageWidth();
    const double height = double(view->getPageHeight()) * view->getPageNum();
    kit->setContentSize(width, height);
    if (width * height < 1) {
        // The kit logs it and sends nothing.
        kit->processShape(shapeType, 0, SKShapeEngine::ModeCreate, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0, 0.0,
                          nullptr);
        return;
    }
    const LineParam pen = view->getLineParam();
    uchar color[4];
    qToBigEndian(RgbaColor(pen.lineColor()).packed(), color);
    kit->setDrawStyle(pen.lineWidth(), pen.lineStyle(), color, nullptr);
    const QByteArray itemId = board.createItemId().toData();
    const QByteArray packageId = board.createCommandId().toData();
    const int zValue = board.nextTopZValue();
    for (const int mode : {int(SKShapeEngine::ModeCreate), int(SKShapeEngine::ModeEditEnd)})
        kit->processShape(shapeType, zValue, mode, itemId.constData(), packageId.constData(), box.x() / width,
                          box.y() / height, box.width() / width, box.height() / height, nullptr, 0, 0.0, nullptr);
}

} // namespace VyoPainterBase
