/*
 * Serialises the common header, the group item's id, a 16-bit count and then the ids in insertion
 * order; three ids are preceded by the number 3.
 */
#include "SKShapePackageCommand.h"

#include "SKDataWriter.h"

void SKShapePackageCommand::addCommandId(const SKData *id)
{
    if (id)
        m_commandIds.push_back(*id);
}

SKData *SKShapePackageCommand::encode() const
{
    if (!m_shapeItemId || m_commandIds.empty())
        return nullptr;
    SKDataWriter out;
    writeHeader(out);
    out.appendData(m_shapeItemId);
    out.writeUInt16(static_cast<std::uint16_t>(m_commandIds.size()));
    for (const SKData &id : m_commandIds)
        out.appendData(&id);
    return out.toData();
}
