#pragma once

#include <QMap>
#include <QPointF>
#include <QString>

class PointerItem;
class VideoSegmentItem;

// The pointer device over the clip strip as the play-position pointer follows
// it: which piece a press takes hold of and where a drag step leaves the
// pointer. It reads the strip's pieces and answers; the bar selects the piece,
// moves the pointer and tells the page. Scene points.
class ClipPointerDrag
{
public:
    using Items = QMap<QString, VideoSegmentItem *>;

    // One step of a drag: where the pointer and the piece's marker go and the
    // media time there; nothing moves for None.
    struct Step
    {
        enum Kind { None, OverPiece, AtKeptEnd };
        Kind kind = None;
        QString id;
        VideoSegmentItem *item = nullptr;
        QPointF pointerPos;
        QPointF markerPos;
        qint64 time = 0;
    };

    // The piece whose kept part lies under the point; empty when none.
    static QString pieceAt(const Items &items, const QPointF &scenePos);
    // A press on the pointer takes the current piece unless it is deleted;
    // anywhere else the piece whose kept part is under it. Empty: none.
    static QString pressedPiece(const Items &items, const VideoSegmentItem &current, const PointerItem &pointer,
                                const QPointF &scenePos);
    // Over a kept part the pointer follows the drag; off them it holds at the
    // current piece's kept end on the drag's side, if it is not there already.
    static Step dragStep(const Items &items, VideoSegmentItem *current, const PointerItem &pointer,
                         const QPointF &movePos);
};
