#pragma once

#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

namespace VyoPainterBase {

class BoardWidgetFace;
class InputMngr;

// What a host puts on the board by calls besides lines: pictures (with
// their path or as a thumbnail), homework marks, audio and video items laid
// out in columns, and the text editor opened at a point. Each runs one
// operation record through the board's controller. GUI thread.
class BoardHostInserts
{
public:
    // Marks of a kind the board takes at most.
    static constexpr quint64 kMaxRightMarks = 99;
    static constexpr quint64 kMaxWrongMarks = 99;
    static constexpr quint64 kMaxGoodMarks = 20;
    static constexpr int kMarkSide = 60;

    // The picture item at the scene point, selected; the path goes with it,
    // and with asThumbnail the picture as about 20 KB of data.
    static void insertPicture(BoardWidgetFace *view, const QPointF &scenePoint, const QPixmap &pixmap,
                              const QSize &size, const QString &path, bool asThumbnail);
    // Refused through warningTaskGrade at a mark's limit.
    static void insertMark(BoardWidgetFace *view, const QPointF &scenePoint, short emoji);
    // The input manager's editor, in the board's text style (the menu's
    // remembered style when new texts open with their menu).
    static void openTextEditor(BoardWidgetFace *view, InputMngr *input, const QPointF &scenePoint);
    static constexpr double kShapeSide = 200.0;
    static void createShape(BoardWidgetFace *view, int shapeType, const QPointF &scenePoint);
};

} // namespace VyoPainterBase
