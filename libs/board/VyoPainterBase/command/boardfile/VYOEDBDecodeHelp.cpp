/*
 * Turns the bytes of a board file into drawing commands, either by reading the version-50 body
 * here or by handing older bodies, upgraded in memory, to EdbOlderBodies. decode examines the
 * container first, then takes one of the two paths. The version-50 path checks the body header,
 * scans the records once to count them and collect group members, and builds commands in a second
 * pass. The per-body members (page size, transform, builder, index maps, unread count) are set at
 * the start of that path and read by the record readers, so those cannot run on their own.
 */
#include "VYOEDBDecodeHelp.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandShapeInfo.h"
#include "VyoPainterBase/command/CommandSkinImage.h"
#include "VyoPainterBase/command/boardfile/EdbSampleLoop.h"
#include "VyoPainterBase/datatype/ByteBlock.h"
#include "VyoPainterBase/datatype/EdbVersionHeader.h"
#include "VyoPainterBase/datatype/VYOBezierConfig.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/transedb/edbconvert/EdbV13Converter.h"
#include "VyoPainterBase/model/transedb/edbconvert/EdbV15Converter.h"
#include "VyoPainterBase/command/boardfile/EdbOlderBodies.h"
#include "VyoPainterBase/model/utils/EdbRecordReads.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTransform>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace VyoPainterBase {

namespace {

// Record prefix: type, length, format byte, index, z, lock flags, rotation,
// two reserved floats.
constexpr int kEdbRecordPrefix = 28;
// A point is two 4-byte floats, x and y; a pressure point adds a third float for the pressure.
constexpr int kEdbPointBytes = 8;
constexpr int kEdbPressurePointBytes = 12;

// The most points a record's payload can hold: what its bytes leave after
// the fields before the point list.
qint64 edbPointsAtMost(quint8 type, quint32 payload)
{
    // Integer division drops an incomplete last point: a trace line with a payload of 100 bytes
    // counts as 12 points at most. Fields before the points are not subtracted, so the answer is
    // an upper bound. Types outside the list add nothing to the total.
    switch (type) {
    case ItemTypePressureLine:
        return payload / kEdbPressurePointBytes;
    case ItemTypeTraceLine:
    case ItemTypeRectangle:
    case ItemTypeCircle:
    case ItemTypeEllipse:
    case ItemTypeTriangle:
    case ItemTypeSimpleLine:
    case ItemTypeChalk:
    case ItemTypeMarkpen:
    case ItemTypeTaskGood:
    case ItemTypePolyline:
        return payload / kEdbPointBytes;
    default:
        return 0;
    }
}

// count big-endian floats; the caller bounded count by the bytes left.
QByteArray edbRawFloats(QDataStream &in, int count)
{
    // The buffer starts uninitialised because the read overwrites it. A short read zeroes all of
    // it, so callers get zeros and no leftover memory.
    QByteArray raw(count * 4, Qt::Uninitialized);
    if (in.readRawData(raw.data(), raw.size()) != raw.size())
        raw.fill('\0');
    return raw;
}

// Index counts floats, not bytes, and the caller keeps it inside raw. The bytes 3F 80 00 00 become
// the word 0x3F800000 and then 1.0. The copy through memcpy reinterprets the bits without breaking
// the aliasing rules.
float edbFloatAt(const QByteArray &raw, int index)
{
    const quint32 bits = qFromBigEndian<quint32>(raw.constData() + index * 4);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

} // namespace

VYOEDBDecodeHelp::VYOEDBDecodeHelp(QPointer<BoardControl> controller)
    : m_controller(std::move(controller))
{
}

// The prefix of one record and the ids it is given.
struct VYOEDBDecodeHelp::Record
{
    quint8 type = 0;
    // The file's own number for the record; shape groups name their members by it.
    quint16 index = 0;
    int z = 0;
    quint32 lockFlags = 0;
    // Finite once the prefix has been read: convertEdb50Data replaces any other value with 0.
    float rotation = 0.0f;
    // Fresh from the board for this decoding, not stored in the file.
    VyoXUuid itemId;
    VyoXUuid commandId;
};

// Null when the board is gone or has no interface manager, so callers check the answer before use.
VyoMix *VYOEDBDecodeHelp::hostHook() const
{
    if (!m_controller)
        return nullptr;
    const QPointer<VyoInterfaceMngr> services = m_controller->getInterfaceMngr();
    return services ? services->getMixMngr() : nullptr;
}

// Sorts a file into three cases. Older means the start was not recognised as version 50 and the
// older path may try it; Refused means it was recognised but its body cannot be had, and refusal,
// when given, says why. The body is filled for Version50 and is empty in the other two cases.
VYOEDBDecodeHelp::Container VYOEDBDecodeHelp::examineContainer(const QByteArray &file, QByteArray &body,
                                                               QString *refusal) const
{
    body.clear();
    QDataStream in(file);
    in.setByteOrder(QDataStream::BigEndian);
    // readBytes refuses a length beyond the bytes there are, so the body
    // start below lies inside the file.
    char *magic = nullptr;
    uint magicLength = 0;
    in.readBytes(magic, magicLength);
    // The text ends at the first zero byte, so a magic stored with its terminator or padding still
    // compares equal.
    const QByteArray magicText = magic ? QByteArray(magic, int(qstrnlen(magic, magicLength))) : QByteArray();
    // readBytes allocates the buffer with new[] and leaves its release to the caller; deleting
    // null is harmless when nothing was read.
    delete[] magic;
    quint16 version = 0;
    in >> version;
    // An unreadable start counts as Older too, because the oldest formats need not begin with this
    // magic at all.
    if (in.status() != QDataStream::Ok || magicText != EdbWriter::kMagic || version < EdbWriter::kWrittenVersion)
        return Container::Older;
    quint8 compressed = 0;
    in >> compressed;
    if (in.status() != QDataStream::Ok) {
        if (refusal)
            *refusal = QStringLiteral("the container ends before its body");
        return Container::Refused;
    }
    // The body starts behind the magic field, whose length the file itself gives, and behind the
    // version and the compression flag.
    QByteArray stored = file.mid(EdbWriter::kMagicFieldSize + int(magicLength) + EdbWriter::kVersionAndFlagSize);
    if (compressed == 0) {
        body = stored;
        return Container::Version50;
    }
    VyoMix *mix = hostHook();
    if (!mix) {
        qInfo() << "VyoMix interface is null";
        if (refusal)
            *refusal = QStringLiteral("a compressed body and no host hook to inflate it");
        return Container::Refused;
    }
    body = mix->GZipUnCompress(stored);
    // An empty result is taken as a failure to inflate, so a compressed body that holds nothing is
    // refused as well.
    if (body.isEmpty()) {
        if (refusal)
            *refusal = QStringLiteral("the compressed body does not inflate");
        return Container::Refused;
    }
    return Container::Version50;
}

// Looks at the container alone: true does not mean that the body header or the records can be
// read.
bool VYOEDBDecodeHelp::checkHeader(const QByteArray &file, QByteArray &body) const
{
    return examineContainer(file, body) == Container::Version50;
}

// Reads everything into locals and sets header only after all checks have passed, so a refused
// body leaves it as it was. On success recordsOffset is where the first record starts, just behind
// the skin block.
VYOEDBDecodeHelp::BodyHeader VYOEDBDecodeHelp::readBodyHeader(const QByteArray &body, VYOEdbFileHeader &header)
{
    BodyHeader result;
    QDataStream in(body);
    in.setByteOrder(QDataStream::BigEndian);
    // Without this QDataStream would read eight bytes for each float, and every later field would
    // be read from the wrong place.
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    quint16 pageCount = 0;
    quint16 itemCount = 0;
    float pageHeight = 0;
    float pageWidth = 0;
    quint8 headerByte = 0;
    QByteArray appVersion;
    qint64 saveTime = 0;
    quint32 color = 0;
    quint32 skinLength = 0;
    in >> pageCount >> itemCount >> pageHeight >> pageWidth >> headerByte >> appVersion >> saveTime >> color
        >> skinLength;
    if (in.status() != QDataStream::Ok) {
        result.refusal = QStringLiteral("the body header runs past the body");
        return result;
    }
    // Every stored coordinate is a fraction of these.
    if (!VYOEdbFileHeader::isPageLayout(pageWidth, pageHeight, pageCount)) {
        result.refusal = QStringLiteral("page count %1 of %2 x %3").arg(pageCount).arg(pageWidth).arg(pageHeight);
        return result;
    }
    const qint64 skinStart = in.device()->pos();
    // The position never exceeds the body size, so the difference cannot go negative before it is
    // made unsigned. Passing this check also keeps the int conversions of the skin length and the
    // records offset in range.
    if (skinLength > quint64(body.size() - skinStart)) {
        qInfo() << "unsupported ebd item,abort loading";
        result.refusal = QStringLiteral("a skin block of %1 bytes past the body").arg(skinLength);
        return result;
    }
    header.setPageCount(pageCount);
    header.setItemCount(itemCount);
    header.setPageHeight(pageHeight);
    header.setPageWidth(pageWidth);
    header.setHeaderByte(headerByte);
    header.setAppVersion(appVersion);
    header.setSaveTime(saveTime);
    header.setHeaderColor(RgbaColor::fromPacked(color));
    header.decodeSkinInfo(body.mid(int(skinStart), int(skinLength)));
    result.valid = true;
    result.recordsOffset = int(skinStart + skinLength);
    return result;
}

// Reads the angle without building any command. Answers 0 for a refused file, an unreadable body
// header and an older file that is not version 40 after the upgrade.
int VYOEDBDecodeHelp::getSkinImageAngle(QByteArray &file) const
{
    QByteArray body;
    switch (examineContainer(file, body)) {
    case Container::Version50: {
        VYOEdbFileHeader header;
        return readBodyHeader(body, header).valid ? header.getSkinRotateAngle() : 0;
    }
    case Container::Older: {
        const QByteArray older = upgradeLegacy(file);
        return versionOf(older) == 40 ? EdbOlderBodies::skinAngle40(older) : 0;
    }
    case Container::Refused:
        break;
    }
    return 0;
}

// Answers 0 when the magic or the version cannot be read, which matches no version the callers ask
// for.
quint16 VYOEDBDecodeHelp::versionOf(const QByteArray &file)
{
    QDataStream in(file);
    in.setByteOrder(QDataStream::BigEndian);
    ByteBlock magic;
    quint16 version = 0;
    in >> magic >> version;
    return in.status() == QDataStream::Ok ? version : 0;
}

// Returns a file the older readers take as it stands, or a converted copy. The unread count starts
// at 0 and is handed to the version-13 converter alone.
QByteArray VYOEDBDecodeHelp::upgradeLegacy(const QByteArray &file, int *unread)
{
    if (unread)
        *unread = 0;
    QDataStream in(file);
    in.setByteOrder(QDataStream::BigEndian);
    EdbVersionHeader head;
    in >> head;
    if (in.status() == QDataStream::Ok) {
        const bool edb = qstrncmp(head.tag.data(), EdbWriter::kMagic, 4) == 0;
        // Version 40 passes whatever its tag; the others need the magic. So a tagged version 20 is
        // returned unchanged, while version 20 under another tag, or a tagged 25, goes on to the
        // converter at the end.
        if (head.version == 40 || (edb && (head.version >= 30 || head.version == 20)))
            return file;
        if (edb && head.version == 15)
            return EdbV15Converter::convert(file);
    }
    // Last resort for whatever was not matched above, including a file whose head could not be
    // read.
    return EdbV13Converter::convert(file, unread);
}

// ---- decoding into commands ----

bool VYOEDBDecodeHelp::decode(EdbCommands &commands, const QByteArray &file, const TransMatrix &transform,
                              QList<VyoXUuid> &itemIds, QMap<VyoXUuid, VyoXUuid> &pendingPictures,
                              VYOEdbFileHeader &header, EdbPictures &pictures)
{
    m_unread = 0;
    // Without the controller items get neither ids nor names.
    if (!m_controller) {
        qInfo() << "edb decode without a board, refused";
        return false;
    }
    QByteArray body;
    QString refusal;
    // The refusal text is filled only for a refused container, and is logged behind the switch.
    switch (examineContainer(file, body, &refusal)) {
    case Container::Version50:
        return convertEdb50Data(commands, body, transform, itemIds, pendingPictures, header, pictures);
    case Container::Older: {
        // Upgraded in memory only: the file is never written.
        int legacyUnread = 0;
        const QByteArray older = upgradeLegacy(file, &legacyUnread);
        QDataStream in(older);
        in.setByteOrder(QDataStream::BigEndian);
        // Reading the magic and the version again, now from the upgraded bytes, leaves the stream
        // just behind the version field, where both older readers expect it.
        ByteBlock magic;
        quint16 version = 0;
        in >> magic >> version;
        // A new builder for each decoding. It has to exist before bodies, which keeps a reference
        // to it.
        m_builder = std::make_unique<EdbCommandBuilder>(m_controller, m_deferPictureStages);
        EdbOlderBodies bodies(m_controller, *m_builder);
        const bool whole =
            version == 40
                ? bodies.convertEdb40Data(commands, older, in, transform, itemIds, pendingPictures, header, pictures)
                : bodies.convertEdb30Data(commands, version, in, transform, itemIds, pendingPictures, pictures);
        // Records lost in the legacy conversion count as well, so decode answers false for them
        // even when the converted body itself was read whole.
        m_unread = bodies.unreadItems() + legacyUnread;
        logUnread(m_unread);
        return whole && m_unread == 0;
    }
    case Container::Refused:
        break;
    }
    qInfo() << "edb file refused:" << refusal;
    return false;
}

// Two passes over the records: the first counts and collects, the second builds. A refused header
// or too many records leaves commands and header untouched. After that, false means that the board
// was read in part and commands holds what could be built.
bool VYOEDBDecodeHelp::convertEdb50Data(EdbCommands &commands, const QByteArray &body, const TransMatrix &transform,
                                        QList<VyoXUuid> &itemIds, QMap<VyoXUuid, VyoXUuid> &pendingPictures,
                                        VYOEdbFileHeader &header, EdbPictures &pictures)
{
    if (!m_controller)
        return false;
    // Filled in place of the caller's header, which is replaced only once the body has passed the
    // size limits.
    VYOEdbFileHeader read;
    const BodyHeader front = readBodyHeader(body, read);
    if (!front.valid) {
        qInfo() << "edb body refused:" << front.refusal;
        return false;
    }
    m_pageWidth = read.getPageWidth();
    // A stored y is a fraction of all pages stacked together, not of one: 50 pages of 590 give an
    // extent of 29500.
    m_extent = read.getPageHeight() * read.getPageCount();
    m_transform = transform;
    m_builder = std::make_unique<EdbCommandBuilder>(m_controller, m_deferPictureStages);
    // State of the previous body. Left in place, its indexes would be taken for records of this
    // one.
    m_recordIds.clear();
    m_groupMembers.clear();
    m_groupRecords.clear();
    m_claimedMembers.clear();
    m_groupRefusalLogged = false;
    m_partial = false;
    m_unread = 0;

    // The members of recognised shapes are drawn as they are: converting
    // them again would add a group on every load. The records are counted
    // before anything is built.
    int records = 0;
    qint64 points = 0;
    // Walks the same records as the second pass, under the same length rules. A tail shorter than
    // a prefix ends the count here and is reported as partial by the second pass.
    for (int offset = front.recordsOffset; body.size() - offset >= kEdbRecordPrefix; ++records) {
        const quint8 type = quint8(body.at(offset));
        const quint32 length = qFromBigEndian<quint32>(body.constData() + offset + 1);
        // The stored length includes the prefix. The lower bound also keeps the walk moving, since
        // a length of 0 would never advance the offset.
        if (length < quint32(kEdbRecordPrefix) || length > quint32(body.size() - offset))
            break;
        // A trace line of length 1028 leaves 1000 bytes behind its prefix and so adds 125 points.
        points += edbPointsAtMost(type, length - kEdbRecordPrefix);
        // Member indexes are gathered ahead because a shape may come before the group that names
        // it, and readRecord must already know then whether to draw it as a plain stroke.
        if (type == ItemTypeShapeGroup) {
            QDataStream in(QByteArray::fromRawData(body.constData() + offset, int(length)));
            in.setByteOrder(QDataStream::BigEndian);
            // Lands on the key count at byte 60 (28 + 2 + 20 + 2 + 8). These widths follow the
            // field order in readShapeGroup, and both places must change together.
            in.skipRawData(kEdbRecordPrefix + 2 + 5 * 4 + 2 + 8);
            quint8 keys = 0;
            in >> keys;
            // A key point takes nine bytes, a kind byte and two floats, so three keys skip 27.
            in.skipRawData(keys * 9);
            quint16 members = 0;
            in >> members;
            // The status check ends the loop at the first index that lies beyond the record,
            // however large the stored count is.
            for (int member = 0; member < members && in.status() == QDataStream::Ok; ++member) {
                quint16 index = 0;
                in >> index;
                if (in.status() == QDataStream::Ok)
                    m_groupMembers.insert(index);
            }
        }
        offset += int(length);
    }
    // The points are what the payloads could hold, not the counts they state, so the limit holds
    // before any point list is trusted.
    if (records > VyoDrawingDefaults::kMaxFileRecords || points > VyoDrawingDefaults::kMaxFilePoints) {
        qWarning() << "edb body refused:" << records << "records of up to" << points << "points, more than the"
                   << VyoDrawingDefaults::kMaxFileRecords << "and" << VyoDrawingDefaults::kMaxFilePoints
                   << "a board opens";
        return false;
    }
    header = read;
    // Room for growth only; the one extra place is for the skin command.
    commands.reserve(commands.size() + 3 * records + 1);
    // The board's present skin item goes before the new one is queued. A file without a skin
    // leaves the board's skin alone.
    if (read.hasSkin()) {
        m_controller->removeSkinItem();
        commands.append(m_builder->createSkinCmd(read, m_controller->createCommandId()));
    }

    int offset = front.recordsOffset;
    while (offset < body.size()) {
        const int left = body.size() - offset;
        // The type byte and the length take five bytes. With fewer left the length becomes 0 and
        // fails the next check.
        quint32 length = left >= 5 ? qFromBigEndian<quint32>(body.constData() + offset + 1) : 0;
        if (length < quint32(kEdbRecordPrefix) || length > quint32(left)) {
            qWarning() << "unsupported ebd item,abort loading";
            m_partial = true;
            break;
        }
        // The stream sees this record alone, so a bad count inside it cannot read into the next
        // one. The bytes are not copied; body has to outlive the stream.
        QDataStream in(QByteArray::fromRawData(body.constData() + offset, int(length)));
        in.setByteOrder(QDataStream::BigEndian);
        in.setFloatingPointPrecision(QDataStream::SinglePrecision);
        Record record;
        quint8 format = 0;
        qint32 storedZ = 0;
        float reserved = 0.0f;
        in >> record.type >> length >> format >> record.index >> storedZ >> record.lockFlags >> record.rotation
            >> reserved >> reserved;
        // A rotation that is not a number, or is infinite, is dropped and the item is kept; this
        // alone does not count as unread.
        if (!std::isfinite(record.rotation))
            record.rotation = 0.0f;
        // The stored z is read only to get past it. Records take their z from the board in file
        // order.
        record.z = m_controller->nextTopZValue();
        record.itemId = m_controller->createItemId();
        record.commandId = m_controller->createCommandId();
        // Registered before the record is read, so a group can look up records up to and including
        // itself, but none behind it.
        m_recordIds.insert(record.index, record.itemId);
        // Added whether or not commands follow, so the list may name items for which nothing was
        // built.
        itemIds.append(record.itemId);
        readRecord(in, record, commands, pendingPictures, pictures);
        // Advances by the stored length, not by what was read, so a skipped or half-read record
        // does not shift the next one.
        offset += int(length);
    }
    logUnread(m_unread);
    return !m_partial;
}

void VYOEDBDecodeHelp::logUnread(int unread)
{
    if (unread > 0)
        qWarning() << "edb:" << unread << "items could not be read whole; the board is read in part";
}

// Counts the record and makes the whole reading partial. A body that breaks off sets m_partial
// alone, without adding to the count.
void VYOEDBDecodeHelp::markUnread()
{
    ++m_unread;
    m_partial = true;
}

// Fractions become board units and are then moved by the transform. On pages 1280 wide with an
// extent of 29500, (0.25, 0.5) gives (320, 14750) before the offset.
QPointF VYOEDBDecodeHelp::toBoard(float x, float y) const
{
    return QPointF(x * m_pageWidth + m_transform.dx, y * m_extent + m_transform.dy);
}

// For sizes and relative points: the transform's offset moves positions and must not be added to a
// length.
QPointF VYOEDBDecodeHelp::toBoardSize(float x, float y) const
{
    return QPointF(x * m_pageWidth, y * m_extent);
}

// Groups and pictures have readers of their own that append to commands directly. The other kinds
// collect in built, which is appended at the end together with one check of the two flags, so a
// record is counted at most once.
void VYOEDBDecodeHelp::readRecord(QDataStream &in, const Record &record, EdbCommands &commands,
                                  QMap<VyoXUuid, VyoXUuid> &pendingPictures, EdbPictures &pictures)
{
    const int type = record.type;
    if (type == ItemTypeShapeGroup) {
        readShapeGroup(in, record, commands);
        return;
    }
    if (type == ItemTypePixmap) {
        readPicture(in, record, commands, pendingPictures, pictures);
        return;
    }
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    quint8 width = 0;
    quint32 colourWord = 0;
    quint32 fillWord = 0;
    // Set when a count or length inside the record reaches beyond its bytes; the part that fits is
    // still used.
    bool damaged = false;
    // Geometry off any board or a text cut: the item is not the file's.
    bool unreadable = false;
    const auto place = [this](float x, float y) { return toBoard(x, y); };
    // Has to run exactly where the point list starts, since it moves the stream past it.
    auto readPoints = [&](bool dropRepeats) {
        quint16 count = 0;
        in >> count;
        const int points = EdbRecordReads::boundedCount(in, count, kEdbPointBytes, damaged);
        // Read at once: a stream read per float costs more than the rest.
        const QByteArray raw = edbRawFloats(in, points * 2);
        // Two floats a point: point 3 is made of floats 6 and 7.
        const auto readPoint = [&raw](int point, float &x, float &y) {
            x = edbFloatAt(raw, point * 2);
            y = edbFloatAt(raw, point * 2 + 1);
        };
        return EdbSampleLoop::positions<float>(points, readPoint, place, now, dropRepeats, unreadable);
    };
    // Call it after the points, for the parameters lie behind them. A record too short to hold
    // them gets defaults made from the pen width, so width must have been read. The record's own
    // width replaces the one in the parameters either way.
    auto readSmoothing = [&](bool pressure) {
        BezierStrokeParam smoothing;
        if (EdbRecordReads::bytesLeft(in) >= BezierStrokeParam::kStreamSize)
            in >> smoothing;
        else
            smoothing = BezierStrokeParam::fromBezierConfig(createBezierConfig(width, pressure, 0));
        smoothing.setPenWidth(width);
        return smoothing;
    };
    EdbCommands built;
    switch (type) {
    case ItemTypeTraceLine: {
        in >> width >> colourWord;
        const QVector<qreal> dash = EdbRecordReads::dash(in, damaged);
        // Read in a statement of its own: C++ does not fix the order of call arguments, and
        // readSmoothing in the call below must find the stream behind the points.
        const QVector<VyoXTabletPoint> samples = readPoints(true);
        built = m_builder->buildSmoothStrokeCommands(record.itemId, record.commandId, type, samples, record.z,
                                                     width, RgbaColor::fromPacked(colourWord), dash,
                                                     readSmoothing(false), record.rotation, record.lockFlags);
        break;
    }
    case ItemTypePressureLine: {
        quint16 count = 0;
        in >> width >> colourWord >> count;
        const int points = EdbRecordReads::boundedCount(in, count, kEdbPressurePointBytes, damaged);
        const QByteArray raw = edbRawFloats(in, points * 3);
        const auto readPoint = [&raw](int point, float &x, float &y, float &pressure) {
            x = edbFloatAt(raw, point * 3);
            y = edbFloatAt(raw, point * 3 + 1);
            pressure = edbFloatAt(raw, point * 3 + 2);
        };
        const QVector<VyoXTabletPoint> samples = EdbSampleLoop::pressures<float>(points, readPoint, place, unreadable);
        // The last sample decides whether default smoothing is made for a pressure stroke. The
        // empty test comes first because last() needs an element.
        const bool pressure = !samples.isEmpty() && samples.last().pressure() > 0;
        built = m_builder->buildSmoothStrokeCommands(record.itemId, record.commandId, type, samples, record.z,
                                                     width, RgbaColor::fromPacked(colourWord), {},
                                                     readSmoothing(pressure), record.rotation, record.lockFlags);
        break;
    }
    case ItemTypeRectangle:
    case ItemTypeCircle:
    case ItemTypeEllipse:
    case ItemTypeTriangle:
    case ItemTypeSimpleLine:
    case ItemTypeChalk:
    case ItemTypeMarkpen:
    case ItemTypeTaskGood:
    case ItemTypePolyline: {
        in >> width >> colourWord;
        // These three kinds store no fill colour. Reading one would take four bytes from the dash
        // that follows and shift the rest of the record.
        if (type != ItemTypeSimpleLine && type != ItemTypeChalk && type != ItemTypeMarkpen)
            in >> fillWord;
        const QVector<qreal> dash = EdbRecordReads::dash(in, damaged);
        const QVector<VyoXTabletPoint> samples = readPoints(false);
        // Stored behind the points, and only for polylines; the other kinds drawn as strokes pass
        // true.
        quint8 polylineFlag = 1;
        if (type == ItemTypePolyline)
            in >> polylineFlag;
        const RgbaColor colour = RgbaColor::fromPacked(colourWord);
        const RgbaColor fill = RgbaColor::fromPacked(fillWord);
        // A rectangle that no group names becomes a shape of its own. The same rectangle named by
        // a group record is drawn as a stroke, and the group binds it.
        if (EdbCommandBuilder::isStandardShape(type) && !m_groupMembers.contains(record.index))
            built = m_builder->buildShapeCommands(record.itemId, type, samples, record.z, width, colour, fill, dash,
                                                  record.rotation, record.lockFlags);
        else
            built = m_builder->buildStrokeCommands(record.itemId, record.commandId, type, samples, record.z, width,
                                                   colour, fill, dash, record.rotation, record.lockFlags,
                                                   polylineFlag != 0);
        break;
    }
    case ItemTypeCircleArc: {
        float cx = 0, cy = 0, radius = 0, start = 0, end = 0;
        quint8 direction = 0, arc = 0, sides = 0;
        in >> width >> colourWord >> fillWord >> cx >> cy >> radius >> start >> end >> direction >> arc >> sides;
        const QVector<qreal> dash = EdbRecordReads::dash(in, damaged);
        // The centre and radius are fractions, the angles are not, so the angles need only be
        // finite.
        if (!EdbRecordReads::isFraction(cx) || !EdbRecordReads::isFraction(cy) || !EdbRecordReads::isFraction(radius) || !std::isfinite(start) ||
            !std::isfinite(end)) {
            unreadable = true;
            break;
        }
        auto begin = std::static_pointer_cast<CommandDraw>(m_builder->makeCommand(CommandTypeDraw, record.commandId));
        begin->setFillColorValue(RgbaColor::fromPacked(fillWord));
        begin->initBegin(ItemTypeCircleArc, VyoXTabletPoint(toBoard(cx, cy), now, QPointF()), record.itemId,
                         record.z, width, RgbaColor::fromPacked(colourWord).toQColor(), dash, true);
        // The radius is a fraction of the page width alone: 0.1 on a width of 1280 is 128.
        begin->setArcGeometry(radius * m_pageWidth, start, end, direction != 0, arc != 0, sides != 0);
        begin->setRotation(record.rotation);
        begin->setLockState(record.lockFlags);
        // Shares the command id and item id with begin and must follow it in the list, as it ends
        // the item begin opens.
        auto finish = std::static_pointer_cast<CommandDraw>(m_builder->makeCommand(CommandTypeDraw, record.commandId));
        finish->initEnd(record.itemId, ItemTypeCircleArc, QString());
        built = {begin, finish};
        break;
    }
    case ItemTypeText: {
        // The stored width is read to reach the text behind it and is not passed to the builder.
        float x = 0, y = 0, textWidth = 0;
        quint8 fontSize = 0;
        in >> x >> y >> fontSize >> colourWord >> textWidth;
        // A cut text sets unreadable but is still built, so the item appears and the record counts
        // as unread.
        const QString text = ItemDataText::boundedUtf8(EdbRecordReads::byteString(in, damaged), &unreadable);
        // An empty text makes no item, yet the flags are still checked behind the switch.
        if (text.isEmpty())
            break;
        if (!EdbRecordReads::isFraction(x) || !EdbRecordReads::isFraction(y)) {
            unreadable = true;
            break;
        }
        built = m_builder->buildTextCommands(record.itemId, record.commandId, toBoard(x, y), record.z, fontSize,
                                             RgbaColor::fromPacked(colourWord), text, record.rotation,
                                             record.lockFlags);
        break;
    }
    case ItemTypeAudio:
    case ItemTypeVideo: {
        float x = 0, y = 0, w = 0, h = 0;
        quint16 value = 0;
        quint8 first = 0, second = 0;
        in >> x >> y >> w >> h >> value;
        const QByteArray data = EdbRecordReads::byteString(in, damaged);
        in >> first >> second;
        const QByteArray source = EdbRecordReads::byteString(in, damaged);
        if (!EdbRecordReads::isFraction(x) || !EdbRecordReads::isFraction(y) || !EdbRecordReads::isFraction(w) || !EdbRecordReads::isFraction(h)) {
            unreadable = true;
            break;
        }
        built = m_builder->buildMediaCommands(record.itemId, record.commandId, type, toBoard(x, y), record.z,
                                              toBoardSize(w, h), value, data, first, second, source);
        break;
    }
    // Returns ahead of the flag check, so an unknown kind does not make the reading partial.
    default:
        // Kinds this format does not know are skipped by their length.
        return;
    }
    if (damaged)
        qInfo() << "edb item of type" << type << "holds counts beyond its record";
    if (damaged || unreadable)
        markUnread();
    // Appended even for a record just marked: a stroke that lost some points is still drawn with
    // the rest.
    commands += built;
}

// The group takes the record's item id as its group id and finds its members through m_recordIds,
// so they must come earlier in the file. Unusable geometry drops the group and marks it unread,
// while members already read stay on the board as strokes.
void VYOEDBDecodeHelp::readShapeGroup(QDataStream &in, const Record &record, EdbCommands &commands)
{
    // Entered before any check, so a later group that names this one is refused even if this one
    // could not be built.
    m_groupRecords.insert(record.index);
    ShapeInfoParam info;
    float x = 0, y = 0, w = 0, h = 0, rotation = 0;
    quint32 colour = 0;
    quint32 fill = 0;
    quint8 keys = 0;
    in >> info.shapeType >> x >> y >> w >> h >> rotation >> info.lineWidth >> info.shapeFlag >> colour >> fill >> keys;
    if (!EdbRecordReads::isFraction(x) || !EdbRecordReads::isFraction(y) || !EdbRecordReads::isFraction(w) || !EdbRecordReads::isFraction(h) || !std::isfinite(rotation)) {
        markUnread();
        return;
    }
    info.groupId = record.itemId;
    info.zValue = record.z;
    const QPointF position = toBoard(x, y);
    const QPointF size = toBoardSize(w, h);
    info.offsetX = float(position.x());
    info.offsetY = float(position.y());
    info.width = float(size.x());
    info.height = float(size.y());
    info.rotationAngle = rotation;
    info.lineColor = RgbaColor::fromPacked(colour);
    info.fillColor = RgbaColor::fromPacked(fill);
    bool damaged = false;
    const int keyCount = EdbRecordReads::boundedCount(in, keys, 9, damaged);
    for (int key = 0; key < keyCount; ++key) {
        quint8 kind = 0;
        float kx = 0, ky = 0;
        in >> kind >> kx >> ky;
        // Key points are scaled without the board offset. An unusable one becomes (0, 0) instead
        // of being left out, which keeps the number of points and their order.
        const QPointF point = EdbRecordReads::isFraction(kx) && EdbRecordReads::isFraction(ky) ? toBoardSize(kx, ky) : QPointF();
        info.keyPoints.append(ContourPoint(kind, float(point.x()), float(point.y()), key));
    }
    quint16 members = 0;
    in >> members;
    const int memberCount = EdbRecordReads::boundedCount(in, members, 2, damaged);
    // A board's group binds strokes: a group as a member, or a member of
    // an earlier group, cannot be shown, and would be lost by the next save.
    bool refused = false;
    for (int member = 0; member < memberCount; ++member) {
        quint16 index = 0;
        in >> index;
        const VyoXUuid id = m_recordIds.value(index);
        // Unknown indexes, the group itself and repeats are passed over without counting as a
        // fault. This must come before the next test, which would otherwise refuse a repeat
        // because its first mention has already claimed the index.
        if (id.isNull() || id == record.itemId || info.memberIds.contains(id))
            continue;
        // With strokes 1 to 3, a group naming 1, 2, 2 holds 1 and 2. A later group naming 2 and 3
        // keeps only 3 and is marked unread.
        if (m_groupRecords.contains(index) || m_claimedMembers.contains(index)) {
            refused = true;
            continue;
        }
        m_claimedMembers.insert(index);
        info.memberIds.append(id);
    }
    if (refused || damaged) {
        // One line a file, however many groups a file repeats it in.
        if (!m_groupRefusalLogged)
            qInfo() << "edb shape group of record" << record.index << "names members it cannot hold";
        m_groupRefusalLogged = true;
        markUnread();
    }
    // Nothing is left to bind, so no command is made.
    if (info.memberIds.isEmpty())
        return;
    auto command =
        std::static_pointer_cast<CommandShapeInfo>(m_builder->makeCommand(CommandTypeShapeInfo, record.commandId));
    command->setShapeInfo(info);
    commands.append(command);
}

// Reads the placement and the two byte strings, then leaves building to the builder, which appends
// to commands itself.
void VYOEDBDecodeHelp::readPicture(QDataStream &in, const Record &record, EdbCommands &commands,
                                   QMap<VyoXUuid, VyoXUuid> &pendingPictures, EdbPictures &pictures)
{
    float x = 0, y = 0, w = 0, h = 0;
    quint8 reserved = 0, kind = 0;
    in >> x >> y >> w >> h >> reserved >> kind;
    bool damaged = false;
    const QByteArray pictureData = EdbRecordReads::byteString(in, damaged);
    const QByteArray originalData = EdbRecordReads::byteString(in, damaged);
    // Tested before anything is handed to the builder, because position and size are computed from
    // these fractions.
    if (!EdbRecordReads::isFraction(x) || !EdbRecordReads::isFraction(y) || !EdbRecordReads::isFraction(w) || !EdbRecordReads::isFraction(h)) {
        markUnread();
        return;
    }
    EdbPictureRecord picture;
    picture.itemId = record.itemId;
    picture.commandId = record.commandId;
    picture.z = record.z;
    picture.lockFlags = record.lockFlags;
    picture.rotation = record.rotation;
    picture.position = toBoard(x, y);
    picture.size = toBoardSize(w, h);
    picture.kind = kind;
    picture.data = pictureData;
    picture.original = originalData;
    // A picture the builder turns down is counted as unread, and reading goes on with the next
    // record.
    if (!m_builder->buildPictureCommands(picture, commands, pendingPictures, pictures))
        markUnread();
}

} // namespace VyoPainterBase
