/*
 * Checks the commands that change item properties (colour, fill, width and dashes, layer, lock,
 * size, text) from two sides. The wire tests encode a command, compare the bytes behind the header
 * with expected ones and decode them again, also after cutting or altering them. The run tests
 * place items on a TestBoard, apply commands with doCommand and read the outcome back from the
 * items, the view and the data manager. Undo and redo come from createRedoUndoCommand on the same
 * command object; layer and size commands have to run first, because they record the old state
 * while running. Each run test builds its own board.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangeColor.h"
#include "VyoPainterBase/command/CommandChangeColorRedoUndo.h"
#include "VyoPainterBase/command/CommandChangeFillColor.h"
#include "VyoPainterBase/command/CommandChangeLockOrUnlock.h"
#include "VyoPainterBase/command/CommandChangeSize.h"
#include "VyoPainterBase/command/CommandChangeSizeRedoUndo.h"
#include "VyoPainterBase/command/CommandChangeText.h"
#include "VyoPainterBase/command/CommandChangeWidth.h"
#include "VyoPainterBase/command/CommandChangeZValue.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataEllipse.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataPolyline.h"
#include "VyoPainterBase/model/itemData/ItemDataPressureLine.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/view/itemView/ItemViewText.h"

#include <QDataStream>
#include <QtTest>

using namespace VyoPainterBase;

using Dashes = QVector<qreal>;

namespace {

// The commands here share this one change id. The test view's tips list is compared with it, so a
// run that names its author shows up there as exactly this id.
const VyoXUuid kChange(4, 1, 2, 500);

// Ids grow with n and the encoded tables are sorted by id, so item 1 comes before item 2 on the
// wire whatever the order of the addItem calls. No test places an item 9; that id stands for a
// missing item.
VyoXUuid propertyItem(int n) { return VyoXUuid(4, 0, 0, quint64(900 + n)); }

// Gives sixteen bytes, and the fixed offsets in the wire tests count on that length: a width entry
// starts at body byte 2, so its new width sits at 2 + 16 = 18 and its dash count at 19.
QByteArray idBytes(const VyoXUuid &id)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << id;
    return bytes;
}

// Drops the header, so offsets count from the first byte of the command's own data. The 66 bytes
// in colorWire show the split: 6 + 2 * 20 = 46 bytes of body leave 20 for the header.
QByteArray body(const QByteArray &bytes) { return bytes.mid(CommandBase::kHeaderSize); }

// Null comes back both when decodeCommand refuses the bytes and when it yields another command
// type. A failed decode therefore only proves something next to a successful one on the intact
// bytes. The default width and height match the 1280 x 720 that sizeWire encodes with; other
// values would scale the points differently.
template <typename T>
std::shared_ptr<T> decoded(const QByteArray &bytes, double width = 1280, double height = 720)
{
    return std::dynamic_pointer_cast<T>(CommandBase::decodeCommand(QStringLiteral("board"), bytes, width, height));
}

// A straight pen stroke across row n of the board.
BaseItemData *placeStroke(TestBoard &board, int n, int zValue = 1, quint32 lock = 0, const Dashes &dashes = {})
{
    // Runs from (100, 50 * n) to (300, 50 * n). The lock word is set before the item reaches the
    // controller, so a locked stroke is locked from the first command on. Callers keep the plain
    // pointer and do not delete the item.
    auto *item = new ItemDataTraceline(ItemTypeTraceLine, propertyItem(n), zValue, 2, Qt::black, dashes);
    item->startPoint(TestBoard::sample({100.0, 50.0 * n}));
    item->addPoints({TestBoard::sample({300.0, 50.0 * n})});
    item->updateGeometry();
    item->setElementStatus(lock);
    board.controller().addItemData(item);
    return item;
}

// The position (40, 60) and the size 200 x 100 are what resizePictureAndEllipse expects to find as
// the recorded old state, so the numbers have to change together.
BaseItemData *placePicture(TestBoard &board, int n)
{
    auto *picture = new ItemDataPixmap(ItemTypePixmap, propertyItem(n), 1, 0, Qt::black, {});
    picture->setGeometry(QPointF(40, 60), 200, 100);
    picture->updateGeometry();
    board.controller().addItemData(picture);
    return picture;
}

ItemDataText *placeText(TestBoard &board, int n, const QString &text)
{
    auto *item = new ItemDataText(ItemTypeText, propertyItem(n), 1, 18, Qt::blue, {});
    // The view is attached first, so the position and the text are set on an item that already has
    // its view.
    board.view().attachItemView(*item);
    item->applyTextParam(QPointF(128, 72 * n));
    item->setText(text);
    board.controller().addItemData(item);
    return item;
}

// Stage and option stay as constructed. A caller that wants the run to mark the board changed sets
// option 1 itself. The old text is what undo puts back; it is not part of the encoded bytes.
std::shared_ptr<CommandChangeText> textChange(const VyoXUuid &target, const QString &text, const QString &old = {})
{
    auto command = std::make_shared<CommandChangeText>(kChange);
    command->setTargetId(target);
    command->setOldText(old);
    command->setText(text);
    return command;
}

} // namespace

// The property commands: their bytes, their bounded decoders, and what they
// and their undo twins do on a live board.
class TestPropertyCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test of its own. A slot whose name ends in _data is not
    // a test but fills the rows for the slot named before the suffix, so such a pair has to be
    // renamed together.
    void colorWire();
    void widthWire();
    void dashOnTheWire_data();
    void dashOnTheWire();
    void zValueAndLockWire();
    void sizeWire();
    void colorRunsAndTwins();
    void widthRunsAndTwins();
    void undoKeepsTheBoardChanged();
    void zValueCapturesOnEveryRun();
    void lockWords_data();
    void lockWords();
    void resizePictureAndEllipse();
    void resizeMerging();
    void resizeRestartsStrokes_data();
    void resizeRestartsStrokes();
    void textWire();
    void textRunsAndTwins();
    void textMerging_data();
    void textMerging();
};

// Body layout: a two-byte count, the new colour in four bytes, then 20 bytes per item for id and
// old colour. Three addItem calls for two ids have to give a count of 2.
void TestPropertyCommands::colorWire()
{
    CommandChangeColor command(kChange);
    command.setColorValue(QColor(255, 0, 0, 255));
    command.addItem(propertyItem(2), QColor(0, 0, 255));
    command.addItem(propertyItem(1), QColor(9, 9, 9));
    // A later entry for an id replaces the earlier one.
    command.addItem(propertyItem(1), QColor(0, 255, 0));
    const QByteArray bytes = command.encode();
    QCOMPARE(bytes.size(), 66);
    // 0002 is the count and FF0000FF is opaque red: alpha FF, blue 00, green 00, red FF.
    QCOMPARE(body(bytes).left(6), QByteArray::fromHex("0002FF0000FF"));
    // Ascending ids, each with its old colour (alpha, blue, green, red).
    QCOMPARE(body(bytes).mid(6, 20), idBytes(propertyItem(1)) + QByteArray::fromHex("FF00FF00"));

    // The bytes have to decode whole before the cut means anything. One byte less ends inside the
    // last old colour, and then the whole command is refused, not just its last entry.
    const auto back = decoded<CommandChangeColor>(bytes);
    QVERIFY(back);
    QCOMPARE(back->getColorValue(), RgbaColor(Qt::red));
    QCOMPARE(back->getOldColors(), command.getOldColors());
    QVERIFY(!decoded<CommandChangeColor>(bytes.left(bytes.size() - 1)));

    // The fill command reads its body whatever type byte came, and writes
    // only the header once its type is not its own.
    CommandChangeFillColor fill(kChange);
    fill.setColorValue(QColor(1, 2, 3, 4));
    fill.addItem(propertyItem(1), QColor(5, 6, 7, 8));
    QByteArray foreign = fill.encode();
    // Byte 0 of the header carries the command type. Setting it after encoding keeps the body that
    // was written and sends it to the fill command's decoder.
    foreign[0] = char(CommandTypeChangeFillColor);
    const auto fillBack = decoded<CommandChangeFillColor>(foreign);
    QVERIFY(fillBack);
    QCOMPARE(fillBack->getOldColors().value(propertyItem(1)), RgbaColor(QColor(5, 6, 7, 8)));
}

void TestPropertyCommands::widthWire()
{
    CommandChangeWidth command(kChange);
    // The arguments after the id are old width, new width, old dashes, new dashes. On the wire the
    // new style comes before the old one.
    command.addItem(propertyItem(1), 1, 3, {}, {4, 2});
    const QByteArray bytes = command.encode();
    QCOMPARE(body(bytes).size(), 24);
    // After the count and the id: new width 03, dash count 02, dashes 04 and 02, then old width 01
    // and old dash count 00. That makes 2 + 16 + 6 = 24 bytes.
    QCOMPARE(body(bytes), QByteArray::fromHex("0001") + idBytes(propertyItem(1)) + QByteArray::fromHex("030204020100"));
    const auto back = decoded<CommandChangeWidth>(bytes);
    QVERIFY(back);
    QCOMPARE(back->getNewStyles().value(propertyItem(1)).dashPattern, (Dashes{4, 2}));
    QCOMPARE(back->getNewStyles().value(propertyItem(1)).lineWidth, quint8(3));
    QCOMPARE(back->getOldStyles().value(propertyItem(1)).lineWidth, quint8(1));

    // A count beyond the entries present is refused; 0 and negative counts
    // read an empty pattern.
    const int newDashCount = CommandBase::kHeaderSize + 19;
    // Four bytes follow the count (4, 2, the old width, the old count), so 5 is the smallest count
    // that cannot be met and 0x7F is the largest a signed byte holds.
    for (const char count : {char(0x05), char(0x7F)})
        QVERIFY(!decoded<CommandChangeWidth>(bytes.left(newDashCount) + count + bytes.mid(newDashCount + 1)));
    // As signed bytes 0x80 is -128 and 0xFF is -1. The two dash bytes are cut out too, since + 3
    // skips the count and both entries, so the old width follows at once. Reading 1 there shows
    // that the decoder consumed no entries.
    for (const char count : {char(0x00), char(0x80), char(0xFF)}) {
        const QByteArray emptied = bytes.left(newDashCount) + count + bytes.mid(newDashCount + 3);
        const auto read = decoded<CommandChangeWidth>(emptied);
        QVERIFY(read);
        QVERIFY(read->getNewStyles().value(propertyItem(1)).dashPattern.isEmpty());
        QCOMPARE(read->getOldStyles().value(propertyItem(1)).lineWidth, quint8(1));
    }
}

// Each row holds the pattern that is set, the bytes it turns into with the count in front, and the
// pattern a decoder gets back.
void TestPropertyCommands::dashOnTheWire_data()
{
    QTest::addColumn<Dashes>("pattern");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<Dashes>("arrives");
    QTest::newRow("pair") << Dashes{4, 2} << QByteArray::fromHex("020402") << Dashes{4, 2};
    // An odd pattern is not shortened to an even one; all of it is dropped, and the receiver gets
    // a solid line.
    QTest::newRow("odd travels empty") << Dashes{3, 1, 2} << QByteArray::fromHex("00") << Dashes{};
    // Entries travel as whole bytes and lose their fraction without rounding, so 2.7 arrives as 2,
    // not 3.
    QTest::newRow("truncated") << Dashes{2.7, 1.2} << QByteArray::fromHex("020201") << Dashes{2, 1};
    // Entries are held to the range 0 to 127: 200 becomes 0x7F and -5 becomes 0, so nothing wraps
    // around.
    QTest::newRow("clamped") << Dashes{200, -5} << QByteArray::fromHex("027F00") << Dashes{127, 0};
    // The count byte is read as signed and must be even, which makes 126 (0x7E) the highest usable
    // count. The last four of the 130 entries are lost.
    Dashes longPattern(130, 3.0);
    QTest::newRow("130 entries") << longPattern << (QByteArray::fromHex("7E") + QByteArray(126, char(3)))
                                 << Dashes(126, 3.0);
}

void TestPropertyCommands::dashOnTheWire()
{
    QFETCH(Dashes, pattern);
    QFETCH(QByteArray, wire);
    QFETCH(Dashes, arrives);
    CommandChangeWidth command(kChange);
    command.addItem(propertyItem(1), 2, 2, {}, pattern);
    const QByteArray bytes = command.encode();
    // Offset 19 is 2 bytes of count, 16 of id and 1 of new width. Only the length of the expected
    // bytes is compared, because the old style follows the pattern.
    QCOMPARE(bytes.mid(CommandBase::kHeaderSize + 19, wire.size()), wire);
    // What follows the pattern is still read right.
    const auto back = decoded<CommandChangeWidth>(bytes);
    QVERIFY(back);
    QCOMPARE(back->getNewStyles().value(propertyItem(1)).dashPattern, arrives);
    QCOMPARE(back->getOldStyles().value(propertyItem(1)).lineWidth, quint8(2));
}

// Both bodies start with a four-byte count and go on with 20-byte entries of id and four-byte
// value, so two layers take 4 + 2 * 20 = 44 bytes. The value of item 1 lies at 4 + 16 = 20 (0x15
// is 21), and the -3 of item 2 ends the body although it was added first.
void TestPropertyCommands::zValueAndLockWire()
{
    CommandChangeZValue layers(kChange);
    layers.addItem(propertyItem(2), -3);
    layers.addItem(propertyItem(1), 21);
    const QByteArray bytes = layers.encode();
    QCOMPARE(body(bytes).size(), 44);
    QCOMPARE(body(bytes).left(4), QByteArray::fromHex("00000002"));
    QCOMPARE(body(bytes).mid(20, 4), QByteArray::fromHex("00000015"));
    QCOMPARE(body(bytes).right(4), QByteArray::fromHex("FFFFFFFD"));
    const auto back = decoded<CommandChangeZValue>(bytes);
    QVERIFY(back);
    QCOMPARE(back->getNewZValues(), layers.getNewZValues());

    CommandChangeLockOrUnlock lock(kChange);
    lock.addItemState(propertyItem(1), 3);
    const QByteArray lockBytes = lock.encode();
    QCOMPARE(body(lockBytes), QByteArray::fromHex("00000001") + idBytes(propertyItem(1)) + QByteArray::fromHex("00000003"));
    const auto lockBack = decoded<CommandChangeLockOrUnlock>(lockBytes);
    QVERIFY(lockBack);
    QCOMPARE(lockBack->getLockTable(), lock.getLockTable());
    // A lock change cannot be undone: it is not executable, has no undo twin and is no history
    // command. The three answers have to agree, or the history could hold an entry it cannot take
    // back.
    QVERIFY(!lockBack->canExecute());
    QVERIFY(!lockBack->createRedoUndoCommand(true));
    QVERIFY(!VyoController::isHistoryCommand(lockBack));
}

// Points go out as fractions of the size given to encodeScaled and are multiplied by the decoder's
// size on the way in. With 1280 x 720 on both sides, (128, 72) travels as (0.1, 0.1) and (640,
// 360) as (0.5, 0.5). Single precision is why the way back is compared with a tolerance.
void TestPropertyCommands::sizeWire()
{
    CommandChangeSize command(kChange);
    command.setReserved(7);
    command.addItem(propertyItem(2), ItemTypeTraceLine,
                    {TestBoard::sample({128, 72}), TestBoard::sample({640, 360}), TestBoard::sample({1280, 0})});
    command.addItem(propertyItem(1), ItemTypePixmap,
                    {TestBoard::sample({1, 2}), TestBoard::sample({3, 4}), TestBoard::sample({5, 6})});
    const QByteArray bytes = command.encodeScaled(1280, 720);
    // Reserved byte, count, then the type before the id; three picture points
    // give an empty geometry.
    QCOMPARE(body(bytes).left(3), QByteArray::fromHex("070002"));
    QCOMPARE(body(bytes).mid(3, 21), QByteArray::fromHex("04") + idBytes(propertyItem(1)) + QByteArray(4, '\0'));
    // The entry of item 1 takes 1 + 16 + 4 = 21 bytes from offset 3, so item 2 starts at 24 and
    // its geometry length at 24 + 17 = 41.
    QCOMPARE(body(bytes).mid(24, 17), QByteArray::fromHex("00") + idBytes(propertyItem(2)));
    // The length 0x1A is 26: two bytes for the point count 0003 and eight bytes for each of the
    // three points.
    QCOMPARE(body(bytes).mid(41, 6), QByteArray::fromHex("0000001A0003"));
    // Single-precision fractions of the reference size.
    QCOMPARE(body(bytes).mid(47, 8), QByteArray::fromHex("3DCCCCCD3DCCCCCD"));

    const auto back = decoded<CommandChangeSize>(bytes);
    QVERIFY(back);
    QCOMPARE(back->getReserved(), quint8(7));
    // An empty picture geometry still reads as two points, so position and size can both be taken
    // from the entry; the size is then zero.
    const SizeInfo picture = back->getSizeTable().value(propertyItem(1));
    QCOMPARE(picture.points.size(), 2);
    QCOMPARE(picture.points.at(1).pos(), QPointF(0, 0));
    const SizeInfo stroke = back->getSizeTable().value(propertyItem(2));
    QCOMPARE(stroke.points.size(), 3);
    QVERIFY(qAbs(stroke.points.at(1).x() - 640) < 1e-3 && qAbs(stroke.points.at(1).y() - 360) < 1e-3);
    // A point's eight bytes hold only x and y, so the pressure has to be filled in on decoding, as
    // 1.0.
    QCOMPARE(stroke.points.at(1).pressure(), 1.0);

    // A geometry that claims more points than it holds, and the all-ones
    // length of a null array.
    QByteArray inflated = bytes;
    // Body byte 45 is the high byte of the point count. The count turns from 0x0003 into 0x1003,
    // which is 4099 points, while the length still says 26 bytes.
    inflated[CommandBase::kHeaderSize + 45] = char(0x10);
    QVERIFY(!decoded<CommandChangeSize>(inflated));
    // Bytes 20 to 23 hold the geometry length of item 1. QDataStream writes a null QByteArray as
    // FFFFFFFF, so this has to read as no data and not as a huge length, with the next entry still
    // starting at byte 24.
    QByteArray nullGeometry = bytes.left(CommandBase::kHeaderSize + 20) + QByteArray::fromHex("FFFFFFFF")
        + bytes.mid(CommandBase::kHeaderSize + 24);
    const auto fromNull = decoded<CommandChangeSize>(nullGeometry);
    QVERIFY(fromNull);
    QCOMPARE(fromNull->getSizeTable().value(propertyItem(1)).points.size(), 2);
    // A stroke's empty geometry lists no points.
    CommandChangeSize bare(kChange);
    bare.addItem(propertyItem(2), ItemTypeTraceLine, {});
    QByteArray emptied = bare.encode();
    // A stroke without points is still encoded with its two-byte count, so the length is 2.
    // Cutting these two bytes and clearing the low length byte, at 3 + 1 + 16 + 3 = 23, leaves a
    // geometry of length 0.
    emptied.chop(2);
    emptied[CommandBase::kHeaderSize + 23] = char(0);
    const auto fromEmpty = decoded<CommandChangeSize>(emptied);
    QVERIFY(fromEmpty);
    QVERIFY(fromEmpty->getSizeTable().value(propertyItem(2)).points.isEmpty());
}

// The command lists a free item, a locked one and one that is not on the board. Only the free one
// may change, and the other two must not stop it.
void TestPropertyCommands::colorRunsAndTwins()
{
    TestBoard board;
    BaseItemData *first = placeStroke(board, 1);
    BaseItemData *locked = placeStroke(board, 2, 1, BaseItemData::LockAll);
    auto command = std::make_shared<CommandChangeColor>(kChange);
    command->setColorValue(QColor(Qt::red));
    command->addItem(propertyItem(1), QColor(Qt::black));
    command->addItem(propertyItem(2), QColor(Qt::black));
    command->addItem(propertyItem(9), QColor(Qt::black));
    // canExecute tells whether there is something to undo or redo, not whether doCommand may run.
    // Before the first run the answer is no.
    QVERIFY(!command->canExecute());
    command->setOption(1);
    command->doCommand(&board.controller(), true);
    QCOMPARE(first->getLineColor(), QColor(Qt::red));
    QCOMPARE(locked->getLineColor(), QColor(Qt::black));
    // The records leave out the locked and the missing item: they tell what the run changed, not
    // what was asked for.
    QCOMPARE(command->getChangedItems().size(), 1);
    QCOMPARE(command->getAppliedColors().keys(), QList<VyoXUuid>{propertyItem(1)});
    QCOMPARE(board.view().tips, QList<VyoXUuid>{kChange});
    QVERIFY(command->canExecute());

    // Passing true gives the undo twin, passing false the redo twin. Both act on the state kept in
    // this command, so the command object has to be the one that ran.
    command->createRedoUndoCommand(true)->doCommand(&board.controller(), false);
    QCOMPARE(first->getLineColor(), QColor(Qt::black));
    // An undone command changes nothing until its redo is asked for.
    command->doCommand(&board.controller(), false);
    QCOMPARE(first->getLineColor(), QColor(Qt::black));
    command->createRedoUndoCommand(false)->doCommand(&board.controller(), false);
    QCOMPARE(first->getLineColor(), QColor(Qt::red));

    // Fill: a picture takes it.
    BaseItemData *picture = placePicture(board, 3);
    auto fill = std::make_shared<CommandChangeFillColor>(kChange);
    fill->setColorValue(QColor(Qt::green));
    fill->addItem(propertyItem(3), RgbaColor::fromPacked(picture->getFillColorValue()));
    fill->doCommand(&board.controller(), false);
    QCOMPARE(picture->getFillColor(), QColor(Qt::green));

    // The lock is looked up at the time of the question. Locking the one item that the command
    // changed takes undo away, even though the run itself succeeded.
    first->setElementStatus(BaseItemData::LockAll);
    QVERIFY(!command->canExecute());
}

void TestPropertyCommands::widthRunsAndTwins()
{
    TestBoard board;
    BaseItemData *dashed = placeStroke(board, 1, 1, 0, {4, 2});
    BaseItemData *other = placeStroke(board, 2);
    auto command = std::make_shared<CommandChangeWidth>(kChange);
    // Item 1 goes from width 2 with dashes 4, 2 to width 6 with dashes 8, 4. Item 2 asks for the
    // new width 0 together with a pattern, to show that the pattern is skipped as well.
    command->addItem(propertyItem(1), 2, 6, {4, 2}, {8, 4});
    command->addItem(propertyItem(2), 2, 0, {}, {1, 1});
    command->doCommand(&board.controller(), false);
    QCOMPARE(dashed->getLineWidth(), 6);
    QCOMPARE(dashed->getDashPattern(), (Dashes{8, 4}));
    // Width 0 leaves width and pattern.
    QCOMPARE(other->getLineWidth(), 2);
    QVERIFY(other->getDashPattern().isEmpty());

    // A shape group takes the width and is flagged dashed or solid.
    ItemDataShapeGroup group(ItemTypeShapeGroup, propertyItem(3), 1, 2, Qt::black);
    group.setItems({other});
    // The command names only the member, item 2. The group is neither listed nor added to the
    // board, yet it takes width 5 through its member, and with the pattern 3, 3 its flag becomes
    // 1.
    auto solid = std::make_shared<CommandChangeWidth>(kChange);
    solid->addItem(propertyItem(2), 2, 5, {}, {3, 3});
    solid->doCommand(&board.controller(), false);
    QCOMPARE(group.getLineWidth(), 5);
    QCOMPARE(group.getShapeFlag(), quint8(1));

    other->setElementStatus(BaseItemData::LockAll);
    // One unlocked item is enough to keep the command executable. Item 2 is locked here, and only
    // locking item 1 as well turns the answer to no.
    QVERIFY(command->canExecute());
    command->createRedoUndoCommand(true)->doCommand(&board.controller(), false);
    QCOMPARE(dashed->getLineWidth(), 2);
    QCOMPARE(dashed->getDashPattern(), (Dashes{4, 2}));
    dashed->setElementStatus(BaseItemData::LockAll);
    QVERIFY(!command->canExecute());
}

// Undoing a change marks the board changed, so the autosave and the save
// before a scene switch keep it; only a bulk replay leaves the mark alone.
void TestPropertyCommands::undoKeepsTheBoardChanged()
{
    TestBoard board;
    placeStroke(board, 1, 5);
    QList<std::shared_ptr<CommandBase>> commands;
    auto width = std::make_shared<CommandChangeWidth>(kChange);
    width->addItem(propertyItem(1), 2, 5, {}, {});
    auto layer = std::make_shared<CommandChangeZValue>(kChange);
    layer->addItem(propertyItem(1), 9);
    auto size = std::make_shared<CommandChangeSize>(kChange);
    size->addItem(propertyItem(1), ItemTypeTraceLine, {TestBoard::sample({0, 0}), TestBoard::sample({50, 50})});
    for (const std::shared_ptr<CommandBase> &command : {std::shared_ptr<CommandBase>(width), std::shared_ptr<CommandBase>(layer), std::shared_ptr<CommandBase>(size)}) {
        // The mark is cleared before each step, so finding it set can only be due to that step.
        // Option 0 has to leave it clear and option 1 has to set it, with the same command and the
        // same item.
        board.dataMngr().setContextChanged(false);
        command->setOption(0);
        command->doCommand(&board.controller(), false);
        QVERIFY2(!board.dataMngr().isContextChanged(), qPrintable(QString::number(command->getCommandType())));
        command->setOption(1);
        command->doCommand(&board.controller(), false);
        QVERIFY(board.dataMngr().isContextChanged());
        // Undo comes first because the command has just been applied; the redo then finds it
        // undone.
        for (bool undo : {true, false}) {
            board.dataMngr().setContextChanged(false);
            command->createRedoUndoCommand(undo)->doCommand(&board.controller(), false);
            QVERIFY2(board.dataMngr().isContextChanged(), qPrintable(QString::number(command->getCommandType())));
        }
    }
}

void TestPropertyCommands::zValueCapturesOnEveryRun()
{
    TestBoard board;
    BaseItemData *item = placeStroke(board, 1, 5);
    placeStroke(board, 2, 6, BaseItemData::LockAll);
    auto command = std::make_shared<CommandChangeZValue>(kChange);
    command->addItem(propertyItem(1), 30);
    command->addItem(propertyItem(2), -40);
    QVERIFY(!command->canExecute());
    command->doCommand(&board.controller(), false);
    QVERIFY(command->canExecute());
    QCOMPARE(item->getZValue(), 30);
    // The run itself fills the table of old layers, with the former 5 of the free item. The locked
    // item gets no entry, so undo will not touch it.
    QCOMPARE(command->getOldZValues(), (CommandChangeZValue::ZValueTable{{propertyItem(1), 5}}));
    // The board's layer range follows what was applied. 30 raises the maximum, while the -40 meant
    // for the locked item must not lower the minimum.
    QCOMPARE(board.controller().getMaxZValue(), 30);
    QVERIFY(board.controller().getMinZValue() > -40);
    // The second run finds the item at 30 and records that over the earlier 5. Undo therefore puts
    // back 30: it returns to the state before the latest run, not before the first.
    command->doCommand(&board.controller(), false);
    QCOMPARE(command->getOldZValues().value(propertyItem(1)), 30);
    command->createRedoUndoCommand(true)->doCommand(&board.controller(), false);
    QCOMPARE(item->getZValue(), 30);
    item->setElementStatus(BaseItemData::LockAll);
    QVERIFY(!command->canExecute());
}

// Bit 1 is the lock and bit 2 the size lock, so 3 sets both and 0 clears both.
void TestPropertyCommands::lockWords_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("sizeLocked");
    QTest::newRow("locked") << 1 << true << false;
    QTest::newRow("size locked") << 2 << false << true;
    QTest::newRow("both") << 3 << true << true;
    QTest::newRow("free") << 0 << false << false;
}

void TestPropertyCommands::lockWords()
{
    QFETCH(int, state);
    QFETCH(bool, locked);
    QFETCH(bool, sizeLocked);
    TestBoard board;
    // Locked items are changed too.
    BaseItemData *item = placeStroke(board, 1, 1, BaseItemData::LockAll | BaseItemData::LockSize);
    auto command = std::make_shared<CommandChangeLockOrUnlock>(kChange);
    // The state is the whole new word, not a change to the old one. The item starts with both
    // locks, so state 1 has to clear the size lock as well as keep the lock.
    command->addItemState(propertyItem(1), state);
    board.dataMngr().setContextChanged(false);
    // The option is left as constructed. A text change run that way leaves the board's mark alone,
    // but a lock change still has to set it.
    command->doCommand(&board.controller(), false);
    QCOMPARE(item->isLocked(), locked);
    QCOMPARE(item->isSizeLocked(), sizeLocked);
    QVERIFY(board.dataMngr().isContextChanged());
}

void TestPropertyCommands::resizePictureAndEllipse()
{
    TestBoard board;
    BaseItemData *picture = placePicture(board, 1);
    auto *ellipse = new ItemDataEllipse(ItemTypeEllipse, propertyItem(2), 1, 2, Qt::blue, {});
    ellipse->setFromCenter(1);
    ellipse->startPoint(TestBoard::sample({400, 400}));
    ellipse->addPoints({TestBoard::sample({450, 430})});
    ellipse->updateGeometry();
    board.controller().addItemData(ellipse);
    const QRectF ellipseBefore = ellipse->ellipseRect();

    auto command = std::make_shared<CommandChangeSize>(kChange);
    // A picture's second point is its width and height, not a corner: 300 x 150, not 290 x 130. An
    // ellipse reads its two points as opposite corners, so (500, 500) and (600, 550) span 100 x
    // 50, and drawing from the centre has to be switched off.
    command->addItem(propertyItem(1), ItemTypePixmap, {TestBoard::sample({10, 20}), TestBoard::sample({300, 150})});
    command->addItem(propertyItem(2), ItemTypeEllipse, {TestBoard::sample({500, 500}), TestBoard::sample({600, 550})});
    command->doCommand(&board.controller(), false);
    QCOMPARE(picture->pos(), QPointF(10, 20));
    QCOMPARE(picture->getBoundWidth(), 300.0);
    QCOMPARE(picture->getBoundHeight(), 150.0);
    QVERIFY(!ellipse->isFromCenter());
    QCOMPARE(ellipse->ellipseRect(), QRectF(500, 500, 100, 50));
    QVERIFY(command->isRecorded());
    const SizeInfo old = command->getOldRecords().first().info;
    QCOMPARE(old.points.at(0).pos(), QPointF(40, 60));
    QCOMPARE(old.points.at(1).pos(), QPointF(200, 100));

    command->createRedoUndoCommand(true)->doCommand(&board.controller(), false);
    QCOMPARE(picture->pos(), QPointF(40, 60));
    QCOMPARE(picture->getBoundWidth(), 200.0);
    // The ellipse was drawn from its centre and is now spanned by corners. Comparing the rectangle
    // shows that undo restores the shape and not merely the points.
    QCOMPARE(ellipse->ellipseRect(), ellipseBefore);
    command->createRedoUndoCommand(false)->doCommand(&board.controller(), false);
    QCOMPARE(picture->getBoundWidth(), 300.0);
    QCOMPARE(ellipse->ellipseRect(), QRectF(500, 500, 100, 50));

    // Audio keeps its place, yet is listed for undo and redo.
    auto *audio = new ItemDataAudio(ItemTypeAudio, propertyItem(3), 1, 0, Qt::black, {});
    audio->setPos(QPointF(70, 80));
    board.controller().addItemData(audio);
    auto media = std::make_shared<CommandChangeSize>(kChange);
    media->addItem(propertyItem(3), ItemTypeAudio, {TestBoard::sample({5, 5}), TestBoard::sample({9, 9})});
    media->doCommand(&board.controller(), false);
    QCOMPARE(audio->pos(), QPointF(70, 80));
    QCOMPARE(media->getNewRecords().size(), 1);
    QCOMPARE(media->getOldRecords().size(), 1);

    // A size lock keeps undo away, not the resize itself.
    picture->setElementStatus(BaseItemData::LockSize);
    ellipse->setElementStatus(BaseItemData::LockSize);
    QVERIFY(!command->canExecute());
}

void TestPropertyCommands::resizeMerging()
{
    // The table of held changes even when the answer is no: it starts with item 1 and lists item 2
    // after the first check. A caller cannot count on the old entries once it has asked.
    auto held = std::make_shared<CommandChangeSize>(kChange);
    held->addItem(propertyItem(1), ItemTypeTraceLine, {TestBoard::sample({1, 1})});
    auto later = std::make_shared<CommandChangeSize>(kChange);
    later->setReserved(3);
    later->addItem(propertyItem(2), ItemTypeTraceLine, {TestBoard::sample({2, 2})});
    // The check takes over the other's table and answers by its emptiness.
    QVERIFY(!held->canMergeWith(later));
    QCOMPARE(held->getSizeTable().keys(), QList<VyoXUuid>{propertyItem(2)});
    // An empty command merges, and the check leaves held empty too, so the table seen after
    // mergeFrom can only come from later.
    QVERIFY(held->canMergeWith(std::make_shared<CommandChangeSize>(kChange)));
    QVERIFY(held->getSizeTable().isEmpty());
    QVERIFY(!held->canMergeWith(std::make_shared<CommandChangeColor>(kChange)));
    QVERIFY(!held->canMergeWith(nullptr));
    // Merging brings the reserved byte along with the table.
    held->mergeFrom(later);
    QCOMPARE(held->getReserved(), quint8(3));
    QCOMPARE(held->getSizeTable().keys(), QList<VyoXUuid>{propertyItem(2)});
}

void TestPropertyCommands::resizeRestartsStrokes_data()
{
    QTest::addColumn<int>("itemType");
    QTest::newRow("pen") << int(ItemTypeTraceLine);
    QTest::newRow("pressure") << int(ItemTypePressureLine);
    QTest::newRow("polyline") << int(ItemTypePolyline);
}

// A resized stroke holds the new points only, not the old ones before them.
void TestPropertyCommands::resizeRestartsStrokes()
{
    QFETCH(int, itemType);
    TestBoard board;
    // The class has to fit the item type, because the same type number goes into the command's
    // entry.
    ItemDataLine *stroke = nullptr;
    if (itemType == ItemTypeTraceLine)
        stroke = new ItemDataTraceline(itemType, propertyItem(1), 1, 2, Qt::black, {});
    else if (itemType == ItemTypePressureLine)
        stroke = new ItemDataPressureLine(itemType, propertyItem(1), 1, 2, Qt::black, {});
    else
        stroke = new ItemDataPolyline(itemType, propertyItem(1), 1, 2, Qt::black, {});
    stroke->startPoint(TestBoard::sample({100, 50}));
    stroke->addPoints({TestBoard::sample({300, 50})});
    stroke->updateGeometry();
    board.controller().addItemData(stroke);
    const QVector<VyoXTabletPoint> resized = {TestBoard::sample({20, 20}), TestBoard::sample({60, 40}),
                                              TestBoard::sample({120, 80})};
    auto command = std::make_shared<CommandChangeSize>(kChange);
    command->addItem(propertyItem(1), itemType, resized);
    command->setOption(1);
    command->doCommand(&board.controller(), false);
    QVector<QPointF> positions;
    for (const VyoXTabletPoint &point : stroke->getPoints())
        positions.append(point.pos());
    QCOMPARE(positions, (QVector<QPointF>{{20, 20}, {60, 40}, {120, 80}}));
    // The old stroke reached x = 300 and the new one ends at 120. A right edge below 200 shows
    // that the bounds were worked out anew without the old points.
    QVERIFY(stroke->boundingRect().right() < 200);
    command->createRedoUndoCommand(true)->doCommand(&board.controller(), false);
    // Undo starts the stroke over in the same way, so it holds the 2 old points and not 3 + 2 = 5.
    QCOMPARE(stroke->getPoints().size(), 2);
    QCOMPARE(stroke->getPoints().last().pos(), QPointF(300, 50));
}

void TestPropertyCommands::textWire()
{
    const auto command = textChange(propertyItem(1), QStringLiteral("Gr\u00FC\u00DFe"), QStringLiteral("old"));
    // G, r and e take one byte each and the two other letters two each, which gives the length 7.
    // The expected literal is split before its last e, since the hex escape would otherwise take
    // that letter in as a digit.
    const QByteArray bytes = command->encode();
    // Reserved byte, target, then the UTF-8 text behind its quint32 length;
    // the old text stays home.
    const QByteArray expected = QByteArray(1, '\0') + idBytes(propertyItem(1)) + QByteArray::fromHex("00000007")
        + QByteArray("Gr\xC3\xBC\xC3\x9F" "e");
    QCOMPARE(body(bytes), expected);
    const auto back = decoded<CommandChangeText>(bytes);
    QVERIFY(back);
    QCOMPARE(back->getTargetId(), propertyItem(1));
    QCOMPARE(back->getNewText(), command->getNewText());
    // A decoded begin stage puts back its own text; later stages none.
    QCOMPARE(back->getOldText(), command->getNewText());
    // Old text is filled in on decoding for the begin stage alone, so moving the stage to 1 has to
    // leave it empty for the same bytes.
    command->setStage(1);
    QVERIFY(decoded<CommandChangeText>(command->encode())->getOldText().isEmpty());
    // The cuts end the body before the id, before the length, inside the length (3 of its 4 bytes)
    // and one byte short of the text's end, at 27 of 28.
    for (int cut : {1, 17, 20, expected.size() - 1})
        QVERIFY2(!decoded<CommandChangeText>(bytes.left(CommandBase::kHeaderSize + cut)), qPrintable(QString::number(cut)));

    // The all-ones length is an empty text; zero bytes and broken UTF-8
    // travel as they are and read up to the first zero.
    QByteArray nullText = bytes.left(CommandBase::kHeaderSize + 17) + QByteArray::fromHex("FFFFFFFF");
    QVERIFY(decoded<CommandChangeText>(nullText)->getNewText().isEmpty());
    // The length 5 is passed on purpose: without it the array would end at the zero byte after ab.
    QByteArray odd = bytes.left(CommandBase::kHeaderSize + 17) + QByteArray::fromHex("00000005") + QByteArray("ab\0\xFF" "c", 5);
    const auto oddBack = decoded<CommandChangeText>(odd);
    QVERIFY(oddBack);
    // The decoder keeps all five bytes. Only applying them to the text box stops at the zero,
    // which leaves ab.
    QCOMPARE(oddBack->getNewText().size(), 5);
    TestBoard board;
    ItemDataText *text = placeText(board, 1, QStringLiteral("before"));
    oddBack->setOption(1);
    oddBack->doCommand(&board.controller(), true);
    QCOMPARE(text->getPlainText(), QStringLiteral("ab"));
}

void TestPropertyCommands::textRunsAndTwins()
{
    TestBoard board;
    ItemDataText *text = placeText(board, 1, QStringLiteral("Hello"));
    placeText(board, 2, QStringLiteral("Locked"))->setElementStatus(BaseItemData::LockAll);
    placeStroke(board, 3);

    // Not a text box, no item at all, or a locked one: nothing changes, nothing is marked.
    for (int n : {3, 9, 2}) {
        board.dataMngr().setContextChanged(false);
        const auto foreign = textChange(propertyItem(n), QStringLiteral("x"));
        // With option 1 a successful run would set the mark, so a clear mark here shows that the
        // command changed nothing, not that it ran as a replay.
        foreign->setOption(1);
        foreign->doCommand(&board.controller(), true);
        QVERIFY(!foreign->canExecute());
        QVERIFY(!board.dataMngr().isContextChanged());
    }
    // Item 2 exists and is a text box, so only its lock can have kept the text from changing.
    QCOMPARE(qobject_cast<ItemDataText *>(board.controller().getItemData(propertyItem(2)).data())->getPlainText(),
             QStringLiteral("Locked"));
    QVERIFY(board.view().tips.isEmpty());

    // Selected items keep their selection through the change and its undo.
    board.view().getViewControl()->setSelectedItems({text}, true);
    // The old text has to equal what the box shows now, because undo writes this string back.
    const auto command = textChange(propertyItem(1), QStringLiteral("Hello world"), QStringLiteral("Hello"));
    command->setOption(1);
    command->doCommand(&board.controller(), true);
    QCOMPARE(text->getPlainText(), QStringLiteral("Hello world"));
    QVERIFY(command->canExecute());
    QCOMPARE(board.view().tips, QList<VyoXUuid>{kChange});
    // The same text again names no author.
    command->doCommand(&board.controller(), true);
    // The list still has its one entry from the first run, so repeating an unchanged text does not
    // tell the view again.
    QCOMPARE(board.view().tips.size(), 1);

    for (bool undo : {true, false}) {
        board.dataMngr().setContextChanged(false);
        command->createRedoUndoCommand(undo)->doCommand(&board.controller(), false);
        QCOMPARE(text->getPlainText(), undo ? QStringLiteral("Hello") : QStringLiteral("Hello world"));
        QVERIFY(board.dataMngr().isContextChanged());
        // Selection is compared after undo and after redo, since both replace the text of a
        // selected item.
        QCOMPARE(board.controller().getSelectedItems(), QList<QPointer<BaseItemData>>{text});
        if (undo) {
            // An undone command changes nothing until its redo is asked for.
            command->doCommand(&board.controller(), false);
            QCOMPARE(text->getPlainText(), QStringLiteral("Hello"));
        }
    }
    // A replay (option 0) leaves the mark alone.
    board.dataMngr().setContextChanged(false);
    const auto replay = textChange(propertyItem(1), QStringLiteral("loaded"));
    replay->doCommand(&board.controller(), false);
    QCOMPARE(text->getPlainText(), QStringLiteral("loaded"));
    QVERIFY(!board.dataMngr().isContextChanged());
}

// Merging is refused only when both targets are set and differ; a null target on either side fits
// any other.
void TestPropertyCommands::textMerging_data()
{
    QTest::addColumn<VyoXUuid>("held");
    QTest::addColumn<VyoXUuid>("next");
    QTest::addColumn<bool>("merges");
    QTest::newRow("same target") << propertyItem(1) << propertyItem(1) << true;
    QTest::newRow("other target") << propertyItem(1) << propertyItem(2) << false;
    QTest::newRow("held null") << VyoXUuid() << propertyItem(2) << true;
    QTest::newRow("next null") << propertyItem(1) << VyoXUuid() << true;
}

void TestPropertyCommands::textMerging()
{
    QFETCH(VyoXUuid, held);
    QFETCH(VyoXUuid, next);
    QFETCH(bool, merges);
    const auto first = textChange(held, QStringLiteral("a"), QStringLiteral("old"));
    const auto later = textChange(next, QStringLiteral("abc"));
    QCOMPARE(first->canMergeWith(later), merges);
    QVERIFY(!first->canMergeWith(std::make_shared<CommandChangeColor>(kChange)));
    QVERIFY(!first->canMergeWith(nullptr));
    // The later stage hands over its text only.
    first->mergeFrom(later);
    // A command of another type has to be ignored here, as the checks below still expect the text
    // of later.
    first->mergeFrom(std::make_shared<CommandChangeColor>(kChange));
    QCOMPARE(first->getNewText(), QByteArray("abc"));
    QCOMPARE(first->getOldText(), QByteArray("old"));
    // mergeFrom is called whatever canMergeWith answered. The target stays that of first in each
    // row, even when it is null or differs from the other one.
    QCOMPARE(first->getTargetId(), held);
}

// Since the Q_OBJECT class is defined in a .cpp, the moc output has to be included after it, or
// the class's meta-object would be missing at link time.
OCUVI_TEST_CLASS(TestPropertyCommands)

#include "tst_propertycommands.moc"
