/*
 * Feeds board files with good and bad items through the loader and checks what survives, and holds
 * long texts to the length and unbroken run a text box accepts. The file rows build bytes in
 * memory and state the outcome, unread count and item count to expect. loadRow runs a row twice:
 * through the bare decoder for the count, then from disk through a view that loads and saves it.
 * The other tests take the text bounds through the static functions, the replay worker, remote
 * commands and pasting. Break marks come on top of the given characters, so many lengths are
 * compared without them.
 */
#include "BoardFileBytes.h"
#include "BoardFixture.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/controller/operate/AsyncHandleEdb.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace VyoPainterBase;
using namespace BoardFileBytes;

namespace {

// Upper limit for the waits on a load. A wait that succeeds ends as soon as its condition holds,
// so a generous limit costs time only on failure.
const int kUnreadWaitMs = TestSuite::guardMs(30000);
// Infinity is a position or size no board can hold; it stays infinite when a row narrows it to
// float.
const double kOffAnyBoard = std::numeric_limits<double>::infinity();
const QVector<QPointF> kUnreadStroke = olderTwoPoints();
const QByteArray kMiBRun(1 << 20, 'a');
// 209,715 repeats of five bytes make 1,048,575 bytes, one short of 1 MiB. The spaces keep the runs
// short, so this text meets only the length bound, while the run of one letter meets the bound on
// unbroken runs too.
const QByteArray kMiBWords = QByteArray("word ").repeated((1 << 20) / 5);
// The zero-width space: a line may break there, and nothing is drawn.
const QChar kBreakMark(0x200B);

// How many of a shown text's characters the presenter gave: the breaks the
// box adds are not counted.
int givenLength(const QString &shown)
{
    // Works on a copy, because QString::remove changes the string it is called on.
    return QString(shown).remove(kBreakMark).size();
}

// Whole: load answers true and no copy is kept aside. InPart: load answers false, yet the readable
// items are on the board. Refused: load answers false and the board stays empty. The last two both
// announce a refusal and leave a .broken copy.
enum class Outcome { Whole, InPart, Refused };

// The texts on the board, in no order.
QStringList textsOnBoard(TestBoard &board)
{
    QStringList texts;
    // A square reaching ten million units each way from the origin, so that items anywhere near a
    // board are found.
    QPainterPath everything;
    everything.addRect(QRectF(-1e7, -1e7, 2e7, 2e7));
    // Items of other types, such as the stroke in front of a text, fail the cast and are passed
    // over.
    for (const QPointer<BaseItemData> &item : board.dataMngr().getItemsForPdf(everything)) {
        if (const auto *text = qobject_cast<ItemDataText *>(item.data()))
            texts.append(text->getPlainText());
    }
    return texts;
}

// The column names have to match the QFETCH names in loadRow. The outcome travels as an int, a
// type Qt's metatype system already knows, and loadRow casts it back.
void addUnreadColumns()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("unread");
    QTest::addColumn<int>("items");
}

// unread counts the items that lost something and items counts what ends up on the board, so an
// item trimmed but kept adds to both.
void addUnreadRow(const char *name, const QByteArray &file, Outcome outcome, int unread, int items)
{
    QTest::newRow(name) << file << int(outcome) << unread << items;
}

} // namespace

// Items of a board file that cannot be read whole, in every version: each
// is counted, the load answers "read in part" and tells the view, the file
// is kept aside before the next save replaces it, and every load, refused
// or not, ends with its finished signal. A text longer than a box shows is
// cut before any layout.
class TestUnreadBoardItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a _data slot first, then calls the slot of the same name once for each row it
    // added.
    void version40_data();
    void version40() { loadRow(); }
    void version30_data();
    void version30() { loadRow(); }
    void version50AndJson_data();
    void version50AndJson() { loadRow(); }
    void textBounds_data();
    void textBounds();
    void longTextsReplayInBatchesOfTheirOwn();
    void remoteAndPastedTextsAreBounded();

private:
    // Not a slot, so Qt Test does not run it as a test of its own; the three version tests call it
    // for their rows.
    void loadRow();
};

// The file lambda puts a sound stroke in front of the item under test and claims two records. An
// items count of 1 therefore means the second item was dropped while the first survived; 2 means
// it was kept, whole or trimmed.
void TestUnreadBoardItems::version40_data()
{
    addUnreadColumns();
    const QByteArray stroke = record40(ItemTypeTraceLine, points40(kUnreadStroke));
    const QByteArray png = tinyPng(QSize(8, 8));
    const auto file = [&](const QByteArray &hostile) { return version40File(stroke + hostile, 2); };
    addUnreadRow("a stroke and a text", file(record40(ItemTypeText, text40(0.1, 0.1, "hello"))), Outcome::Whole, 0, 2);
    // Both points hold a NaN, so no point is left and the stroke goes. In the next row only the
    // first of three is bad; the other two still make a stroke, which gives 2 items with 1 unread.
    addUnreadRow("stroke points NaN", file(record40(ItemTypeTraceLine, points40({{std::nan(""), 0.1}, {0.2, std::nan("")}}))),
           Outcome::InPart, 1, 1);
    addUnreadRow("stroke points inf", file(record40(ItemTypeTraceLine, points40({{kOffAnyBoard, 0.1}, {0.2, 0.2}, {0.3, 0.3}}))),
           Outcome::InPart, 1, 2);
    addUnreadRow("a text at (inf, inf)", file(record40(ItemTypeText, text40(kOffAnyBoard, kOffAnyBoard, "hello"))), Outcome::InPart, 1, 1);
    addUnreadRow("a picture 1e300 wide", file(record40(ItemTypePixmap, picture40(0.1, 0.1, 1e300, 0.1, png))),
           Outcome::InPart, 1, 1);
    // The claimed count is far beyond the bytes present: this stroke is dropped and counted, and
    // the one before it stays.
    addUnreadRow("a stroke claiming 0xFFFFFFFF points with 2 present",
           file(record40(ItemTypeTraceLine, points40(kUnreadStroke, 0xFFFFFFFFu))), Outcome::InPart, 1, 1);
    // A text cut to the bound stays on the board but still counts as unread, hence 1 unread and 2
    // items.
    addUnreadRow("one text of 1 MiB with no space", file(record40(ItemTypeText, text40(0.1, 0.1, kMiBRun))),
           Outcome::InPart, 1, 2);
    addUnreadRow("one text of 1 MiB of words", file(record40(ItemTypeText, text40(0.1, 0.1, kMiBWords))), Outcome::InPart,
           1, 2);
    // A bad height belongs to the board and not to one item, so the load is refused with nothing
    // counted, although the stroke in the file is sound.
    addUnreadRow("height NaN", version40File(stroke, 1, 2, std::nan(""), 1280), Outcome::Refused, 0, 0);
}

void TestUnreadBoardItems::version30_data()
{
    addUnreadColumns();
    const QByteArray stroke = head30(ItemTypeTraceLine, true) + points30({{0.5, 0.1}, {0.6, 0.1}});
    const QByteArray png = tinyPng(QSize(16, 16));
    const auto file = [&](const QByteArray &hostile) { return version30File(30, 50, 2, stroke + hostile); };
    addUnreadRow("a stroke and a text", file(head30(ItemTypeText, true) + text30(0.1, 0.1, 20, "hello")), Outcome::Whole,
           0, 2);
    addUnreadRow("a picture of scale inf",
           file(head30(ItemTypePixmap, true) + picture30(0.1, 0.1, kOffAnyBoard, 1, 0.1, 0.1, png)), Outcome::InPart, 1, 1);
    // A scale of 0 is finite, yet it drops the picture just as infinity does.
    addUnreadRow("a picture of scale 0", file(head30(ItemTypePixmap, true) + picture30(0.1, 0.1, 0, 1, 0.1, 0.1, png)),
           Outcome::InPart, 1, 1);
    // One bad point of three: the stroke stays on the board with the others.
    addUnreadRow("stroke points NaN",
           file(head30(ItemTypeTraceLine, true) + points30({{std::nan(""), 0.1}, {0.5, 0.2}, {0.6, 0.3}})),
           Outcome::InPart, 1, 2);
    addUnreadRow("a text at (inf, inf)", file(head30(ItemTypeText, true) + text30(kOffAnyBoard, kOffAnyBoard, 20, "hello")),
           Outcome::InPart, 1, 1);
    addUnreadRow("one text of 1 MiB with no space", file(head30(ItemTypeText, true) + text30(0.1, 0.1, 20, kMiBRun)),
           Outcome::InPart, 1, 2);
    // The version alone refuses this file, which holds no records.
    addUnreadRow("version 25", version30File(25, 50, 0, QByteArray()), Outcome::Refused, 0, 0);
}

void TestUnreadBoardItems::version50AndJson_data()
{
    addUnreadColumns();
    const QByteArray stroke = withLength(ItemTypeTraceLine, strokePayload(2, {{0.1, 0.1}, {0.2, 0.2}}), 0);
    // The last argument of withLength numbers the record: the sound stroke is 0 and the item under
    // test is 1.
    const auto file = [&](const QByteArray &hostile) {
        return fileOfRecords(stroke + withLength(ItemTypeText, hostile, 1), 2);
    };
    addUnreadRow("version 50: a stroke and a text", file(textPayload(0.1, 0.1, "hello")), Outcome::Whole, 0, 2);
    addUnreadRow("version 50: a text at (inf, inf)", file(textPayload(float(kOffAnyBoard), float(kOffAnyBoard), "hello")), Outcome::InPart,
           1, 1);
    addUnreadRow("version 50: one text of 1 MiB with no space", file(textPayload(0.1f, 0.1f, kMiBRun)), Outcome::InPart, 1,
           2);
    addUnreadRow("version 50: one text of 1 MiB of words", file(textPayload(0.1f, 0.1f, kMiBWords)), Outcome::InPart, 1,
           2);
    addUnreadRow("version 50: stroke points NaN",
           fileOfRecords(stroke + withLength(ItemTypeTraceLine,
                                             strokePayload(3, {{0.1, 0.3}, {std::nan(""), 0.1}, {0.2, 0.4}}), 1),
                         2),
           Outcome::InPart, 1, 2);
    addUnreadRow("JSON: a text", legacyJsonBoard({legacyJsonText(10, -50)}), Outcome::Whole, 0, 1);
    // 1e308 and 2.5 are no usable shape types. Each is dropped and counted, and the text listed
    // after it is still read, so one bad shape does not end the reading.
    addUnreadRow("JSON: shapeType 1e308",
           legacyJsonBoard({QVariantMap{{QStringLiteral("shapeType"), 1e308}}, legacyJsonText(10, -50)}),
           Outcome::InPart, 1, 1);
    addUnreadRow("JSON: shapeType 2.5",
           legacyJsonBoard({QVariantMap{{QStringLiteral("shapeType"), 2.5}}, legacyJsonText(10, -50)}),
           Outcome::InPart, 1, 1);
    // The page number refuses the board as a whole, so even its sound text is not shown.
    addUnreadRow("JSON: pagenum 99", legacyJsonBoard({legacyJsonText(10, -50)}, 13, 99), Outcome::Refused, 0, 0);
}

// The file opened as the studio opens a scene's board: counted, answered,
// announced, finished, kept aside by the save after it, its texts cut.
void TestUnreadBoardItems::loadRow()
{
    QFETCH(QByteArray, file);
    QFETCH(int, outcome);
    QFETCH(int, unread);
    QFETCH(int, items);
    // The bare decode gets a board of its own, so that it leaves the one loaded below untouched.
    TestBoard counting;
    const Decoded decoded = decode(counting.controller(), file);
    QCOMPARE(decoded.whole, Outcome(outcome) == Outcome::Whole);
    QCOMPARE(decoded.unread, unread);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scene.edb"));
    QVERIFY(writeBoardFile(path, file));
    TestBoard board;
    // The capture and both spies have to be in place before load, which may log or emit before it
    // returns.
    MessageCapture log;
    QSignalSpy finished(&board.view(), &VyoPainter::loadEdbFinished);
    QSignalSpy refused(&board.view(), &VyoPainter::loadEdbRefused);
    QCOMPARE(board.view().load(path, false, false), Outcome(outcome) == Outcome::Whole);
    // Loading may go on after load has returned, so the finished signal and the view's authority
    // are waited for before the items are counted.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kUnreadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(board.view().getHasAuthority(), kUnreadWaitMs);
    // A board read in part announces a refusal too, so one signal covers both outcomes that are
    // not whole.
    QCOMPARE(refused.size(), Outcome(outcome) == Outcome::Whole ? 0 : 1);
    QCOMPARE(int(board.dataMngr().getBlackBoardItemCount()), items);
    // Refused rows expect an unread count of 0, so the log line is asked for only where items were
    // counted. It has to appear exactly once for the load.
    if (unread > 0)
        QVERIFY2(log.count(QStringLiteral("could not be read whole")) == 1, qPrintable(log.joined()));
    for (const QString &text : textsOnBoard(board))
        QVERIFY(givenLength(text) <= ItemDataText::kMaxLength);
    // The row's name switches this check on, so a renamed 1 MiB row would lose it. These rows hold
    // a single text; value(0) gives an empty string if there is none, which fails the comparison
    // instead of reading past the list.
    if (QTest::currentDataTag() && QByteArray(QTest::currentDataTag()).contains("1 MiB")) {
        QCOMPARE(givenLength(textsOnBoard(board).value(0)), ItemDataText::kMaxLength);
        QVERIFY2(log.count(QStringLiteral("board text of")) >= 1, qPrintable(log.joined()));
    }

    // Saving to the same path replaces the loaded file, and the original bytes would be lost with
    // it. The copy beside it has to match them byte for byte, and a file read whole must leave no
    // copy.
    QVERIFY(board.view().saveFile(path, ShapeSaveFile, false));
    const QString kept = path + QStringLiteral(".broken");
    QCOMPARE(QFileInfo::exists(kept), Outcome(outcome) != Outcome::Whole);
    if (Outcome(outcome) != Outcome::Whole)
        QCOMPARE(readBoardFile(kept), file);
    // The save must not bring a second finished signal.
    QCOMPARE(finished.size(), 1);
}

// length counts the UTF-16 units of the result, break marks included; changed tells whether
// bounded has to alter the text.
void TestUnreadBoardItems::textBounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("length");
    const QString han(QChar(0x4E2D));
    // A letter beyond the first plane: two units, no break between two.
    const QString pair = QString::fromUcs4(U"\U00010400");
    QTest::newRow("a sentence") << QStringLiteral("A line of a lesson.") << false << 19;
    // 500 is the longest run left alone. 501 gets one break after 499 characters, so 501 + 1 =
    // 502.
    QTest::newRow("a run of 500") << QString(500, 'a') << false << 500;
    QTest::newRow("a run of 501") << QString(501, 'a') << true << 502;
    // A break after every 499 characters: 20 added to the 10,000 kept.
    QTest::newRow("1 MiB without a space") << QString(1 << 20, 'a') << true << ItemDataText::kMaxLength + 20;
    // 20 stretches of 499 make 9,980 characters, with 20 left over, so 20 breaks are added. The
    // text counts as changed although none of its characters is lost.
    QTest::newRow("10,000 pasted without a break kept whole")
        << QString(ItemDataText::kMaxLength, 'a') << true << ItemDataText::kMaxLength + 20;
    // The spaces already split the runs, so the cut is the only change and the length is the bound
    // itself.
    QTest::newRow("1 MiB of words") << QStringLiteral("word ").repeated((1 << 20) / 5) << true
                                    << ItemDataText::kMaxLength;
    QTest::newRow("2,000 Han characters break anywhere") << han.repeated(2000) << false << 2000;
    // 400 pairs are 800 units. A break after 499 would fall inside a pair, so it comes earlier,
    // and the single break makes 801.
    QTest::newRow("pairs in a long run") << pair.repeated(400) << true << 801;
    // 1,999 x 5 + 4 = 9,999 units come before the pair, whose first half would be unit 10,000. A
    // cut there would split it, so the whole pair goes and 9,999 units remain.
    QTest::newRow("a pair across the length")
        << QStringLiteral("word ").repeated(1999) + QStringLiteral("abcd") + pair << true << 9999;
}

// Bounded once, a text is within both bounds, never split inside a pair,
// and bounded again unchanged; the stored bytes give the same text.
void TestUnreadBoardItems::textBounds()
{
    QFETCH(QString, text);
    QFETCH(bool, changed);
    QFETCH(int, length);
    // Starts as the opposite of the expected answer, so the check passes only if bounded writes
    // the flag.
    bool differs = !changed;
    const QString shown = ItemDataText::bounded(text, &differs);
    QCOMPARE(differs, changed);
    QCOMPARE(shown.size(), length);
    QCOMPARE(ItemDataText::boundedUtf8(text.toUtf8()), shown);
    bool again = true;
    // The marks added the first time end the runs, so a second pass finds nothing to do. Otherwise
    // a text would grow each time it is bounded.
    QCOMPARE(ItemDataText::bounded(shown, &again), shown);
    QVERIFY(!again);
    int run = 0;
    for (int at = 0; at < shown.size(); ++at) {
        QVERIFY(!shown.at(at).isLowSurrogate() || (at > 0 && shown.at(at - 1).isHighSurrogate()));
        // Counts the characters since the last space or mark. The bound is checked only for
        // changed texts, since the Han row rightly keeps an unbroken 2,000.
        run = shown.at(at).isSpace() || shown.at(at) == kBreakMark ? 0 : run + 1;
        QVERIFY(!changed || run < ItemDataText::kMaxUnbrokenRun);
    }
    QCOMPARE(QString(shown).remove(kBreakMark), text.left(givenLength(shown)));
    // A cut text keeps at least the bound less one; that one unit is given up where the cut would
    // split a pair.
    QVERIFY(givenLength(shown) == text.size() || givenLength(shown) >= ItemDataText::kMaxLength - 1);
}

// A board of long texts among strokes: the replay hands each long text to
// the interface thread in a batch of its own, so no batch holds it for the
// layout of several.
void TestUnreadBoardItems::longTextsReplayInBatchesOfTheirOwn()
{
    QByteArray records;
    // Numbers the records and, after the loop, is their count: three times 20 strokes and a text
    // make 63.
    quint16 index = 0;
    for (int text = 0; text < 3; ++text) {
        for (int stroke = 0; stroke < 20; ++stroke)
            records += withLength(ItemTypeTraceLine, strokePayload(2, {{0.1, 0.1}, {0.2, 0.2}}), index++);
        records += withLength(ItemTypeText, textPayload(0.1f, 0.1f, kMiBWords), index++);
    }
    TestBoard board;
    const Decoded decoded = decode(board.controller(), fileOfRecords(records, index));
    AsyncHandleEdb worker(QStringLiteral("board"));
    worker.setData(decoded.commands, decoded.pending, {}, VyoXUuid());
    worker.setBatchAlways(true);
    // The batches are read as soon as startHandleData returns, so they have to be emitted during
    // that call.
    QSignalSpy batches(&worker, &AsyncHandleEdb::updateDraw);
    worker.startHandleData(0, false, false, false, false);
    int longTexts = 0;
    for (const QList<QVariant> &batch : qAsConst(batches)) {
        int inBatch = 0;
        for (const std::shared_ptr<CommandBase> &command : batch.at(0).value<EdbCommands>()) {
            const auto draw = std::dynamic_pointer_cast<CommandDraw>(command);
            // Half the bound is enough to tell a long text, as a cut one still holds 10,000
            // characters. The conditional covers the whole && expression, so a command of another
            // kind adds 0.
            inBatch += draw && draw->getText().size() > ItemDataText::kMaxLength / 2 ? 1 : 0;
        }
        QVERIFY2(inBatch <= 1, qPrintable(QString::number(inBatch)));
        longTexts += inBatch;
    }
    // Without this total the loop would also pass if no text had arrived.
    QCOMPARE(longTexts, 3);
}

// Another board's text of 1 MiB without a space, its draw and change
// commands, and a pasted one: each box shows the text bounded.
void TestUnreadBoardItems::remoteAndPastedTextsAreBounded()
{
    TestBoard board;
    MessageCapture log;
    const VyoXUuid textId(5, 0, 2, 901);
    const VyoXUuid commandId(5, 0, 2, 902);
    const QString run(1 << 20, QLatin1Char('a'));
    // The three commands share one command id and one text id, so they build up a single item:
    // begin places it, content fills it, end closes it.
    const auto draw = [&] {
        return std::static_pointer_cast<CommandDraw>(
            CommandBase::createCommand(QStringLiteral("board"), CommandTypeDraw, commandId));
    };
    auto begin = draw();
    begin->initBegin(ItemTypeText, TestBoard::sample(QPointF(100, 100)), textId, 1, 18, Qt::red, {}, true);
    auto content = draw();
    content->initText(textId, run);
    auto end = draw();
    end->initEnd(textId, ItemTypeText, QString());
    for (const auto &command : {begin, content, end})
        command->setOption(1);
    board.controller().onHandleRemoteCommand({begin, content, end}, false);
    const auto *remote = qobject_cast<ItemDataText *>(board.controller().getItemData(textId).data());
    QVERIFY(remote);
    QCOMPARE(givenLength(remote->getPlainText()), ItemDataText::kMaxLength);
    QVERIFY2(log.count(QStringLiteral("board text of")) >= 1, qPrintable(log.joined()));

    // Pasting goes through the data manager instead of the controller's remote commands, and adds
    // a second text to the board.
    board.dataMngr().insertText(run);
    const QStringList texts = textsOnBoard(board);
    QCOMPARE(texts.size(), 2);
    for (const QString &text : texts) {
        QCOMPARE(givenLength(text), ItemDataText::kMaxLength);
        QVERIFY(text.contains(kBreakMark));
    }

    // What one paste takes is kept whole: the breaks come on top.
    const QString pasted(ItemDataText::kMaxLength, QLatin1Char('b'));
    // The letter b sets this text apart from the two runs of a. The list has no order, so the text
    // is searched for once the marks are out of each copy.
    board.dataMngr().insertText(pasted);
    QStringList given = textsOnBoard(board);
    for (QString &text : given)
        text.remove(kBreakMark);
    QVERIFY(given.contains(pasted));
}

// Q_OBJECT is used in a source file here, so the moc output has to be included at its end.
OCUVI_TEST_CLASS(TestUnreadBoardItems)
#include "tst_unreadboarditems.moc"
