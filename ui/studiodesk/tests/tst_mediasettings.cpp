// A media source's settings window (what it loads, mute and unmute, the typed
// volume, the loop pair, closing on deactivation) and the road of its values
// through the studio page's keeper into the scenario and to the playing
// channel, which a later switch to that source starts with; and the scene
// area's routing of the looks by source and by channel id.
#include "SettingsWindowHostTestAccess.h"
#include "MediaClips.h"
#include "SceneAreaTestAccess.h"
#include "SceneShowFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "SettingsDataManager.h"
#include "studiodesk/studiopage/SettingsWindowHost.h"
#include "capture/CMediaType.h"
#include "capture/CSaTrack.h"
#include "capture/QtAVBackPlayer.h"
#include "studiodesk/channelmanager/NewAVSettingWindow.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "vyocommonlib/widgets/CustomShadowCombox.h"
#include "vyocommonlib/widgets/HorizontalSlider.h"

#include <QtAV/AVClock.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Upper bound for the waits on a real player. The QTRY macros return as soon as the value matches,
// so a long limit costs time only when a test fails.
const int kMediaSettingsTimeoutMs = TestSuite::guardMs(20000);

// Builds a source with a fresh id, so two sources in one scene never share one. Every type other
// than Audio gets the Video file type, and that includes the Picture row of
// loadsWithoutAnnouncing; a test that needs a true picture source fills one in by hand.
SourceData mediaSource(int type, const QString &path, const QString &speed, int volume, bool loop)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = type;
    source.fileType = type == SourceType::Audio ? SupportedFileType::Audio : SupportedFileType::Video;
    source.description = path;
    source.avsettings.speed = speed;
    source.avsettings.volumn = volume;
    source.avsettings.loopPlay = loop;
    return source;
}

// The window's controls, found by object name. The pointers are borrowed: they dangle once the
// window is gone, so after a step that may close it a test looks only at m_window. A renamed
// control leaves a null pointer here, and the first use of it crashes.
struct WindowControls
{
    explicit WindowControls(NewAVSettingWindow &window)
        : mute(window.findChild<QPushButton *>(QStringLiteral("muteButton")))
        , slider(window.findChild<HorizontalSlider *>(QStringLiteral("volumeSlider")))
        , edit(window.findChild<QLineEdit *>(QStringLiteral("volumeEdit")))
        , speed(window.findChild<CustomShadowCombox *>(QStringLiteral("speedBox")))
        , once(window.findChild<QPushButton *>(QStringLiteral("noloopplayback")))
        , loop(window.findChild<QPushButton *>(QStringLiteral("loopplayback")))
    {
    }
    // Reads the item's data, not its visible text. With nothing selected the index is -1 and the
    // result is an empty string, which is what the "no media source" row expects.
    QString speedText() const { return speed->currentIndex() < 0 ? QString() : speed->itemData(speed->currentIndex()).toString(); }

    QPushButton *mute;
    HorizontalSlider *slider;
    QLineEdit *edit;
    CustomShadowCombox *speed;
    QPushButton *once;
    QPushButton *loop;
};

// The spies listen to the one shared CSaTrack instance, which can carry other events too, so only
// rows whose first argument is "MediaSetting" are counted.
int mediaSettingEvents(const QSignalSpy &events)
{
    int count = 0;
    for (const QList<QVariant> &event : events)
        count += event.at(0).toString() == QLatin1String("MediaSetting") ? 1 : 0;
    return count;
}

// Null both when there is no item and when the item's current source is not a CMediaType, so
// callers check the result before they touch the player.
CMediaType *playingMedia(vyoGraphicsRectItem *item)
{
    return item ? qobject_cast<CMediaType *>(item->currentSource().data()) : nullptr;
}

} // namespace

class TestMediaSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loadsWithoutAnnouncing_data();
    void loadsWithoutAnnouncing();
    void muteGivesTheVolumeBack_data();
    void muteGivesTheVolumeBack();
    void typedVolumes_data();
    void typedVolumes();
    void loopPairAnnouncesEveryClick();
    void closesWhenDeactivated();
    void valuesReachScenarioAndChannel();
    void switchStartsWithTheStoredValues();

private:
    // Adds a scene with one channel that holds the given sources and returns the scene's id. The
    // channel comes back through the second argument because the tests need its id to open the
    // window.
    QString addMediaScene(const QList<SourceData> &sources, ChannelData &channel);

    // Made on first need by addMediaScene, or earlier by a test that has to put a clip into its
    // folder. cleanup() drops it, so each data row starts with a new one.
    std::unique_ptr<SceneShowFixture> m_fixture;
    // A QPointer because the window can go away by itself when it loses activation; it then reads
    // null, and the delete in cleanup() does nothing.
    QPointer<NewAVSettingWindow> m_window;
};

// When this check fails, Qt Test skips the test functions of the class, so none of them writes
// settings to a store that is not isolated.
void TestMediaSettingsWindow::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

// Runs after every test function and every data row, failed ones included. The window goes before
// the fixture whose scene it was opened on. The remembered volume lives in a singleton, so it is
// set back to 0; otherwise the 70 left by a mute row could become the volume given back in a later
// one.
void TestMediaSettingsWindow::cleanup()
{
    delete m_window.data();
    SettingsDataManager::Instance()->setCurVolumeForAV(0);
    m_fixture.reset();
}

QString TestMediaSettingsWindow::addMediaScene(const QList<SourceData> &sources, ChannelData &channel)
{
    // A test that wrote a clip has already made the fixture and put a path in its folder into the
    // source. A second fixture here would replace the one that path belongs to.
    if (!m_fixture)
        m_fixture = std::make_unique<SceneShowFixture>();
    // pictureChannel supplies a filled-in channel; its sources are then replaced as a whole and
    // the first new one is selected. The list must not be empty, since first() needs an element,
    // and its order matters: the first source is the one the channel starts with.
    channel = SceneShowFixture::pictureChannel(m_fixture->picture(QStringLiteral("first.png"), Qt::red), 0);
    channel.sources = sources;
    channel.sourceSel = sources.first().sourceId;
    return m_fixture->addScene({channel});
}

// The first four columns are what the source stores, the other four what the controls must show
// for it.
void TestMediaSettingsWindow::loadsWithoutAnnouncing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<int>("shownVolume");
    QTest::addColumn<QString>("shownEdit");
    QTest::addColumn<QString>("shownSpeed");
    QTest::newRow("audio at 0, 1.5, loop") << int(SourceType::Audio) << "1.5" << 0 << true << true << 0 << "0" << "1.5";
    QTest::newRow("video at 70") << int(SourceType::Video) << "2.0" << 70 << false << false << 70 << "70" << "2.0";
    // A stored speed that is not in the list is shown as 0.5 and does not leave the box without a
    // selection.
    QTest::newRow("a speed none of the five") << int(SourceType::Video) << "3.0" << 50 << false << false << 50 << "50"
                                              << "0.5";
    // The volume is capped for both controls: 150 stored gives 100 on the slider and "100" in the
    // edit.
    QTest::newRow("a volume past 100") << int(SourceType::Audio) << "1.0" << 150 << false << false << 100 << "100"
                                       << "1.0";
    // For a picture nothing is loaded, so the stored 1.5, 0 and loop are ignored: the slider stays
    // at 50, the edit and the speed stay empty, and the mute button is unchecked in spite of the
    // volume 0.
    QTest::newRow("no media source") << int(SourceType::Picture) << "1.5" << 0 << true << false << 50 << "" << "";
}

void TestMediaSettingsWindow::loadsWithoutAnnouncing()
{
    QFETCH(int, type);
    QFETCH(QString, speed);
    QFETCH(int, volume);
    QFETCH(bool, loop);
    QFETCH(bool, muted);
    QFETCH(int, shownVolume);
    QFETCH(QString, shownEdit);
    QFETCH(QString, shownSpeed);
    ChannelData channel;
    const SourceData source = mediaSource(type, QStringLiteral("/none/clip.mp4"), speed, volume, loop);
    const QString sceneId = addMediaScene({source}, channel);
    // Set up before the window is built, so that an event reported from its constructor would be
    // counted as well.
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    m_window = new NewAVSettingWindow(sceneId, channel.channelId, source.sourceId);
    QSignalSpy announced(m_window.data(), &NewAVSettingWindow::signalAVSetttingChanged);
    WindowControls controls(*m_window);

    QCOMPARE(controls.mute->isChecked(), muted);
    QCOMPARE(controls.slider->value(), shownVolume);
    QCOMPARE(controls.edit->text(), shownEdit);
    QCOMPARE(controls.speedText(), shownSpeed);
    // The loop flag counts only for a media source. The picture row stores true and still expects
    // the "once" button to be the checked one.
    const bool shownLoop = type != SourceType::Picture && loop;
    QCOMPARE(controls.loop->isChecked(), shownLoop);
    QCOMPARE(controls.once->isChecked(), !shownLoop);
    QCOMPARE(mediaSettingEvents(events), 0);
    QCOMPARE(announced.count(), 0);
}

// Each row lists the volume expected after each click, so the length of the list is also the
// number of clicks.
void TestMediaSettingsWindow::muteGivesTheVolumeBack_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("remembered");
    QTest::addColumn<QList<int>>("clickedVolumes");   // after each click of the toggle
    // The first click mutes to 0, the second brings 70 back from the remembered value.
    QTest::newRow("muted at 70") << 70 << 0 << QList<int>{0, 70};
    QTest::newRow("stored 0, remembered 35") << 0 << 35 << QList<int>{35};
    // With neither a stored nor a remembered volume, unmuting falls back to 50.
    QTest::newRow("stored 0, nothing remembered") << 0 << 0 << QList<int>{50};
}

void TestMediaSettingsWindow::muteGivesTheVolumeBack()
{
    QFETCH(int, stored);
    QFETCH(int, remembered);
    QFETCH(QList<int>, clickedVolumes);
    // Set before the window exists, so the value is in place whether the window reads it when it
    // is built or on the click.
    SettingsDataManager::Instance()->setCurVolumeForAV(remembered);
    ChannelData channel;
    const SourceData source = mediaSource(SourceType::Video, QStringLiteral("/none/clip.mp4"), "1.0", stored, false);
    const QString sceneId = addMediaScene({source}, channel);
    m_window = new NewAVSettingWindow(sceneId, channel.channelId, source.sourceId);
    QSignalSpy announced(m_window.data(), &NewAVSettingWindow::signalAVSetttingChanged);
    WindowControls controls(*m_window);
    for (int volume : clickedVolumes) {
        controls.mute->click();
        QCOMPARE(controls.slider->value(), volume);
        QCOMPARE(controls.edit->text(), QString::number(volume));
        QCOMPARE(controls.mute->isChecked(), volume == 0);
        // Argument 4 of the signal is the volume; the order is scene id, channel id, source id,
        // speed, volume, loop.
        QCOMPARE(announced.last().at(4).toInt(), volume);
    }
    // Only a row that starts above 0 mutes first, and muting is what remembers the volume: for 70
    // the manager must hold 70 after the second click too. The rows stored at 0 only unmute, so
    // there is no such value to check.
    if (stored != 0)
        QCOMPARE(SettingsDataManager::Instance()->getCurVolumeForAV(), stored);
}

void TestMediaSettingsWindow::typedVolumes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("muted");
    QTest::newRow("0 mutes") << "0" << 0 << true;
    QTest::newRow("100") << "100" << 100 << false;
    // The third digit is refused while typing: "1" and "10" are accepted, "101" is not, so the
    // edit keeps 10 and that is the volume applied.
    QTest::newRow("101 cannot be typed") << "101" << 10 << false;
    // Clearing the edit is not a volume of 0: the slider stays at the stored 40 and the edit shows
    // 40 again.
    QTest::newRow("empty shows the slider again") << "" << 40 << false;
}

// Types through real key events, so that whatever limits the input of the edit takes part; setText
// would go round a validator.
void TestMediaSettingsWindow::typedVolumes()
{
    QFETCH(QString, typed);
    QFETCH(int, volume);
    QFETCH(bool, muted);
    ChannelData channel;
    const SourceData source = mediaSource(SourceType::Video, QStringLiteral("/none/clip.mp4"), "1.0", 40, false);
    const QString sceneId = addMediaScene({source}, channel);
    m_window = new NewAVSettingWindow(sceneId, channel.channelId, source.sourceId);
    m_window->show();
    m_window->activateWindow();
    // The edit can hold the keyboard focus only in an active window, and both the typing and the
    // loss of focus below depend on it.
    QVERIFY(QTest::qWaitForWindowActive(m_window.data()));
    QSignalSpy announced(m_window.data(), &NewAVSettingWindow::signalAVSetttingChanged);
    WindowControls controls(*m_window);
    controls.edit->setFocus();
    // Selecting all and pressing Backspace removes the stored "40", so the typed digits do not
    // join it. The empty row sends no further characters and goes straight to Return.
    controls.edit->selectAll();
    QTest::keyClick(controls.edit, Qt::Key_Backspace);
    QTest::keyClicks(controls.edit, typed);
    QTest::keyClick(controls.edit, Qt::Key_Return);
    // Leaving the edit after Return must not change the result: the checks below hold after both
    // ways of finishing the input.
    controls.edit->clearFocus();
    QCOMPARE(controls.slider->value(), volume);
    QCOMPARE(controls.edit->text(), QString::number(volume));
    QCOMPARE(controls.mute->isChecked(), muted);
    // Has to come before last(), which needs at least one recorded signal. The empty row announces
    // too, with the unchanged 40.
    QVERIFY(!announced.isEmpty());
    QCOMPARE(announced.last().at(4).toInt(), volume);
}

// The pair keeps one button checked; a click on the checked one still
// announces and reports.
void TestMediaSettingsWindow::loopPairAnnouncesEveryClick()
{
    ChannelData channel;
    const SourceData source = mediaSource(SourceType::Audio, QStringLiteral("/none/a.wav"), "1.2", 60, true);
    const QString sceneId = addMediaScene({source}, channel);
    m_window = new NewAVSettingWindow(sceneId, channel.channelId, source.sourceId);
    QSignalSpy announced(m_window.data(), &NewAVSettingWindow::signalAVSetttingChanged);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    WindowControls controls(*m_window);
    // The source is stored with loop on, so this clicks the button that is already checked. It
    // must stay checked and still announce once.
    controls.loop->click();
    QVERIFY(controls.loop->isChecked());
    QCOMPARE(announced.count(), 1);
    // Compares the whole row, which fixes the order of the signal's arguments; the speed and
    // volume come from the stored source, as neither was touched.
    QCOMPARE(announced.at(0), (QList<QVariant>{sceneId, channel.channelId, source.sourceId, "1.2", 60, true}));
    controls.once->click();
    QVERIFY(controls.once->isChecked());
    QVERIFY(!controls.loop->isChecked());
    QCOMPARE(announced.last().at(5).toBool(), false);
    // One report for each of the two clicks, the one on the checked button included.
    QCOMPARE(mediaSettingEvents(events), 2);
    const EVENTPARAMS report = events.last().at(1).value<EVENTPARAMS>();
    // The report names the mode that was just chosen: "stop" after the click on the "once" button.
    // The volume entry is read as a bool, and 60 counts as true.
    QCOMPARE(report.value(QStringLiteral("media_play")).toString(), QStringLiteral("stop"));
    QCOMPARE(report.value(QStringLiteral("media_speed")).toString(), QStringLiteral("1.2"));
    QCOMPARE(report.value(QStringLiteral("media_volume")).toBool(), true);
}

// Losing activation closes the window, unless its speed list is open.
void TestMediaSettingsWindow::closesWhenDeactivated()
{
    ChannelData channel;
    const SourceData source = mediaSource(SourceType::Video, QStringLiteral("/none/clip.mp4"), "1.0", 50, false);
    const QString sceneId = addMediaScene({source}, channel);
    m_window = new NewAVSettingWindow(sceneId, channel.channelId, source.sourceId);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.data()));
    WindowControls controls(*m_window);
    // Opens the list by calling the box's slot by name, with no need for a mouse position. The
    // name is looked up at run time: if the slot is renamed, the call does nothing and the wait
    // below fails.
    QMetaObject::invokeMethod(controls.speed, "slotHeaderClicked");
    QTRY_VERIFY(controls.speed->isPopupVisible());
    // The event is made by hand, so the result does not depend on how the desktop hands out
    // activation. sendEvent does not take ownership, so the same object serves for both sends.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(m_window.data(), &deactivate);
    QVERIFY(!m_window.isNull());
    controls.speed->hidePopup();
    QCoreApplication::sendEvent(m_window.data(), &deactivate);
    // Waited for, not checked at once, because the window may be deleted only when the event loop
    // runs again.
    QTRY_VERIFY(m_window.isNull());
}

// The keeper stores what the window announces (a repeat writes nothing
// again) and the playing channel takes it at once.
void TestMediaSettingsWindow::valuesReachScenarioAndChannel()
{
    // Made here and not by addMediaScene, since the clip has to lie in its folder before the
    // source with that path is built.
    m_fixture = std::make_unique<SceneShowFixture>();
    const QString path = m_fixture->folder() + QStringLiteral("/play.mp4");
    QVERIFY(MediaClips::writeColourVideo(path, QStringLiteral("blue"), 4));
    ChannelData channel;
    const SourceData source = mediaSource(SourceType::Video, path, "1.0", 50, false);
    const QString sceneId = addMediaScene({source}, channel);
    // Declared before the scene area, which is its child: locals are destroyed in reverse order,
    // so the child goes first and takes itself off the parent. The other way round the page would
    // delete an object on the stack.
    QWidget page;
    CSceneShowWidget sceneArea(&page);
    sceneArea.resize(640, 360);
    sceneArea.loadSceneInfoToShowByID(sceneId);
    // The host gets functions to ask for its partners, not the partners themselves. The first one
    // yields null here; the second leads to the scene area whose channel must take the new values.
    SettingsWindowHost host(&page, [] { return nullptr; }, [&sceneArea] { return &sceneArea; });
    QPoint at(200, 200);
    host.slotShowAVSettingWindow(sceneId, channel.channelId, source.sourceId, at);
    m_window = SettingsWindowHostTestAccess::avSettingWindow(host);
    QVERIFY(m_window);
    QCOMPARE(m_window->pos(), at);

    WindowControls controls(*m_window);
    // Index 3 is the speed 1.5, as the stored value below confirms.
    QMetaObject::invokeMethod(controls.speed, "slotCurrentIndexChanged", Q_ARG(int, 3));
    controls.loop->click();
    // Announces the same values a second time. The stored loop flag must remain true, so the click
    // may not act as a toggle.
    controls.loop->click();
    SourceData stored;
    // Read back from the scenario and not from the window, which proves that the values went
    // through the keeper. The volume was never touched and must still be 50.
    QVERIFY(EpisodeInfoManager::getInstance()->getSourceData(sceneId, channel.channelId, source.sourceId, stored));
    QCOMPARE(stored.avsettings.speed, QStringLiteral("1.5"));
    QCOMPARE(stored.avsettings.loopPlay, true);
    QCOMPARE(stored.avsettings.volumn, 50);

    CMediaType *media = playingMedia(SceneAreaTestAccess::currentItem(sceneArea)->canvas()->findChannelItemById(channel.channelId));
    QVERIFY(media);
    // In QtAV a repeat count of -1 means endless repeat. Both values are waited for, as the player
    // may take them a little later than the click.
    QTRY_COMPARE_WITH_TIMEOUT(media->getPlayer()->repeat(), -1, kMediaSettingsTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(media->getPlayer()->masterClock()->speed(), 1.5, kMediaSettingsTimeoutMs);
}

// A channel switched to a video later starts with the video's stored values.
void TestMediaSettingsWindow::switchStartsWithTheStoredValues()
{
    m_fixture = std::make_unique<SceneShowFixture>();
    const QString path = m_fixture->folder() + QStringLiteral("/later.mp4");
    QVERIFY(MediaClips::writeColourVideo(path, QStringLiteral("green"), 4));
    ChannelData channel;
    // Filled in by hand because mediaSource would give it the Video file type.
    SourceData picture;
    picture.sourceId = ScenarioIds::create();
    picture.type = SourceType::Picture;
    picture.fileType = SupportedFileType::Picture;
    picture.description = m_fixture->picture(QStringLiteral("start.png"), Qt::red);
    const SourceData video = mediaSource(SourceType::Video, path, "2.0", 30, true);
    // The picture comes first and is therefore the selected source; the video is only stored, with
    // values the channel has not yet used.
    const QString sceneId = addMediaScene({picture, video}, channel);
    CSceneShowWidget sceneArea;
    sceneArea.resize(640, 360);
    sceneArea.loadSceneInfoToShowByID(sceneId);
    // The next line reads the channel's current source without waiting, so the switch has to be
    // done by the time the emit returns.
    emit BridgeConnector::getInstance()->signalSourceChanged(sceneId, channel.channelId, video.sourceId, 0, -1);
    CMediaType *media = playingMedia(SceneAreaTestAccess::currentItem(sceneArea)->canvas()->findChannelItemById(channel.channelId));
    QVERIFY(media);
    QTRY_COMPARE_WITH_TIMEOUT(media->getPlayer()->repeat(), -1, kMediaSettingsTimeoutMs);
    // No settings window was opened in this test, so a speed of 2.0 can only come from the values
    // stored with the video.
    QTRY_COMPARE_WITH_TIMEOUT(media->getPlayer()->masterClock()->speed(), 2.0, kMediaSettingsTimeoutMs);
}

// The scene area passes each look row to the shown view's canvas: by source
// only while the channel shows that source, whatever scene id comes with it.
class TestSettingsRouting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lookRowsBySource_data();
    void lookRowsBySource();
};

void TestSettingsRouting::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

using RowEmitter = std::function<void(const QString &sceneId, const QString &channelId, const QString &sourceId)>;
// Lets a std::function travel in a test data column. It must stand at namespace scope and before
// the first addColumn with this type.
Q_DECLARE_METATYPE(RowEmitter)

void TestSettingsRouting::lookRowsBySource_data()
{
    QTest::addColumn<RowEmitter>("row");
    QTest::addColumn<bool>("ownSource");
    QTest::addColumn<bool>("ownScene");
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The hub pointer is captured by value: the lambda is copied into the data table and called
    // after this function has returned, when a reference to the local would be dead.
    const RowEmitter alpha = [hub](const QString &scene, const QString &channel, const QString &source) {
        emit hub->signalAlphaChangedByID(scene, channel, source, 40);
    };
    const RowEmitter mirror = [hub](const QString &scene, const QString &channel, const QString &source) {
        emit hub->signalMirrorByID(scene, channel, source, true);
    };
    QTest::newRow("alpha, its source") << alpha << true << true;
    QTest::newRow("alpha, another source") << alpha << false << true;
    // The scene id is wrong but the source is right, and the look still changes.
    QTest::newRow("alpha, another scene id") << alpha << true << false;
    QTest::newRow("mirror, its source") << mirror << true << true;
    QTest::newRow("mirror, another source") << mirror << false << true;
}

void TestSettingsRouting::lookRowsBySource()
{
    QFETCH(RowEmitter, row);
    QFETCH(bool, ownSource);
    QFETCH(bool, ownScene);
    SceneShowFixture fixture;
    const ChannelData channel = SceneShowFixture::pictureChannel(fixture.picture(QStringLiteral("r.png"), Qt::red), 0);
    const QString sceneId = fixture.addScene({channel});
    CSceneShowWidget sceneArea;
    sceneArea.resize(640, 360);
    sceneArea.loadSceneInfoToShowByID(sceneId);
    vyoGraphicsRectItem *item = SceneAreaTestAccess::currentItem(sceneArea)->canvas()->findChannelItemById(channel.channelId);
    QVERIFY(item);
    // A copy taken before the row is sent, so the later change cannot reach it.
    const _filter6_param before = item->look().params().record();
    row(ownScene ? sceneId : QStringLiteral("{another-scene}"), channel.channelId,
        ownSource ? channel.sourceSel : QStringLiteral("{another-source}"));
    const _filter6_param after = item->look().params().record();
    // Each row touches either the alpha or the mirror flag; testing both lets one body serve both
    // kinds.
    const bool changed = after.alpha != before.alpha || after.isMirrored != before.isMirrored;
    // Only the source decides. ownScene is left out of the expectation on purpose, which is how
    // the row with the foreign scene id proves that the id is not looked at.
    QCOMPARE(changed, ownSource);
}

OCUVI_TEST_CLASS(TestMediaSettingsWindow)
OCUVI_TEST_CLASS(TestSettingsRouting)
#include "tst_mediasettings.moc"
