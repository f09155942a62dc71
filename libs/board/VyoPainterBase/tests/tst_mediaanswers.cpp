/*
 * Puts audio clips and video cards on a test board and checks how the data manager lists them,
 * gives them file details, and plays them or asks the host for them. Items are placed by draw
 * commands through the controller, as local drawing is. File details arrive as an answer object
 * matched by file id, and a tap then goes to the topmost medium at a scene point. Recording
 * players, a signal spy and a record observer show what came out at the other end. The last slot
 * lets the view itself choose positions for a list of media.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoDataMngrTestAccess.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardMediaAnswers.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"
#include "VyoPainterBase/model/operate/OperateDataDrawAV.h"
#include "VyoPainterBase/view/itemView/ItemViewBase.h"

#include <QJsonArray>
#include <QGraphicsItem>
#include <QSignalSpy>
#include <QtTest>

namespace Vpb = VyoPainterBase;

namespace {

// Creates the item id first, because that is how the finished item is found again once the
// controller has handled the command. Returns null if no medium with that id is on the board,
// which some callers check.
Vpb::ItemDataMedia *placeMedia(TestBoard &board, int type, const QPointF &at, double width, const QString &fileId)
{
    Vpb::VyoController &controller = board.controller();
    const Vpb::VyoXUuid itemId = controller.createItemId();
    auto begin = std::static_pointer_cast<Vpb::CommandDraw>(
        Vpb::CommandBase::createCommand(board.view().getName(), Vpb::CommandTypeDraw, controller.createCommandId()));
    // The file id travels inside this JSON; the answers and media lists are matched against it
    // later, not against the item id.
    const QByteArray extra = QStringLiteral(R"({"homework":{"fileID":"%1"}})").arg(fileId).toUtf8();
    begin->initFull(type, at, itemId, controller.nextTopZValue(), width, 90, 10, "m", 0,
                    Vpb::ItemDataMedia::kSourceKindJson, extra);
    controller.handleLocalCommand(begin);
    return qobject_cast<Vpb::ItemDataMedia *>(board.item(itemId));
}

QJsonObject audioAnswer(const QString &fileId, const QString &url)
{
    return {{"fileId", fileId}, {"fileName", "a.mp3"}, {"url", url}, {"duration", 30000}, {"type", 0}};
}

// The middle of the item as the scene shows it.
// A shown board out of a class, as taps reach it.
void showBoard(TestBoard &board)
{
    // Being in a class changes what a tap does: a clip is then requested from the host rather than
    // played here.
    board.view().setInClassRoom(false);
    board.view().resize(1280, 720);
    board.view().show();
    QVERIFY(QTest::qWaitForWindowExposed(&board.view()));
}

// An item without a graphics item gives the origin; the item pointer itself must not be null.
QPointF centreOf(Vpb::ItemDataMedia *item)
{
    QGraphicsItem *shown = item->getGraphicsItem();
    return shown ? shown->sceneBoundingRect().center() : QPointF();
}

} // namespace

class TestMediaAnswers : public QObject
{
    Q_OBJECT

private slots:
    void emptyBoard();
    void percentTexts_data();
    void percentTexts();
    void mediaListsInPercent();
    void fileDetailsReachEveryItemOfTheFile();
    void restartTogglesTheCurrentClip();
    void tapPlaysTheTopmostMedium();
    void hostMediaRunDownTheVisibleArea();
};

// With no media on the board the lists are empty, and pausing or answering, even with an empty
// object and a restart, must simply return. Reaching the end is the check for the last two calls.
void TestMediaAnswers::emptyBoard()
{
    TestBoard board;
    Vpb::VyoDataMngr &store = board.dataMngr();
    QVERIFY(store.getHomeWorkAudioData().isEmpty());
    QVERIFY(store.getHomeWorkVideoData().isEmpty());
    QVERIFY(!store.getHomeworkAudioPlayStatus());
    store.pauseHomeWorkPlayAudio();
    store.setAnswerHomeworkFileInfo({}, true);
}

void TestMediaAnswers::percentTexts_data()
{
    QTest::addColumn<double>("part");
    QTest::addColumn<QString>("text");
    QTest::newRow("left edge") << 0.0 << "0%";
    QTest::newRow("half") << 640.0 << "50%";
    QTest::newRow("a third") << 1280 * 0.3333 << "33%";
    // 639.9 of 1280 is 49.99 percent: the fraction is cut off, not rounded.
    QTest::newRow("just under half") << 639.9 << "49%";
    // -64 of 1280 is -5 percent; parts outside the scene are not clamped to 0.
    QTest::newRow("left of the scene") << -64.0 << "-5%";
}

void TestMediaAnswers::percentTexts()
{
    QFETCH(double, part);
    QFETCH(QString, text);
    QCOMPARE(Vpb::BoardMediaAnswers::percentText(part, 1280), text);
    // A whole of 0 gives 0% for every part, so there is no division by zero.
    QCOMPARE(Vpb::BoardMediaAnswers::percentText(part, 0), QStringLiteral("0%"));
}

void TestMediaAnswers::mediaListsInPercent()
{
    TestBoard board;
    // Sizes are taken from the scene itself, so half its width must read 50% whatever the scene
    // measures.
    const QRectF scene = board.controller().getScene()->sceneRect();
    QVERIFY(scene.width() > 0);
    QVERIFY(placeMedia(board, Vpb::ItemTypeAudio, {scene.left(), 100}, scene.width() / 2, "a1"));
    QVERIFY(placeMedia(board, Vpb::ItemTypeVideo, {scene.left() + scene.width() / 4, 200}, 160, "v1"));
    const QJsonArray audio = board.dataMngr().getHomeWorkAudioData();
    // The video placed above must not turn up among the audio, nor the other way round below.
    QCOMPARE(audio.size(), 1);
    const QJsonObject clip = audio.first().toObject();
    QCOMPARE(clip.value("fileId").toString(), QStringLiteral("a1"));
    QCOMPARE(clip.value("type").toString(), QStringLiteral("audio"));
    QCOMPARE(clip.value("width").toString(), QStringLiteral("50%"));
    const QJsonArray video = board.dataMngr().getHomeWorkVideoData();
    QCOMPARE(video.size(), 1);
    QCOMPARE(video.first().toObject().value("type").toString(), QStringLiteral("video"));
}

// Two clips and two cards of one file all learn its details.
void TestMediaAnswers::fileDetailsReachEveryItemOfTheFile()
{
    TestBoard board;
    QList<Vpb::ItemDataMedia *> clips;
    QList<Vpb::ItemDataMedia *> cards;
    for (int i = 0; i < 2; ++i) {
        clips.append(placeMedia(board, Vpb::ItemTypeAudio, {100.0 + i * 300, 100}, 256, "same"));
        cards.append(placeMedia(board, Vpb::ItemTypeVideo, {100.0 + i * 300, 300}, 160, "same"));
    }
    Vpb::ItemDataMedia *other = placeMedia(board, Vpb::ItemTypeAudio, {100, 500}, 256, "other");
    Vpb::VyoDataMngr &store = board.dataMngr();
    // Both answers name the same file id, so the type decides who takes them: 0 goes to the clips,
    // 2 to the cards.
    store.setAnswerHomeworkFileInfo({{"fileId", "same"}, {"fileName", "a.mp3"}, {"url", "https://h/a.mp3"},
                                     {"duration", 1999}, {"type", 0}},
                                    false);
    store.setAnswerHomeworkFileInfo({{"fileId", "same"}, {"fileName", "v.mp4"}, {"url", "https://h/v.mp4"},
                                     {"type", 2}},
                                    false);
    // Checked after both answers, so this also shows that the video answer did not overwrite the
    // clips.
    for (Vpb::ItemDataMedia *clip : qAsConst(clips)) {
        QCOMPARE(clip->getUrl(), QStringLiteral("https://h/a.mp3"));
        // 1999 becomes 1: the duration is divided by 1000 and the rest is dropped.
        QCOMPARE(clip->getDuration(), 1);
    }
    for (Vpb::ItemDataMedia *card : qAsConst(cards)) {
        QCOMPARE(card->getUrl(), QStringLiteral("https://h/v.mp4"));
        // The video answer had no duration, which reads as 0.
        QCOMPARE(card->getDuration(), 0);
        QCOMPARE(card->getFileName(), QByteArray("v.mp4"));
    }
    QVERIFY(other->getUrl().isEmpty());
}

// An answer with a restart plays the current clip again from its start,
// whichever file it plays; without a matching clip nothing restarts.
void TestMediaAnswers::restartTogglesTheCurrentClip()
{
    TestBoard board;
    showBoard(board);
    Vpb::ItemDataMedia *first = placeMedia(board, Vpb::ItemTypeAudio, {100, 100}, 256, "first");
    QVERIFY(placeMedia(board, Vpb::ItemTypeAudio, {100, 400}, 256, "second"));
    Vpb::VyoDataMngr &store = board.dataMngr();
    // The clip needs its address before it can be played, so the answer comes before the tap.
    store.setAnswerHomeworkFileInfo(audioAnswer("first", "https://h/1.mp3"), false);
    store.playMediaAt(centreOf(first));
    // The cast gives both sides the same pointer type, which QCOMPARE requires.
    QCOMPARE(VyoDataMngrTestAccess::getCurrentMediaItem(store).data(), static_cast<Vpb::BaseItemData *>(first));
    QCOMPARE(board.interfaceMngr().players.size(), 1);
    RecordingAudioPlayer *player = board.interfaceMngr().players.first();
    QCOMPARE(player->calls, (QStringList{"https://h/1.mp3", "start"}));

    // The answer is for the second file, yet the player of the first clip is stopped and started,
    // and no new address is loaded.
    store.setAnswerHomeworkFileInfo(audioAnswer("second", "https://h/2.mp3"), true);
    QCOMPARE(player->calls, (QStringList{"https://h/1.mp3", "start", "stop", "start"}));
    store.setAnswerHomeworkFileInfo(audioAnswer("second", "https://h/2.mp3"), false);
    store.setAnswerHomeworkFileInfo(audioAnswer("nobody", "https://h/3.mp3"), true);
    // Still the four calls from above: the first of these answers asks for no restart, the second
    // names a file that no clip has.
    QCOMPARE(player->calls.size(), 4);
}

// A card above a clip wins the tap: the host is asked for the video and the
// clip playing here stops; in a class the card still asks.
void TestMediaAnswers::tapPlaysTheTopmostMedium()
{
    TestBoard board;
    showBoard(board);
    Vpb::ItemDataMedia *clip = placeMedia(board, Vpb::ItemTypeAudio, {100, 100}, 256, "clip");
    Vpb::VyoDataMngr &store = board.dataMngr();
    store.setAnswerHomeworkFileInfo(audioAnswer("clip", "https://h/c.mp3"), false);
    store.playMediaAt(centreOf(clip));
    QCOMPARE(board.interfaceMngr().players.size(), 1);
    // Placed after the clip, the card gets the next top z value and so lies above it.
    Vpb::ItemDataMedia *card = placeMedia(board, Vpb::ItemTypeVideo, {100, 100}, 160, "card");
    // Created after the clip began to play, so the counts below start with the card.
    QSignalSpy requests(&board.view(), &Vpb::VyoPainter::requestHomeworkFile);
    store.playMediaAt(centreOf(card));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().first().toString(), QStringLiteral("card"));
    QCOMPARE(board.interfaceMngr().players.first()->calls.last(), QStringLiteral("stop"));

    board.view().setInClassRoom(true);
    store.playMediaAt(centreOf(card));
    QCOMPARE(requests.size(), 2);
    // Beside the card only the clip lies: in a class it is asked for too.
    store.playMediaAt(QPointF(centreOf(clip).x() + 100, centreOf(clip).y()));
    QCOMPARE(requests.last().first().toString(), QStringLiteral("clip"));
}

// Seven items on an unscaled 1280 x 720 board: six down the first column
// from y 50, the seventh at the top of the next third; each request starts
// again at the first point.
void TestMediaAnswers::hostMediaRunDownTheVisibleArea()
{
    TestBoard board;
    board.view().resize(1280, 720);
    // The view must show the scene one to one from the origin; the positions expected below rest
    // on that.
    QCOMPARE(board.view().getVisibleSceneRect(), QRectF(0, 0, 1280, 720));
    QList<QPointF> placed;
    // Collects positions in the order in which the records are made. The type check comes first
    // because it is what makes the cast valid.
    board.controller().setRecordObserver([&placed](const Vpb::OperateDataBase &record) {
        if (record.getOperateType() == Vpb::OperateTypeDrawAV)
            placed.append(static_cast<const Vpb::OperateDataDrawAV &>(record).getPos());
    });
    QJsonArray items;
    for (int i = 0; i < 7; ++i)
        items.append(QJsonObject{{"fileId", QStringLiteral("f%1").arg(i)}, {"type", i % 2}, {"duration", 60000}});
    board.view().aVRequested(items);
    // 213 is 1280 / 6 cut to a whole number, the middle of the first third, and 639 is three times
    // that. The rows are 100 apart, from 50 to 550.
    const QList<QPointF> expected{{213, 50}, {213, 150}, {213, 250}, {213, 350}, {213, 450}, {213, 550}, {639, 100}};
    QList<QPointF> scenePoints;
    // The expected points are view pixels, while the records hold scene positions.
    for (const QPointF &point : expected)
        scenePoints.append(board.view().mapToScene(point.toPoint()));
    QCOMPARE(placed, scenePoints);
    // Even indexes carry type 0, audio: items 0, 2, 4 and 6.
    QCOMPARE(int(board.dataMngr().getHomeWorkAudioNum()), 4);

    // An empty request places nothing, yet the next position is the first one again, not the one
    // after the seventh item.
    board.view().aVRequested({});
    QCOMPARE(placed.size(), 7);
    QCOMPARE(board.view().nextMediaPoint(), QPoint(213, 50));
}

OCUVI_TEST_CLASS(TestMediaAnswers)
#include "tst_mediaanswers.moc"
