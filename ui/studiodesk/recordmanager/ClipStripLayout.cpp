/*
 * Makes a timeline's view and fills its scene with one box per piece. The layout goes over the
 * pieces twice: first to tell the cache which wave pictures stay, then to size each box by its
 * share of the total duration and place it after the one before.
 */
#include "ClipStripLayout.h"

#include "studiodesk/recordmanager/VideoSegmentItem.h"
#include "studiodesk/recordmanager/WavePictureCache.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QStringList>
#include <QtMath>

namespace {

const qreal kBoxTop = 10;
const qreal kBoxHeight = 50;

} // namespace

QGraphicsView *ClipStripLayout::makeSegmentView(QWidget *parent)
{
    auto *view = new QGraphicsView(parent);
    view->setObjectName(QStringLiteral("SegmentView"));
    view->setStyleSheet(QStringLiteral("border:none; background:#FFFFFF;"));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Qt centres a scene smaller than its view; this keeps it in the top left corner.
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return view;
}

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
        // totalDuration must not be 0. A piece of 30 s out of 120 s gets 200 of 800 px.
        const qreal width = double(piece.extentLength()) * availableWidth / double(totalDuration);
        const WavePictureCache::Pictures wave = wavePictures.picturesFor(piece.wavePic);
        auto *item = new VideoSegmentItem(QRectF(x + kMargin, kBoxTop, width, kBoxHeight), piece, wave.normal,
                                          wave.grey);
        // The scene owns the item from here on; the returned list only refers to it.
        scene->addItem(item);
        items.append(item);
        // The next box starts after this one's bounding width less both margins, rounded down so
        // that every box starts on a whole pixel.
        x = qFloor(x + item->boundingRect().width() - 2 * kMargin);
    }
    return items;
}
