#pragma once

#include <QPoint>
#include <QPointer>
#include <QRectF>

class QJsonArray;

namespace VyoPainterBase {

class BoardSceneFace;
class BoardViewFace;

// Audio and video items a host asks for by a JSON array ("fileId",
// "fileName", "url", "thumb", "duration" in ms, "type" 0 for audio): each is
// placed at the next free point of the visible area, down a column in steps
// of 100 and then in the next third of the width. Every request starts at
// the first point again. GUI thread.
class BoardHostMedia
{
public:
    void request(BoardViewFace *view, BoardSceneFace *scene, const QJsonArray &items);
    // The placement point after last within the visible area.
    static QPoint updatedLocation(const QPoint &last, const QRectF &area);
    QPoint nextPoint() const { return m_point; }

private:
    QPoint m_point;
};

} // namespace VyoPainterBase
