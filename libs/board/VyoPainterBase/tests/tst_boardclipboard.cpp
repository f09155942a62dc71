/*
 * Drives copying and pasting through the real system clipboard, and the rendering of a saved board
 * file to a picture. Strokes drawn on a test board are copied as two formats, the board data and a
 * placement that says where they came from; a paste reads both, shifts the items and moves the
 * inserter's paste origin on for the next one. The clipboard outlives each board, so every test
 * that pastes first puts its own content there. Foreign content goes through the same paste slot
 * and is judged by the types of the items it makes.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoControllerTestAccess.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardClipboard.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace VyoPainterBase;

namespace {

using Items = QList<QPointer<BaseItemData>>;

// Ids are derived from the stroke's number, so a number may be used only once per board; the item
// is looked up again by the same id.
VyoXUuid copiedStrokeId(int number) { return VyoXUuid(1, 0, 0, quint64(7000 + number)); }

// Draws a stroke as a user would, by begin, a move to the middle, a move to the end and end, and
// returns the board's own item. The board keeps the item, so the pointer is good only as long as
// the board and the item live.
BaseItemData *copiedStroke(TestBoard &board, int number, const QPointF &from, const QPointF &to)
{
    board.begin(number, ItemTypeTraceLine, from, 0, 0, copiedStrokeId(number));
    board.move(number, (from + to) / 2);
    board.move(number, to);
    board.end(number);
    return board.item(copiedStrokeId(number));
}

// Returns all the items, not just the pasted ones, from an area far larger than the view so that
// shifted items are not missed. Sorting by z value puts the drawn strokes first and the pastes
// after them in the order they were made, which the tests rely on when they index the list.
Items pastedBoardItems(TestBoard &board)
{
    Items items = board.dataMngr().getItemsInRect(QRectF(-100000, -100000, 200000, 200000), false, false);
    std::sort(items.begin(), items.end(), [](const QPointer<BaseItemData> &a, const QPointer<BaseItemData> &b) {
        return a->getZValue() < b->getZValue();
    });
    return items;
}

// Also used for offsets between two corners; it allows 0.01 for rounding in the shifted
// coordinates.
bool nearly(const QPointF &a, const QPointF &b)
{
    return QLineF(a, b).length() < 0.01;
}

// The clipboard takes ownership of the data, so callers allocate it with new and must neither
// delete nor reuse it afterwards.
void offerOnClipboard(QMimeData *data)
{
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void selectOnly(TestBoard &board, const Items &items)
{
    board.view().setCurrentPaintMode(PaintModeSelect);
    board.controller().selectItems(items, true);
}

} // namespace

// Items copied as board data come back shifted, selected and as one step;
// pictures, files and text from other programs are pasted by their form;
// board files render to pictures.
class TestBoardClipboard : public QObject
{
    Q_OBJECT

private slots:
    void copyLimitLeavesTheClipboard();
    void copySelectionReportsOnce_data();
    void copySelectionReportsOnce();
    void pastesCascadeFromTheCopiedItems();
    void copyFromOutsideTheViewLandsInItsCorner();
    void pasteRestartsNearTheEdges();
    void pasteIsOneSelectedStep();
    void otherProgramsPasteByForm_data();
    void otherProgramsPasteByForm();
    void hostileBoardDataChangesNothing_data();
    void hostileBoardDataChangesNothing();
    void keysCopyAndPaste();
    void boardFileRendersEveryStroke();
    void unreadableBoardFileOrEmptyPageRendersNothing();
};

void TestBoardClipboard::copyLimitLeavesTheClipboard()
{
    TestBoard board;
    Items items;
    for (int i = 0; i < 20; ++i)
        items.append(copiedStroke(board, i + 1, QPointF(20, 30 * i + 10), QPointF(200, 30 * i + 20)));
    Items many;
    // The limit counts list entries, not different items: 20 strokes repeated to 2001 entries are
    // enough to pass it, without drawing thousands.
    for (int i = 0; i < 2001; ++i)
        many.append(items.at(i % items.size()));
    // A marker text: if the refused copy touched the clipboard, the text would be gone.
    auto *before = new QMimeData;
    before->setText(QStringLiteral("before"));
    offerOnClipboard(before);
    board.dataMngr().copyToClipboard(many);
    QCOMPARE(board.view().copyLimitDialogs, 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    // A refused copy must leave the paste origin at its initial value too, or the next paste would
    // land as if something had been copied.
    QCOMPARE(board.dataMngr().inserter().pasteOrigin(), QPoint());
    // Down to 2000 entries, the largest number that is still copied.
    many.removeLast();
    board.dataMngr().copyToClipboard(many);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(!copied->data(QLatin1String(BoardClipboard::kBoardFormat)).isEmpty());
    const BoardClipboard::Placement placement =
        BoardClipboard::readPlacement(copied->data(QLatin1String(BoardClipboard::kPlacementFormat)));
    QVERIFY(placement.valid);
    QCOMPARE(placement.boardName, QStringLiteral("board"));
    // An accepted copy sets the shift for the first paste, and the dialog count stays at the one
    // from the refusal.
    QCOMPARE(board.dataMngr().inserter().pasteOrigin(), QPoint(20, 20));
    QCOMPARE(board.view().copyLimitDialogs, 1);
}

void TestBoardClipboard::copySelectionReportsOnce_data()
{
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("itemType");
    // Several items report 255 even when they share one type, as these strokes do; a single item
    // reports its own type.
    QTest::newRow("several") << 3 << 255;
    QTest::newRow("one") << 1 << int(ItemTypeTraceLine);
}

void TestBoardClipboard::copySelectionReportsOnce()
{
    QFETCH(int, strokes);
    QFETCH(int, itemType);
    TestBoard board;
    Items items;
    for (int i = 0; i < strokes; ++i)
        items.append(copiedStroke(board, i + 1, QPointF(50, 50 + 40 * i), QPointF(300, 60 + 40 * i)));
    selectOnly(board, items);
    board.view().slotCopy();
    int reports = 0;
    for (const auto &event : board.events()) {
        // Other events may come between, so only those numbered 11 are counted and checked.
        if (event.first == 11) {
            ++reports;
            QCOMPARE(event.second.value(QStringLiteral("itemType")).toInt(), itemType);
        }
    }
    QCOMPARE(reports, 1);
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QLatin1String(BoardClipboard::kBoardFormat)));
}

void TestBoardClipboard::pastesCascadeFromTheCopiedItems()
{
    TestBoard board;
    BaseItemData *source = copiedStroke(board, 1, QPointF(100, 100), QPointF(300, 150));
    // Taken before the copy, as the fixed corner that both pastes are measured from.
    const QRectF copied = source->boundingRect();
    board.dataMngr().copyToClipboard({source});
    board.view().slotPaste();
    board.view().slotPaste();
    // Runs whatever is still waiting in the event loop before the items are counted.
    QCoreApplication::processEvents();
    const Items items = pastedBoardItems(board);
    QCOMPARE(items.size(), 3);
    // Each paste moves 20 further in both directions, counted from the copied item and not from
    // the paste before it: 20, then 40.
    QVERIFY(nearly(items.at(1)->boundingRect().topLeft() - copied.topLeft(), QPointF(20, 20)));
    QVERIFY(nearly(items.at(2)->boundingRect().topLeft() - copied.topLeft(), QPointF(40, 40)));
    QVERIFY(board.dataMngr().isContextChanged());
}

void TestBoardClipboard::copyFromOutsideTheViewLandsInItsCorner()
{
    TestBoard board;
    BaseItemData *wide = copiedStroke(board, 1, QPointF(1100, 600), QPointF(1500, 900));
    board.dataMngr().copyToClipboard({wide});
    const QRectF visible = board.view().getVisibleSceneRect();
    // The case depends on this: only a box that is not wholly visible is placed by the view's
    // corner.
    QVERIFY(!visible.contains(wide->boundingRect()));
    board.view().slotPaste();
    board.view().slotPaste();
    QCoreApplication::processEvents();
    const Items items = pastedBoardItems(board);
    QCOMPARE(items.size(), 3);
    // Now the positions count from the visible area's top left, still in steps of 20, so the first
    // pasted item is brought into view instead of landing near its source.
    QVERIFY(nearly(items.at(1)->boundingRect().topLeft(), visible.topLeft() + QPointF(20, 20)));
    QVERIFY(nearly(items.at(2)->boundingRect().topLeft(), visible.topLeft() + QPointF(40, 40)));
}

void TestBoardClipboard::pasteRestartsNearTheEdges()
{
    TestBoard board;
    BaseItemData *source = copiedStroke(board, 1, QPointF(100, 100), QPointF(300, 150));
    board.dataMngr().copyToClipboard({source});
    // An origin with y at 2000 lies beyond the view. The paste falls back to a shift of 20, 20 and
    // then moves the origin on to 40, 40, so the cascade goes on from there.
    board.dataMngr().inserter().setPasteOrigin(QPoint(10, 2000));
    board.view().slotPaste();
    QCoreApplication::processEvents();
    const Items items = pastedBoardItems(board);
    QCOMPARE(items.size(), 2);
    QVERIFY(nearly(items.at(1)->boundingRect().topLeft() - source->boundingRect().topLeft(), QPointF(20, 20)));
    QCOMPARE(board.dataMngr().inserter().pasteOrigin(), QPoint(40, 40));
}

void TestBoardClipboard::pasteIsOneSelectedStep()
{
    TestBoard board;
    const Items copied{copiedStroke(board, 1, QPointF(100, 100), QPointF(300, 150)),
                       copiedStroke(board, 2, QPointF(100, 200), QPointF(300, 250))};
    board.dataMngr().copyToClipboard(copied);
    // Set up after the strokes and the copy, so that what it holds comes from the paste.
    SentCommands sent(board);
    board.view().slotPaste();
    QCoreApplication::processEvents();
    QCOMPARE(pastedBoardItems(board).size(), 4);
    const Items selected = board.view().getViewControl()->getSelectedItems();
    // The selection has to move from the sources to the two new items, or a following drag or
    // delete would hit the wrong ones.
    QCOMPARE(selected.size(), 2);
    QVERIFY(!selected.contains(copied.first()) && !selected.contains(copied.last()));
    int packages = 0;
    for (const std::shared_ptr<CommandBase> &command : sent.commands()) {
        // The paste may send other commands as well; what counts is that exactly one is a package
        // and that it names the commands it holds.
        if (auto package = std::dynamic_pointer_cast<CommandPackage>(command)) {
            ++packages;
            QVERIFY(!package->getCommandIds().isEmpty());
        }
    }
    QCOMPARE(packages, 1);
    // Two strokes and the paste: three steps once they are through.
    VyoSnapshot *history = VyoControllerTestAccess::getSnapshot(board.controller());
    QTRY_COMPARE_WITH_TIMEOUT(history->getUndoIds().size(), 3, TestSuite::guardMs(5000));
    // A single undo takes both pasted strokes away, 4 items back to 2, which shows that they form
    // one step.
    board.controller().undo();
    QCOMPARE(pastedBoardItems(board).size(), 2);
}

void TestBoardClipboard::otherProgramsPasteByForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QList<int>>("kinds");
    // Each row names a form and the types expected, in z order. When several forms are offered at
    // once, text wins over an image and the rich form wins over plain text; local files give one
    // picture each.
    QTest::newRow("web picture with its address") << "web" << QList<int>{ItemTypePixmap};
    QTest::newRow("local files") << "files" << QList<int>{ItemTypePixmap, ItemTypePixmap};
    QTest::newRow("text and an image") << "text+image" << QList<int>{ItemTypeText};
    QTest::newRow("an image") << "image" << QList<int>{ItemTypePixmap};
    QTest::newRow("rich edit") << "rich" << QList<int>{ItemTypeText};
    QTest::newRow("an image claiming a huge size") << "huge" << QList<int>{};
}

void TestBoardClipboard::otherProgramsPasteByForm()
{
    QFETCH(QString, form);
    QFETCH(QList<int>, kinds);
    QTemporaryDir folder;
    QStringList files;
    // Real files on disk, because the row with local files pastes them by path; the folder removes
    // them when the test ends.
    for (const QString &name : {QStringLiteral("a.png"), QStringLiteral("b.png")}) {
        files.append(folder.filePath(name));
        QFile file(files.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngBytes(20, 10));
    }
    auto *data = new QMimeData;
    if (form == QLatin1String("web")) {
        data->setUrls({QUrl(QStringLiteral("https://pictures.example/a.png"))});
        data->setData(QStringLiteral("image/png"), pngBytes(40, 30));
    } else if (form == QLatin1String("files")) {
        data->setUrls({QUrl::fromLocalFile(files.at(0)), QUrl::fromLocalFile(files.at(1))});
    } else if (form == QLatin1String("text+image")) {
        data->setText(QStringLiteral("words"));
        data->setData(QStringLiteral("image/png"), pngBytes(40, 30));
    } else if (form == QLatin1String("image")) {
        data->setData(QStringLiteral("image/png"), pngBytes(40, 30));
    } else if (form == QLatin1String("rich")) {
        data->setData(QLatin1String(BoardClipboard::kRichEditFormat),
                      QByteArray("<r><EditElement type=\"0\">rich</EditElement></r>"));
        data->setText(QStringLiteral("plain"));
    } else {
        // A PNG header that states 60000 x 60000 pixels.
        QByteArray bytes = pngBytes(4, 4);
        QDataStream out(&bytes, QIODevice::ReadWrite);
        // A PNG starts with an 8-byte signature, then 4 bytes of length and 4 of chunk type, so
        // the width begins at byte 16 and the height at 20. QDataStream writes big-endian by
        // default, as PNG expects.
        out.device()->seek(16);
        out << quint32(60000) << quint32(60000);
        data->setData(QStringLiteral("image/png"), bytes);
    }
    offerOnClipboard(data);
    TestBoard board;
    board.view().slotPaste();
    QCoreApplication::processEvents();
    QList<int> made;
    for (const QPointer<BaseItemData> &item : pastedBoardItems(board))
        made.append(item->getItemType());
    // Comparing whole lists checks the number of items as well as their types, so the oversized
    // picture has to leave the board empty.
    QCOMPARE(made, kinds);
    // The text inside the edit element is used, without its tags and in place of the plain text
    // offered beside it.
    if (form == QLatin1String("rich"))
        QCOMPARE(static_cast<ItemDataText *>(pastedBoardItems(board).first().data())->getPlainText(), QStringLiteral("rich"));
}

void TestBoardClipboard::hostileBoardDataChangesNothing_data()
{
    QTest::addColumn<QByteArray>("board");
    QTest::addColumn<QByteArray>("placement");
    BoardClipboard::Placement good;
    // A well-formed placement. One row pairs it with unreadable board data, so that only the board
    // data is at fault there; the rows below cut it short or replace its source.
    good.source = QRectF(10, 10, 50, 50);
    BoardClipboard::Placement notFinite = good;
    // NaN compares false with everything, so a plain range check can let it pass; the value has to
    // be tested for being finite.
    notFinite.source = QRectF(std::numeric_limits<double>::quiet_NaN(), 0, 10, 10);
    const QByteArray goodPlacement = BoardClipboard::writePlacement(good);
    QTest::newRow("garbage board data") << QByteArray(4096, '\x5a') << goodPlacement;
    QTest::newRow("placement cut short") << QByteArray(64, '\x01') << goodPlacement.left(20);
    QTest::newRow("placement not finite") << QByteArray(64, '\x01') << BoardClipboard::writePlacement(notFinite);
    QTest::newRow("nothing") << QByteArray() << QByteArray();
}

void TestBoardClipboard::hostileBoardDataChangesNothing()
{
    QFETCH(QByteArray, board);
    QFETCH(QByteArray, placement);
    TestBoard target;
    copiedStroke(target, 1, QPointF(100, 100), QPointF(200, 120));
    // Drawing the stroke marks the board as changed. The mark is cleared so that a change seen at
    // the end can only come from the paste.
    target.dataMngr().setContextChanged(false);
    auto *data = new QMimeData;
    data->setData(QLatin1String(BoardClipboard::kBoardFormat), board);
    data->setData(QLatin1String(BoardClipboard::kPlacementFormat), placement);
    offerOnClipboard(data);
    target.view().slotPaste();
    QCoreApplication::processEvents();
    QCOMPARE(pastedBoardItems(target).size(), 1);
    // The origin must stay at its initial value as well, or a later paste would start from a
    // position read out of the rejected data.
    QCOMPARE(target.dataMngr().inserter().pasteOrigin(), QPoint());
    QVERIFY(!target.dataMngr().isContextChanged());
}

// The board's own keys copy the selection and paste it, not while a text
// is typed.
void TestBoardClipboard::keysCopyAndPaste()
{
    TestBoard board;
    selectOnly(board, {copiedStroke(board, 1, QPointF(100, 100), QPointF(300, 150))});
    // The keys are sent straight to the view, so they pass through its own key handling and not
    // through slotCopy() and slotPaste() called by the test.
    QTest::keyClick(&board.view(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QLatin1String(BoardClipboard::kBoardFormat)));
    QTest::keyClick(&board.view(), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(pastedBoardItems(board).size(), 2);
}

void TestBoardClipboard::boardFileRendersEveryStroke()
{
    QTemporaryDir folder;
    const QString edb = folder.filePath(QStringLiteral("board.edb"));
    QList<QPointF> centres;
    {
        // The source board ends with this block, so the picture made by the target can come only
        // from the saved file.
        TestBoard source;
        for (int i = 0; i < 500; ++i) {
            // A grid of 25 columns and 20 rows. Stroke 27 has i = 26, so column 1 and row 1, and
            // starts at (70, 50); the last one starts at (1220, 590). The strokes are 30 long and
            // start 50 apart, so none covers another's centre.
            const QPointF from(20 + (i % 25) * 50, 20 + (i / 25) * 30);
            copiedStroke(source, i + 1, from, from + QPointF(30, 0));
            centres.append(from + QPointF(15, 0));
        }
        QVERIFY(source.dataMngr().save(edb, ShapeSaveFile, false));
    }
    TestBoard target;
    const QString picturePath = folder.filePath(QStringLiteral("board.png"));
    QVERIFY(target.view().TransEdb2Picture(edb, picturePath));
    const QImage picture(picturePath);
    QCOMPARE(picture.size(), QSize(BoardClipboard::kPictureWidth, BoardClipboard::kPictureHeight));
    // The picture is scaled by its width against the board's 1280, and the same factor maps the
    // centres to pixels in both directions.
    const double scale = double(BoardClipboard::kPictureWidth) / 1280.0;
    int missing = 0;
    for (const QPointF &centre : centres) {
        const QPoint at = (centre * scale).toPoint();
        // This colour is the page's background, so finding it at a centre means that the stroke
        // there was not drawn.
        if (picture.pixelColor(at) == QColor(QStringLiteral("#212121")))
            ++missing;
    }
    QCOMPARE(missing, 0);
}

void TestBoardClipboard::unreadableBoardFileOrEmptyPageRendersNothing()
{
    QTemporaryDir folder;
    TestBoard board;
    const QString picture = folder.filePath(QStringLiteral("out.png"));
    QVERIFY(!board.view().TransEdb2Picture(folder.filePath(QStringLiteral("missing.edb")), picture));
    // The new board's first page holds no items, so rendering it reports failure instead of
    // writing a blank picture.
    QVERIFY(!BoardClipboard::renderPicture(board.view().getBoardScene(), 0, picture, QStringLiteral("x")));
    // Both failures share one output path, so a file left by either of them would be found here.
    QVERIFY(!QFile::exists(picture));
}

OCUVI_TEST_CLASS(TestBoardClipboard)
#include "tst_boardclipboard.moc"
