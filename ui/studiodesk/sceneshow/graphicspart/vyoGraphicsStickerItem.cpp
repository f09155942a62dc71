/*
 * Shows the selection frame, handles and icons of one sticker in a graphics scene and turns mouse
 * drags into moves, turns and resizes. The geometry is an upright rectangle plus an angle and a
 * turning centre; setStickerRect derives from these the rotated polygons that hit tests and
 * painting use. The mouse handlers compare scene positions with those polygons unmapped, so item
 * and scene coordinates have to coincide. A press picks the drag state, moves act on it, and the
 * release reports the change and resets it. paint draws just the decoration; the picture itself is
 * rendered on request by renderStickerImage.
 */
#include "vyoGraphicsStickerItem.h"

#include "studiodesk/channelmanager/CustomCursorManager.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImageReader>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Marker for setStickerAngle meaning "turn about the rectangle's own centre". This exact point
// therefore can't serve as a real centre.
const QPointF kSelfCentre(-999, -999);
const QColor kStickerFrame(239, 243, 255, 255);
const QColor kSelectedDot(66, 87, 255, 255);
const QColor kHoveredDot(171, 173, 193, 255);

// Integer halving, so a 60x60 file gives 30x30. A picture that fails to load is handed back null,
// which setStickerRect tests for before using its size.
QPixmap halfSizeIcon(const QString &path)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return picture;
    return picture.scaled(picture.width() / 2, picture.height() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPointF mid(const QPointF &a, const QPointF &b)
{
    return (a + b) / 2.0;
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

vyoGraphicsStickerItem::vyoGraphicsStickerItem(QRect rect, double rotateAngle, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_deleteIconPicture(halfSizeIcon(QStringLiteral(":/resources/common_icons/delete_image.png")))
    , m_rotateIconPicture(halfSizeIcon(QStringLiteral(":/resources/common_icons/item_rotate.png")))
    , m_rotateCursorPicture(halfSizeIcon(QStringLiteral(":/resources/common_icons/rotate_cursor.png")))
    , m_rotateAngle(rotateAngle)
{
    // Without this, neither the hover handlers nor the mouse-over state that paint checks would
    // work.
    setAcceptHoverEvents(true);
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setZValue(101);
    // Has to come after the icons and the angle are set, since the layout is computed from both.
    setStickerRect(rect, true);
}

void vyoGraphicsStickerItem::setStickerIds(const QString &sceneIdText, const QString &stickerId)
{
    m_strSceneId = sceneIdText;
    m_strStickerId = stickerId;
}

void vyoGraphicsStickerItem::stickerIds(QString &sceneIdText, QString &stickerId) const
{
    sceneIdText = m_strSceneId;
    stickerId = m_strStickerId;
}

void vyoGraphicsStickerItem::setStickerImage(const QString &path)
{
    m_strImagePath = path;
    // The cache is matched on size and angle alone, so a new picture at the same geometry would
    // otherwise keep showing the old rendering.
    m_renderCache = QImage();
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    // Asks the reader for the dimensions before decoding. A file whose size can't be determined is
    // treated like an unreadable one.
    const QSize size = reader.size();
    // Cleared first, so a rejected or failed load leaves a null picture, which renders as fully
    // transparent, and not the previous one.
    m_stickerImage = QImage();
    // A picture above the bound counts as unreadable, before any decoding.
    if (size.isValid() && qint64(size.width()) * size.height() <= MaxPicturePixels)
        m_stickerImage = reader.read();
    if (!m_stickerImage.isNull() && m_stickerImage.format() != QImage::Format_RGBA8888)
        m_stickerImage = m_stickerImage.convertToFormat(QImage::Format_RGBA8888);
    update();
}

// Turns a point about m_rotateCentre. Scene y grows downwards, so positive angles run clockwise on
// screen: with centre (0,0) and 90 degrees, (10,0) becomes (0,10).
QPointF vyoGraphicsStickerItem::rotatePoint(const QPointF &point) const
{
    const double a = m_rotateAngle * 3.141592653589793 / 180.0;
    const double dx = point.x() - m_rotateCentre.x();
    const double dy = point.y() - m_rotateCentre.y();
    return QPointF(dx * std::cos(a) - dy * std::sin(a) + m_rotateCentre.x(),
                   dx * std::sin(a) + dy * std::cos(a) + m_rotateCentre.y());
}

// Returns a closed polygon of five points: 0 top left, 1 top right, 2 bottom right, 3 bottom left,
// 4 equal to 0. resizeByHandle and paint rely on these indexes.
QPolygonF vyoGraphicsStickerItem::rotatedPolygon(const QRectF &rect) const
{
    return QPolygonF({rotatePoint(rect.topLeft()), rotatePoint(rect.topRight()), rotatePoint(rect.bottomRight()),
                      rotatePoint(rect.bottomLeft()), rotatePoint(rect.topLeft())});
}

// Stores the upright rectangle and rebuilds every polygon under the current angle and centre. With
// recentre false the old turning centre stays and no refresh signal goes out, which resizeByHandle
// needs for its intermediate step.
void vyoGraphicsStickerItem::setStickerRect(const QRectF &rect, bool recentre)
{
    // Must precede the changes below, because boundingRect is computed from the polygons and the
    // scene has to learn about the change while the old bounds still hold.
    prepareGeometryChange();
    m_stickerRect = rect;
    // Set before any polygon is built, as rotatePoint turns about this centre.
    if (recentre)
        m_rotateCentre = rect.center();
    m_outline = rotatedPolygon(m_stickerRect);

    const double l = rect.left();
    const double t = rect.top();
    const double r = rect.right();
    const double b = rect.bottom();
    const double w = rect.width();
    const double h = rect.height();
    // The icon size only shifts the icon areas, which are 30x30 whatever the picture measures; 30
    // stands in when it failed to load.
    const int iconWidth = m_rotateIconPicture.isNull() ? 30 : m_rotateIconPicture.width();
    const int iconHeight = m_rotateIconPicture.isNull() ? 30 : m_rotateIconPicture.height();
    const auto area = [this](const QRectF &box) { return Area{box, rotatedPolygon(box)}; };
    // Corners run clockwise from top left, edges clockwise from the top, all outside the
    // rectangle. For a rectangle at (100,100) sized 200x100, the top edge is (94,88) sized 212x2
    // and the upper stem starts at (200,82). With 30x30 icons, the rotate area starts at (185,52)
    // and the delete area at (185,218).
    m_corners[0] = area(QRectF(l - 12, t - 12, 12, 12));
    m_corners[1] = area(QRectF(r, t - 12, 12, 12));
    m_corners[2] = area(QRectF(r, b, 12, 12));
    m_corners[3] = area(QRectF(l - 12, b, 12, 12));
    m_edges[0] = area(QRectF(l - 6, t - 12, w + 12, 2));
    m_edges[1] = area(QRectF(r + 10, t - 6, 2, h + 12));
    m_edges[2] = area(QRectF(l - 6, b + 10, w + 12, 2));
    m_edges[3] = area(QRectF(l - 12, t - 6, 2, h + 12));
    m_stems[0] = area(QRectF(l + w / 2, t - 18, 1, 6));
    m_stems[1] = area(QRectF(l + w / 2, b + 12, 1, 6));
    m_rotateIcon = area(QRectF(l + w / 2 - iconWidth / 2, t - 18 - iconHeight, 30, 30));
    m_deleteIcon = area(QRectF(l + w / 2 - iconWidth / 2, b + 18, 30, 30));
    if (recentre)
        emit signalRefreshPixmap();
}

// Changes angle and centre but leaves the polygons as they were; a caller must follow with
// setStickerRect to bring outline and handles in line, as the rotating drag does.
void vyoGraphicsStickerItem::setStickerAngle(double angle, const QPointF &centre)
{
    m_rotateCentre = centre == kSelfCentre ? m_stickerRect.center() : centre;
    m_rotateAngle = angle;
    emit signalRefreshPixmap();
}

// Upright box around the rotated outline, corners and icons. Edges and stems lie between these, so
// they need no points of their own.
QRectF vyoGraphicsStickerItem::boundingRect() const
{
    QPolygonF all = m_outline;
    for (const Area &corner : m_corners)
        all += corner.polygon;
    all += m_rotateIcon.polygon;
    all += m_deleteIcon.polygon;
    return all.boundingRect();
}

int vyoGraphicsStickerItem::handleAt(const QPointF &pos) const
{
    // The first match wins, and the edges reach into the corner squares, so corners must come
    // first. With the rectangle (100,100) sized 200x100 unrotated, (95,89) lies in both the top
    // edge and the top left corner and gives TopLeft.
    const std::pair<const Area *, int> order[] = {{&m_corners[0], TopLeft}, {&m_corners[3], BottomLeft},
                                                  {&m_corners[1], TopRight}, {&m_corners[2], BottomRight},
                                                  {&m_edges[3], Left},       {&m_edges[1], Right},
                                                  {&m_edges[0], Top},        {&m_edges[2], Bottom}};
    for (const auto &entry : order) {
        if (entry.first->polygon.containsPoint(pos, Qt::WindingFill))
            return entry.second;
    }
    return NoHandle;
}

// Scene area shown by the first view; further views are ignored. Falls back to the whole scene
// rectangle without a view, and to an empty rectangle without a scene.
QRectF vyoGraphicsStickerItem::visibleSceneRect() const
{
    if (!scene())
        return QRectF();
    const QList<QGraphicsView *> views = scene()->views();
    if (views.isEmpty())
        return scene()->sceneRect();
    QGraphicsView *view = views.first();
    return view->mapToScene(view->viewport()->contentsRect()).boundingRect();
}

// Bounds the centre alone, so part of the sticker may still hang over the border of the view.
QPointF vyoGraphicsStickerItem::clampCentreToView(const QPointF &centre) const
{
    const QRectF visible = visibleSceneRect();
    return QPointF(qBound(visible.left(), centre.x(), visible.left() + visible.width()),
                   qBound(visible.top(), centre.y(), visible.top() + visible.height()));
}

// Limits for a side length, in proportion to the visible width and used for heights too. A visible
// width of 1280 allows 72 to 648, one of 640 allows 36 to 324.
double vyoGraphicsStickerItem::clampLength(double length) const
{
    const double width = visibleSceneRect().width();
    return qBound(72.0 * width / 1280.0, length, 648.0 * width / 1280.0);
}

void vyoGraphicsStickerItem::setViewCursor(const QCursor &cursor) const
{
    if (scene() && !scene()->views().isEmpty())
        scene()->views().first()->viewport()->setCursor(cursor);
}

void vyoGraphicsStickerItem::updateScene()
{
    if (scene())
        scene()->update();
}

void vyoGraphicsStickerItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // During a drag the cursor belongs to the mouse handlers, so hovering leaves it alone.
    if (m_activeHandle == NoHandle && m_dragState == Idle) {
        const int handle = handleAt(event->scenePos());
        setViewCursor(handle == NoHandle ? QCursor(Qt::ArrowCursor)
                                         : CustomCursorManager::instance()->resizeCursor(handle, m_rotateAngle));
    }
    QGraphicsItem::hoverMoveEvent(event);
}

void vyoGraphicsStickerItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setViewCursor(QCursor(Qt::ArrowCursor));
    QGraphicsItem::hoverLeaveEvent(event);
}

// Tests the same areas as mousePressEvent; keep the two in step. The icons count only while the
// sticker is selected.
bool vyoGraphicsStickerItem::takesPressAt(const QPointF &pos) const
{
    if (!isVisible())
        return false;
    if (handleAt(pos) != NoHandle || m_outline.containsPoint(pos, Qt::WindingFill))
        return true;
    return isSelected()
        && (m_rotateIcon.polygon.containsPoint(pos, Qt::WindingFill)
            || m_deleteIcon.polygon.containsPoint(pos, Qt::WindingFill));
}

void vyoGraphicsStickerItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF pos = event->scenePos();
    // Start point for the pointer offsets that moving and resizing add up from event to event.
    m_lastPointerPos = pos;
    m_activeHandle = handleAt(pos);
    if (m_activeHandle != NoHandle) {
        m_dragState = Resizing;
        // Skips the base handler, so pressing a handle leaves the selection as it is.
        return;
    }
    if (isSelected() && m_rotateIcon.polygon.containsPoint(pos, Qt::WindingFill)) {
        m_dragState = Rotating;
    } else if (isSelected() && m_deleteIcon.polygon.containsPoint(pos, Qt::WindingFill)) {
        emit signalDeleteStaticSticker();
        // Starts no drag and does nothing further with the item once the signal has been sent.
        return;
    } else if (m_outline.containsPoint(pos, Qt::WindingFill)) {
        m_dragState = Moving;
        setViewCursor(QCursor(Qt::SizeAllCursor));
    } else {
        m_dragState = Idle;
    }
    // The base class handles selection on a press, so the rotate, move and idle cases have to
    // reach it.
    QGraphicsItem::mousePressEvent(event);
}

void vyoGraphicsStickerItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF pos = event->scenePos();
    switch (m_dragState) {
    case Rotating: {
        // A hot spot of -1, -1 puts it at the centre of the cursor picture.
        setViewCursor(QCursor(m_rotateCursorPicture, -1, -1));
        const QPointF d = pos - m_rotateCentre;
        // With x before y, atan2 measures from the downward direction; 180 minus that gives
        // clockwise degrees from straight up, where the rotate icon sits. Pointer offset (0,-50)
        // gives 0, (50,0) gives 90 and (-50,0) gives 270. The cast keeps whole degrees.
        const int a = int(qRadiansToDegrees(std::atan2(d.x(), d.y())));
        setStickerAngle(180 - a, kSelfCentre);
        // Same rectangle, but needed to rebuild the polygons under the new angle.
        setStickerRect(m_stickerRect, true);
        updateScene();
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    case Moving: {
        setViewCursor(QCursor(Qt::SizeAllCursor));
        // Shifts the centre by the pointer's offset since the last event: centre (500,300) with
        // the pointer going from (100,100) to (110,95) gives (510,295), if that is in view.
        const QPointF centre = clampCentreToView(m_rotateCentre + (pos - m_lastPointerPos));
        QRectF moved = m_stickerRect;
        moved.moveCenter(centre);
        setStickerRect(moved, true);
        updateScene();
        m_lastPointerPos = pos;
        return;
    }
    case Resizing:
        if (m_activeHandle != NoHandle) {
            resizeByHandle(m_activeHandle, pos);
            m_lastPointerPos = pos;
            return;
        }
        break;
    default:
        break;
    }
    QGraphicsItem::mouseMoveEvent(event);
}

// Measures the new size between the dragged point and the opposite one in the rotated outline,
// applies it to the upright rectangle with the opposite side held, then corrects the centre.
// Expects m_lastPointerPos to hold the previous pointer position, which mouseMoveEvent updates
// after the call.
void vyoGraphicsStickerItem::resizeByHandle(int handle, const QPointF &pointer)
{
    if (m_dragState != Resizing)
        return;
    setViewCursor(CustomCursorManager::instance()->resizeCursor(handle, m_rotateAngle));
    const QPointF d = pointer - m_lastPointerPos;
    const QPointF p0 = m_outline.at(0);
    const QPointF p1 = m_outline.at(1);
    const QPointF p2 = m_outline.at(2);
    const QPointF p3 = m_outline.at(3);
    const double w = m_stickerRect.width();
    const double h = m_stickerRect.height();
    QRectF next = m_stickerRect;

    // Splits the new diagonal in the old proportions: 300x400 has diagonal 500, so a length of 550
    // gives 330x440. Each side is limited separately, so the proportions can change once one of
    // them hits a limit.
    const auto cornerSize = [&](const QPointF &dragged, const QPointF &fixed) {
        const double length = distance(dragged + d, fixed);
        const double diagonal = std::sqrt(w * w + h * h);
        return QSizeF(clampLength(length * w / diagonal), clampLength(length * h / diagonal));
    };
    // An edge changes one dimension, taken from the middle of the dragged edge to the middle of
    // the opposite one.
    const auto edgeLength = [&](const QPointF &dragged, const QPointF &fixed) {
        return clampLength(distance(dragged + d, fixed));
    };
    switch (handle) {
    case TopLeft: {
        const QSizeF size = cornerSize(p0, p2);
        next.setLeft(next.right() - size.width());
        next.setTop(next.bottom() - size.height());
        break;
    }
    case BottomLeft: {
        const QSizeF size = cornerSize(p3, p1);
        next.setLeft(next.right() - size.width());
        next.setBottom(next.top() + size.height());
        break;
    }
    case TopRight: {
        const QSizeF size = cornerSize(p1, p3);
        next.setRight(next.left() + size.width());
        next.setTop(next.bottom() - size.height());
        break;
    }
    case BottomRight: {
        const QSizeF size = cornerSize(p2, p0);
        next.setRight(next.left() + size.width());
        next.setBottom(next.top() + size.height());
        break;
    }
    case Left:
        next.setLeft(next.right() - edgeLength(mid(p3, p0), mid(p2, p1)));
        break;
    case Top:
        next.setTop(next.bottom() - edgeLength(mid(p1, p0), mid(p3, p2)));
        break;
    case Right:
        next.setRight(next.left() + edgeLength(mid(p2, p1), mid(p0, p3)));
        break;
    case Bottom:
        next.setBottom(next.top() + edgeLength(mid(p3, p2), mid(p1, p0)));
        break;
    default:
        return;
    }
    // Turned about the old centre, the fixed corner or edge stays put; then
    // centre and rectangle agree again.
    setStickerRect(next, false);
    // Example at 90 degrees: (0,0) sized 200x100 widened to 240 on the right still turns about
    // (100,50), so its middle lands at (100,70). The rectangle then moves to (-20,20), and the
    // middle of the left edge stays at (100,-50) throughout.
    m_rotateCentre = mid(m_outline.at(2), m_outline.at(0));
    QRectF centred = m_stickerRect;
    centred.moveCenter(m_rotateCentre);
    setStickerRect(centred, true);
    updateScene();
}

void vyoGraphicsStickerItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Sent before the state is reset. A plain click on the sticker counts too, since the press
    // alone sets Moving.
    if (m_dragState == Moving || m_dragState == Resizing || m_dragState == Rotating)
        emit signalStickerStateChanged();
    setViewCursor(QCursor(Qt::ArrowCursor));
    m_dragState = Idle;
    m_activeHandle = NoHandle;
    QGraphicsItem::mouseReleaseEvent(event);
}

QVariant vyoGraphicsStickerItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSelectedHasChanged) {
        // Lifts the selected sticker above those left at 100.
        setZValue(value.toBool() ? 101 : 100);
        emit signalRefreshPixmap();
        emit signalStickerStateChanged();
    }
    return QGraphicsItem::itemChange(change, value);
}

void vyoGraphicsStickerItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const bool selected = option->state & QStyle::State_Selected;
    // Neither selected nor hovered means no decoration at all.
    if (!selected && !(option->state & QStyle::State_MouseOver))
        return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter->setPen(QPen(kStickerFrame, 1.0));
    painter->setBrush(kStickerFrame);
    // The polygons are already rotated, so the painter needs no transform.
    for (const Area *line : {&m_edges[0], &m_edges[2], &m_edges[3], &m_edges[1], &m_stems[0], &m_stems[1]})
        painter->drawPolygon(line->polygon, Qt::OddEvenFill);
    const QColor dot = selected ? kSelectedDot : kHoveredDot;
    for (const Area &corner : m_corners) {
        QRectF dotRect(0, 0, 12, 12);
        // The middle of two opposite points follows the rotation; the dot is a frame-coloured disc
        // with a coloured one inset by 1 on top.
        dotRect.moveCenter(mid(corner.polygon.at(0), corner.polygon.at(2)));
        painter->setPen(kStickerFrame);
        painter->setBrush(kStickerFrame);
        painter->drawEllipse(dotRect);
        painter->setPen(dot);
        painter->setBrush(dot);
        painter->drawEllipse(dotRect.toRect().adjusted(1, 1, -1, -1));
    }
    for (const std::pair<const Area *, const QPixmap *> &icon :
         {std::make_pair(&m_rotateIcon, &m_rotateIconPicture), std::make_pair(&m_deleteIcon, &m_deleteIconPicture)}) {
        // The icon's position follows the rotation, but the picture is drawn upright and scaled to
        // 30x30.
        QRectF box(0, 0, 30, 30);
        box.moveCenter(icon.first->polygon.boundingRect().center());
        painter->drawPixmap(box.toRect(), *icon.second);
    }
}

// Renders the sticker picture, rotated, into out. Returns false and leaves out untouched when
// there is no scene or the sticker is excluded; a missing picture still gives true with a
// transparent image.
bool vyoGraphicsStickerItem::renderStickerImage(QImage &out) const
{
    if (!scene() || m_bExcluded)
        return false;
    const QSize size(int(m_stickerRect.width()), int(m_stickerRect.height()));
    if (!m_renderCache.isNull() && m_cacheSize == size && m_cacheAngle == m_rotateAngle) {
        out = m_renderCache;
        return true;
    }
    // At least 1x1, so a rectangle without area still yields a valid image.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGBA8888_Premultiplied);
    picture.fill(Qt::transparent);
    if (!m_stickerImage.isNull() && !size.isEmpty()) {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        // Fits the whole picture inside and centres it: 400x400 in a 200x100 sticker becomes
        // 100x100 starting at x 50, with transparent sides.
        QSizeF fitted = QSizeF(m_stickerImage.size()).scaled(QSizeF(size), Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(QRectF(QPointF(), QSizeF(size)).center());
        painter.drawImage(target, m_stickerImage);
    }
    // The result grows to hold the turned picture, so its size differs from the sticker's: 200x100
    // at 45 degrees comes out at roughly 212x212.
    out = picture.transformed(QTransform().rotate(m_rotateAngle), Qt::SmoothTransformation);
    m_renderCache = out;
    m_cacheSize = size;
    m_cacheAngle = m_rotateAngle;
    return true;
}
