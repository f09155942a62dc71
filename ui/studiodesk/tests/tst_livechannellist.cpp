/*
 * Drives the live channel list window through its own buttons and checks its size, its rows, the
 * push it starts and the requests it sends. Channels are written to a local service first,
 * openList then builds the window and waits until it has loaded, and the test clicks and reads the
 * result. No stream is really sent: the tests emit the signals of the recorder and of
 * BridgeConnector themselves and spy on what the window emits in return. Both are shared
 * singletons, so a push still running at the end of a test is ended with endPush before the window
 * is deleted.
 */
#include "LiveServiceFixture.h"
#include "MessageCapture.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/livestream/LiveChannelItemWidget.h"
#include "studiodesk/livestream/LiveChannelListWidget.h"
#include "studiodesk/livestream/LiveConfigWidget.h"
#include "studiodesk/livestream/ReAuthorizationTipWidget.h"
#include "studiodesk/recordmanager/recordVideoManager.h"

#include "SettingsDataManager.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every stored channel's key starts with this text, so the log test can search for the prefix and
// catch the key of any channel.
const char kLiveChannelListStreamKey[] = "sk-very-secret-";

// Makes a channel as the service stores it. The platform id goes in as a double, which is exact
// for whole numbers up to 2^53, so 4294967308 passes unchanged.
QJsonObject stored(const QString &id, bool on, qlonglong platformId = 1, const QString &rtmp = QStringLiteral("rtmp://push.example/live"))
{
    return {{QStringLiteral("channelId"), id},
            {QStringLiteral("name"), QStringLiteral("Channel ") + id},
            {QStringLiteral("roomLink"), QString()},
            {QStringLiteral("rtmp"), rtmp},
            {QStringLiteral("rtmpKey"), QLatin1String(kLiveChannelListStreamKey) + id},
            {QStringLiteral("status"), on ? 1 : 0},
            {QStringLiteral("platformId"), double(platformId)}};
}

// Ids count from zero: a count of 4 gives c0 to c3, all switched on or all off.
QJsonArray storedListInLiveChannelList(int count, bool on)
{
    QJsonArray channels;
    for (int i = 0; i < count; ++i)
        channels.append(stored(QStringLiteral("c%1").arg(i), on));
    return channels;
}

// Builds the window's own channel type directly, so the push list can be tested without a service
// or a window.
LiveChannelInfo line(const QString &id, const QString &rtmp, const QString &key, const QString &nickname = QString())
{
    LiveChannelInfo info;
    info.channelId = id;
    info.rtmp = rtmp;
    info.rtmpKey = key;
    info.auth.nickname = nickname;
    return info;
}

recordVideoManager *recorder()
{
    return recordVideoManager::getInstance();
}

} // namespace

class TestLiveChannelList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(settingsStoreIsIsolated());
        m_fixture = std::make_unique<LiveServiceFixture>(studioTestHome().path() + QStringLiteral("/list-service"));
        QVERIFY(m_fixture->isReady());
    }
    void cleanupTestCase() { m_fixture.reset(); }
    // Qt Test runs this before each test function and each data row, so scripts and counted
    // requests from one row do not leak into the next.
    void init() { QVERIFY(m_fixture->service().reset()); }

    void sizes_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<QSize>("size");
        // From one to four channels the height grows by 66 a row: 172 + 3 * 66 = 370. The fifth
        // adds just 49, less than a full row, so the list scrolls from there.
        QTest::newRow("one") << 1 << QSize(448, 172);
        QTest::newRow("four") << 4 << QSize(448, 370);
        QTest::newRow("five scroll") << 5 << QSize(448, 419);
    }

    void sizes()
    {
        QFETCH(int, channels);
        QFETCH(QSize, size);
        // The channels must be stored before the window is made, because it loads them without any
        // further call from the test.
        QVERIFY(m_fixture->writeChannels(storedListInLiveChannelList(channels, false)));
        QPointer<LiveChannelListWidget> list = openList();
        QVERIFY(list);
        QCOMPARE(list->size(), size);
        // Rows beyond the visible height must exist as well, so five channels give five row
        // widgets.
        QCOMPARE(list->findChildren<LiveChannelItemWidget *>().size(), channels);
        delete list;
    }

    // The list names the sound the push will carry, as the setting is when
    // the list shows.
    void saysWhichSoundGoesOut_data()
    {
        QTest::addColumn<bool>("systemAudio");
        QTest::newRow("the studio's own sound") << false;
        QTest::newRow("the whole desktop's sound") << true;
    }

    void saysWhichSoundGoesOut()
    {
        QFETCH(bool, systemAudio);
        SettingsDataManager *settings = SettingsDataManager::Instance();
        const bool stored = settings->isRecordBySystemAudio();
        // The window opens under the opposite setting, and the wanted one is set while it is
        // hidden. A label filled just once, at creation, would then show the wrong text.
        settings->setRecordBySystemAudio(!systemAudio);
        QVERIFY(m_fixture->writeChannels(storedListInLiveChannelList(1, false)));
        QPointer<LiveChannelListWidget> list = openList();
        QVERIFY(list);
        list->hide();
        settings->setRecordBySystemAudio(systemAudio);
        list->show();
        auto *line = list->findChild<QLabel *>(QStringLiteral("liveSoundLabel"));
        QVERIFY(line);
        const QString shown = line->text();
        const QString tip = line->toolTip();
        // Measures the text in the label's own font against the room inside its margins, so a
        // longer wording that would be cut off fails the test.
        const bool fits = line->fontMetrics().horizontalAdvance(shown) <= line->contentsRect().width();
        delete list;
        // The window is deleted and the user's setting put back before the comparisons, because a
        // failed QCOMPARE returns at once and would leave the changed setting to later tests.
        settings->setRecordBySystemAudio(stored);
        QCOMPARE(shown, SettingsDataManager::recordedSoundText(systemAudio, SettingsDataManager::SoundTextForm::Brief));
        QCOMPARE(tip, SettingsDataManager::recordedSoundText(systemAudio));
        QVERIFY2(fits, qPrintable(shown));
    }

    void emptyListClosesAndInvites()
    {
        QVERIFY(m_fixture->writeChannels({}));
        // The spy has to exist before the window, or an invitation sent early would be missed.
        QSignalSpy invite(BridgeConnector::getInstance(), &BridgeConnector::signalWillAddLivePlat);
        QPointer<LiveChannelListWidget> list = new LiveChannelListWidget;
        QVERIFY(invite.wait(20000));
        // QPointer turns null when its object is destroyed, so this waits for the window to delete
        // itself. The test must not delete it.
        QTRY_VERIFY(!list);
    }

    void pushList_data()
    {
        QTest::addColumn<QString>("rtmp");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("json");
        QTest::newRow("slash added") << "rtmp://a/live" << "k1" << "" << "[{\"channelid\":\"x\",\"password\":\"\",\"url\":\"rtmp://a/live/k1\",\"username\":\"\"}]";
        QTest::newRow("slash kept") << "rtmp://a/live/" << "k1" << "" << "[{\"channelid\":\"x\",\"password\":\"\",\"url\":\"rtmp://a/live/k1\",\"username\":\"\"}]";
        // Without a key the address stays as it is, with no slash added at its end.
        QTest::newRow("no key") << "rtmp://a/live" << "" << "" << "[{\"channelid\":\"x\",\"password\":\"\",\"url\":\"rtmp://a/live\",\"username\":\"\"}]";
        QTest::newRow("authorised account") << "rtmps://b/app" << "k2" << "Nick" << "[{\"channelid\":\"x\",\"password\":\"\",\"url\":\"rtmps://b/app/k2\",\"username\":\"Nick\"}]";
    }

    void pushList()
    {
        QFETCH(QString, rtmp);
        QFETCH(QString, key);
        QFETCH(QString, nickname);
        QFETCH(QString, json);
        QCOMPARE(LiveChannelListWidget::livePushList({line(QStringLiteral("x"), rtmp, key, nickname)}), json);
    }

    // Only switched-on rows go, in their order.
    void goLiveSendsSwitchedOnRows()
    {
        QVERIFY(m_fixture->writeChannels({stored(QStringLiteral("a"), true), stored(QStringLiteral("b"), false),
                                          stored(QStringLiteral("c"), true)}));
        QPointer<LiveChannelListWidget> list = openList();
        QSignalSpy start(BridgeConnector::getInstance(), &BridgeConnector::signalStartMultiLineStreaming);
        button(list, QStringLiteral("Go Live"))->click();
        // The count is read straight after the click with no wait, so the start signal has to be
        // sent from within the click itself.
        QCOMPARE(start.count(), 1);
        // The signal's first argument is the push list as JSON text, in the form that pushList
        // checks.
        const QJsonArray lines = QJsonDocument::fromJson(start.at(0).at(0).toString().toUtf8()).array();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).toObject().value(QStringLiteral("channelid")).toString(), QStringLiteral("a"));
        QCOMPARE(lines.at(1).toObject().value(QStringLiteral("channelid")).toString(), QStringLiteral("c"));
        // The row that was left out must not change its state when the others start.
        QCOMPARE(row(list, QStringLiteral("b"))->liveStatus(), int(LiveNotStarted));
        endPush(list);
        delete list;
    }

    void pushFollowsLines_data()
    {
        QTest::addColumn<QStringList>("reports");   // "+id" started, "-id" failed
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("stops");
        // One line that starts is enough to keep the push going, and the failure of the other
        // sends no stop.
        QTest::newRow("one starts, one fails") << QStringList{"+a", "-b"} << true << 0;
        // Once the last line has failed nothing is left to stream, so exactly one stop is
        // expected, not one for each line.
        QTest::newRow("both fail") << QStringList{"-a", "-b"} << false << 1;
        // A report for an id that is not in the push counts neither as a start nor as a failure,
        // so the window goes on waiting.
        QTest::newRow("unknown line ignored") << QStringList{"+zz"} << false << 0;
    }

    void pushFollowsLines()
    {
        QFETCH(QStringList, reports);
        QFETCH(bool, live);
        QFETCH(int, stops);
        QVERIFY(m_fixture->writeChannels({stored(QStringLiteral("a"), true), stored(QStringLiteral("b"), true)}));
        QPointer<LiveChannelListWidget> list = openList();
        // Needed for the checks below: isVisible is false for a child as long as its window is not
        // shown.
        list->show();
        QSignalSpy stop(BridgeConnector::getInstance(), &BridgeConnector::signalStopMultiLineStreaming);
        QSignalSpy living(list.data(), &LiveChannelListWidget::signalStartLiving);
        button(list, QStringLiteral("Go Live"))->click();
        QVERIFY(list->findChild<QWidget *>(QStringLiteral("waitingWidget"))->isVisible());
        // During a push the rows' switches are locked, so the set of lines cannot change under a
        // running stream.
        QVERIFY(!row(list, QStringLiteral("a"))->findChild<QCheckBox *>()->isEnabled());
        for (const QString &report : reports) {
            // The sign picks the signal and mid(1) takes it off, so "+a" reports that line "a" has
            // started.
            if (report.startsWith('+'))
                emit recorder()->signalLiveStarted(report.mid(1));
            else
                emit recorder()->signalLiveFailed(report.mid(1));
        }
        QCOMPARE(button(list, QStringLiteral("End Stream"))->isVisible(), live);
        QCOMPARE(stop.count(), stops);
        // The start of living is announced once when "a" starts. The filter finds one entry in the
        // first row and none in the other two, as "+zz" does not contain "+a".
        QCOMPARE(living.count(), reports.filter(QStringLiteral("+a")).size());
        if (stops == 1) {
            QVERIFY(!list->isPushing());
            QCOMPARE(row(list, QStringLiteral("a"))->liveStatus(), int(LiveError));
            QCOMPARE(row(list, QStringLiteral("b"))->liveStatus(), int(LiveError));
            QVERIFY(button(list, QStringLiteral("Go Live"))->isVisible());
        }
        // When both lines fail the push has already ended by itself, so there is nothing left to
        // end.
        if (list->isPushing())
            endPush(list);
        delete list;
    }

    void endStreamThenGoLiveAgain()
    {
        QVERIFY(m_fixture->writeChannels({stored(QStringLiteral("a"), true)}));
        QPointer<LiveChannelListWidget> list = openList();
        list->show();
        button(list, QStringLiteral("Go Live"))->click();
        emit recorder()->signalLiveStarted(QStringLiteral("a"));
        // Created after the start, so it counts nothing but the stop that End Stream sends.
        QSignalSpy stop(BridgeConnector::getInstance(), &BridgeConnector::signalStopMultiLineStreaming);
        button(list, QStringLiteral("End Stream"))->click();
        QCOMPARE(stop.count(), 1);
        QCOMPARE(row(list, QStringLiteral("a"))->liveStatus(), int(LiveNotStarted));
        QVERIFY(row(list, QStringLiteral("a"))->findChild<QCheckBox *>()->isEnabled());
        // The same window must be able to start again: the second click has to bring back the
        // waiting state, with nothing left over from the first push.
        button(list, QStringLiteral("Go Live"))->click();
        QVERIFY(list->isPushing());
        QVERIFY(list->findChild<QWidget *>(QStringLiteral("waitingWidget"))->isVisible());
        endPush(list);
        delete list;
    }

    void startFailureReturnsToIdle()
    {
        QVERIFY(m_fixture->writeChannels({stored(QStringLiteral("a"), true)}));
        QPointer<LiveChannelListWidget> list = openList();
        list->show();
        QSignalSpy stop(BridgeConnector::getInstance(), &BridgeConnector::signalStopMultiLineStreaming);
        button(list, QStringLiteral("Go Live"))->click();
        emit BridgeConnector::getInstance()->signalStartMultiLineStreamingFailed();
        QVERIFY(!list->isPushing());
        // The push never got going, so no stop may be sent, and the row goes back to not started
        // and does not show an error.
        QCOMPARE(stop.count(), 0);
        QVERIFY(button(list, QStringLiteral("Go Live"))->isVisible());
        QVERIFY(button(list, QStringLiteral("Go Live"))->isEnabled());
        QCOMPARE(row(list, QStringLiteral("a"))->liveStatus(), int(LiveNotStarted));
        delete list;
    }

    void closeDuringPushOnlyHides()
    {
        QVERIFY(m_fixture->writeChannels({stored(QStringLiteral("a"), true)}));
        QPointer<LiveChannelListWidget> list = openList();
        list->show();
        button(list, QStringLiteral("Go Live"))->click();
        list->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
        // Runs any deletion that is already queued. Without it the window could still look alive
        // here although closing it had called deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(list);
        QVERIFY(!list->isVisible());
        list->show();
        QVERIFY(list->isPushing());
        endPush(list);
        // With the push over, the same button really closes the window, and the pointer turns null
        // once the deletion has run.
        list->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
        QTRY_VERIFY(!list);
    }

    // Each answer acts on the channel of its own request.
    void overlappingModifyAndRemove()
    {
        QVERIFY(m_fixture->writeChannels({stored(QStringLiteral("a"), false), stored(QStringLiteral("b"), false)}));
        QPointer<LiveChannelListWidget> list = openList();
        QVERIFY(m_fixture->service().script(QStringLiteral("/api/v1/live/channel/modify/a"), 200,
                                            "{\"code\":0,\"msg\":\"ok\",\"data\":{\"isSuccess\":true}}", 400));
        row(list, QStringLiteral("a"))->findChild<QPushButton *>(QStringLiteral("editBtn"))->click();
        auto *form = list->findChild<LiveConfigWidget *>();
        QVERIFY(form);
        // The form's signals are emitted directly, one after the other, so the second request is
        // made before the test lets any answer in. The form was opened for "a" but the deletion
        // names "b": the id in the signal has to decide, not the row being edited.
        emit form->signalUpdateChannelInfo(QStringLiteral("a"), QStringLiteral("Renamed"), QString(),
                                           QStringLiteral("rtmp://new/live"), QStringLiteral("k"));
        emit form->signalDeleteChannel(QStringLiteral("b"));
        // The row counts as gone once it is hidden or deleted, because row() passes over hidden
        // ones.
        QTRY_VERIFY_WITH_TIMEOUT(!row(list, QStringLiteral("b")), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(row(list, QStringLiteral("a"))->channelInfo().name, QStringLiteral("Renamed"), 20000);
        // The two requests travel side by side: each is found by its channel.
        const QJsonArray modifiedA = m_fixture->requestsTo(QStringLiteral("/api/v1/live/channel/modify/a"));
        const QJsonArray removedB = m_fixture->requestsTo(QStringLiteral("/api/v1/live/channel/modify/b"));
        QCOMPARE(modifiedA.size(), 1);
        QCOMPARE(removedB.size(), 1);
        // Removing a channel is a modify request that carries a deleted mark, so it goes to the
        // same kind of path as a rename.
        QCOMPARE(removedB.at(0).toObject().value(QStringLiteral("body")).toString(), QStringLiteral("{\"deleted\":true}"));
        // The channel id is in the path and not in the body, and the argument passed empty has no
        // field there.
        QCOMPARE(modifiedA.at(0).toObject().value(QStringLiteral("body")).toString(),
                 QStringLiteral("{\"name\":\"Renamed\",\"rtmp\":\"rtmp://new/live\",\"rtmpKey\":\"k\"}"));
        delete list;
    }

    void reauthorisationCarriesWholeId()
    {
        // 4294967308 is 2^32 + 12. If any step between the stored channel and the signal kept just
        // 32 bits, the id would arrive as 12.
        QJsonObject expired = stored(QStringLiteral("x"), false, 4294967308LL);
        expired.insert(QStringLiteral("authExpired"), true);
        QVERIFY(m_fixture->writeChannels({expired}));
        QPointer<LiveChannelListWidget> list = openList();
        list->show();
        // Switching on a channel whose authorisation has expired must bring up the tip.
        row(list, QStringLiteral("x"))->findChild<QCheckBox *>()->click();
        QTRY_VERIFY_WITH_TIMEOUT(list->findChild<ReAuthorizationTipWidget *>(), 20000);
        QSignalSpy reauthorize(BridgeConnector::getInstance(), &BridgeConnector::signalReAuthorize);
        auto *tip = list->findChild<ReAuthorizationTipWidget *>();
        for (QPushButton *candidate : tip->findChildren<QPushButton *>()) {
            if (candidate->text() == QStringLiteral("Reconnect"))
                candidate->click();
        }
        QCOMPARE(reauthorize.count(), 1);
        QCOMPARE(reauthorize.at(0).at(0).toLongLong(), 4294967308LL);
        // The channel has not been switched on by asking for a new authorisation, so there is
        // still nothing to stream.
        QVERIFY(!button(list, QStringLiteral("Go Live"))->isEnabled());
        delete list;
    }

    // Over the whole road no stream key and no access token reaches the log.
    void logHoldsNoSecrets()
    {
        // Capturing starts before the window is made, so messages from loading the channels are
        // searched as well.
        MessageCapture capture;
        QVERIFY(m_fixture->writeChannels({stored(QStringLiteral("a"), true), stored(QStringLiteral("b"), false)}));
        QPointer<LiveChannelListWidget> list = openList();
        list->show();
        row(list, QStringLiteral("b"))->findChild<QCheckBox *>()->click();
        // Waits until the service has seen the request, so that what is logged on sending it is in
        // the capture before the next step.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestsTo(QStringLiteral("/api/v1/live/channel/modify/b")).size(), 1, 20000);
        row(list, QStringLiteral("a"))->findChild<QPushButton *>(QStringLiteral("editBtn"))->click();
        auto *form = list->findChild<LiveConfigWidget *>();
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestsTo(QStringLiteral("/api/v1/live/channel/detail/a")).size(), 1, 20000);
        form->close();
        button(list, QStringLiteral("Go Live"))->click();
        emit recorder()->signalLiveStarted(QStringLiteral("a"));
        endPush(list);
        delete list;
        const QString log = capture.joined();
        // Proves that the capture works and that the push was logged. Without this, an empty log
        // would pass the two checks below.
        QVERIFY(log.contains(QStringLiteral("live params is")));
        QVERIFY2(!log.contains(QLatin1String(kLiveChannelListStreamKey)), qPrintable(log));
        QVERIFY2(!log.contains(m_fixture->accessToken()), qPrintable(log));
    }

private:
    // Returns the window once it asks for its size to be adjusted, which the tests take as the
    // sign that its rows are there. After 20 seconds without that signal it deletes the window and
    // returns null. The caller owns the result.
    LiveChannelListWidget *openList()
    {
        auto *list = new LiveChannelListWidget;
        QSignalSpy ready(list, &LiveChannelListWidget::signalNeedAdjustSize);
        if (!ready.wait(20000)) {
            delete list;
            return nullptr;
        }
        return list;
    }
    // Finds a button by its exact text and returns the first match, or null if there is none. A
    // changed caption therefore breaks the tests that look for it.
    static QPushButton *button(QWidget *list, const QString &text)
    {
        for (QPushButton *candidate : list->findChildren<QPushButton *>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }
    // Skips hidden rows, so a removed row that still waits for its deletion is not found.
    static LiveChannelItemWidget *row(QWidget *list, const QString &id)
    {
        for (LiveChannelItemWidget *candidate : list->findChildren<LiveChannelItemWidget *>()) {
            if (candidate->channelId() == id && !candidate->isHidden())
                return candidate;
        }
        return nullptr;
    }
    // Ends a push by reporting that the start failed, which puts the window back to idle without a
    // stop signal. The cast is unchecked, so the widget passed in must be a LiveChannelListWidget.
    static void endPush(QWidget *list)
    {
        emit BridgeConnector::getInstance()->signalStartMultiLineStreamingFailed();
        QVERIFY(!static_cast<LiveChannelListWidget *>(list)->isPushing());
    }

    std::unique_ptr<LiveServiceFixture> m_fixture;
};

OCUVI_TEST_CLASS(TestLiveChannelList)
#include "tst_livechannellist.moc"
