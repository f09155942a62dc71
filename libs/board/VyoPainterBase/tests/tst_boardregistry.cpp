#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"

#include <QGraphicsItem>
#include <QSignalSpy>

#include <QtTest>

using namespace VyoPainterBase;

namespace {

VyoXUuid registryItem(int n) { return VyoXUuid(5, 0, 0, quint64(700 + n)); }

// A straight pen stroke from (x0, y) to (x1, y).
ItemDataTraceline *newStroke(int n, double x0, double x1, double y)
{
    auto *item = new ItemDataTraceline(ItemTypeTraceLine, registryItem(n), n, 2, Qt::black, {});
    item->startPoint(TestBoard::sample({x0, y}));
    item->addPoints({TestBoard::sample({x1, y})});
    item->updateGeometry();
    return item;
}

ItemDataPixmap *newPicture(int n, quint8 stampCode)
{
    auto *picture = new ItemDataPixmap(ItemTypePixmap, registryItem(n), n, 0, Qt::black, {});
    picture->setGeometry(QPointF(40, 60), 200, 100);
    picture->setStampCode(stampCode);
    picture->updateGeometry();
    return picture;
}

// A board online, whose sent commands the test echoes back itself.
class EchoedBoard
{
public:
    EchoedBoard()
        : m_sent(&m_board.view(), &VyoGraphicsViewBase::sendData)
    {
        m_board.view().setIsOnline(true);
    }
    TestBoard &board() { return m_board; }
    VyoController &controller() { return m_board.controller(); }
    void echoAll()
    {
        for (; m_echoed < m_sent.count(); ++m_echoed) {
            auto back = CommandBase::decodeCommand(QStringLiteral("board"), m_sent.at(m_echoed).at(1).toByteArray(),
                                                   1280, 720);
            back->setOption(1);
            controller().onHandleRemoteCommand({back}, false);
        }
    }
    // A step of another board that enters the history and changes nothing.
    void remoteStep(quint64 sequence)
    {
        auto step = std::dynamic_pointer_cast<CommandDelete>(
            CommandBase::createCommand(QStringLiteral("board"), CommandTypeDelete, VyoXUuid(9, 1, 1, sequence)));
        step->setItems({VyoXUuid(9, 9, 9, sequence)}, false);
        step->setOption(1);
        controller().onHandleRemoteCommand({step}, false);
    }

private:
    TestBoard m_board;
    QSignalSpy m_sent;
    int m_echoed = 0;
};

} // namespace

// The item registry: what enters, leaves and stays, and what its queries
// and counts see.
class TestBoardRegistry : public QObject
{
    Q_OBJECT

private slots:
    void deletedItemGoesWhenTheHistoryForgetsIt();
    void undoneDrawingGoesWithTheRedo();
    void groupsAndTheSecondTable();
    void rectangleQueries_data();
    void rectangleQueries();
    void gradeMarksAndCounts();
};

// A deleted stroke waits for its undo while the delete is among the 101 steps
// the history keeps, and is released when the history drops it.
void TestBoardRegistry::deletedItemGoesWhenTheHistoryForgetsIt()
{
    EchoedBoard echoed;
    VyoController &controller = echoed.controller();
    VyoDataMngr &registry = echoed.board().dataMngr();
    QPointer<BaseItemData> stroke = newStroke(1, 10, 200, 50);
    QVERIFY(controller.addItemData(stroke));
    auto erase = std::dynamic_pointer_cast<CommandDelete>(
        CommandBase::createCommand(QStringLiteral("board"), CommandTypeDelete, controller.createCommandId()));
    erase->setItems({registryItem(1)}, false);
    controller.handleLocalCommand(erase);
    echoed.echoAll();
    QVERIFY(registry.isRemoved(registryItem(1)));

    for (quint64 step = 1; step <= VyoSnapshot::kLimit; ++step)
        echoed.remoteStep(step);
    QVERIFY(stroke);
    QVERIFY(registry.isRemoved(registryItem(1)));

    echoed.remoteStep(VyoSnapshot::kLimit + 1);
    QVERIFY(!stroke);
    QVERIFY(!registry.isRemoved(registryItem(1)));
    QCOMPARE(registry.getBlackBoardItemCount(), 0);
}

// An undone stroke stays for its redo, and goes once a new step ends the redo.
void TestBoardRegistry::undoneDrawingGoesWithTheRedo()
{
    EchoedBoard echoed;
    VyoController &controller = echoed.controller();
    VyoDataMngr &registry = echoed.board().dataMngr();
    const VyoXUuid strokeId = registryItem(2);
    echoed.board().begin(1, ItemTypeTraceLine, QPointF(10, 10), 0, 0, strokeId);
    echoed.board().move(1, QPointF(80, 10));
    echoed.board().end(1);
    echoed.echoAll();
    QPointer<BaseItemData> stroke = controller.getItemData(strokeId);
    QVERIFY(stroke);

    controller.undo();
    echoed.echoAll();
    QVERIFY(registry.isRemoved(strokeId));
    controller.redo();
    echoed.echoAll();
    QCOMPARE(controller.getItemData(strokeId), stroke);
    controller.undo();
    echoed.echoAll();
    QVERIFY(stroke);

    echoed.remoteStep(1);
    QVERIFY(!stroke);
    QVERIFY(!registry.isRemoved(strokeId));
    controller.redo();
    QVERIFY(!controller.getItemData(strokeId));
}

// A shape group is registered in both tables and counted, without a view in
// the scene; a member leaving takes the group out of the second table only.
// Free strokes stay out of the second table.
void TestBoardRegistry::groupsAndTheSecondTable()
{
    TestBoard board;
    VyoDataMngr &registry = board.dataMngr();
    QPointer<BaseItemData> first = newStroke(1, 10, 100, 50);
    QPointer<BaseItemData> second = newStroke(2, 10, 100, 80);
    QVERIFY(registry.addItem(first));
    QVERIFY(registry.addItem(second));
    QPointer<ItemDataShapeGroup> group = new ItemDataShapeGroup(ItemTypeShapeGroup, registryItem(3), 3, 2, Qt::black);
    group->setItems({first, second});
    QVERIFY(registry.addItem(group.data()));
    QCOMPARE(registry.getBlackBoardItemCount(), 3);
    QCOMPARE(registry.secondTableItems(), QList<QPointer<BaseItemData>>{group.data()});

    // The same id again: refused, not counted, the caller keeps it.
    std::unique_ptr<ItemDataTraceline> twin(newStroke(1, 300, 400, 50));
    QVERIFY(!registry.addItem(twin.get()));
    QCOMPARE(registry.getBlackBoardItemCount(), 3);
    QCOMPARE(registry.getItemData(registryItem(1)), first);

    registry.removeItem(registryItem(1), false);
    QCOMPARE(group->getItems(), QList<QPointer<BaseItemData>>{second});
    QVERIFY(registry.secondTableItems().isEmpty());
    QCOMPARE(registry.getItemData(registryItem(3)), QPointer<BaseItemData>(group.data()));
    QCOMPARE(registry.getBlackBoardItemCount(), 2);
    QVERIFY(first);
}

void TestBoardRegistry::rectangleQueries_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("containOnly");
    QTest::addColumn<bool>("visibleOnly");
    QTest::addColumn<QList<int>>("found");
    // Stroke 1 runs from x 100 to 300 at y 100; stroke 4 lies below the view
    // (y 2000); strokes 2 and 3 are the members of group 5.
    QTest::newRow("half of a stroke") << QRectF(0, 90, 200, 20) << false << false << QList<int>{1};
    QTest::newRow("half, contained only") << QRectF(0, 90, 200, 20) << true << false << QList<int>{};
    QTest::newRow("whole, contained only") << QRectF(50, 50, 300, 100) << true << false << QList<int>{1};
    QTest::newRow("outside the view, visible only") << QRectF(0, 1900, 500, 200) << false << true << QList<int>{};
    QTest::newRow("outside the view") << QRectF(0, 1900, 500, 200) << false << false << QList<int>{4};
    QTest::newRow("two members give their group once") << QRectF(0, 390, 500, 120) << false << true
                                                       << QList<int>{5};
}

void TestBoardRegistry::rectangleQueries()
{
    QFETCH(QRectF, rect);
    QFETCH(bool, containOnly);
    QFETCH(bool, visibleOnly);
    QFETCH(QList<int>, found);
    TestBoard board;
    // Three pages, the first in view.
    board.view().changeTotalPageCount(1280, 720, 3);
    VyoDataMngr &registry = board.dataMngr();
    QVERIFY(registry.addItem(newStroke(1, 100, 300, 100)));
    QPointer<BaseItemData> member = newStroke(2, 100, 300, 400);
    QPointer<BaseItemData> other = newStroke(3, 100, 300, 500);
    QVERIFY(registry.addItem(member));
    QVERIFY(registry.addItem(other));
    QVERIFY(registry.addItem(newStroke(4, 100, 300, 2000)));
    auto *group = new ItemDataShapeGroup(ItemTypeShapeGroup, registryItem(5), 5, 2, Qt::black);
    group->setItems({member, other});
    QVERIFY(registry.addItem(group));

    QList<int> hits;
    for (const QPointer<BaseItemData> &item : registry.getItemsInRect(rect, containOnly, visibleOnly))
        hits.append(int(item->getId().getSequence() - 700));
    std::sort(hits.begin(), hits.end());
    QCOMPARE(hits, found);
}

// Grade marks announce their coming and going; the counts read the stamp
// codes, the good-work stamps and the media registries.
void TestBoardRegistry::gradeMarksAndCounts()
{
    TestBoard board;
    VyoDataMngr &registry = board.dataMngr();
    QSignalSpy grades(&board.view(), &VyoPainter::homeworkGradeChange);
    QVERIFY(registry.addItem(newPicture(1, 200)));
    QVERIFY(registry.addItem(newPicture(2, 201)));
    QVERIFY(registry.addItem(newPicture(3, 202)));
    QVERIFY(registry.addItem(newPicture(4, 101)));
    QCOMPARE(grades.count(), 3);
    registry.removeItem(registryItem(1), false);
    registry.restoreItem(registryItem(1));
    QCOMPARE(grades.count(), 5);

    auto *clip = new ItemDataAudio(ItemTypeAudio, registryItem(6), 6, 1, Qt::black, {});
    clip->setMediaInfo({128, 72}, 256, 84, 5, "clip.mp3", 7, ItemDataAudio::kSourceKindJson, QByteArray("{}"));
    QVERIFY(registry.addItem(clip));
    const QVector<quint64> counts{registry.getHomeWorkRightImageNum(),     registry.getHomeWorkErrorImageNum(),
                                  registry.getHomeWorkHarfRightImageNum(), registry.getHomeWorkGoogImageNum(),
                                  registry.getHomeWorkAudioNum(),          registry.getHomeWorkVideoNum(),
                                  registry.getBlackBoardPictureNum()};
    QCOMPARE(counts, (QVector<quint64>{1, 1, 1, 0, 1, 0, 4}));
    registry.removeItem(registryItem(6), false);
    QCOMPARE(registry.getHomeWorkAudioNum(), 0u);
}

OCUVI_TEST_CLASS(TestBoardRegistry)

#include "tst_boardregistry.moc"
