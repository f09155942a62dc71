/*
 * Writes board records through QDataStream into memory, reads them back and compares the outcome
 * with literal bytes, sizes or stream states. Two templates carry this traffic: one turns a record
 * into bytes, the other fills a new record from bytes and can report the stream state. Some inputs
 * are built by hand instead, to pin down a layout or to cut it short. The slots share no data, so
 * they need no order among themselves.
 */
#include "TestSuite.h"
#include "VyoPainterBase/datatype/BezierStrokeParam.h"
#include "VyoPainterBase/datatype/BoardUuid.h"
#include "VyoPainterBase/datatype/ByteBlock.h"
#include "VyoPainterBase/datatype/EdbVersionHeader.h"
#include "VyoPainterBase/datatype/LegacyBlockRecord.h"
#include "VyoPainterBase/datatype/LegacyTextRecord.h"
#include "VyoPainterBase/datatype/Point3D.h"

#include <QDataStream>
#include <QtTest>

using namespace VyoPainterBase;

// The records of the older board format as stored boards hold them, and how
// their readers take truncated or hostile input.
class TestLegacyRecords : public QObject
{
    Q_OBJECT

private slots:
    void headerGoldenBytes();
    void roundTrips();
    void textRecordReadsSignedValue();
    // Qt Test calls a slot ending in _data for the rows of the slot with the same name and does
    // not run it as a test of its own.
    void badUuidBlocks_data();
    void badUuidBlocks();
    void blockLengthBeyondInput_data();
    void blockLengthBeyondInput();
    void shortParameterRecord();
    void parameterRecordStream();
};

namespace {

// Starts a new stream with Qt's defaults, big-endian and double precision, so a record that stores
// single precision has to switch the stream itself.
template <typename Record>
QByteArray legacyBytesOf(const Record &record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << record;
    return bytes;
}

// Returns the record even when reading failed, holding whatever the reader left in it; a caller
// that needs to tell the difference passes status.
template <typename Record>
Record legacyRecordFrom(const QByteArray &bytes, QDataStream::Status *status = nullptr)
{
    QDataStream in(bytes);
    Record record;
    in >> record;
    if (status)
        *status = in.status();
    return record;
}

} // namespace

void TestLegacyRecords::headerGoldenBytes()
{
    EdbVersionHeader header;
    header.version = 40;
    header.pageNum = 50;
    header.itemCount = 3;
    const QByteArray bytes = legacyBytesOf(header);
    // Length 4 and the tag with its closing zero, then 40 as 0x0028, 50 as 0x0032 and the count 3
    // in four bytes. The tag is not set above, so it has to come from a newly made header.
    QCOMPARE(bytes.toHex(), QByteArray("0000000465646200" "0028" "0032" "00000003"));
    const EdbVersionHeader back = legacyRecordFrom<EdbVersionHeader>(bytes);
    QCOMPARE(QByteArray(back.tag.data()), QByteArray("edb"));
    QCOMPARE(back.version, quint16(40));
    QCOMPARE(back.pageNum, quint16(50));
    QCOMPARE(back.itemCount, quint32(3));
}

void TestLegacyRecords::roundTrips()
{
    ::Board::UUID id{QUuid::createUuid()};
    // 0x10 is 16, the byte count of a UUID, written ahead of the id itself.
    QCOMPARE(legacyBytesOf(id).left(4).toHex(), QByteArray("00000010"));
    QCOMPARE(legacyRecordFrom<::Board::UUID>(legacyBytesOf(id)).value, id.value);

    const Point3D point{1.5, -2.25, 1e9};
    const Point3D p = legacyRecordFrom<Point3D>(legacyBytesOf(point));
    // Three doubles of 8 bytes each, with no length in front.
    QCOMPARE(legacyBytesOf(point).size(), 24);
    QVERIFY(p.x == point.x && p.y == point.y && p.z == point.z);

    LegacyBlockRecord block;
    block.first = 7;
    block.second = -3;
    block.count = 2;
    block.data.bytes = QByteArray("\x01\x02\x03", 3);
    const LegacyBlockRecord b = legacyRecordFrom<LegacyBlockRecord>(legacyBytesOf(block));
    QCOMPARE(b.first, quint32(7));
    QCOMPARE(b.second, -3);
    QCOMPARE(b.count, quint32(2));
    QCOMPARE(b.data.bytes, block.data.bytes);
}

void TestLegacyRecords::textRecordReadsSignedValue()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // 0xFFFFFFFB is -5 in two's complement; a reader taking the second number as unsigned would
    // give 4294967291.
    out << 10.0 << 20.0 << quint32(9) << quint32(0xFFFFFFFBu);
    out.writeBytes("hi", 2);
    QDataStream::Status status;
    const LegacyTextRecord text = legacyRecordFrom<LegacyTextRecord>(bytes, &status);
    QCOMPARE(status, QDataStream::Ok);
    QCOMPARE(text.x, 10.0);
    QCOMPARE(text.valueA, quint32(9));
    QCOMPARE(text.valueB, -5);
    QCOMPARE(text.text.bytes, QByteArray("hi"));
}

void TestLegacyRecords::badUuidBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Length and content agree here, so the block is bad purely because a UUID needs 16 bytes.
    QTest::newRow("15 bytes") << QByteArray::fromHex("0000000f") + QByteArray(15, 'x');
    // The size is right, but a UUID made of zeros is null.
    QTest::newRow("16 zero bytes") << QByteArray::fromHex("00000010") + QByteArray(16, '\0');
    QTest::newRow("length beyond the end") << QByteArray::fromHex("00000010") + QByteArray(4, 'x');
    QTest::newRow("length 0xFFFFFFFF") << QByteArray::fromHex("ffffffff");
}

// A bad block still yields an id: it is not null, and reading the same bytes twice gives two
// different ones.
void TestLegacyRecords::badUuidBlocks()
{
    QFETCH(QByteArray, bytes);
    // Has to stand before the read and covers one message, hence the second call below; a warning
    // that fails to appear fails the test.
    QTest::ignoreMessage(QtWarningMsg, "read UUID error");
    const ::Board::UUID first = legacyRecordFrom<::Board::UUID>(bytes);
    QTest::ignoreMessage(QtWarningMsg, "read UUID error");
    const ::Board::UUID second = legacyRecordFrom<::Board::UUID>(bytes);
    QVERIFY(!first.value.isNull());
    QVERIFY(first.value != second.value);
}

void TestLegacyRecords::blockLengthBeyondInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    // QDataStream writes this length for a null byte array, so it counts as a good read although
    // nothing follows.
    QTest::newRow("length 0xFFFFFFFF reads a null block") << QByteArray::fromHex("ffffffff") << true;
    // Claims 2147483647 bytes where eight follow; the block must come back empty, without those
    // eight.
    QTest::newRow("length beyond the end") << QByteArray::fromHex("7fffffff") + QByteArray(8, 'y') << false;
    QTest::newRow("truncated length") << QByteArray::fromHex("0000") << false;
    QTest::newRow("empty block") << QByteArray::fromHex("00000000") << true;
}

void TestLegacyRecords::blockLengthBeyondInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QDataStream::Status status;
    const ByteBlock block = legacyRecordFrom<ByteBlock>(bytes, &status);
    QCOMPARE(status == QDataStream::Ok, ok);
    QVERIFY(block.bytes.isEmpty());
    // A header whose tag claims more than the input gives up without reading on.
    const EdbVersionHeader header = legacyRecordFrom<EdbVersionHeader>(bytes, &status);
    // In the rows marked ok the input ends right after the length, so the version finds no bytes
    // and is 0 there too.
    QCOMPARE(header.version, quint16(0));
}

void TestLegacyRecords::shortParameterRecord()
{
    BezierStrokeParam param = BezierStrokeParam::fromBezierConfig(createBezierConfig(4, true, 0));
    param.setEnableEndPointFix(true);
    param.setFirstPointScale(0.5f);
    const QByteArray bytes = legacyBytesOf(param);
    QCOMPARE(bytes.size(), BezierStrokeParam::kStreamSize);
    QDataStream::Status status;
    // One byte short of the full record, which is enough for the stream to report an error.
    legacyRecordFrom<BezierStrokeParam>(bytes.left(42), &status);
    QVERIFY(status != QDataStream::Ok);
    const BezierStrokeParam back = legacyRecordFrom<BezierStrokeParam>(bytes, &status);
    QCOMPARE(status, QDataStream::Ok);
    QCOMPARE(back.enableEndPointFix, quint8(1));
    QCOMPARE(back.firstPointScale, 0.5f);
}

// 43 bytes that leave the stream in single precision; counts cut to 8 bits;
// the configuration comes back up to single precision, defaults elsewhere.
void TestLegacyRecords::parameterRecordStream()
{
    VYOBezierConfig config = createBezierConfig(4, true, 0);
    config.headPointNumber = 300;
    config.firstPointScale = 0.1;
    const BezierStrokeParam param = BezierStrokeParam::fromBezierConfig(config);
    // 300 - 256 = 44, what is left of the count in 8 bits.
    QCOMPARE(param.headPointNumber, quint8(44));

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << param << 2.5;
    // The double after the record takes 4 bytes, not 8, because it is written in the precision the
    // record left behind.
    QCOMPARE(bytes.size(), BezierStrokeParam::kStreamSize + 4);

    QDataStream in(bytes);
    BezierStrokeParam back;
    double after = 0;
    in >> back >> after;
    // Reading has to switch the precision as well: a double would otherwise want 8 bytes where 4
    // are left.
    QCOMPARE(after, 2.5);
    const VYOBezierConfig again = back.toBezierConfig();
    // 0.1 has no exact binary form, so it returns as the nearest float; a comparison with 0.1
    // itself would fail.
    QCOMPARE(again.firstPointScale, double(0.1f));
    QCOMPARE(again.tipFirstHalfScale, config.tipFirstHalfScale);
    QCOMPARE(again.tipPointNumber, config.tipPointNumber);
    QCOMPARE(again.lineWidth, -1);
    QCOMPARE(again.usePressure, false);
    QVERIFY(!back.isEmpty());
    back.clear();
    QVERIFY(back.isEmpty());
}

OCUVI_TEST_CLASS(TestLegacyRecords)
#include "tst_legacyrecords.moc"
