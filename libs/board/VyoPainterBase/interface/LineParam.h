#pragma once

#include "BoardEnums.h"

#include <QColor>

class QDataStream;

namespace VyoPainterBase {

// The pen of the next stroke or shape a host hands to the board.
class LineParam
{
public:
    LineParam() = default;
    LineParam(ItemType type, const QColor &color, int width, LineStyle style);

    ItemType lineType() const { return m_lineType; }
    void setLineType(ItemType type) { m_lineType = type; }
    const QColor &lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color) { m_lineColor = color; }
    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int width) { m_lineWidth = width; }
    LineStyle lineStyle() const { return m_lineStyle; }
    void setLineStyle(LineStyle style) { m_lineStyle = style; }

    bool operator==(const LineParam &other) const;
    bool operator!=(const LineParam &other) const { return !(*this == other); }

private:
    ItemType m_lineType = ItemTypeTraceLine;
    QColor m_lineColor = Qt::red;
    int m_lineWidth = 1;
    LineStyle m_lineStyle = LineStyleSolid;
};

// quint8 type, quint8 style, the colour in QColor's stream form, qint32
// width: only the low 8 bits of type and style survive. The reader reads all
// four before it applies them and leaves the stream's status to its caller.
QDataStream &operator<<(QDataStream &out, const LineParam &param);
QDataStream &operator>>(QDataStream &in, LineParam &param);

} // namespace VyoPainterBase
