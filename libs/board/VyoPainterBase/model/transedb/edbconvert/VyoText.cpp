/*
 * Reads a text from its JSON object into board units and writes it as a version-30 text record,
 * the string as UTF-8. The position and font size are scaled while reading, and writeData() then
 * turns the position into stored fractions.
 */
#include "VyoText.h"

#include "EdbLegacyGeometry.h"
#include "VyoTraceline.h"

#include "VyoPainterBase/datatype/LegacyTextRecord.h"
#include "VyoPainterBase/interface/RgbaColor.h"

#include <QDataStream>
#include <QJsonObject>

#include <cmath>

namespace EDBV13Adapter {

void VyoText::readJson(const QJsonObject &item, bool &skip)
{
    VyoShape::readJson(item, skip);
    m_position = pointOf(item.value(QStringLiteral("data")).toObject()) * EdbLegacyGeometry::kPercent;
    m_text = item.value(QStringLiteral("text")).toString();
    m_colour = colourOf(item.value(QStringLiteral("textColor")).toObject());
    // Cut toward zero, not rounded: a "fontSize" of 1.5 gives 19.2 and is kept as 19.
    const double size = std::trunc(item.value(QStringLiteral("fontSize")).toDouble() * EdbLegacyGeometry::kPercent);
    m_fontSize = std::isfinite(size) ? int(qBound(-2147483647.0, size, 2147483647.0)) : 0;
    // Decided on the unshifted y; after the next line a kept text at y = -100 would hold 14600.
    skip = m_position.y() > 0;
    m_position.ry() += EdbLegacyGeometry::kTopDistance;
}

void VyoText::writeData(QDataStream &out) const
{
    VyoShape::writeData(out);
    VyoPainterBase::LegacyTextRecord text;
    text.x = EdbLegacyGeometry::storedX(m_position.x());
    text.y = EdbLegacyGeometry::storedY(m_position.y());
    text.valueA = quint32(m_fontSize);
    text.valueB = qint32(VyoPainterBase::RgbaColor(m_colour).packed());
    text.text.bytes = m_text.toUtf8();
    out << text;
}

} // namespace EDBV13Adapter
