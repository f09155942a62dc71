#pragma once

#include "SKDrawCommand.h"

#include <vector>

// The description of a whole shape (type 89): its group item, type, z
// value, box and turn, the engine's style, its control points relative to
// the box and the ids of its strokes. The style, ids and points are
// borrowed; the stroke ids are copied.
class SKShapeInfoCommand : public SKBaseCommand
{
public:
    // The point count is one byte on the wire.
    static constexpr std::size_t kMaxPoints = 255;

    SKShapeInfoCommand(const SKData *commandId, const SKDrawStyle *style, const SKData *shapeItemId,
                       int shapeType, std::int32_t zValue);
    void setBox(const SKPoint &position, const SKSize &size, float rotation);
    void setPoints(const std::vector<SKPoint> *points) { m_points = points; }
    // Nothing for an absent id.
    void addSubItemId(const SKData *id);
    int subItemCount() const { return static_cast<int>(m_subItemIds.size()); }
    // Null without a style or shape id, or for more than 255 points (their
    // count would not fit), which engineId's log is told.
    SKData *encodeFor(int engineId) const;
    SKData *encode() const override { return encodeFor(-1); }

private:
    const SKDrawStyle *m_style;
    const SKData *m_shapeItemId;
    int m_shapeType;
    std::int32_t m_zValue;
    SKPoint m_position;
    SKSize m_size;
    float m_rotation = 0.0f;
    const std::vector<SKPoint> *m_points = nullptr;
    std::vector<SKData> m_subItemIds;
};
