/*
 * Constructs, compares and streams the line settings, with reader and writer keeping one field
 * order.
 */
#include "LineParam.h"

#include <QDataStream>

namespace VyoPainterBase {

LineParam::LineParam(ItemType type, const QColor &color, int width, LineStyle style)
    : m_lineType(type)
    , m_lineColor(color)
    , m_lineWidth(width)
    , m_lineStyle(style)
{
}

bool LineParam::operator==(const LineParam &other) const
{
    return m_lineType == other.m_lineType && m_lineColor == other.m_lineColor && m_lineWidth == other.m_lineWidth
        && m_lineStyle == other.m_lineStyle;
}

QDataStream &operator<<(QDataStream &out, const LineParam &param)
{
    // The style goes before the colour here, unlike in the constructor's argument order; the
    // reader depends on this sequence.
    return out << quint8(param.lineType()) << quint8(param.lineStyle()) << param.lineColor()
               << qint32(param.lineWidth());
}

QDataStream &operator>>(QDataStream &in, LineParam &param)
{
    quint8 type = 0;
    quint8 style = 0;
    QColor color;
    qint32 width = 0;
    in >> type >> style >> color >> width;
    // The fields are overwritten even if the stream ran short, so the caller must check its status
    // before using param.
    param.setLineType(ItemType(type));
    param.setLineStyle(LineStyle(style));
    param.setLineColor(color);
    param.setLineWidth(width);
    return in;
}

} // namespace VyoPainterBase
