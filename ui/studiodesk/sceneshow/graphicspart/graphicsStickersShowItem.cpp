#include "graphicsStickersShowItem.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include <cmath>

namespace {

const int kFrameMargin = 9;
const int kShowIconSize = 24;
const QColor kShowFrame(247, 247, 247, 255);
const int kLargestHeight = 324;

} // namespace

graphicsStickersShowItem::graphicsStickersShowItem(QRect rect, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_initialRect(rect)
    , m_closeIcon(QStringLiteral(":/resources/images/stickers_close.png"))
    , m_resizeIcon(QStringLiteral(":/resources/images/stickers_resize.png"))
    , m_rotateIcon(QStringLiteral(":/resources/images/stickers_rotate.png"))
{
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    setPos(rect.topLeft());
    setZValue(100);
    m_contentSceneRect = QRect(rect.x() - rect.width() / 2, rect.y() - rect.height() / 2, rect.width(), rect.height());
}

double graphicsStickersShowItem::raiseStacking()
{
    static double stacking = 100;
    stacking += 1;
    return stacking;
}

void graphicsStickersShowItem::setShowImage(const QString &path)
{
    m_strPath = path;
    m_pixmap = QPixmap(path);
    if (!m_pixmap.isNull() && m_initialRect.height() > 0) {
        prepareGeometryChange();
        m_displaySize = m_initialRect.size();
        m_bResizable = true;
        m_bKeepAspect = true;
        m_aspectRatio = double(m_displaySize.width()) / m_displaySize.height();
    }
    update();
}

QRect graphicsStickersShowItem::contentRect() const
{
    const QSize size = m_displaySize.isValid() ? m_displaySize : QSize(0, 0);
    return QRect(-(size.width() / 2), -(size.height() / 2), size.width(), size.height());
}

QRectF graphicsStickersShowItem::boundingRect() const
{
    const QRectF content = contentRect();
    return isSelected() ? content.adjusted(-kShowIconSize, -kShowIconSize, kShowIconSize, kShowIconSize) : content;
}

QPainterPath graphicsStickersShowItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void graphicsStickersShowItem::paintStickerPixmap(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    const QRect content = contentRect();
    QSize fitted = m_pixmap.size().scaled(content.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), fitted);
    target.moveCenter(content.center());
    painter->drawPixmap(target, m_pixmap);
    painter->restore();
}

void graphicsStickersShowItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!isSelected())
        return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    QPen pen = painter->pen();
    pen.setWidthF(3);
    const double scale = painter->worldTransform().m11();
    const double computed = scale != 0 ? 3.0 / scale : 3.0;
    if (computed <= 3) {
        m_lastPenWidth = computed;
        if (computed > 0 && computed < m_penWidth)
            m_penWidth = computed;
    }
    pen.setWidthF(m_penWidth);
    pen.setColor(kShowFrame);
    pen.setStyle(Qt::SolidLine);
    painter->setPen(pen);
    const QRect frame = contentRect().adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
    painter->drawRect(frame);
    painter->setPen(Qt::NoPen);
    const auto square = [](const QPoint &corner) { return QRect(corner - QPoint(12, 12), QSize(24, 24)); };
    const std::pair<QRect *, const QPixmap *> icons[] = {
        {&m_closeArea, &m_closeIcon}, {&m_rotateArea, &m_rotateIcon}, {&m_resizeArea, &m_resizeIcon}};
    const QPoint corners[] = {frame.topRight(), frame.topLeft(), frame.bottomRight()};
    for (int i = 0; i < 3; ++i) {
        *icons[i].first = square(corners[i]);
        painter->drawRect(*icons[i].first);
        if (!icons[i].second->isNull())
            painter->drawPixmap(*icons[i].first, *icons[i].second);
    }
}

void graphicsStickersShowItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    setZValue(raiseStacking());
    emit refreshTheShowPixmapItem();
    m_pressTransform = transform();
    const QPointF pos = event->pos();
    if (contentRect().contains(pos.toPoint())) {
        m_mode = Move;
    } else if (m_closeArea.contains(pos.toPoint())) {
        emit onClickedCloseItem();
        return;
    } else if (m_rotateArea.contains(pos.toPoint())) {
        m_mode = Rotate;
    } else if (m_resizeArea.contains(pos.toPoint())) {
        m_mode = Resize;
    }
    m_previousPos = pos;
    m_pressScenePos = event->scenePos();
    m_positionAtPress = this->pos();
    QGraphicsItem::mousePressEvent(event);
}

void graphicsStickersShowItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    switch (m_mode) {
    case Move:
        moveSticker(event->scenePos(), event->pos());
        break;
    case Resize:
        resizeSticker(event->scenePos(), event->pos());
        break;
    case Rotate:
        rotateSticker(event->scenePos(), event->pos());
        break;
    default:
        break;
    }
    if (m_mode != None)
        emit refreshTheShowPixmapItem();
    QGraphicsItem::mouseMoveEvent(event);
}

void graphicsStickersShowItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_mode = None;
    QGraphicsItem::mouseReleaseEvent(event);
}

void graphicsStickersShowItem::moveSticker(const QPointF &scenePos, const QPointF &)
{
    setPos(m_positionAtPress + (scenePos - m_pressScenePos));
    updateContentSceneRect();
    update();
}

void graphicsStickersShowItem::resizeSticker(const QPointF &, const QPointF &pos)
{
    if (!m_bResizable)
        return;
    double w = 2 * pos.x() - kShowIconSize;
    double h = 2 * pos.y() - kShowIconSize;
    if (m_bKeepAspect)
        h = w / m_aspectRatio;
    if (h > kLargestHeight) {
        h = kLargestHeight;
        if (m_bKeepAspect)
            w = kLargestHeight * m_aspectRatio;
    }
    if (w < 10 || h < 10)
        return;
    prepareGeometryChange();
    m_displaySize = QSize(int(w), int(h));
    updateContentSceneRect();
    update();
}

void graphicsStickersShowItem::rotateSticker(const QPointF &, const QPointF &pos)
{
    const QLineF from(QPointF(), m_previousPos);
    const QLineF to(QPointF(), pos);
    if (from.length() > 0 && to.length() > 0) {
        const QPointF u = m_previousPos / from.length();
        const QPointF v = pos / to.length();
        const double dot = qBound(-1.0, u.x() * v.x() + u.y() * v.y(), 1.0);
        double angle = qRadiansToDegrees(std::acos(dot));
        if (std::isnan(angle))
            angle = 0;
        if (u.x() * v.y() - u.y() * v.x() < 0)
            angle = -angle;
        m_runningAngle += angle;
        // Each step turns the present transform about the picture's centre.
        setTransform(QTransform(transform()).rotate(angle));
    }
    updateContentSceneRect();
    // pos is in item coordinates before this step's turn: carry it over.
    m_previousPos = pos;
    update();
}

void graphicsStickersShowItem::updateContentSceneRect()
{
    m_contentSceneRect = mapToScene(contentRect()).boundingRect().toRect();
}

QVariant graphicsStickersShowItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange && scene()) {
        const QRectF bounds = scene()->sceneRect();
        QPointF position = value.toPointF();
        if (!bounds.contains(position)) {
            position.setX(qBound(bounds.left(), position.x(), bounds.right()));
            position.setY(qBound(bounds.top(), position.y(), bounds.bottom()));
            return position;
        }
    }
    return QGraphicsItem::itemChange(change, value);
}
