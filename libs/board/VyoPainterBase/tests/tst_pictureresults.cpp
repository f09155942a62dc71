/*
 * Drives the picture manager's matting answer and the mole condition on a fixture board. The
 * matting tests place one embedded picture, call onFinishMattingFinished as if the service had
 * answered, and then compare the board's pixmap items, the commands sent and the events raised.
 * The condition test draws strokes or inserts a text and asks the data manager for its count and
 * verdict. Qt Test runs a slot once for each row of the slot with the same name plus _data.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandChangeLockOrUnlock.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QBuffer>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

BaseItemData *mattedPicture(TestBoard &board, const QPointF &at)
{
    // The size returns in the replacement test, where the new picture must have the same 80 by 60
    // bounds.
    return board.embeddedPicture(at, QSize(80, 60));
}

// Collects the pictures by a rectangle query reaching 10000 units from the origin on every side,
// so an item beyond that would be missed. Entries whose guarded pointer has gone null are skipped.
QList<BaseItemData *> pictureItems(TestBoard &board)
{
    QList<BaseItemData *> found;
    for (const QPointer<BaseItemData> &item :
         board.dataMngr().getItemsInRect(QRectF(-10000, -10000, 20000, 20000), false, false)) {
        if (item && item->getItemType() == ItemTypePixmap)
            found.append(item.data());
    }
    return found;
}

} // namespace

// A background-removed picture takes the old one's place as one step; the
// board's worth as courseware.
class TestPictureResults : public QObject
{
    Q_OBJECT

private slots:
    void moleCondition_data();
    void moleCondition();
    void mattedPictureReplacesTheOld_data();
    void mattedPictureReplacesTheOld();
    void mattingFailureOrGonePictureChangesNothing();
};

void TestPictureResults::moleCondition_data()
{
    QTest::addColumn<int>("strokes");
    QTest::addColumn<bool>("withText");
    QTest::addColumn<bool>("meets");
    // The limit lies between the first two rows: 11 strokes pass and 10 do not. A single text
    // passes with no stroke at all.
    QTest::newRow("11 strokes") << 11 << false << true;
    QTest::newRow("10 strokes") << 10 << false << false;
    QTest::newRow("one text") << 0 << true << true;
}

void TestPictureResults::moleCondition()
{
    QFETCH(int, strokes);
    QFETCH(bool, withText);
    QFETCH(bool, meets);
    TestBoard board;
    for (int i = 0; i < strokes; ++i) {
        // Each stroke has its own pen id and item id, and starts 20 units below the last, so that
        // no two of them are taken for one.
        board.begin(i + 1, ItemTypeTraceLine, QPointF(20, 20 + i * 20), 0, 0, VyoXUuid(1, 0, 0, quint64(900 + i)));
        board.move(i + 1, QPointF(200, 25 + i * 20));
        board.end(i + 1);
    }
    if (withText)
        board.dataMngr().insertText(QStringLiteral("worth it"));
    QCOMPARE(board.dataMngr().countMoleItems(), strokes + (withText ? 1 : 0));
    // The expected message has to be announced before the call that logs it. Qt Test also fails
    // the row if the message never comes, so this proves the refusal is logged.
    if (!meets)
        QTest::ignoreMessage(QtInfoMsg, "dont meet mole condition");
    QCOMPARE(board.dataMngr().isMeetMoleCondition(), meets);
}

void TestPictureResults::mattedPictureReplacesTheOld_data()
{
    // lock is the status set on the old picture, packaged the number of commands in the one
    // package, and lockAfter the status that the unlock command must carry for the old id.
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("packaged");
    QTest::addColumn<int>("lockAfter");
    // Bit 2 is no lock and stays.
    QTest::newRow("locked, selected") << int(BaseItemData::LockAll | BaseItemData::LockSize | 4) << true << 3 << 4;
    QTest::newRow("locked alone") << int(BaseItemData::LockAll | 4) << false << 3 << 4;
    QTest::newRow("size locked") << int(BaseItemData::LockSize | 4) << false << 3 << 4;
    // With no lock set, no unlock command is expected: the package holds two commands instead of
    // three, and lockState keeps its starting value of -1.
    QTest::newRow("free") << 0 << false << 2 << -1;
}

void TestPictureResults::mattedPictureReplacesTheOld()
{
    QFETCH(int, lock);
    QFETCH(bool, selected);
    QFETCH(int, packaged);
    QFETCH(int, lockAfter);
    TestBoard board;
    BaseItemData *old = mattedPicture(board, QPointF(200, 150));
    // Copied now because the item is gone after the matting answer; old must not be used past that
    // call.
    const VyoXUuid oldId = old->getId();
    old->setRotation(30);
    const int z = old->getZValue();
    // Selected before the status is set, so that the row's lock cannot influence the selection.
    if (selected)
        board.controller().selectItems({old}, true);
    old->setElementStatus(quint32(lock));
    // Created after the setup, just before the answer whose commands are to be examined.
    SentCommands sent(board);
    board.controller().getPixmapMngr()->onFinishMattingFinished(oldId.toString(), true,
                                                                QStringLiteral("https://cos.example/matted.png"));
    QVERIFY(!board.item(oldId));
    const QList<BaseItemData *> pictures = pictureItems(board);
    QCOMPARE(pictures.size(), 1);
    BaseItemData *made = pictures.first();
    // The replacement takes over stacking order, rotation and bounds, so nothing on the board
    // appears to move.
    QCOMPARE(made->getZValue(), z);
    QCOMPARE(made->getRotation(), 30.0);
    QCOMPARE(QSizeF(made->getBoundWidth(), made->getBoundHeight()), QSizeF(80, 60));
    int packages = 0;
    // Two different markers: -1 means that no lock command was sent, -2 that one was sent without
    // an entry for the old id.
    int lockState = -1;
    for (const std::shared_ptr<CommandBase> &command : sent.commands()) {
        if (auto package = std::dynamic_pointer_cast<CommandPackage>(command)) {
            ++packages;
            QCOMPARE(package->getCommandIds().size(), packaged);
        }
        if (auto unlock = std::dynamic_pointer_cast<CommandChangeLockOrUnlock>(command))
            lockState = unlock->getLockTable().value(oldId, -2);
    }
    // One package makes the exchange a single step. For a locked picture the status sent is 4:
    // both lock bits are cleared and the unrelated bit survives.
    QCOMPARE(packages, 1);
    QCOMPARE(lockState, lockAfter);
    // Selection passes to the new picture if the old one had it, and is not given to it otherwise.
    QCOMPARE(board.view().getViewControl()->getSelectedItems().contains(made), selected);
    // The result must also reach the host as an event of number 1 with the new address under
    // return_url; other events may surround it.
    bool reported = false;
    for (const auto &event : board.events())
        reported = reported || (event.first == 1 &&
                                event.second.value(QStringLiteral("return_url")) == QStringLiteral("https://cos.example/matted.png"));
    QVERIFY(reported);
}

void TestPictureResults::mattingFailureOrGonePictureChangesNothing()
{
    TestBoard board;
    BaseItemData *picture = mattedPicture(board, QPointF(100, 100));
    UtilsPixmapMngr *pictures = board.controller().getPixmapMngr();
    // A failed matting still raises one event, with an empty return_url, while the very same item
    // stays on the board.
    pictures->onFinishMattingFinished(picture->getId().toString(), false, QString());
    QCOMPARE(pictureItems(board), QList<BaseItemData *>{picture});
    QCOMPARE(board.events().size(), 1);
    QCOMPARE(board.events().first().second.value(QStringLiteral("return_url")).toString(), QString());
    // Success for an id that no item has: no picture is added and the event count stays at one.
    pictures->onFinishMattingFinished(VyoXUuid(1, 0, 0, 4242).toString(), true, QStringLiteral("https://cos.example/x.png"));
    QCOMPARE(pictureItems(board), QList<BaseItemData *>{picture});
    QCOMPARE(board.events().size(), 1);
}

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included here, after the
// class.
OCUVI_TEST_CLASS(TestPictureResults)
#include "tst_pictureresults.moc"
