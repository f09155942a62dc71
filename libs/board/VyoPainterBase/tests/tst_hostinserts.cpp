/*
 * Drives a board through the calls a host makes on its view and checks what comes out: the records
 * an observer on the controller sees, the counters and items in the data manager, the downloads
 * asked of the web proxy and the state of the view itself. Tests that watch records set the
 * observer before the calls they check, because it collects while the calls run. Arcs, pictures
 * and text take global positions, so those tests map them from the viewport first. A test that
 * needs a board builds its own, so counts start from zero and nothing carries over between tests.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataDrawAV.h"
#include "VyoPainterBase/model/operate/OperateDataInsertPixmap.h"
#include "VyoPainterBase/view/BoardHostInserts.h"
#include "VyoPainterBase/view/BoardHostMedia.h"

#include <QJsonObject>
#include <QtTest>

using namespace VyoPainterBase;

// What a host puts on the board by calls: arcs, homework marks, media in
// columns, pictures with their path, and the text editor.
class TestHostInserts : public QObject
{
    Q_OBJECT

private slots:
    void arcsRunAsOneGesture();
    void marksStopAtTheirLimits();
    void mediaFillColumnsOfTheVisibleArea_data();
    void mediaFillColumnsOfTheVisibleArea();
    void mediaRequestPlacesEachItem();
    void nullPictureStillCarriesItsPath();
    void textEditorOpensAtThePoint();
};

void TestHostInserts::arcsRunAsOneGesture()
{
    TestBoard board;
    QList<int> stages;
    board.controller().setRecordObserver([&stages](const OperateDataBase &record) {
        if (record.getOperateType() == OperateTypeDrawArc)
            stages.append(record.getOption());
    });
    // No arc has been started yet, so this step must leave no record behind.
    board.view().processDrawArc(90);
    QVERIFY(stages.isEmpty());
    const QPoint centre = board.view().viewport()->mapToGlobal(QPoint(400, 300));
    board.view().startDrawArc(centre, 100, 0, 10);
    board.view().processDrawArc(90);
    board.view().finishDrawArc(180, false, centre, 100);
    QCOMPARE(stages, (QList<int>{0, 1, 2}));
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), 1);
    // The finish call closed the gesture; a late step is ignored and the three recorded stages
    // stay as they are.
    board.view().processDrawArc(200);
    QCOMPARE(stages.size(), 3);
}

void TestHostInserts::marksStopAtTheirLimits()
{
    TestBoard board;
    const auto mark = [&board](short code, int times) {
        for (int i = 0; i < times; ++i) {
            // x runs from 40 to 610 in steps of 30 and starts over after twenty marks.
            board.view().insertEmojiItemPixmap(QPoint(40 + i % 20 * 30, 40), code);
            // Lets work queued by one insert run before the next mark is checked against the
            // counters.
            QCoreApplication::processEvents();
        }
    };
    // One more than the view lets through: 99 marks stay and the hundredth raises the warning
    // instead.
    mark(200, 100);
    QCOMPARE(board.dataMngr().getHomeWorkRightImageNum(), quint64(99));
    QCOMPARE(board.view().gradeWarnings, 1);
    // Code 201 has its own counter, so 99 of these fit beside the 99 of code 200 without a second
    // warning.
    mark(201, 99);
    QCOMPARE(board.dataMngr().getHomeWorkErrorImageNum(), quint64(99));
    QCOMPARE(board.view().gradeWarnings, 1);
    mark(210, 21);
    QCOMPARE(board.dataMngr().getHomeWorkGoogImageNum(), quint64(20));
    QCOMPARE(board.view().gradeWarnings, 2);
    const qint64 before = board.dataMngr().getBlackBoardItemCount();
    // Code 101 belongs to none of the limited kinds, so the full counters do not hold it back.
    mark(101, 3);
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), before + 3);
    QCOMPARE(board.view().gradeWarnings, 2);
}

// With 1280 across, three columns are about 426 wide: 213 is the middle of the first (1280 / 6)
// and 639 that of the second. Within a column each step goes 100 down.
void TestHostInserts::mediaFillColumnsOfTheVisibleArea_data()
{
    QTest::addColumn<QPoint>("last");
    QTest::addColumn<QPoint>("next");
    QTest::newRow("down the column") << QPoint(213, 50) << QPoint(213, 150);
    QTest::newRow("last of the column") << QPoint(213, 450) << QPoint(213, 550);
    // 550 is the last row of a column. The next column starts at 100, not at the 50 that the first
    // item of a request gets.
    QTest::newRow("next column") << QPoint(213, 550) << QPoint(639, 100);
    // One more column to the right would lie outside the 1280, so placing wraps to the first
    // column.
    QTest::newRow("back to the first") << QPoint(1279, 550) << QPoint(213, 100);
}

void TestHostInserts::mediaFillColumnsOfTheVisibleArea()
{
    QFETCH(QPoint, last);
    QFETCH(QPoint, next);
    QCOMPARE(BoardHostMedia::updatedLocation(last, QRectF(0, 0, 1280, 720)), next);
}

void TestHostInserts::mediaRequestPlacesEachItem()
{
    TestBoard board;
    QList<QPointF> placed;
    QStringList files;
    board.controller().setRecordObserver([&](const OperateDataBase &record) {
        if (const auto *media = qobject_cast<const OperateDataDrawAV *>(&record)) {
            placed.append(media->getPos());
            files.append(media->getAvInfo().fileId);
        }
    });
    board.view().aVRequested(QJsonArray());
    QVERIFY(placed.isEmpty());
    QJsonArray items;
    // The unusable duration must not keep an item from being placed. Seven items are also more
    // than the six rows from 50 to 550, so the request has to go on into a second column.
    for (int i = 0; i < 7; ++i)
        items.append(QJsonObject{{QStringLiteral("fileId"), QStringLiteral("f%1").arg(i)},
                                 {QStringLiteral("duration"), QStringLiteral("not a number")}});
    board.view().aVRequested(items);
    QCOMPARE(placed.size(), 7);
    QCOMPARE(files.last(), QStringLiteral("f6"));
    const QRectF visible = board.view().getVisibleSceneRect();
    QCOMPARE(placed.first(), board.view().mapToScene(QPoint(int(visible.width() / 6), 50)));
    QCOMPARE(placed.at(1).y() - placed.first().y(), 100.0);
}

void TestHostInserts::nullPictureStillCarriesItsPath()
{
    TestBoard board;
    QStringList paths;
    board.controller().setRecordObserver([&paths](const OperateDataBase &record) {
        if (const auto *picture = qobject_cast<const OperateDataInsertPixmap *>(&record))
            paths.append(picture->getFilePath());
    });
    const QString address = QStringLiteral("https://pictures.example/p.png");
    // The pixmap is null, so the address is the one source of the picture: it has to reach the
    // record and be handed to the web proxy as a single download.
    board.view().insertItemPixmap(board.view().viewport()->mapToGlobal(QPoint(100, 100)), QPixmap(), QSize(80, 60),
                                  address, false);
    QVERIFY(!paths.isEmpty());
    QCOMPARE(paths.first(), address);
    QCOMPARE(board.webProxy().downloads.size(), 1);
    QCOMPARE(board.webProxy().downloads.first().second, address);
}

void TestHostInserts::textEditorOpensAtThePoint()
{
    TestBoard board;
    board.view().resize(1280, 720);
    board.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&board.view()));
    QVERIFY(!board.view().isEditingText());
    board.view().insertText(board.view().viewport()->mapToGlobal(QPoint(300, 200)));
    // Polls, because the editor need not be open yet when insertText returns.
    QTRY_VERIFY_WITH_TIMEOUT(board.view().isEditingText(), TestSuite::guardMs(5000));
}

OCUVI_TEST_CLASS(TestHostInserts)
#include "tst_hostinserts.moc"
