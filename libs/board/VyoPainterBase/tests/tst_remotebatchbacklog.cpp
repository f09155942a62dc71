#include "TestSuite.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/controller/RemoteBatchBacklog.h"

#include <QtTest>

#include <memory>

using namespace VyoPainterBase;

// The remote batches waiting for the controller: the order they come out
// in, what each batch's start notes, and the slice that ends a turn.
class TestRemoteBatchBacklog : public QObject
{
    Q_OBJECT

private slots:
    void handsOutInOrderAcrossBatches();
    void clearMarksInAReplay_data();
    void clearMarksInAReplay();
    void spentSliceHandsOutNothing();
};

namespace {

std::shared_ptr<CommandBase> command(int type, quint64 sequence)
{
    return CommandBase::createCommand(QStringLiteral("board"), type, VyoXUuid(1, 0, 0, sequence));
}

} // namespace

void TestRemoteBatchBacklog::handsOutInOrderAcrossBatches()
{
    RemoteBatchBacklog backlog;
    QList<std::shared_ptr<CommandBase>> big;
    for (quint64 i = 1; i <= 12; ++i)
        big.append(command(CommandTypeDelete, i));
    backlog.append(big, false);
    backlog.append({}, false);
    backlog.append({command(CommandTypeDelete, 13), nullptr, command(CommandTypeDelete, 14)}, false);

    backlog.startSlice(-1);
    std::shared_ptr<CommandBase> next;
    QList<quint64> order;
    QList<bool> small;
    while (backlog.takeNext(false, &next)) {
        order.append(next->getSequence());
        small.append(backlog.isSmallBatch());
    }
    QList<quint64> expected;
    for (quint64 i = 1; i <= 14; ++i)
        expected.append(i);
    // Null commands are skipped; the twelve are one large batch, the last a small one.
    QCOMPARE(order, expected);
    QCOMPARE(small.count(false), 12);
    QCOMPARE(small.mid(12), QList<bool>({true, true}));
    QVERIFY(backlog.isEmpty());
}

void TestRemoteBatchBacklog::clearMarksInAReplay_data()
{
    QTest::addColumn<bool>("replaying");
    QTest::addColumn<bool>("clearBatchEmpty");
    QTest::addColumn<bool>("drawDropped");
    QTest::addColumn<bool>("globalDropped");

    QTest::newRow("clear batch in a replay") << true << false << true << false;
    // An empty clear batch still marks the replay.
    QTest::newRow("empty clear batch in a replay") << true << true << true << false;
    QTest::newRow("clear batch outside a replay") << false << false << false << false;
}

// After a clear batch in a replay, a later clear batch drops all but global
// commands; a plain batch drops nothing.
void TestRemoteBatchBacklog::clearMarksInAReplay()
{
    QFETCH(bool, replaying);
    QFETCH(bool, clearBatchEmpty);
    QFETCH(bool, drawDropped);
    QFETCH(bool, globalDropped);

    RemoteBatchBacklog backlog;
    const auto first = command(CommandTypeDelete, 1);
    backlog.append(clearBatchEmpty ? QList<std::shared_ptr<CommandBase>>() : QList<std::shared_ptr<CommandBase>>{first},
                   true);
    const auto draw = command(CommandTypeDelete, 2);
    const auto global = command(CommandTypeEnterClassRoomComplete, 3);
    backlog.append({draw, global}, true);
    const auto plain = command(CommandTypeDelete, 4);
    backlog.append({plain}, false);

    backlog.startSlice(-1);
    std::shared_ptr<CommandBase> next;
    if (!clearBatchEmpty)
        QVERIFY(backlog.takeNext(replaying, &next) && next == first);
    QVERIFY(backlog.takeNext(replaying, &next) && next == draw);
    QCOMPARE(backlog.clearSeenInReplay(), replaying);
    QCOMPARE(backlog.dropsAfterClear(*draw), drawDropped);
    QVERIFY(backlog.takeNext(replaying, &next) && next == global);
    QCOMPARE(backlog.dropsAfterClear(*global), globalDropped);
    QVERIFY(backlog.takeNext(replaying, &next) && next == plain);
    QVERIFY(!backlog.dropsAfterClear(*plain));
    QVERIFY(!backlog.takeNext(replaying, &next));
}

// A slice of no time is spent before the first command: the rest waits for
// the next turn, in order.
void TestRemoteBatchBacklog::spentSliceHandsOutNothing()
{
    RemoteBatchBacklog backlog;
    backlog.append({command(CommandTypeDelete, 1), command(CommandTypeDelete, 2)}, false);
    std::shared_ptr<CommandBase> next;
    backlog.startSlice(0);
    QVERIFY(!backlog.takeNext(false, &next));
    QVERIFY(!backlog.isEmpty());
    backlog.startSlice(-1);
    QVERIFY(backlog.takeNext(false, &next) && next->getSequence() == 1);
    QVERIFY(backlog.takeNext(false, &next) && next->getSequence() == 2);
    QVERIFY(backlog.isEmpty());
}

OCUVI_TEST_CLASS(TestRemoteBatchBacklog)

#include "tst_remotebatchbacklog.moc"
