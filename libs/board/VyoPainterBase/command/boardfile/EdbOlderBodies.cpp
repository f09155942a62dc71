/*
 * Decodes the records of board files of versions 40, 30 and 20 and has the builder turn them into
 * commands. Each converter works in two passes: it first collects and counts the records, refusing
 * a file above the limits, and then draws ids and builds, so a refused file adds no commands.
 * Positions are stored as fractions and need the page size and offset members that the converter
 * sets before the second pass. A damaged record is counted by markUnread while the others are
 * still built, so a false result can come with commands.
 */
#include "EdbOlderBodies.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/command/boardfile/EdbSampleLoop.h"
#include "VyoPainterBase/datatype/ByteBlock.h"
#include "VyoPainterBase/datatype/LegacyBlockRecord.h"
#include "VyoPainterBase/datatype/LegacyItemHead.h"
#include "VyoPainterBase/datatype/LegacyPictureRecord.h"
#include "VyoPainterBase/datatype/LegacyTextRecord.h"
#include "VyoPainterBase/datatype/VYOBezierConfig.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/utils/EdbRecordReads.h"
#include "VyoPainterBase/model/utils/TransMatrix.h"
#include "VyoPainterBase/model/utils/VYOEdbFileHeader.h"

#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace VyoPainterBase {

namespace {

// Magic length and magic, version: where a version-40 header starts.
constexpr int kVersion40HeaderAt = 10;
// From the file's start to the skin block, without the version text.
constexpr int kVersion40SkinAt = 53;
// Type, length, format byte, stored id, reserved, z, lock flags, rotation
// and two reserved doubles.
constexpr int kVersion40RecordPrefix = 62;
constexpr int kVersion40PointBytes = 16;
constexpr int kVersion40PressurePointBytes = 24;
// Longer point lists of strokes and shapes are skipped.
constexpr quint32 kVersion40MostPoints = 65535;
constexpr int kVersion30PointBytes = 16;
constexpr int kVersion30PressurePointBytes = 24;
// No page size is read from these files, so fixed sizes turn their fractions into board units.
constexpr double kVersion30PageWidth = 1280.0;
constexpr double kVersion30PageHeight = 590.0;
// Used when the file states 0 pages: the height is then 50 times 590, which is 29500.
constexpr quint16 kVersion30DefaultPages = 50;

bool isPointKind40(int type)
{
    switch (type) {
    case ItemTypeTraceLine:
    case ItemTypeRectangle:
    case ItemTypeCircle:
    case ItemTypeEllipse:
    case ItemTypeSimpleLine:
    case ItemTypeTriangle:
    case ItemTypeTaskGood:
        return true;
    default:
        return false;
    }
}

// Unlike isPointKind40 this includes the pressure line: its larger point size is chosen after the
// test.
bool isPointKind30(int type)
{
    return type == ItemTypeTraceLine || type == ItemTypeRectangle || type == ItemTypeCircle
        || type == ItemTypeEllipse || type == ItemTypeSimpleLine || type == ItemTypeTriangle
        || type == ItemTypePressureLine;
}

// The point blocks of versions 20 and 30 are little-endian although the stream around them is read
// big-endian. qFromLittleEndian accepts an unaligned address, and memcpy turns the bits into a
// double without breaking the aliasing rules.
double leDouble(const char *bytes)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The full stored width goes into the smoothing, while the callers pass only its low byte as the
// stroke's width.
BezierStrokeParam smoothingOf(quint32 penWidth, bool pressure)
{
    BezierStrokeParam smoothing = BezierStrokeParam::fromBezierConfig(createBezierConfig(int(penWidth), pressure, 0));
    smoothing.setPenWidth(double(penWidth));
    return smoothing;
}

// A picture's stored scale: a size stored scaled is divided by it.
bool isScale(double scale)
{
    return std::isfinite(scale) && scale > 0;
}

// NaN or an infinity becomes 0, so that a bad angle does not cost the item.
float finiteRotation(double rotation)
{
    return std::isfinite(rotation) ? float(rotation) : 0.0f;
}

} // namespace

// The record's place in the file, type and length bytes included; the bytes themselves are not
// copied.
struct EdbOlderBodies::Record40
{
    quint8 type = 0;
    int offset = 0;
    int length = 0;
};

// head.type tells which of the three bodies was read; the others keep their defaults.
struct EdbOlderBodies::Record30
{
    LegacyItemHead head;
    LegacyBlockRecord points;
    LegacyTextRecord text;
    LegacyPictureRecord picture;
};

EdbOlderBodies::EdbOlderBodies(QPointer<BoardControl> controller, EdbCommandBuilder &builder)
    : m_controller(std::move(controller))
    , m_builder(builder)
{
}

// y spans the pages stacked on each other, x a single page. In a version 30 file of two pages the
// fractions (0.5, 0.5) give (640, 590) before the offset, as the extent is 2 times 590. The page
// size and offset members must be set first.
QPointF EdbOlderBodies::toBoard(double x, double y) const
{
    return QPointF(x * m_pageWidth + m_dx, y * m_extent + m_dy);
}

QPointF EdbOlderBodies::toBoardSize(double x, double y) const
{
    return QPointF(x * m_pageWidth, y * m_extent);
}

// Runs once for a record before anything is built from it, so a record that yields no commands
// still uses up ids and a z value, and itemIds holds its id too. The controller must exist.
void EdbOlderBodies::takeIds(VyoXUuid &itemId, VyoXUuid &commandId, int &z, QList<VyoXUuid> &itemIds)
{
    itemId = m_controller->createItemId();
    commandId = m_controller->createCommandId();
    z = m_controller->nextTopZValue();
    itemIds.append(itemId);
}

void EdbOlderBodies::markUnread()
{
    ++m_unread;
    m_damaged = true;
}

// Finds the skin's rotation without a controller and without building. It steps through the same
// header fields as convertEdb40Data, so a change of the layout has to be made in both. Whatever
// cannot be read gives 0.
int EdbOlderBodies::skinAngle40(const QByteArray &file)
{
    QDataStream in(file);
    in.setByteOrder(QDataStream::BigEndian);
    in.device()->seek(kVersion40HeaderAt);
    quint16 pages = 0;
    quint32 items = 0, reserved = 0, versionLength = 0, skinLength = 0;
    double height = 0, width = 0;
    quint8 headerByte = 0;
    quint64 saveTime = 0;
    in >> pages >> items >> height >> width >> reserved >> headerByte >> versionLength;
    // QDataStream writes a null byte array as the length 0xFFFFFFFF with no bytes after it, so
    // that value counts as 0.
    const qint64 versionBytes = versionLength == 0xFFFFFFFFu ? 0 : qint64(versionLength);
    in.skipRawData(int(qMin<qint64>(versionBytes, file.size())));
    in >> saveTime >> skinLength;
    // Written as negations so that NaN, for which each comparison is false, is refused too.
    if (in.status() != QDataStream::Ok || !(height > 0) || !(width > 0)) {
        qInfo() << "unsuppored edb,version error";
        return 0;
    }
    // 53 is the 10 bytes before the header plus 43 bytes of fixed fields: 2 + 4 + 8 + 8 + 4 + 1 +
    // 4 + 8 + 4. A version text of 5 bytes puts the skin at 58.
    const qint64 skinAt = kVersion40SkinAt + versionBytes;
    if (qint64(skinLength) > file.size() - skinAt) {
        qInfo() << "unsupported ebd item,abort loading";
        return 0;
    }
    if (skinLength == 0)
        return 0;
    VYOEdbFileHeader header;
    header.decodeSkinInfo(file.mid(int(skinAt), int(skinLength)));
    return header.getSkinRotateAngle();
}

// Expects in to stand at the header, behind the version, while file is the whole file, because
// records are found by offsets from its start. False means either a refusal, with nothing added,
// or a partial reading whose commands are in the list.
bool EdbOlderBodies::convertEdb40Data(EdbCommands &commands, const QByteArray &file, QDataStream &in,
                                      const TransMatrix &transform, QList<VyoXUuid> &itemIds,
                                      QMap<VyoXUuid, VyoXUuid> &pendingPictures, VYOEdbFileHeader &header,
                                      EdbPictures &pictures)
{
    if (!m_controller)
        return false;
    quint16 pages = 0;
    quint32 items = 0, reserved = 0, skinLength = 0;
    double height = 0, width = 0;
    quint8 headerByte = 0;
    quint64 saveTime = 0;
    in >> pages >> items >> height >> width >> reserved >> headerByte;
    ByteBlock appVersion;
    in >> appVersion >> saveTime >> skinLength;
    if (in.status() != QDataStream::Ok || !VYOEdbFileHeader::isPageLayout(width, height, pages)) {
        qInfo() << "unsuppored edb,version error";
        return false;
    }
    const qint64 skinAt = kVersion40SkinAt + appVersion.length();
    if (qint64(skinLength) > file.size() - skinAt) {
        qWarning() << "unsupported ebd item,abort loading";
        return false;
    }

    // The records and the points they can hold, counted first; a record that
    // cannot be one ends the reading there.
    QVector<Record40> records;
    bool whole = true;
    qint64 points = 0;
    qint64 offset = skinAt + skinLength;
    // The stated item count is just an upper limit: the loop ends as soon as the bytes cannot hold
    // another record.
    for (quint32 index = 0; index < items; ++index) {
        const qint64 left = file.size() - offset;
        // The length stands in the four bytes behind the type and counts the record from its type
        // byte. With fewer than 5 bytes left it is taken as 0, which the next check refuses. The
        // minimum of 62 also makes the offset advance on each pass.
        const quint32 length = left >= 5 ? qFromBigEndian<quint32>(file.constData() + offset + 1) : 0;
        if (length < quint32(kVersion40RecordPrefix) || qint64(length) > left) {
            qWarning() << "unsupported ebd item,abort loading";
            whole = false;
            break;
        }
        const quint8 type = quint8(file.at(int(offset)));
        // Gives an upper estimate of the points without reading the record's own count: 222 bytes
        // leave a payload of 160, room for 10 points of 16 bytes. The other fields of the payload
        // are counted in as well.
        const int payload = int(length) - kVersion40RecordPrefix;
        if (isPointKind40(type))
            points += payload / kVersion40PointBytes;
        else if (type == ItemTypePressureLine)
            points += payload / kVersion40PressurePointBytes;
        records.append({type, int(offset), int(length)});
        offset += length;
        if (records.size() > VyoDrawingDefaults::kMaxFileRecords || points > VyoDrawingDefaults::kMaxFilePoints) {
            qWarning() << "edb version 40 refused: more records or points than a board opens";
            return false;
        }
    }

    header.setPageCount(pages);
    // Ten stated items of which seven could be found are reported as seven.
    header.setItemCount(int(qMin<quint32>(items, quint32(records.size()))));
    header.setPageHeight(height);
    header.setPageWidth(width);
    header.setHeaderByte(headerByte);
    header.setAppVersion(appVersion.bytes);
    header.setSaveTime(qint64(saveTime));
    m_pageWidth = width;
    m_extent = height * pages;
    m_dx = transform.dx;
    m_dy = transform.dy;
    // Results of an earlier decoding by this object would otherwise carry over.
    m_damaged = false;
    m_unread = 0;
    commands.reserve(commands.size() + 3 * records.size() + 1);
    if (skinLength != 0) {
        // The present skin is removed before the new one is appended, and the skin command
        // precedes those of the items.
        m_controller->removeSkinItem();
        header.decodeSkinInfo(file.mid(int(skinAt), int(skinLength)));
        commands.append(m_builder.createSkinCmd(header, m_controller->createCommandId()));
    }
    for (const Record40 &record : qAsConst(records))
        build40(record, file, commands, itemIds, pendingPictures, pictures);
    return whole && !m_damaged;
}

void EdbOlderBodies::build40(const Record40 &record, const QByteArray &bytes, EdbCommands &commands,
                             QList<VyoXUuid> &itemIds, QMap<VyoXUuid, VyoXUuid> &pendingPictures,
                             EdbPictures &pictures)
{
    // The stream sees only this record, from behind its type and length, so a wrong count cannot
    // read into the next one. fromRawData copies nothing: bytes must outlive the stream, which
    // ends with this function.
    QDataStream in(QByteArray::fromRawData(bytes.constData() + record.offset + 5, record.length - 5));
    in.setByteOrder(QDataStream::BigEndian);
    quint8 format = 0;
    // Read to move the stream on; the item gets a fresh id and z from takeIds instead.
    quint64 storedId[3] = {0, 0, 0};
    qint32 storedZ = 0;
    quint32 lockFlags = 0;
    double rotation = 0, reserved = 0;
    in >> format >> storedId[0] >> storedId[1] >> storedId[2] >> storedZ >> lockFlags >> rotation >> reserved
        >> reserved;
    const float turn = finiteRotation(rotation);
    const int type = record.type;
    bool damaged = false;
    // Geometry off any board or a text cut: the item is not the file's.
    bool unreadable = false;
    VyoXUuid itemId, commandId;
    int z = 0;
    takeIds(itemId, commandId, z, itemIds);
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    const auto place = [this](double x, double y) { return toBoard(x, y); };
    EdbCommands built;
    quint32 penWidth = 0, colour = 0, fill = 0, count = 0;
    switch (type) {
    case ItemTypeTraceLine:
    case ItemTypeRectangle:
    case ItemTypeCircle:
    case ItemTypeEllipse:
    case ItemTypeTriangle:
    case ItemTypeSimpleLine: {
        in >> penWidth >> colour;
        const QVector<qreal> dash = EdbRecordReads::dash(in, damaged);
        in >> count;
        if (count > kVersion40MostPoints) {
            unreadable = true;
            break;
        }
        count = quint32(EdbRecordReads::boundedCount(in, count, kVersion40PointBytes, damaged));
        const auto readPoint = [&in](int, double &x, double &y) { in >> x >> y; };
        const QVector<VyoXTabletPoint> samples = EdbSampleLoop::positions<double>(
            int(count), readPoint, place, now, type == ItemTypeTraceLine, unreadable);
        // The fill colour is stored behind the points, so it can only be read now; for trace lines
        // and straight lines none is read, and fill stays 0.
        if (type != ItemTypeTraceLine && type != ItemTypeSimpleLine)
            in >> fill;
        // A trace line becomes a smoothed stroke under commandId; buildShapeCommands creates its
        // own command ids and does not take this one.
        if (type == ItemTypeTraceLine)
            built = m_builder.buildSmoothStrokeCommands(itemId, commandId, type, samples, z, int(penWidth & 0xFF),
                                                        RgbaColor::fromPacked(colour), dash,
                                                        smoothingOf(penWidth, false), turn, lockFlags);
        else
            built = m_builder.buildShapeCommands(itemId, type, samples, z, int(penWidth & 0xFF),
                                                 RgbaColor::fromPacked(colour), RgbaColor::fromPacked(fill), dash,
                                                 turn, lockFlags);
        break;
    }
    case ItemTypePressureLine: {
        in >> penWidth >> colour >> count;
        count = quint32(EdbRecordReads::boundedCount(in, count, kVersion40PressurePointBytes, damaged));
        const auto readPoint = [&in](int, double &x, double &y, double &pressure) { in >> x >> y >> pressure; };
        const QVector<VyoXTabletPoint> samples =
            EdbSampleLoop::pressures<double>(int(count), readPoint, place, unreadable);
        // The last sample alone decides whether the smoothing is set up for pressure.
        const bool pressure = !samples.isEmpty() && samples.last().pressure() > 0;
        built = m_builder.buildSmoothStrokeCommands(itemId, commandId, type, samples, z, int(penWidth & 0xFF),
                                                    RgbaColor::fromPacked(colour), {},
                                                    smoothingOf(penWidth, pressure), turn, lockFlags);
        break;
    }
    case ItemTypeText: {
        double x = 0, y = 0, ignored = 0;
        quint32 fontSize = 0;
        ByteBlock text;
        in >> x >> y >> fontSize >> colour >> ignored >> text;
        if (!EdbRecordReads::isFraction(x) || !EdbRecordReads::isFraction(y)) {
            unreadable = true;
            break;
        }
        built = m_builder.buildTextCommands(itemId, commandId, toBoard(x, y), z, int(fontSize & 0xFF),
                                            RgbaColor::fromPacked(colour),
                                            ItemDataText::boundedUtf8(text.bytes, &unreadable), turn, lockFlags);
        break;
    }
    case ItemTypePixmap: {
        double x = 0, y = 0, w = 0, h = 0;
        quint8 first = 0;
        EdbPictureRecord picture;
        ByteBlock data;
        in >> x >> y >> w >> h >> first >> picture.kind >> data;
        // The stream status is tested here and not just at the end, because a cut picture must not
        // reach the builder, which hands its bytes on to the pixmap manager.
        if (!EdbRecordReads::isFraction(x) || !EdbRecordReads::isFraction(y) || !EdbRecordReads::isFraction(w) || !EdbRecordReads::isFraction(h) || in.status() != QDataStream::Ok) {
            unreadable = true;
            break;
        }
        picture.itemId = itemId;
        picture.commandId = commandId;
        picture.z = z;
        picture.lockFlags = lockFlags;
        picture.rotation = turn;
        picture.position = toBoard(x, y);
        picture.size = toBoardSize(w, h);
        picture.data = data.bytes;
        // A refusal by the pixel budget marks the item as unread; the records after it are still
        // built.
        if (!m_builder.buildPictureCommands(picture, built, pendingPictures, pictures))
            damaged = true;
        break;
    }
    case ItemTypeAudio: {
        double x = 0, y = 0, w = 0, h = 0;
        quint32 value = 0;
        quint8 first = 0, second = 0;
        ByteBlock data, source;
        in >> x >> y >> w >> h >> value >> data >> first >> second >> source;
        if (!EdbRecordReads::isFraction(x) || !EdbRecordReads::isFraction(y) || !EdbRecordReads::isFraction(w) || !EdbRecordReads::isFraction(h)) {
            unreadable = true;
            break;
        }
        built = m_builder.buildMediaCommands(itemId, commandId, type, toBoard(x, y), z, toBoardSize(w, h), value,
                                             data.bytes, first, second, source.bytes);
        break;
    }
    default:
        // Kinds this version does not have are skipped by their length.
        break;
    }
    // One test serves the reads above: QDataStream keeps its first error, and later reads deliver
    // zeros.
    const bool cutShort = damaged || in.status() != QDataStream::Ok;
    if (cutShort)
        qInfo() << "edb item of type" << type << "holds counts beyond its record";
    if (cutShort || unreadable)
        markUnread();
    commands += built;
}

// Records carry no length here, so one that cannot be read ends the first pass; those before it
// are still built and the result is false. A wrong version, too many records or too many points
// add nothing.
bool EdbOlderBodies::convertEdb30Data(EdbCommands &commands, quint16 version, QDataStream &in,
                                      const TransMatrix &transform, QList<VyoXUuid> &itemIds,
                                      QMap<VyoXUuid, VyoXUuid> &pendingPictures, EdbPictures &pictures)
{
    if (version != 20 && version != 30) {
        qWarning() << "unsupported edb, version error!";
        return false;
    }
    if (!m_controller)
        return false;
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    quint16 pages = 0;
    quint32 items = 0;
    in >> pages >> items;
    if (pages == 0)
        pages = kVersion30DefaultPages;
    if (in.status() != QDataStream::Ok || items > quint32(VyoDrawingDefaults::kMaxFileRecords)) {
        qWarning() << "edb version" << version << "refused:" << items << "records, more than a board opens";
        return false;
    }

    // Without record lengths a record is read whole before the next one can
    // be found; all are read before anything is built.
    QVector<Record30> records;
    // The stated count may exceed what the file holds, so the bytes left also limit the room: 1400
    // bytes left reserve at most 100 records.
    records.reserve(int(qMin<qint64>(items, in.device()->bytesAvailable() / 14)));
    bool whole = true;
    qint64 points = 0;
    for (quint32 index = 0; index < items && whole; ++index) {
        Record30 record;
        record.head.read(in, version == 30);
        const int type = record.head.type;
        if (isPointKind30(type)) {
            in >> record.points;
            const int pointBytes = type == ItemTypePressureLine ? kVersion30PressurePointBytes : kVersion30PointBytes;
            // build30 reads the points by address and relies on this test. The product is taken in
            // 64 bits: 300000000 points of 24 bytes are 7200000000, which 32 bits would cut to a
            // smaller number that could pass.
            if (quint64(record.points.data.length()) < quint64(record.points.count) * quint64(pointBytes)) {
                qWarning() << "edb version" << version << "point block shorter than its" << record.points.count
                           << "points";
                whole = false;
                break;
            }
            points += record.points.count;
        } else if (type == ItemTypeText) {
            in >> record.text;
        } else if (type == ItemTypePixmap) {
            in >> record.picture;
        } else {
            // Nothing says how long it is: what follows cannot be found.
            qWarning() << "edb version" << version << "record of type" << type << "cannot be read";
            whole = false;
            break;
        }
        // Tested after each record, since a failed read leaves no way to tell where the next one
        // starts.
        if (in.status() != QDataStream::Ok) {
            qWarning() << "unsupported ebd item,abort loading";
            whole = false;
            break;
        }
        if (points > VyoDrawingDefaults::kMaxFilePoints) {
            qWarning() << "edb version" << version << "refused: more points than a board opens";
            return false;
        }
        records.append(record);
    }

    m_pageWidth = kVersion30PageWidth;
    m_extent = kVersion30PageHeight * pages;
    m_dx = transform.dx;
    m_dy = transform.dy;
    m_damaged = false;
    m_unread = 0;
    commands.reserve(commands.size() + 4 * records.size());
    for (const Record30 &record : qAsConst(records))
        build30(record, version == 30, commands, itemIds, pendingPictures, pictures);
    return whole && !m_damaged;
}

void EdbOlderBodies::build30(const Record30 &record, bool withRotation, EdbCommands &commands,
                             QList<VyoXUuid> &itemIds, QMap<VyoXUuid, VyoXUuid> &pendingPictures,
                             EdbPictures &pictures)
{
    const int type = record.head.type;
    const float turn = withRotation ? finiteRotation(record.head.rotation) : 0.0f;
    const quint32 lockFlags = record.head.lockFlags;
    VyoXUuid itemId, commandId;
    int z = 0;
    takeIds(itemId, commandId, z, itemIds);
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    const LegacyBlockRecord &block = record.points;
    const int penWidth = int(block.first & 0xFF);
    const RgbaColor colour = RgbaColor::fromPacked(quint32(block.second));
    const int pointBytes = type == ItemTypePressureLine ? kVersion30PressurePointBytes : kVersion30PointBytes;
    // Geometry off any board or a text cut: the item is not the file's.
    bool unreadable = false;
    // Every point of the block, mapped; points off the board are dropped.
    QVector<VyoXTabletPoint> samples;
    QPointF kept(0, 0);
    // The kind test keeps texts and pictures out, whose point block was not read.
    for (quint32 point = 0; isPointKind30(type) && point < block.count; ++point) {
        const char *at = block.data.bytes.constData() + qint64(point) * pointBytes;
        const double x = leDouble(at);
        const double y = leDouble(at + 8);
        // A dropped point marks the item as unread, yet the rest of its points are still
        // collected.
        if (!EdbRecordReads::isFraction(x) || !EdbRecordReads::isFraction(y)) {
            unreadable = true;
            continue;
        }
        VyoXTabletPoint sample(toBoard(x, y), now, QPointF());
        if (type == ItemTypePressureLine) {
            // Infinity and NaN are dropped first; what remains is brought into 0 to 1, so 1.7
            // becomes 1.
            const double pressure = leDouble(at + 16);
            if (!std::isfinite(pressure)) {
                unreadable = true;
                continue;
            }
            sample.setPressure(qBound(0.0, pressure, 1.0));
        }
        // QPointF compares fuzzily.
        if (type == ItemTypeTraceLine && sample.pos() == kept)
            continue;
        kept = sample.pos();
        samples.append(sample);
    }
    // A circle or an ellipse is its centre and a point of its rim or box.
    const auto aroundCentre = [&](bool round) -> QVector<VyoXTabletPoint> {
        // Both points must have survived the loop, as centre and rim cannot be told apart with one
        // missing. The empty list makes buildShapeCommands build nothing.
        if (block.count != 2 || samples.size() != 2)
            return {};
        const QPointF centre = samples.at(0).pos();
        const QPointF rim = samples.at(1).pos();
        // With the centre (100, 100) and the other point (130, 140) a circle has the radius 50 and
        // the corners (50, 50) and (150, 150); an ellipse takes 30 and 40 and has the corners (70,
        // 60) and (130, 140).
        const double rx = round ? std::hypot(centre.x() - rim.x(), centre.y() - rim.y()) : std::abs(centre.x() - rim.x());
        const double ry = round ? rx : std::abs(centre.y() - rim.y());
        return {VyoXTabletPoint(centre - QPointF(rx, ry), now, QPointF()),
                VyoXTabletPoint(centre + QPointF(rx, ry), now, QPointF())};
    };
    EdbCommands built;
    switch (type) {
    case ItemTypeTraceLine:
        built = m_builder.buildSmoothStrokeCommands(itemId, commandId, type, samples, z, penWidth, colour, {},
                                                    smoothingOf(block.first, false), turn, lockFlags);
        break;
    case ItemTypePressureLine: {
        const bool pressure = !samples.isEmpty() && samples.last().pressure() > 0;
        built = m_builder.buildSmoothStrokeCommands(itemId, commandId, type, samples, z, penWidth, colour, {},
                                                    smoothingOf(block.first, pressure), turn, lockFlags);
        break;
    }
    case ItemTypeRectangle:
    case ItemTypeSimpleLine:
    case ItemTypeTriangle:
        built = m_builder.buildShapeCommands(itemId, type, samples, z, penWidth, colour, RgbaColor(), {}, turn,
                                             lockFlags);
        break;
    case ItemTypeCircle:
    case ItemTypeEllipse:
        built = m_builder.buildShapeCommands(itemId, type, aroundCentre(type == ItemTypeCircle), z, penWidth, colour,
                                             RgbaColor(), {}, turn, lockFlags);
        break;
    case ItemTypeText: {
        const LegacyTextRecord &text = record.text;
        if (!EdbRecordReads::isFraction(text.x) || !EdbRecordReads::isFraction(text.y)) {
            unreadable = true;
            break;
        }
        built = m_builder.buildTextCommands(itemId, commandId, toBoard(text.x, text.y), z, int(text.valueA & 0xFF),
                                            RgbaColor::fromPacked(quint32(text.valueB)),
                                            ItemDataText::boundedUtf8(text.text.bytes, &unreadable), turn, lockFlags);
        break;
    }
    case ItemTypePixmap: {
        const LegacyPictureRecord &stored = record.picture;
        // The scales are divisors below, so zero, negative and non-finite ones are refused first.
        if (!isScale(stored.xScale) || !isScale(stored.yScale) || !EdbRecordReads::isFraction(stored.width)
            || !EdbRecordReads::isFraction(stored.height)) {
            unreadable = true;
            break;
        }
        // A stored width of 0.25 is 320 on a page of 1280; with a scale of 2 the picture is shown
        // 160 wide. Scales that differ from 1 by at most 0.0001 together are taken as unscaled.
        QPointF size = toBoardSize(stored.width, stored.height);
        // A scaled picture's display size is stored scaled.
        if (std::abs(stored.xScale - 1) + std::abs(stored.yScale - 1) > 0.0001)
            size = QPointF(size.x() / stored.xScale, size.y() / stored.yScale);
        // A very small scale can push the quotient to infinity, hence this second test of the
        // size.
        if (!EdbRecordReads::isFraction(stored.x) || !EdbRecordReads::isFraction(stored.y) || !std::isfinite(size.x()) || !std::isfinite(size.y())) {
            unreadable = true;
            break;
        }
        EdbPictureRecord picture;
        picture.itemId = itemId;
        picture.commandId = commandId;
        picture.z = z;
        picture.lockFlags = lockFlags;
        picture.rotation = turn;
        picture.position = toBoard(stored.x, stored.y);
        picture.size = size;
        picture.data = stored.picture.bytes;
        if (!m_builder.buildPictureCommands(picture, built, pendingPictures, pictures))
            unreadable = true;
        break;
    }
    default:
        break;
    }
    if (unreadable)
        markUnread();
    commands += built;
}

} // namespace VyoPainterBase
