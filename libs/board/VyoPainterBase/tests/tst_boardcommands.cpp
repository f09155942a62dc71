/*
 * Exercises board commands from creation to effect: commands are built by the factory or by hand,
 * encoded and decoded, merged, run on a board, and undone or redone through twins. Most cases
 * start from the helpers below, which make a draw command, give it a begin stage and pass it
 * through the wire format. Cases that need items create their own TestBoard, feed commands to its
 * controller and then read back the items, the item count and the commands the board holds. A draw
 * command's stages matter throughout: 0 begins an item, 1 adds points and 2 ends it, and merging
 * folds later stages into an earlier command.
 */
#include "BoardFixture.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandBatchData.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/command/CommandPackageRedoUndo.h"
#include "VyoPainterBase/command/CommandReplaceItem.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataChalk.h"
#include "VyoPainterBase/model/itemData/ItemDataCircle.h"
#include "VyoPainterBase/model/itemData/ItemDataCircleArc.h"
#include "VyoPainterBase/model/itemData/ItemDataDistancePressureLine.h"
#include "VyoPainterBase/model/itemData/ItemDataEllipse.h"
#include "VyoPainterBase/model/itemData/ItemDataMarkpen.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataPolyline.h"
#include "VyoPainterBase/model/itemData/ItemDataPressureLine.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/model/itemData/ItemDataSimpleLine.h"
#include "VyoPainterBase/model/itemData/ItemDataTaskGood.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/model/itemData/ItemDataTriangle.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QtTest>

#include <typeinfo>

using namespace VyoPainterBase;

namespace {

// Shared by most draw cases, so a test that needs two items on one board must give the second one
// its own id.
const VyoXUuid kItemId(1, 0, 0, 77);

// Goes through the factory with type 71, so the cast gives null if the factory ever stops
// returning a CommandDraw for that type. Two commands made with the default id share it, so tests
// on a board pass their own.
std::shared_ptr<CommandDraw> newDraw(const VyoXUuid &id = VyoXUuid(7, 1, 2, 3),
                                     const QString &board = QStringLiteral("board"))
{
    return std::dynamic_pointer_cast<CommandDraw>(CommandBase::createCommand(board, 71, id));
}

// Gives a begin stage that already carries one sample at (10, 10). Point counts in the tests
// therefore include that one: a begin merged with two more samples holds three.
std::shared_ptr<CommandDraw> penBegin(int width = 3, const QVector<qreal> &dashes = {},
                                      const VyoXUuid &itemId = kItemId, const VyoXUuid &id = VyoXUuid(7, 1, 2, 3),
                                      const QString &board = QStringLiteral("board"))
{
    auto draw = newDraw(id, board);
    draw->initBegin(ItemTypeTraceLine, TestBoard::sample({10, 10}), itemId, 1, width, Qt::red, dashes, true);
    return draw;
}

// Encodes and decodes with a board of 1280 by 29500. The result is null when decoding fails or
// yields another kind of command, so callers check it before reading from it.
std::shared_ptr<CommandDraw> roundTrip(const std::shared_ptr<CommandBase> &command)
{
    return std::dynamic_pointer_cast<CommandDraw>(
        CommandBase::decodeCommand(QStringLiteral("board"), command->encode(), 1280, 29500));
}

// Whether the item is of exactly this class.
template <typename Item>
bool isExactly(const BaseItemData *item)
{
    // typeid on the dereferenced pointer compares the runtime class, so an object of a derived
    // class does not pass as its base, which a dynamic_cast would allow. The null test must come
    // first, because typeid throws on a null polymorphic pointer.
    return item && typeid(*item) == typeid(Item);
}

QVector<VyoXTabletPoint> samplesAt(const QVector<QPointF> &points)
{
    QVector<VyoXTabletPoint> samples;
    for (const QPointF &point : points)
        samples.append(TestBoard::sample(point));
    return samples;
}

// A property change whose undo twin the package test can tell apart.
class TwinCommand : public CommandBase
{
public:
    // A colour change is used because it is not a draw, so a package cannot fold its undo into a
    // batch made for draws.
    explicit TwinCommand(const VyoXUuid &id)
        : CommandBase(CommandTypeChangeColor, id)
    {
    }
    bool canExecute() const override { return true; }
    // Keeps the returned twin in a member so that a test can compare pointers and prove that the
    // package took this very object. The base call's result is dropped; each new call replaces the
    // stored twin.
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override
    {
        CommandBase::createRedoUndoCommand(undo);
        return twin = std::make_shared<CommandBatchData>();
    }
    void doCommand(QPointer<BoardControl> controller, bool remote) override
    {
        Q_UNUSED(controller)
        Q_UNUSED(remote)
        ++runs;
    }
    std::shared_ptr<CommandBase> twin;
    // Goes up by one on each doCommand, which lets a test count how often a package ran its
    // member.
    int runs = 0;
};

} // namespace

// Board commands: the factory, the wire header, the draw command's bodies,
// merging, undo and the items it makes; packages, batches and replacements.
class TestBoardCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the data function by name: the slot with the suffix _data runs first and fills
    // the rows for the slot without it. Rename the two together, or the test loses its rows and
    // QFETCH fails.
    void factory_data();
    void factory();
    void headerBytes();
    void sharedPieces();
    void penBeginBody_data();
    void penBeginBody();
    void textWidthOnTheWire();
    void receivedWidthsAreBounded_data();
    void receivedWidthsAreBounded();
    void moveCounts_data();
    void moveCounts();
    void defaultSmoothingAfterTheDash();
    void mergeRules();
    void canMergeWith_data();
    void canMergeWith();
    void unconfirmedEndLeavesTheItem();
    void undoTwinRemovesAndRedoRestores();
    void batchReplayLeavesAnExistingItem();
    void itemTypesWithoutClass_data();
    void itemTypesWithoutClass();
    void existingIdJoinsTheItem();
    void queuedPointsFillANewStroke();
    void distancePressureSwitch_data();
    void distancePressureSwitch();
    void pictureReferences();
    void itemClassPerType();
    void packageUndoJoinsDrawBatches();
    void packageRunsItsFirstMembers();
    void batchSkipsNullAndMissing();
    void replaceKeepsTheFirstPair();
};

void TestBoardCommands::factory_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("built");
    // Values next to valid ones are included, such as 72 after 71 and both 199 and 201 around 200,
    // so a range check in place of an exact match would show up here.
    for (int type : {0, 4, 72, 199, 201, 255})
        QTest::addRow("unknown %d", type) << type << false;
    for (int type : {1, 2, 3, 71, 81, 86, 88, 89, 90, 92, 98, 100, 101, 200})
        QTest::addRow("built %d", type) << type << true;
    for (int type : {75, 76, 91, 93, 94, 95, 96, 97, 99})
        QTest::addRow("property %d", type) << type << true;
}

void TestBoardCommands::factory()
{
    QFETCH(int, type);
    QFETCH(bool, built);
    const VyoXUuid id(5, 1, 2, 9);
    const std::shared_ptr<CommandBase> command = CommandBase::createCommand(QStringLiteral("b"), type, id);
    // An unknown type must give a null pointer and not a generic command. For those rows the test
    // ends here, as there is nothing more to read.
    QCOMPARE(bool(command), built);
    if (!command)
        return;
    QCOMPARE(command->getCommandType(), type);
    QCOMPARE(command->getId(), id);
    QCOMPARE(command->getBoardName(), QStringLiteral("b"));
    // A twin has a null id and type 0.
    auto package = std::make_shared<CommandPackage>(id);
    const std::shared_ptr<CommandBase> twin = package->createRedoUndoCommand(true);
    QCOMPARE(twin->getCommandType(), 0);
    QVERIFY(twin->getId().isNull());
    // A twin is a dead end: it refuses to execute as an undoable command and gives null when asked
    // for a twin of its own, so undo cannot be stacked on undo.
    QVERIFY(!twin->canExecute());
    QVERIFY(!twin->createRedoUndoCommand(true));
}

void TestBoardCommands::headerBytes()
{
    // The id parts 7, 1, 2 and 3 differ so that each can be found in the header: 7 fills eight
    // bytes, 1 and 2 take one byte each, and 3 fills six.
    auto end = newDraw(VyoXUuid(7, 1, 2, 3));
    end->initEnd(kItemId, ItemTypeTraceLine, QStringLiteral("not sent"));
    end->setBatchFlag(true);
    // The first byte, hex 47, is the type 71. The last two bytes are the stage, 2, and the batch
    // flag, 1. Nothing follows them, so an end stage of a trace line is header only and its text
    // stays behind.
    QCOMPARE(end->encode().toHex(' '),
             QByteArray("47 28 00 00 00 00 00 00 00 07 01 02 00 00 00 00 00 03 02 01"));
    // The header decodes back, and a begin logs its decode; empty bytes are
    // type 0 and give nothing.
    const auto decoded = roundTrip(end);
    // QVERIFY and QCOMPARE return from the test function on failure, so this check keeps the lines
    // below from reading through a null pointer.
    QVERIFY(decoded);
    QCOMPARE(decoded->getId(), VyoXUuid(7, 1, 2, 3));
    QCOMPARE(decoded->getStage(), 2);
    QVERIFY(decoded->hasBatchFlag());
    // The decoded size equals the header size because this end stage has no body.
    QCOMPARE(decoded->getEncodedSize(), CommandBase::kHeaderSize);
    QVERIFY(!CommandBase::decodeCommand(QStringLiteral("board"), QByteArray(), 1280, 29500));
}

void TestBoardCommands::sharedPieces()
{
    RgbaColor color;
    color.red = 0x11;
    color.green = 0x22;
    color.blue = 0x33;
    color.alpha = 0x44;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << color.packed();
    // QDataStream writes big-endian by default, so the bytes show the packed order from the top
    // down: alpha 44, blue 33, green 22, red 11.
    QCOMPARE(bytes.toHex(' '), QByteArray("44 33 22 11"));

    const CommandPackage zero{VyoXUuid()};
    // The id string joins the first three parts of the id and leaves out the fourth, so 7, 1, 2, 3
    // becomes 712 and commands that differ just in the last part share a string.
    QCOMPARE(makeIdString(zero), QStringLiteral("000"));
    QCOMPARE(makeIdString(CommandPackage(VyoXUuid(7, 1, 2, 3))), QStringLiteral("712"));
    // A command that was given no board size still converts, using 1280 by 29500: 640 / 1280 is
    // 0.5, and 0.5 * 29500 is 14750.
    QCOMPARE(zero.normalizeX(640), 0.5);
    QCOMPARE(zero.denormalizeY(0.5), 14750.0);
}

void TestBoardCommands::penBeginBody_data()
{
    QTest::addColumn<QVector<qreal>>("dashes");
    QTest::addColumn<QByteArray>("dashBytes");
    QTest::addColumn<QVector<qreal>>("readBack");
    QTest::newRow("solid") << QVector<qreal>{} << QByteArray("00") << QVector<qreal>{};
    // A dash pattern is written as a count byte followed by one byte per value, so 4, 2 becomes 02
    // 04 02.
    QTest::newRow("dash 4, 2") << QVector<qreal>{4, 2} << QByteArray("02 04 02") << QVector<qreal>{4, 2};
    // Dash values come in pairs. An odd count cannot be paired, so the whole pattern is sent as a
    // zero count and the receiver sees a solid line.
    QTest::newRow("odd count") << QVector<qreal>{4, 2, 1} << QByteArray("00") << QVector<qreal>{};
}

// 20 header bytes, 66 common begin bytes, width, colour, dash form; no
// smoothing bytes while the parameters are all zero.
void TestBoardCommands::penBeginBody()
{
    QFETCH(QVector<qreal>, dashes);
    QFETCH(QByteArray, dashBytes);
    QFETCH(QVector<qreal>, readBack);
    const QByteArray bytes = penBegin(3, dashes)->encode();
    // The 8 bytes are the width and the colour, four each, which puts the dash form at 20 + 66 + 8
    // = 94. A solid line adds one zero byte, giving the 95 checked below.
    const int dashStart = CommandBase::kHeaderSize + 66 + 8;
    // The expected hex text has one space between bytes, so the number of spaces plus one is the
    // number of bytes: "02 04 02" has two spaces and three bytes.
    QCOMPARE(bytes.size(), dashStart + dashBytes.count(' ') + 1);
    QCOMPARE(bytes.mid(dashStart).toHex(' '), dashBytes);
    if (dashes.isEmpty())
        QCOMPARE(bytes.size(), 95);
    const auto decoded = roundTrip(penBegin(3, dashes));
    QVERIFY(decoded);
    QCOMPARE(decoded->getDashPattern(), readBack);
    QCOMPARE(decoded->getItemId(), kItemId);
    QCOMPARE(decoded->getPoints().first().pos(), QPointF(10, 10));
}

void TestBoardCommands::textWidthOnTheWire()
{
    // The width of a text item may change on its way out: 48 is carried as 36, while 47 goes
    // unchanged. The pair pins both sides of that step.
    for (const auto &[width, carried] : {std::pair<int, int>{48, 36}, {47, 47}}) {
        auto text = newDraw();
        text->initBegin(ItemTypeText, TestBoard::sample({5, 5}), kItemId, 1, width, Qt::black, {}, true);
        // The width is the first field after the common begin bytes, so four bytes from there hold
        // it. They are read straight from the wire because a decoded command could have converted
        // the value again.
        QDataStream in(text->encode().mid(CommandBase::kHeaderSize + 66, 4));
        qint32 wire = 0;
        in >> wire;
        QCOMPARE(wire, carried);
    }
}

void TestBoardCommands::receivedWidthsAreBounded_data()
{
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("received");
    // A width outside 1 to 50 is replaced by 1 on decoding and not pulled to the nearest limit: 51
    // comes back as 1, not 50. Both limits themselves are kept.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("51") << 51 << 1;
    QTest::newRow("-3") << -3 << 1;
    QTest::newRow("50") << 50 << 50;
    QTest::newRow("1") << 1 << 1;
}

void TestBoardCommands::receivedWidthsAreBounded()
{
    QFETCH(int, sent);
    QFETCH(int, received);
    const auto decoded = roundTrip(penBegin(sent));
    QVERIFY(decoded);
    QCOMPARE(decoded->getWidth(), received);
}

void TestBoardCommands::moveCounts_data()
{
    QTest::addColumn<quint32>("count");
    QTest::addColumn<int>("pointsWritten");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<int>("pointsRead");
    // 100000 points is the largest count a move may announce. A larger count still decodes but
    // gives no points, while an allowed count with too little data behind it makes the whole
    // decode fail.
    QTest::newRow("100000 read") << quint32(100000) << 100000 << true << 100000;
    QTest::newRow("100001 ignored") << quint32(100001) << 100001 << true << 0;
    QTest::newRow("100000 on 2 points refused") << quint32(100000) << 2 << false << 0;
    // No point data follows this count, so the decoder has to reject the number before it tries to
    // read or reserve room for that many points.
    QTest::newRow("0xFFFFFFFF ignored") << quint32(0xFFFFFFFF) << 0 << true << 0;
    QTest::newRow("0") << quint32(0) << 0 << true << 0;
}

void TestBoardCommands::moveCounts()
{
    QFETCH(quint32, count);
    QFETCH(int, pointsWritten);
    QFETCH(bool, decodes);
    QFETCH(int, pointsRead);
    auto move = newDraw();
    move->initPoints(kItemId, ItemTypeTraceLine, {});
    // Keeps the header and the one body byte in front of the count, then appends a count and
    // points by hand. This allows a count that disagrees with the data, which the command's own
    // encoder would not write.
    QByteArray bytes = move->encode().left(CommandBase::kHeaderSize + 1);
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out << count;
    for (int index = 0; index < pointsWritten; ++index)
        out << 0.25 << 0.5;
    const auto decoded =
        std::dynamic_pointer_cast<CommandDraw>(CommandBase::decodeCommand(QStringLiteral("b"), bytes, 1280, 29500));
    QCOMPARE(bool(decoded), decodes);
    if (decoded)
        QCOMPARE(decoded->getPointCount(), pointsRead);
}

void TestBoardCommands::defaultSmoothingAfterTheDash()
{
    // This begin carries no smoothing parameters, so the decoder has to derive them from the width
    // it read. The expected values come from the same width, 6.
    const auto decoded = roundTrip(penBegin(6));
    QVERIFY(decoded);
    BezierStrokeParam expected = BezierStrokeParam::fromBezierConfig(createBezierConfig(6, false, 0));
    QCOMPARE(decoded->getBezierParam().tipPointNumber, expected.tipPointNumber);
    QCOMPARE(decoded->getBezierParam().maxPenWidthScale, expected.maxPenWidthScale);
    QCOMPARE(decoded->getBezierParam().penWidth, 6.0);
    // Parameters that travel come back as sent.
    auto withSmoothing = penBegin(6);
    // Non-empty parameters are appended after the dash form and lengthen the message by exactly
    // kStreamSize. The scale read back below must be the sent one and not a default derived from
    // the width.
    withSmoothing->setBezierParam(createBezierConfig(6, true, 0));
    const QByteArray bytes = withSmoothing->encode();
    QCOMPARE(bytes.size(), 95 + BezierStrokeParam::kStreamSize);
    QCOMPARE(roundTrip(withSmoothing)->getBezierParam().minPenWidthScale, 0.3f);
}

void TestBoardCommands::mergeRules()
{
    // For a text item the begin command stays a begin: an edit brings in its text but not its
    // stage, and a following end changes neither. The end carries "other" to show that its text is
    // ignored.
    auto text = newDraw();
    text->initBegin(ItemTypeText, TestBoard::sample({5, 5}), kItemId, 1, 24, Qt::black, {}, true);
    auto edit = newDraw();
    edit->initText(kItemId, QStringLiteral("hello"));
    text->mergeFrom(edit);
    QCOMPARE(text->getText(), QByteArray("hello"));
    QCOMPARE(text->getStage(), 0);
    auto close = newDraw();
    close->initEnd(kItemId, ItemTypeText, QStringLiteral("other"));
    text->mergeFrom(close);
    QCOMPARE(text->getText(), QByteArray("hello"));
    QCOMPARE(text->getStage(), 0);

    // A stroke takes the points and the stage of what follows.
    auto stroke = penBegin();
    auto points = newDraw();
    points->initPoints(kItemId, ItemTypeTraceLine, samplesAt({{1, 1}, {2, 2}}));
    points->setUnconfirmed(true);
    stroke->mergeFrom(points);
    // One point from the begin plus the two merged ones. The unconfirmed mark is taken over from
    // the merged command as well.
    QCOMPARE(stroke->getPointCount(), 3);
    QCOMPARE(stroke->getStage(), 1);
    QVERIFY(stroke->isUnconfirmed());
}

void TestBoardCommands::canMergeWith_data()
{
    QTest::addColumn<VyoXUuid>("held");
    QTest::addColumn<VyoXUuid>("next");
    QTest::addColumn<bool>("draw");
    QTest::addColumn<bool>("merges");
    const VyoXUuid other(2, 0, 0, 5);
    QTest::newRow("equal ids") << kItemId << kItemId << true << true;
    // A null item id on either side counts as a match. Two ids that are both set must be equal.
    QTest::newRow("held null") << VyoXUuid() << kItemId << true << true;
    QTest::newRow("next null") << kItemId << VyoXUuid() << true << true;
    QTest::newRow("different ids") << kItemId << other << true << false;
    // The ids in this row are not used for the second command: the test leaves a package in place
    // of a draw, and the class alone must refuse the merge.
    QTest::newRow("not a draw") << kItemId << kItemId << false << false;
}

void TestBoardCommands::canMergeWith()
{
    QFETCH(VyoXUuid, held);
    QFETCH(VyoXUuid, next);
    QFETCH(bool, draw);
    QFETCH(bool, merges);
    auto first = newDraw();
    first->initPoints(held, ItemTypeTraceLine, {});
    std::shared_ptr<CommandBase> second = std::make_shared<CommandPackage>(VyoXUuid(1, 0, 0, 1));
    if (draw) {
        auto nextDraw = newDraw();
        nextDraw->initPoints(next, ItemTypeTraceLine, {});
        second = nextDraw;
    }
    QCOMPARE(first->canMergeWith(second), merges);
    // Null must be refused without being dereferenced, whatever item the first command holds.
    QVERIFY(!first->canMergeWith(nullptr));
}

void TestBoardCommands::unconfirmedEndLeavesTheItem()
{
    TestBoard board;
    auto begin = penBegin(3, {}, kItemId, VyoXUuid(0, 0, 0, 40));
    begin->setUnconfirmed(true);
    begin->doCommand(&board.controller(), false);
    auto end = newDraw(VyoXUuid(0, 0, 0, 40));
    end->initEnd(kItemId, ItemTypeTraceLine, QString());
    end->setUnconfirmed(true);
    // The merge moves the begin to the end stage and keeps it unconfirmed. Running it again must
    // then leave the item open, whereas a confirmed end marks the item as modified, as
    // queuedPointsFillANewStroke shows.
    begin->mergeFrom(end);
    begin->doCommand(&board.controller(), false);
    BaseItemData *stroke = board.item(kItemId);
    QVERIFY(stroke);
    QVERIFY(!stroke->isModified());
}

void TestBoardCommands::undoTwinRemovesAndRedoRestores()
{
    TestBoard board;
    // A second stroke stays on the board throughout, which proves that the undo twin removes just
    // the item of its own command.
    const VyoXUuid otherId(1, 0, 0, 78);
    board.controller().handleLocalCommand(penBegin(3, {}, kItemId, VyoXUuid(0, 0, 0, 41)));
    board.controller().handleLocalCommand(penBegin(3, {}, otherId, VyoXUuid(0, 0, 0, 42)));
    // Works on the draw command the board holds for this id, since that is the one undo has to act
    // on.
    const auto drawn = board.heldDraw(VyoXUuid(0, 0, 0, 41));
    const QPointer<BaseItemData> stroke = board.item(kItemId);
    QVERIFY(stroke && drawn->canExecute());

    drawn->createRedoUndoCommand(true)->doCommand(&board.controller(), false);
    QVERIFY(!board.item(kItemId));
    QVERIFY(board.item(otherId));
    // Undo takes the item off the board but must not delete it. The QPointer would turn null if it
    // did, and redo could not put the same object back.
    QVERIFY(stroke);
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), qint64(1));

    drawn->createRedoUndoCommand(false)->doCommand(&board.controller(), false);
    QCOMPARE(board.item(kItemId), stroke.data());
    // Redo has to return the graphics item to the scene too, not just the data item to the
    // manager.
    QCOMPARE(stroke->getGraphicsItem()->scene(), board.view().scene());
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), qint64(2));

    // A fully locked item makes its draw command refuse undo, so the lock is checked at the time
    // of the call and not when the command was first run.
    stroke->setElementStatus(BaseItemData::LockAll);
    QVERIFY(!drawn->canExecute());
}

void TestBoardCommands::batchReplayLeavesAnExistingItem()
{
    TestBoard board;
    board.controller().handleLocalCommand(penBegin(3, {}, kItemId, VyoXUuid(0, 0, 0, 43)));
    const auto held = board.heldDraw(VyoXUuid(0, 0, 0, 43));
    auto more = newDraw(VyoXUuid(0, 0, 0, 43));
    more->initPoints(kItemId, ItemTypeTraceLine, samplesAt({{50, 50}, {90, 10}}));
    held->mergeFrom(more);
    // With the batch flag set, a remote run finds the item already there and must not add the
    // queued points again. The item keeps the one point of its begin instead of growing to three.
    held->setBatchFlag(true);
    held->doCommand(&board.controller(), true);
    QCOMPARE(board.item(kItemId)->getPoints().size(), 1);
}

void TestBoardCommands::itemTypesWithoutClass_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("5") << 5;
    QTest::newRow("21") << 21;
    QTest::newRow("255") << 255;
}

void TestBoardCommands::itemTypesWithoutClass()
{
    QFETCH(int, type);
    TestBoard board;
    MessageCapture messages;
    auto begin = newDraw(VyoXUuid(0, 0, 0, 44));
    begin->initBegin(type, TestBoard::sample({5, 5}), kItemId, 1, 3, Qt::red, {}, true);
    board.controller().handleLocalCommand(begin);
    // The text is matched as it is logged, spelling included, so a change to the message in the
    // library must be made here as well.
    QCOMPARE(messages.count(QStringLiteral("blackboard creat itemData error")), 1);
    QVERIFY(!board.item(kItemId));
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), qint64(0));
}

void TestBoardCommands::existingIdJoinsTheItem()
{
    TestBoard board;
    board.controller().handleLocalCommand(penBegin(3, {}, kItemId, VyoXUuid(0, 0, 0, 45)));
    const QPointer<BaseItemData> first = board.item(kItemId);
    MessageCapture messages;
    auto again = penBegin(9, {}, kItemId, VyoXUuid(0, 0, 0, 46));
    // Starts as true so that the check below proves the call wrote false and did not merely leave
    // the value alone.
    bool fresh = true;
    QCOMPARE(again->createItemData(&board.controller(), &fresh), first.data());
    QVERIFY(!fresh);
    QCOMPARE(messages.count(QStringLiteral("blackboard joined up writing")), 1);
    // The second begin asks for width 9, but the existing item is returned as it is and keeps its
    // width of 3.
    QCOMPARE(first->getLineWidth(), 3);
}

void TestBoardCommands::queuedPointsFillANewStroke()
{
    // Points merged before the first run must reach the new item together with the begin point,
    // which stays first. Stage 1 leaves the item open and stage 2 finishes it, so only the second
    // pass sees it modified.
    for (int stage : {1, 2}) {
        TestBoard board;
        auto stroke = penBegin(3, {}, kItemId, VyoXUuid(0, 0, 0, 47));
        auto rest = newDraw(VyoXUuid(0, 0, 0, 47));
        rest->initPoints(kItemId, ItemTypeTraceLine, samplesAt({{40, 30}, {80, 60}}));
        rest->setStage(stage);
        stroke->mergeFrom(rest);
        stroke->doCommand(&board.controller(), false);
        BaseItemData *item = board.item(kItemId);
        QVERIFY(item);
        QCOMPARE(item->getPoints().size(), 3);
        QCOMPARE(item->getPoints().at(0).pos(), QPointF(10, 10));
        QCOMPARE(item->isModified(), stage == 2);
        // The points are handed over and the queue is emptied, so another run of the same command
        // cannot draw them twice.
        QCOMPARE(stroke->getPointCount(), 0);
    }
}

void TestBoardCommands::distancePressureSwitch_data()
{
    QTest::addColumn<bool>("viewAsks");
    QTest::addColumn<quint32>("lockState");
    QTest::addColumn<bool>("distancePressure");
    QTest::newRow("plain board") << false << quint32(0) << false;
    QTest::newRow("board asks") << true << quint32(0) << true;
    // The lock state of a single stroke overrides the board's wish, so it becomes a plain trace
    // line even though the board asks for distance pressure.
    QTest::newRow("board asks, plain stroke") << true << quint32(BaseItemData::IgnoreBrushTip) << false;
}

void TestBoardCommands::distancePressureSwitch()
{
    QFETCH(bool, viewAsks);
    QFETCH(quint32, lockState);
    QFETCH(bool, distancePressure);
    TestBoard board(viewAsks);
    auto stroke = penBegin(5, {}, kItemId, VyoXUuid(0, 0, 0, 48));
    stroke->setBezierParam(createBezierConfig(5, true, 0));
    stroke->setLockState(lockState);
    board.controller().handleLocalCommand(stroke);
    BaseItemData *item = board.item(kItemId);
    QVERIFY(item);
    QCOMPARE(bool(qobject_cast<ItemDataDistancePressureLine *>(item)), distancePressure);
    QCOMPARE(bool(qobject_cast<ItemDataTraceline *>(item)), !distancePressure);
    // Smoothing parameters stay only where the board asks for them.
    QCOMPARE(stroke->getBezierParam().isEmpty(), !viewAsks);
    if (auto *pressure = qobject_cast<ItemDataDistancePressureLine *>(item)) {
        // Running the command fills in the board width and the stroke's pen width, values the item
        // needs beyond the general smoothing settings.
        QCOMPARE(pressure->getBezierParam().boardWidth, 1280.0);
        QCOMPARE(pressure->getBezierParam().penWidth, 5.0);
    }
}

void TestBoardCommands::pictureReferences()
{
    QCOMPARE(CommandDraw::pictureReference(QStringLiteral("a"), true),
             QByteArray(R"({"bbImage":{"isFullUrl":"1","url":"a"}})"));
    struct Row
    {
        QByteArray reference;
        QString url;
        bool full;
    };
    // A missing flag and the flag "0" both mean a url that is not full. Text that is not JSON
    // gives an empty url and false.
    for (const Row &row : {Row{R"({"bbImage":{"isFullUrl":"1","url":"a"}})", "a", true},
                           Row{R"({"bbImage":{"url":"a"}})", "a", false},
                           Row{R"({"bbImage":{"isFullUrl":"0","url":"b"}})", "b", false},
                           Row{"not json", QString(), false}}) {
        // Both outputs start with wrong values, so a reader that returned early on bad input
        // without setting them would fail the last row.
        QString url = QStringLiteral("stale");
        bool full = true;
        CommandDraw::readPictureReference(row.reference, &url, &full);
        QCOMPARE(url, row.url);
        QCOMPARE(full, row.full);
    }
}

// Without a view a stroke is plain; a picture without a stamp code is a
// picture; types that are not drawn make nothing.
void TestBoardCommands::itemClassPerType()
{
    struct Row
    {
        int type;
        bool (*isItsClass)(const BaseItemData *);
    };
    const Row rows[] = {
        {ItemTypeTraceLine, &isExactly<ItemDataTraceline>},
        {ItemTypeRectangle, &isExactly<ItemDataRectangle>},
        {ItemTypeCircle, &isExactly<ItemDataCircle>},
        {ItemTypeText, &isExactly<ItemDataText>},
        {ItemTypePixmap, &isExactly<ItemDataPixmap>},
        {ItemTypeEllipse, &isExactly<ItemDataEllipse>},
        {ItemTypeSimpleLine, &isExactly<ItemDataSimpleLine>},
        {ItemTypeTriangle, &isExactly<ItemDataTriangle>},
        {ItemTypePressureLine, &isExactly<ItemDataPressureLine>},
        {ItemTypePolyline, &isExactly<ItemDataPolyline>},
        {ItemTypeMarkpen, &isExactly<ItemDataMarkpen>},
        {ItemTypeCircleArc, &isExactly<ItemDataCircleArc>},
        {ItemTypeChalk, &isExactly<ItemDataChalk>},
        {ItemTypeTaskGood, &isExactly<ItemDataTaskGood>},
        {ItemTypeAudio, &isExactly<ItemDataAudio>},
        {ItemTypeVideo, &isExactly<ItemDataVideo>},
    };
    const auto draw = newDraw();
    for (const Row &row : rows) {
        // The unique_ptr owns the item, because newItemData is called directly and no board takes
        // it over. The null controller stands for a board without a view.
        const std::unique_ptr<BaseItemData> item(
            draw->newItemData(nullptr, row.type, kItemId, 1, 3, Qt::red, QVector<qreal>{}));
        QVERIFY2(row.isItsClass(item.get()), qPrintable(QString::number(row.type)));
        QCOMPARE(item->getItemType(), row.type);
    }
    for (int type : {5, 8, int(ItemTypeShapeGroup), int(ItemTypeExtremePage)})
        QVERIFY(!draw->newItemData(nullptr, type, kItemId, 1, 3, Qt::red, QVector<qreal>{}));
}

// The test's own commands carry no board name: this board has none.
void TestBoardCommands::packageUndoJoinsDrawBatches()
{
    TestBoard board(false, QString());
    const VyoXUuid secondItem(1, 0, 0, 79);
    board.controller().handleLocalCommand(penBegin(3, {}, kItemId, VyoXUuid(0, 0, 0, 50), QString()));
    board.controller().handleLocalCommand(penBegin(3, {}, secondItem, VyoXUuid(0, 0, 0, 51), QString()));
    auto colour = std::make_shared<TwinCommand>(VyoXUuid(0, 0, 0, 52));
    board.controller().handleLocalCommand(colour);
    auto package = std::make_shared<CommandPackage>(VyoXUuid(0, 0, 0, 53));
    // The colour change sits between the two draws on purpose, so joining the draws must work even
    // when they are not neighbours in the package.
    for (int sequence : {50, 52, 51})
        package->addCommandId(VyoXUuid(0, 0, 0, quint64(sequence)));
    package->doCommand(&board.controller(), false);
    QVERIFY(package->canExecute());

    const auto twin = std::dynamic_pointer_cast<CommandPackageRedoUndo>(package->createRedoUndoCommand(true));
    QVERIFY(twin);
    const QList<std::shared_ptr<CommandBase>> twins = twin->getCommands();
    // Three members give two twins: the colour change keeps its own, and both draws share one
    // batch that comes after it. The ids in that batch follow the order in which the draws were
    // added.
    QCOMPARE(twins.size(), 2);
    QCOMPARE(twins.at(0), colour->twin);
    const auto batch = std::dynamic_pointer_cast<CommandBatchData>(twins.at(1));
    QVERIFY(batch);
    QCOMPARE(batch->getRemoveIds(), (QList<VyoXUuid>{kItemId, secondItem}));
    twin->doCommand(&board.controller(), false);
    QVERIFY(!board.item(kItemId));
    QVERIFY(!board.item(secondItem));
}

void TestBoardCommands::packageRunsItsFirstMembers()
{
    TestBoard board(false, QString());
    auto first = std::make_shared<TwinCommand>(VyoXUuid(0, 0, 0, 60));
    auto later = std::make_shared<TwinCommand>(VyoXUuid(0, 0, 0, 61));
    board.controller().handleLocalCommand(first);
    auto package = std::make_shared<CommandPackage>(VyoXUuid(0, 0, 0, 62));
    package->addCommandId(first->getId());
    package->addCommandId(later->getId());
    // The package runs while the later command is still unknown to the board, so this run can find
    // just the first member.
    board.controller().handleLocalCommand(package);
    board.controller().handleLocalCommand(later);
    package->doCommand(&board.controller(), false);
    // Three runs: its own handling, the package's handling and the direct call. The later command
    // ran just once, on its own, because the package keeps the members found on its first run and
    // does not look again.
    QCOMPARE(first->runs, 3);
    QCOMPARE(later->runs, 1);

    // A package that finds itself among its members never runs itself.
    auto lonely = std::make_shared<CommandPackage>(VyoXUuid(0, 0, 0, 63));
    lonely->addCommandId(lonely->getId());
    board.controller().handleLocalCommand(lonely);
    lonely->doCommand(&board.controller(), false);
    QVERIFY(!lonely->canExecute());
}

void TestBoardCommands::batchSkipsNullAndMissing()
{
    TestBoard board;
    board.controller().handleLocalCommand(penBegin(3, {}, kItemId, VyoXUuid(0, 0, 0, 70)));
    // The item must come from the heap, as it is deleted at once. The QPointer then turns null by
    // itself and puts a dead entry into the list of items to restore.
    QPointer<BaseItemData> gone = new ItemDataTraceline(0, VyoXUuid(1, 0, 0, 99), 1, 2, Qt::red, {});
    delete gone.data();
    CommandBatchData batch;
    // The one valid id stands between a null id and an unknown one, so the batch has to go on past
    // the first bad entry and cope with the second.
    batch.setBatch({VyoXUuid(), kItemId, VyoXUuid(3, 3, 3, 3)}, {gone});
    batch.doCommand(&board.controller(), false);
    QVERIFY(!board.item(kItemId));
    QVERIFY(board.dataMngr().isRemoved(kItemId));
    // One item was removed, so the count goes from one to zero. Counting the null or unknown id as
    // well would take it below zero.
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), qint64(0));
}

void TestBoardCommands::replaceKeepsTheFirstPair()
{
    const VyoXUuid oldId(1, 0, 0, 1);
    // Keeps just the header of an empty replacement, so that the pairs can be written by hand with
    // the same old id twice. A map keyed by the old id could not hold such input.
    QByteArray bytes = CommandReplaceItem(VyoXUuid(0, 0, 0, 80)).encode().left(CommandBase::kHeaderSize);
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    // The body is a 16-bit count followed by pairs of old and new id. Both pairs name the same old
    // id, and the first one must win, so it maps to 2, 0, 0, 1.
    out << quint16(2) << oldId << VyoXUuid(2, 0, 0, 1) << oldId << VyoXUuid(3, 0, 0, 1);
    const auto decoded = std::dynamic_pointer_cast<CommandReplaceItem>(
        CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 29500));
    QVERIFY(decoded);
    QCOMPARE(decoded->getReplacements().size(), 1);
    QCOMPARE(decoded->getReplacements().value(oldId), VyoXUuid(2, 0, 0, 1));

    // On a board the new item takes the old id; the old one goes.
    TestBoard board;
    const VyoXUuid newId(2, 0, 0, 1);
    board.controller().handleLocalCommand(penBegin(3, {}, oldId, VyoXUuid(0, 0, 0, 81)));
    board.controller().handleLocalCommand(penBegin(7, {}, newId, VyoXUuid(0, 0, 0, 82)));
    decoded->doCommand(&board.controller(), false);
    // The widths tell the items apart: 7 under the old id shows that the new stroke took over, as
    // the old one had 3.
    QCOMPARE(board.item(oldId)->getLineWidth(), 7);
    QVERIFY(!board.item(newId));
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), qint64(1));
}

// The .moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header; without it the class would have no meta-object code to link.
OCUVI_TEST_CLASS(TestBoardCommands)
#include "tst_boardcommands.moc"
