/*
 * Checks the bytes that board items write into a document. Items are built from plain points,
 * writeCommon streams them into a byte array, and BoardRecordReader cuts that array back into
 * records whose bodies pointList decodes. One test compares raw bytes instead, which pins the
 * layout without the reader. The index and order counters are shared: writeCommon takes both by
 * reference and moves them on when one item fills several records, and the caller then steps past
 * the last one.
 */
#include "BoardRecordReader.h"
#include "TestSuite.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataChalk.h"
#include "VyoPainterBase/model/itemData/ItemDataEllipse.h"
#include "VyoPainterBase/model/itemData/ItemDataExtremePage.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataSimpleLine.h"

#include <QDataStream>
#include <QtTest>

#include <memory>

using namespace VyoPainterBase;

namespace {

// Points are stored as fractions of these sizes, so x 640 and y 360 both become 0.5. That value is
// exact in a float, which lets some tests compare without a tolerance.
const double kPageWidth = 1280.0;
const double kBoardHeight = 720.0;

VyoXTabletPoint sampleAt(double x, double y)
{
    return VyoXTabletPoint(QPointF(x, y), 0, QPointF());
}

// Needs at least one point, since first() is called on the list. Every chalk made here has the
// same id and width 4, so tests with several chalks tell their records apart by index.
std::unique_ptr<ItemDataChalk> chalkThrough(const QVector<QPointF> &points, const QVector<qreal> &dashes = {})
{
    auto chalk = std::make_unique<ItemDataChalk>(ItemTypeChalk, VyoXUuid(1, 0, 0, 7), 1, 4,
                                                 QColor(0x11, 0x22, 0x33, 0x44), dashes);
    chalk->startPoint(sampleAt(points.first().x(), points.first().y()));
    QVector<VyoXTabletPoint> rest;
    for (int index = 1; index < points.size(); ++index)
        rest.append(sampleAt(points.at(index).x(), points.at(index).y()));
    chalk->addPoints(rest);
    chalk->updateGeometry();
    return chalk;
}

// The board document's writer: every item in turn, the index and order
// advancing after each whether or not it wrote a record.
QByteArray writeDocument(const QList<BaseItemData *> &items, quint16 firstIndex = 0)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    quint16 index = firstIndex;
    int order = firstIndex;
    for (BaseItemData *item : items) {
        item->writeCommon(out, index, order, 0, kPageWidth, kBoardHeight, false);
        ++index;
        ++order;
    }
    return bytes;
}

} // namespace

// Item records in a board document: the common header, the point-list
// bodies, and the limits of their count fields.
class TestItemRecord : public QObject
{
    Q_OBJECT

private slots:
    void chalkRecordBytes();
    void emptyBodiesWriteNoRecord();
    void oddDashPatternIsDropped();
    void longDashPatternKeepsItsCount();
    void longStrokeSplitsIntoOverlappingRecords_data();
    void longStrokeSplitsIntoOverlappingRecords();
    void shapeBodies();
    void groupFollowsItsMembers();
};

void TestItemRecord::chalkRecordBytes()
{
    auto chalk = chalkThrough({{0, 0}, {1280, 360}});
    chalk->setElementStatus(BaseItemData::LockSize);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    quint16 index = 5;
    int order = 5;
    chalk->writeCommon(out, index, order, 0, kPageWidth, kBoardHeight, false);

    // The length 0x34 is 52 and counts the whole record, including the type byte and the length
    // field itself. QDataStream writes big-endian by default, so index 5 appears as 0005.
    const QByteArray header = QByteArray::fromHex("17"         // type 23
                                                  "00000034"   // 28 + 24 bytes
                                                  "28"         // version 40
                                                  "0005"       // index
                                                  "00000005"   // order
                                                  "00000002"   // size locked
                                                  "00000000"   // rotation 0
                                                  "3f800000"   // scale x 1.0
                                                  "3f800000"); // scale y 1.0
    const QByteArray body = QByteArray::fromHex("04"                 // width
                                                "44332211"           // alpha, blue, green, red
                                                "00"                 // no dashes
                                                "0002"               // two points
                                                "0000000000000000"   // (0, 0)
                                                "3f8000003f000000"); // right edge 1.0, middle 0.5
    QCOMPARE(bytes.toHex(), (header + body).toHex());
    QCOMPARE(index, quint16(5));
    QCOMPARE(order, 5);
}

// Record indexes of a document may have gaps: the writer counts every item.
void TestItemRecord::emptyBodiesWriteNoRecord()
{
    auto first = chalkThrough({{0, 0}, {10, 10}});
    ItemDataExtremePage marker(VyoXUuid(1, 0, 0, 2));
    BaseItemData plain(ItemTypeText, VyoXUuid(1, 0, 0, 3), 0, 18, Qt::black, {});
    auto last = chalkThrough({{0, 0}, {20, 20}});

    // The items take indexes 0 to 3, but the marker at 1 and the plain base item at 2 produce no
    // bytes, so the reader finds 0 and 3 next to each other.
    const QVector<BoardRecord> records =
        BoardRecordReader::records(writeDocument({first.get(), &marker, &plain, last.get()}));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).index, quint16(0));
    QCOMPARE(records.at(1).index, quint16(3));
    QCOMPARE(records.at(1).order, 3);
}

void TestItemRecord::oddDashPatternIsDropped()
{
    // Three values leave a dash without its gap. The whole pattern is discarded, in the record and
    // in the item itself.
    auto chalk = chalkThrough({{0, 0}, {10, 10}}, {4, 4, 4});
    const QVector<BoardRecord> records = BoardRecordReader::records(writeDocument({chalk.get()}));
    QCOMPARE(records.size(), 1);
    const PointListBody body = BoardRecordReader::pointList(records.first().body, false);
    QVERIFY(body.complete);
    QVERIFY(body.dashes.isEmpty());
    QCOMPARE(body.points.size(), 2);
    QCOMPARE(chalk->isDashed(), 0);
    QVERIFY(chalk->getDashPattern().isEmpty());
}

// A count byte cannot say 300: the record carries the first 254 values (dash
// and gap stay paired), clamped to a byte, and every later field reads right.
void TestItemRecord::longDashPatternKeepsItsCount()
{
    QVector<qreal> dashes;
    // Even positions hold 5.9, which is cut to 5 rather than rounded to 6, and odd positions hold
    // 300, which is clamped to 255. The item keeps all 300 values; only the written copy is
    // shortened.
    for (int index = 0; index < 300; ++index)
        dashes.append(index % 2 ? 300.0 : 5.9);
    auto chalk = chalkThrough({{0, 0}, {640, 720}}, dashes);
    const QVector<BoardRecord> records = BoardRecordReader::records(writeDocument({chalk.get()}));
    QCOMPARE(records.size(), 1);
    const PointListBody body = BoardRecordReader::pointList(records.first().body, false);
    QVERIFY(body.complete);
    QCOMPARE(body.dashes.size(), 254);
    QCOMPARE(body.dashes.at(0), quint8(5));
    QCOMPARE(body.dashes.at(1), quint8(255));
    QCOMPARE(body.points, (QVector<QPointF>{{0, 0}, {0.5, 1.0}}));
    QCOMPARE(chalk->getDashPattern().size(), 300);
}

void TestItemRecord::longStrokeSplitsIntoOverlappingRecords_data()
{
    QTest::addColumn<int>("pointCount");
    QTest::addColumn<QVector<int>>("recordCounts");

    // A record's point count is 16 bits wide, so 65535 is its limit. Each further record repeats
    // the last point of the one before: 70000 points leave 4465 after the first record, plus the
    // shared one, giving 4466. For 131070 the second record adds 65534 new points, and the single
    // one left travels with its joining point.
    QTest::newRow("at the limit") << 65535 << QVector<int>{65535};
    QTest::newRow("one past") << 65536 << QVector<int>{65535, 2};
    QTest::newRow("70000") << 70000 << QVector<int>{65535, 4466};
    QTest::newRow("three records") << 131070 << QVector<int>{65535, 65535, 2};
}

// No count disagrees with what follows it, and all ink survives: the pieces
// share their joining points and together hold every point in order.
void TestItemRecord::longStrokeSplitsIntoOverlappingRecords()
{
    QFETCH(int, pointCount);
    QFETCH(QVector<int>, recordCounts);
    QVector<QPointF> points;
    points.reserve(pointCount);
    // Integer division starts a new row after every 1280 points, so no two points coincide and a
    // shifted point cannot pass for its neighbour.
    for (int index = 0; index < pointCount; ++index)
        points.append(QPointF(index % 1280, index / 1280));
    auto chalk = chalkThrough(points);

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    quint16 index = 10;
    int order = 10;
    chalk->writeCommon(out, index, order, 0, kPageWidth, kBoardHeight, false);
    // Index ends on the last record written, not one past it: three records from 10 leave 12.
    QCOMPARE(int(index), 10 + recordCounts.size() - 1);
    QCOMPARE(order, int(index));

    const QVector<BoardRecord> records = BoardRecordReader::records(bytes);
    QCOMPARE(records.size(), recordCounts.size());
    QVector<QPointF> joined;
    for (int piece = 0; piece < records.size(); ++piece) {
        QCOMPARE(records.at(piece).type, quint8(ItemTypeChalk));
        QCOMPARE(records.at(piece).index, quint16(10 + piece));
        const PointListBody body = BoardRecordReader::pointList(records.at(piece).body, false);
        QVERIFY(body.complete);
        QCOMPARE(body.points.size(), recordCounts.at(piece));
        if (!joined.isEmpty()) {
            QCOMPARE(body.points.first(), joined.last());
            joined.removeLast();
        }
        joined += body.points;
    }
    QCOMPARE(joined.size(), pointCount);
    // 65534 is the last point of the first record and 65535 the first new point of the second. The
    // shortest case has no point 65535, hence the skip.
    for (int at : {0, 65534, 65535, pointCount - 1}) {
        if (at >= pointCount)
            continue;
        // Stored as floats.
        const QPointF expected(points.at(at).x() / kPageWidth, points.at(at).y() / kBoardHeight);
        QVERIFY(QLineF(joined.at(at), expected).length() < 1e-6);
    }
}

// Ellipses and rectangles carry a fill colour, straight lines do not; each
// holds its two corner points.
void TestItemRecord::shapeBodies()
{
    const VyoXUuid id(1, 0, 0, 9);
    ItemDataEllipse ellipse(ItemTypeEllipse, id, 1, 2, Qt::blue, {});
    ItemDataRectangle rectangle(ItemTypeRectangle, id, 1, 2, Qt::blue, {});
    ItemDataSimpleLine line(ItemTypeSimpleLine, id, 1, 2, Qt::blue, {});
    // The line gets a fill colour too, so its record shows that the colour is left out by the kind
    // of item and not for want of a value.
    for (ItemDataLine *shape : QList<ItemDataLine *>{&ellipse, &rectangle, &line}) {
        shape->setFillColor(0x80000040);
        shape->startPoint(sampleAt(128, 72));
        shape->addPoints({sampleAt(640, 360)});
        shape->updateGeometry();
    }
    const QVector<BoardRecord> records = BoardRecordReader::records(writeDocument({&ellipse, &rectangle, &line}));
    QCOMPARE(records.size(), 3);
    for (int at : {0, 1}) {
        const PointListBody body = BoardRecordReader::pointList(records.at(at).body, true);
        QVERIFY(body.complete);
        QCOMPARE(body.fillColor, quint32(0x80000040));
        QCOMPARE(body.points.size(), 2);
        // Only the second corner is compared: 0.5 is exact in a float, whereas the first corner's
        // 0.1 would come back too far off for qFuzzyCompare on doubles.
        QVERIFY(qFuzzyCompare(body.points.at(1).x(), 0.5) && qFuzzyCompare(body.points.at(1).y(), 0.5));
    }
    const PointListBody lineBody = BoardRecordReader::pointList(records.at(2).body, false);
    QVERIFY(lineBody.complete);
    QCOMPARE(lineBody.points.size(), 2);
}

// A group's members are written (as members) just before the group, whose
// record lists their indexes; a group without members writes nothing.
void TestItemRecord::groupFollowsItsMembers()
{
    auto first = chalkThrough({{0, 0}, {10, 0}});
    auto second = chalkThrough({{0, 10}, {10, 10}});
    ItemDataShapeGroup group(ItemTypeShapeGroup, VyoXUuid(1, 0, 0, 20), 5, 2, Qt::black);
    group.setShapeInfo(2306, 0, 0, 10, 10, 0, {ContourPoint(1, 0, 0, 0), ContourPoint(1, 10, 10, 1)});
    group.setItems({first.get(), second.get()});
    ItemDataShapeGroup empty(ItemTypeShapeGroup, VyoXUuid(1, 0, 0, 21), 6, 2, Qt::black);

    // The two chalks stand first in the list and use up indexes 0 and 1 without writing, because
    // they belong to the group. The group then starts at 2, writes them as 2 and 3 and itself as
    // 4. The empty group at 5 adds nothing.
    const QVector<BoardRecord> records =
        BoardRecordReader::records(writeDocument({first.get(), second.get(), &group, &empty}));
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0).type, quint8(ItemTypeChalk));
    QCOMPARE(records.at(0).index, quint16(2));
    QCOMPARE(records.at(1).index, quint16(3));
    QCOMPARE(records.at(2).type, quint8(ItemTypeShapeGroup));
    QCOMPARE(records.at(2).index, quint16(4));
    QCOMPARE(group.getMemberIndexes(), (QVector<quint16>{2, 3}));
    // The body ends with a 16-bit member count, 2, followed by the member indexes 2 and 3.
    QVERIFY(records.at(2).body.endsWith(QByteArray::fromHex("000200020003")));

    // A byte counts the key points: no more follow than it says.
    group.setShapeInfo(2306, 0, 0, 10, 10, 0, QVector<ContourPoint>(300, ContourPoint(1, 1, 1, 0)));
    // The group brings its members along even when they are not in the list themselves, so one
    // item gives three records, the group last.
    const QVector<BoardRecord> many = BoardRecordReader::records(writeDocument({&group}));
    QCOMPARE(many.size(), 3);
    const QByteArray body = many.at(2).body;
    // The fixed fields before the key count add up to 32 bytes. After the count byte come 255 key
    // points of 9 bytes, then the member count and two indexes, 2334 bytes in all.
    const int keyCountAt = 2 + 4 * 4 + 4 + 1 + 1 + 4 + 4;
    QCOMPARE(quint8(body.at(keyCountAt)), quint8(255));
    QCOMPARE(body.size(), keyCountAt + 1 + 255 * 9 + 2 + 2 * 2);
}

OCUVI_TEST_CLASS(TestItemRecord)

#include "tst_itemrecord.moc"
