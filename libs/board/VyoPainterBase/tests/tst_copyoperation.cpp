/*
 * Runs copy operations on a fixture board and checks what they leave on the board, what they send
 * and what ends up selected. A case draws or builds its source items, wraps the copy in an operate
 * record and lets the controller execute it. The record hands nothing back, so the copies are
 * found through the view's selection and the traffic through a command recorder. That recorder has
 * to be created after the sources are drawn, or their own commands would be counted too. Limits
 * and board mode are set on the fixture's view before the copy runs.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/command/CommandShapeInfo.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"
#include "VyoPainterBase/model/operate/OperateDataCopy.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/view/itemView/ItemViewBase.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

const QPointF kCopyOffset(20, 20);

// Ids differ only in their last part, for example 3101 for number 1, so a case can name an item
// before it exists and find it again afterwards.
VyoXUuid copySourceId(int number) { return VyoXUuid(1, 0, 0, quint64(3100 + number)); }

// The number serves as gesture, id and row at once: stroke 2 starts at (100, 120), dips to y 135
// and ends at (400, 120). Numbers must differ within a board, or two strokes would share an id and
// a place.
BaseItemData *copySourceStroke(TestBoard &board, int number, const QVector<qreal> &dashes = {})
{
    board.begin(number, ItemTypeTraceLine, QPointF(100, 60.0 * number), 0, 0, copySourceId(number), dashes);
    board.move(number, QPointF(250, 60.0 * number + 15));
    board.move(number, QPointF(400, 60.0 * number));
    board.end(number);
    return board.item(copySourceId(number));
}

BaseItemData *copySourcePicture(TestBoard &board, const QPointF &at, int side)
{
    return board.embeddedPicture(at, QSize(side, side));
}

// The record lives on the stack, so everything a case checks afterwards is read from the board,
// not from the record. Its operate id is taken from the controller first, as the constructor needs
// it.
void runCopy(TestBoard &board, const QList<QPointer<BaseItemData>> &items, const QPointF &offset)
{
    OperateDataCopy record(board.controller().nextOperateId());
    record.setItems(items, offset);
    board.controller().executeOperate(record);
}

// A null entry becomes -1, so a missing command shows up as a mismatch in the list comparison
// instead of being dereferenced.
QList<int> commandTypes(const QList<std::shared_ptr<CommandBase>> &commands)
{
    QList<int> types;
    for (const std::shared_ptr<CommandBase> &command : commands)
        types.append(command ? command->getCommandType() : -1);
    return types;
}

QVector<QPointF> shifted(const QVector<QPointF> &points, const QPointF &offset)
{
    QVector<QPointF> moved;
    for (const QPointF &point : points)
        moved.append(point + offset);
    return moved;
}

// Lists of different length never match. Otherwise points are compared by position and may lie up
// to 0.01 apart, which leaves room for rounding when scene points pass through item coordinates.
bool nearlySame(const QVector<QPointF> &a, const QVector<QPointF> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (QLineF(a.at(i), b.at(i)).length() > 0.01)
            return false;
    }
    return true;
}

} // namespace

// Items copied on a board: stacked above the board's top in their own
// order, new ids, the offset, what they looked like, the board's limits,
// and the copies selected.
class TestCopyOperation : public QObject
{
    Q_OBJECT

private slots:
    void copiesStackAboveTheTopAndKeepTheirLook();
    void lockedItemAloneCopiesNothing();
    void homeworkBoardCopiesPicturesUpToFive();
    void oversizedPictureIsSkippedAndSelectionCleared();
    void groupCopiesMembersThenItsShape();
    void textCopyKeepsTextSizeAndLock();
    void videoCopyKeepsItsMediaAndLimit();
};

// z 9 and 4 under a top of 12 become 13 (the lower) and 14; one package
// makes them one step.
void TestCopyOperation::copiesStackAboveTheTopAndKeepTheirLook()
{
    TestBoard board;
    BaseItemData *upper = copySourceStroke(board, 1, {4, 2});
    BaseItemData *lower = copySourceStroke(board, 2);
    BaseItemData *top = copySourceStroke(board, 3);
    // The z values are set on the items directly and in a different order from the drawing order,
    // so the copies' order can be told apart from the order in which the sources were made.
    upper->setZValue(9);
    upper->setRotation(30);
    upper->setLineColor(RgbaColor(QColor(Qt::red)).packed());
    lower->setZValue(4);
    // A size lock does not keep an item from being copied, and the copy must carry the same
    // status; a full lock is covered by the next case.
    lower->setElementStatus(BaseItemData::LockSize);
    top->setZValue(12);
    // The controller's maximum is raised to the same 12 that the top stroke was given, and the
    // copies are expected to count on from there.
    board.controller().updateMaxZValue(12);
    SentCommands sent(board);

    // The higher stroke is passed first on purpose: the copies must be stacked by the sources' z
    // values, not by their place in the list.
    runCopy(board, {upper, lower}, kCopyOffset);

    // Three sources and two copies.
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), quint64(5));
    const QList<QPointer<BaseItemData>> selected = board.view().getViewControl()->getSelectedItems();
    QCOMPARE(selected.size(), 2);
    for (const QPointer<BaseItemData> &copy : selected) {
        QVERIFY(copy);
        // The z value decides which source a copy belongs to, since its id is new; the next check
        // then rejects a z other than 13 or 14.
        const bool ofLower = copy->getZValue() == 13;
        QCOMPARE(copy->getZValue(), ofLower ? 13 : 14);
        BaseItemData *source = ofLower ? lower : upper;
        QVERIFY(copy->getId() != source->getId());
        QVERIFY(nearlySame(copy->getScenePoints(), shifted(source->getScenePoints(), kCopyOffset)));
        QCOMPARE(copy->getLineColor(), source->getLineColor());
        QCOMPARE(copy->getDashPattern(), source->getDashPattern());
        QCOMPARE(copy->getRotation(), source->getRotation());
        QCOMPARE(copy->getElementStatus(), source->getElementStatus());
    }
    // Each copy's begin, points and end, then one package of both.
    const QList<std::shared_ptr<CommandBase>> commands = sent.commands();
    QCOMPARE(commandTypes(commands), (QList<int>{71, 71, 71, 71, 71, 71, 98}));
    const auto package = std::dynamic_pointer_cast<CommandPackage>(commands.last());
    // A package names a copied stroke by the id of its begin command. With three commands a stroke
    // these stand at positions 0 and 3.
    QCOMPARE(package->getCommandIds(), (QList<VyoXUuid>{commands.at(0)->getId(), commands.at(3)->getId()}));
}

void TestCopyOperation::lockedItemAloneCopiesNothing()
{
    TestBoard board;
    BaseItemData *locked = copySourceStroke(board, 1);
    locked->setElementStatus(BaseItemData::LockAll);
    // Selecting the item first lets the last check show that a copy which yields nothing leaves
    // the selection alone.
    board.view().getViewControl()->setSelectedItems({locked}, true);
    SentCommands sent(board);

    runCopy(board, {locked}, kCopyOffset);

    // Not even an empty package may be sent.
    QVERIFY(sent.commands().isEmpty());
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), quint64(1));
    QCOMPARE(board.view().getViewControl()->getSelectedItems(), QList<QPointer<BaseItemData>>{locked});
}

// Four pictures on the board: one of three copies fits, one warning says
// the rest did not.
void TestCopyOperation::homeworkBoardCopiesPicturesUpToFive()
{
    TestBoard board;
    board.view().homework = true;
    QList<QPointer<BaseItemData>> pictures;
    for (int n = 0; n < 4; ++n)
        pictures.append(copySourcePicture(board, QPointF(100 + 150 * n, 100), 16));
    QCOMPARE(board.dataMngr().getBlackBoardPictureNum(), quint64(4));

    // Three of the four pictures are copied with room for one more, 4 + 1 = 5, so two copies are
    // refused but the view is warned once.
    runCopy(board, pictures.mid(0, 3), kCopyOffset);

    QCOMPARE(board.dataMngr().getBlackBoardPictureNum(), quint64(5));
    QCOMPARE(board.view().pictureWarnings, 1);
    const QList<QPointer<BaseItemData>> selected = board.view().getViewControl()->getSelectedItems();
    QCOMPARE(selected.size(), 1);
    QVERIFY(selected.first()->isPixmap());
    // The place that is left goes to the first picture of the list, which the copy's position
    // proves.
    QCOMPARE(selected.first()->pos(), pictures.first()->pos() + kCopyOffset);
}

// The stroke beside it is still copied, but nothing stays selected.
void TestCopyOperation::oversizedPictureIsSkippedAndSelectionCleared()
{
    TestBoard board;
    board.view().pictureBound = 500;
    BaseItemData *stroke = copySourceStroke(board, 1);
    BaseItemData *picture = copySourcePicture(board, QPointF(600, 300), 32);
    // Both sources start out selected, so an empty selection at the end means that the copy
    // cleared it.
    board.view().getViewControl()->setSelectedItems({stroke, picture}, true);

    runCopy(board, {stroke, picture}, kCopyOffset);

    QCOMPARE(board.view().oversizeDialogs, 1);
    QCOMPARE(board.dataMngr().getBlackBoardPictureNum(), quint64(1));
    // Two sources and the stroke's copy make three; the picture count above stays at one.
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), quint64(3));
    QVERIFY(board.view().getViewControl()->getSelectedItems().isEmpty());
}

// Every member's draws under its own id, then the shape under the copy's;
// the package lists the members first.
void TestCopyOperation::groupCopiesMembersThenItsShape()
{
    TestBoard board;
    copySourceStroke(board, 1);
    copySourceStroke(board, 2);
    // The shape's frame matches the bounds of the two strokes: x from 100 to 400 gives width 300,
    // and y from 60 to 135 gives height 75.
    ShapeInfoParam info;
    info.groupId = copySourceId(10);
    info.shapeType = 2001;
    info.offsetX = 100.0f;
    info.offsetY = 60.0f;
    info.width = 300.0f;
    info.height = 75.0f;
    info.lineWidth = 3;
    // The members are named by id, so both strokes have to be on the board before the shape
    // command runs.
    info.memberIds = {copySourceId(1), copySourceId(2)};
    auto shape = std::make_shared<CommandShapeInfo>(board.controller().createCommandId());
    shape->setShapeInfo(info);
    // The command is executed directly on the controller, and the group it made is then taken from
    // the command itself.
    shape->doCommand(&board.controller(), false);
    auto *group = qobject_cast<ItemDataShapeGroup *>(shape->getGroup().data());
    QVERIFY(group);
    // Read after the group is built and before the copy, so the expected z value does not depend
    // on how many values the setup used up.
    const int top = board.controller().getMaxZValue();
    SentCommands sent(board);

    runCopy(board, {group}, kCopyOffset);

    const QList<std::shared_ptr<CommandBase>> commands = sent.commands();
    // Two members with three draws each, then the shape, then the package. This puts the members'
    // first commands at 0 and 3 and the shape at 6.
    QCOMPARE(commandTypes(commands), (QList<int>{71, 71, 71, 71, 71, 71, 89, 98}));
    const auto copiedShape = std::dynamic_pointer_cast<CommandShapeInfo>(commands.at(6));
    const auto package = std::dynamic_pointer_cast<CommandPackage>(commands.last());
    QCOMPARE(package->getCommandIds(),
             (QList<VyoXUuid>{commands.at(0)->getId(), commands.at(3)->getId(), copiedShape->getId()}));
    const ShapeInfoParam copiedInfo = copiedShape->getShapeInfo();
    QCOMPARE(copiedInfo.memberIds.size(), 2);
    QCOMPARE(copiedInfo.zValue, top + 1);
    // The copy's frame moves by the same offset as its members: 100 + 20 and 60 + 20.
    QCOMPARE(copiedInfo.offsetX, 120.0f);
    QCOMPARE(copiedInfo.offsetY, 80.0f);

    const QList<QPointer<BaseItemData>> selected = board.view().getViewControl()->getSelectedItems();
    // The group alone is selected, not its members as well.
    QCOMPARE(selected.size(), 1);
    auto *copy = qobject_cast<ItemDataShapeGroup *>(selected.first().data());
    QVERIFY(copy && copy != group);
    QCOMPARE(copy->getItems().size(), 2);
    // Members keep their order, so the first one is compared with stroke 1.
    const QPointer<BaseItemData> firstMember = copy->getItems().first();
    QVERIFY(nearlySame(firstMember->getScenePoints(),
                       shifted(board.item(copySourceId(1))->getScenePoints(), kCopyOffset)));
}

void TestCopyOperation::textCopyKeepsTextSizeAndLock()
{
    TestBoard board;
    // The text is built by hand instead of through a command. It gets its view before its position
    // and text are applied, and joins the board only once it is complete.
    auto *text = new ItemDataText(ItemTypeText, copySourceId(20), 5, 18, Qt::blue, {});
    board.view().attachItemView(*text);
    text->applyTextParam(QPointF(300, 200));
    text->setText(QStringLiteral("Copied words"));
    text->setElementStatus(BaseItemData::LockSize);
    board.controller().addItemData(text);

    runCopy(board, {text}, kCopyOffset);

    const QList<QPointer<BaseItemData>> selected = board.view().getViewControl()->getSelectedItems();
    QCOMPARE(selected.size(), 1);
    auto *copy = qobject_cast<ItemDataText *>(selected.first().data());
    QVERIFY(copy && copy != text);
    QCOMPARE(copy->getPlainText(), QStringLiteral("Copied words"));
    // The text size travels as the line width, the 18 given to the constructor above.
    QCOMPARE(copy->getLineWidth(), 18);
    QCOMPARE(copy->getElementStatus(), quint32(BaseItemData::LockSize));
    QCOMPARE(copy->pos(), text->pos() + kCopyOffset);
}

// A video card copies with its file, duration and cover; a homework board
// holding five takes no sixth.
void TestCopyOperation::videoCopyKeepsItsMediaAndLimit()
{
    TestBoard board;
    VyoController &controller = board.controller();
    // Places a video through a local draw command, as a user action would, and looks it up under
    // the id chosen beforehand. The result is null when no video item arrived under that id, so
    // callers check it.
    auto placeVideo = [&board, &controller](const QPointF &at) {
        const VyoXUuid itemId = controller.createItemId();
        auto begin = std::static_pointer_cast<CommandDraw>(
            CommandBase::createCommand(board.view().getName(), CommandTypeDraw, controller.createCommandId()));
        begin->initFull(ItemTypeVideo, at, itemId, controller.nextTopZValue(), 160, 90, 75, "clip.mp4", 2,
                        ItemDataMedia::kSourceKindJson,
                        R"({"homework":{"fileID":"v1","thumbnail":"https://h/c.png","url":"https://h/v.mp4"}})");
        controller.handleLocalCommand(begin);
        return qobject_cast<ItemDataVideo *>(board.item(itemId));
    };
    ItemDataVideo *video = placeVideo({100, 100});
    QVERIFY(video);
    runCopy(board, {video}, kCopyOffset);
    const QList<QPointer<BaseItemData>> selected = board.view().getViewControl()->getSelectedItems();
    QCOMPARE(selected.size(), 1);
    auto *copy = qobject_cast<ItemDataVideo *>(selected.first().data());
    QVERIFY(copy && copy != video);
    // The file id and the cover come from the JSON passed to the command, while duration, flag and
    // width come from its separate arguments.
    QCOMPARE(copy->getFileId(), QStringLiteral("v1"));
    QCOMPARE(copy->getThumbnail(), QStringLiteral("https://h/c.png"));
    QCOMPARE(copy->getDuration(), 75);
    QCOMPARE(copy->getMediaFlag(), quint8(2));
    QCOMPARE(copy->getBoundWidth(), 160.0);
    QCOMPARE(copy->pos(), video->pos() + kCopyOffset);

    // The limit is switched on only after the first copy, which therefore runs on an ordinary
    // board.
    board.view().homework = true;
    for (int i = 0; i < 3; ++i)
        QVERIFY(placeVideo({300.0 + i * 10, 300}));
    // The source, its copy and the three new cards make five; videos placed before homework mode
    // was set count as well.
    QCOMPARE(int(controller.getDataMngr()->getHomeWorkVideoNum()), 5);
    runCopy(board, {video}, kCopyOffset);
    QCOMPARE(int(controller.getDataMngr()->getHomeWorkVideoNum()), 5);
}

OCUVI_TEST_CLASS(TestCopyOperation)
#include "tst_copyoperation.moc"
