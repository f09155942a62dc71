/*
 * Tests what a board sends to others when it applies a batch of deletions and additions, and when
 * it turns a page. Strokes are prepared while the board is not yet set online; then it goes
 * online, a signal spy is attached to the view, and a record is run through the controller. The
 * captured payloads are decoded back into commands, whose number, order and ids are compared with
 * what was expected. The batch tests also look the items up on the board itself.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangePage.h"
#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataBatchData.h"
#include "VyoPainterBase/model/operate/OperateDataChangePage.h"

#include <QSignalSpy>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

// Known ids let a test name its strokes in a batch and look them up again afterwards.
VyoXUuid batchStrokeId(int number) { return VyoXUuid(1, 0, 0, quint64(900 + number)); }

// The spy keeps one argument list per emission, in the order sent, and the payload is the second
// argument. The result keeps that order, so tests can address commands by position.
QList<std::shared_ptr<CommandBase>> sentCommands(const QSignalSpy &sent)
{
    QList<std::shared_ptr<CommandBase>> commands;
    for (const QList<QVariant> &call : sent)
        commands.append(CommandBase::decodeCommand(QStringLiteral("board"), call.at(1).toByteArray(), 1280, 720));
    return commands;
}

// Runs one batch under a fresh operation number. The record is local and is gone when this
// returns, so checks have to look at the board or at the captured data.
void runBatch(TestBoard &board, const QList<VyoXUuid> &deleteIds, const QList<QPointer<BaseItemData>> &addItems)
{
    OperateDataBatchData record(board.controller().nextOperateId());
    record.setBatch(deleteIds, addItems);
    board.controller().executeOperate(record);
}

} // namespace

// A batch replaces items on every board in one undoable step; a page turn
// tells the other boards where this one went.
class TestPageBatch : public QObject
{
    Q_OBJECT

private slots:
    void deleteOnly();
    void addOnlyReplaysEachItem();
    void emptyBatchSendsNothing();
    void pageTurn_data();
    void pageTurn();
};

void TestPageBatch::deleteOnly()
{
    TestBoard board;
    board.begin(1, ItemTypeTraceLine, QPointF(10, 10), 0, 0, batchStrokeId(1));
    board.move(1, QPointF(60, 10));
    board.end(1);
    // Going online and attaching the spy come after the stroke is drawn, so only the batch's own
    // traffic is counted.
    board.view().setIsOnline(true);
    QSignalSpy sent(&board.view(), &VyoGraphicsViewBase::sendData);
    runBatch(board, {batchStrokeId(1)}, {});
    const auto commands = sentCommands(sent);
    // One delete command, then a package that closes the batch.
    QCOMPARE(commands.size(), 2);
    const auto erase = std::dynamic_pointer_cast<CommandDelete>(commands.at(0));
    QVERIFY(erase);
    QVERIFY(erase->hasBatchFlag());
    QCOMPARE(erase->getItemIds(), QList<VyoXUuid>{batchStrokeId(1)});
    const auto package = std::dynamic_pointer_cast<CommandPackage>(commands.at(1));
    QVERIFY(package);
    // The package lists command ids, not item ids: it refers to the delete command, which in turn
    // names the stroke.
    QCOMPARE(package->getCommandIds(), QList<VyoXUuid>{erase->getId()});
    QVERIFY(!board.controller().getItemData(batchStrokeId(1)));
}

void TestPageBatch::addOnlyReplaysEachItem()
{
    TestBoard board;
    board.begin(1, ItemTypeTraceLine, QPointF(10, 10), 0, 0, batchStrokeId(1));
    board.move(1, QPointF(60, 10));
    board.move(1, QPointF(90, 30));
    board.end(1);
    // A stroke of one sample.
    board.begin(2, ItemTypeTraceLine, QPointF(200, 200), 0, 0, batchStrokeId(2));
    board.end(2);
    const QList<QPointer<BaseItemData>> pieces{board.controller().getItemData(batchStrokeId(1)),
                                               board.controller().getItemData(batchStrokeId(2))};
    QVERIFY(pieces.at(0) && pieces.at(1));
    // Read before the items are taken off the board, to compare with the points sent later.
    const int firstSamples = pieces.at(0)->getPoints().size();
    QCOMPARE(pieces.at(1)->getPoints().size(), 1);
    // Clears the board so that the batch has to put both strokes back. The guarded pointers must
    // outlive this call, since an entry that had become null would produce no draw commands.
    board.controller().removeItemsByIds({batchStrokeId(1), batchStrokeId(2)});

    board.view().setIsOnline(true);
    QSignalSpy sent(&board.view(), &VyoGraphicsViewBase::sendData);
    runBatch(board, {}, pieces);
    const auto commands = sentCommands(sent);
    // Two items with three draw stages each make six commands, and the package is the seventh.
    QCOMPARE(commands.size(), 7);
    QList<VyoXUuid> commandIds;
    for (int item = 0; item < 2; ++item) {
        for (int stage = 0; stage < 3; ++stage) {
            // Commands are grouped by item: the second item's last stage is at 1 * 3 + 2 = 5, just
            // before the package at 6.
            const auto draw = std::dynamic_pointer_cast<CommandDraw>(commands.at(item * 3 + stage));
            QVERIFY(draw);
            QCOMPARE(draw->getStage(), stage);
            QVERIFY(draw->hasBatchFlag());
            // The three stages of one stroke share a command id, so the package needs only one
            // entry per item.
            QCOMPARE(draw->getId(), commands.at(item * 3)->getId());
            // The middle stage carries the points after the first. For the one-sample stroke that
            // leaves none, yet the stage is still sent, with an empty list.
            if (stage == 1)
                QCOMPARE(draw->getPoints().size(), item == 0 ? firstSamples - 1 : 0);
        }
        commandIds.append(commands.at(item * 3)->getId());
    }
    QVERIFY(commandIds.at(0) != commandIds.at(1));
    const auto package = std::dynamic_pointer_cast<CommandPackage>(commands.at(6));
    QVERIFY(package);
    QCOMPARE(package->getCommandIds(), commandIds);
    QVERIFY(board.controller().getItemData(batchStrokeId(1)));
    QVERIFY(board.controller().getItemData(batchStrokeId(2)));
}

void TestPageBatch::emptyBatchSendsNothing()
{
    TestBoard board;
    board.view().setIsOnline(true);
    QSignalSpy sent(&board.view(), &VyoGraphicsViewBase::sendData);
    runBatch(board, {}, {});
    // An item that no longer exists takes no command id.
    runBatch(board, {}, {QPointer<BaseItemData>()});
    const auto commands = sentCommands(sent);
    // The spy covers both runs, so this is their joint total: a single package that names no
    // commands.
    QCOMPARE(commands.size(), 1);
    const auto package = std::dynamic_pointer_cast<CommandPackage>(commands.at(0));
    QVERIFY(package && package->getCommandIds().isEmpty());
}

// The second column is the all-screens flag that the sent command must carry for the given sync
// setting.
void TestPageBatch::pageTurn_data()
{
    QTest::addColumn<bool>("syncTurn");
    QTest::addColumn<int>("allScreens");
    QTest::newRow("in step with the others") << true << 1;
    QTest::newRow("on its own") << false << 0;
}

void TestPageBatch::pageTurn()
{
    QFETCH(bool, syncTurn);
    QFETCH(int, allScreens);
    TestBoard board;
    // The view's settings must be in place before the record runs, because the command sent is
    // checked against them.
    board.view().setSyncTurnPage(syncTurn);
    board.view().setScreenIndex(2);
    board.view().setIsOnline(true);
    QSignalSpy sent(&board.view(), &VyoGraphicsViewBase::sendData);
    OperateDataChangePage record(board.controller().nextOperateId());
    // A fractional page shows that the number is not rounded on its way through encoding and
    // decoding.
    record.setPage(3.5, true);
    board.controller().executeOperate(record);
    const auto commands = sentCommands(sent);
    QCOMPARE(commands.size(), 1);
    const auto page = std::dynamic_pointer_cast<CommandChangePage>(commands.at(0));
    QVERIFY(page);
    QCOMPARE(page->getPage(), 3.5);
    // The casts give QCOMPARE two operands of the same type, whatever integer type the getters
    // return.
    QCOMPARE(int(page->getScreenIndex()), 2);
    QCOMPARE(int(page->getAllScreens()), allScreens);
}

OCUVI_TEST_CLASS(TestPageBatch)

#include "tst_pagebatch.moc"
