/*
 * Draws one piece of a recording as a box with its kept part, cut ends, handles and waveform, and
 * turns mouse input into trims and clicks at a time. Times map linearly from the piece's start and
 * end onto the body rectangle, and the kept rectangle is derived from normalStart and normalEnd.
 * Painting a selected piece also stores the handle rectangles that the hit tests and hover code
 * read. During a handle drag the edge follows the mouse freely; the release rounds it, applies the
 * limits and then tells the owner by signal.
 */
#include "VideoSegmentItem.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QUuid>

namespace {

const qreal kMarkerY = 25;
const qreal kBoundsOverhangY = 10;
// A dragged edge is rounded to this step before the two limits below apply, so a limit can still
// leave it off the grid.
const qint64 kGrid = 100;
// An edge nearer than this to its own end of the piece goes back to that end, which undoes the
// trim on that side.
const qint64 kSnapDistance = 50;
const qint64 kShortestKept = 100;
const qreal kDotSize = 4;
const qreal kDotStep = 8;
const qreal kDotInset = 2;

const QColor kWholeFill(0xF5, 0xF9, 0xFF);
const QColor kWholeLine(0x8E, 0xAF, 0xFF);
const QColor kGreyFill(0xF5, 0xF5, 0xF5);
const QColor kGreyLine(0xD6, 0xD7, 0xD7);
const QColor kSelectedFill(0xFF, 0xFF, 0xFF);
const QColor kDeletedOutline(0xA1, 0xA8, 0xB2);
const QColor kSelectedOutline(0x42, 0x57, 0xFF);
const QColor kPlayedFill(0xCC, 0xE0, 0xFF);
const QColor kHoverGrey(214, 215, 215, 255);
const QColor kHoverBlue(66, 87, 255, 153);
const uchar kGreyPixel[4] = {0xCA, 0xCA, 0xCB, 0xFF};

struct HandlePictures
{
    const char *left;
    const char *right;
};

// By look: selected, pressed, deleted.
const HandlePictures kHandlePictures[] = {
    {":/surface/resources/surface/recordpreview/left.svg", ":/surface/resources/surface/recordpreview/right.svg"},
    {":/surface/resources/surface/recordpreview/left_pressed.svg",
     ":/surface/resources/surface/recordpreview/right_pressed.svg"},
    {":/surface/resources/surface/recordpreview/left_deleted.svg",
     ":/surface/resources/surface/recordpreview/right_deleted.svg"},
};

// The look indexes the table unchecked, so the numeric values of HandleLook must follow the order
// of its rows.
const HandlePictures &picturesFor(int look)
{
    return kHandlePictures[look];
}

QRectF spanRect(const QRectF &bounds, qreal left, qreal right)
{
    return QRectF(QPointF(left, bounds.top()), QPointF(right, bounds.bottom()));
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Expects four bytes in RGBA order. Fully zero and opaque white pixels count as background; a
// near-white FE FE FE FF already counts as part of the wave.
bool isEmptyPixel(const uchar *pixel)
{
    const bool zero = !pixel[0] && !pixel[1] && !pixel[2] && !pixel[3];
    const bool white = pixel[0] == 0xFF && pixel[1] == 0xFF && pixel[2] == 0xFF && pixel[3] == 0xFF;
    return zero || white;
}

} // namespace

VideoSegmentItem::VideoSegmentItem(const QRectF &body, const SegmentData &segment, QGraphicsItem *parent)
    : VideoSegmentItem(body, segment, true, parent)
{
}

// Takes pictures that are already made, so no file is read here.
VideoSegmentItem::VideoSegmentItem(const QRectF &body, const SegmentData &segment, const QImage &normal,
                                   const QImage &grey, QGraphicsItem *parent)
    : VideoSegmentItem(body, segment, false, parent)
{
    m_normalImage = normal;
    m_greyImage = grey;
}

VideoSegmentItem::VideoSegmentItem(const QRectF &body, const SegmentData &segment, bool makePictures,
                                   QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_bodyRect(body)
    , m_segment(segment)
{
    updateNormalRect();
    // Needs the kept rectangle from the line above: the play marker starts at the left edge of the
    // kept part, not of the box.
    m_marker = QPointF(m_normalRect.left(), kMarkerY);
    setAcceptHoverEvents(true);
    // Being selectable also makes QGraphicsItem keep a left press, so this item receives the moves
    // and the release that follow it.
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    if (makePictures)
        initImages();
}

// Leaves room for a handle on either side and for the hover line, which runs 10 px past the box
// above and below. Painting outside this rectangle would leave traces in the scene.
QRectF VideoSegmentItem::boundingRect() const
{
    return m_bodyRect.adjusted(-m_dHandleWidth, -kBoundsOverhangY, m_dHandleWidth, kBoundsOverhangY);
}

// The hit area depends on selection: an unselected piece answers within its rounded box, while a
// selected one also takes in handles that stick out over its neighbours.
QPainterPath VideoSegmentItem::shape() const
{
    QPainterPath path;
    if (m_bSelected && m_segment.state != SegmentData::Trimmed) {
        path.addRect(boundingRect());
        return path;
    }
    if (!m_bSelected) {
        path.addRoundedRect(m_bodyRect, m_dRadius, m_dRadius);
        return path;
    }
    const qreal head = headPart().width();
    const qreal tail = tailPart().width();
    // Both handles fit over the cut ends here, so the box already covers them.
    if (head > m_dHandleWidth && tail > m_dHandleWidth) {
        path.addRoundedRect(m_bodyRect, m_dRadius, m_dRadius);
        return path;
    }
    // A handle sticking out of the box stays hittable.
    const qreal growLeft = head <= m_dHandleWidth ? m_dHandleWidth - head : 0;
    const qreal growRight = tail <= m_dHandleWidth ? m_dHandleWidth - tail : 0;
    // With a handle width of 8, a cut head of 5 grows the left side by 3, and a cut head of 20
    // adds nothing there.
    path.addRect(m_bodyRect.adjusted(-growLeft, -kBoundsOverhangY, growRight, kBoundsOverhangY));
    return path;
}

void VideoSegmentItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QImage normal;
    QImage grey;
    // Scaling to the body size lets paintPart take its slices in body pixels. The members keep
    // their own size, so repeated resizing costs no quality. If either picture is null, both local
    // copies stay null and paintPart draws dots.
    if (!m_normalImage.isNull() && !m_greyImage.isNull()) {
        const QSize size = m_bodyRect.size().toSize();
        normal = m_normalImage.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        grey = m_greyImage.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (m_bSelected)
        paintSelected(painter, normal, grey);
    else
        paintPlain(painter, normal, grey);
    paintHoverLine(painter);
}

void VideoSegmentItem::paintPlain(QPainter *painter, const QImage &normal, const QImage &grey) const
{
    const int state = m_segment.state;
    painter->setPen(state == SegmentData::Whole ? kWholeLine : kGreyLine);
    painter->setBrush(state == SegmentData::Whole ? kWholeFill : kGreyFill);
    painter->drawRoundedRect(m_bodyRect, m_dRadius, m_dRadius);
    if (state == SegmentData::Deleted) {
        paintPart(painter, m_bodyRect, Tone::Grey, normal, grey);
        return;
    }
    if (state == SegmentData::Whole) {
        paintPart(painter, m_bodyRect, Tone::Normal, normal, grey);
        return;
    }
    // A trimmed piece gets here: the kept part is laid over the grey box, then the waveform is
    // drawn in three slices, coloured in the middle and grey at the ends.
    painter->setPen(kWholeLine);
    painter->setBrush(kWholeFill);
    painter->drawRoundedRect(m_normalRect, m_dRadius, m_dRadius);
    paintPart(painter, m_normalRect, Tone::Normal, normal, grey);
    paintPart(painter, headPart(), Tone::Grey, normal, grey);
    paintPart(painter, tailPart(), Tone::Grey, normal, grey);
}

// Not const, because it stores the handle rectangles. Within each box the order is fill, played
// part, waveform, so the played colour stays behind the wave.
void VideoSegmentItem::paintSelected(QPainter *painter, const QImage &normal, const QImage &grey)
{
    const int state = m_segment.state;
    const bool deleted = state == SegmentData::Deleted;
    if (state == SegmentData::Trimmed) {
        painter->setPen(kGreyLine);
        painter->setBrush(kGreyFill);
        painter->drawRoundedRect(m_bodyRect, m_dRadius, m_dRadius);
        paintPart(painter, headPart(), Tone::Grey, normal, grey);
        paintPart(painter, tailPart(), Tone::Grey, normal, grey);
        if (m_normalRect.isValid()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(kSelectedFill);
            painter->drawRoundedRect(m_normalRect, m_dRadius, m_dRadius);
            paintPlayedPart(painter, m_normalRect);
            paintPart(painter, m_normalRect, Tone::Normal, normal, grey);
        }
    } else {
        painter->setPen(deleted ? QPen(kDeletedOutline) : QPen(Qt::NoPen));
        painter->setBrush(deleted ? kGreyFill : kSelectedFill);
        painter->drawRoundedRect(m_normalRect, m_dRadius, m_dRadius);
        if (!deleted)
            paintPlayedPart(painter, m_bodyRect);
        paintPart(painter, m_bodyRect, deleted ? Tone::Grey : Tone::Normal, normal, grey);
    }
    painter->setPen(QPen(deleted ? kDeletedOutline : kSelectedOutline, 1, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(m_normalRect, m_dRadius, m_dRadius);

    const qreal handleHeight = m_normalRect.height() - 2 * m_dRadius;
    // The handles stand just outside the kept part and leave out its rounded corners: a height of
    // 50 with a radius of 4 gives 42. Hit tests use the rectangles from the last selected paint,
    // so after a trim they catch up at the next repaint.
    m_leftHandleRect = QRectF(m_normalRect.left() - m_dHandleWidth, m_normalRect.top() + m_dRadius,
                              m_dHandleWidth, handleHeight);
    m_rightHandleRect = QRectF(m_normalRect.right(), m_normalRect.top() + m_dRadius, m_dHandleWidth, handleHeight);
    paintHandle(painter, m_leftHandleRect, m_leftHandlePic);
    paintHandle(painter, m_rightHandleRect, m_rightHandlePic);
}

// A dot row in the tone's colour, or the slice of the tone's picture under part.
void VideoSegmentItem::paintPart(QPainter *painter, const QRectF &part, Tone tone, const QImage &normal,
                                 const QImage &grey) const
{
    // An untrimmed end has zero width and is skipped.
    if (part.width() <= 0)
        return;
    const QImage &picture = tone == Tone::Normal ? normal : grey;
    if (!normal.isNull() && !grey.isNull()) {
        // The slice is measured from the body's left edge, as the scaled picture covers the whole
        // body: with the body at 100, a part from 130 to 180 takes columns 30 to 79.
        const QRect source(int(part.left() - m_bodyRect.left()), 0, int(part.width()), picture.height());
        painter->drawImage(part, picture, source);
        return;
    }
    const QColor colour = tone == Tone::Normal ? kWholeLine : kGreyLine;
    painter->setPen(QPen(colour, 1));
    painter->setBrush(colour);
    const qreal y = part.center().y() - kDotSize / 2;
    // A part from 0 to 30 gets dots at 2, 10, 18 and 26, the last one ending at the part's edge.
    for (qreal x = part.left() + kDotInset; x < part.right() - kDotInset; x += kDotStep)
        painter->drawEllipse(QRectF(x, y, kDotSize, kDotSize));
    painter->setBrush(Qt::NoBrush);
}

void VideoSegmentItem::paintPlayedPart(QPainter *painter, const QRectF &part) const
{
    // A marker outside the part means there is no played stretch to show in it.
    if (m_marker.x() < part.left() || m_marker.x() > part.right())
        return;
    const QRectF played = spanRect(part, part.left(), m_marker.x());
    QPainterPath path;
    // The two shapes added below overlap; the default odd-even rule would leave the overlap
    // unfilled.
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(played, m_dRadius, m_dRadius);
    // Squares off the right half, so that the fill ends in a straight line at the marker. Once the
    // marker reaches the part's right edge, the round corners are kept to match the box.
    if (m_marker.x() < part.right())
        path.addRect(spanRect(played, played.center().x(), played.right()));
    painter->fillPath(path, kPlayedFill);
}

void VideoSegmentItem::paintHandle(QPainter *painter, const QRectF &rect, const QString &picture) const
{
    const QSize size = rect.size().toSize();
    // A kept part no taller than its two corner radii gives a handle without height, and there is
    // nothing to render into.
    if (size.isEmpty())
        return;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(picture);
    QPainter imagePainter(&image);
    renderer.render(&imagePainter);
    // The painter must let go of the image before the image is drawn.
    imagePainter.end();
    painter->drawImage(rect.toRect(), image);
}

void VideoSegmentItem::paintHoverLine(QPainter *painter) const
{
    if (!m_bShowHoverLine || m_bOnHandle)
        return;
    const bool grey = m_segment.state == SegmentData::Deleted
        || (m_segment.state == SegmentData::Trimmed && !m_normalRect.contains(m_hoverPos));
    const QRectF bounds = boundingRect();
    painter->setPen(QPen(grey ? kHoverGrey : kHoverBlue, 1));
    painter->drawLine(QPointF(m_hoverPos.x(), bounds.top()), QPointF(m_hoverPos.x(), bounds.bottom()));
}

QString VideoSegmentItem::segmentId() const
{
    return m_segment.id;
}

SegmentData VideoSegmentItem::segmentData() const
{
    return m_segment;
}

int VideoSegmentItem::segmentState() const
{
    return m_segment.state;
}

void VideoSegmentItem::setSegmentSelected(bool selected)
{
    m_bSelected = selected;
    // Raised above its neighbours, since the handles of a selected piece can lie over them and
    // must be seen and hit first.
    setZValue(selected ? 99 : 0);
    if (selected) {
        const HandleLook look = m_segment.isDeleted() ? HandleLook::Deleted : HandleLook::Selected;
        setHandleLook(look, look);
    }
    update();
}

bool VideoSegmentItem::isSegmentSelected() const
{
    return m_bSelected;
}

// Both directions reset the kept range to the full piece, so an earlier trim is lost: 0 to 5000
// trimmed to 1000 to 4000 comes back from deletion as a whole 0 to 5000. The signal goes out last,
// when state and rectangle already agree.
void VideoSegmentItem::setDeleted(bool deleted)
{
    m_segment.state = deleted ? SegmentData::Deleted : SegmentData::Whole;
    m_segment.normalStart = m_segment.start;
    m_segment.normalEnd = m_segment.end;
    const HandleLook look = deleted ? HandleLook::Deleted : HandleLook::Selected;
    setHandleLook(look, look);
    updateNormalRect();
    update();
    emit signalSegmentStateChanged(m_segment.id, m_segment.state);
}

// Switching off also removes a line already on show and resets the cursor; switching on waits for
// the next hover event.
void VideoSegmentItem::setHoverEnabled(bool enabled)
{
    m_bHoverEnabled = enabled;
    if (enabled)
        return;
    m_bShowHoverLine = false;
    m_bOnHandle = false;
    update();
    setCursor(Qt::ArrowCursor);
}

void VideoSegmentItem::setImages(const QImage &normal, const QImage &grey)
{
    // Deep copies, so the item does not depend on the caller's pixel buffer.
    m_normalImage = normal.copy();
    m_greyImage = grey.copy();
    update();
}

void VideoSegmentItem::setRect(const QRectF &body)
{
    // Must come before the body changes, because boundingRect depends on it and the scene still
    // needs the old bounds. The marker is not rescaled; pointerPosForTime or clampedPointerPos
    // places it again.
    prepareGeometryChange();
    m_bodyRect = body;
    updateNormalRect();
    update();
    if (scene())
        scene()->update();
}

// Leaves the kept rectangle and the handle pictures as they were; a setRect call afterwards
// derives the rectangle from the new times.
void VideoSegmentItem::setSegmentData(const SegmentData &segment)
{
    m_segment = segment;
    update();
}

qint64 VideoSegmentItem::segmentLength() const
{
    return m_segment.extentLength();
}

// Both ends are included, so a time on the join of two pieces belongs to both: 1000 lies in 0 to
// 1000 and in 1000 to 2000. A deleted piece contains no time.
bool VideoSegmentItem::containsTime(qint64 time) const
{
    return !m_segment.isDeleted() && m_segment.normalStart <= time && time <= m_segment.normalEnd;
}

// Caps the time at the tail but not at the head, and does not tell the caller. The result carries
// the scene x with y set to 0.
QPointF VideoSegmentItem::pointerPosForTime(qint64 time)
{
    time = qMin(time, m_segment.normalEnd);
    m_marker = QPointF(xOfTime(time), kMarkerY);
    update();
    return QPointF(mapToScene(m_marker).x(), 0);
}

// Limits the time at both ends and writes it back: with a kept part from 1000 to 4000, 4500
// becomes 4000 and the marker stands on the right edge.
QPointF VideoSegmentItem::clampedPointerPos(qint64 &time)
{
    qreal x = 0;
    if (time < m_segment.normalStart) {
        time = m_segment.normalStart;
        x = m_normalRect.left();
    } else if (time > m_segment.normalEnd) {
        time = m_segment.normalEnd;
        x = m_normalRect.right();
    } else {
        x = xOfTime(time);
    }
    m_marker = QPointF(x, kMarkerY);
    update();
    return QPointF(mapToScene(m_marker).x(), 0);
}

// Does not clamp: a point beside the box yields a time outside the piece.
qint64 VideoSegmentItem::timeAtScenePos(const QPointF &scenePos) const
{
    return timeOfX(mapFromScene(scenePos).x());
}

QRectF VideoSegmentItem::normalSceneRect(bool widen) const
{
    if (!m_normalRect.isValid())
        return QRectF();
    QRectF rect = mapRectToScene(m_normalRect);
    if (widen && m_bSelected)
        rect.adjust(-m_dSelectMargin, -m_dSelectMargin, m_dSelectMargin, m_dSelectMargin);
    return rect;
}

// Leaves both arguments untouched for a deleted piece, so the result must be checked before they
// are used. normalEndPoint follows the same rule.
bool VideoSegmentItem::normalStartPoint(QPointF &scenePoint, qint64 &time) const
{
    if (m_segment.isDeleted())
        return false;
    scenePoint = mapToScene(m_normalRect.topLeft());
    time = m_segment.normalStart;
    return true;
}

bool VideoSegmentItem::normalEndPoint(QPointF &scenePoint, qint64 &time) const
{
    if (m_segment.isDeleted())
        return false;
    scenePoint = mapToScene(m_normalRect.topRight());
    time = m_segment.normalEnd;
    return true;
}

void VideoSegmentItem::movePointerTo(const QPointF &scenePoint)
{
    if (!scene() || !m_bSelected || !m_bodyRect.isValid() || !m_bodyRect.contains(m_marker))
        return;
    m_marker = mapFromScene(scenePoint);
    update();
}

bool VideoSegmentItem::isOnHandle(const QPointF &scenePoint) const
{
    const QPointF point = mapFromScene(scenePoint);
    // The selection test is needed because the rectangles outlive it: they keep their last painted
    // place after the piece is deselected.
    return m_bSelected && (m_leftHandleRect.contains(point) || m_rightHandleRect.contains(point));
}

bool VideoSegmentItem::isOnNormalPart(const QPointF &scenePoint) const
{
    const QPointF point = mapFromScene(scenePoint);
    if (m_segment.isDeleted() || segmentLength() <= 0 || !m_bodyRect.contains(point))
        return false;
    return m_segment.state == SegmentData::Whole || m_normalRect.contains(point);
}

bool VideoSegmentItem::isOnBody(const QPointF &scenePoint) const
{
    const QPointF point = mapFromScene(scenePoint);
    if (!m_bodyRect.contains(point))
        return false;
    if (m_segment.state != SegmentData::Trimmed)
        return true;
    // The handles of a trimmed piece can lie over its cut ends, inside the box; a point there
    // belongs to the handle.
    return !m_leftHandleRect.contains(point) && !m_rightHandleRect.contains(point);
}

QRectF VideoSegmentItem::sceneBodyRect() const
{
    return m_bodyRect.isValid() ? mapRectToScene(m_bodyRect) : QRectF();
}

// Returns two halves with fresh ids and leaves this item unchanged. Splitting 0 to 10000, kept
// 2000 to 8000, at 5000 gives 0 to 5000 kept 2000 to 5000, and 5000 to 10000 kept 5000 to 8000.
QList<SegmentData> VideoSegmentItem::splitSegment(qint64 time) const
{
    SegmentData left = m_segment;
    left.id = newId();
    left.end = time;
    SegmentData right = m_segment;
    right.id = newId();
    right.start = time;
    if (m_segment.normalStart <= time && time <= m_segment.normalEnd) {
        left.normalEnd = time;
        right.normalStart = time;
    }
    return cutPicture({left, right}, time);
}

// Saves the waveform's two sides next to the original; a half whose picture
// cannot be saved keeps the original's path.
QList<SegmentData> VideoSegmentItem::cutPicture(QList<SegmentData> halves, qint64 time) const
{
    const qint64 length = segmentLength();
    if (m_normalImage.isNull() || m_segment.wavePic.isEmpty() || length <= 0)
        return halves;
    const QString folder = QFileInfo(m_segment.wavePic).absolutePath();
    const qint64 offset = qBound<qint64>(0, SegmentData::span(m_segment.start, time), length);
    // The time offset scaled to picture columns, with a 128-bit product so that a long recording
    // cannot overflow it. For a 1000 px picture of a piece from 2000 to 10000, a cut at 4000 gives
    // 1000 * 2000 / 8000 = 250.
    const int column = int(static_cast<__int128>(m_normalImage.width()) * offset / length);
    const int height = m_normalImage.height();
    // Naming the files after the halves' fresh ids leaves the original picture in place.
    const QString leftPath = QStringLiteral("%1/%2_l.png").arg(folder, halves[0].id);
    if (m_normalImage.copy(0, 0, column, height).save(leftPath, "PNG"))
        halves[0].wavePic = leftPath;
    else
        qInfo() << "the left waveform half could not be saved:" << leftPath;
    const QString rightPath = QStringLiteral("%1/%2_r.png").arg(folder, halves[1].id);
    if (m_normalImage.copy(column, 0, m_normalImage.width() - column, height).save(rightPath, "PNG"))
        halves[1].wavePic = rightPath;
    else
        qInfo() << "the right waveform half could not be saved:" << rightPath;
    return halves;
}

QList<SegmentData> VideoSegmentItem::splitAtSceneX(qreal x) const
{
    return splitSegment(timeAtScenePos(QPointF(x, 0)));
}

// Rounds the dragged head, then applies the limits. In a piece from 1030 with its tail at 3000,
// 1234 becomes 1200; 1040 rounds to 1000, before the piece, and returns to 1030; 2960 rounds to
// 3000, leaves nothing and is set to 2900.
void VideoSegmentItem::adjustHead()
{
    qint64 time = m_segment.normalStart;
    adjustTime(time);
    if (time < m_segment.start || SegmentData::span(m_segment.start, time) < kSnapDistance) {
        qInfo() << "the head is too near the start of the piece, the trim is dropped";
        time = m_segment.start;
    } else if (m_segment.normalEnd < time || SegmentData::span(time, m_segment.normalEnd) < kShortestKept) {
        qInfo() << "the head leaves too short a piece, it stays" << kShortestKept << "ms before the tail";
        time = SegmentData::sum(m_segment.normalEnd, -kShortestKept);
    }
    m_segment.normalStart = time;
    // The state and the rectangle are derived from the final times; the rectangle still stands
    // where the mouse left it.
    updateState();
    updateNormalRect();
    update();
}

// Mirrors adjustHead. With the piece ending at 5030 and the head at 1000, a tail at 5010 rounds to
// 5000, is 30 ms short of the end and returns to 5030; a tail at 1040 rounds to 1000 and is moved
// to 1100.
void VideoSegmentItem::adjustTail()
{
    qint64 time = m_segment.normalEnd;
    adjustTime(time);
    if (m_segment.end < time || SegmentData::span(time, m_segment.end) < kSnapDistance) {
        qInfo() << "the tail is too near the end of the piece, the trim is dropped";
        time = m_segment.end;
    } else if (time < m_segment.normalStart || SegmentData::span(m_segment.normalStart, time) < kShortestKept) {
        qInfo() << "the tail leaves too short a piece, it stays" << kShortestKept << "ms after the head";
        time = SegmentData::sum(m_segment.normalStart, kShortestKept);
    }
    m_segment.normalEnd = time;
    updateState();
    updateNormalRect();
    update();
}

void VideoSegmentItem::adjustTime(qint64 &time)
{
    // The second modulo keeps the remainder from 0 to 99 for negative times too. Halves round up:
    // 1249 becomes 1200 and 1250 becomes 1300, while -30 has the remainder 70 and becomes 0.
    const qint64 remainder = ((time % kGrid) + kGrid) % kGrid;
    if (remainder == 0)
        return;
    qInfo() << "the time" << time << "is put on the" << kGrid << "ms grid";
    time -= remainder;
    if (remainder >= kGrid / 2)
        time = SegmentData::sum(time, kGrid);
}

// The result can be ignored: on failure both pictures stay null and the piece is painted with
// dots.
void VideoSegmentItem::initImages()
{
    wavePictures(m_segment.wavePic, m_normalImage, m_greyImage);
}

// Makes the coloured picture and a grey twin of the same size. On failure it returns false and
// leaves both outputs as they were.
bool VideoSegmentItem::wavePictures(const QString &path, QImage &normal, QImage &grey)
{
    if (path.isEmpty())
        return false;
    const QImage loaded(path);
    if (loaded.isNull())
        return false;
    if (loaded.width() <= 0 || loaded.height() <= 0) {
        qInfo() << "the scaled picture is invalid";
        return false;
    }
    // This format fixes the byte order in memory as R, G, B, A, which the bytewise tests and
    // copies below rely on.
    QImage coloured = loaded.convertToFormat(QImage::Format_RGBA8888);
    QImage greyed(coloured.size(), QImage::Format_RGBA8888);
    for (int y = 0; y < coloured.height(); ++y) {
        uchar *source = coloured.scanLine(y);
        uchar *target = greyed.scanLine(y);
        for (int x = 0; x < coloured.width(); ++x, source += 4, target += 4) {
            if (isEmptyPixel(source)) {
                // Background is cleared in both pictures, so the box fill and the played colour
                // show through around the wave.
                memset(source, 0, 4);
                memset(target, 0, 4);
            } else {
                memcpy(target, kGreyPixel, 4);
            }
        }
    }
    normal = coloured;
    grey = greyed;
    return true;
}

// Linear and not clamped: with the body from 100 to 500 and a piece from 2000 to 10000, 4000 lands
// at 100 + 2000 * 400 / 8000 = 200. A piece without length maps to the left edge, which avoids a
// division by zero.
qreal VideoSegmentItem::xOfTime(qint64 time) const
{
    const qint64 length = segmentLength();
    if (length <= 0)
        return m_bodyRect.left();
    return m_bodyRect.left() + (double(time) - double(m_segment.start)) * m_bodyRect.width() / double(length);
}

// The inverse of xOfTime, cut to whole ms: in the same example x 200 gives 8000 * 100 / 400 + 2000
// = 4000. Without a length or a width the start is returned.
qint64 VideoSegmentItem::timeOfX(qreal x) const
{
    const qint64 length = segmentLength();
    if (length <= 0 || m_bodyRect.width() <= 0)
        return m_segment.start;
    return SegmentData::sum(qint64(double(length) * (x - m_bodyRect.left()) / m_bodyRect.width()),
                            m_segment.start);
}

void VideoSegmentItem::updateNormalRect()
{
    m_normalRect = spanRect(m_bodyRect, xOfTime(m_segment.normalStart), xOfTime(m_segment.normalEnd));
}

void VideoSegmentItem::updateState()
{
    // Trimming does not bring back a deleted piece; that takes setDeleted. For the others the
    // state follows the times, so dragging both edges back to the ends makes the piece whole
    // again.
    if (m_segment.isDeleted())
        return;
    const bool trimmed = m_segment.start < m_segment.normalStart || m_segment.normalEnd < m_segment.end;
    m_segment.state = trimmed ? SegmentData::Trimmed : SegmentData::Whole;
}

void VideoSegmentItem::setHandleLook(HandleLook left, HandleLook right)
{
    m_leftHandlePic = QString::fromLatin1(picturesFor(int(left)).left);
    m_rightHandlePic = QString::fromLatin1(picturesFor(int(right)).right);
}

QRectF VideoSegmentItem::headPart() const
{
    return spanRect(m_bodyRect, m_bodyRect.left(), m_normalRect.left());
}

QRectF VideoSegmentItem::tailPart() const
{
    return spanRect(m_bodyRect, m_normalRect.right(), m_bodyRect.right());
}

// The order of the cases decides. On an untrimmed piece the box wins over the handles beside it;
// on a selected trimmed piece a handle inside the box wins over the kept part. Beyond the box
// hover events come just while selected, as shape then takes in the handles.
void VideoSegmentItem::updateHover(const QPointF &pos)
{
    m_bOnHandle = false;
    const bool onHandle = m_leftHandleRect.contains(pos) || m_rightHandleRect.contains(pos);
    const bool inBody = m_bodyRect.contains(pos);
    if (inBody && m_segment.state != SegmentData::Trimmed) {
        m_bShowHoverLine = true;
        m_hoverPos = pos;
        setCursor(Qt::ArrowCursor);
    } else if ((inBody && m_bSelected && onHandle) || (!inBody && onHandle)) {
        m_bOnHandle = true;
        setCursor(Qt::SizeHorCursor);
    } else if (inBody && m_normalRect.contains(pos)) {
        m_bShowHoverLine = true;
        m_hoverPos = pos;
        setCursor(Qt::ArrowCursor);
    } else {
        m_bShowHoverLine = false;
        setCursor(Qt::ArrowCursor);
    }
    update();
}

void VideoSegmentItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (m_bHoverEnabled) {
        updateHover(event->pos());
        event->accept();
    }
    QGraphicsObject::hoverEnterEvent(event);
}

void VideoSegmentItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (m_bHoverEnabled) {
        updateHover(event->pos());
        event->accept();
    }
    QGraphicsObject::hoverMoveEvent(event);
}

void VideoSegmentItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (m_bHoverEnabled) {
        m_bShowHoverLine = false;
        m_bOnHandle = false;
        update();
        setCursor(Qt::ArrowCursor);
    }
    QGraphicsObject::hoverLeaveEvent(event);
}

void VideoSegmentItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QGraphicsObject::mousePressEvent(event);
        return;
    }
    const QPointF pos = event->pos();
    const bool onLeft = m_leftHandleRect.contains(pos);
    // A deleted piece has no edges to trim, so a press on its handles starts no drag.
    if (!m_segment.isDeleted() && m_bSelected && (onLeft || m_rightHandleRect.contains(pos))) {
        m_bHandleDrag = true;
        m_pressPos = pos;
        m_lastMovePos = pos;
        m_iDraggedHandle = onLeft ? LeftHandle : RightHandle;
        setHandleLook(onLeft ? HandleLook::Pressed : HandleLook::Selected,
                      onLeft ? HandleLook::Selected : HandleLook::Pressed);
        update();
        emit signalPause(m_segment.id);
        event->accept();
    } else if (m_normalRect.contains(pos) || (m_segment.isDeleted() && m_bodyRect.contains(pos))) {
        m_pressPos = pos;
        // Reported on release, and then just if the mouse has stayed within the drag distance.
        m_bClickPending = true;
    }
    QGraphicsObject::mousePressEvent(event);
}

void VideoSegmentItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_bHandleDrag) {
        // Moves by the step since the last event, so the edge keeps its distance from the grabbed
        // point instead of jumping to the mouse.
        const qreal dx = event->pos().x() - m_lastMovePos.x();
        if (m_iDraggedHandle == LeftHandle) {
            qreal left = m_normalRect.left() + dx;
            if (left < m_bodyRect.left())
                left = m_bodyRect.left();
            else if (left > m_normalRect.right() - 1)
                left = m_normalRect.right() - 1;
            m_normalRect.setLeft(left);
            // Unrounded during the drag; adjustHead or adjustTail settles the value on release.
            m_segment.normalStart = timeOfX(left);
        } else {
            qreal right = m_normalRect.right() + dx;
            if (right > m_bodyRect.right())
                right = m_bodyRect.right();
            else if (right < m_normalRect.left() + 1)
                right = m_normalRect.left() + 1;
            m_normalRect.setRight(right);
            m_segment.normalEnd = timeOfX(right);
        }
        updateState();
        update();
        m_lastMovePos = event->pos();
    }
    QGraphicsObject::mouseMoveEvent(event);
}

void VideoSegmentItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF pos = event->pos();
    if (m_bClickPending) {
        m_bClickPending = false;
        if ((pos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
            const qint64 time = timeOfX(pos.x());
            const QPointF scenePoint(mapToScene(pos).x(), 0);
            // Clicks on a deleted piece are reported too, with bNormal false; the marker moves
            // just for a click on kept material.
            const bool bNormal = m_normalRect.contains(pos) && !m_segment.isDeleted();
            if (bNormal) {
                m_marker = pos;
                update();
            }
            emit signalReLocate(scenePoint, time, bNormal);
        }
    } else if (m_bHandleDrag) {
        if (m_iDraggedHandle == LeftHandle) {
            // Must run before the signal, so that the owner receives the settled time and state.
            adjustHead();
            emit signalAdjustHead(m_segment.id, m_segment.normalStart, m_segment.state);
        } else {
            adjustTail();
            emit signalAdjustTail(m_segment.id, m_segment.normalEnd, m_segment.state);
        }
        m_bHandleDrag = false;
        setHandleLook(HandleLook::Selected, HandleLook::Selected);
        update();
        m_iDraggedHandle = NoHandle;
        event->accept();
    }
    QGraphicsObject::mouseReleaseEvent(event);
}
