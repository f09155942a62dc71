#include "VyoShape.h"

#include <QDataStream>
#include <QJsonObject>
#include <QUuid>

#include <cmath>

namespace EDBV13Adapter {

VyoShape::~VyoShape() = default;

void VyoShape::readJson(const QJsonObject &item, bool &skip)
{
    // Text that is no UUID reads as the null id, which the reader replaces.
    m_head.id.value = QUuid::fromString(item.value(QStringLiteral("id")).toString());
    m_head.type = quint16(std::floor(item.value(QStringLiteral("shapeType")).toDouble() + 0.5));
    m_head.z = qint32(std::floor(item.value(QStringLiteral("zValue")).toDouble() + 0.5));
    m_head.lockFlags = 0;
    skip = true;
}

void VyoShape::writeData(QDataStream &out) const
{
    out << m_head;
}

} // namespace EDBV13Adapter
