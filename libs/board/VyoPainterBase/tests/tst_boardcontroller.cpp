/*
 * Exercises a drawing board's controller and the command cache behind it. Small helpers build draw
 * and page commands; received() passes a command through its encoded bytes, and remote() hands the
 * result straight to the controller, so such tests can check the outcome at once. Cache tests go
 * in at several depths: the store of waiting commands alone, the data stage on a thread of its
 * own, or the whole cache with its threads. What arrives from those threads is delivered by the
 * test thread's event loop, so these tests wait with time-limited polling instead of checking
 * directly. Each test builds its own board or cache, so no state passes between them.
 */
#include "BoardFixture.h"
#include "MessageCapture.h"
#include "QueuedSignalSpy.h"
#include "TestSuite.h"
#include "VyoControllerTestAccess.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangePage.h"
#include "VyoPainterBase/command/CommandClearAll.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandFileInfo.h"
#include "VyoPainterBase/controller/VyoCache.h"
#include "VyoPainterBase/controller/VyoCacheData.h"
#include "VyoPainterBase/controller/VyoCacheOriginData.h"
#include "VyoPainterBase/controller/VyoCacheQueue.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <thread>

namespace Vpb = VyoPainterBase;

namespace {

// The item id that stroke() puts into its commands. It is not the command id: all steps of one
// gesture share a command id, and the controller maps that to this item id while the gesture runs.
// The fixture's own local gesture is looked up under it too.
const Vpb::VyoXUuid kStroke(1, 0, 0, 77);

// A one-step command that counts its runs (type 95, no class of its own
// yet); its board name is empty, so it runs on boards without a name.
class CountingCommand : public Vpb::CommandBase
{
public:
    explicit CountingCommand(const Vpb::VyoXUuid &id)
        : CommandBase(Vpb::CommandTypeChangeColor, id)
    {
    }
    // A remote run raises both counters and a local one only the total, so runs minus remotes is
    // the number of local runs.
    void doCommand(QPointer<Vpb::BoardControl> controller, bool remote) override
    {
        Q_UNUSED(controller)
        remotes += remote ? 1 : 0;
        ++runs;
    }
    int runs = 0;
    int remotes = 0;
};

// A part of a shape package (type 90, no class of its own yet): it counts
// the later parts folded into it.
class PackagePart : public Vpb::CommandBase
{
public:
    PackagePart(const Vpb::VyoXUuid &id, int stage)
        : CommandBase(Vpb::CommandTypeShapePackage, id)
    {
        setStage(stage);
    }
    // Takes over the later part's stage, so a begin that has absorbed parts 1 and 2 ends at stage
    // 2 with merged at 2. The later part itself is left unchanged.
    void mergeFrom(const std::shared_ptr<Vpb::CommandBase> &next) override
    {
        ++merged;
        setStage(next->getStage());
    }
    int merged = 0;
};

// Builds one step of a trace line: stage 0 begins it, 1 adds points, and any other value ends it.
// The points are ignored for an end. The id names the gesture, so the steps of one stroke must be
// given the same id.
std::shared_ptr<Vpb::CommandDraw> stroke(const Vpb::VyoXUuid &id, int stage, const QVector<QPointF> &points = {},
                                         const QString &board = QStringLiteral("board"))
{
    // The factory returns the base type; the cast gives access to the init calls that fill in a
    // draw step.
    auto draw = std::dynamic_pointer_cast<Vpb::CommandDraw>(
        Vpb::CommandBase::createCommand(board, Vpb::CommandTypeDraw, id));
    QVector<Vpb::VyoXTabletPoint> samples;
    for (const QPointF &point : points)
        samples.append(TestBoard::sample(point));
    // A begin carries one point: {{5, 5}, {9, 9}} starts the line at (5, 5) and drops the rest.
    // value(0) also copes with an empty list, giving a default sample where at(0) would assert.
    if (stage == 0)
        draw->initBegin(Vpb::ItemTypeTraceLine, samples.value(0), kStroke, 1, 3, Qt::red, {}, true);
    else if (stage == 1)
        draw->initPoints(kStroke, Vpb::ItemTypeTraceLine, samples);
    else
        draw->initEnd(kStroke, Vpb::ItemTypeTraceLine, QString());
    return draw;
}

// A command as it arrives from another board: through its bytes.
std::shared_ptr<Vpb::CommandBase> received(const std::shared_ptr<Vpb::CommandBase> &command, quint8 option = 1)
{
    // Encoding and decoding use the same 1280 by 720 size, so points come back at the coordinates
    // they had. The result is a separate object with the same id, which is what lets it act as the
    // echo of a local command.
    std::shared_ptr<Vpb::CommandBase> copy =
        Vpb::CommandBase::decodeCommand(command->getBoardName(), command->encodeScaled(1280, 720), 1280, 720);
    // Set on the decoded copy, not on the original. The tests use 1 for a live command and 0 for a
    // replayed one, and the controller and cache treat the two differently.
    copy->setOption(option);
    return copy;
}

// Builds a turn that by default addresses all screens. As allScreens is a bool here, a test that
// needs another value in that field has to patch the encoded bytes.
std::shared_ptr<Vpb::CommandChangePage> pageTurn(const Vpb::VyoXUuid &id, double page, quint8 screen = 0,
                                                 bool allScreens = true)
{
    auto turn = std::dynamic_pointer_cast<Vpb::CommandChangePage>(
        Vpb::CommandBase::createCommand(QStringLiteral("board"), Vpb::CommandTypeChangePage, id));
    turn->setPageInfo(page, screen, allScreens);
    return turn;
}

// Runs a cache's data stage on a thread of its own, as the cache does, until
// it goes.
class DataStageThread
{
public:
    // Keeps a reference only, so the data stage must outlive this object. The stage must also have
    // no parent, since Qt refuses to move an object that has one to another thread.
    explicit DataStageThread(Vpb::VyoCacheData &data)
        : m_data(data)
    {
        data.moveToThread(&m_thread);
        m_thread.start();
        // A queued call runs in the thread the object lives in, here m_thread, once its event loop
        // is up. The constructor therefore returns without waiting for the stage's work.
        QMetaObject::invokeMethod(&data, "handleCommands", Qt::QueuedConnection);
    }
    // The order matters: quit() only ends an event loop, which has no effect until the running
    // call has returned to it, so the stage is told to stop first. wait() then makes sure the
    // thread has ended before m_thread is destroyed; destroying a running QThread aborts the
    // program.
    ~DataStageThread()
    {
        m_data.stop();
        m_thread.quit();
        m_thread.wait();
    }
    Q_DISABLE_COPY(DataStageThread)

private:
    Vpb::VyoCacheData &m_data;
    QThread m_thread;
};

// The threads of the boards' command caches now running in this process, by
// the names the cache gives them.
int cacheThreadCount()
{
    // Reads the Linux process file system. Where that directory does not exist the list is empty
    // and the count stays 0.
    int count = 0;
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(thread));
        // Compares a prefix, so names that go on after it count too. A thread that ends between
        // the listing and this read fails to open and adds 0.
        count += name.open(QIODevice::ReadOnly) && name.readAll().startsWith("VyoCache") ? 1 : 0;
    }
    return count;
}

// Calls the controller's slot directly in the test's thread and bypasses the cache, so no waiting
// is needed before checking what the commands did.
void remote(TestBoard &board, const QList<std::shared_ptr<Vpb::CommandBase>> &commands, bool isClear = false)
{
    board.controller().onHandleRemoteCommand(commands, isClear);
}

} // namespace

// The board's controller and its command cache: the echo of local commands,
// remote gestures, page turns, board-wide commands, bulk replay, the cache's
// batching and coalescing, and the controller's services.
class TestBoardController : public QObject
{
    Q_OBJECT

private slots:
    void ids();
    void echoOfAOneStepCommand();
    void echoOfALocalGestureThroughTheCache();
    void otherBoardsAndMovesWithoutBegin();
    void unconfirmedStrokeIsNeverSent();
    void confirmationSendsTheHeldSteps();
    void pageCommandBytes();
    // Qt Test does not run a slot ending in _data as a test; it calls it to fill the table whose
    // rows the slot of the same name without the suffix then fetches one by one.
    void pageTurnsFollowScreensAndBehindPages_data();
    void pageTurnsFollowScreensAndBehindPages();
    void replayedPageTurnsDelayed();
    void liveTurnHeldWhileOwnTurnTravels();
    void boardWideCommands();
    void unfinishedRemoteGesture();
    void finishedGestureLeavesNoItemLookup_data();
    void finishedGestureLeavesNoItemLookup();
    void liveBatchesOneStepPerSender();
    void clearAllKeepsGlobalCommands();
    void catchUpThreshold_data();
    void catchUpThreshold();
    void movesMergeWhileAHandOverWaits();
    void backlogHandedOverInPieces();
    void shapePackagePartsTravelTogether();
    void livePacing_data();
    void livePacing();
    void ownLiveStrokeComesAtOnce();
    void producerNeverStalls();
    void boardGoesWhileCommandsFlow();
    void bulkReplay_data();
    void bulkReplay();
    void clearDuringReplayRunsGlobalsOnly();
    void services();
};

// A board must not reuse command ids it has already given out, even when it learns of them only
// from commands coming back to it.
void TestBoardController::ids()
{
    TestBoard board;
    board.view().setUid(4);
    // The first part of the id is the author and equals the view's uid. Seeing its own sequence
    // 500 moves the board's counter past it, so the next new id gets 501.
    const Vpb::VyoXUuid ownRemote(4, 0, 0, 500);
    remote(board, {received(stroke(ownRemote, 2))});
    QCOMPARE(board.controller().createCommandId().getSequence(), quint64(501));
    // Another author's sequence changes nothing.
    remote(board, {received(stroke(Vpb::VyoXUuid(5, 0, 0, 900), 2))});
    // One further than the last id, not 901: the 900 came from author 5.
    QCOMPARE(board.controller().createCommandId().getSequence(), quint64(502));
    QCOMPARE(board.controller().nextTopZValue(), 1);
    QCOMPARE(board.controller().nextTopZValue(), 2);
    // A null item id counts as skipped, and a command id that is not known maps to a null item id,
    // so the two answers fit together.
    QVERIFY(board.controller().isSkippedItemId(Vpb::VyoXUuid()));
    QVERIFY(!board.controller().isSkippedItemId(kStroke));
    QVERIFY(board.controller().mapItemId(Vpb::VyoXUuid(9, 9, 9, 9)).isNull());
}

// The echo serves as a key only: the controller finds the held local command by id and runs that
// object a second time, still as local. Afterwards it no longer holds the command.
void TestBoardController::echoOfAOneStepCommand()
{
    TestBoard board(false, QString());
    auto command = std::make_shared<CountingCommand>(Vpb::VyoXUuid(0, 0, 0, 3));
    board.controller().handleLocalCommand(command);
    QCOMPARE(board.controller().findCommandsByIds({command->getId()}).size(), 1);
    // A separate object with the same id, so the counters show which of the two was run.
    auto echo = std::make_shared<CountingCommand>(command->getId());
    remote(board, {echo});
    QCOMPARE(command->runs, 2);
    QCOMPARE(command->remotes, 0);
    QCOMPARE(echo->runs, 0);
    QVERIFY(board.controller().findCommandsByIds({command->getId()}).isEmpty());
}

// Offline, a board's own commands come back through its command cache as
// their echo: after a whole gesture the controller holds nothing of it.
void TestBoardController::echoOfALocalGestureThroughTheCache()
{
    TestBoard board;
    board.begin(11, Vpb::ItemTypeTraceLine, {10, 10});
    board.move(11, {40, 20});
    board.move(11, {70, 35});
    const QPointF release(90, 40);
    board.end(11, &release);
    // The id given to the first gesture of a fresh board whose author is 0. Later steps of the
    // gesture share it, which is why a single command is found.
    const Vpb::VyoXUuid gesture(0, 0, 0, 1);
    QCOMPARE(board.controller().findCommandsByIds({gesture}).size(), 1);
    // The echo travels through the cache's own threads and comes back by way of the event loop, so
    // the held command goes some time after the end, not during it.
    QTRY_VERIFY_WITH_TIMEOUT(board.controller().findCommandsByIds({gesture}).isEmpty(), TestSuite::guardMs(5000));
    Vpb::BaseItemData *item = board.item(kStroke);
    QVERIFY(item && item->isModified());
    // The begin, two moves and the release point make 4. A larger number would mean that the echo
    // had added its points to the line again.
    QCOMPARE(item->getPoints().size(), 4);
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), qint64(1));
}

void TestBoardController::otherBoardsAndMovesWithoutBegin()
{
    TestBoard board;
    // The decoded copy keeps the board name of its source, so the controller receives a
    // well-formed begin addressed to another board and must not draw it.
    remote(board, {received(stroke(Vpb::VyoXUuid(2, 0, 0, 1), 0, {{5, 5}}, QStringLiteral("other")))});
    QVERIFY(!board.item(kStroke));
    MessageCapture messages;
    // A local move without a begin is different from a remote one: it is reported once and creates
    // no item.
    board.controller().handleLocalCommand(stroke(Vpb::VyoXUuid(0, 0, 0, 9), 1, {{1, 1}}));
    QCOMPARE(messages.count(QStringLiteral("without start command;type :  71")), 1);
    QVERIFY(!board.item(kStroke));
    // A remote move whose begin never came is applied alone.
    remote(board, {received(stroke(Vpb::VyoXUuid(2, 0, 0, 2), 1, {{3, 3}, {9, 9}}))});
    QVERIFY(messages.count(QStringLiteral("blackboard creat itemData error")) == 0);
}

// An unconfirmed stroke is visible on its own board from the first step, but its steps are held
// back from sending. If the end arrives and is still unconfirmed, the item is removed and the held
// command forgotten.
void TestBoardController::unconfirmedStrokeIsNeverSent()
{
    TestBoard board;
    board.view().setIsOnline(true);
    // A spy records only what is emitted after its creation, so it is set up before the first
    // step.
    QSignalSpy sent(&board.view(), &Vpb::VyoGraphicsViewBase::sendData);
    auto begin = stroke(Vpb::VyoXUuid(0, 0, 0, 20), 0, {{10, 10}});
    begin->setUnconfirmed(true);
    board.controller().handleLocalCommand(begin);
    QVERIFY(board.item(kStroke));
    auto move = stroke(begin->getId(), 1, {{30, 30}});
    move->setUnconfirmed(true);
    board.controller().handleLocalCommand(move);
    auto end = stroke(begin->getId(), 2);
    end->setUnconfirmed(true);
    board.controller().handleLocalCommand(end);
    QCOMPARE(sent.count(), 0);
    QVERIFY(!board.item(kStroke));
    QVERIFY(board.controller().findCommandsByIds({begin->getId()}).isEmpty());
}

void TestBoardController::confirmationSendsTheHeldSteps()
{
    TestBoard board;
    board.view().setIsOnline(true);
    QSignalSpy sent(&board.view(), &Vpb::VyoGraphicsViewBase::sendData);
    const Vpb::VyoXUuid id(0, 0, 0, 21);
    QList<std::shared_ptr<Vpb::CommandDraw>> steps{stroke(id, 0, {{10, 10}}), stroke(id, 1, {{20, 20}}),
                                                   stroke(id, 1, {{30, 30}}), stroke(id, 1, {{40, 40}})};
    for (int index = 0; index < steps.size(); ++index) {
        // The first three steps are unconfirmed and held, so the count stays 0. The fourth is
        // confirmed and releases the held ones along with itself, taking the count from 0 to 4 in
        // one call.
        steps[index]->setUnconfirmed(index < 3);
        board.controller().handleLocalCommand(steps.at(index));
        QCOMPARE(sent.count(), index < 3 ? 0 : 4);
    }
    for (int index = 0; index < 4; ++index) {
        const QByteArray bytes = sent.at(index).at(1).toByteArray();
        // Byte 18 holds the stage in this encoding: 0 for the begin, then 1 for the three moves.
        // This shows that the begin still goes out first.
        QCOMPARE(int(quint8(bytes.at(18))), index == 0 ? 0 : 1);
        const auto back = std::dynamic_pointer_cast<Vpb::CommandDraw>(
            Vpb::CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720));
        // The point identifies the step: index 2 must give (30, 30). The held moves thus leave one
        // by one in their order, not folded into one command.
        QCOMPARE(back->getPoints().last().pos(), QPointF(10.0 * (index + 1), 10.0 * (index + 1)));
    }
}

void TestBoardController::pageCommandBytes()
{
    const auto turn = pageTurn(Vpb::VyoXUuid(1, 0, 0, 1), 2.0, 3, true);
    const QByteArray bytes = turn->encode();
    // A 20-byte header, 8 bytes for the page as a double, then one byte for the screen and one for
    // the all-screens flag.
    QCOMPARE(bytes.size(), 30);
    // The page 2.0 comes first, most significant byte first, followed by screen 3 and flag 1.
    QCOMPARE(bytes.mid(20).toHex(' '), QByteArray("40 00 00 00 00 00 00 00 03 01"));
    // Dropping the last two bytes leaves header and page. Such a command must still decode, with
    // screen 0 and all screens as the defaults.
    const auto shortForm = std::dynamic_pointer_cast<Vpb::CommandChangePage>(
        Vpb::CommandBase::decodeCommand(QStringLiteral("board"), bytes.left(28), 1280, 720));
    QVERIFY(shortForm);
    QCOMPARE(shortForm->getPage(), 2.0);
    QCOMPARE(shortForm->getScreenIndex(), quint8(0));
    QCOMPARE(shortForm->getAllScreens(), quint8(1));
}

void TestBoardController::pageTurnsFollowScreensAndBehindPages_data()
{
    // An int instead of a bool, because one row needs the value 2, which must behave like 0 and
    // not like "true".
    QTest::addColumn<int>("allScreens");
    QTest::addColumn<int>("screen");
    QTest::addColumn<double>("behind");
    QTest::addColumn<double>("target");
    QTest::addColumn<bool>("follows");
    QTest::addColumn<bool>("tip");
    QTest::newRow("every board") << 1 << 5 << 0.0 << 0.0 << true << true;
    QTest::newRow("its screen only, another") << 0 << 5 << 0.0 << 0.0 << false << false;
    QTest::newRow("all-screens 2 is its screen only") << 2 << 5 << 0.0 << 0.0 << false << false;
    QTest::newRow("its screen only, this one") << 0 << 3 << 0.0 << 0.0 << true << true;
    // The view's offset is added to the commanded page: 2.0 + 0.5 = 2.5, which is where the board
    // already is. The turn is followed, so the target is read, but no tip appears since the page
    // does not change.
    QTest::newRow("2.0 and 0.5 behind is 2.5: no change") << 1 << 3 << 0.5 << 2.5 << true << false;
    QTest::newRow("already on 2.0 without behind") << 1 << 3 << 0.0 << 2.0 << true << false;
}

void TestBoardController::pageTurnsFollowScreensAndBehindPages()
{
    QFETCH(int, allScreens);
    QFETCH(int, screen);
    QFETCH(double, behind);
    QFETCH(double, target);
    QFETCH(bool, follows);
    QFETCH(bool, tip);
    TestBoard board;
    // This board is screen 3, so rows limited to one screen match only when the command names 3.
    board.view().setScreenIndex(3);
    board.view().setSyncTurnPage(true);
    board.view().setBehindPage(behind);
    board.view().targetPage = target;
    // Only the command's reads count (setting the behind page reads too).
    board.view().targetPageReads = 0;
    auto turn = pageTurn(Vpb::VyoXUuid(6, 0, 0, 1), 2.0, quint8(screen));
    QByteArray bytes = turn->encode();
    // The flag is the last of the 30 bytes. It is written after encoding because pageTurn() can
    // only produce 0 or 1 there.
    bytes[29] = char(allScreens);
    auto arrived = Vpb::CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720);
    arrived->setOption(1);
    remote(board, {arrived});
    // The fixture counts how often its target page is asked for. A read means the turn was taken
    // up; a turn meant for another screen must not get that far.
    QCOMPARE(board.view().targetPageReads, follows ? 1 : 0);
    QCOMPARE(board.view().tips.size(), tip ? 1 : 0);
    // A local turn shows no tip.
    board.controller().handleLocalCommand(pageTurn(Vpb::VyoXUuid(0, 0, 0, 2), 7.0));
    QCOMPARE(board.view().tips.size(), tip ? 1 : 0);
}

void TestBoardController::replayedPageTurnsDelayed()
{
    TestBoard board;
    // The page number doubles as the sequence number, which gives the three turns different ids.
    // Option 0 marks them as replayed, and this is what delays them.
    for (double page : {1.0, 2.0, 3.0})
        remote(board, {received(pageTurn(Vpb::VyoXUuid(6, 0, 0, quint64(page)), page), 0)});
    QCOMPARE(board.view().targetPageReads, 0);
    // The board turns once, for the last of them, when the delay ends.
    QTRY_COMPARE_WITH_TIMEOUT(board.view().targetPageReads, 1, TestSuite::guardMs(5000));
    // Waits a full delay longer, plus 50 ms. If each of the three turns had its own delay, a
    // second read would show up in this time.
    QTest::qWait(Vpb::VyoController::kPageTurnDelayMs + 50);
    QCOMPARE(board.view().targetPageReads, 1);
    QVERIFY(board.view().tips.isEmpty());
}

// A board's own turn acts at once and then waits for its echo. A live turn from someone else that
// arrives in between must not act, or the board would jump while its own turn is still on the way.
void TestBoardController::liveTurnHeldWhileOwnTurnTravels()
{
    TestBoard board;
    auto own = pageTurn(Vpb::VyoXUuid(0, 0, 0, 5), 1.0);
    board.controller().handleLocalCommand(own);
    QCOMPARE(board.view().targetPageReads, 1);
    remote(board, {received(pageTurn(Vpb::VyoXUuid(6, 0, 0, 1), 4.0))});
    QCOMPARE(board.view().targetPageReads, 1);
    // The copy has the id of the local turn, so it counts as its echo. It ends the wait, and one
    // more read follows.
    remote(board, {received(own)});
    QCOMPARE(board.view().targetPageReads, 2);
}

void TestBoardController::boardWideCommands()
{
    TestBoard board;
    remote(board, {received(stroke(Vpb::VyoXUuid(2, 0, 0, 1), 0, {{5, 5}, {9, 9}}))});
    QVERIFY(board.item(kStroke));
    const auto clear = std::dynamic_pointer_cast<Vpb::CommandClearAll>(
        received(Vpb::CommandBase::createCommand(QStringLiteral("board"), Vpb::CommandTypeClearAll,
                                                 Vpb::VyoXUuid(2, 0, 0, 3))));
    // Checked on the decoded command: that it also turns to the first page, and that it is global,
    // has to survive the bytes.
    QVERIFY(clear->getTurn2FirstPage());
    QVERIFY(clear->isGlobalCommand());
    remote(board, {clear});
    QVERIFY(!board.item(kStroke));

    // Flag, two 64-bit values, an empty data array and the kind.
    Vpb::CommandFileInfo info(Vpb::VyoXUuid(1, 0, 0, 4));
    // The payload adds up as 1 for the flag, 16 for the two values, 4 for the length of the empty
    // array and 1 for the kind, which is 22.
    QCOMPARE(info.encode().size(), Vpb::CommandBase::kHeaderSize + 22);
    const auto back = std::dynamic_pointer_cast<Vpb::CommandFileInfo>(
        Vpb::CommandBase::decodeCommand(QStringLiteral("board"), info.encode(), 1280, 720));
    QVERIFY(back && back->getFileInfo().valid);
    // With the 20-byte header the whole command has 42 bytes, so 40 cuts off its tail. Decoding
    // must then give null and not a command with half-filled file information.
    QVERIFY(!Vpb::CommandBase::decodeCommand(QStringLiteral("board"), info.encode().left(40), 1280, 720));
    remote(board, {back});
    Vpb::MoleFileInfo stored;
    board.view().getFileInfo(stored);
    QVERIFY(stored.valid);

    // The replay's end marker: remote data announced are reported loaded.
    QSignalSpy loaded(&board.view(), &Vpb::VyoPainter::finishLoadRemoteData);
    // Announces the data first; the end marker below is reported as loaded on the strength of
    // this.
    board.view().getBoardScene()->setRemoteDataLoading();
    remote(board, {received(Vpb::CommandBase::createCommand(QStringLiteral("board"), Vpb::CommandTypeCompleteMfp,
                                                            Vpb::VyoXUuid(0, 0, 0, 6)))});
    QCOMPARE(loaded.count(), 1);
}

// A remote stroke whose end never arrives must not stay open for good. After a silent period the
// controller closes it itself.
void TestBoardController::unfinishedRemoteGesture()
{
    TestBoard board;
    qint64 now = 1000;
    // now counts seconds and the clock gets milliseconds. Replacing the clock lets the test pass
    // the time limit without waiting.
    board.controller().clock().setNow([&now] { return now * 1000; });
    const Vpb::VyoXUuid id(2, 0, 0, 7);
    remote(board, {received(stroke(id, 0, {{5, 5}})), received(stroke(id, 1, {{30, 30}}))});
    Vpb::BaseItemData *item = board.item(kStroke);
    QVERIFY(item && !item->isModified());
    // Exactly 15 seconds of silence are still allowed. Only the 16th closes the stroke, so the
    // limit has to be exceeded, not just reached.
    now += 15;
    board.controller().handleTimeoutCmdOfUnfinish();
    QVERIFY(!item->isModified());
    now += 1;
    board.controller().handleTimeoutCmdOfUnfinish();
    QVERIFY(item->isModified());
    // One point from the begin and one from the move: closing the stroke adds none of its own.
    QCOMPARE(item->getPoints().size(), 2);
}

void TestBoardController::finishedGestureLeavesNoItemLookup_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("unconfirmed");
    // Silent rows send no end step and let the timeout close the gesture instead.
    QTest::addColumn<bool>("silent");
    QTest::newRow("remote") << false << false << false;
    QTest::newRow("remote, fallen silent") << false << false << true;
    QTest::newRow("local") << true << false << false;
    QTest::newRow("local, never confirmed") << true << true << false;
}

// A gesture's later stages find its item by the command alone, until the
// gesture is over: then nothing of it is left to find.
void TestBoardController::finishedGestureLeavesNoItemLookup()
{
    QFETCH(bool, local);
    QFETCH(bool, unconfirmed);
    QFETCH(bool, silent);
    TestBoard board;
    qint64 now = 1000;
    board.controller().clock().setNow([&now] { return now * 1000; });
    // Author 0 for the board's own gestures, another author for the remote ones.
    const Vpb::VyoXUuid id(local ? 0 : 2, 0, 0, 8);
    const auto run = [&](const std::shared_ptr<Vpb::CommandDraw> &step) {
        step->setUnconfirmed(unconfirmed);
        if (local)
            board.controller().handleLocalCommand(step);
        else
            remote(board, {received(step)});
    };
    run(stroke(id, 0, {{5, 5}}));
    for (const QPointF &point : {QPointF(20, 10), QPointF(40, 30)}) {
        run(stroke(id, 1, {point}));
        QCOMPARE(board.controller().mapItemId(id), kStroke);
    }
    Vpb::BaseItemData *item = board.item(kStroke);
    QVERIFY(item);
    // The begin and two moves give one point each.
    QCOMPARE(item->getPoints().size(), 3);
    if (silent) {
        now += Vpb::VyoController::kUnfinishedSeconds + 1;
        board.controller().handleTimeoutCmdOfUnfinish();
        QVERIFY(item->isModified());
    } else {
        run(stroke(id, 2));
    }
    // However the gesture ended, by an end step, by timeout or by being discarded, the mapping
    // from its command id must be gone; otherwise one entry per gesture would stay behind.
    QVERIFY(board.controller().mapItemId(id).isNull());
    // The item itself stays, except after a gesture that was never confirmed, which takes its
    // drawing with it.
    QCOMPARE(board.item(kStroke) == nullptr, unconfirmed);
}

// Each batch takes the oldest waiting step of every sender, so that several people draw side by
// side and a busy sender does not hold up the others.
void TestBoardController::liveBatchesOneStepPerSender()
{
    Vpb::VyoCacheOriginData origin;
    // The step goes into x. Steps of the three senders are interleaved, and the three moves of one
    // sender share an id without being folded here.
    for (int step = 0; step < 3; ++step) {
        for (quint64 user : {1, 2, 3}) {
            auto move = stroke(Vpb::VyoXUuid(user, 0, 0, 1), 1, {{double(step), double(user)}});
            move->setOption(1);
            origin.appendCommand(move);
        }
    }
    for (int batch = 0; batch < 3; ++batch) {
        const Vpb::VyoCacheOriginData::LiveBatch taken = origin.takeLiveBatch();
        QCOMPARE(taken.commands.size(), 3);
        for (const auto &command : taken.commands) {
            const auto draw = std::dynamic_pointer_cast<Vpb::CommandDraw>(command);
            // Batch 0 must hold the three moves with x = 0, batch 1 those with x = 1 and so on.
            // This shows both the one step per sender and the order within each sender.
            QCOMPARE(draw->getPoints().first().x(), double(batch));
        }
    }
    QVERIFY(origin.isEmpty());
}

// Adding a clear-all drops waiting strokes, since they would be wiped anyway, but keeps commands
// that concern more than the drawing. Of 202 commands appended, the marker and the clear-all
// itself are left, in their order.
void TestBoardController::clearAllKeepsGlobalCommands()
{
    Vpb::VyoCacheOriginData origin;
    origin.appendCommand(Vpb::CommandBase::createCommand(QString(), Vpb::CommandTypeCompleteMfp, Vpb::VyoXUuid()));
    for (int index = 0; index < 200; ++index)
        origin.appendCommand(stroke(Vpb::VyoXUuid(2, 0, 0, quint64(index + 1)), 1, {{1, 1}}));
    origin.appendCommand(Vpb::CommandBase::createCommand(QString(), Vpb::CommandTypeClearAll, Vpb::VyoXUuid()));
    const QList<std::shared_ptr<Vpb::CommandBase>> left = origin.takeAll();
    QCOMPARE(left.size(), 2);
    QCOMPARE(left.at(0)->getCommandType(), int(Vpb::CommandTypeCompleteMfp));
    QCOMPARE(left.at(1)->getCommandType(), int(Vpb::CommandTypeClearAll));
}

// More than 10 waiting live points ask for catching up. Replayed points do not, however many they
// are in these rows.
void TestBoardController::catchUpThreshold_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("catchUp");
    QTest::newRow("11 live points") << 11 << 1 << true;
    QTest::newRow("10 live points") << 10 << 1 << false;
    QTest::newRow("11 replayed points") << 11 << 0 << false;
}

void TestBoardController::catchUpThreshold()
{
    QFETCH(int, points);
    QFETCH(int, option);
    QFETCH(bool, catchUp);
    Vpb::VyoCacheOriginData origin;
    // All points sit in a single command, so the result depends on the number of points and not on
    // the number of commands.
    QVector<QPointF> samples(points, QPointF(1, 1));
    auto move = stroke(Vpb::VyoXUuid(2, 0, 0, 1), 1, samples);
    move->setOption(quint8(option));
    origin.appendCommand(move);
    QCOMPARE(origin.takeLiveBatch().catchUp, catchUp);
}

// While the GUI thread has not taken a batch, the moves of one stroke that
// reach the cache fold into its first waiting command, points in order.
void TestBoardController::movesMergeWhileAHandOverWaits()
{
    Vpb::VyoCacheQueue queue(nullptr);
    Vpb::VyoCacheData data(&queue);
    const Vpb::VyoXUuid id(2, 0, 0, 1);
    // Put in before the data stage starts running, so that the first hand-over contains the begin
    // and nothing else.
    emit queue.sigQueueRemoteCommand({stroke(id, 0, {{0, 0}})}, false, 0);

    // The moves come one by one while the begin's hand-over waits for the
    // GUI thread.
    QList<QList<std::shared_ptr<Vpb::CommandBase>>> batches;
    // Lives in the test's thread. The blocking connection runs the handler there while the data
    // stage's thread waits for it to return; with both in one thread this would deadlock.
    QObject receiver;
    connect(&data, &Vpb::VyoCacheData::sigCacheDataRemoteCommand, &receiver,
            [&](QList<std::shared_ptr<Vpb::CommandBase>> cmds, bool) {
                if (batches.isEmpty()) {
                    // Sent from inside the first hand-over, while the data stage is still blocked
                    // in its emit. All five moves therefore have to wait, which is what gives them
                    // the chance to merge.
                    for (int step = 1; step <= 5; ++step)
                        emit queue.sigQueueRemoteCommand({stroke(id, 1, {{double(step), 0}})}, false, 0);
                }
                batches.append(cmds);
            },
            Qt::BlockingQueuedConnection);
    // Created last, after the connection is in place, and so destroyed first: the thread has ended
    // before the receiver, the data stage and the queue go.
    const DataStageThread running(data);
    // Two batches, not six: the begin alone, then the five moves as one command. The polling also
    // runs the event loop that the handler depends on.
    QTRY_COMPARE_WITH_TIMEOUT(batches.size(), 2, TestSuite::guardMs(5000));
    QCOMPARE(batches.at(0).size(), 1);
    QCOMPARE(batches.at(1).size(), 1);
    const auto merged = std::dynamic_pointer_cast<Vpb::CommandDraw>(batches.at(1).first());
    QVERIFY(merged);
    QCOMPARE(merged->getPointCount(), 5);
    for (int step = 1; step <= 5; ++step)
        QCOMPARE(merged->getPoints().at(step - 1).x(), double(step));
}

// A backlog built while the GUI thread was busy reaches it in pieces of at
// most 500, in order, so no single hand-over stalls the window; a later step
// of a gesture already handed over travels alone.
void TestBoardController::backlogHandedOverInPieces()
{
    Vpb::VyoCacheQueue queue(nullptr);
    Vpb::VyoCacheData data(&queue);
    QList<std::shared_ptr<Vpb::CommandBase>> backlog;
    // Each begin has an id of its own, so none of the 1200 can fold into another and the sizes of
    // the pieces stay predictable.
    for (quint64 index = 1; index <= 1200; ++index)
        backlog.append(stroke(Vpb::VyoXUuid(2, 0, 0, index), 0, {{double(index), 0}}));
    emit queue.sigQueueRemoteCommand(backlog, false, 0);

    // While the first piece is on the GUI thread, a move of a stroke in it
    // and one of a stroke still waiting arrive.
    const auto late = stroke(Vpb::VyoXUuid(2, 0, 0, 1), 1, {{1, 1}});
    QList<int> sizes;
    QList<std::shared_ptr<Vpb::CommandBase>> handed;
    QObject receiver;
    connect(&data, &Vpb::VyoCacheData::sigCacheDataRemoteCommand, &receiver,
            [&](QList<std::shared_ptr<Vpb::CommandBase>> cmds, bool) {
                // Sent once, during the first piece. Stroke 1 is in that piece already, so its
                // move can no longer be folded in. Stroke 600 still waits, so its move joins the
                // begin there.
                if (sizes.isEmpty())
                    emit queue.sigQueueRemoteCommand({late, stroke(Vpb::VyoXUuid(2, 0, 0, 600), 1, {{6, 6}})}, false, 0);
                sizes.append(cmds.size());
                handed += cmds;
            },
            Qt::BlockingQueuedConnection);
    const DataStageThread running(data);
    QTRY_COMPARE_WITH_TIMEOUT(handed.size(), 1201, TestSuite::guardMs(5000));
    // 1200 begins and one move on its own make 1201 commands: 500, 500 and 201. The move of stroke
    // 600 adds no command.
    QCOMPARE(sizes, QList<int>({500, 500, 201}));
    // Compares pointers: the very objects put in come out again, in the order they went in.
    for (int index = 0; index < 1200; ++index)
        QCOMPARE(handed.at(index).get(), backlog.at(index).get());
    QCOMPARE(handed.last().get(), late.get());
    // Index 599 is stroke 600. Its begin had one point, and the folded move added the second.
    QCOMPARE(std::dynamic_pointer_cast<Vpb::CommandDraw>(handed.at(599))->getPointCount(), 2);
}

// A package's parts wait until its end, which brings them as one command;
// a part whose package never started travels with the next hand-over.
void TestBoardController::shapePackagePartsTravelTogether()
{
    Vpb::VyoCache cache;
    QueuedSignalSpy batches(&cache, &Vpb::VyoCache::sigRemoteCommand);
    const Vpb::VyoXUuid package(2, 0, 0, 1);
    auto begin = std::make_shared<PackagePart>(package, 0);
    // The begin is kept in a variable so that its identity and its merge count can be checked
    // after the hand-over; the other two parts are needed for merging only.
    for (int stage : {0, 1, 2})
        cache.addLocalCommand(stage == 0 ? begin : std::make_shared<PackagePart>(package, stage));
    QTRY_COMPARE_WITH_TIMEOUT(batches.size(), 1, TestSuite::guardMs(5000));
    auto commands = batches.at(0).at(0).value<QList<std::shared_ptr<Vpb::CommandBase>>>();
    QCOMPARE(commands.size(), 1);
    // The command that arrives is the begin object itself, with the later parts folded into it,
    // not a new one.
    QCOMPARE(commands.first().get(), begin.get());
    QCOMPARE(begin->merged, 2);
    QCOMPARE(begin->getStage(), 2);

    auto stray = std::make_shared<PackagePart>(Vpb::VyoXUuid(2, 0, 0, 2), 1);
    cache.addLocalCommand(stray);
    auto marker = Vpb::CommandBase::createCommand(QString(), Vpb::CommandTypeCompleteMfp, Vpb::VyoXUuid(2, 0, 0, 3));
    // The stray part alone triggers no hand-over to wait for; this ordinary command does, and
    // takes the part along.
    cache.addLocalCommand(marker);
    QTRY_COMPARE_WITH_TIMEOUT(batches.size(), 2, TestSuite::guardMs(5000));
    commands = batches.at(1).at(0).value<QList<std::shared_ptr<Vpb::CommandBase>>>();
    QCOMPARE(commands.size(), 2);
    // The marker comes first although it was added second: the held part is put behind the
    // commands of the hand-over.
    QCOMPARE(commands.at(0).get(), marker.get());
    QCOMPARE(commands.at(1).get(), stray.get());
}

void TestBoardController::livePacing_data()
{
    QTest::addColumn<QList<int>>("waiting");
    QTest::addColumn<bool>("catchUp");
    QTest::addColumn<QList<int>>("pauses");
    // Each pause in milliseconds answers the waiting count at the same position. From 1500 waiting
    // commands on, or when catching up is asked for, there is no pause at all.
    QTest::newRow("2000 waiting") << QList<int>{2000, 2000} << false << QList<int>{0, 0};
    QTest::newRow("1500 waiting") << QList<int>{1500} << false << QList<int>{0};
    QTest::newRow("catch-up asked") << QList<int>{20} << true << QList<int>{0};
    QTest::newRow("a few waiting stay at 10 ms") << QList<int>{10, 40} << false << QList<int>{10, 10};
    // The pause moves by 1 ms per call: three calls with 100 waiting go from 10 to 9, 8 and 7,
    // then 1499 waiting leads on to 6, 5, 4 and 3, where it stops. 1499 is still just below the
    // count that drops the pause altogether.
    QTest::newRow("a backlog shortens the pause to 3 ms") << QList<int>{100, 100, 100, 1499, 1499, 1499, 1499, 1499}
                                                          << false << QList<int>{9, 8, 7, 6, 5, 4, 3, 3};
    // Two calls with a backlog shorten the pause to 8. With almost nothing waiting it climbs back
    // by 1 ms per call, to 9 and then 10.
    QTest::newRow("and it grows back") << QList<int>{1000, 1000, 1, 1} << false << QList<int>{9, 8, 9, 10};
}

void TestBoardController::livePacing()
{
    QFETCH(QList<int>, waiting);
    QFETCH(bool, catchUp);
    QFETCH(QList<int>, pauses);
    // One queue serves the whole row, because each pause starts from the one before it.
    Vpb::VyoCacheQueue queue(nullptr);
    QList<int> made;
    for (int count : waiting)
        made.append(queue.livePause(count, catchUp));
    QCOMPARE(made, pauses);
}

void TestBoardController::ownLiveStrokeComesAtOnce()
{
    Vpb::VyoCache cache;
    QueuedSignalSpy batches(&cache, &Vpb::VyoCache::sigRemoteCommand);
    QByteArrayList replayed;
    for (int index = 0; index < 3; ++index)
        replayed.append(stroke(Vpb::VyoXUuid(2, 0, 0, quint64(index + 1)), 2)->encodeScaled(1280, 720));
    QByteArrayList own{stroke(Vpb::VyoXUuid(9, 0, 0, 1), 0, {{1, 1}})->encodeScaled(1280, 720)};
    // The 9 passed here is the author of the last command, which sets it apart from the three
    // replayed ones by author 2.
    cache.addRemoteCmd2Cache(QStringLiteral("board"), replayed + own, true, 1280, 720, 9, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!batches.isEmpty(), TestSuite::guardMs(5000));
    int delivered = 0;
    // How the four commands are split into batches is not fixed, so the sum over all batches is
    // what counts. It starts from 0 at each poll, or batches seen earlier would be counted twice.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 delivered = 0;
                                 for (const auto &batch : batches)
                                     delivered += batch.at(0).value<QList<std::shared_ptr<Vpb::CommandBase>>>().size();
                                 return delivered == 4;
                             }()),
                             TestSuite::guardMs(5000));
}

void TestBoardController::producerNeverStalls()
{
    TestBoard board;
    QByteArrayList commands;
    // Encoded beforehand, so that the producer thread does nothing but hand over.
    for (int index = 0; index < 10000; ++index)
        commands.append(stroke(Vpb::VyoXUuid(2, 0, 0, quint64(index + 1)), 2)->encodeScaled(1280, 720));
    // Handing over only posts to the origin thread: a producer hands all of
    // it over while the GUI thread takes nothing, the cache's hand-over to
    // the board blocked meanwhile.
    QSemaphore done;
    // 100 chunks of 100 commands; the last one covers indexes 9900 to 9999.
    std::thread producer([&board, &commands, &done] {
        for (int chunk = 0; chunk < 100; ++chunk)
            board.controller().addRemoteCmd2Cache(QStringLiteral("board"), commands.mid(chunk * 100, 100), false,
                                                  1280, 720);
        done.release();
    });
    // Blocks this thread without running its event loop. A producer that needed anything from the
    // GUI thread could not finish during this time.
    const bool handedAlone = done.tryAcquire(1, TestSuite::guardMs(60000));
    // A producer that waits for the board gets its turn before the verdict.
    const bool finished =
        handedAlone || QTest::qWaitFor([&done] { return done.tryAcquire(); }, TestSuite::guardMs(60000));
    // Joined before the checks, because a failing check returns from the function, and destroying
    // a std::thread that is still joinable ends the program.
    producer.join();
    QVERIFY2(finished, "the producer did not finish while the GUI thread ran");
    QVERIFY2(handedAlone, "the producer waited for the GUI thread");
    // Keeps the board until its cache has gone over to live mode.
    QTRY_VERIFY_WITH_TIMEOUT(VyoControllerTestAccess::getCache(board.controller())->isLiveMode(),
        TestSuite::guardMs(5000));
}

// The board goes before its cache has handed everything over, at once or
// with a batch on the board: the cache's threads end with it.
void TestBoardController::boardGoesWhileCommandsFlow()
{
    // A thread's entry goes a moment after the wait for it has returned.
    QTRY_COMPARE_WITH_TIMEOUT(cacheThreadCount(), 0, TestSuite::guardMs(5000));
    for (const bool afterABatch : {false, true}) {
        // Held by pointer so that the board can be destroyed in the middle of the test, while its
        // cache still has work.
        auto board = std::make_unique<TestBoard>();
        // A thread takes its name once it runs.
        QTRY_COMPARE_WITH_TIMEOUT(cacheThreadCount(), 3, TestSuite::guardMs(5000));
        QSignalSpy handed(VyoControllerTestAccess::getCache(board->controller()), &Vpb::VyoCache::sigRemoteCommand);
        QByteArrayList commands;
        // The stages cycle through 0, 1 and 2 but each command has an id of its own, so the flow
        // is a mix of begins, moves without a begin and ends without one.
        for (int index = 0; index < 500; ++index)
            commands.append(stroke(Vpb::VyoXUuid(2, 0, 0, quint64(index + 1)), index % 3, {{1, 1}})
                                ->encodeScaled(1280, 720));
        board->controller().addRemoteCmd2Cache(QStringLiteral("board"), commands, true, 1280, 720);
        if (afterABatch)
            QTRY_VERIFY_WITH_TIMEOUT(!handed.isEmpty(), TestSuite::guardMs(5000));
        board.reset();
        // The count must fall from 3 back to 0. The next round relies on this too, as it expects
        // exactly the three threads of its own board.
        QTRY_COMPARE_WITH_TIMEOUT(cacheThreadCount(), 0, TestSuite::guardMs(5000));
    }
}

void TestBoardController::bulkReplay_data()
{
    QTest::addColumn<int>("commands");
    QTest::addColumn<bool>("barShown");
    // The bar appears from 500 commands on; the two rows sit on either side of that limit.
    QTest::newRow("499") << 499 << false;
    QTest::newRow("500") << 500 << true;
}

void TestBoardController::bulkReplay()
{
    QFETCH(int, commands);
    QFETCH(bool, barShown);
    TestBoard board;
    QByteArrayList stored;
    // One less than the row's number, since the end marker makes up the difference: the row "500"
    // stores 499 strokes.
    for (int index = 0; index < commands - 1; ++index)
        stored.append(stroke(Vpb::VyoXUuid(2, 0, 0, quint64(index + 1)), 2)->encodeScaled(1280, 720));
    // The stored commands and the end marker behind them: one replay of
    // that many.
    board.view().getBoardScene()->addRemoteData(QStringLiteral("board"), stored, false);
    board.view().getBoardScene()->startProcessEntryClassroom(true);
    // While the replay runs, the view neither repaints nor gives the user authority. Both must be
    // back once it is over, which the checks after the wait confirm.
    QCOMPARE(board.view().viewportUpdateMode(), QGraphicsView::NoViewportUpdate);
    QVERIFY(!board.view().getHasAuthority());
    QTRY_VERIFY_WITH_TIMEOUT(!board.controller().isEnteringClassroom(), TestSuite::guardMs(10000));
    // A bar once shown keeps its last value when it is hidden.
    QCOMPARE(board.view().getProgressBar()->value() >= 0, barShown);
    QCOMPARE(board.view().viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    QVERIFY(board.view().getHasAuthority());
    QVERIFY(!board.view().getProgressBar()->isVisibleTo(&board.view()));
}

// The clear flag has an effect only while the board is entering a classroom: ordinary commands are
// then passed over and global ones still run.
void TestBoardController::clearDuringReplayRunsGlobalsOnly()
{
    TestBoard board;
    board.controller().startProcessEntryClassroom(false);
    auto replayed = received(stroke(Vpb::VyoXUuid(2, 0, 0, 1), 0, {{5, 5}}), 0);
    auto global = std::make_shared<CountingCommand>(Vpb::VyoXUuid(2, 0, 0, 2));
    remote(board, {replayed}, true);
    QVERIFY(!board.item(kStroke));
    // The completion command gets through in spite of the flag. If it were passed over as well,
    // the board would never leave the entering state.
    remote(board, {Vpb::CommandBase::createCommand(QStringLiteral("board"), Vpb::CommandTypeEnterClassRoomComplete,
                                                   Vpb::VyoXUuid(0, 0, 0, 3))},
           true);
    QVERIFY(!board.controller().isEnteringClassroom());
    // The same command with the same flag is drawn now, which ties the filtering to the entering
    // state and not to the flag alone.
    remote(board, {replayed}, true);
    QVERIFY(board.item(kStroke));
}

void TestBoardController::services()
{
    TestBoard board;
    board.view().resize(1280, 720);
    // The widget as the controller reaches it; none on a board without one.
    Vpb::VyoGraphicsViewBase *widget = &board.view();
    QCOMPARE(board.controller().getView(), widget);
    QCOMPARE(board.controller().getViewPointer().data(), widget);
    const Vpb::VyoController bare;
    QVERIFY(!bare.getView());
    QVERIFY(bare.getViewPointer().isNull());
    // Puts a horizontal line from (100, 100) to (140, 100) on the board. Items placed with it lie
    // exactly on top of each other, so only their z value and lock tell them apart.
    auto place = [&](quint64 sequence, int z, quint32 lock) {
        auto *item = new Vpb::ItemDataTraceline(0, Vpb::VyoXUuid(3, 0, 0, sequence), z, 20, Qt::red, {});
        item->startPoint(TestBoard::sample({100, 100}));
        item->addPoints({TestBoard::sample({140, 100})});
        // Brings the item's geometry up to date with both points before the controller gets the
        // item.
        item->updateGeometry();
        item->setElementStatus(lock);
        board.controller().addItemData(item);
        return item;
    };
    place(1, 3, 0);
    Vpb::BaseItemData *top = place(2, 7, 0);
    // The middle of the lines, converted from scene to view coordinates, which is what the hit
    // test takes.
    const QPoint point = board.view().mapFromScene(QPointF(120, 100));
    QCOMPARE(board.controller().itemAtPoint(point, false), top);
    // A locked item is passed over unless the second argument asks for locked ones as well, so the
    // plain hit test now reaches the lower line with z value 3.
    top->setElementStatus(Vpb::BaseItemData::LockAll);
    QCOMPARE(board.controller().itemAtPoint(point, false)->getZValue(), 3);
    QCOMPARE(board.controller().itemAtPoint(point, true), top);
    // The search by rectangle finds both lines although the upper one is still locked.
    QCOMPARE(board.controller().itemsInRect(QRectF(90, 90, 60, 20), false).size(), 2);

    // Clears what adding the items may have left behind, so that the rectangle compared below is
    // the added one alone.
    board.controller().flushDirtyRect();
    board.view().setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    board.controller().addDirtyRect(QRectF(1, 2, 3, 4));
    // With viewport updates switched off a flush keeps the collected area, so nothing is lost
    // while painting is suspended. Once updates are back, the next flush empties it.
    board.controller().flushDirtyRect();
    QCOMPARE(board.controller().getDirtyRect(), QRectF(1, 2, 3, 4));
    board.view().setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    board.controller().flushDirtyRect();
    QVERIFY(board.controller().getDirtyRect().isNull());

    board.view().scale = 2.0;
    // At scale 2 the 10 by 10 size does not simply become 20 by 20: the controller arrives at 32
    // by 48.
    board.controller().setEraserParam(QSizeF(10, 10));
    QCOMPARE(board.controller().getEraserSize(), QSizeF(32, 48));
    struct Style
    {
        int style, width;
        QVector<qreal> dashes;
    };
    // Style 0 has no dashes. For style 1 the pattern depends on the width: 4 gives 9 and 12, 1
    // gives 4 and 4, and width 3 has no pattern and yields an empty list.
    for (const Style &row : {Style{0, 4, {}}, Style{1, 4, {9, 12}}, Style{1, 3, {}}, Style{1, 1, {4, 4}}})
        QCOMPARE(board.controller().getLineStyleData(row.style, row.width), row.dashes);
}

OCUVI_TEST_CLASS(TestBoardController)
#include "tst_boardcontroller.moc"
