/*
 * Chooses the cursor for a board's viewport from the paint mode and from what lies under a gesture
 * point. Two steps serve a point: beforeScenePoint() settles the cases that don't depend on
 * position, and atScenePoint() looks at the text editor, the press state and, through choose(),
 * the selection and items. An empty optional means that the cursor stays as it is or that the next
 * step decides. m_pointerDown links the calls, since a move during a press must not choose again.
 */
#include "BoardCursors.h"

#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoBasicWidgets/FontBoxInRoom.h"
#include "touch/VyoXGesturePoint.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

namespace VyoPainterBase {

namespace {

// The board's picture cursor; the standard shape should the picture not
// load.
QCursor boardCursor(const QString &picture, const QPoint &hotSpot, Qt::CursorShape fallback)
{
    const QPixmap pixmap(picture);
    return pixmap.isNull() ? QCursor(fallback) : QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

} // namespace

BoardCursors::BoardCursors()
    : m_select(boardCursor(QStringLiteral(":/images/arrowselect.png"), QPoint(6, 1), Qt::ArrowCursor))
    , m_move(boardCursor(QStringLiteral(":/images/cursor-move.png"), QPoint(14, 14), Qt::SizeAllCursor))
{
}

QCursor BoardCursors::chalk(int width, const QColor &color)
{
    // The pen box's palette, never shown; made once and kept for the process.
    static FontBoxInRoom *const palette = new FontBoxInRoom(true, false, nullptr, true, false, true, true, false, false);
    // The palette turns the colour into an index, so it has to be set before the index is read;
    // index 3 at width 4 asks for :/images/pencursor/3-4px.png.
    palette->setSelectedColor(color);
    const QPixmap picture(
        QStringLiteral(":/images/pencursor/%1-%2px.png").arg(palette->getSelectedColorIndex()).arg(width));
    return picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture);
}

void BoardCursors::showForMode(QWidget *viewport, PaintMode mode, bool authority) const
{
    if (!authority) {
        viewport->setCursor(m_view);
        return;
    }
    const std::optional<QCursor> cursor = forMode(mode);
    if (!cursor)
        return;
    viewport->setCursor(*cursor);
    QEvent changed(QEvent::CursorChange);
    QCoreApplication::sendEvent(viewport, &changed);
}

std::optional<QCursor> BoardCursors::forMode(PaintMode mode) const
{
    switch (mode) {
    case PaintModeView:
        return m_view;
    case PaintModeSelect:
    case PaintModeSelectSecond:
        return m_select;
    case PaintModeDraw:
        return m_draw;
    case PaintModeText:
        return m_text;
    case PaintModeErase:
        // The eraser is drawn as an item.
        return QCursor(Qt::BlankCursor);
    default:
        return std::nullopt;
    }
}

std::optional<QCursor> BoardCursors::beforeScenePoint(const VyoXGesturePoint &point, PaintMode mode, bool authority)
{
    if (!authority)
        return m_view;
    // This range test relies on the order of the PaintMode values: a mode placed between these two
    // gets the fallback cursor.
    if (mode >= PaintModeMarkRight && mode <= PaintModeTaskStroke)
        return m_fallback;
    if (mode != PaintModeView)
        return std::nullopt;
    if (point.status() == VyoXGesturePoint::Start && point.type() == VyoXGesturePoint::Eraser)
        m_pointerDown = true;
    return m_view;
}

std::optional<QCursor> BoardCursors::atScenePoint(const VyoXGesturePoint &point, const QPointF &scenePoint,
                                                  PaintMode mode, bool editingText, const Board &board)
{
    // Text editing ends the held press, so the next move chooses a cursor again.
    if (editingText)
        m_pointerDown = false;
    const QPointer<VyoTextEdit> editor = board.input ? board.input->getTextEdit() : nullptr;
    // Text being typed wins over the press state; a press inside it returns before m_pointerDown
    // is set.
    if (editor && editor->isEditing() && editor->containsScenePoint(scenePoint))
        return m_text;
    switch (point.status()) {
    case VyoXGesturePoint::Start:
        m_pointerDown = true;
        return choose(scenePoint, point, mode, board);
    // A hovering move chooses afresh, while a move after a press returns none: press over an item,
    // drag off it, and the cursor from the press stays until the release.
    case VyoXGesturePoint::Move:
        if (!m_pointerDown)
            return choose(scenePoint, point, mode, board);
        return std::nullopt;
    case VyoXGesturePoint::End:
        m_pointerDown = false;
        return choose(scenePoint, point, mode, board);
    }
    return std::nullopt;
}

std::optional<QCursor> BoardCursors::choose(const QPointF &scenePoint, const VyoXGesturePoint &point, PaintMode mode,
                                            const Board &board) const
{
    // The selection comes first, so even a thin or eraser point over it gets the move cursor.
    if (board.control && board.control->isPointInSelection(scenePoint))
        return m_move;
    if (point.isThin() || point.type() == VyoXGesturePoint::Eraser)
        return std::nullopt;
    switch (mode) {
    case PaintModeDraw:
        return m_draw;
    case PaintModeErase:
        return QCursor(Qt::BlankCursor);
    case PaintModeSelect:
    case PaintModeSelectSecond: {
        const QPointer<VyoController> controller = board.scene ? board.scene->getController() : nullptr;
        // itemAtPoint() is given viewport coordinates, while the gesture point is read in screen
        // coordinates. The viewport must be set here, as it is not tested like the other Board
        // members.
        const QPoint viewPoint = board.viewport->mapFromGlobal(point.globalPos().toPoint());
        const bool onItem = controller && controller->itemAtPoint(viewPoint, true);
        return onItem ? m_move : m_select;
    }
    case PaintModeText:
        return board.input && board.input->textItemAt(scenePoint, true) ? m_move : m_text;
    default:
        return std::nullopt;
    }
}

} // namespace VyoPainterBase
