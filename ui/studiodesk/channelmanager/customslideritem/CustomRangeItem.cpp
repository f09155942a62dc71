#include "CustomRangeItem.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

CustomRangeItem::CustomRangeItem(const QRectF &rect, const QString &pictureFolder, const QSize &handleSize,
                                 int grooveThickness, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_rect(rect)
    , m_pictureFolder(pictureFolder)
    , m_noHandle(handleSize.width() <= 0 || handleSize.height() <= 0)
    , m_handleSize(m_noHandle ? QSize(0, 0) : handleSize)
    , m_grooveThickness(grooveThickness)
{
    if (rect.isEmpty())
        qWarning() << "range control with an empty area:" << rect;
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemIsFocusable);
}

void CustomRangeItem::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    update();
}

void CustomRangeItem::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
    emit valueChanged(value);
}

void CustomRangeItem::setSvgHandle(bool on)
{
    m_svgHandle = on;
    update();
}

void CustomRangeItem::setProgressColor(const QColor &colour)
{
    m_progressColor = colour;
    update();
}

void CustomRangeItem::handleCustomMousePress(const QPointF &point)
{
    qInfo() << "PROGRESSA---handleCustomMousePress:" << point;
    if (!m_bEnabled)
        return;
    m_pressPoint = mapFromParent(point);
    qInfo() << "PROGRESSA---handleCustomMousePress--1--:" << m_pressPoint;
    grabHandle();
}

void CustomRangeItem::handleCustomMouseMove(const QPointF &point)
{
    qInfo() << "PROGRESSA---handleCustomMouseMove:" << point;
    moveTo(mapFromParent(point));
}

void CustomRangeItem::handleCustomeMouseRelease(const QPointF &point)
{
    qInfo() << "PROGRESSA---handleCustomeMouseRelease:" << point;
    releaseAt(mapFromParent(point));
}

QPainterPath CustomRangeItem::shape() const
{
    QPainterPath path;
    path.addRect(m_rect);
    return path;
}

void CustomRangeItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (m_hoverCursor)
        setCursor(hasHandle() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QGraphicsObject::hoverEnterEvent(event);
}

void CustomRangeItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (m_hoverCursor)
        setCursor(hasHandle() ? Qt::OpenHandCursor : Qt::ArrowCursor);
    QGraphicsObject::hoverLeaveEvent(event);
}

void CustomRangeItem::offerValue(int candidate)
{
    if (candidate == m_value)
        return;
    if (m_dragged) {
        emit sliderMoved(candidate);
        return;
    }
    if (!m_clickSetsValue) {
        emit signalClickValue(candidate);
        return;
    }
    m_value = candidate;
    update();
    emit valueChanged(candidate);
}

bool CustomRangeItem::grabHandle()
{
    if (!hasHandle() || !handlePressRect().contains(m_pressPoint))
        return false;
    m_pressed = true;
    m_handlePosition = positionForValue();
    emit sliderPressed();
    return true;
}

bool CustomRangeItem::moveTo(const QPointF &point)
{
    if (!m_pressed)
        return false;
    m_dragged = true;
    const qreal position = along(point);
    if (position >= 0 && position <= alongLength()) {
        dragStep(point);
        m_pressPoint = point;
    }
    return true;
}

void CustomRangeItem::releaseAt(const QPointF &point)
{
    // Signed on purpose: only a release that stays short of the drag distance
    // past the press, in the bar's growing direction, counts as a click.
    const bool click = along(point) - along(m_pressPoint) < QApplication::startDragDistance();
    if (!m_pressed) {
        if (click && hasHandle() && m_bEnabled)
            jumpTo(point);
        return;
    }
    if (m_dragged) {
        dragStep(point);
        m_dragged = false;
    } else if (click) {
        jumpTo(point);
    }
    m_pressed = false;
    update();
    emit sliderReleased();
}

void CustomRangeItem::paintGroove(QPainter *painter, const QRectF &groove, const QString &name,
                                  const QRectF &filled)
{
    const QSize size = groove.size().toSize();
    if (size.isEmpty())
        return;
    QSvgRenderer *picture = svgPicture(name);
    if (!picture)
        return;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter composer(&image);
    composer.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    picture->render(&composer);
    // Atop keeps the groove picture's own alpha, so only its opaque pixels take the colour.
    composer.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    composer.fillRect(filled, m_progressColor);
    composer.end();
    painter->drawImage(groove, image);
}

void CustomRangeItem::paintSvgPicture(QPainter *painter, const QString &name, const QRectF &target)
{
    if (target.isEmpty())
        return;
    if (QSvgRenderer *picture = svgPicture(name))
        picture->render(painter, target);
}

void CustomRangeItem::paintHandle(QPainter *painter, const QString &baseName)
{
    if (!hasHandle())
        return;
    if (m_svgHandle)
        paintSvgPicture(painter, baseName + QStringLiteral(".svg"), handleRect());
    else
        paintPngPicture(painter, baseName + QStringLiteral(".png"), handleRect());
}

void CustomRangeItem::paintPngPicture(QPainter *painter, const QString &name, const QRectF &target)
{
    const QSize size = target.size().toSize();
    const QPixmap picture = pngPicture(name);
    if (size.isEmpty() || picture.isNull())
        return;
    painter->drawPixmap(target.topLeft(), picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QSvgRenderer *CustomRangeItem::svgPicture(const QString &name)
{
    const auto found = m_svgPictures.constFind(name);
    if (found != m_svgPictures.constEnd())
        return found.value();
    auto *picture = new QSvgRenderer(picturePath(name), this);
    if (!picture->isValid()) {
        qWarning() << "range control picture missing or broken:" << picturePath(name);
        delete picture;
        picture = nullptr;
    }
    m_svgPictures.insert(name, picture);
    return picture;
}

QPixmap CustomRangeItem::pngPicture(const QString &name)
{
    const auto found = m_pngPictures.constFind(name);
    if (found != m_pngPictures.constEnd())
        return found.value();
    const QPixmap picture(picturePath(name));
    if (picture.isNull())
        qWarning() << "range control picture missing or broken:" << picturePath(name);
    m_pngPictures.insert(name, picture);
    return picture;
}

QString CustomRangeItem::picturePath(const QString &name) const
{
    return QDir::cleanPath(m_pictureFolder + QLatin1Char('/') + name);
}
