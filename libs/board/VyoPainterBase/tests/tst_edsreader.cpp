#include "BoardEdsData.h"
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/viewbase/BoardViewHost.h"

#include <QDataStream>
#include <QtTest>

using namespace VyoPainterBase;
using namespace BoardEdsData;

namespace {

// Replayed blocks are read at the scene's size; the board view sets it, the
// tests say it again.
void sizeScene(TestBoard &board)
{
    board.view().getBoardScene()->setSceneRect(0, 0, 1280, 720);
}

void waitForReplay(TestBoard &board)
{
    QTRY_VERIFY_WITH_TIMEOUT(!board.controller().isEnteringClassroom(), TestSuite::guardMs(10000));
}

} // namespace

// Board data of the .eds form replays its item blocks; data cut anywhere
// replays what it held and never reads past its end.
class TestEdsReader : public QObject
{
    Q_OBJECT

private slots:
    void replaysEveryBlock_data();
    void replaysEveryBlock();
    void noPagesStillStartsTheReplay();
    void cutDataNeverReadsPastItsEnd();
};

void TestEdsReader::replaysEveryBlock_data()
{
    QTest::addColumn<quint32>("highByte");
    QTest::newRow("plain lengths") << 0u;
    QTest::newRow("length's high byte ignored") << 1u;
}

void TestEdsReader::replaysEveryBlock()
{
    QFETCH(quint32, highByte);
    TestBoard board;
    sizeScene(board);
    const VyoXUuid item(3, 0, 0, 1);
    board.view().getBoardScene()->readEdsData(edsData(edsStroke(item), highByte));
    QVERIFY(board.controller().isEnteringClassroom());
    waitForReplay(board);
    const QPointer<BaseItemData> stroke = board.controller().getItemData(item);
    QVERIFY(stroke);
    // All three blocks arrived: the stroke reaches its last sample.
    QVERIFY(stroke->boundingRect().right() >= 179);
}

void TestEdsReader::noPagesStillStartsTheReplay()
{
    TestBoard board;
    QByteArray data = edsData({});
    data.truncate(29);
    data[28] = 0;   // N = 0
    board.view().getBoardScene()->readEdsData(data);
    QVERIFY(board.controller().isEnteringClassroom());
    waitForReplay(board);
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), 0);
}

void TestEdsReader::cutDataNeverReadsPastItsEnd()
{
    const QByteArray whole = edsData(edsStroke(VyoXUuid(3, 0, 0, 1)));
    {
        // A board without a view replays nothing it could show; the reads
        // are what counts here.
        const auto makeHost = [](VyoGraphicsScene *scene) { return std::make_unique<BoardViewHost>(scene, nullptr); };
        VyoGraphicsScene scene(QRectF(0, 0, 1280, 720), nullptr, nullptr, makeHost, 1280, 720, 1);
        for (int size = 0; size < whole.size(); ++size) {
            // A copy of just that size, so the sanitizer build sees any
            // read beyond it.
            const QByteArray cut(whole.constData(), size);
            scene.readEdsData(cut);
        }
    }
    // Cut inside the last block: the first two are still replayed.
    TestBoard board;
    sizeScene(board);
    board.view().getBoardScene()->readEdsData(whole.left(whole.size() - 12));
    waitForReplay(board);
    const QPointer<BaseItemData> stroke = board.controller().getItemData(VyoXUuid(3, 0, 0, 1));
    QVERIFY(stroke);
    QVERIFY(stroke->boundingRect().right() >= 179);
}

OCUVI_TEST_CLASS(TestEdsReader)
#include "tst_edsreader.moc"
