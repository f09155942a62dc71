/*
 * Writes board files of versions 50, 40, 30, 20 and 15 and of the legacy JSON form as raw bytes,
 * and runs the decoder over such bytes. A file grows from the inside out: a payload function makes
 * the body of one item, a record or head function supplies its prefix, and a file function puts
 * the header before the joined records. Several counts and lengths are plain arguments, so they
 * can disagree with the bytes that follow. The functions share no state, and each stream needs its
 * own number format set before the first float goes out.
 */
#include "BoardFileBytes.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/interface/BoardEnums.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QPair>
#include <QUuid>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <QtEndian>

#include <cstring>

namespace BoardFileBytes {

namespace {

// The CRC that PNG chunks end with, worked out bit by bit without a table.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

// The type must be exactly four bytes: four are written, but the CRC runs over the whole array
// given. The CRC covers type and data and leaves out the length, as PNG requires. QDataStream's
// default big-endian order is the one PNG uses.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << quint32(data.size());
    out.writeRawData(type.constData(), 4);
    out.writeRawData(data.constData(), data.size());
    out << crc32(type + data);
    return chunk;
}

// A new decoder is made for each call, so the unread count belongs to this file alone. It is
// fetched after decode() has run, and is filled in even when the file was not read whole.
Decoded decode(VyoPainterBase::BoardControl &controller, const QByteArray &file,
               const VyoPainterBase::TransMatrix &transform)
{
    Decoded decoded;
    VyoPainterBase::VYOEDBDecodeHelp decoder(&controller);
    decoded.whole = decoder.decode(decoded.commands, file, transform, decoded.ids, decoded.pending, decoded.header,
                                   decoded.pictures);
    decoded.unread = decoder.unreadItems();
    return decoded;
}

// An empty result can also mean an empty file; a caller that must tell the two apart has to check
// the path itself.
QByteArray readBoardFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly replaces what the file held before. A short write gives false, as does a
// file that cannot be opened.
bool writeBoardFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The item count is written as given and not taken from the records, so a test can claim more or
// fewer items than there are. With the 11 bytes of magic, version and flag and the 33 bytes of
// page header, the records start at offset 44.
QByteArray fileOfRecords(const QByteArray &records, quint16 itemCount, float pageHeight, float pageWidth,
                         quint16 pageCount)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    // Without this QDataStream would write each float as an 8-byte double and shift every field
    // after it.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << pageCount << itemCount << pageHeight << pageWidth << quint8(0) << quint32(0) << qint64(5) << quint32(0)
        << quint32(0);
    body += records;
    QByteArray file;
    QDataStream head(&file, QIODevice::WriteOnly);
    // writeBytes puts a 32-bit length before the data; the 4 counts the zero that ends "edb".
    head.writeBytes("edb", 4);
    head << quint16(50) << quint8(0);
    return file + body;
}

// The length goes in unchecked, so it can be too short, too long or zero. For one that fits the
// payload use withLength. The index is the number by which groupPayload names its members.
QByteArray record(quint8 type, quint32 length, const QByteArray &payload, quint16 index)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << type << length << quint8(40) << index << qint32(0) << quint32(0) << 0.0f << 1.0f << 1.0f;
    return bytes + payload;
}

QByteArray withLength(quint8 type, const QByteArray &payload, quint16 index)
{
    // The length counts the prefix too: 1 + 4 + 1 + 2 + 4 + 4 and three 4-byte floats make 28. A
    // payload of 24 bytes gives a length of 52. A field added to record() must change this number
    // as well.
    return record(type, quint32(28 + payload.size()), payload, index);
}

// claimedPoints is written whatever the size of points. Claiming 1000 with two points leaves 16
// bytes where a reader would expect 8000.
QByteArray strokePayload(quint16 claimedPoints, const QVector<QPointF> &points)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint8(3) << quint32(0xFF0000FF) << quint8(0) << claimedPoints;
    for (const QPointF &point : points)
        out << float(point.x()) << float(point.y());
    return bytes;
}

// Holds two points, (0.1, 0.1) and (0.2, 0.3), both with the given pressure. Unlike strokePayload
// it writes no byte between colour and count.
QByteArray pressurePayload(float pressure)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint8(3) << quint32(0xFF0000FF) << quint16(2) << 0.1f << 0.1f << pressure << 0.2f << 0.3f << pressure;
    return bytes;
}

QByteArray textPayload(float x, float y, const QByteArray &text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << x << y << quint8(20) << quint32(0xFF000000) << 0.1f;
    // The text carries its own 32-bit length, so it may hold zero bytes or be empty.
    out.writeBytes(text.constData(), uint(text.size()));
    return bytes;
}

QByteArray picturePayload(const QByteArray &picture)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << 0.1f << 0.1f << 0.1f << 0.1f << quint8(0) << quint8(0);
    out.writeBytes(picture.constData(), uint(picture.size()));
    // This field follows the picture bytes, so a reader reaches it only by taking the picture's
    // length as written.
    out << quint32(0);
    return bytes;
}

// The members are the index values given to record(), not positions in the file. Nothing checks
// that such records exist, so a group can name a missing record or itself. The count is 16 bits
// wide, so more than 65535 members would wrap.
QByteArray groupPayload(const QVector<quint16> &members)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint16(2300) << 0.1f << 0.1f << 0.1f << 0.1f << 0.0f << quint8(3) << quint8(0) << quint32(0xFF0000FF)
        << quint32(0) << quint8(0) << quint16(members.size());
    for (const quint16 member : members)
        out << member;
    return bytes;
}

namespace {

// Sets the number format of the versions before 50, where floating values are 8-byte doubles. The
// settings stay on the stream, so later writes to it keep them; the reference is returned only to
// let the caller chain.
QDataStream &olderStream(QDataStream &out)
{
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    return out;
}

// magic "edb" with its zero as a C string, and the version.
QByteArray olderMagic(quint16 version)
{
    // Ten bytes in all: the length 4, the four bytes of the magic and the 16-bit version.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.writeBytes("edb", 4);
    out << version;
    return bytes;
}

// Writes a 32-bit length and then the bytes; an empty array gives a length of 0 and nothing more.
void writeBlock(QDataStream &out, const QByteArray &bytes)
{
    out.writeBytes(bytes.constData(), uint(bytes.size()));
}

// Copies the value as it lies in memory, so T decides the width. points30 passes doubles, 8 bytes
// each, while stroke15 must cast to float to get 4.
template <typename T> void appendLittleEndian(QByteArray &bytes, T value)
{
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    for (char &byte : raw)
        bytes.append(byte);
}

// The claim is 64 bits wide so that -1 can mean "use the real count" while the full range of
// quint32, 0 and 0xFFFFFFFF included, can still be claimed.
quint32 claimedOr(qint64 claimed, int count)
{
    return claimed < 0 ? quint32(count) : quint32(claimed);
}

} // namespace

// The block is 41 bytes plus the description, whose 32-bit length the stream writes itself.
// version40File counts this whole size in its skin length.
QByteArray skinBlock(quint16 angle, const QByteArray &description, const QRectF &place)
{
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    olderStream(out) << quint8(10) << place.x() << place.y() << place.width() << place.height() << quint8(0)
                     << quint8(3) << angle << description;
    return block;
}

QByteArray version40File(const QByteArray &records, quint32 items, quint16 pages, double height, double width,
                         const QByteArray &skin, bool nullVersion)
{
    QByteArray bytes = olderMagic(40);
    // Append makes the stream go on after the magic; WriteOnly would start at the first byte and
    // lose it.
    QDataStream out(&bytes, QIODevice::Append);
    olderStream(out) << pages << items << height << width << quint32(0) << quint8(0);
    // 0xFFFFFFFF is how QDataStream marks a null array, and no bytes follow it. The other branch
    // writes a real length and the text.
    if (nullVersion)
        out << quint32(0xFFFFFFFFu);
    else
        writeBlock(out, QByteArrayLiteral("6.2"));
    // The skin length is written even without a skin, as 0, and the records then follow at once.
    out << quint64(1500000000) << quint32(skin.size());
    return bytes + skin + records;
}

// The prefix is 1 + 4 + 1, three 8-byte fields, two 4-byte fields and three doubles, 62 bytes, and
// the length counts it. The text "v40" makes a payload of 39 bytes, so its record has the length
// 101. Only a negative length is replaced; 0 is written as 0.
QByteArray record40(quint8 type, const QByteArray &payload, qint64 length, double rotation)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << type << quint32(length < 0 ? 62 + payload.size() : length) << quint8(40) << quint64(7)
                   << quint64(9) << quint64(0) << qint32(3) << quint32(0) << rotation << 1.0 << 1.0;
    return bytes + payload;
}

// withFill adds four bytes after the last point. If claimed differs from the real count, a reader
// would take them for point data or look for them too early.
QByteArray points40(const QVector<QPointF> &points, qint64 claimed, bool withFill)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << quint32(3) << quint32(0xFF0000FF) << quint8(0) << claimedOr(claimed, points.size());
    for (const QPointF &point : points)
        out << point.x() << point.y();
    if (withFill)
        out << quint32(0);
    return bytes;
}

// Each point takes three doubles, the last being the one pressure shared by the whole stroke. The
// count is the real one, and there is neither dash nor fill.
QByteArray pressure40(const QVector<QPointF> &points, double pressure)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << quint32(3) << quint32(0xFF0000FF) << quint32(points.size());
    for (const QPointF &point : points)
        out << point.x() << point.y() << pressure;
    return bytes;
}

QByteArray text40(double x, double y, const QByteArray &text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << x << y << quint32(24) << quint32(0xFF000000) << 0.0;
    writeBlock(out, text);
    return bytes;
}

QByteArray picture40(double x, double y, double width, double height, const QByteArray &picture)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << x << y << width << height << quint8(0) << quint8(0);
    writeBlock(out, picture);
    return bytes;
}

// Only the version number differs between 20 and 30 here. The caller must pair it with heads of
// the same form: withRotation true for 30 and false for 20.
QByteArray version30File(quint16 version, quint16 pages, quint32 items, const QByteArray &records)
{
    QByteArray bytes = olderMagic(version);
    QDataStream out(&bytes, QIODevice::Append);
    olderStream(out) << pages << items;
    return bytes + records;
}

// The head is 46 bytes with rotation and 30 without, 20 of them the id and its length. It holds no
// length of the item, so the payload must follow directly.
QByteArray head30(quint16 type, bool withRotation, double rotation)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << type << qint32(2) << quint32(0);
    if (withRotation)
        out << rotation << 1.0;
    // A new id on each call keeps the items of a file apart, but also makes the bytes differ from
    // run to run.
    writeBlock(out, QUuid::createUuid().toRfc4122());
    return bytes;
}

// The count can be claimed, but the block's length is that of the bytes really there, so the two
// can contradict each other. Two points make a block of 32 bytes, or 48 with pressure. A pressure
// of 0 counts as given; only a negative one leaves it out.
QByteArray points30(const QVector<QPointF> &points, qint64 claimed, double pressure)
{
    QByteArray block;
    for (const QPointF &point : points) {
        appendLittleEndian(block, point.x());
        appendLittleEndian(block, point.y());
        if (pressure >= 0)
            appendLittleEndian(block, pressure);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << quint32(3) << quint32(0xFF0000FF) << claimedOr(claimed, points.size());
    writeBlock(out, block);
    return bytes;
}

QByteArray text30(double x, double y, quint32 fontSize, const QByteArray &text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << x << y << fontSize << quint32(0xFF000000);
    writeBlock(out, text);
    return bytes;
}

QByteArray picture30(double x, double y, double xScale, double yScale, double width, double height,
                     const QByteArray &picture)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << x << y << xScale << yScale << width << height;
    writeBlock(out, picture);
    return bytes;
}

QByteArray version15File(quint16 pages, quint32 items, const QByteArray &records)
{
    QByteArray bytes = olderMagic(15);
    QDataStream out(&bytes, QIODevice::Append);
    olderStream(out) << pages << items;
    return bytes + records;
}

// The position stands here, after the id, which is why text15 and picture15 take none. The id
// comes from the caller, so items can share one or carry one of a wrong size.
QByteArray head15(quint16 type, const QByteArray &id16, double x, double y)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << type << quint16(4) << quint32(0);
    writeBlock(out, id16);
    out << x << y;
    return bytes;
}

QByteArray stroke15(const QVector<QPointF> &points, qint64 claimed)
{
    QByteArray block;
    for (const QPointF &point : points) {
        // Version 15 points are floats, so a point takes 8 bytes in the block, against 16 in
        // version 30 without pressure.
        appendLittleEndian(block, float(point.x()));
        appendLittleEndian(block, float(point.y()));
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << quint32(3) << quint32(0xFF0000FF) << claimedOr(claimed, points.size());
    writeBlock(out, block);
    return bytes;
}

QByteArray text15(quint32 fontSize, const QByteArray &text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << fontSize << quint32(0xFF000000);
    writeBlock(out, text);
    return bytes;
}

QByteArray picture15(double xScale, double yScale, double displayScale, const QByteArray &picture)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    olderStream(out) << xScale << yScale << displayScale;
    writeBlock(out, picture);
    return bytes;
}

// fromVariantList also converts the nested maps and lists, so items can be built as plain
// variants. version and pages are written as given.
QByteArray legacyJsonBoard(const QVariantList &items, int version, int pages)
{
    QJsonObject board{{QStringLiteral("docid"), QStringLiteral("vazevuverudod")},
                      {QStringLiteral("version"), version},
                      {QStringLiteral("pagenum"), pages},
                      {QStringLiteral("items"), QJsonArray::fromVariantList(items)}};
    // toBinaryData is deprecated in Qt 5.15, so the warning is turned off around this one call.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument(board).toBinaryData();
    QT_WARNING_POP
}

QVariantMap legacyJsonPoint(double x, double y)
{
    return {{QStringLiteral("pointX"), x}, {QStringLiteral("pointY"), y}};
}

// "data" is a single point here, while legacyJsonStroke puts a list of points under the same key.
QVariantMap legacyJsonText(double x, double y)
{
    return {{QStringLiteral("shapeType"), 3}, {QStringLiteral("zValue"), 1}, {QStringLiteral("data"), legacyJsonPoint(x, y)},
            {QStringLiteral("text"), QStringLiteral("old")}, {QStringLiteral("fontSize"), 2}};
}

QVariantMap legacyJsonStroke(const QVector<QPointF> &points)
{
    QVariantList data;
    for (const QPointF &point : points)
        data.append(legacyJsonPoint(point.x(), point.y()));
    return {{QStringLiteral("shapeType"), 0},
            {QStringLiteral("pos"), legacyJsonPoint(0, -50)},
            {QStringLiteral("pen"), QVariantMap{{QStringLiteral("penWidth"), 3}}},
            {QStringLiteral("data"), data}};
}

// Latin-1 turns each byte into the character of the same value, so 0x89 becomes U+0089 and the PNG
// can be had back with toLatin1. The size is passed because the bytes hold zeros.
QVariantMap legacyJsonPicture(const QByteArray &png, const QVariant &vscale)
{
    QVariantMap picture{{QStringLiteral("shapeType"), 4}, {QStringLiteral("data"), legacyJsonPoint(0, -50)},
                        {QStringLiteral("xscale"), 1}, {QStringLiteral("yscale"), 1},
                        {QStringLiteral("pixmap"), QString::fromLatin1(png.constData(), png.size())}};
    // An invalid QVariant drops the key, while a 0 is valid and gets written.
    if (vscale.isValid())
        picture.insert(QStringLiteral("vscale"), vscale);
    return picture;
}

QVector<QPointF> olderTwoPoints()
{
    return {{0.5, 0.25}, {0.6, 0.3}};
}

// The item counts passed below must match the records joined here: 5, 5, 2 and 3. Whoever adds a
// record must raise its count too.
QList<QPair<QString, QByteArray>> olderBoardSeeds()
{
    using namespace VyoPainterBase;
    const QByteArray png = tinyPng(QSize(20, 10));
    const QByteArray records40 = record40(ItemTypeTraceLine, points40(olderTwoPoints()))
        + record40(ItemTypeRectangle, points40(olderTwoPoints(), -1, true)) + record40(ItemTypeText, text40(0.2, 0.2, "v40"))
        + record40(ItemTypePressureLine, pressure40(olderTwoPoints(), 0.5)) + record40(ItemTypePixmap, picture40(0.1, 0.1, 0.1, 0.1, png));
    const QByteArray records30 = head30(ItemTypeTraceLine, true) + points30(olderTwoPoints())
        + head30(ItemTypeCircle, true) + points30({{0.5, 0.5}, {0.5, 0.51}}) + head30(ItemTypeText, true)
        + text30(0.3, 0.3, 20, "v30") + head30(ItemTypePressureLine, true) + points30(olderTwoPoints(), -1, 0.7)
        + head30(ItemTypePixmap, true) + picture30(0.1, 0.1, 1, 1, 0.01, 0.01, png);
    const QByteArray records20 = head30(ItemTypeTraceLine, false) + points30(olderTwoPoints()) + head30(ItemTypeText, false)
        + text30(0.3, 0.3, 20, "v20");
    // The three version 15 items share this id, unlike the items made by head30.
    const QByteArray id = QUuid::createUuid().toRfc4122();
    const QByteArray records15 = head15(ItemTypeTraceLine, id) + stroke15({{-100, -200}, {50, 60}})
        + head15(ItemTypeText, id, -10, -20) + text15(24, "v15") + head15(ItemTypePixmap, id, 0, -100)
        + picture15(1, 1, 1, png);
    return {{QStringLiteral("version 40"), version40File(records40, 5, 2, 590, 1280, skinBlock(90))},
            {QStringLiteral("version 30"), version30File(30, 50, 5, records30)},
            {QStringLiteral("version 20"), version30File(20, 0, 2, records20)},
            {QStringLiteral("version 15"), version15File(50, 3, records15)},
            {QStringLiteral("legacy JSON"),
             legacyJsonBoard({legacyJsonText(10, -50), legacyJsonStroke({{0, 0}, {10, 10}}), legacyJsonPicture(png, 1)})}};
}

QByteArray tinyPng(const QSize &size)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    // After the size come bit depth 1 and colour type 0, grey, then zeros for compression, filter
    // and interlace.
    out << quint32(size.width()) << quint32(size.height()) << quint8(1) << quint8(0) << quint8(0) << quint8(0)
        << quint8(0);
    // Each row starts with a filter byte, and its bits are rounded up to whole bytes: 20 pixels
    // need 1 + 3 = 4 bytes, so 20 x 10 gives 40. Zeros mean no filter and black pixels. The
    // product with the height is an int and must fit in one.
    const int rowBytes = 1 + (size.width() + 7) / 8;
    // qCompress puts the length before the zlib stream.
    const QByteArray rows = qCompress(QByteArray(rowBytes * size.height(), '\0'), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows)
        + pngChunk("IEND", QByteArray());
}

} // namespace BoardFileBytes
