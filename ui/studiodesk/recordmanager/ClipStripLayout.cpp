#include "ClipStripLayout.h"

#include "recordmanager/VideoSegmentItem.h"
#include "recordmanager/WavePictureCache.h"

#include <QGraphicsScene>
#include <QStringList>
#include <QtMath>

namespace {

const qreal kBoxTop = 10;
const qreal kBoxHeight = 50;

} // namespace

QList<VideoSegmentItem *> ClipStripLayout::layOut(QGraphicsScene *scene, const SegmentList &pieces,
                                                  qint64 totalDuration, double availableWidth,
                                                  WavePictureCache &wavePictures)
{
    QStringList wavePics;
    for (const SegmentData &piece : pieces)
        wavePics.append(piece.wavePic);
    wavePictures.retainOnly(wavePics);
    QList<VideoSegmentItem *> items;
    qreal x = 0;
    for (const SegmentData &piece : pieces) {
        const qreal width = double(piece.extentLength()) * availableWidth / double(totalDuration);
        const WavePictureCache::Pictures wave = wavePictures.picturesFor(piece.wavePic);
        auto *item = new VideoSegmentItem(QRectF(x + kMargin, kBoxTop, width, kBoxHeight), piece, wave.normal,
                                          wave.grey);
        scene->addItem(item);
        items.append(item);
        x = qFloor(x + item->boundingRect().width() - 2 * kMargin);
    }
    return items;
}
