/*
 * Paints a rounded frame with a trophy on its corner. The trophy comes from a movie that repaints
 * the item at each frame; once the movie finishes, a still picture replaces it for good.
 */
#include "ItemViewTaskGood.h"

#include <QPainter>

namespace VyoPainterBase {

namespace {

const QColor kFrameFill(254, 122, 73, 31);
const QColor kFrameLine(0xFF, 0x8D, 0x63);
const double kFrameRadius = 6.0;
// The bounds take in the trophy above and left of the frame.
const double kTrophyReach = 32.0;
const double kFrameReach = 2.0;

} // namespace

ItemViewTaskGood::ItemViewTaskGood(BaseItemData *itemData)
    : ItemViewObject(itemData)
    , m_lastFrame(QStringLiteral(":/images/homework/trophy_lastframe.png"))
{
    m_movie.setFileName(QStringLiteral(":/images/homework/trophy.gif"));
    // Without a valid movie nothing is connected and the finished flag stays false, so the still
    // picture is not used either.
    if (!m_movie.isValid())
        return;
    QObject::connect(&m_movie, &QMovie::frameChanged, this, [this]() { update(); });
    QObject::connect(&m_movie, &QMovie::finished, this, [this]() {
        m_finished = true;
        update();
    });
}

void ItemViewTaskGood::setGeometry(const QPointF &a, const QPointF &b)
{
    // Corners (100, 80) and (40, 90) give a frame at (40, 80) sized 60 x 10. The height is raised
    // to 30 for the bounds, which then run from (8, 48) to (102, 112).
    QRectF frame(qMin(a.x(), b.x()), qMin(a.y(), b.y()), qAbs(a.x() - b.x()), qAbs(a.y() - b.y()));
    m_topLeft = frame.topLeft();
    m_bottomRight = frame.bottomRight();
    frame.setWidth(qMax(frame.width(), kMinimumSide));
    frame.setHeight(qMax(frame.height(), kMinimumSide));
    const QRectF bounds = frame.adjusted(-kTrophyReach, -kTrophyReach, kFrameReach, kFrameReach);
    setBoundingRect(bounds);
    QPainterPath outline;
    outline.addRect(bounds);
    setShapePath(outline);
}

void ItemViewTaskGood::startMovie()
{
    // The finished flag keeps a later call from replaying the animation, and a running or paused
    // movie is left as it is.
    if (m_movie.isValid() && m_movie.state() == QMovie::NotRunning && !m_finished)
        m_movie.start();
}

void ItemViewTaskGood::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(m_topLeft, m_bottomRight), kFrameRadius, kFrameRadius);
    painter->fillPath(frame, QBrush(kFrameFill, Qt::SolidPattern));
    painter->setPen(QPen(kFrameLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(frame);
    // Centring a side of 60 on the corner reaches 30 up and left, within the 32 allowed by the
    // bounds.
    const QRectF trophy(m_topLeft - QPointF(kTrophySide, kTrophySide) / 2.0, QSizeF(kTrophySide, kTrophySide));
    if (m_finished) {
        painter->drawPixmap(trophy, m_lastFrame, QRectF(m_lastFrame.rect()));
        return;
    }
    // Before the first frame is decoded the pixmap is null and the frame stands alone.
    const QPixmap frameNow = m_movie.currentPixmap();
    if (!frameNow.isNull())
        painter->drawPixmap(trophy, frameNow, QRectF(frameNow.rect()));
}

} // namespace VyoPainterBase
