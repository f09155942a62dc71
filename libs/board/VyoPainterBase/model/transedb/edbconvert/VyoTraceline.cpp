/*
 * Reads a stroke's pen, origin and points from JSON and writes them as one version-30 block
 * record. The points are made absolute while reading, so writeData() needs no origin. The colour
 * and point readers here also serve the text and picture adapters.
 */
#include "VyoTraceline.h"

#include "EdbLegacyGeometry.h"

#include "VyoPainterBase/datatype/LegacyBlockRecord.h"
#include "VyoPainterBase/interface/RgbaColor.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>

namespace EDBV13Adapter {

QColor colourOf(const QJsonObject &colour)
{
    // A missing channel reads as 0, so a colour object without "alpha" gives a fully transparent
    // colour.
    const auto channel = [&](const char *key) { return qBound(0, colour.value(QLatin1String(key)).toInt(), 255); };
    return QColor(channel("red"), channel("green"), channel("blue"), channel("alpha"));
}

QPointF pointOf(const QJsonObject &point)
{
    return QPointF(point.value(QStringLiteral("pointX")).toDouble(), point.value(QStringLiteral("pointY")).toDouble());
}

void VyoTraceline::readJson(const QJsonObject &item, bool &skip)
{
    // This sets skip to true, and an empty "data" array leaves it so because the loop below never
    // runs.
    VyoShape::readJson(item, skip);
    const QJsonObject pen = item.value(QStringLiteral("pen")).toObject();
    m_penWidth = quint32(pen.value(QStringLiteral("penWidth")).toInt());
    m_colour = colourOf(pen.value(QStringLiteral("penColor")).toObject());
    m_position = pointOf(item.value(QStringLiteral("pos")).toObject()) * EdbLegacyGeometry::kPercent;
    const QJsonArray data = item.value(QStringLiteral("data")).toArray();
    m_points.reserve(data.size());
    for (const QJsonValue &element : data) {
        // Only the origin was scaled: a "pointX" of 5 with an origin of 10 gives 128 + 5 = 133.
        QPointF point = pointOf(element.toObject()) + m_position;
        // The last point decides.
        skip = point.y() > 0;
        point.ry() += EdbLegacyGeometry::kTopDistance;
        m_points.append(point);
    }
}

void VyoTraceline::writeData(QDataStream &out) const
{
    VyoShape::writeData(out);
    VyoPainterBase::LegacyBlockRecord stroke;
    stroke.first = m_penWidth;
    stroke.second = qint32(VyoPainterBase::RgbaColor(m_colour).packed());
    // Counts points, not bytes; the block holds 16 bytes for each.
    stroke.count = quint32(m_points.size());
    stroke.data.bytes = EdbLegacyGeometry::pointBlock(m_points);
    out << stroke;
}

} // namespace EDBV13Adapter
