/*
 * Compares the frames of two board protocols byte by byte with written-out hex, and feeds decoders
 * good and damaged frames. packed() turns a package into bytes for the sending side; bytes() and
 * answerFrom() lead bytes back into a package for the receiving side. The maker board's numbers
 * have the high byte first and an XOR check, whereas the KTC board's have the low byte first and a
 * sum. Decoders answer 0 for accepted, 1 for too few bytes, 2 for a refused header field and, for
 * whole maker frames, 3 for a wrong check or tail.
 */
#include "TestSuite.h"
#include "VyoPainterBase/view/utils/curveAcceleration/KtcBoard/AccelerateCmdOnOff.h"
#include "VyoPainterBase/view/utils/curveAcceleration/KtcBoard/AccelerateCmdOnOffRes.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardAccelerate.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardBBRange.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardExcludeRange.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardFPS.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardHeartbeat.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardMiscStatus.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardOpsRange.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPackageFactory.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPenColor.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPenStyle.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPenWidth.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoboardAccelerateNewProtocl.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace VyoPainterBase;

namespace {

// pack() hands over an array that the caller must free with delete[], which the unique_ptr does.
// QByteArray copies the bytes before that happens.
QByteArray packed(PackageBase &package)
{
    uint8_t *data = nullptr;
    int length = 0;
    package.pack(&data, &length);
    const std::unique_ptr<uint8_t[]> owned(data);
    return QByteArray(reinterpret_cast<const char *>(data), length);
}

// A view without a copy: the pointer is good only while the frame lives and is not changed.
const uint8_t *bytes(const QByteArray &frame)
{
    return reinterpret_cast<const uint8_t *>(frame.constData());
}

// The template argument chooses the class that receives the frame, independent of the command
// inside it. The decode result is dropped here, so a package comes back even for a refused frame
// and isResponseOf() has to judge it.
template <typename Package>
std::shared_ptr<VyoBoardAcceleratePackageBase> answerFrom(const QByteArray &frame)
{
    auto package = std::make_shared<Package>();
    package->unpackFrame(bytes(frame), uint32_t(frame.size()));
    return package;
}

} // namespace

// The frames of the maker board's and the KTC board's protocols.
class TestBoardPackets : public QObject
{
    Q_OBJECT

private slots:
    void makerFramesAsTheBoardReadsThem();
    void makerHeaderCheck_data();
    void makerHeaderCheck();
    void makerWholeFrameDecode_data();
    void makerWholeFrameDecode();
    void makerAnswersMatchTheirCommand();
    void ktcFramesAsTheBoardReadsThem();
    void ktcHeaderCheckAndAnswer_data();
    void ktcHeaderCheckAndAnswer();
};

void TestBoardPackets::makerFramesAsTheBoardReadsThem()
{
    struct Row
    {
        const char *name;
        std::function<QByteArray()> frame;
        const char *hex;
    };
    // A frame is head E0, sender, receiver, type, two command bytes, payload length, payload,
    // check and tail F0. The check is the XOR from the type through the payload: for "on", 20 ^ 00
    // ^ 02 ^ 01 ^ 01 = 22. Numbers go high byte first, so 1920 is 07 80. The payload starts at
    // byte 7, where mid() cuts. Coordinates keep their low 16 bits: -1 gives FF FF and 70000,
    // which is 0x11170, gives 11 70.
    const Row rows[] = {
        {"heartbeat", [] { VyoBoardHeartbeat p; return packed(p); }, "E0 01 80 20 00 01 01 00 20 F0"},
        {"on", [] { VyoBoardAccelerate p; p.setAccelerate(true); return packed(p); }, "E0 01 80 20 00 02 01 01 22 F0"},
        {"off", [] { VyoBoardAccelerate p; p.setAccelerate(false); return packed(p); }, "E0 01 80 20 00 02 01 02 21 F0"},
        {"desk", [] { VyoBoardOpsRange p; p.setRange(1920, 1080); return packed(p); }, "E0 01 80 20 00 03 04 07 80 04 38 9C F0"},
        {"area", [] { VyoBoardBBRange p; p.setRange({0, 0}, {1919, 1079}); return packed(p); },
         "E0 01 80 20 00 04 08 00 00 00 00 07 7F 04 37 67 F0"},
        {"cut corner", [] { VyoBoardExcludeRange p; p.setRange({-1, 70000}, {0, 0}); return packed(p).mid(7, 4); },
         "FF FF 11 70"},
        {"width", [] { VyoBoardPenWidth p; p.setPenWidth(3); return packed(p); }, "E0 01 80 20 00 06 01 03 24 F0"},
        {"colour", [] { VyoBoardPenColor p; p.setPenColor(255, 255, 0, 0); return packed(p); },
         "E0 01 80 20 00 07 04 FF FF 00 00 23 F0"},
        {"style", [] { VyoBoardPenStyle p; p.setPenStyle(0); return packed(p); }, "E0 01 80 20 00 08 01 00 29 F0"},
        {"fps", [] { VyoBoardFPS p; p.setFps(60); return packed(p); }, "E0 01 80 20 00 09 02 00 3C 17 F0"},
        {"fps -1", [] { VyoBoardFPS p; p.setFps(-1); return packed(p).mid(7, 2); }, "FF FF"},
        {"erasing", [] { VyoBoardMiscStatus p; p.setMiscStatus(1); return packed(p); }, "E0 01 80 20 00 10 01 01 30 F0"},
        {"new algorithm", [] { VyoboardAccelerateNewProtocl p; return packed(p); }, "E0 01 80 30 00 16 01 02 25 F0"},
    };
    for (const Row &row : rows)
        QVERIFY2(row.frame() == QByteArray::fromHex(row.hex), row.name);

    // The factory takes the command as a number, while the frames show it in hex: 22 is the 00 16
    // of the new algorithm query and 16 is the 00 10 of the erasing state. Decimal 10 is no known
    // command and yields null.
    const std::shared_ptr<VyoBoardAcceleratePackageBase> made = VyoBoardPackageFactory::createPackage(22);
    auto *query = dynamic_cast<VyoboardAccelerateNewProtocl *>(made.get());
    QVERIFY(query);
    QCOMPARE(int(query->request()), 2);
    QCOMPARE(int(query->type()), 0x30);
    QVERIFY(!VyoBoardPackageFactory::createPackage(10));
    for (uint16_t cmd : {1, 2, 3, 4, 5, 6, 7, 8, 9, 16})
        QCOMPARE(VyoBoardPackageFactory::createPackage(cmd)->cmd(), cmd);
}

void TestBoardPackets::makerHeaderCheck_data()
{
    // Seven bytes, up to and including the length, are enough for the header check. It tests
    // sender and receiver separately, so board to board passes, and it does not look at the
    // command. A length of 99 passes although no payload follows; 100 is refused.
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("result");
    QTest::newRow("seven bytes") << QByteArray::fromHex("E0 01 80 20 00 01 01") << 0;
    QTest::newRow("six bytes") << QByteArray::fromHex("E0 01 80 20 00 01") << 1;
    QTest::newRow("no head") << QByteArray::fromHex("E1 01 80 20 00 01 01") << 2;
    QTest::newRow("unknown sender") << QByteArray::fromHex("E0 02 80 20 00 01 01") << 2;
    QTest::newRow("unknown receiver") << QByteArray::fromHex("E0 01 81 20 00 01 01") << 2;
    QTest::newRow("type 50") << QByteArray::fromHex("E0 01 80 50 00 01 01") << 2;
    QTest::newRow("length 100") << QByteArray::fromHex("E0 01 80 20 00 01 64") << 2;
    QTest::newRow("length 99") << QByteArray::fromHex("E0 01 80 20 00 01 63") << 0;
    QTest::newRow("type 40") << QByteArray::fromHex("E0 01 80 40 00 01 01") << 0;
    QTest::newRow("board to board") << QByteArray::fromHex("E0 80 80 20 00 01 01") << 0;
    QTest::newRow("unknown command") << QByteArray::fromHex("E0 01 80 20 12 34 01") << 0;
}

void TestBoardPackets::makerHeaderCheck()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, result);
    VyoBoardAcceleratePackageBase header;
    QCOMPARE(header.unpack(bytes(frame), uint16_t(frame.size())), result);
    // A null pointer counts as too few bytes, whatever length is claimed with it.
    QCOMPARE(header.unpack(nullptr, 10), 1);
}

void TestBoardPackets::makerWholeFrameDecode_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("result");
    // One payload byte needs 7 + 1 + 2 = 10 bytes, so nine are too few. A length byte of 5 would
    // need 14, which makes the same ten bytes too few as well. Check and tail are judged once the
    // frame is complete, and both give 3.
    QTest::newRow("answer") << QByteArray::fromHex("E0 80 01 10 00 01 01 00 10 F0") << 0;
    QTest::newRow("check off by one") << QByteArray::fromHex("E0 80 01 10 00 01 01 00 11 F0") << 3;
    QTest::newRow("wrong tail") << QByteArray::fromHex("E0 80 01 10 00 01 01 00 10 F1") << 3;
    QTest::newRow("nine bytes") << QByteArray::fromHex("E0 80 01 10 00 01 01 00 10") << 1;
    QTest::newRow("longer than it is") << QByteArray::fromHex("E0 80 01 10 00 01 05 00 10 F0") << 1;
}

void TestBoardPackets::makerWholeFrameDecode()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, result);
    VyoBoardHeartbeat heartbeat;
    QCOMPARE(heartbeat.unpackFrame(bytes(frame), uint32_t(frame.size())), result);
}

// Whether a frame of the board answers a command: its class, command, the
// response type, the length and the payload.
void TestBoardPackets::makerAnswersMatchTheirCommand()
{
    VyoBoardHeartbeat heartbeat;
    QVERIFY(heartbeat.isResponseOf(answerFrom<VyoBoardHeartbeat>(QByteArray::fromHex("E0 80 01 10 00 01 01 00 10 F0"))));
    // The refused frames carry a correct check byte, so what fails is the matching: here the type
    // is 20 instead of 10, then the length is 2 instead of 1. The fourth frame equals the accepted
    // one but sits in another class.
    QVERIFY(!heartbeat.isResponseOf(answerFrom<VyoBoardHeartbeat>(QByteArray::fromHex("E0 80 01 20 00 01 01 00 20 F0"))));
    QVERIFY(!heartbeat.isResponseOf(answerFrom<VyoBoardHeartbeat>(QByteArray::fromHex("E0 80 01 10 00 01 02 00 00 13 F0"))));
    QVERIFY(!heartbeat.isResponseOf(answerFrom<VyoBoardPenWidth>(QByteArray::fromHex("E0 80 01 10 00 01 01 00 10 F0"))));
    QVERIFY(!heartbeat.isResponseOf(nullptr));

    VyoBoardPenWidth width;
    width.setPenWidth(3);
    // The board echoes the value it was sent, so an answer with width 4 does not belong to a
    // command with width 3.
    QVERIFY(width.isResponseOf(answerFrom<VyoBoardPenWidth>(QByteArray::fromHex("E0 80 01 10 00 06 01 03 14 F0"))));
    QVERIFY(!width.isResponseOf(answerFrom<VyoBoardPenWidth>(QByteArray::fromHex("E0 80 01 10 00 06 01 04 13 F0"))));

    VyoboardAccelerateNewProtocl query;
    // The query is the exception to the echo: it sends 2, and 1 or 3 count as answers while its
    // own 2 coming back does not.
    QVERIFY(query.isResponseOf(answerFrom<VyoboardAccelerateNewProtocl>(QByteArray::fromHex("E0 80 01 10 00 16 01 01 06 F0"))));
    QVERIFY(query.isResponseOf(answerFrom<VyoboardAccelerateNewProtocl>(QByteArray::fromHex("E0 80 01 10 00 16 01 03 04 F0"))));
    QVERIFY(!query.isResponseOf(answerFrom<VyoboardAccelerateNewProtocl>(QByteArray::fromHex("E0 80 01 10 00 16 01 02 05 F0"))));

    VyoBoardFPS fps;
    // -1 leaves as FF FF, and the same two bytes coming back must match, though read as an
    // unsigned number they would be 65535.
    fps.setFps(-1);
    QVERIFY(fps.isResponseOf(answerFrom<VyoBoardFPS>(QByteArray::fromHex("E0 80 01 10 00 09 02 FF FF 1B F0"))));
}

void TestBoardPackets::ktcFramesAsTheBoardReadsThem()
{
    AccelerateCmdOnOff start;
    start.setOnOff(1);
    // The length field covers the whole frame: 6 bytes up to the on/off value, 18 for the unset
    // fields, then check and tail make 26, written 1A 00. The check is the low byte of the sum
    // after the head: 0B + 1A + 01 + 01 = 27.
    QCOMPARE(packed(start), QByteArray::fromHex("9A 0B 1A 00 01 01") + QByteArray(18, 0) + QByteArray::fromHex("27 AA"));

    AccelerateCmdOnOff filled;
    filled.setOnOff(1);
    filled.setOpsSize(1920, 1080);
    filled.setBbTL(0, 0);
    filled.setBbBR(1919, 1079);
    filled.setPenWidth(3);
    filled.setPenColor(255, 255, 0, 0);
    QCOMPARE(packed(filled), QByteArray::fromHex("9A 0B 1A 00 01 01 80 07 38 04 00 00 00 00 7F 07 37 04 03 00 FF FF 00 00 AC AA"));
    // Each rectangle adds four 16-bit numbers, its first and last corner, so one raises the length
    // from 26 to 34, or 22 in hex. The corners are inclusive: 299 goes out as 2B 01. With the new
    // length and the rectangle the sum moves from AC to 9C.
    QCOMPARE(filled.setRects({QRect(QPoint(100, 200), QPoint(299, 399))}), 34);
    QCOMPARE(packed(filled), QByteArray::fromHex("9A 0B 22 00 01 01 80 07 38 04 00 00 00 00 7F 07 37 04 03 00 FF FF 00 00 "
                                                 "64 00 C8 00 2B 01 8F 01 9C AA"));
    QCOMPARE(int(filled.checksum()), 0x9C);
}

void TestBoardPackets::ktcHeaderCheckAndAnswer_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("status");
    // The byte after the kind is the status, 1 here. The rows alter single bytes and leave the
    // check byte at 27, so the expected results do not depend on it. replace() edits in place,
    // which is why each row works on a copy.
    const QByteArray answer = QByteArray::fromHex("9A B0 1A 00 01 01") + QByteArray(18, 0) + QByteArray::fromHex("27 AA");
    QTest::newRow("answer") << answer << 0 << 1;
    QTest::newRow("echo of the command") << QByteArray(answer).replace(1, 1, "\x0B") << 0 << 1;
    QTest::newRow("five bytes") << answer.left(5) << 1 << 0;
    QTest::newRow("no head") << QByteArray(answer).replace(0, 1, "\x9B") << 2 << 0;
    QTest::newRow("unknown direction") << QByteArray(answer).replace(1, 1, "\x0C") << 2 << 0;
    QTest::newRow("unknown kind") << QByteArray(answer).replace(4, 1, "\x02") << 2 << 0;
    QTest::newRow("length 120") << QByteArray(answer).replace(2, 1, "\x78") << 2 << 0;
}

void TestBoardPackets::ktcHeaderCheckAndAnswer()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, result);
    QFETCH(int, status);
    AccelerateCmdOnOffRes response;
    QCOMPARE(response.unpack(bytes(frame), uint16_t(frame.size())), result);
    // A refused frame must leave the status at 0, so that a damaged answer cannot pass for a board
    // that reported 1.
    QCOMPARE(int(response.status()), status);
}

OCUVI_TEST_CLASS(TestBoardPackets)
#include "tst_boardpackets.moc"
