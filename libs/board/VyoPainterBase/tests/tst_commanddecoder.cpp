#include "BoardCommandSeeds.h"
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QDataStream>
#include <QtTest>

#include <cstring>
#include <limits>

namespace Vpb = VyoPainterBase;

namespace {

std::shared_ptr<Vpb::CommandBase> decode(const QByteArray &bytes)
{
    return Vpb::CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720);
}

QByteArray withField(QByteArray bytes, int offset, int size, quint32 value)
{
    for (int index = 0; index < size; ++index)
        bytes[offset + index] = char((value >> (8 * (size - 1 - index))) & 0xFF);
    return bytes;
}

QByteArray withDouble(QByteArray bytes, int offset, double value)
{
    quint64 raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    for (int index = 0; index < 8; ++index)
        bytes[offset + index] = char((raw >> (8 * (7 - index))) & 0xFF);
    return bytes;
}

QByteArray seed(const QString &name)
{
    for (const BoardCommandSeeds::Seed &candidate : BoardCommandSeeds::seeds()) {
        if (candidate.name == name)
            return candidate.bytes;
    }
    return {};
}

// What a decoded command may hold is bounded by the bytes it came from.
bool withinInput(const std::shared_ptr<Vpb::CommandBase> &command, int size)
{
    const auto draw = std::dynamic_pointer_cast<Vpb::CommandDraw>(command);
    if (draw && draw->getPointCount() * 16 > size + 16)
        return false;
    const auto package = std::dynamic_pointer_cast<Vpb::CommandPackage>(command);
    return !package || package->getCommandIds().size() * 16 <= size;
}

} // namespace

// The command decoder takes untrusted bytes (peers, loop-back, host, stored
// boards): every seed written by the board itself, cut and corrupted, either
// decodes within its size or is refused, and what decodes runs on a live
// board.
class TestCommandDecoder : public QObject
{
    Q_OBJECT

private slots:
    void seedsRoundTrip();
    void truncatedAtEveryOffset();
    void unknownTypeCodes();
    void newerVersionsKeepDefaults();
    void hugeCounts_data();
    void hugeCounts();
    void nonFiniteValues_data();
    void nonFiniteValues();
    void corruptedSeedsRunOnABoard();
};

void TestCommandDecoder::seedsRoundTrip()
{
    for (const BoardCommandSeeds::Seed &entry : BoardCommandSeeds::seeds()) {
        const std::shared_ptr<Vpb::CommandBase> command = decode(entry.bytes);
        // Type 21 has a begin form of its own that the board never writes.
        if (entry.name == QLatin1String("begin 21")) {
            QVERIFY(!command);
            continue;
        }
        QVERIFY2(command, qPrintable(entry.name));
        QCOMPARE(command->getEncodedSize(), entry.bytes.size());
        QCOMPARE(int(quint8(entry.bytes.at(0))), command->getCommandType());
    }
}

void TestCommandDecoder::truncatedAtEveryOffset()
{
    for (const BoardCommandSeeds::Seed &entry : BoardCommandSeeds::seeds()) {
        for (int size = 0; size < entry.bytes.size(); ++size) {
            const QByteArray cut = entry.bytes.left(size);
            const std::shared_ptr<Vpb::CommandBase> command = decode(cut);
            if (size < Vpb::CommandBase::kHeaderSize)
                QVERIFY2(!command, qPrintable(QStringLiteral("%1 at %2").arg(entry.name).arg(size)));
            if (command)
                QVERIFY(withinInput(command, size));
        }
    }
    // A pen begin cut after its dash form is the short form with default
    // smoothing; one byte into the parameters is refused.
    const QByteArray smoothed = seed(QStringLiteral("pen begin with smoothing"));
    QVERIFY(decode(smoothed.left(95)));
    QVERIFY(!decode(smoothed.left(96)));
    QVERIFY(!decode(smoothed.left(smoothed.size() - 1)));
}

void TestCommandDecoder::unknownTypeCodes()
{
    // A header and four zero bytes: an end, or an empty package or
    // replacement.
    QByteArray bytes = seed(QStringLiteral("end")) + QByteArray(4, '\0');
    for (int type = 0; type < 256; ++type) {
        bytes[0] = char(type);
        const std::shared_ptr<Vpb::CommandBase> command = decode(bytes);
        if (!Vpb::CommandBase::createCommand(QString(), type, Vpb::VyoXUuid()))
            QVERIFY(!command);
        else if (command)
            QCOMPARE(command->getCommandType(), type);
        const bool headerAndCount = type == 71 || type == 88 || type == 98 || (type >= 1 && type <= 3);
        if (headerAndCount)
            QVERIFY(command);
    }
}

void TestCommandDecoder::newerVersionsKeepDefaults()
{
    for (const QString &name : {QStringLiteral("begin 0"), QStringLiteral("move 0"), QStringLiteral("package")}) {
        QByteArray bytes = seed(name);
        bytes[1] = char(41);
        const std::shared_ptr<Vpb::CommandBase> command = decode(bytes);
        QVERIFY(command);
        QCOMPARE(command->getFormatVersion(), quint8(41));
        if (const auto draw = std::dynamic_pointer_cast<Vpb::CommandDraw>(command))
            QCOMPARE(draw->getPointCount(), 0);
        if (const auto package = std::dynamic_pointer_cast<Vpb::CommandPackage>(command))
            QVERIFY(package->getCommandIds().isEmpty());
    }
}

void TestCommandDecoder::hugeCounts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("count");
    for (const BoardCommandSeeds::CountField &field : BoardCommandSeeds::countFields()) {
        const quint32 largest = field.size == 2 ? 0xFFFF : 0xFFFFFFFF;
        for (quint32 count : {quint32(0), quint32(100000), quint32(100001), largest - 1, largest}) {
            if (count > largest)
                continue;
            QTest::addRow("%s at %d count %u", qPrintable(field.seed), field.offset, count)
                << field.seed << field.offset << field.size << count;
        }
    }
}

void TestCommandDecoder::hugeCounts()
{
    QFETCH(QString, name);
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(quint32, count);
    const QByteArray bytes = withField(seed(name), offset, size, count);
    const std::shared_ptr<Vpb::CommandBase> command = decode(bytes);
    if (command)
        QVERIFY(withinInput(command, bytes.size()));
    // Counts the bytes cannot hold are refused, unless the body is of the
    // kind that skips them (a move list over 100000).
    if (count > 3 && count <= Vpb::CommandDraw::kMaxWirePoints)
        QVERIFY(!command);
}

void TestCommandDecoder::nonFiniteValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("offset");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("decodes");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Begin: x at 42, y at 50, scale x, scale y, rotation at 58, 66, 74.
    QTest::newRow("NaN x") << QStringLiteral("begin 0") << 42 << nan << true;
    QTest::newRow("infinite y") << QStringLiteral("begin 0") << 50 << -inf << true;
    QTest::newRow("NaN rotation") << QStringLiteral("begin 0") << 74 << nan << false;
    QTest::newRow("infinite scale") << QStringLiteral("begin 1") << 58 << inf << false;
    QTest::newRow("NaN move point") << QStringLiteral("move 0") << 25 << nan << true;
    QTest::newRow("NaN pressure") << QStringLiteral("begin 10") << 86 << nan << false;
    QTest::newRow("NaN arc radius") << QStringLiteral("begin 16") << 94 << nan << false;
}

void TestCommandDecoder::nonFiniteValues()
{
    QFETCH(QString, name);
    QFETCH(int, offset);
    QFETCH(double, value);
    QFETCH(bool, decodes);
    const QByteArray bytes = withDouble(seed(name), offset, value);
    const std::shared_ptr<Vpb::CommandBase> command = decode(bytes);
    QCOMPARE(bool(command), decodes);
    if (!command)
        return;
    // The board refuses the sample itself: nothing is drawn from it.
    TestBoard board;
    command->doCommand(&board.controller(), true);
    for (const QPointer<Vpb::BaseItemData> &item : board.controller().getItemDataList({Vpb::VyoXUuid(3, 0, 0, 41)}))
        QVERIFY(item->getPoints().isEmpty() || std::isfinite(item->getPoints().first().x()));
}

// Every cut and every flipped byte of every seed, decoded and, where it
// decodes, run on a live board as a remote command would be.
void TestCommandDecoder::corruptedSeedsRunOnABoard()
{
    TestBoard board;
    int ran = 0;
    for (const BoardCommandSeeds::Seed &entry : BoardCommandSeeds::seeds()) {
        QList<QByteArray> variants;
        variants.reserve(2 * entry.bytes.size());
        for (int size = Vpb::CommandBase::kHeaderSize; size <= entry.bytes.size(); ++size)
            variants.append(entry.bytes.left(size));
        for (int offset = 0; offset < entry.bytes.size(); ++offset) {
            QByteArray flipped = entry.bytes;
            flipped[offset] = char(~flipped.at(offset));
            variants.append(flipped);
        }
        for (const QByteArray &bytes : qAsConst(variants)) {
            const std::shared_ptr<Vpb::CommandBase> command = decode(bytes);
            if (!command)
                continue;
            QVERIFY(withinInput(command, bytes.size()));
            command->doCommand(&board.controller(), true);
            command->createRedoUndoCommand(true);
            ++ran;
        }
    }
    QVERIFY(ran > 100);
}

OCUVI_TEST_CLASS(TestCommandDecoder)
#include "tst_commanddecoder.moc"
