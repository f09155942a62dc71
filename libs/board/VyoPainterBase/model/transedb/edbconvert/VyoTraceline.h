#pragma once

#include "VyoShape.h"

#include <QColor>
#include <QPointF>
#include <QVector>

namespace EDBV13Adapter {

// A stroke of a legacy JSON board: its origin in hundredths of the board's
// width, its points relative to it in board units. Dropped when its last
// point lies below the top (y > 0), or without points.
class VyoTraceline : public VyoShape
{
public:
    void readJson(const QJsonObject &item, bool &skip) override;
    void writeData(QDataStream &out) const override;
    int pointCount() const override { return m_points.size(); }

private:
    quint32 m_penWidth = 0;
    QColor m_colour;
    QPointF m_position;
    QVector<QPointF> m_points;
};

// The pen colour of a JSON colour object (channels 0 to 255).
QColor colourOf(const QJsonObject &colour);
// A JSON point object.
QPointF pointOf(const QJsonObject &point);

} // namespace EDBV13Adapter
