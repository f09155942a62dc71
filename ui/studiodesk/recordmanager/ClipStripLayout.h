#pragma once

#include "studiodesk/recordmanager/SegmentData.h"

#include <QList>
#include <QtGlobal>

class QGraphicsScene;
class QGraphicsView;
class QWidget;
class VideoSegmentItem;
class WavePictureCache;

// The timeline's boxes: side by side in playing order, widths proportional
// to the extents, the margins at both ends leaving room for the trim
// handles. Plain functions.
class ClipStripLayout
{
public:
    static constexpr qreal kMargin = 11;

    // The white, scroll-free view a timeline shows its scene in.
    static QGraphicsView *makeSegmentView(QWidget *parent);
    // The width the boxes share in a scene that wide.
    static double availableWidth(double sceneWidth) { return sceneWidth - 2 * kMargin; }
    // One item per piece, in order, added to the scene; the cache keeps the
    // wave pictures of these pieces only.
    static QList<VideoSegmentItem *> layOut(QGraphicsScene *scene, const SegmentList &pieces, qint64 totalDuration,
                                            double availableWidth, WavePictureCache &wavePictures);
};
