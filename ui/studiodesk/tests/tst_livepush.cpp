/*
 * Drives live streaming through the studio page and checks what reaches the tool bar, the tracked
 * events, the log and the receiving end. One test class calls the session's living, stop and
 * failure slots directly, with no receiver; the other pushes to local receivers from a slot call,
 * the settings window or the channel list. The spies and log captures record from their
 * construction on, so where a test creates one relative to an action decides what its counts mean.
 * The controller, settings manager and bridge are shared by the tests and outlive each page, so
 * state left in them carries over to the next test.
 */
#include "LiveDialogFlowTestAccess.h"
#include "LiveServiceFixture.h"
#include "MainHandleUITestAccess.h"
#include "MessageCapture.h"
#include "QueuedSignalSpy.h"
#include "RecordPageFixture.h"
#include "TestSuite.h"

#include "capture/CSaTrack.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/livestream/LiveChannelListWidget.h"
#include "studiodesk/livestream/LiveEmbeddedBtn.h"
#include "studiodesk/livestream/livesetwidget/LiveSetWidget.h"
#include "studiodesk/studiopage/LiveDialogFlow.h"
#include "studiodesk/studiopage/LiveSession.h"
#include "platform/MemorySecretStore.h"
#include "studiodesk/livestream/LiveStreamingTipWid.h"
#include "studiodesk/livestream/NewLiveEnterBtn.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace RecorderTestKit;

namespace {

// The log checks search for this mark rather than a full key, so a key that was cut at its end
// would still be found.
const QString kKeyMark = QStringLiteral("streamkey-");   // every receiver's key has it

// The "ControlPanel" events tracked while the spy lives.
class LiveEvents
{
public:
    // Listens on the shared tracker, so events sent before construction are missing and those from
    // any page or session afterwards are included.
    LiveEvents() : m_spy(CSaTrack::CreateInstance(), &CSaTrack::trackSignal) {}
    // The properties of each event of that live operation, in order.
    QList<EVENTPARAMS> of(const QString &operation) const
    {
        // Filters the whole recording on each call and removes nothing, so a test can ask for the
        // same operation repeatedly and get the same events.
        QList<EVENTPARAMS> found;
        for (const QList<QVariant> &event : m_spy) {
            // The signal's second argument holds the event's properties; the operation name is the
            // value under "live_stream".
            const EVENTPARAMS params = event.at(1).value<EVENTPARAMS>();
            if (params.value(QStringLiteral("live_stream")).toString() == operation)
                found.append(params);
        }
        return found;
    }

private:
    QSignalSpy m_spy;
};

QString liveCaption(NewToolbar *bar)
{
    // Both lookups go by type or object name and are used without a null check, so renaming the
    // caption button makes the tests crash here rather than fail a comparison.
    return bar->findChild<NewLiveEnterBtn *>()->findChild<QPushButton *>(QStringLiteral("newtoolbarbtntext"))->text();
}

bool recordEnabled(NewToolbar *bar)
{
    return bar->getRecordBtn()->findChild<QPushButton *>(QStringLiteral("newrecordbtn"))->isEnabled();
}

QPushButton *buttonOf(QWidget *parent, const QString &text)
{
    for (QPushButton *candidate : parent->findChildren<QPushButton *>()) {
        // Several buttons can carry the same caption, so hidden ones are skipped. A button counts
        // as visible when its parents are shown too, which is why the list has to be open before
        // this is called.
        if (candidate->text() == text && candidate->isVisible())
            return candidate;
    }
    // Null means no visible button has that caption. Most callers click the result directly and so
    // rely on the list being in the expected state.
    return nullptr;
}

// A stored channel that pushes to the receiver: its server and its key.
QJsonObject channelTo(const QString &id, const QString &address)
{
    const int keyAt = address.lastIndexOf(QLatin1Char('/'));
    return LiveServiceFixture::storedChannel(id, address.left(keyAt), address.mid(keyAt + 1), true);
}

} // namespace

// The page's push state on its own: the stop's seconds and the failure
// road, with and without a tool bar.
class TestLivePushState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(settingsStoreIsIsolated()); }
    // Runs after each test and each data row, because the recording controller is shared and a
    // push flag left set would leak into the next one.
    void cleanup() { RecordControllerFixture::idle(); }

    void stopReportsWholeSeconds_data()
    {
        // Both rows lie one millisecond below a full second, so rounding to the nearest would give
        // 3 and 60 instead of the expected 2 and 59.
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("seconds");
        QTest::newRow("2999 ms") << 2999LL << "2";
        QTest::newRow("59999 ms") << 59999LL << "59";
    }

    void stopReportsWholeSeconds()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, seconds);
        // A session built from empty widgets has no tool bar to update, which leaves the event as
        // the thing to observe.
        LiveSession session(LiveSession::Widgets{});
        // Replaces the running clock with a fixed reading, so the result doesn't depend on how
        // long the test takes.
        session.setElapsedClock([elapsedMs] { return elapsedMs; });
        LiveEvents events;
        session.slotToStopLiveStream();
        // A failed comparison leaves the test, which keeps first() below from being called on an
        // empty list.
        QCOMPARE(events.of(QStringLiteral("stop_stream")).size(), 1);
        QCOMPARE(events.of(QStringLiteral("stop_stream")).first().value(QStringLiteral("stream_duration")).toString(),
                 seconds);
    }

    // Nothing runs, and there is no tool bar: the flags still go back.
    void failureWithoutToolBarResets()
    {
        LiveSession session(LiveSession::Widgets{});
        // Set by hand because no push was started; otherwise the flag would be false already and
        // the check after the failure would prove nothing.
        RecordControllerFixture::controller()->setIsInPushStreamingLogic(true);
        QSignalSpy state(&session, &LiveSession::pushStateChanged);
        QSignalSpy ended(&session, &LiveSession::pushEnded);
        LiveEvents events;
        session.slot_ExceptionForPushStream(QStringLiteral("lost"), 5);
        QVERIFY(!RecordControllerFixture::controller()->getIsInPushStreamingLogic());
        // Exactly one state change is expected and it must carry false, so listeners are told once
        // that pushing is over.
        QCOMPARE(state.count(), 1);
        QCOMPARE(state.at(0).at(0).toBool(), false);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(events.of(QStringLiteral("stream_error")).size(), 1);
    }

    // A failure after a channel went live: buttons and flags back, the
    // badge gone, and a size chosen meanwhile applied once.
    void failureAfterLiving()
    {
        RecordPageFixture fixture;
        LiveSession *session = MainHandleUITestAccess::liveSession(fixture.page());
        // Puts the session into the live state without a receiver: caption, badge and pushing flag
        // are all set by this slot's path.
        session->slotStartLiving();
        QCOMPARE(liveCaption(fixture.toolBar()), QStringLiteral("End Stream"));
        QVERIFY(!session->liveTip()->isHidden());
        QCOMPARE(session->liveTip()->geometry(), QRect(20, 20, 74, 30));
        // Disables the record button by hand, so finding it enabled later shows that the failure
        // path turned it back on.
        fixture.toolBar()->setRecordBtnEnableState(false);
        // A size chosen while live is held as pending instead of being applied at once, which the
        // next check confirms.
        fixture.session()->changeResolutionAndFps(RecordingFormat(RecordingFormat::Resolution::Hd720, RecordingFormat::FrameRate::Fps15));
        QVERIFY(RecordSessionTestAccess::isResolutionPending(*fixture.session()));
        // Starts after the size was chosen, so the count at the end covers what the two failures
        // cause and nothing earlier.
        MessageCapture log;
        session->slot_ExceptionForPushStream(QStringLiteral("lost"), 5);
        QCOMPARE(liveCaption(fixture.toolBar()), QStringLiteral("Go Live"));
        QVERIFY(recordEnabled(fixture.toolBar()));
        QVERIFY(!session->isPushing());
        QVERIFY(session->liveTip()->isHidden());
        QVERIFY(!RecordSessionTestAccess::isResolutionPending(*fixture.session()));
        // The second failure finds no pending size, so the apply message must still have been
        // logged once, not twice.
        session->slot_ExceptionForPushStream(QStringLiteral("lost"), 5);
        QCOMPARE(log.count(QStringLiteral("AAAAA---applyResolutionAndFps:")), 1);
    }
};

// Pushes from the running page to loopback receivers.
class TestLivePushRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(settingsStoreIsIsolated());
        // Built here rather than in a constructor so that a service that isn't ready fails the
        // class before any push is tried.
        m_service = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/push-service"));
        QVERIFY(m_service->isReady());
    }
    void cleanupTestCase() { m_service.reset(); }
    // Resets the service's contents before each test while the fixture itself stays;
    // cleanupTestCase, by contrast, destroys the fixture. Channels written by one test therefore
    // don't reach the next.
    void init() { QVERIFY(m_service->service().reset()); }

    // One stream address, reached by name: portrait 1080p pushes upright.
    void singlePushInPortrait()
    {
        const QString received = m_dir.filePath(QStringLiteral("single.flv"));
        RtmpReceiver receiver(received);
        QCOMPARE(receiver.start(), QString());
        RecordPageFixture fixture;
        SettingsDataManager::Instance()->setViewPortrait(true);
        SettingsDataManager::Instance()->setUserResolutionType(1);
        // Connected before the start so that a quick success can't be missed.
        QueuedSignalSpy success(RecordPageFixture::controller(), &recordVideoManager::signal_pushStreamSuccess);
        LiveEvents events;
        MessageCapture log;
        // The slot is called by name and runs directly, in this thread. The returned true means
        // that the slot was found and called, not that a push succeeded.
        QVERIFY(QMetaObject::invokeMethod(&fixture.page(), "slotToStartLiveStream", Q_ARG(QString, receiver.address())));
        LiveSession *session = MainHandleUITestAccess::liveSession(fixture.page());
        QCOMPARE(session->resolutionKey(), QStringLiteral("hd1080pv"));
        // The test doesn't run the event loop between the call and these checks, so they see the
        // connecting state before success is handled.
        QCOMPARE(liveCaption(fixture.toolBar()), QStringLiteral("Connecting..."));
        QVERIFY(!recordEnabled(fixture.toolBar()));
        QVERIFY(RecordPageFixture::controller()->getIsInPushStreamingLogic());
        QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kWaitMs);
        // Lets about a second of stream through before the stop, since the received file is probed
        // for its video size below.
        QTest::qWait(1000);
        QVERIFY(QMetaObject::invokeMethod(&fixture.page(), "slotToStopLiveStream"));
        // The receiver has to finish before its file is probed; reading earlier could find it
        // incomplete.
        QVERIFY(receiver.waitEnded());
        QCOMPARE(liveCaption(fixture.toolBar()), QStringLiteral("Go Live"));
        QVERIFY(recordEnabled(fixture.toolBar()));
        QVERIFY(!RecordPageFixture::controller()->getIsInPushStreamingLogic());
        const Probe probed = probe(received);
        QVERIFY(probed.ok);
        // Portrait swaps the sides of a 1920 by 1080 picture, so the width is 1080 and the height
        // 1920 in the file itself, not just in the page's settings.
        QCOMPARE(probed.video.value(QStringLiteral("width")).toInt(), 1080);
        QCOMPARE(probed.video.value(QStringLiteral("height")).toInt(), 1920);
        QCOMPARE(events.of(QStringLiteral("start_stream")).size(), 1);
        const QList<EVENTPARAMS> stops = events.of(QStringLiteral("stop_stream"));
        QCOMPARE(stops.size(), 1);
        QCOMPARE(stops.first().value(QStringLiteral("stream_server")).toString(),
                 QUrl(receiver.address()).authority());
        // The capture began before the start, so it covers the whole push. On failure the full log
        // is printed to show where the key appeared.
        QVERIFY2(!log.joined().contains(kKeyMark), qPrintable(log.joined()));
    }

    // The stream settings window with the page's slots connected: its
    // service's server and key make the push address, Stop from the live
    // look ends the push, and the key never reaches the log.
    void streamSettingsWindowPushes()
    {
        RtmpReceiver receiver(m_dir.filePath(QStringLiteral("settings.flv")));
        QCOMPARE(receiver.start(), QString());
        RecordPageFixture fixture;
        QTemporaryDir cache;
        // Declared before the window, which holds a pointer to it: locals are destroyed in reverse
        // order, so the store outlives the window.
        MemorySecretStore secrets;
        LiveSetWidget window(cache.path(), &secrets);
        // Connections made by name are resolved at run time. A renamed signal or slot still
        // compiles and would first show up here as a push that never starts.
        connect(&window, SIGNAL(sig_toStartStream(QString)), &fixture.page(), SLOT(slotToStartLiveStream(QString)));
        connect(&window, SIGNAL(sig_toStopStream()), &fixture.page(), SLOT(slotToStopLiveStream()));
        QueuedSignalSpy success(RecordPageFixture::controller(), &recordVideoManager::signal_pushStreamSuccess);
        MessageCapture log;
        window.show();
        const QString address = receiver.address();
        const int keyAt = address.lastIndexOf(QLatin1Char('/'));
        // The address is split at its last slash as in channelTo, and the window has to join the
        // two parts again into the receiver's address.
        window.findChild<QLineEdit *>(QStringLiteral("pushaddressedit"))->setText(address.left(keyAt));
        window.findChild<QLineEdit *>(QStringLiteral("secretkeyedit"))->setText(address.mid(keyAt + 1));
        auto *start = window.findChild<LiveEmbeddedBtn *>();
        start->click();
        QVERIFY(RecordPageFixture::controller()->getIsInPushStreamingLogic());
        // The test feeds the window its state by hand: this pair while the push is connecting, and
        // the opposite pair once success has arrived.
        window.setStreamingState(true, false);
        QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kWaitMs);
        window.setStreamingState(false, true);
        // Going live hides the window, so it is shown again before the stop.
        QVERIFY(start->isLiving() && !window.isVisible());
        window.show();
        // The same button that started the push now ends it, because the window is in its live
        // look.
        start->click();
        QVERIFY(receiver.waitEnded());
        QVERIFY(!RecordPageFixture::controller()->getIsInPushStreamingLogic());
        QVERIFY2(!log.joined().contains(kKeyMark), qPrintable(log.joined()));
    }

    // The team's channels through the list: connecting, live with the
    // badge, a repeat that changes nothing, "End Stream" and the size held
    // back meanwhile.
    void goLiveAndEndStream()
    {
        RtmpReceiver first(m_dir.filePath(QStringLiteral("first.flv")));
        RtmpReceiver second(m_dir.filePath(QStringLiteral("second.flv")));
        QCOMPARE(first.start(), QString());
        QCOMPARE(second.start(), QString());
        // The two channels lead to separate receivers, so one click on "Go Live" has to push to
        // both.
        QVERIFY(m_service->writeChannels({channelTo(QStringLiteral("a"), first.address()),
                                          channelTo(QStringLiteral("b"), second.address())}));
        RecordPageFixture fixture;
        LiveSession *session = MainHandleUITestAccess::liveSession(fixture.page());
        // With the clock fixed at 59999 ms, the stop event must report 59 seconds however long the
        // push really takes.
        session->setElapsedClock([] { return qint64(59999); });
        LiveEvents events;
        MessageCapture log;
        LiveChannelListWidget *list = openList(fixture);
        QVERIFY(list);
        buttonOf(list, QStringLiteral("Go Live"))->click();
        QCOMPARE(liveCaption(fixture.toolBar()), QStringLiteral("Connecting..."));
        QVERIFY(!recordEnabled(fixture.toolBar()));
        // The badge doesn't exist yet while connecting; it is created on going live.
        QVERIFY(!session->liveTip());
        QTRY_COMPARE_WITH_TIMEOUT(liveCaption(fixture.toolBar()), QStringLiteral("End Stream"), kWaitMs);
        LiveStreamingTipWid *badge = session->liveTip();
        QVERIFY(badge && badge->isVisible());
        QCOMPARE(badge->parentWidget(), fixture.page().findChild<CSceneShowWidget *>());
        // Repeats the list's living signal by hand. The badge must stay the same object, as a
        // second one would cover or leak the first.
        emit list->signalStartLiving();
        QCOMPARE(session->liveTip(), badge);
        QCOMPARE(liveCaption(fixture.toolBar()), QStringLiteral("End Stream"));
        fixture.session()->changeResolutionAndFps(RecordingFormat(RecordingFormat::Resolution::Hd720, RecordingFormat::FrameRate::Fps15));
        QVERIFY(RecordSessionTestAccess::isResolutionPending(*fixture.session()));

        // Searches the list, not the tool bar, which shows the same caption at this point.
        buttonOf(list, QStringLiteral("End Stream"))->click();
        QVERIFY(first.waitEnded());
        QVERIFY(second.waitEnded());
        QCOMPARE(liveCaption(fixture.toolBar()), QStringLiteral("Go Live"));
        QVERIFY(recordEnabled(fixture.toolBar()));
        // The pointer taken while live is used again here, so ending the stream must hide the
        // badge and not delete it.
        QVERIFY(!badge->isVisible());
        QVERIFY(!session->isPushing());
        QVERIFY(!RecordSessionTestAccess::isResolutionPending(*fixture.session()));
        QCOMPARE(log.count(QStringLiteral("AAAAA---applyResolutionAndFps:")), 1);
        const QList<EVENTPARAMS> stops = events.of(QStringLiteral("stop_stream"));
        // Two channels were pushed, yet the session reports a single stop, because the event
        // belongs to the stream as a whole and not to each receiver.
        QCOMPARE(stops.size(), 1);
        QCOMPARE(stops.first().value(QStringLiteral("stream_duration")).toString(), QStringLiteral("59"));
        QVERIFY2(!log.joined().contains(kKeyMark), qPrintable(log.joined()));
    }

    // A user signing in without a team works in the personal account: the
    // list is that account's, and "Go Live" with its one channel pushes.
    void goLiveWithoutAStoredTeam()
    {
        RtmpReceiver receiver(m_dir.filePath(QStringLiteral("personal.flv")));
        QCOMPARE(receiver.start(), QString());
        // The channels are stored under id "0", the same id that the page is expected to select
        // below.
        QVERIFY(m_service->writeChannels({channelTo(QStringLiteral("p"), receiver.address())},
                                         QStringLiteral("0")));
        // The stored team is emptied before the page exists, since the page picks the account
        // while it is being built.
        SettingsDataManager::Instance()->setCurrentTeam(QString());
        // Must exist before the page, or the one change signalled during construction would go
        // uncounted.
        QSignalSpy teamInfo(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamInfoChanged);
        RecordPageFixture fixture;
        QCOMPARE(SettingsDataManager::Instance()->getCurrentTeamId(), QStringLiteral("0"));
        QCOMPARE(teamInfo.count(), 1);
        LiveChannelListWidget *list = openList(fixture);
        QVERIFY(list);
        buttonOf(list, QStringLiteral("Go Live"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(liveCaption(fixture.toolBar()), QStringLiteral("End Stream"), kWaitMs);
        buttonOf(list, QStringLiteral("End Stream"))->click();
        QVERIFY(receiver.waitEnded());
        QVERIFY(probe(m_dir.filePath(QStringLiteral("personal.flv"))).ok);
        // The settings outlive this page, so the usual team is put back for the tests that follow.
        SettingsDataManager::Instance()->setCurrentTeam(QLatin1String(LiveServiceFixture::Team));
    }

    // The audio environment refuses: nothing changes, and the list that
    // asked is back to idle.
    void refusedStartReturnsListToIdle()
    {
        // No receiver is started, as the refusal comes before any push to this address.
        QVERIFY(m_service->writeChannels({channelTo(QStringLiteral("a"), QStringLiteral("rtmp://127.0.0.1:9/live/streamkey-9"))}));
        RecordPageFixture fixture;
        LiveSession *session = MainHandleUITestAccess::liveSession(fixture.page());
        // Replaces the session's audio check with one that refuses, and has to be set before the
        // click that starts the push.
        session->setAudioCheck([] { return false; });
        LiveChannelListWidget *list = openList(fixture);
        QVERIFY(list);
        LiveEvents events;
        MessageCapture log;
        QSignalSpy failed(BridgeConnector::getInstance(), &BridgeConnector::signalStartMultiLineStreamingFailed);
        buttonOf(list, QStringLiteral("Go Live"))->click();
        // Checked straight after the click without waiting, so the refusal has to be reported
        // within the click itself.
        QCOMPARE(failed.count(), 1);
        QVERIFY(!list->isPushing());
        QVERIFY(buttonOf(list, QStringLiteral("Go Live")));
        QVERIFY(!session->isPushing());
        QVERIFY(!RecordPageFixture::controller()->getIsInPushStreamingLogic());
        QCOMPARE(liveCaption(fixture.toolBar()), QStringLiteral("Go Live"));
        QCOMPARE(events.of(QStringLiteral("start_stream")).size(), 0);
        // An accepted start sets this key, such as hd1080pv for portrait 1080p; empty means the
        // start stopped before choosing a size.
        QVERIFY(session->resolutionKey().isEmpty());
        // Shows that the request did reach the audio check, so the idle state above comes from the
        // refusal and not from a click that did nothing.
        QCOMPARE(log.count(QStringLiteral("recordVideoManager::slotToStartLiveStream--bIsEnvironmentOK:")), 1);
    }

    // The live button while the list exists and nothing is pushed.
    void liveButtonLeavesAnIdleList()
    {
        QVERIFY(m_service->writeChannels({channelTo(QStringLiteral("a"), QStringLiteral("rtmp://127.0.0.1:9/live/streamkey-9"))}));
        RecordPageFixture fixture;
        LiveChannelListWidget *list = openList(fixture);
        QVERIFY(list);
        // Taken before the second press, so that a list moved or placed anew by it would be
        // noticed.
        const QPoint where = list->pos();
        MessageCapture log;
        // openList already pressed the live button once; this second press must keep the same list
        // object at the same place.
        fixture.page().slotLiveEnterBtnClicked();
        QCOMPARE(LiveDialogFlowTestAccess::channelList(*MainHandleUITestAccess::liveDialogs(fixture.page())), list);
        QCOMPARE(list->pos(), where);
        QCOMPARE(log.count(QStringLiteral("LIVELIVE===the live channel is not nullptr, but it is not living")), 1);
    }

private:
    // The live button of the page's tool bar; the list once it is shown.
    static LiveChannelListWidget *openList(RecordPageFixture &fixture)
    {
        // The page comes first, because a list inside a page that isn't shown would not count as
        // visible.
        fixture.page().show();
        fixture.toolBar()->findChild<NewLiveEnterBtn *>()->findChild<QPushButton *>(QStringLiteral("liveenterbtn"))->click();
        LiveDialogFlow *flow = MainHandleUITestAccess::liveDialogs(fixture.page());
        // Asks the flow for the list on every poll instead of keeping a pointer, as the list may
        // not exist until some time after the click.
        const auto shown = [flow] {
            LiveChannelListWidget *list = LiveDialogFlowTestAccess::channelList(*flow);
            return list && list->isVisible();
        };
        // Runs the event loop until the list is visible. A timeout gives null, which callers check
        // themselves, since a failed QVERIFY in a helper would leave the helper and not the test.
        if (!QTest::qWaitFor(shown, kWaitMs))
            return nullptr;
        return LiveDialogFlowTestAccess::channelList(*flow);
    }

    std::unique_ptr<LiveServiceFixture> m_service;
    // Shared by the tests of this class, so each receiver needs its own file name; the directory
    // is removed together with the test object.
    QTemporaryDir m_dir;
};

// Both classes use Q_OBJECT inside a .cpp file, so the generated moc code is included below, after
// their definitions.
OCUVI_TEST_CLASS(TestLivePushState)
OCUVI_TEST_CLASS(TestLivePushRoad)
#include "tst_livepush.moc"
