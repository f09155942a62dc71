/*
 * Turns one stroke of a figure into the byte buffers the board reads. A begin buffer starts with
 * writeBeginHead and goes on with style bytes chosen by the kind, while further points and the end
 * need only writeHeader. Each encoder fills its own SKDataWriter and hands back a buffer the
 * caller owns, or null for a request it refuses. The order and width of the writes are the wire
 * format itself.
 */
#include "SKDrawCommand.h"

#include "SKDataWriter.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kKitIdBytes = 16;

// Kinds whose begin command carries width, colour and dash pattern; of
// them, those with a dash pattern by the line style, and those with a fill.
constexpr std::array<int, 12> kStyledKinds{0, 1, 2, 6, 7, 9, 10, 13, 15, 21, 210, 254};
constexpr std::array<int, 8> kDashedKinds{0, 1, 2, 6, 7, 9, 13, 210};
// Kind 16 is here but not among the styled kinds, because encodeArcBegin writes an arc's width and
// line colour itself.
constexpr std::array<int, 8> kFilledKinds{1, 2, 6, 9, 13, 16, 210, 254};

template <std::size_t N>
bool contains(const std::array<int, N> &kinds, int kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}


} // namespace

SKData *SKBaseCommand::encode() const
{
    if (m_stage != 2)
        return nullptr;
    SKDataWriter out;
    writeHeader(out);
    return out.toData();
}

void SKBaseCommand::writeHeader(SKDataWriter &out) const
{
    out.writeUInt8(m_type);
    out.writeUInt8(kVersion);
    // An absent id adds no bytes, so the stage would then follow the version directly.
    out.appendData(m_commandId);
    out.writeUInt8(m_stage);
    out.writeUInt8(m_batchFlag);
}

std::vector<std::uint8_t> SKDrawCommand::dashBytes(int lineStyle, int lineWidth)
{
    struct Dash
    {
        int width;
        std::uint8_t dash, gap;
    };
    // Per line style: widths 2, 4, 8 and any other (width 0 stands for it).
    static const std::array<std::array<Dash, 4>, 2> table{{
        {{{2, 6, 7}, {4, 9, 12}, {8, 13, 21}, {0, 4, 4}}},
        {{{2, 6, 14}, {4, 9, 24}, {8, 13, 42}, {0, 4, 8}}},
    }};
    if (lineStyle != 1 && lineStyle != 2)
        return {0};
    // Style 1 at width 4 gives 2, 9, 12; width 5 matches no row and falls through to the last
    // entry, giving 2, 4, 4. The width 0 entry must stay last, since it ends the search for
    // whatever width reaches it.
    for (const Dash &entry : table[std::size_t(lineStyle - 1)]) {
        if (entry.width == lineWidth || entry.width == 0)
            return {2, entry.dash, entry.gap};
    }
    return {0};
}

// With ids of 16 bytes the head takes 86 bytes: 20 of header, 2 for kind and version, 16 of item
// id, 4 of z value, 40 for five doubles and 4 for the closing integer.
void SKDrawCommand::writeBeginHead(SKDataWriter &out, const SKData *itemId, const SKPoint &first) const
{
    writeHeader(out);
    out.writeUInt8(m_kind);
    out.writeUInt8(kVersion);
    out.appendData(itemId);
    out.writeInt32(m_zValue);
    out.writeDouble(first.x);
    out.writeDouble(first.y);
    out.writeDouble(1.0);
    out.writeDouble(1.0);
    out.writeDouble(m_kind == KindEllipse ? m_rotation : 0.0);
    out.writeInt32(0);
}

SKData *SKDrawCommand::encodeBegin(const SKData *itemId, const SKPoint &first) const
{
    // The id goes out without a length, so any other size would shift every field behind it.
    if (!m_style || !itemId || itemId->length() != kKitIdBytes)
        return nullptr;
    SKDataWriter out;
    writeBeginHead(out, itemId, first);
    if (contains(kStyledKinds, m_kind)) {
        out.writeInt32(m_style->lineWidth);
        out.writeColor(m_style->lineColor);
        // A styled kind without dash support still writes a count of 0, whatever its line style,
        // so the count byte is there for all styled kinds.
        const std::vector<std::uint8_t> dashes =
            contains(kDashedKinds, m_kind) ? dashBytes(m_style->lineStyle, m_style->lineWidth)
                                           : std::vector<std::uint8_t>{0};
        for (std::uint8_t byte : dashes)
            out.writeUInt8(byte);
    }
    if (contains(kFilledKinds, m_kind))
        out.writeColor(m_style->fillColor);
    // The board reads a Control flag after a circle's or an ellipse's fill;
    // an ellipse without it would be refused as cut short.
    if (m_kind == KindCircle)
        out.writeUInt8(1);
    if (m_kind == KindEllipse)
        out.writeUInt8(0);
    if (m_kind == KindPolyline)
        out.writeUInt8(m_style->polylineFlag);
    return out.toData();
}

SKData *SKDrawCommand::encodeArcBegin(const SKData *itemId, const SKPoint &centre, double radius, double startAngle,
                                      double endAngle, const std::uint8_t flags[3]) const
{
    if (!m_style || !itemId || itemId->length() != kKitIdBytes || m_kind != KindCircleArc)
        return nullptr;
    SKDataWriter out;
    writeBeginHead(out, itemId, centre);
    out.writeInt32(m_style->lineWidth);
    out.writeColor(m_style->lineColor);
    out.writeDouble(radius);
    out.writeDouble(startAngle);
    out.writeDouble(endAngle);
    // The bound in the parameter is not enforced by the language: the caller must pass at least
    // three flags.
    for (int i = 0; i < 3; ++i)
        out.writeUInt8(flags[i]);
    // The dash bytes follow the geometry and the flags here, while encodeBegin puts them right
    // behind the line colour.
    for (std::uint8_t byte : dashBytes(m_style->lineStyle, m_style->lineWidth))
        out.writeUInt8(byte);
    out.writeColor(m_style->fillColor);
    return out.toData();
}

SKData *SKDrawCommand::encodePoints(const std::vector<SKPoint> &points) const
{
    // Also keeps size() - 1 below from wrapping round on an empty list.
    if (points.size() < 2)
        return nullptr;
    SKDataWriter out;
    writeHeader(out);
    out.writeUInt8(m_kind);
    // The first point already went out with the begin command. Five points give a count of 4 and
    // 64 bytes of coordinates.
    out.writeInt32(static_cast<std::int32_t>(points.size() - 1));
    for (std::size_t i = 1; i < points.size(); ++i) {
        out.writeDouble(points[i].x);
        out.writeDouble(points[i].y);
    }
    return out.toData();
}
