/*
 * Writes a board holding four kinds of item to bytes and reads them into a second board. Three
 * items are drawn as gestures and the video card comes from a full draw command. The copy is then
 * searched by item type and compared with what was drawn.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataMarkpen.h"
#include "VyoPainterBase/model/itemData/ItemDataTaskGood.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"

#include <QtTest>

namespace Vpb = VyoPainterBase;

namespace {

// Needs at least one point, as the first opens the gesture and the rest follow as moves, each 20
// later than the last. The number goes into the item id, so each gesture needs its own.
void drawGesture(TestBoard &board, int gesture, int type, const QVector<QPointF> &points, quint64 number)
{
    board.begin(gesture, type, points.first(), 0, 0, Vpb::VyoXUuid(1, 0, 0, number));
    for (int i = 1; i < points.size(); ++i)
        board.move(gesture, points.at(i), 0, i * 20);
    board.end(gesture);
}

template<typename Item>
QList<Item *> itemsOf(TestBoard &board)
{
    // Searches an area far larger than the board. An item of another type, or one already deleted,
    // casts to null and is skipped.
    QList<Item *> found;
    for (const QPointer<Vpb::BaseItemData> &item : board.dataMngr().getItemsInRect(QRectF(-5000, -5000, 20000, 20000),
                                                                                   false, false)) {
        if (auto *typed = qobject_cast<Item *>(item.data()))
            found.append(typed);
    }
    return found;
}

} // namespace

// Boards holding markers, triangles, good-work stamps and video cards are
// written and read back.
class TestBoardKindsFile : public QObject
{
    Q_OBJECT

private slots:
    void everyKindReadsBack();
};

void TestBoardKindsFile::everyKindReadsBack()
{
    TestBoard board;
    drawGesture(board, 1, Vpb::ItemTypeMarkpen, {{100, 100}, {150, 110}, {200, 100}, {250, 120}}, 901);
    drawGesture(board, 2, Vpb::ItemTypeTriangle, {{300, 300}, {400, 300}, {350, 380}}, 902);
    drawGesture(board, 3, Vpb::ItemTypeTaskGood, {{500, 200}, {580, 260}}, 903);
    auto card = std::static_pointer_cast<Vpb::CommandDraw>(Vpb::CommandBase::createCommand(
        board.view().getName(), Vpb::CommandTypeDraw, board.controller().createCommandId()));
    // 70000 is more than the stored duration can hold; the copy gets 65535.
    card->initFull(Vpb::ItemTypeVideo, {700, 100}, Vpb::VyoXUuid(1, 0, 0, 904), 9, 160, 90, 70000, "v.mp4", 0,
                   Vpb::ItemDataMedia::kSourceKindJson, R"({"homework":{"fileID":"v9","thumbnail":"","url":""}})");
    board.controller().handleLocalCommand(card);
    QCOMPARE(int(board.dataMngr().getBlackBoardItemCount()), 4);
    QByteArray bytes;
    QVERIFY(board.dataMngr().write(bytes, Vpb::ShapeSaveFile, false));

    TestBoard copy(false, QStringLiteral("copy"));
    QVERIFY(copy.readInline(bytes));
    // The items may arrive after readInline() returns, so the test waits for the card, drawn last,
    // before checking the others.
    QTRY_VERIFY_WITH_TIMEOUT(itemsOf<Vpb::ItemDataVideo>(copy).size() == 1, 30000);
    const QList<Vpb::ItemDataMarkpen *> markers = itemsOf<Vpb::ItemDataMarkpen>(copy);
    QCOMPARE(markers.size(), 1);
    // Compared with the first board's stored points, not with the four drawn.
    QCOMPARE(markers.first()->getPoints().size(), itemsOf<Vpb::ItemDataMarkpen>(board).first()->getPoints().size());
    // A stored triangle comes back through the shape kit as a shape of its
    // own, so only its place is checked.
    QVERIFY(!copy.dataMngr().getItemsInRect(QRectF(300, 300, 100, 80), false, false).isEmpty());
    QCOMPARE(itemsOf<Vpb::ItemDataTaskGood>(copy).size(), 1);
    const QList<Vpb::ItemDataVideo *> cards = itemsOf<Vpb::ItemDataVideo>(copy);
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.first()->getFileId(), QStringLiteral("v9"));
    QCOMPARE(cards.first()->getDuration(), 65535);
    QCOMPARE(copy.dataMngr().getHomeWorkVideoNum(), quint64(1));
}

OCUVI_TEST_CLASS(TestBoardKindsFile)
#include "tst_boardkindsfile.moc"
