/*
 * Collects the description of a shape and writes it as one command. The box, points and stroke ids
 * have to be set before encodeFor, which reads the borrowed style, ids and points only then, so
 * these must live until that call.
 */
#include "SKShapeInfoCommand.h"

#include "SKDataWriter.h"

#include "VyoPainterBase/shapekit/SKBoardLink.h"

SKShapeInfoCommand::SKShapeInfoCommand(const SKData *commandId, const SKDrawStyle *style, const SKData *shapeItemId,
                                       int shapeType, std::int32_t zValue)
    : SKBaseCommand(TypeShapeInfo, 0, commandId)
    , m_style(style)
    , m_shapeItemId(shapeItemId)
    , m_shapeType(shapeType)
    , m_zValue(zValue)
{
    setBatchFlag(1);
}

void SKShapeInfoCommand::setBox(const SKPoint &position, const SKSize &size, float rotation)
{
    m_position = position;
    m_size = size;
    m_rotation = rotation;
}

void SKShapeInfoCommand::addSubItemId(const SKData *id)
{
    // Ids are written in the order they were added, which is the order of the strokes.
    if (id)
        m_subItemIds.push_back(*id);
}

SKData *SKShapeInfoCommand::encodeFor(int engineId) const
{
    if (!m_style || !m_shapeItemId)
        return nullptr;
    // Without a point list the count is 0 and the command is still written.
    const std::size_t pointCount = m_points ? m_points->size() : 0;
    if (pointCount > kMaxPoints) {
        onPrintLog(engineId, "shape info refused: more than 255 points");
        return nullptr;
    }
    // The order of the writes is the layout a reader relies on. Both lists are preceded by their
    // count, and each point goes out as its vertex mark, x, then y; coordinates are narrowed from
    // double to float.
    SKDataWriter out;
    writeHeader(out);
    out.appendData(m_shapeItemId);
    out.writeUInt8(1);
    out.writeUInt16(static_cast<std::uint16_t>(m_shapeType));
    out.writeInt32(m_zValue);
    out.writeFloat(static_cast<float>(m_position.x));
    out.writeFloat(static_cast<float>(m_position.y));
    out.writeFloat(static_cast<float>(m_size.width));
    out.writeFloat(static_cast<float>(m_size.height));
    out.writeFloat(m_rotation);
    out.writeUInt8(m_style->lineWidth);
    out.writeUInt8(m_style->lineStyle);
    out.writeColor(m_style->lineColor);
    out.writeColor(m_style->fillColor);
    out.writeUInt8(static_cast<int>(pointCount));
    for (std::size_t i = 0; i < pointCount; ++i) {
        const SKPoint &point = (*m_points)[i];
        out.writeUInt8(point.isVertex);
        out.writeFloat(static_cast<float>(point.x));
        out.writeFloat(static_cast<float>(point.y));
    }
    out.writeUInt16(static_cast<std::uint16_t>(m_subItemIds.size()));
    for (const SKData &id : m_subItemIds)
        out.appendData(&id);
    return out.toData();
}
