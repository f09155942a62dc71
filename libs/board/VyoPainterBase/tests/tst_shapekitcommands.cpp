/*
 * Encodes strokes, shape descriptions and shape packages with the shape kit's commands and decodes
 * the bytes with CommandBase::decodeCommand, which holds both sides to one wire format. Positions
 * go in as fractions of the board and come back as pixels of the 1280 by 720 given to the decoder.
 * An encoder returns a new SKData that the caller owns, or null when it refuses, so encoded bytes
 * are kept in a unique_ptr. Refusals are tested on both sides: input the encoder rejects and
 * truncated bytes the decoder rejects.
 */
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandShapeInfo.h"
#include "VyoPainterBase/command/CommandShapePackage.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/shapekit/SKDrawCommand.h"
#include "VyoPainterBase/shapekit/SKShapeInfoCommand.h"
#include "VyoPainterBase/shapekit/SKShapePackageCommand.h"

#include <QtTest>

#include <memory>

using namespace VyoPainterBase;

namespace {

// The command and its item get different ids, so swapping the two fields would fail the
// comparisons.
const VyoXUuid kStrokeCommand(1, 0, 0, 61);
const VyoXUuid kStrokeItem(1, 0, 0, 62);

// Null, the encoders' refusal, becomes an empty array.
QByteArray bytesOf(const SKData *data)
{
    return data ? QByteArray(reinterpret_cast<const char *>(data->data()), data->length()) : QByteArray();
}

// The bytes come from the board's own toData, so the kit is given ids in the layout the decoder
// compares against.
SKData idData(const VyoXUuid &id)
{
    const QByteArray bytes = id.toData();
    return SKData(bytes.constData(), bytes.size());
}

// The result is null both when the bytes do not decode and when they decode to another kind of
// command, so one check covers both.
std::shared_ptr<CommandDraw> decodedDraw(const QByteArray &bytes)
{
    return std::dynamic_pointer_cast<CommandDraw>(
        CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720));
}

} // namespace

// The shape kit's stroke commands in the board's wire format, read back by
// the board's own decoder.
class TestShapeKitCommands : public QObject
{
    Q_OBJECT

private slots:
    void dashBytes_data();
    void dashBytes();
    void strokesRoundTripThroughTheBoardDecoder_data();
    void strokesRoundTripThroughTheBoardDecoder();
    void beginCommandCutShortIsRefused_data();
    void beginCommandCutShortIsRefused();
    void shapeInfoAndPackageRoundTrip();
    void shapeInfoOfTooManyPointsIsRefused();
};

// The expected bytes are a count followed by that many lengths. Dashed at width 4 gives 2, then 9
// and 12; at width 2 it gives 2, then 6 and 7, so the lengths depend on the pen's width.
void TestShapeKitCommands::dashBytes_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("dashed 4") << 1 << 4 << QByteArray("\x02\x09\x0c", 3);
    QTest::newRow("dashed 2") << 1 << 2 << QByteArray("\x02\x06\x07", 3);
    QTest::newRow("dotted 3") << 2 << 3 << QByteArray("\x02\x04\x08", 3);
    QTest::newRow("dotted 8") << 2 << 8 << QByteArray("\x02\x0d\x2a", 3);
    // A solid line is a count of 0 with nothing after it. The size is given because a C string
    // would end at the zero byte.
    QTest::newRow("solid") << 0 << 4 << QByteArray(1, '\0');
}

void TestShapeKitCommands::dashBytes()
{
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(QByteArray, bytes);
    const std::vector<std::uint8_t> dashes = SKDrawCommand::dashBytes(style, width);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(dashes.data()), int(dashes.size())), bytes);
}

// The dashes column is the pattern size expected after decoding: 2 for styles 1 and 2, 0 for the
// solid style 0.
void TestShapeKitCommands::strokesRoundTripThroughTheBoardDecoder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("dashes");
    QTest::newRow("segment") << int(SKDrawCommand::KindSimpleLine) << 1 << 2;
    QTest::newRow("polyline") << int(SKDrawCommand::KindPolyline) << 0 << 0;
    QTest::newRow("circle") << int(SKDrawCommand::KindCircle) << 2 << 2;
    QTest::newRow("ellipse") << int(SKDrawCommand::KindEllipse) << 0 << 0;
}

// A stroke travels as three commands under one command id: stage 0 begins it with the pen and
// first point, stage 1 adds points, stage 2 ends it. They are decoded one by one here.
void TestShapeKitCommands::strokesRoundTripThroughTheBoardDecoder()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(int, dashes);
    SKDrawStyle pen;
    pen.lineWidth = 4;
    pen.lineStyle = style;
    // The colour contains zero bytes, so its length of 4 is passed explicitly.
    pen.lineColor = SKData("\xff\x00\x00\xff", 4);
    const SKData commandId = idData(kStrokeCommand);
    const SKData itemId = idData(kStrokeItem);
    const std::vector<SKPoint> points{{0.25, 0.5}, {0.5, 0.5}, {0.75, 0.25}};

    SKDrawCommand beginCommand(kind, 0, &commandId, &pen);
    beginCommand.setBatchFlag(1);
    beginCommand.setZValue(7);
    beginCommand.setRotation(30);
    const std::unique_ptr<SKData> beginBytes(beginCommand.encodeBegin(&itemId, points.front()));
    const auto begin = decodedDraw(bytesOf(beginBytes.get()));
    QVERIFY(begin);
    QCOMPARE(begin->getStage(), 0);
    QCOMPARE(begin->getId(), kStrokeCommand);
    QCOMPARE(begin->getItemId(), kStrokeItem);
    QCOMPARE(begin->getItemType(), kind);
    QCOMPARE(begin->getWidth(), 4);
    QCOMPARE(begin->getDashPattern().size(), dashes);
    // 0.25 of 1280 is 320 and 0.5 of 720 is 360.
    QCOMPARE(begin->getPoints().first().pos(), QPointF(320, 360));
    // No fill colour was given: four transparent bytes before an ellipse's
    // Control flag.
    if (kind == SKDrawCommand::KindEllipse)
        QCOMPARE(bytesOf(beginBytes.get()).right(5), QByteArray(5, '\0'));

    SKDrawCommand pointsCommand(kind, 1, &commandId, &pen);
    const std::unique_ptr<SKData> pointBytes(pointsCommand.encodePoints(points));
    const auto more = decodedDraw(bytesOf(pointBytes.get()));
    QVERIFY(more);
    // Three points go in and two come out: the first already travelled in the begin command.
    QCOMPARE(more->getPoints().size(), 2);
    QCOMPARE(more->getPoints().last().pos(), QPointF(960, 180));
    // With a single point nothing is left to send after the first, so the encoder returns null.
    QVERIFY(!pointsCommand.encodePoints({points.front()}));

    const std::unique_ptr<SKData> endBytes(SKDrawCommand(kind, 2, &commandId, &pen).encode());
    // The length is 20 for solid and dashed pens alike, so an end command does not carry the dash
    // pattern.
    QCOMPARE(endBytes->length(), 20);
    const auto end = decodedDraw(bytesOf(endBytes.get()));
    QVERIFY(end);
    QCOMPARE(end->getStage(), 2);
}

// The two kinds take different encoders: a plain begin with one point, and an arc begin that adds
// a radius, two angles and three flags.
void TestShapeKitCommands::beginCommandCutShortIsRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("polyline") << int(SKDrawCommand::KindPolyline);
    QTest::newRow("arc") << int(SKDrawCommand::KindCircleArc);
}

// Whole, the board reads the begin back; cut at any byte, it refuses it.
void TestShapeKitCommands::beginCommandCutShortIsRefused()
{
    QFETCH(int, kind);
    SKDrawStyle pen;
    pen.lineWidth = 4;
    pen.lineStyle = 1;
    const SKData commandId = idData(kStrokeCommand);
    const SKData itemId = idData(kStrokeItem);
    SKDrawCommand command(kind, 0, &commandId, &pen);
    const std::uint8_t flags[3] = {1, 0, 1};
    // Picks the encoder by kind, so that the same call can be repeated below with an item id the
    // encoder must refuse. The caller owns the returned data.
    const auto encode = [&](const SKData *id) {
        return kind == SKDrawCommand::KindCircleArc ? command.encodeArcBegin(id, SKPoint(0.5, 0.25), 0.125, 1.5, 3.0, flags)
                                                    : command.encodeBegin(id, SKPoint(0.1, 0.1));
    };
    const std::unique_ptr<SKData> bytes(encode(&itemId));
    const QByteArray whole = bytesOf(bytes.get());
    const auto decoded = decodedDraw(whole);
    QVERIFY(decoded);
    QCOMPARE(decoded->getItemType(), kind);
    QCOMPARE(decoded->getWidth(), 4);
    QCOMPARE(decoded->getDashPattern().size(), 2);
    if (kind == SKDrawCommand::KindCircleArc) {
        // The arc's one point comes back at half of 1280 and a quarter of 720.
        QCOMPARE(decoded->getPoints().first().pos(), QPointF(640, 180));
        // Radius, angles, flags and fill as the board writes them itself.
        QCOMPARE(decoded->encode(), whole);
    }
    // Cuts run from 1 byte to one short of the whole, and the failure message names the length
    // that was wrongly accepted.
    for (int cut = 1; cut < whole.size(); ++cut)
        QVERIFY2(!decodedDraw(whole.left(cut)), qPrintable(QString::number(cut)));
    // An item id of two bytes is refused by the encoder itself, so no bytes reach the decoder.
    const SKData shortId("\x01\x02", 2);
    QVERIFY(!std::unique_ptr<SKData>(encode(&shortId)));
}

void TestShapeKitCommands::shapeInfoAndPackageRoundTrip()
{
    SKDrawStyle pen;
    pen.lineWidth = 3;
    pen.lineStyle = 2;
    const SKData infoId = idData(VyoXUuid(1, 0, 0, 63));
    const SKData groupId = idData(VyoXUuid(1, 0, 0, 64));
    const SKData strokeId = idData(kStrokeItem);
    const std::vector<SKPoint> corners{{0.0, 0.0}, {0.5, 0.0}, {0.0, 0.5, 0}};
    SKShapeInfoCommand info(&infoId, &pen, &groupId, 2300, 9);
    info.setBox(SKPoint(0.25, 0.5), SKSize{0.5, 0.25}, 15.0f);
    info.addSubItemId(&strokeId);
    // A null id is skipped: the decoded member list holds only the stroke added before it.
    info.addSubItemId(nullptr);
    info.setPoints(&corners);
    const std::unique_ptr<SKData> infoBytes(info.encode());
    const auto decoded = std::dynamic_pointer_cast<CommandShapeInfo>(
        CommandBase::decodeCommand(QStringLiteral("board"), bytesOf(infoBytes.get()), 1280, 720));
    QVERIFY(decoded);
    const ShapeInfoParam param = decoded->getShapeInfo();
    QCOMPARE(param.groupId, VyoXUuid(1, 0, 0, 64));
    QCOMPARE(int(param.shapeType), 2300);
    QCOMPARE(param.zValue, 9);
    QCOMPARE(int(param.lineWidth), 3);
    QCOMPARE(int(param.shapeFlag), 2);
    // The box position is a fraction as well: 0.25 of 1280 is 320.
    QCOMPARE(param.offsetX, 320.0f);
    QCOMPARE(param.rotationAngle, 15.0f);
    QCOMPARE(param.keyPoints.size(), 3);
    QCOMPARE(param.memberIds, QList<VyoXUuid>{kStrokeItem});

    // Without points the count is 0.
    SKShapeInfoCommand bare(&infoId, &pen, &groupId, 2315, 1);
    const std::unique_ptr<SKData> bareBytes(bare.encode());
    const auto bareDecoded = std::dynamic_pointer_cast<CommandShapeInfo>(
        CommandBase::decodeCommand(QStringLiteral("board"), bytesOf(bareBytes.get()), 1280, 720));
    QVERIFY(bareDecoded);
    QVERIFY(bareDecoded->getShapeInfo().keyPoints.isEmpty());

    const SKData packageId = idData(VyoXUuid(1, 0, 0, 65));
    SKShapePackageCommand package(&packageId, 4, &groupId);
    // A package without command ids has nothing to group and encodes to null, so the ids must be
    // added before encoding.
    QVERIFY(!package.encode());
    package.addCommandId(&strokeId);
    package.addCommandId(&infoId);
    const std::unique_ptr<SKData> packageBytes(package.encode());
    const auto packaged = std::dynamic_pointer_cast<CommandShapePackage>(
        CommandBase::decodeCommand(QStringLiteral("board"), bytesOf(packageBytes.get()), 1280, 720));
    QVERIFY(packaged);
    QCOMPARE(packaged->getStage(), 4);
    // The ids come back in the order they were added.
    QCOMPARE(packaged->getStageCommandIds(), (QList<VyoXUuid>{kStrokeItem, VyoXUuid(1, 0, 0, 63)}));
}

void TestShapeKitCommands::shapeInfoOfTooManyPointsIsRefused()
{
    SKDrawStyle pen;
    const SKData infoId = idData(VyoXUuid(1, 0, 0, 63));
    const SKData groupId = idData(VyoXUuid(1, 0, 0, 64));
    // 255 points, the largest count one unsigned byte can hold, are accepted; 256 are refused.
    std::vector<SKPoint> points(255, SKPoint(0.1, 0.1));
    SKShapeInfoCommand info(&infoId, &pen, &groupId, 2306, 1);
    info.setPoints(&points);
    QVERIFY(std::unique_ptr<SKData>(info.encode()));
    // setPoints was given the vector's address and is not called again. The second encode is
    // refused only because the command reads the vector anew, so the vector must outlive its use
    // by the command.
    points.push_back(SKPoint(0.2, 0.2));
    QVERIFY(!std::unique_ptr<SKData>(info.encode()));
}

OCUVI_TEST_CLASS(TestShapeKitCommands)
#include "tst_shapekitcommands.moc"
