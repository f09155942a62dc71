#include "SourcePointMapper.h"

SourcePointMapper::SourcePointMapper(const QRectF &visible, const QSize &output, const QRect &item,
                                     const QSize &source, int rotation)
    : m_visible(visible)
    , m_output(output)
    , m_item(item)
    , m_source(source)
    , m_rotation(rotation)
{
    if (!(m_visible.width() > 0) || !(m_visible.height() > 0))
        return;
    const qreal vw = m_visible.width();
    const qreal vh = m_visible.height();
    const int w = m_output.width();
    const int h = m_output.height();
    m_outputItem = QRect(int(m_item.x() * w / vw), int(m_item.y() * h / vh), int(m_item.width() * w / vw),
                         int(m_item.height() * h / vh));
}

bool SourcePointMapper::isUsable() const
{
    return m_visible.width() > 0 && m_visible.height() > 0 && !m_output.isEmpty() && !m_source.isEmpty()
           && !m_outputItem.isEmpty();
}

QRect SourcePointMapper::fitCentred(const QSize &size, const QRect &bounds)
{
    QRect fitted(QPoint(0, 0), size.scaled(bounds.size(), Qt::KeepAspectRatio));
    fitted.moveCenter(bounds.center());
    return fitted;
}

QRect SourcePointMapper::fittedRect() const
{
    return isUsable() ? fitCentred(m_source, m_outputItem) : QRect();
}

bool SourcePointMapper::map(const QPointF &scenePoint, int &x, int &y) const
{
    if (!isUsable())
        return false;
    const QRect f = fitCentred(m_source, m_outputItem);
    const int px = int(scenePoint.x() * m_output.width() / m_visible.width());
    const int py = int(scenePoint.y() * m_output.height() / m_visible.height());
    switch (m_rotation) {
    case 0:
        x = px - f.left();
        y = py - f.top();
        return true;
    case 180:
        x = f.right() - px;
        y = f.bottom() - py;
        return true;
    case 90:
    case 270:
        break;
    default:
        return false;
    }
    // A quarter turn shows the picture with its sides swapped.
    const QRect g = fitCentred(m_source.transposed(), m_outputItem);
    if (g.isEmpty())
        return false;
    if (m_rotation == 90) {
        x = f.width() * (py - g.top()) / g.height();
        y = f.height() * (g.right() - px) / g.width();
    } else {
        x = f.width() * (g.bottom() - py) / g.height();
        y = f.height() * (px - g.left()) / g.width();
    }
    return true;
}
