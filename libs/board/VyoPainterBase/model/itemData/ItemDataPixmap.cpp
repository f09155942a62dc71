/*
 * Places a picture on the board, turns it about its centre and writes its record. The picture's
 * bytes come from the holder in m_pixmapHelper, which can be absent or already deleted, so it is
 * tested before use. setGeometry() hands the box to the view, as a picture or as a mark, and ends
 * in updateGeometry(), which applies the rotation. writeData() serves pictures with a holder;
 * writeStamp() writes marks, which have none. The matting calls pass through to the view and do
 * nothing without a PictureView.
 */
#include "ItemDataPixmap.h"

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QGraphicsItem>
#include <QPolygonF>
#include <QTransform>

namespace VyoPainterBase {

namespace {

// A 32-bit length followed by the bytes. Streaming the QByteArray itself would write a null array
// with the length 0xFFFFFFFF; here null and empty both give 0.
void writeBlock(QDataStream &out, const QByteArray &bytes)
{
    out << quint32(bytes.size());
    out.writeRawData(bytes.constData(), bytes.size());
}

bool isCloudKind(quint8 kind)
{
    return kind == ItemDataPixmap::PixmapKindCloud || kind == ItemDataPixmap::PixmapKindCloudCopy
        || kind == ItemDataPixmap::PixmapKindCloudSaved;
}

} // namespace

ItemDataPixmap::ItemDataPixmap(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                               const QVector<qreal> &dashPattern)
    : BaseItemData(itemType, id, zValue, lineWidth, color, dashPattern)
{
    makeView(ViewKind::Pixmap);
}

// The Stamp tag only selects this overload, which creates the view for a mark in place of the one
// for a picture.
ItemDataPixmap::ItemDataPixmap(Stamp, int itemType, const VyoXUuid &id, int zValue, int lineWidth,
                               const QColor &color, const QVector<qreal> &dashPattern)
    : BaseItemData(itemType, id, zValue, lineWidth, color, dashPattern)
{
    makeView(ViewKind::PixmapCode);
}

ItemDataPixmap::~ItemDataPixmap()
{
    // The QPointer is null if the holder has already gone. deleteLater() leaves the deletion to
    // the event loop, so code still using the holder in this turn can finish.
    if (m_pixmapHelper)
        m_pixmapHelper->deleteLater();
}

QRectF ItemDataPixmap::boundingRect() const
{
    const QRectF box = QPolygonF(getScenePoints()).boundingRect();
    const QPointF centre = box.center();
    // Transforms apply last to first: the centre moves to the origin, the box turns, and the
    // centre moves back. A 100 by 50 box at (0,0) turned by 90 degrees becomes 50 by 100 at
    // (25,-25).
    const QTransform turn =
        QTransform().translate(centre.x(), centre.y()).rotate(getRotation()).translate(-centre.x(), -centre.y());
    return turn.mapRect(box);
}

QVector<VyoXTabletPoint> ItemDataPixmap::getPoints() const
{
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    return {VyoXTabletPoint(m_anchor, now, QPointF()),
            VyoXTabletPoint(m_anchor + QPointF(getBoundWidth(), getBoundHeight()), now, QPointF())};
}

QVector<ContourPointPair> ItemDataPixmap::getContourPoints() const
{
    // These are the corners of the upright box around the turned picture, clockwise from the top
    // left, not the picture's own turned corners.
    const QRectF box = boundingRect();
    const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    QVector<ContourPointPair> pairs;
    for (int index = 0; index < 4; ++index) {
        ContourPointPair pair;
        pair.boxPoint = ContourPoint(1, float(corners[index].x()), float(corners[index].y()), index);
        pair.scenePoint = pair.boxPoint;
        pairs.append(pair);
    }
    return pairs;
}

void ItemDataPixmap::setGeometry(const QPointF &topLeft, double width, double height)
{
    m_anchor = topLeft;
    setOrigin(topLeft);
    setBoundSize(width, height);
    const QRectF rect(topLeft, QSizeF(width, height));
    QGraphicsItem *graphics = getGraphicsItem();
    auto *picture = viewAs<PictureView>();
    auto *mark = viewAs<MarkView>();
    if (graphics && (picture || mark)) {
        // The rectangle already holds the board position, so an offset left on the item would
        // shift the picture twice.
        graphics->setPos(0, 0);
        if (picture) {
            picture->setPictureRect(rect);
        } else {
            mark->setPictureRect(rect);
            // Asked for here and not in the constructor, where a virtual call would not reach the
            // derived mark's override.
            mark->setImagePath(stampPicturePath());
        }
        // The union covers both the old and the new place, so a move repaints the two.
        setBoundingRect(graphics->sceneBoundingRect().united(getBoundingRect()));
    }
    updateGeometry();
}

void ItemDataPixmap::updateGeometry()
{
    if (QGraphicsItem *item = getGraphicsItem()) {
        // The centre moves whenever the view's rectangle changes, which is why setGeometry() calls
        // this last.
        item->setTransformOriginPoint(item->boundingRect().center());
        item->setRotation(getRotation());
    }
    setModified(true);
}

void ItemDataPixmap::setPixmapHelper(VyoPixmapHelper *helper)
{
    // A holder that is replaced is only let go of, not deleted; the destructor disposes of the
    // last one set.
    m_pixmapHelper = helper;
    setBoundingRect(boundingRect());
}

QByteArray ItemDataPixmap::getPixmapData(int mode) const
{
    if (!m_pixmapHelper)
        return QByteArray();
    if (mode == 0)
        return m_pixmapHelper->getPixData();
    const QPixmap pixmap = m_pixmapHelper->getPixmap();
    // With a picture 1000 wide shown at 400, mode 1 gives 400 and mode 2 gives 600. With one 300
    // wide both give 300, while any other non-zero mode enlarges it to 400. The height follows in
    // proportion.
    const int shown = int(getBoundWidth());
    int width = shown;
    if (mode == 1)
        width = qMin(pixmap.width(), shown);
    else if (mode == 2)
        width = qMin(pixmap.width(), int(shown * 1.5));
    return VyoPixmapHelper::encodePixmap(pixmap.scaledToWidth(width, Qt::SmoothTransformation));
}

QByteArray ItemDataPixmap::getOriginData() const
{
    return m_pixmapHelper ? m_pixmapHelper->getOriginData() : QByteArray();
}

QByteArray ItemDataPixmap::getPixmapJson() const
{
    return m_pixmapHelper ? m_pixmapHelper->toJson() : QByteArray();
}

void ItemDataPixmap::writePlacement(QDataStream &out, double pageWidth, double boardHeight)
{
    out << float(normalizeX(pos().x(), pageWidth)) << float(normalizeY(pos().y(), boardHeight))
        << float(normalizeX(getBoundWidth(), pageWidth)) << float(normalizeY(getBoundHeight(), boardHeight));
}

void ItemDataPixmap::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    // Nothing at all is written in this case, not even the common leading fields.
    if (getItemType() != 4 || !m_pixmapHelper)
        return;
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    quint8 kind = m_pixmapKind;
    // The choice affects this record only; m_pixmapKind keeps its value.
    if (shapeSaveFlag == kSaveFlagByAddress)
        kind = m_pixmapHelper->getUrl().isEmpty() ? PixmapKindEmbedded : PixmapKindCloudSaved;
    writePlacement(out, pageWidth, boardHeight);
    out << quint8(0) << kind;
    if (kind == PixmapKindEmbedded)
        writeBlock(out, getPixmapData(0));
    else if (isCloudKind(kind))
        writeBlock(out, getPixmapJson());
    else
        writeBlock(out, QByteArray());
    // Both blocks are written for every kind, empty if need be, so the record keeps the same
    // layout.
    writeBlock(out, kind == PixmapKindEmbedded || isCloudKind(kind) ? getOriginData() : QByteArray());
}

void ItemDataPixmap::writeStamp(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    // Calls the base class directly because ItemDataPixmap::writeData() writes nothing without a
    // holder. After the kind, the bytes match two blocks of writeBlock(): length 2 with the code,
    // then an empty one.
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    writePlacement(out, pageWidth, boardHeight);
    out << quint8(0) << quint8(PixmapKindStamp) << qint32(2) << qint16(getStampCode()) << qint32(0);
}

void ItemDataPixmap::startMattingProgress()
{
    QGraphicsItem *graphics = getGraphicsItem();
    auto *view = viewAs<PictureView>();
    if (!graphics || !view)
        return;
    view->startMatting();
    // Read after the view has changed, so the repaint takes in its new extent.
    setBoundingRect(graphics->sceneBoundingRect());
}

void ItemDataPixmap::setDisplayState(bool succeeded, int progress)
{
    QGraphicsItem *graphics = getGraphicsItem();
    auto *view = viewAs<PictureView>();
    if (!graphics || !view)
        return;
    view->setDisplayState(succeeded, progress);
    // Recorded only when a view took the state; without one the earlier value stays.
    m_displayState = succeeded;
    setBoundingRect(graphics->sceneBoundingRect());
}

int ItemDataPixmap::getDisplayProgress() const
{
    const auto *view = viewAs<PictureView>();
    return view ? view->getMattingProgress() : 0;
}

bool ItemDataPixmap::isMattingBusy() const
{
    const auto *view = viewAs<PictureView>();
    return view && view->hasMattingOverlay();
}

} // namespace VyoPainterBase
