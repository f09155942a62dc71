/*
 * Reads and writes the head that strokes, texts and pictures share; the derived classes call these
 * methods before handling their own data.
 */
#include "VyoShape.h"

#include <QDataStream>
#include <QJsonObject>
#include <QJsonValue>
#include <QUuid>

#include <cmath>
#include <limits>

namespace EDBV13Adapter {

VyoShape::~VyoShape() = default;

void VyoShape::readJson(const QJsonObject &item, bool &skip)
{
    // Text that is no UUID reads as the null id, which the reader replaces.
    m_head.id.value = QUuid::fromString(item.value(QStringLiteral("id")).toString());
    m_head.type = quint16(roundedNumber(item.value(QStringLiteral("shapeType"))));
    m_head.z = roundedNumber(item.value(QStringLiteral("zValue")));
    m_head.lockFlags = 0;
    // Dropped unless the derived class decides otherwise; a stroke without points keeps this
    // value.
    skip = true;
}

int VyoShape::roundedNumber(const QJsonValue &value)
{
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
    const double rounded = std::floor(value.toDouble() + 0.5);
    if (std::isnan(rounded))
        return 0;
    // Bounded before the cast, since converting a double outside the int range is undefined.
    return int(qBound(double(std::numeric_limits<int>::min()), rounded, double(std::numeric_limits<int>::max())));
}

void VyoShape::writeData(QDataStream &out) const
{
    out << m_head;
}

} // namespace EDBV13Adapter
