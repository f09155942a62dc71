#pragma once

#include "VyoPainterBase/interface/BoardEnums.h"

#include <QCursor>
#include <QPointF>

#include <optional>

class QColor;
class QWidget;
class VyoXGesturePoint;

namespace VyoPainterBase {

class InputMngr;
class VyoGraphicsScene;
class VyoViewControl;

// The board view's cursors and which one shows: one per paint mode, and
// for a gesture point the one of what lies under it (the selection, an
// item, the text being typed). It tracks whether the pointer is down, which
// keeps the cursor while a press moves. Interface thread only.
class BoardCursors
{
public:
    // What the choice for a point looks at; none of it is owned.
    struct Board
    {
        const QWidget *viewport = nullptr;
        VyoViewControl *control = nullptr;
        VyoGraphicsScene *scene = nullptr;
        InputMngr *input = nullptr;
    };

    BoardCursors();

    void setDraw(const QCursor &cursor) { m_draw = cursor; }
    void setMove(const QCursor &cursor) { m_move = cursor; }
    void setText(const QCursor &cursor) { m_text = cursor; }
    void setSelect(const QCursor &cursor) { m_select = cursor; }
    void setView(const QCursor &cursor) { m_view = cursor; }
    void setFallback(const QCursor &cursor) { m_fallback = cursor; }
    void setRotate(const QCursor &cursor) { m_rotate = cursor; }
    void setMenu(const QCursor &cursor) { m_menu = cursor; }
    QCursor draw() const { return m_draw; }
    QCursor view() const { return m_view; }
    // Set by a press the choice saw, cleared by its release.
    bool isPointerDown() const { return m_pointerDown; }

    // The chalk picture of the colour's palette index at the width, hot spot
    // centred; a colour or width without a picture gives the arrow.
    static QCursor chalk(int width, const QColor &color);
    // The mode's cursor; none for a mode without one.
    std::optional<QCursor> forMode(PaintMode mode) const;
    // Shows the mode's cursor on the viewport (announced as a cursor
    // change), or the view cursor without authority; a mode without one
    // leaves it.
    void showForMode(QWidget *viewport, PaintMode mode, bool authority) const;
    // The cursor a point gets before its scene position counts (no
    // authority, the mark modes, view mode); none when the position decides.
    std::optional<QCursor> beforeScenePoint(const VyoXGesturePoint &point, PaintMode mode, bool authority);
    // The cursor at the point's scene position; none keeps the current one.
    std::optional<QCursor> atScenePoint(const VyoXGesturePoint &point, const QPointF &scenePoint, PaintMode mode,
                                        bool editingText, const Board &board);

private:
    std::optional<QCursor> choose(const QPointF &scenePoint, const VyoXGesturePoint &point, PaintMode mode,
                                  const Board &board) const;

    QCursor m_select;
    QCursor m_move;
    QCursor m_draw = QCursor(Qt::CrossCursor);
    QCursor m_text = QCursor(Qt::IBeamCursor);
    QCursor m_view = QCursor(Qt::ArrowCursor);
    QCursor m_fallback = QCursor(Qt::PointingHandCursor);
    QCursor m_rotate = QCursor(Qt::PointingHandCursor);
    QCursor m_menu = QCursor(Qt::ArrowCursor);
    bool m_pointerDown = false;
};

} // namespace VyoPainterBase
