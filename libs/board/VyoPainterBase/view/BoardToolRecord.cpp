/*
 * Packs the current tool into a byte record and unpacks it again. Both directions branch on the
 * mode byte and must stream the same parameters in the same byte order. Decoding checks the length
 * before reading and the stream status afterwards.
 */
#include "BoardToolRecord.h"

#include <QDataStream>

namespace VyoPainterBase {

QByteArray BoardToolRecord::encode(PaintMode mode, const LineParam &line, const TextParam &text, const QSizeF &eraser)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << quint8(mode);
    if (mode == PaintModeDraw)
        out << line;
    else if (mode == PaintModeText)
        out << text;
    else if (mode == PaintModeErase)
        out << eraser;
    return bytes;
}

// The eraser's 17 are the mode byte and two 8-byte doubles. A changed parameter layout has to be
// followed here, or decode misjudges the length.
int BoardToolRecord::neededBytes(PaintMode mode)
{
    switch (mode) {
    case PaintModeDraw:
        return 18;
    case PaintModeText:
        return 16;
    case PaintModeErase:
        return 17;
    default:
        return 1;
    }
}

std::optional<BoardToolRecord> BoardToolRecord::decode(const QByteArray &bytes)
{
    // Bytes beyond the needed count are ignored. The quint8 cast keeps a mode byte above 127 from
    // turning negative.
    if (bytes.isEmpty() || bytes.size() < neededBytes(PaintMode(quint8(bytes.at(0)))))
        return std::nullopt;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    quint8 mode = 0;
    in >> mode;
    BoardToolRecord record;
    record.mode = PaintMode(mode);
    if (record.mode == PaintModeDraw) {
        LineParam param;
        in >> param;
        record.line = param;
    } else if (record.mode == PaintModeText) {
        TextParam param;
        in >> param;
        record.text = param;
    } else if (record.mode == PaintModeErase) {
        QSizeF size;
        in >> size;
        record.eraser = size;
    }
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return record;
}

} // namespace VyoPainterBase
