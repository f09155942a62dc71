#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"

#include <QDataStream>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

// One page of .eds data holding the blocks; lengthHighByte goes into the
// ignored top byte of each length field.
QByteArray edsData(const QByteArrayList &blocks, quint32 lengthHighByte = 0)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << quint64(1) << quint64(2) << quint64(3) << quint8(4) << quint32(1);
    out << quint32(7) << quint8(0);
    out.writeRawData("page\0", 5);
    out << quint32(blocks.size());
    for (const QByteArray &block : blocks) {
        out << quint32(9) << quint16(8) << quint32((lengthHighByte << 24) | quint32(block.size()));
        out.writeRawData(block.constData(), block.size());
        out << quint32(6);
    }
    out.writeRawData("trailer..", 9);
    return data;
}

// The three commands of a stroke of five samples.
QByteArrayList edsStroke(const VyoXUuid &item)
{
    const VyoXUuid id(2, 0, 0, 1);
    CommandDraw begin(id);
    begin.initBegin(ItemTypeTraceLine, VyoXTabletPoint(QPointF(100, 100), 0, QPointF()), item, 1, 3, Qt::black, {},
                    true);
    QVector<VyoXTabletPoint> samples;
    for (int step = 1; step <= 4; ++step)
        samples.append(VyoXTabletPoint(QPointF(100 + 20 * step, 100), 0, QPointF()));
    CommandDraw points(id);
    points.initPoints(item, ItemTypeTraceLine, samples);
    CommandDraw end(id);
    end.initEnd(item, ItemTypeTraceLine, QString());
    return {begin.encodeScaled(1280, 720), points.encodeScaled(1280, 720), end.encodeScaled(1280, 720)};
}

// Replayed blocks are read at the scene's size, which the view's full
// construction will set.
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
        VyoGraphicsScene scene(QRectF(0, 0, 1280, 720), nullptr, 1280, 720, 1);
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
