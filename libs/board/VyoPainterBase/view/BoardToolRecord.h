#pragma once

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/interface/TextParam.h"

#include <QByteArray>
#include <QSizeF>

#include <optional>

namespace VyoPainterBase {

// The tool record a board sends the others when its tool changes: the
// paint mode byte, then (big-endian) the pen's, the text's or the eraser's
// parameters for the modes that have them. Plain values; any thread.
struct BoardToolRecord
{
    PaintMode mode = PaintModeView;
    // Only the one of the record's mode is set.
    std::optional<LineParam> line;
    std::optional<TextParam> text;
    std::optional<QSizeF> eraser;

    // Writes the parameters of the mode only.
    static QByteArray encode(PaintMode mode, const LineParam &line, const TextParam &text, const QSizeF &eraser);
    // Empty for a record shorter than its mode needs (18 bytes for the pen,
    // 16 for text, 17 for the eraser, 1 for the other modes).
    static std::optional<BoardToolRecord> decode(const QByteArray &bytes);
    static int neededBytes(PaintMode mode);
};

} // namespace VyoPainterBase
