/*
 * Rewrites a version-15 board in one pass over a big-endian stream. Each turn of the loop reads an
 * item head, then the data its kind calls for, and appends a legacy head and record to the output.
 * The file header is put in front at the end, once the number of records is known. The result is
 * returned only after the last item was read, so an error in a late item discards the records
 * written before it.
 */
#include "EdbV15Converter.h"

#include "EdbLegacyGeometry.h"
#include "EdbV15ItemHead.h"
#include "EdbV15PictureData.h"
#include "EdbV15TextData.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/datatype/EdbVersionHeader.h"
#include "VyoPainterBase/datatype/LegacyBlockRecord.h"
#include "VyoPainterBase/datatype/LegacyItemHead.h"
#include "VyoPainterBase/datatype/LegacyPictureRecord.h"
#include "VyoPainterBase/datatype/LegacyTextRecord.h"
#include "VyoPainterBase/interface/BoardEnums.h"

#include <QDataStream>
#include <QDebug>
#include <QtEndian>

#include <cstring>

using namespace VyoPainterBase;

namespace {

constexpr quint16 kVersion15 = 15;
// A point is two 32-bit floats, x then y. The block written for version 30 takes 16 bytes a point
// instead.
constexpr int kVersion15PointBytes = 8;

float leFloat(const char *bytes)
{
    // Reading an integer first settles the byte order on any host and needs no alignment; memcpy
    // then moves the bits into the float without breaking the aliasing rules.
    const quint32 bits = qFromLittleEndian<quint32>(bytes);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

LegacyItemHead headOf(const EDBV15::ItemHead &item)
{
    LegacyItemHead head;
    head.type = item.type;
    // The old stacking value is an unsigned 16-bit number, so it fits unchanged. The position is
    // not copied here: the text and picture records carry it themselves.
    head.z = qint32(item.z);
    head.lockFlags = item.lockFlags;
    head.id = item.id;
    return head;
}

} // namespace

QByteArray EdbV15Converter::convert(const QByteArray &file)
{
    QDataStream in(file);
    in.setByteOrder(QDataStream::BigEndian);
    EdbVersionHeader fileHead;
    in >> fileHead;
    if (in.status() != QDataStream::Ok || qstrncmp(fileHead.tag.data(), "edb", 4) != 0 || fileHead.version != kVersion15
        || fileHead.pageNum != EdbLegacyGeometry::kPages) {
        qInfo() << "unsupported edb, version error or page num error!";
        return {};
    }
    // Refused before the loop starts, so a header that names billions of items costs no work.
    if (fileHead.itemCount > quint32(VyoDrawingDefaults::kMaxFileRecords)) {
        qWarning() << "edb version 15 refused:" << fileHead.itemCount << "items, more than a board opens";
        return {};
    }
    QByteArray records;
    QDataStream out(&records, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    quint32 written = 0;
    qint64 points = 0;
    for (quint32 index = 0; index < fileHead.itemCount; ++index) {
        EDBV15::ItemHead item;
        in >> item;
        // Only texts and pictures use this; a stroke's position lies in its points. A y of -14700
        // is stored as 0, the top edge of the board.
        const QPointF at(EdbLegacyGeometry::storedX(item.x), EdbLegacyGeometry::storedY(item.y));
        switch (item.type) {
        case ItemTypeTraceLine: {
            LegacyBlockRecord stroke;
            in >> stroke;
            // The loop below reads by the count, so a shorter block would be read past its end.
            // The product is taken in 64 bits: a count of 536870912 times 8 would wrap to 0 in 32
            // bits and pass.
            if (in.status() == QDataStream::Ok
                && quint64(stroke.data.length()) < quint64(stroke.count) * kVersion15PointBytes) {
                qWarning() << "edb version 15 refused: a point block shorter than its" << stroke.count << "points";
                return {};
            }
            points += stroke.count;
            // This leaves the switch, not the item loop. A stroke without points is left out and
            // reading goes on, while a stream error or too many points is caught by the test after
            // the switch.
            if (stroke.count == 0 || in.status() != QDataStream::Ok || points > VyoDrawingDefaults::kMaxFilePoints)
                break;
            QVector<QPointF> samples;
            samples.reserve(int(stroke.count));
            for (quint32 point = 0; point < stroke.count; ++point) {
                const char *bytes = stroke.data.bytes.constData() + point * kVersion15PointBytes;
                samples.append(QPointF(leFloat(bytes), leFloat(bytes + 4)));
            }
            // Only the bytes are replaced. The count still holds, because each old point gives one
            // new point.
            stroke.data.bytes = EdbLegacyGeometry::pointBlock(samples);
            out << headOf(item) << stroke;
            ++written;
            break;
        }
        case ItemTypeText: {
            EDBV15::TextData text;
            in >> text;
            LegacyTextRecord record;
            record.x = at.x();
            record.y = at.y();
            record.valueA = text.fontSize;
            record.valueB = qint32(text.colour);
            record.text = text.text;
            out << headOf(item) << record;
            ++written;
            break;
        }
        case ItemTypePixmap: {
            EDBV15::PictureData picture;
            in >> picture;
            const QSize size = EdbLegacyGeometry::statedPictureSize(picture.picture.bytes);
            LegacyPictureRecord record;
            record.x = at.x();
            record.y = at.y();
            record.xScale = picture.xScale;
            record.yScale = picture.yScale;
            // The size in pixels times the display scale, as a share of the board: 320 pixels at a
            // scale of 2 give 640 / 1280 = 0.5. Bytes that are no picture give 0 and the record is
            // still written.
            record.width = double(float(size.width()) * picture.displayScale) / EdbLegacyGeometry::kBoardWidth;
            record.height = double(float(size.height()) * picture.displayScale) / EdbLegacyGeometry::kBoardHeight;
            record.picture = picture.picture;
            out << headOf(item) << record;
            ++written;
            break;
        }
        default:
            break;
        }
        // A text or picture has already been appended when a failed read is noticed here;
        // returning an empty array drops it with all the others.
        if (in.status() != QDataStream::Ok || points > VyoDrawingDefaults::kMaxFilePoints) {
            qWarning() << "edb version 15 refused: item" << index << "of" << fileHead.itemCount
                       << "cannot be read whole";
            return {};
        }
    }
    // The header gets the number of records written, not the old item count, which also includes
    // the items left out.
    return EdbLegacyGeometry::version30Board(fileHead.pageNum, written, records);
}
