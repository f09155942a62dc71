/*
 * Carries out a host's requests to put content on the board. The functions keep no state: each
 * starts from the view and looks up the scene, controller or editor afresh, doing nothing further
 * when one it needs is missing. Pictures and marks are written into an operation record, with ids
 * and stacking order drawn from the controller, which then executes it. Shapes go straight to the
 * controller, while text only opens the editor and leaves the typing to the user.
 */
#include "BoardHostInserts.h"

#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/operate/OperateDataInsertPixmap.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "VyoPainterBase/viewbase/BoardSelectionFace.h"
#include "VyoPainterBase/viewbase/BoardWidgetFace.h"

#include <QtMath>

namespace VyoPainterBase {

namespace {

// Null when the view, its scene or the scene's controller is missing, so callers need to test only
// this result.
QPointer<VyoController> controllerOf(BoardWidgetFace *view)
{
    const QPointer<VyoGraphicsScene> scene = view ? view->getBoardScene() : nullptr;
    return scene ? scene->getController() : nullptr;
}

bool isFinitePoint(const QPointF &point)
{
    return qIsFinite(point.x()) && qIsFinite(point.y());
}

} // namespace

void BoardHostInserts::insertPicture(BoardWidgetFace *view, const QPointF &scenePoint, const QPixmap &pixmap,
                                     const QSize &size, const QString &path, bool asThumbnail)
{
    // A size of zero passes; only negative sides are refused.
    const QPointer<VyoController> controller = controllerOf(view);
    if (!controller || !isFinitePoint(scenePoint) || size.width() < 0 || size.height() < 0)
        return;
    // A null pixmap is let through: the record then carries the path and size without image data.
    if (!pixmap.isNull() && !VyoPixmapHelper::isWithinPixelBound(pixmap.size()))
        return;
    OperateDataInsertPixmap record(controller->nextOperateId(), RecordStart);
    const VyoXUuid itemId = controller->createItemId();
    record.setInsertInfo(scenePoint, itemId, controller->nextTopZValue(), size.width(), size.height());
    record.setFilePath(path);
    if (!pixmap.isNull()) {
        if (asThumbnail)
            record.setImageData(VyoPixmapHelper::makeThumbnailData(pixmap));
        else
            record.setPixmap(pixmap);
    }
    record.setSourceKind(ItemDataPixmap::PixmapKindEmbedded);
    controller->executeOperate(record);
    // The QPointer turns null if executing the record destroyed the controller, which the
    // selection below still needs.
    if (!controller)
        return;
    controller->selectItems(controller->getItemDataList({itemId}), true);
    // The item stays selected in draw mode, but the selection display is hidden.
    if (view->getCurrentPaintMode() == PaintModeDraw && view->selectionFace())
        view->selectionFace()->setSelectionHidden(true);
    view->painter()->setFocus(Qt::MouseFocusReason);
}

void BoardHostInserts::insertMark(BoardWidgetFace *view, const QPointF &scenePoint, short emoji)
{
    const QPointer<VyoController> controller = controllerOf(view);
    const QPointer<VyoDataMngr> store = controller ? controller->getDataMngr() : nullptr;
    if (!store || !isFinitePoint(scenePoint))
        return;
    // Only the low byte counts, so 456 gives code 200 just as 200 does.
    const quint8 code = quint8(emoji & 0xff);
    // Counts are taken before the insert: with 98 right marks the 99th still goes in, and at 99
    // the next is refused. Codes other than these three have no limit here.
    const bool full = (code == 200 && store->getHomeWorkRightImageNum() >= kMaxRightMarks) ||
                      (code == 201 && store->getHomeWorkErrorImageNum() >= kMaxWrongMarks) ||
                      (code == 210 && store->getHomeWorkGoogImageNum() >= kMaxGoodMarks);
    if (full) {
        view->painter()->warningTaskGrade();
        return;
    }
    OperateDataInsertPixmap record(controller->nextOperateId(), RecordStart);
    const VyoXUuid itemId = controller->createItemId();
    // Fetched once, so that both calls below describe the same item at the same stacking height.
    const int zValue = controller->nextTopZValue();
    record.setPictureInfo(scenePoint, itemId, zValue, code, QSize(kMarkSide, kMarkSide));
    record.setInsertInfo(scenePoint, itemId, zValue, kMarkSide, kMarkSide);
    record.setSourceKind(ItemDataPixmap::PixmapKindStamp);
    controller->executeOperate(record);
}

void BoardHostInserts::createShape(BoardWidgetFace *view, int shapeType, const QPointF &scenePoint)
{
    // The point is the shape's centre: (500, 300) gives a top left corner of (400, 200).
    if (const QPointer<VyoController> controller = controllerOf(view))
        controller->createShape(shapeType, scenePoint.x() - kShapeSide / 2, scenePoint.y() - kShapeSide / 2,
                                kShapeSide, kShapeSide);
}

void BoardHostInserts::openTextEditor(BoardWidgetFace *view, InputMngr *input, const QPointF &scenePoint)
{
    if (!view || !isFinitePoint(scenePoint))
        return;
    // Comes before the editor lookup, so the board takes the focus even when there is no editor to
    // open.
    view->painter()->setFocus();
    view->painter()->activateWindow();
    const QPointer<VyoTextEdit> editor = input ? input->getTextEdit() : nullptr;
    if (!editor)
        return;
    TextParam param = view->getTextParam();
    const QPointer<VyoGraphicsScene> scene = view->getBoardScene();
    const bool showMenu = scene && scene->isShowMenuWhenInsertText();
    // Only colour and size are replaced by the stored choices, with indexes 4 and 2 when none is
    // stored; the rest of the style stays the view's.
    if (showMenu) {
        param.setTextColor(colorFromIndex(view->getSetting(QStringLiteral("textColor"), 4).toInt()));
        param.setTextSize(fontSizeFromIndex(int(view->getSetting(QStringLiteral("textSize"), 2).toUInt())));
    }
    editor->applyTextParam(param);
    editor->startEditing(scenePoint, showMenu);
}

} // namespace VyoPainterBase
