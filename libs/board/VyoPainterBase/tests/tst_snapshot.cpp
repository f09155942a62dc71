/*
 * Checks the undo history, first on a VyoSnapshot alone and then through a board's controller.
 * Recording an ordinary command adds its id to the undo list. An undo or redo is a CommandSeek
 * naming a target id: takeUndo and takeRedo hand out the seek with a twin command, and recording
 * the seek is what moves ids between the lists. Counting commands write to a shared log, which
 * shows which steps were really reverted and in what order. The last test plays the server by
 * feeding sent commands back as echoes.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoControllerTestAccess.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/command/CommandSeek.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QSignalSpy>

#include <QtTest>

using namespace VyoPainterBase;

namespace {

// A command whose twins count how often they ran, in which direction.
class CountedCommand : public CommandBase
{
public:
    // The sequence is the only part of the id that varies, so a command made here has the same id
    // that ids() builds from the same number.
    CountedCommand(int type, quint64 sequence, bool executable, QStringList *log)
        : CommandBase(type, VyoXUuid(4, 1, 2, sequence))
        , m_executable(executable)
        , m_log(log)
    {
    }
    bool canExecute() const override { return m_executable; }
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;

private:
    bool m_executable;
    QStringList *m_log;
};

// Stands for the undo or redo form of a command. It changes no board and only appends its entry
// when run, so the log keeps the order of the runs.
class CountedTwin : public CommandBase
{
public:
    CountedTwin(const QString &entry, QStringList *log)
        : CommandBase(CommandTypeNone, VyoXUuid())
        , m_entry(entry)
        , m_log(log)
    {
    }
    void doCommand(QPointer<BoardControl>, bool) override { m_log->append(m_entry); }

private:
    QString m_entry;
    QStringList *m_log;
};

std::shared_ptr<CommandBase> CountedCommand::createRedoUndoCommand(bool undo)
{
    // The base version is still called, but its result is dropped and the logging twin is
    // returned. Undoing sequence 3 gives a twin that logs "undo 3".
    CommandBase::createRedoUndoCommand(undo);
    return std::make_shared<CountedTwin>(QStringLiteral("%1 %2").arg(undo ? "undo" : "redo").arg(getSequence()),
                                         m_log);
}

// Only the address of the log is kept, so the log must outlive the commands. The tests declare it
// before the history, which means it is destroyed after it.
std::shared_ptr<CommandBase> counted(quint64 sequence, QStringList &log, bool executable = true)
{
    return std::make_shared<CountedCommand>(CommandTypeDelete, sequence, executable, &log);
}

QList<VyoXUuid> ids(std::initializer_list<quint64> sequences)
{
    QList<VyoXUuid> made;
    for (quint64 sequence : sequences)
        made.append(VyoXUuid(4, 1, 2, sequence));
    return made;
}

} // namespace

// The undo history moves the same ids on every board, in the same order.
class TestSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void keepsAtMost101Ids();
    void newRecordEndsRedo();
    void undoSkipsWhatCannotExecute();
    void unknownOrRepeatedSeekChangesNothing();
    void gestureRecordedOnce();
    void historyTypes_data();
    void historyTypes();
    void boardUndoAndRedo();
};

void TestSnapshot::keepsAtMost101Ids()
{
    TestBoard board;
    QStringList log;
    VyoSnapshot history(&board.controller());
    // The list is filled exactly to its limit. The 102nd command then pushes out id 1, leaving 2
    // to 102, and the command recorded under id 1 goes with it.
    for (quint64 n = 1; n <= 101; ++n)
        QVERIFY(history.record(counted(n, log)));
    QCOMPARE(history.getUndoIds().size(), 101);
    history.record(counted(102, log));
    QCOMPARE(history.getUndoIds().size(), 101);
    QCOMPARE(history.getUndoIds().first(), ids({2}).first());
    QVERIFY(!history.getRecorded(ids({1}).first()));
}

void TestSnapshot::newRecordEndsRedo()
{
    TestBoard board;
    QStringList log;
    VyoSnapshot history(&board.controller());
    for (quint64 n = 1; n <= 3; ++n)
        history.record(counted(n, log));
    for (int step = 0; step < 2; ++step) {
        std::shared_ptr<CommandBase> seek;
        std::shared_ptr<CommandBase> twin;
        // The test never runs the twin itself, so the log entries checked below come from the
        // history's own work.
        history.takeUndo(seek, twin);
        QVERIFY(seek && twin);
        history.record(seek);
    }
    QCOMPARE(log, (QStringList{"undo 3", "undo 2"}));
    QCOMPARE(history.getRedoIds(), ids({3, 2}));

    // A redo seek brings back the most recently undone first.
    std::shared_ptr<CommandBase> seek;
    std::shared_ptr<CommandBase> twin;
    // The redo list holds 3 and then 2, and redo takes from its end, so the target is 2. This seek
    // is not recorded, which leaves both ids in the list for the next step.
    history.takeRedo(seek, twin);
    QCOMPARE(std::dynamic_pointer_cast<CommandSeek>(seek)->getTargetId(), ids({2}).first());
    QVERIFY(std::dynamic_pointer_cast<CommandSeek>(seek)->isRedo());

    history.record(counted(4, log));
    QVERIFY(history.getRedoIds().isEmpty());
    QVERIFY(!history.getRecorded(ids({2}).first()));
    // Both pointers still hold the earlier seek and twin, so this also checks that takeRedo clears
    // them when there is nothing to redo.
    history.takeRedo(seek, twin);
    QVERIFY(!seek && !twin);
}

void TestSnapshot::undoSkipsWhatCannotExecute()
{
    TestBoard board;
    QStringList log;
    VyoSnapshot history(&board.controller());
    history.record(counted(1, log));
    // The newest command cannot execute, so undo targets 1 instead. Recording that seek moves 2 as
    // well, yet only 1 is reverted, as the single log entry shows.
    history.record(counted(2, log, false));
    std::shared_ptr<CommandBase> seek;
    std::shared_ptr<CommandBase> twin;
    history.takeUndo(seek, twin);
    QCOMPARE(std::dynamic_pointer_cast<CommandSeek>(seek)->getTargetId(), ids({1}).first());
    QCOMPARE(history.getUndoIds(), ids({1, 2}));   // taking changes no list
    QVERIFY(history.record(seek));
    QCOMPARE(history.getRedoIds(), ids({2, 1}));
    QVERIFY(history.getUndoIds().isEmpty());
    QCOMPARE(log, QStringList{"undo 1"});

    // Undo on an empty history gives nothing.
    history.takeUndo(seek, twin);
    QVERIFY(!seek && !twin);
}

void TestSnapshot::unknownOrRepeatedSeekChangesNothing()
{
    TestBoard board;
    QStringList log;
    VyoSnapshot history(&board.controller());
    history.record(counted(1, log));
    history.record(counted(2, log));
    // The target, id 77, was never recorded here, so the seek must leave the undo list as it is.
    auto stranger = std::make_shared<CommandSeek>(VyoXUuid(9, 1, 2, 1));
    stranger->setTarget(ids({77}).first(), 0);
    history.record(stranger);
    QCOMPARE(history.getUndoIds(), ids({1, 2}));

    std::shared_ptr<CommandBase> seek;
    std::shared_ptr<CommandBase> twin;
    history.takeUndo(seek, twin);
    history.record(seek);
    // The second time, id 2 is already on the redo list. The seek must not carry on and undo 1 as
    // well.
    history.record(seek);
    QCOMPARE(history.getUndoIds(), ids({1}));
    QCOMPARE(history.getRedoIds(), ids({2}));
    QCOMPARE(log, QStringList{"undo 2"});
}

void TestSnapshot::gestureRecordedOnce()
{
    TestBoard board;
    QStringList log;
    VyoSnapshot history(&board.controller());
    // Both commands share id 5, as the stages of one gesture do. Only the first adds an undo step,
    // and record returns false for the second, but the command in progress becomes the latest one.
    auto begin = std::make_shared<CountedCommand>(CommandTypeDraw, 5, true, &log);
    auto move = std::make_shared<CountedCommand>(CommandTypeDraw, 5, true, &log);
    move->setStage(1);
    QVERIFY(history.record(begin));
    QVERIFY(!history.record(move));
    QCOMPARE(history.getUndoIds(), ids({5}));
    QCOMPARE(history.getInProgress(ids({5}).first()), std::shared_ptr<CommandBase>(move));
    history.removeInProgress(ids({5}).first());
    QVERIFY(history.getInProgressCommands().isEmpty());
}

void TestSnapshot::historyTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("syncs");
    QTest::addColumn<bool>("recorded");
    // These types are sent to other boards but still stay out of the history, so being synced is
    // not enough to be recorded.
    for (int type : {2, 3, 75, 86, 88, 101})
        QTest::addRow("type %d", type) << type << true << false;
    QTest::newRow("delete") << int(CommandTypeDelete) << true << true;
    QTest::newRow("seek") << int(CommandTypeSeek) << true << true;
    // The same delete command counts as history only when it syncs: once it is marked as local, it
    // is left out.
    QTest::newRow("delete on this board only") << int(CommandTypeDelete) << false << false;
}

void TestSnapshot::historyTypes()
{
    QFETCH(int, type);
    QFETCH(bool, syncs);
    QFETCH(bool, recorded);
    auto command = std::make_shared<CommandBase>(type, VyoXUuid(4, 1, 2, 1));
    if (!syncs)
        command->setLocalOnly();
    QCOMPARE(VyoController::isHistoryCommand(command), recorded);
}

// A delete made here, its echo, undo while a second delete awaits its echo,
// the seek's return, and redo.
void TestSnapshot::boardUndoAndRedo()
{
    TestBoard board;
    const VyoXUuid first(1, 0, 0, 71);
    const VyoXUuid second(1, 0, 0, 72);
    // Both lines are drawn before the board goes online and before the spy exists, so the spy's
    // first entry is the first delete.
    board.begin(1, ItemTypeTraceLine, QPointF(10, 10), 0, 0, first);
    board.move(1, QPointF(60, 10));
    board.end(1);
    board.begin(2, ItemTypeTraceLine, QPointF(10, 80), 0, 0, second);
    board.move(2, QPointF(60, 80));
    board.end(2);
    board.view().setIsOnline(true);
    QSignalSpy sent(&board.view(), &VyoGraphicsViewBase::sendData);
    // Returns the sent command at the given index as the server would: decoded at the board's
    // size, marked with option 1 and handed in as remote. The indexes follow the order of sending:
    // 0 and 1 are the deletes, 2 is the undo seek and 3 the redo seek.
    auto echo = [&board, &sent](int index) {
        auto back =
            CommandBase::decodeCommand(QStringLiteral("board"), sent.at(index).at(1).toByteArray(), 1280, 720);
        back->setOption(1);
        board.controller().onHandleRemoteCommand({back}, false);
    };
    VyoController &controller = board.controller();
    const QPointer<VyoSnapshot> history = VyoControllerTestAccess::getSnapshot(controller);
    QVERIFY(history);

    auto deleteFirst = std::dynamic_pointer_cast<CommandDelete>(
        CommandBase::createCommand(QStringLiteral("board"), CommandTypeDelete, controller.createCommandId()));
    deleteFirst->setItems({first}, false);
    controller.handleLocalCommand(deleteFirst);
    // The line disappears at once, before the echo. The echo only brings the delete into the
    // history.
    QVERIFY(!controller.getItemData(first));
    echo(0);
    QCOMPARE(history->getUndoIds().count(deleteFirst->getId()), 1);   // one-step command and its echo: once

    auto deleteSecond = std::dynamic_pointer_cast<CommandDelete>(
        CommandBase::createCommand(QStringLiteral("board"), CommandTypeDelete, controller.createCommandId()));
    deleteSecond->setItems({second}, false);
    controller.handleLocalCommand(deleteSecond);
    QVERIFY(!controller.getItemData(second));
    // The waiting delete is reverted first, then the history's newest step.
    controller.undo();
    // One undo brings back both lines: the second because its delete is still waiting, the first
    // because its delete is the newest step in the history. Three commands have been sent by now,
    // two deletes and one seek.
    QVERIFY(controller.getItemData(second));
    QVERIFY(controller.getItemData(first));
    QCOMPARE(sent.count(), 3);
    echo(1);
    // The seek comes back after the second delete's echo entered the
    // history: both ids move, the newest first.
    echo(2);
    QCOMPARE(history->getRedoIds(), (QList<VyoXUuid>{deleteSecond->getId(), deleteFirst->getId()}));
    QVERIFY(controller.getItemData(first));
    QVERIFY(controller.getItemData(second));

    // The first delete is last in the redo list, so it is redone first. Its line goes at once, but
    // the id leaves the redo list when the seek's echo arrives.
    controller.redo();
    QVERIFY(!controller.getItemData(first));
    echo(3);
    QCOMPARE(history->getRedoIds(), QList<VyoXUuid>{deleteSecond->getId()});
    QVERIFY(!controller.getItemData(first));
    QVERIFY(controller.getItemData(second));

    // Nothing left to redo; undo and redo on a cleared history send nothing.
    history->clear();
    // The count is taken after the clear, so a seek sent by either call would raise it.
    const int before = sent.count();
    controller.undo();
    controller.redo();
    QCOMPARE(sent.count(), before);
}

OCUVI_TEST_CLASS(TestSnapshot)

#include "tst_snapshot.moc"
