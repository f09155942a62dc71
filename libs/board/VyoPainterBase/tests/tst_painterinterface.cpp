/*
 * Exercises a board from the outside: the tests call the painter interface or the view and read
 * back the answers, the emitted signals, the item count or the cursor picture. Table tests come in
 * pairs, where the _data slot fills the rows and the slot of the same name runs once for each row.
 * Tool records and drawing commands are bytes taken from one board and fed to another, so writing
 * and reading are both covered. A test builds the boards it needs itself, so settings don't pass
 * between tests; the track id of the diagnostic commands is shared by boards in the process. The
 * executable also has a second role, as a child process that prints DPI factors.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataExtremePage.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"
#include "VyoPainterBase/view/BoardTestCommand.h"
#include "VyoPainterBase/view/BoardToolRecord.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QProcess>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <limits>

using namespace VyoPainterBase;

// Lets a function be a column of a Qt Test table, which stores its cells by meta type. The macro
// specialises a Qt template, so it must stand at global scope and before the first addColumn or
// QFETCH with this type.
Q_DECLARE_METATYPE(std::function<QVariant(VyoPainter &)>)

namespace {

using Answer = std::function<QVariant(VyoPainter &)>;

// The argument with which dpiOfA144DpiDisplay starts this executable again. Both ends use this
// constant, so the two can't drift apart.
const char kDpiChild[] = "board-dpi";

// A process of its own, without the test programs' forced 96 DPI: prints
// the DPI factor of a shown board before and after its window moves.
int boardDpiChild(int argc, char **argv)
{
    // The child builds its own application object, which must exist before the first widget. It
    // takes platform and display from the environment the parent prepared.
    QApplication app(argc, argv);
    VyoGraphicsViewBase view(nullptr, 1280, 720, 1, 0, false, 0);
    view.show();
    // The factor is read only once the window is really on the display. Exit code 2 makes the
    // parent's exit code check fail, so a window that never appears isn't mistaken for a wrong
    // factor.
    if (!QTest::qWaitForWindowExposed(&view, TestSuite::guardMs(20000)))
        return 2;
    // Read before the move and kept, because the parent compares both values: a factor measured
    // again after the move could differ from this one.
    const double first = view.getDpi();
    view.move(300, 200);
    QTest::qWait(10);
    // Three decimals and one space are the whole protocol. The parent trims the line end and
    // compares the text, so any other output on stdout would fail the test.
    printf("%.3f %.3f\n", first, view.getDpi());
    return 0;
}

} // namespace

OCUVI_TEST_CHILD_MODE(kDpiChild, boardDpiChild)

// What a host reaches through the painter interface: the defaults of a bare
// painter, the board's own answers behind the same calls, and the tool
// record boards exchange.
class TestPainterInterface : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds a table by name: bareDefaults_data runs first and bareDefaults then runs once
    // per row. Renaming one slot without the other breaks the pair.
    void bareDefaults_data();
    void bareDefaults();
    void homeworkGradeKeepsItsOutputs();
    void boardAnswersThroughTheInterface();
    void toolRecord_data();
    void toolRecord();
    void toolRecordIsSentOncePerChange();
    void eraserSizesThatEraseNothing_data();
    void eraserSizesThatEraseNothing();
    void appliedToolRecordStoresTheModeOnly();
    void endOfBoardMarkers();
    void chalkCursorByPaletteIndex();
    void dpiOfA144DpiDisplay();
    void diagnosticCommandDraws();
    void remoteAndSiblingData();
    void hostDrawsLines();
};

// Each row carries the question as a function and the answer as a QVariant, so getters of
// different types share one test body. A new default needs only a new row.
void TestPainterInterface::bareDefaults_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("line colour") << Answer([](VyoPainter &p) { return QVariant(p.getCurrentLineColor()); })
                                 << QVariant(QColor(Qt::red));
    QTest::newRow("text colour") << Answer([](VyoPainter &p) { return QVariant(p.getTextColor()); })
                                 << QVariant(QColor(Qt::red));
    QTest::newRow("line width") << Answer([](VyoPainter &p) { return QVariant(p.getCurrentLineWidth()); })
                                << QVariant(1);
    QTest::newRow("text size") << Answer([](VyoPainter &p) { return QVariant(p.getTextSize()); }) << QVariant(1);
    // The enum is cast to int so that the QVariant holds the same type as the expected 1; two
    // variants of different types might not compare as equal.
    QTest::newRow("save mode") << Answer([](VyoPainter &p) { return QVariant(int(p.getEdbSaveMode())); })
                               << QVariant(1);
    QTest::newRow("x scale") << Answer([](VyoPainter &p) { return QVariant(p.getXScale()); }) << QVariant(1.0);
    QTest::newRow("y scale") << Answer([](VyoPainter &p) { return QVariant(p.getYScale()); }) << QVariant(1.0);
    QTest::newRow("can close") << Answer([](VyoPainter &p) { return QVariant(p.canClose()); }) << QVariant(true);
    QTest::newRow("empty") << Answer([](VyoPainter &p) { return QVariant(p.isEmpty()); }) << QVariant(true);
    QTest::newRow("owner") << Answer([](VyoPainter &p) { return QVariant(p.isEdbOwner()); }) << QVariant(true);
    QTest::newRow("authority") << Answer([](VyoPainter &p) { return QVariant(p.getHasAuthority()); })
                               << QVariant(true);
    QTest::newRow("callback") << Answer([](VyoPainter &p) { return QVariant(p.unRegMoleCallback()); })
                              << QVariant(-1);
    QTest::newRow("name") << Answer([](VyoPainter &p) { return QVariant(p.getName()); }) << QVariant(QString());
    // A bare painter has no background colour at all, so the row asks for validity. Comparing with
    // a colour such as black would test something else.
    QTest::newRow("background") << Answer([](VyoPainter &p) { return QVariant(p.getBackgroundColor().isValid()); })
                                << QVariant(false);
    // The three results are joined with ||, so false means that every export refused. The first
    // one to accept ends the chain and already turns the row to true.
    QTest::newRow("exports refused")
        << Answer([](VyoPainter &p) {
               return QVariant(p.savePngFile(QStringLiteral("/tmp/never.png"), QPixmap(4, 4))
                               || p.savePdfFile(QStringLiteral("/tmp/never.pdf"), Qt::white)
                               || p.savePngFileAndSkin(QStringLiteral("/tmp/never.png")));
           })
        << QVariant(false);
    // The lambda returns isNull(), so the expected true means that no picture came back.
    QTest::newRow("view picture") << Answer([](VyoPainter &p) {
        return QVariant(p.getImageFromView(Qt::white, QString(), 0).isNull());
    }) << QVariant(true);
    QTest::newRow("expansion screen") << Answer([](VyoPainter &p) { return QVariant(p.getExpansionScreen()); })
                                      << QVariant(false);
}

void TestPainterInterface::bareDefaults()
{
    QFETCH(Answer, answer);
    QFETCH(QVariant, expected);
    // A new painter for each row, so what one getter does can't influence the answer in the next.
    VyoPainter painter;
    QCOMPARE(answer(painter), expected);
}

void TestPainterInterface::homeworkGradeKeepsItsOutputs()
{
    VyoPainter painter;
    // Four different start values: an output that is reset, overwritten or exchanged with its
    // neighbour shows up in the comparison. With equal values an exchange would pass unseen.
    int good = 3, bad = 4, right = 5, wrong = 6;
    painter.getHomeworkGrade(good, bad, right, wrong);
    QCOMPARE(QVector<int>({good, bad, right, wrong}), QVector<int>({3, 4, 5, 6}));
}

// A host holds a VyoPainter pointer: every call reaches the board's own body.
void TestPainterInterface::boardAnswersThroughTheInterface()
{
    TestBoard board;
    // The reference has the interface type on purpose. Values set through it are read from the
    // view, and the other way round, which shows that both names lead to the same state.
    VyoPainter &painter = board.view();
    QCOMPARE(painter.getName(), QStringLiteral("board"));
    painter.initName(QStringLiteral("renamed"), BoardTypeDefault, false);
    QCOMPARE(board.view().getName(), QStringLiteral("renamed"));
    // The name stays the same in this second call, so the check that follows depends on the board
    // type alone.
    painter.initName(QStringLiteral("renamed"), BoardType(1), false);
    QCOMPARE(board.view().getBoardType(), 1);
    painter.setShowMenuWhenInsertText(true);
    QVERIFY(board.view().isShowMenuWhenInsertText());
    QCOMPARE(painter.getPageWidth(), 1280);
    QVERIFY(painter.isInClassroom());
    painter.setInClassroom(false);
    QVERIFY(!painter.isInClassroom());
    painter.setResizeMode(BoardResizeKeepScale);
    QCOMPARE(painter.getResizeMode(), BoardResizeKeepScale);
    painter.setScreenIndex(2);
    QCOMPARE(painter.getScreenIndex(), uchar(2));
    painter.setIsOnline(true);
    QVERIFY(painter.isOnline());
    painter.setDataModifiedNotice(true);
    QVERIFY(painter.isDataModifiedNotice());
    // Set on the view because the question here is the getter: a bare painter answers true, so a
    // false can only come from the board's own body.
    board.view().setAuthority(false);
    QVERIFY(!painter.getHasAuthority());
    painter.setWatchSize(QSizeF(640, 360));
    // The watch size becomes the scene rectangle with its origin at 0,0, here 640 x 360 in place
    // of the 1280 wide page read above.
    QCOMPARE(board.view().sceneRect(), QRectF(0, 0, 640, 360));
    LineParam line(ItemTypeTraceLine, Qt::blue, 4, LineStyleSolid);
    painter.setLineParam(line, false);
    QCOMPARE(painter.getLineParam(), line);
    QVERIFY(!painter.isDownloadingPixmap());
}

void TestPainterInterface::toolRecord_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("record");
    // Mode, line type 0, style 1; colour spec, alpha, red, green, blue,
    // padding; width.
    QTest::newRow("draw") << int(PaintModeDraw) << QByteArray::fromHex("020001" "01ffffffff000000000000" "00000004");
    // Mode 3, then the colour block, then the size: 0x18 is 24. Green is stored in 16 bits per
    // channel, so 255 appears as ffff. That makes 1 + 11 + 4 = 16 bytes, with no type or style
    // bytes as in the pen record.
    QTest::newRow("text") << int(PaintModeText) << QByteArray::fromHex("03" "01ffff0000ffff00000000" "00000018");
    // Select and view have no parameters, so their record is the mode byte alone.
    QTest::newRow("select") << int(PaintModeSelect) << QByteArray::fromHex("01");
    QTest::newRow("view") << int(PaintModeView) << QByteArray::fromHex("00");
}

void TestPainterInterface::toolRecord()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, record);
    TestBoard board;
    // Pen and text are both set in every row, with different colours and sizes. The record must
    // then pick the values of its own mode: width 4 in red for draw, size 24 in green for text.
    board.view().setLineParam(LineParam(ItemTypeTraceLine, Qt::red, 4, LineStyleDashed), false);
    board.view().setTextParam(TextParam(Qt::green, 24));
    board.view().setCurrentPaintMode(PaintMode(mode));
    // Compared as hex text, so a failure prints readable bytes.
    QCOMPARE(board.view().getCurrentToolData().toHex(), record.toHex());
}

void TestPainterInterface::toolRecordIsSentOncePerChange()
{
    TestBoard board;
    // The spy is attached after the board is built, so anything sent during construction isn't
    // counted.
    QSignalSpy sent(&board.view(), &VyoPainter::sendCurrentToolData);
    board.view().setCurrentPaintMode(PaintModeErase);
    // The repeated call is the point: the mode is already erase, so the count must stay at 1.
    board.view().setCurrentPaintMode(PaintModeErase);
    QCOMPARE(sent.count(), 1);
    // Mode byte and the eraser's two doubles.
    QCOMPARE(sent.last().at(0).toByteArray().size(), 17);

    // Writing back the size just read is no change and must stay silent, while 10 more in both
    // directions is one change.
    const QSizeF size = board.view().getEraserParam();
    board.view().setEraserParam(size);
    QCOMPARE(sent.count(), 1);
    board.view().setEraserParam(size + QSizeF(10, 10));
    QCOMPARE(sent.count(), 2);

    // The board is still in erase mode here, yet a new pen is announced, once. The second
    // identical call adds nothing, which gives 3 in all: one mode, one eraser size, one pen.
    const LineParam line(ItemTypeTraceLine, Qt::blue, 8, LineStyleSolid);
    board.view().setLineParam(line, false);
    board.view().setLineParam(line, false);
    QCOMPARE(sent.count(), 3);
}

// Crosses each size with both ways in, the local setter and a tool record: 8 sizes times 2 make 16
// rows. The rule must hold on both paths, since a record brings its doubles from outside.
void TestPainterInterface::eraserSizesThatEraseNothing_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("fromAnotherBoard");
    QTest::addColumn<bool>("taken");
    // NaN needs rows of its own because every ordered comparison with it is false: a test such as
    // width <= 0 lets it through. Infinity passes a plain greater than zero test as well.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *name;
        QSizeF size;
        bool taken;
    } rows[] = {
        {"0 x 0", QSizeF(0, 0), false},        {"0 wide", QSizeF(0, 40), false},
        {"negative", QSizeF(-20, -30), false}, {"negative height", QSizeF(20, -1), false},
        {"NaN", QSizeF(nan, nan), false},      {"NaN wide", QSizeF(nan, 40), false},
        {"infinite", QSizeF(inf, 40), false},  {"32 x 48", QSizeF(32, 48), true},
    };
    // The suffix keeps the row names apart, so a failing row tells which way the size came in.
    for (const auto &row : rows) {
        for (const bool remote : {false, true})
            QTest::addRow("%s%s", row.name, remote ? ", in another board's tool record" : "")
                << row.size << remote << row.taken;
    }
}

// A size that erases nothing, set here or by another board's tool record,
// is refused: the last good size stays and no tool change is announced.
void TestPainterInterface::eraserSizesThatEraseNothing()
{
    QFETCH(QSizeF, size);
    QFETCH(bool, fromAnotherBoard);
    QFETCH(bool, taken);
    TestBoard board;
    // A known good size to fall back on, set before the spy starts so that its own announcement
    // isn't counted.
    board.view().setEraserParam(QSizeF(64, 96));
    QSignalSpy sent(&board.view(), &VyoPainter::sendCurrentToolData);
    if (fromAnotherBoard)
        board.view().setCurrentTool(BoardToolRecord::encode(PaintModeErase, LineParam(), TextParam(), size));
    else
        board.view().setEraserParam(size);
    // On refusal the expected value is the earlier 64 x 96, never the input. This also keeps NaN
    // out of the comparison, where it would not equal even itself.
    QCOMPARE(board.view().getEraserParam(), taken ? size : QSizeF(64, 96));
    // View and controller each answer for the eraser size. They must agree after a refusal too, or
    // the shown eraser and the erasing would differ.
    QCOMPARE(board.controller().getEraserParam(), board.view().getEraserParam());
    QCOMPARE(sent.count(), taken ? 1 : 0);
}

// Another board's record: the mode is taken as it stands, without the mode
// change (no announcement, the selection stays), then its parameters.
void TestPainterInterface::appliedToolRecordStoresTheModeOnly()
{
    TestBoard source;
    const LineParam line(ItemTypeTraceLine, Qt::blue, 8, LineStyleDashed);
    // Blue, width 8 and dashed form the pen that the target must end up with; its record is read
    // further down, once the source is in draw mode.
    source.view().setLineParam(line, false);
    source.view().setCurrentPaintMode(PaintModeDraw);

    TestBoard target;
    target.begin(1, ItemTypeTraceLine, QPointF(100, 100));
    target.move(1, QPointF(300, 100));
    target.end(1);
    // The target gets one stroke and has it selected. The selection is the witness: it would be
    // lost if the record went through the normal mode change.
    target.view().getViewControl()->setSelectedItems({target.controller().getItemData(VyoXUuid(1, 0, 0, 77))}, false);
    QSignalSpy announced(&target.view(), &VyoGraphicsViewBase::currentPaintModeChange);
    target.view().setCurrentTool(QByteArray::fromHex("01"));
    QCOMPARE(target.view().getCurrentPaintMode(), PaintModeSelect);
    QCOMPARE(target.view().getViewControl()->getSelectedItems().size(), 1);
    // The full 18 byte pen record: this time the mode and the pen both have to arrive, still
    // without a mode announcement.
    target.view().setCurrentTool(source.view().getCurrentToolData());
    QCOMPARE(target.view().getCurrentPaintMode(), PaintModeDraw);
    QCOMPARE(target.view().getLineParam(), line);
    QCOMPARE(announced.count(), 0);
    // Records shorter than their mode needs change nothing.
    target.view().setCurrentTool(QByteArray::fromHex("01"));
    const QByteArray pen = source.view().getCurrentToolData();
    QCOMPARE(pen.size(), 18);
    // Cut records: a pen one byte short of 18, a text record of 2 bytes where 16 are needed, a
    // lone mode byte 04, and nothing at all. The target was put back to select just before, so a
    // mode taken from a cut record would show.
    for (const QByteArray &cut : {pen.left(17), QByteArray::fromHex("0300"), QByteArray::fromHex("04"), QByteArray()}) {
        // Has to be set before the call that warns. Qt Test also fails the test when an announced
        // message doesn't come, so this checks that each cut record is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("tool record of \\d+ bytes is too short"));
        target.view().setCurrentTool(cut);
        QCOMPARE(target.view().getCurrentPaintMode(), PaintModeSelect);
    }
    QCOMPARE(target.view().getLineParam(), line);
}

void TestPainterInterface::endOfBoardMarkers()
{
    // Built with 3 pages of 720, so the board ends at 3 x 720 = 2160, which is where the lower
    // marker is expected.
    VyoGraphicsViewBase view(nullptr, 1280, 720, 3, 0, false, 0);
    QPointer<VyoDataMngr> store = view.getBoardScene()->getDataMngr();
    view.setExtremePage(300);
    const QList<QPointer<ItemDataExtremePage>> markers = store->getPageMarkers();
    QCOMPARE(markers.size(), 2);
    // The upper marker sits above the board by its own height: with 300 given, its top is at -300
    // and it ends at 0.
    QCOMPARE(markers.at(0)->getGraphicsItem()->pos(), QPointF(0, -300));
    QCOMPARE(markers.at(1)->getGraphicsItem()->pos(), QPointF(0, 2160));
    QCOMPARE(markers.at(0)->getGraphicsItem()->scene(), view.scene());
    // Markers are not board content.
    QVERIFY(view.isEmptyData());
    // A second call adds a further pair, it doesn't replace the first, hence 4 markers.
    view.setExtremePage(100);
    QCOMPARE(store->getPageMarkers().size(), 4);
}

// The draw cursor is the chalk picture of the colour's palette index at the
// pen width; a colour outside the palette keeps the index chosen before.
void TestPainterInterface::chalkCursorByPaletteIndex()
{
    TestBoard board;
    board.view().setCurrentPaintMode(PaintModeDraw);
    // This red has palette index 4, and the picture name is index and width: 4-4px for width 4.
    // The second argument true switches the cursor along with the pen.
    board.view().setLineParam(LineParam(ItemTypeTraceLine, QColor("#F33B1F"), 4, LineStyleSolid), true);
    const QImage red4 = QPixmap(QStringLiteral(":/images/pencursor/4-4px.png")).toImage();
    // Needed before the comparisons: if the resource were missing, two null images would be equal
    // and the test would pass without a picture.
    QVERIFY(!red4.isNull());
    QCOMPARE(board.view().getDrawCursor().pixmap().toImage(), red4);
    QCOMPARE(board.view().getDrawCursor().hotSpot(), QPoint(red4.width() / 2, red4.height() / 2));
    // The viewport shows the draw cursor because the board is in draw mode.
    QCOMPARE(board.view().viewport()->cursor().pixmap().toImage(), red4);

    // This colour isn't in the palette, so index 4 from the red before stays and only the width
    // changes: 4-8px.
    board.view().setLineParam(LineParam(ItemTypeTraceLine, QColor(1, 2, 3), 8, LineStyleSolid), true);
    QCOMPARE(board.view().getDrawCursor().pixmap().toImage(),
             QPixmap(QStringLiteral(":/images/pencursor/4-8px.png")).toImage());
    // No picture for width 3; without the switch the cursor stays.
    board.view().setLineParam(LineParam(ItemTypeTraceLine, QColor("#0097F0"), 3, LineStyleSolid), true);
    // With no picture to show, the cursor falls back to the arrow.
    QCOMPARE(board.view().getDrawCursor().shape(), Qt::ArrowCursor);
    board.view().setLineParam(LineParam(ItemTypeTraceLine, QColor("#0097F0"), 20, LineStyleSolid), false);
    QCOMPARE(board.view().getDrawCursor().shape(), Qt::ArrowCursor);
    // The picture for this blue at width 20 does exist, as index 9. So the arrow kept just above
    // comes from the missing switch, not from a missing picture.
    QCOMPARE(VyoGraphicsViewBase::getChalkCursor(20, QColor("#0097F0")).pixmap().toImage(),
             QPixmap(QStringLiteral(":/images/pencursor/9-20px.png")).toImage());
}

// A display of 144 DPI gives 1.5, measured once: the same afterwards.
void TestPainterInterface::dpiOfA144DpiDisplay()
{
    QProcess display;
    // With -displayfd 1 the server picks a free display number and writes it to its standard
    // output, so no number is fixed here and parallel runs don't collide.
    display.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-dpi"),
                                           QStringLiteral("144"), QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp")});
    QVERIFY(display.waitForStarted(TestSuite::guardMs(20000)));
    QByteArray number;
    // The number may arrive in pieces, so reading goes on until its line end. A timeout or an
    // ended server also leaves the loop, and the check below then reports it.
    while (!number.contains('\n') && display.waitForReadyRead(TestSuite::guardMs(20000)))
        number += display.readAllStandardOutput();
    QVERIFY2(!number.trimmed().isEmpty(), "Xvfb gave no display");

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child gets the new server as its display and the xcb platform to use it. A scale factor
    // from the caller's environment is dropped, since it would change the result independently of
    // the display.
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(number.trimmed()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kDpiChild)});
    // The outcome is stored and the server stopped before the first check, because a failing
    // QVERIFY leaves the function at once.
    const bool finished = child.waitForFinished(TestSuite::guardMs(60000));
    const QByteArray printed = child.readAllStandardOutput().trimmed();
    display.terminate();
    display.waitForFinished(TestSuite::guardMs(20000));
    QVERIFY2(finished && child.exitCode() == 0, child.readAllStandardError().constData());
    // 144 / 96 = 1.5, before and after the window has moved.
    QCOMPARE(printed, QByteArray("1.500 1.500"));
}

// A harness's press, move and release draw one stroke; the track id is one
// per press, shared by every board.
void TestPainterInterface::diagnosticCommandDraws()
{
    TestBoard board;
    board.view().resize(1280, 720);
    board.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&board.view()));
    board.view().setCurrentPaintMode(PaintModeDraw);
    // Turns a point in the view into the JSON arguments of a command, which carry global
    // positions. The window must be shown first, or the mapping wouldn't match its place on the
    // screen.
    const auto at = [&board](int x, int y) {
        const QPoint global = board.view().mapToGlobal(QPoint(x, y));
        return QJsonObject{{QStringLiteral("pos_x"), global.x()}, {QStringLiteral("pos_y"), global.y()}};
    };
    // Command names are case sensitive: this spelling draws nothing. The answer is an empty string
    // here and for the real release below, so only the item count tells the two apart.
    QCOMPARE(board.view().functionTest(QStringLiteral("mousepress"), at(100, 200)), QString());
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), 0);
    board.view().functionTest(QStringLiteral("MousePress"), at(100, 200));
    board.view().functionTest(QStringLiteral("MouseMove"), at(150, 200));
    board.view().functionTest(QStringLiteral("MouseMove"), at(200, 210));
    QCOMPARE(board.view().functionTest(QStringLiteral("MouseRelease"), at(200, 210)), QString());
    // Polled, since the finished stroke may reach the store only after events have run.
    QTRY_COMPARE_WITH_TIMEOUT(board.dataMngr().getBlackBoardItemCount(), 1, TestSuite::guardMs(5000));

    TestBoard other;
    // The order of these three lines matters. The move still carries the id of the last press, the
    // press takes the next one, and the release keeps it, although move and release are sampled on
    // another board.
    const auto move = BoardTestCommand::sample(QStringLiteral("MouseMove"), {}, other.view());
    const auto press = BoardTestCommand::sample(QStringLiteral("MousePress"), {}, board.view());
    const auto release = BoardTestCommand::sample(QStringLiteral("MouseRelease"), {}, other.view());
    QVERIFY(move && press && release);
    QCOMPARE(press->id(), move->id() + 1);
    QCOMPARE(release->id(), press->id());
    QCOMPARE(press->status(), VyoXGesturePoint::Start);
    QCOMPARE(release->status(), VyoXGesturePoint::End);
    // A name outside press, move and release gives no sample.
    QVERIFY(!BoardTestCommand::sample(QStringLiteral("MouseWheel"), {}, board.view()));
}

// Data from elsewhere: stored batches, received blocks and a sibling's
// commands.
void TestPainterInterface::remoteAndSiblingData()
{
    TestBoard source;
    // Collects every command the source sends while it draws; the lists are replayed on other
    // boards below.
    QSignalSpy sibling(&source.view(), &VyoPainter::sendIpcData);
    source.begin(1, ItemTypeTraceLine, QPointF(100, 100));
    source.move(1, QPointF(300, 120));
    source.end(1);
    QVERIFY(!sibling.isEmpty());

    TestBoard target;
    QSignalSpy loaded(&target.view(), &VyoPainter::finishLoadRemoteData);
    // An empty batch with the second argument false announces nothing. With true the load counts
    // as finished, even without data, and the signal names the board.
    target.view().setRemoteData({}, false, false);
    QCOMPARE(loaded.count(), 0);
    target.view().setRemoteData({}, true, false);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toString(), QStringLiteral("board"));

    // The sibling's commands draw its stroke here.
    for (const QList<QVariant> &call : sibling)
        target.view().receiveIpcData(QStringLiteral("board"), call.at(1).toByteArray());
    // The replayed commands together make one stroke, not one item per command.
    QCOMPARE(target.dataMngr().getBlackBoardItemCount(), 1);
    // Bytes that are no command change nothing.
    target.view().receiveIpcData(QStringLiteral("board"), QByteArray("not a command"));
    QCOMPARE(target.dataMngr().getBlackBoardItemCount(), 1);

    // Both boards have sent data now: the source its stroke, the target the
    // sibling's commands it applied as its own.
    QVERIFY(source.view().getOnReceiveDataStatus());
    QVERIFY(target.view().getOnReceiveDataStatus());

    // An empty block for another board does nothing, for this one clears it;
    // only a block with data counts as received, and it stays counted.
    TestBoard receiver;
    // The first of the sibling's commands is enough to make an item. It is awaited with a timeout
    // because a received block may be applied later.
    receiver.view().receiveData(QStringLiteral("board"), sibling.first().at(1).toByteArray(), true);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.dataMngr().getBlackBoardItemCount(), 1, TestSuite::guardMs(5000));
    TestBoard quiet;
    QVERIFY(!quiet.view().getOnReceiveDataStatus());
    quiet.view().receiveData(QStringLiteral("board"), QByteArray(), false);
    QVERIFY(!quiet.view().getOnReceiveDataStatus());
    QVERIFY(receiver.view().getOnReceiveDataStatus());
    receiver.view().receiveData(QStringLiteral("other"), QByteArray(), false);
    // Runs what the call may have queued. Without it the unchanged count would prove little, as a
    // delayed clear could still be waiting.
    QCoreApplication::processEvents();
    QCOMPARE(receiver.dataMngr().getBlackBoardItemCount(), 1);
    receiver.view().receiveData(QStringLiteral("board"), QByteArray(), false);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.dataMngr().getBlackBoardItemCount(), 0, TestSuite::guardMs(5000));
    QVERIFY(receiver.view().getOnReceiveDataStatus());
}

// A host's line by calls: one drawing gesture of a straight line.
void TestPainterInterface::hostDrawsLines()
{
    TestBoard board;
    board.view().resize(1280, 720);
    board.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&board.view()));
    QList<QPair<int, int>> records;   // number, stage
    // Keeps only draw records, each as its gesture number and stage: 0 for the start, 2 for the
    // end. The numbers show later which line a record belongs to.
    board.controller().setRecordObserver([&records](const OperateDataBase &record) {
        if (record.getOperateType() == OperateTypeDraw)
            records.append({record.getParams().number(), record.getOption()});
    });
    const auto global = [&board](int x, int y) { return board.view().viewport()->mapToGlobal(QPoint(x, y)); };
    // Without a start there is no line to continue, so nothing is recorded.
    board.view().processDrawLine(global(50, 50));
    QVERIFY(records.isEmpty());

    board.view().startDrawLine(global(100, 100));
    board.view().processDrawLine(global(200, 100));
    board.view().finishDrawLine(global(300, 100));
    // One record for the start, one for the move, and two for the finish, which first goes to its
    // own point and then ends the line.
    QCOMPARE(records.size(), 4);
    QCOMPARE(records.last().second, 2);
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), 1);
    const QList<QPointer<BaseItemData>> items = board.dataMngr().getItemsInRect(board.view().sceneRect(), false, false);
    // The item is a simple line, and its outer points are the start and finish positions mapped
    // into the scene; the middle point leaves no bend to check.
    QCOMPARE(items.first()->getItemType(), int(ItemTypeSimpleLine));
    const QVector<QPointF> points = items.first()->getScenePoints();
    QCOMPARE(points.first(), board.view().mapToScene(QPoint(100, 100)));
    QCOMPARE(points.last(), board.view().mapToScene(QPoint(300, 100)));

    // A second start ends the first line; a null finish sends only the end.
    records.clear();
    board.view().startDrawLine(global(100, 300));
    const int first = records.first().first;
    board.view().startDrawLine(global(100, 400));
    // The second start makes two records: the end of the first line under its old number, then
    // stage 0 of the new one.
    QCOMPARE(records.at(1), qMakePair(first, 2));
    QCOMPARE(records.at(2).second, 0);
    // A null point means no last position, so only the end is added: start, end, start, end make
    // 4.
    board.view().finishDrawLine(QPoint());
    QCOMPARE(records.size(), 4);
    QCOMPARE(records.last().second, 2);
    // The line is over, so a late move is ignored just as one before any start.
    board.view().processDrawLine(global(500, 500));
    QCOMPARE(records.size(), 4);
}

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included below
// it.
OCUVI_TEST_CLASS(TestPainterInterface)
#include "tst_painterinterface.moc"
