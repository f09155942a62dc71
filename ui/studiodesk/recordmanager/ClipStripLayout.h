#pragma once

#include "recordmanager/SegmentData.h"

#include <QList>
#include <QtGlobal>

class QGraphicsScene;
class VideoSegmentItem;
class WavePictureCache;

// The timeline's boxes: side by side in playing order, widths proportional
// to the extents, the margins at both ends leaving room for the trim
// handles. Plain functions.
class ClipStripLayout
{
public:
    static constexpr qreal kMargin = 11;

    // The width the boxes share in a scene that wide.
    static double availableWidth(double sceneWidth) { return sceneWidth - 2 * kMargin; }
    // One item per piece, in order, added to the scene; the cache keeps the
    // wave pictures of these pieces only.
    static QList<VideoSegmentItem *> layOut(QGraphicsScene *scene, const SegmentList &pieces, qint64 totalDuration,
                                            double availableWidth, WavePictureCache &wavePictures);
};
