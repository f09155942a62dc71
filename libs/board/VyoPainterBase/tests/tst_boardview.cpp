#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QtTest>

using namespace VyoPainterBase;

namespace {

VyoXUuid viewStrokeId(int number) { return VyoXUuid(1, 0, 0, quint64(1200 + number)); }

QList<QPointer<BaseItemData>> drawnStrokes(TestBoard &board, int count)
{
    QList<QPointer<BaseItemData>> items;
    for (int n = 1; n <= count; ++n) {
        board.begin(n, ItemTypeTraceLine, QPointF(100, 60.0 * n), 0, 0, viewStrokeId(n));
        board.move(n, QPointF(300, 60.0 * n));
        board.end(n);
        items.append(board.controller().getItemData(viewStrokeId(n)));
    }
    return items;
}

} // namespace

// The drawing-board widget: its selection, authority, pages and fit.
class TestBoardView : public QObject
{
    Q_OBJECT

private slots:
    void selectionFollowsTheBoard();
    void withdrawnAuthorityClearsAFollowersSelection_data();
    void withdrawnAuthorityClearsAFollowersSelection();
};

void TestBoardView::selectionFollowsTheBoard()
{
    TestBoard board;
    const QList<QPointer<BaseItemData>> items = drawnStrokes(board, 3);
    VyoViewControl *control = board.view().getViewControl();
    QVERIFY(control);
    control->setSelectedItems({items.at(0), nullptr, items.at(1), items.at(0), items.at(2)}, true);
    QCOMPARE(board.controller().getSelectedItems(), QList<QPointer<BaseItemData>>({items.at(0), items.at(1), items.at(2)}));
    // Taken off the board, an item leaves the selection first.
    board.controller().removeItemsByIds({viewStrokeId(2)});
    QCOMPARE(board.controller().getSelectedItems(), QList<QPointer<BaseItemData>>({items.at(0), items.at(2)}));
    control->clearSelection();
    QVERIFY(board.controller().getSelectedItems().isEmpty());
}

void TestBoardView::withdrawnAuthorityClearsAFollowersSelection_data()
{
    QTest::addColumn<bool>("leader");
    QTest::addColumn<int>("kept");
    QTest::newRow("leader") << true << 2;
    QTest::newRow("follower") << false << 0;
}

void TestBoardView::withdrawnAuthorityClearsAFollowersSelection()
{
    QFETCH(bool, leader);
    QFETCH(int, kept);
    TestBoard board;
    board.view().setIsLeader(leader);
    QCOMPARE(board.view().getViewControl()->isLeader(), leader);
    board.view().getViewControl()->setSelectedItems(drawnStrokes(board, 2), true);
    board.view().setAuthority(false);
    QCOMPARE(board.controller().getSelectedItems().size(), kept);
    QVERIFY(!board.view().canTurnPage());
    QVERIFY(!board.view().getHasAuthority());
    board.view().setAuthority(true);
    QVERIFY(board.view().canTurnPage());
}

OCUVI_TEST_CLASS(TestBoardView)
#include "tst_boardview.moc"
