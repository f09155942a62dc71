/*
 * Drives a real storyboard coordinator through Qt test cases: opening, saving and syncing drafts,
 * narration requests, voice previews and the preparation of an automatic recording. The speech
 * client is replaced by a gateway that notes calls and answers when a test tells it to, and a
 * timer answers the modal dialogs that would otherwise block. A typical test makes a scene, opens
 * the editor on it, calls a slot or emits a signal, then checks the window, the files in the
 * store, the gateway's notes and the captured trace lines. init() builds host, gateway and
 * coordinator anew, while scene model and settings are shared singletons, so changed settings are
 * put back. Teardown order matters, because the coordinator's worker thread may still write files
 * after the coordinator is gone.
 */
#include "studiodesk/storyboard/CurrentAutoRecordPreparationDialog.h"
#include "studiodesk/storyboard/CurrentAutoRecordPreparationWorker.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentNarrationPlayer.h"
#include "studiodesk/storyboard/CurrentSceneSourceSelectorDialog.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCompiler.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"
#include "studiodesk/storyboard/tests/StoryboardCoordinatorTestAccess.h"
#include "studiodesk/storyboard/tests/StoryboardWindowTestAccess.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardJson.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardMessages.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/storyboard/CurrentSceneVoicePreviewPlayer.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "studiodesk/storyboard/tests/StoryboardSamples.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The speech client seen from the coordinator: every call is written down,
// answers are given by the test.
class ScriptedGateway : public CurrentSceneTtsGateway
{
public:
    // Keeps the latest id alone, so answerVoices() replies to the most recent voice request and a
    // test can compare that id with a later cancellation.
    void requestVoices(const QString &requestId) override
    {
        calls << QStringLiteral("voices");
        voicesId = requestId;
    }
    // Requests stay in the list after they are answered or cancelled, in the order they were sent.
    // That lets a test reply late to a request the coordinator has already given up.
    void synthesize(const CurrentSceneTtsSynthesisRequest &request) override
    {
        calls << QStringLiteral("synth:") + request.text;
        requests << request;
    }
    void cancel(const QString &requestId) override
    {
        // The failure is emitted inside cancel() itself, so the coordinator gets it while it is
        // still busy cancelling. cancellationsAndStaleAnswers() relies on this: the report must
        // find the request no longer pending and must not mark the row as failed.
        calls << QStringLiteral("cancel:") + requestId;
        emit requestFailed(requestId, QStringLiteral("TTS_CLIENT_CANCELLED"), 0);
    }
    void answerVoices(const QList<CurrentSceneTtsVoice> &voices) { emit voicesSucceeded(voicesId, voices); }
    // The voice is passed apart from the request so that a test can answer with a voice other than
    // the one asked for, and empty audio can stand for an unusable answer.
    void answer(const CurrentSceneTtsSynthesisRequest &request, const QString &voiceId, const QByteArray &audio)
    {
        CurrentSceneTtsSynthesisResponse response{request.requestId, QStringLiteral("task"), voiceId, audio, {}};
        emit synthesisSucceeded(response);
    }
    QStringList calls;
    QString voicesId;
    QList<CurrentSceneTtsSynthesisRequest> requests;
};

// Id v1 gives the name V1 and a preview file v1.mp3, so two voices differ in address as well as in
// id. The preview test needs that to tell a listed address from a foreign one.
CurrentSceneTtsVoice voice(const QString &id, const QString &url = QString())
{
    CurrentSceneTtsVoice v;
    v.voiceId = id;
    v.name = id.toUpper();
    v.previewUrl = QUrl(url.isEmpty() ? QStringLiteral("http://127.0.0.1:9/%1.mp3").arg(id) : url);
    return v;
}

// Answers the modal dialogs the coordinator runs: clicks the button with the
// given text, and keeps every dialog's label texts.
class DialogAnswerer : public QObject
{
public:
    // Must exist before the call that opens the dialog: a modal dialog blocks its caller, but its
    // own event loop still fires this timer, and that is where the answer is given. The polling
    // stops when the object goes out of scope.
    explicit DialogAnswerer(const QString &button) : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start(20);
    }
    // One entry per dialog, its label texts joined by a bar. The size therefore tells how many
    // questions were asked, which several tests check.
    QStringList seen;

private:
    void answer()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A dialog can still be up at the next tick, 20 ms later. Without the list of answered
        // ones it would be recorded twice and the counts taken from seen would be wrong.
        if (!dialog || !dialog->isVisible() || m_answered.contains(dialog))
            return;
        m_answered << dialog;
        QStringList texts;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        // Noted before the click, because the click may close or destroy the dialog together with
        // its labels.
        seen << texts.join(QLatin1Char('|'));
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            // The text must match exactly, including case, and a hidden button is passed over.
            if (button->text() == m_button && button->isVisible()) {
                button->click();
                return;
            }
        }
        // No button carries the wanted text: the dialog is dismissed anyway, so that the blocked
        // caller returns and the test fails on its checks instead of hanging.
        dialog->reject();
    }
    QString m_button;
    QTimer m_timer;
    // Guarded pointers, since dialogs die while this object lives on. A dead entry turns null, so
    // a new dialog created at the same address is not mistaken for one already answered.
    QList<QPointer<QDialog>> m_answered;
};

// The id doubles as the name, which lets the picker test compare a tile's accessible name directly
// with a source id.
SourceData mediaSource(const QString &id, int type, const QString &path = QString())
{
    SourceData data;
    data.sourceId = id;
    data.type = type;
    data.name = id;
    data.description = path;
    data.avsettings.speed = QStringLiteral("1.0");
    return data;
}

// A visible area whose id is also its name. An empty sourceSel means that no source is selected;
// otherwise it holds the id of one of the sources, as with the deck and clip areas below.
ChannelData contentArea(const QString &id, int type, const QString &sourceSel, const QList<SourceData> &sources)
{
    ChannelData channel;
    channel.channelId = id;
    channel.name = id;
    channel.type = type;
    channel.visible = true;
    channel.sourceSel = sourceSel;
    channel.sources = sources;
    return channel;
}

// Returns a reference into the row, so callers edit the row in place through it. An id the row
// lacks yields one static state shared by such lookups, so pass an area the row has when writing.
CurrentSceneStoryboardChannelState &stateOf(CurrentSceneStoryboardRow &row, const QString &channelId)
{
    for (CurrentSceneStoryboardChannelState &state : row.channelStates) {
        if (state.channelId == channelId)
            return state;
    }
    static CurrentSceneStoryboardChannelState none;
    return none;
}

// A row of a fixed length, nothing shown: it compiles in any scene.
void makeManual(CurrentSceneStoryboardRow &row)
{
    row.durationMode = CurrentSceneStoryboardDurationMode::Manual;
    row.durationMs = 3000;
    // Leaves the optional without a value, which is not the same as a pause of zero.
    row.postPauseMs.reset();
}

int rowIndex(const CurrentSceneStoryboardDocument &document, const QString &rowId)
{
    for (int r = 0; r < document.rows.size(); ++r) {
        if (document.rows.at(r).rowId == rowId)
            return r;
    }
    return -1;
}

} // namespace

// QtTest finds the private slots through the meta-object and runs init() and cleanup() around each
// data row as well as around each plain test. A slot ending in _data fills the table for the test
// of the same name.
class TestStoryboardFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensOnTheCurrentSceneAndRaisesAVisibleEditor();
    void sceneWithoutAreasShowsTheNotice();
    void draftOrCompilingScriptOrStartingRow_data();
    void draftOrCompilingScriptOrStartingRow();
    void legacyDraftGainsTheBackgroundAtOnce();
    void damagedDraftIsToldKeptAsideAndKeepsItsNarration();
    void vanishedSourceIsHiddenAndReported();
    void changedAreasAskToSync_data();
    void changedAreasAskToSync();
    void removedUsedAreaAsksBeforeSync_data();
    void removedUsedAreaAsksBeforeSync();
    void sourceSelectorSetsTheRowsSource_data();
    void sourceSelectorSetsTheRowsSource();
    void segmentNames_data();
    void segmentNames();
    void sceneSwitchSavesClosesAndReopens();

    void narrationRequestChecks_data();
    void narrationRequestChecks();
    void twoRequestsAtATime();
    void cancellationsAndStaleAnswers();
    void cancelAllCountsVoiceListFirst();
    void subtitleRounding_data();
    void subtitleRounding();

    void voicePreviewToggleAndReplace();

    void startRejectsASecondClick();
    void watchdogEndsOnlyASilentPreparation();
    void releaseDuringTheJobIgnoresItsResult();
    void teamChangeEndsARunInPreparation_data();
    void teamChangeEndsARunInPreparation();
    void destroyedWhilePreparing();
    void changedOutputOrIdentityEndsTheRun_data();
    void changedOutputOrIdentityEndsTheRun();
    void compileCodesToText_data();
    void compileCodesToText();
    void staleRunCallsChangeNothing();
    void analyticsProperties();

private:
    // A new current scene with these areas; the coordinator opened on it.
    QString makeScene(const QList<ChannelData> &areas);
    // Without an argument, questions asked while opening are answered with the button that
    // postpones them.
    void open(const QString &button = QString());
    // Needs an open editor. With no rows it gives an empty id, as value() falls back to a default
    // row.
    QString firstRowId() const { return m_coordinator->editorWindow()->document().rows.value(0).rowId; }
    void giveVoices(const QList<CurrentSceneTtsVoice> &voices);
    // Opens the editor on a two-area scene with voices v1 and v2 listed.
    void openWithVoices();
    // Starts a run from the open editor and waits until its job is queued.
    QString startRun();
    // Built anew for each call on the coordinator's own folder, so that a check reads what was
    // saved and not what the editor holds in memory.
    CurrentSceneStoryboardStore store() const
    {
        return CurrentSceneStoryboardStore(CurrentSceneStoryboardCoordinator::storyboardRootPath());
    }

    // Lives from initTestCase() to cleanupTestCase(); the members below are replaced for each
    // test.
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<QWidget> m_host;
    // Owned here, while the coordinator is merely given the pointer. Declared before the
    // coordinator, it is destroyed after it if the fixture goes away without cleanup().
    std::unique_ptr<ScriptedGateway> m_gateway;
    std::unique_ptr<CurrentSceneStoryboardCoordinator> m_coordinator;
    // The scene made last, which need not be the current one: sceneSwitchSavesClosesAndReopens()
    // makes two and goes back to the first.
    QString m_sceneId;
};

void TestStoryboardFlow::initTestCase()
{
    m_home = std::make_unique<TempHome>();
    // A failure in initTestCase() makes QtTest skip the test functions, so none of them runs
    // without a valid home.
    QVERIFY(m_home->isValid());
}

void TestStoryboardFlow::cleanupTestCase()
{
    m_home.reset();
}

void TestStoryboardFlow::init()
{
    // Reset before the coordinator is built, so that each test starts under the same identity even
    // if an earlier one failed before putting its team back.
    SettingsDataManager::Instance()->setCurrentTeam(QString());
    m_host = std::make_unique<QWidget>();
    m_host->resize(800, 600);
    m_gateway = std::make_unique<ScriptedGateway>();
    m_coordinator = std::make_unique<CurrentSceneStoryboardCoordinator>(m_host.get(), nullptr);
    m_coordinator->setTtsGateway(m_gateway.get());
}

void TestStoryboardFlow::cleanup()
{
    // Notices still shown close first, and go before their window does.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget) && widget->isVisible())
            widget->close();
    }
    // deleteLater() just posts an event, which would otherwise wait for an event loop. Delivering
    // it here destroys the closed notices now, before the window they may belong to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Harmless when no editor was opened, as deleting null does nothing. The coordinator itself
    // must exist, though, which is why tests that destroy it build another before they end.
    delete m_coordinator->editorWindow();
    // The worker's last clean-up writes into the home: it ends before the home goes.
    const QPointer<QThread> worker = m_coordinator->findChild<QThread *>();
    m_coordinator.reset();
    // The thread object may outlive the coordinator for a while. The guarded pointer turns null
    // when the thread object is destroyed, and only then is it time to remove the files.
    QTRY_VERIFY_WITH_TIMEOUT(!worker, TestSuite::guardMs(10000));
    m_gateway.reset();
    m_host.reset();
    // Comes last, when the worker can no longer write, so that drafts, scripts and narration of
    // one test are not found by the next.
    QDir(CurrentSceneStoryboardCoordinator::storyboardRootPath()).removeRecursively();
}

// Leaves a scene with exactly the given areas as the current one. If the scene cannot be added, it
// returns an empty id and leaves m_sceneId and the current scene alone.
QString TestStoryboardFlow::makeScene(const QList<ChannelData> &areas)
{
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    QString sceneId;
    if (!model->addBlankScene(sceneId))
        return QString();
    // A blank scene comes with areas of its own.
    SceneData scene;
    // The areas are read into a local copy, and the loop walks that copy while it deletes from the
    // model.
    model->getSceneData(sceneId, scene);
    for (const ChannelData &area : scene.channels)
        model->deleteChannelById(sceneId, area.channelId, false);
    for (const ChannelData &area : areas)
        model->addChannel(sceneId, area);
    // The coordinator opens on the current scene, so this has to happen before open().
    model->setCurrentSceneId(sceneId);
    m_sceneId = sceneId;
    return sceneId;
}

void TestStoryboardFlow::open(const QString &button)
{
    // Lives just as long as the call below. A notice that appears after the call has returned is
    // left on screen for the test to find, as in the damaged draft test.
    DialogAnswerer answerer(button.isEmpty() ? QStringLiteral("Handle later") : button);
    m_coordinator->openCurrentSceneStoryboard();
}

// Answers the request the coordinator made on opening, so the editor must have been opened first.
// The count shows that the coordinator took the list under that request id.
void TestStoryboardFlow::giveVoices(const QList<CurrentSceneTtsVoice> &voices)
{
    m_gateway->answerVoices(voices);
    QCOMPARE(m_coordinator->voices().size(), voices.size());
}

void TestStoryboardFlow::openWithVoices()
{
    // Two areas without sources: enough for narration and run tests that do not depend on any
    // material.
    makeScene({contentArea("bg", 0, QString(), {}), contentArea("cam", 1, QString(), {})});
    open();
    QVERIFY(m_coordinator->editorWindow());
    giveVoices({voice("v1"), voice("v2")});
}

QString TestStoryboardFlow::startRun()
{
    // Hands over the document as the editor holds it now, so edits must already be in the window.
    // The id returned is that of whichever run is active afterwards: a refused second start gives
    // the first run's id, and no run gives an empty string.
    m_coordinator->onStartRecordingRequested(m_coordinator->editorWindow()->document());
    return StoryboardCoordinatorTestAccess::activeRunId(*m_coordinator);
}

// A draft cut short: the editor says so over itself and begins a new
// storyboard; its save keeps the old file aside, and neither it nor the
// coordinator's last clean-up deletes the narration the old file named.
void TestStoryboardFlow::damagedDraftIsToldKeptAsideAndKeepsItsNarration()
{
    // The files are planted before a coordinator starts: its start-up repair
    // reads the references when it is made. The test leaves one behind for
    // cleanup() however it ends.
    const auto restart = [this] {
        // Taken before the reset, since the thread is found as a child of the coordinator. With no
        // coordinator the pointer is null and the wait below succeeds at once.
        const QPointer<QThread> worker = m_coordinator ? m_coordinator->findChild<QThread *>() : nullptr;
        if (m_coordinator)
            delete m_coordinator->editorWindow();
        m_coordinator.reset();
        return QTest::qWaitFor([&worker] { return !worker; }, TestSuite::guardMs(10000));
    };
    // cleanup() uses the coordinator without a null check. Each early return of a failed check
    // passes through this guard, and so does the normal end, where the last restart() has left
    // none.
    const auto remake = qScopeGuard([this] {
        if (!m_coordinator) {
            m_coordinator = std::make_unique<CurrentSceneStoryboardCoordinator>(m_host.get(), nullptr);
            m_coordinator->setTtsGateway(m_gateway.get());
        }
    });
    // init() has already made a coordinator, so that one has to be gone, worker included, before
    // files are planted under it.
    QVERIFY(restart());
    makeScene({contentArea("bg", 0, QString(), {}), contentArea("cam", 1, QString(), {})});
    const QString root = CurrentSceneStoryboardCoordinator::storyboardRootPath();
    const QString named = StoryboardSamples::assetId("named by the damaged draft");
    // The asset is listed in the manifest and also present as a file, so what protects it in the
    // end must be the reference in the draft.
    QVERIFY(StoryboardSamples::writeBytes(
        root + "/narration-assets/manifest.json",
        QJsonDocument(QJsonObject{{"schemaVersion", 3}, {"assets", QJsonArray{StoryboardSamples::manifestEntry(named)}}})
            .toJson()));
    QVERIFY(StoryboardSamples::writeBytes(root + "/narration-assets/" + named + ".mp3", "mp3!"));
    CurrentSceneStoryboardDocument stored = StoryboardSamples::document(m_sceneId);
    stored.rows[0].narrationDraft.assetId = named;
    const QByteArray whole = QJsonDocument(storyboardDraftToJson(stored, QDateTime::currentDateTime(), {})).toJson();
    // Has to be the name the store itself uses for this scene, or the coordinator would find no
    // draft at all instead of a damaged one.
    const QString draft = root + "/drafts/" + sanitizeStoryboardFileName(m_sceneId) + ".json";
    // Half of the bytes: the closing brace of the outer object is missing, so the text cannot be
    // parsed as JSON.
    QVERIFY(StoryboardSamples::writeBytes(draft, whole.left(whole.size() / 2)));
    m_coordinator = std::make_unique<CurrentSceneStoryboardCoordinator>(m_host.get(), nullptr);
    m_coordinator->setTtsGateway(m_gateway.get());

    open();
    CurrentSceneStoryboardWindow *window = m_coordinator->editorWindow();
    QVERIFY(window && window->isVisible());
    // One row is the starting storyboard, not rows rescued from the damaged file.
    QCOMPARE(window->document().rows.size(), 1);
    // Searches below the editor window, so the notice has to be a descendant of the editor and not
    // a dialog on its own. Invisible dialogs do not count.
    const auto toldOverTheEditor = [window] {
        for (const QDialog *dialog : window->findChildren<QDialog *>()) {
            for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                if (dialog->isVisible() && label->text().startsWith("This scene's storyboard could not be read"))
                    return true;
            }
        }
        return false;
    };
    // Polled, because the notice may come up after open() has returned.
    QTRY_VERIFY(toldOverTheEditor());
    // Saving over the unreadable draft is the moment the old file must be moved away and not
    // overwritten.
    QVERIFY(m_coordinator->saveDraft(window->document(), false));
    const QStringList kept = QDir(root + "/drafts").entryList({QFileInfo(draft).fileName() + ".broken-*"});
    QCOMPARE(kept.size(), 1);
    // Byte for byte what was planted: setting the file aside must not alter it.
    QCOMPARE(StoryboardSamples::readBytes(root + "/drafts/" + kept.first()), whole.left(whole.size() / 2));
    QVERIFY(store().loadDraft(m_sceneId).success);

    // The coordinator's last clean-up runs on its worker once it is gone.
    QVERIFY(restart());
    // Checked after the thread has gone, so the clean-up has had its chance to delete the file.
    // Its name now stands in the file set aside, and that must be enough to keep it.
    QVERIFY(QFile::exists(root + "/narration-assets/" + named + ".mp3"));
}

// Snapshot, starting row, voice request, trace; a second request only raises.
void TestStoryboardFlow::opensOnTheCurrentSceneAndRaisesAVisibleEditor()
{
    makeScene({contentArea("bg", 0, QString(), {}), contentArea("docs", 6, QString(), {})});
    MessageCapture capture;
    // The generation goes up by one when the editor opens on a scene. The comparisons below use
    // the difference, so the starting value does not matter.
    const qint64 before = StoryboardCoordinatorTestAccess::editorGeneration(*m_coordinator);
    open();
    CurrentSceneStoryboardWindow *window = m_coordinator->editorWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->sceneId(), m_sceneId);
    QCOMPARE(window->document().rows.size(), 1);
    QCOMPARE(window->contentAreaColumns().size(), 2);
    QCOMPARE(StoryboardCoordinatorTestAccess::editorGeneration(*m_coordinator), before + 1);
    // Opening asks for the voice list once and sends nothing else to the speech client.
    QCOMPARE(m_gateway->calls, QStringList{"voices"});
    QCOMPARE(capture.count("event editor-open "), 1);
    // The scene is new, so there is neither a draft nor a script and the starting row is used.
    QCOMPARE(capture.count("script-load-empty"), 1);
    QCOMPARE(StoryboardCoordinatorTestAccess::recordedIdentityKey(*m_coordinator), m_coordinator->identityKey());

    // The editor is still visible: no new generation, no second trace line and no second voice
    // request.
    open();
    QCOMPARE(StoryboardCoordinatorTestAccess::editorGeneration(*m_coordinator), before + 1);
    QCOMPARE(capture.count("event editor-open "), 1);
    QCOMPARE(m_gateway->calls.size(), 1);

    // Closed by the window: saved, hidden, reused with its connections next time.
    window->closeRequested();
    QVERIFY(!window->isVisible());
    QCOMPARE(capture.count("reason window-close"), 2);   // the close line and the cancellation
    QVERIFY(store().loadDraft(m_sceneId).success);
    open();
    QCOMPARE(m_coordinator->editorWindow(), window);
    // One in total: the first opening had nothing to load, and this one finds the draft written by
    // the close.
    QCOMPARE(capture.count("draft-load-succeeded"), 1);
    window->closeRequested();
    // Two closings, two lines. If reopening had connected the reused window a second time, one
    // request would be handled twice and the count would be higher.
    QCOMPARE(capture.count("event editor-close "), 2);
}

void TestStoryboardFlow::sceneWithoutAreasShowsTheNotice()
{
    makeScene({});
    MessageCapture capture;
    DialogAnswerer answerer(QStringLiteral("OK"));
    // A refused opening must not count as one, so the generation is compared with this value at
    // the end.
    const qint64 before = StoryboardCoordinatorTestAccess::editorGeneration(*m_coordinator);
    m_coordinator->openCurrentSceneStoryboard();
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY2(answerer.seen.first().contains("Add at least one content area to the current scene first."),
             qPrintable(answerer.seen.first()));
    QCOMPARE(capture.count("reason content-area-required"), 1);
    QVERIFY(!m_coordinator->editorWindow());
    QCOMPARE(StoryboardCoordinatorTestAccess::editorGeneration(*m_coordinator), before);
}

void TestStoryboardFlow::draftOrCompilingScriptOrStartingRow_data()
{
    // The expected number of rows tells which source was used: three rows were stored, while the
    // starting storyboard has one.
    QTest::addColumn<QString>("stored");   // "draft", "script", "bad-script"
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("trace");
    QTest::newRow("the draft") << "draft" << 3 << "draft-load-succeeded";
    QTest::newRow("a script that compiles") << "script" << 3 << "script-load-compatible";
    QTest::newRow("a script that no longer compiles") << "bad-script" << 1 << "reason document-page-out-of-range";
}

void TestStoryboardFlow::draftOrCompilingScriptOrStartingRow()
{
    QFETCH(QString, stored);
    QFETCH(int, rows);
    QFETCH(QString, trace);
    SourceData deck = mediaSource("deck", 6);
    // Three pages, so that page 9, set in the second row of the bad script, is out of range while
    // the unchanged rows still fit.
    deck.pageCount = 3;
    makeScene({contentArea("bg", 0, QString(), {}), contentArea("docs", 6, "deck", {deck})});
    CurrentSceneStoryboardSnapshot snapshot;
    CurrentSceneStoryboardDocument document;
    // Yields the scene's snapshot and a matching starting document, which spares the test from
    // building channel states by hand.
    QVERIFY(m_coordinator->buildSceneSnapshot(snapshot, document));
    CurrentSceneStoryboardRow row = document.rows.first();
    makeManual(row);
    document.rows.clear();
    for (int i = 0; i < 3; ++i) {
        // The three rows are copies of one row, so each needs an id of its own: row0, row1 and
        // row2.
        row.rowId = QString("row%1").arg(i);
        document.rows << row;
    }
    if (stored == "draft") {
        QVERIFY(store().saveDraft(document, QDateTime::currentDateTime()).success);
    } else {
        // The script has to compile here even in the bad case. It is spoiled afterwards, which
        // shows that opening checks a stored script against the scene again instead of trusting
        // that it once compiled.
        const CurrentSceneStoryboardCompileResult compiled = compileCurrentSceneStoryboard(document, snapshot, {});
        QVERIFY2(compiled.success, qPrintable(compiled.errorCode));
        CurrentSceneStoryboardScript script = compiled.script;
        script.sceneId = m_sceneId;
        if (stored == "bad-script")
            stateOf(script.storyboard.rows[1], "docs").pageNum = 9;
        QVERIFY(store().saveScript(script, QDateTime::currentDateTime()).success);
    }
    // Begun after the files are written, so that what is counted comes from the opening alone.
    MessageCapture capture;
    open();
    QCOMPARE(m_coordinator->editorWindow()->document().rows.size(), rows);
    QVERIFY2(capture.count(trace) == 1, qPrintable(capture.joined()));
}

// A draft from before the background area existed gets it hidden in every row, saved at once.
void TestStoryboardFlow::legacyDraftGainsTheBackgroundAtOnce()
{
    makeScene({contentArea("bg", 0, QString(), {}), contentArea("cam", 1, QString(), {})});
    CurrentSceneStoryboardSnapshot snapshot;
    CurrentSceneStoryboardDocument document;
    QVERIFY(m_coordinator->buildSceneSnapshot(snapshot, document));
    // The area is taken out of the stored snapshot here and out of the row below. Both have to
    // lose it, or the draft would contradict itself instead of looking like an older one.
    QList<CurrentSceneStoryboardChannel> &stored = document.sceneSnapshot.channels;
    stored.erase(std::remove_if(stored.begin(), stored.end(),
                                [](const CurrentSceneStoryboardChannel &c) { return c.channelType == 0; }),
                 stored.end());
    QList<CurrentSceneStoryboardChannelState> &states = document.rows.first().channelStates;
    states.erase(std::remove_if(states.begin(), states.end(),
                                [](const CurrentSceneStoryboardChannelState &c) { return c.channelType == 0; }),
                 states.end());
    // Confirms that cam alone is left, so the two areas counted at the end must come from the
    // migration.
    QCOMPARE(stored.size(), 1);
    QVERIFY(store().saveDraft(document, QDateTime::currentDateTime()).success);
    MessageCapture capture;
    open();
    QVERIFY2(capture.count("draft-legacy-background-migrated") == 1, qPrintable(capture.joined()));
    QCOMPARE(capture.count("saved true"), 1);
    // Read from disk right after opening, with no edit and no wait for an autosave in between.
    const CurrentSceneStoryboardDocument saved = store().loadDraft(m_sceneId).document;
    QCOMPARE(saved.rows.first().channelStates.size(), 2);
    QCOMPARE(saved.sceneSnapshot.channels.size(), 2);
}

void TestStoryboardFlow::vanishedSourceIsHiddenAndReported()
{
    SourceData clip = mediaSource("clip", 3);
    makeScene({contentArea("bg", 0, QString(), {}), contentArea("media", 3, "clip", {clip})});
    // Gives the clip a known length of 4000 ms before the snapshot is built, without a media file
    // to measure.
    m_coordinator->applyProbedDuration("clip", 4000);
    CurrentSceneStoryboardSnapshot snapshot;
    CurrentSceneStoryboardDocument document;
    QVERIFY(m_coordinator->buildSceneSnapshot(snapshot, document));
    // A copy of the first row that names a source the scene lacks and has a length of 9000 ms. The
    // repair has to drop the source and that length while the first row stays as it is.
    CurrentSceneStoryboardRow second = document.rows.first();
    second.rowId = "second";
    stateOf(second, "media").sourceId = "gone";
    second.durationMs = 9000;
    document.rows << second;
    QVERIFY(store().saveDraft(document, QDateTime::currentDateTime()).success);
    MessageCapture capture;
    DialogAnswerer answerer(QStringLiteral("Handle later"));
    m_coordinator->openCurrentSceneStoryboard();
    // The count of 1 shows that one missing source was repaired and the valid clip in the first
    // row was not counted.
    QVERIFY2(capture.count("editor-missing-sources-recovered") == 1 && capture.count("requestCount 1") == 1,
             qPrintable(capture.joined()));
    QVERIFY2(answerer.seen.size() == 1 && answerer.seen.first().contains("Materials adjusted"),
             qPrintable(answerer.seen.join('\n')));
    // Taken from the store, so the repair is proved to be saved and not merely shown in the
    // editor.
    CurrentSceneStoryboardRow repaired = store().loadDraft(m_sceneId).document.rows.at(1);
    QVERIFY(!stateOf(repaired, "media").visible);
    QVERIFY(stateOf(repaired, "media").sourceId.isEmpty());
    // Nothing with a length is left in the automatic row.
    QVERIFY(!repaired.durationMs.has_value());
    CurrentSceneStoryboardRow kept = store().loadDraft(m_sceneId).document.rows.at(0);
    // A source that still exists keeps its place in the first row.
    QCOMPARE(stateOf(kept, "media").sourceId, QStringLiteral("clip"));
}

void TestStoryboardFlow::changedAreasAskToSync_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("synced");
    QTest::newRow("sync") << "Sync content areas" << true;
    QTest::newRow("later") << "Handle later" << false;
}

// An area added after the draft: the question lists every segment; syncing
// adds the area without a second question.
void TestStoryboardFlow::changedAreasAskToSync()
{
    QFETCH(QString, button);
    QFETCH(bool, synced);
    makeScene({contentArea("bg", 0, QString(), {}), contentArea("cam", 1, QString(), {})});
    CurrentSceneStoryboardSnapshot snapshot;
    CurrentSceneStoryboardDocument document;
    QVERIFY(m_coordinator->buildSceneSnapshot(snapshot, document));
    // A second row, so that the question has two segments to name and the test sees that it does
    // not stop at the first.
    CurrentSceneStoryboardRow row = document.rows.first();
    row.rowId = "two";
    document.rows << row;
    QVERIFY(store().saveDraft(document, QDateTime::currentDateTime()).success);
    // Added after the save, so the draft knows two areas and the scene has three.
    EpisodeInfoManager::getInstance()->addChannel(m_sceneId, contentArea("extra", 1, QString(), {}));

    MessageCapture capture;
    DialogAnswerer answerer(button);
    m_coordinator->openCurrentSceneStoryboard();
    // One dialog in both cases. An added area takes nothing out of the rows, so no confirmation
    // follows as it does for a removed one.
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY2(answerer.seen.first().contains("Affected: Segment 01, Segment 02"), qPrintable(answerer.seen.first()));
    QVERIFY(answerer.seen.first().contains("Added or removed content areas affect arranged segments."));
    CurrentSceneStoryboardWindow *window = m_coordinator->editorWindow();
    // Postponing leaves the change marked as pending in the window, and syncing clears the mark.
    QCOMPARE(StoryboardWindowTestAccess::isContentAreaChangePending(*window), !synced);
    QCOMPARE(capture.count("editor-content-areas-synchronized"), synced ? 1 : 0);
    // bg, cam and extra after syncing; bg and cam when postponed.
    QCOMPARE(window->document().rows.first().channelStates.size(), synced ? 3 : 2);
}

void TestStoryboardFlow::removedUsedAreaAsksBeforeSync_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("synced");
    QTest::newRow("accepted") << "OK" << true;
    // Lower case as the button shows it, since the answerer compares texts exactly. With another
    // spelling the dialog would be rejected through the fallback and no button would be tested.
    QTest::newRow("declined") << "cancel" << false;
}

// An area the rows use was deleted from the scene: the window's sync asks
// first; declining leaves rows and draft as they were.
void TestStoryboardFlow::removedUsedAreaAsksBeforeSync()
{
    QFETCH(QString, button);
    QFETCH(bool, synced);
    makeScene({contentArea("bg", 0, QString(), {}), contentArea("cam", 1, QString(), {})});
    open();
    CurrentSceneStoryboardWindow *window = m_coordinator->editorWindow();
    QVERIFY(window && window->isVisible());
    // Puts a draft with both areas on disk, so that the check of the store below has something to
    // compare in the declined case.
    QVERIFY(store().saveDraft(window->document(), QDateTime::currentDateTime()).success);
    EpisodeInfoManager::getInstance()->deleteChannelById(m_sceneId, "cam", false);

    MessageCapture capture;
    DialogAnswerer answerer(button);
    // Stands in for the user's click on sync. The answer and its effects are complete when the
    // emit returns, so the checks below need no waiting.
    emit window->requestContentAreaSync();
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY2(answerer.seen.first().contains("Syncing removes deleted content areas from all segments. Continue?"),
             qPrintable(answerer.seen.first()));
    // Accepted, the row is left with bg alone; declined, it still has bg and cam. Editor and
    // stored draft must agree on this number.
    const int states = synced ? 1 : 2;
    QCOMPARE(window->document().rows.first().channelStates.size(), states);
    QCOMPARE(store().loadDraft(m_sceneId).document.rows.first().channelStates.size(), states);
    QCOMPARE(capture.count("editor-content-areas-sync-cancelled"), synced ? 0 : 1);
    QCOMPARE(capture.count("editor-content-areas-synchronized"), synced ? 1 : 0);
}

void TestStoryboardFlow::sourceSelectorSetsTheRowsSource_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("pick");      // the tile clicked; none closes the picker
    QTest::addColumn<QString>("expected");  // the row's source afterwards
    QTest::addColumn<QString>("line");      // the trace line written
    QTest::newRow("picked") << "media" << "b" << "b" << "editor-source-selected";
    // No tile has an empty name, so an empty pick runs through to reject() and the row keeps its
    // source.
    QTest::newRow("closed") << "media" << "" << "a" << "";
    // The area does not exist, so the request fails before a picker is shown and no tiles are
    // collected.
    QTest::newRow("area gone") << "gone" << "" << "a" << "editor-source-select-failed";
}

// The row's source cell opens the picker with one tile per source, the
// current one checked; a click sets the row's source, closing changes nothing.
void TestStoryboardFlow::sourceSelectorSetsTheRowsSource()
{
    QFETCH(QString, channel);
    QFETCH(QString, pick);
    QFETCH(QString, expected);
    QFETCH(QString, line);
    makeScene({contentArea("media", 1, QString(), {mediaSource("a", 3), mediaSource("b", 3)})});
    open();
    CurrentSceneStoryboardWindow *window = m_coordinator->editorWindow();
    const QString rowId = firstRowId();
    // Set beforehand so that the picker has a current source to check, and so that closing it has
    // something to leave unchanged.
    window->setRowChannelSource(rowId, "media", "a");

    QStringList tiles;
    QString checked;
    QTimer picker;
    // The emit below blocks while the picker is open, so its tiles are read and clicked from this
    // timer, which runs in the picker's own event loop. The captured locals outlive that, as the
    // emit returns before they go out of scope.
    connect(&picker, &QTimer::timeout, this, [&] {
        auto *selector = qobject_cast<CurrentSceneSourceSelectorDialog *>(QApplication::activeModalWidget());
        if (!selector || !selector->isVisible())
            return;
        // Stopped before anything is clicked, or a further tick could collect the tiles a second
        // time.
        picker.stop();
        const QList<QAbstractButton *> choices = selector->findChildren<QAbstractButton *>("sourceChoice");
        // Goes through the tiles completely before the click, since the click ends the picker.
        for (QAbstractButton *tile : choices) {
            tiles << tile->accessibleName();
            if (tile->isChecked())
                checked = tile->accessibleName();
        }
        for (QAbstractButton *tile : choices) {
            if (tile->accessibleName() == pick) {
                tile->click();
                return;
            }
        }
        selector->reject();
    });
    picker.start(20);
    MessageCapture capture;
    emit window->requestSourceSelection(rowId, channel);
    if (channel == "media") {
        QCOMPARE(tiles, QStringList({"a", "b"}));
        QCOMPARE(checked, QStringLiteral("a"));
    } else {
        QVERIFY(tiles.isEmpty());
    }
    CurrentSceneStoryboardRow row = window->document().rows.first();
    QCOMPARE(stateOf(row, "media").sourceId, expected);
    QVERIFY(stateOf(row, "media").visible);
    QCOMPARE(capture.count("editor-source-selected"), line == "editor-source-selected" ? 1 : 0);
    QCOMPARE(capture.count("editor-source-select-failed"), line == "editor-source-select-failed" ? 1 : 0);
    // The trace line must name the chosen source, not just report that one was chosen.
    if (!pick.isEmpty())
        QCOMPARE(capture.count("sourceId " + pick), 1);
}

void TestStoryboardFlow::segmentNames_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << "Segment 01";
    QTest::newRow("ninth") << 8 << "Segment 09";
    QTest::newRow("tenth") << 9 << "Segment 10";
    QTest::newRow("hundredth") << 99 << "Segment 100";
}

void TestStoryboardFlow::segmentNames()
{
    // Rows count from zero and names from one, padded to two digits: row 8 gives 09, row 9 gives
    // 10, and row 99 gives 100 uncut.
    QFETCH(int, row);
    QFETCH(QString, name);
    QCOMPARE(storyboardSegmentName(row), name);
}

// Saved first and allowed; refused when the save fails; reopened on the new scene.
void TestStoryboardFlow::sceneSwitchSavesClosesAndReopens()
{
    const QString first = makeScene({contentArea("bg", 0, QString(), {})});
    open();
    const QString second = makeScene({contentArea("bg2", 0, QString(), {})});
    // makeScene() has just made the second scene current. The switch is meant to start from the
    // first, on which the editor is open.
    EpisodeInfoManager::getInstance()->setCurrentSceneId(first);
    BridgeConnector *hub = BridgeConnector::getInstance();
    MessageCapture capture;

    // A file where the drafts folder belongs makes every save fail.
    const QString drafts = CurrentSceneStoryboardCoordinator::storyboardRootPath() + "/drafts";
    // The folder has to go first, since a file cannot take the name of a folder that exists.
    QDir(drafts).removeRecursively();
    QFile blocker(drafts);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The flag is passed by reference and read straight after the emit. It starts as true, so that
    // false proves the coordinator refused the switch.
    bool allowed = true;
    emit hub->signalRequestCurrentSceneStoryboardSwitch(first, second, allowed);
    QVERIFY(!allowed);
    // A refused switch leaves the editor open, so the edits that could not be saved are still
    // there.
    QVERIFY(m_coordinator->editorWindow()->isVisible());
    QCOMPARE(capture.count("allowed false"), 1);
    // With the file out of the way the drafts folder can be created again, and the same request
    // now succeeds.
    QVERIFY(QFile::remove(drafts));

    allowed = true;
    emit hub->signalRequestCurrentSceneStoryboardSwitch(first, second, allowed);
    QVERIFY(allowed);
    QVERIFY(!m_coordinator->editorWindow()->isVisible());
    // The model changes before the signal goes out, so that the reopening coordinator finds the
    // second scene as the current one.
    EpisodeInfoManager::getInstance()->setCurrentSceneId(second);
    {
        DialogAnswerer answerer(QStringLiteral("Handle later"));
        emit hub->signalCurrentSceneChanged(second);
    }
    QVERIFY(m_coordinator->editorWindow()->isVisible());
    QCOMPARE(m_coordinator->editorWindow()->sceneId(), second);

    // Hidden editor: the switch is left as the caller set it, untraced.
    m_coordinator->closeEditor("window-close");
    capture.clear();
    allowed = true;
    emit hub->signalRequestCurrentSceneStoryboardSwitch(second, first, allowed);
    QVERIFY(allowed);
    QCOMPARE(capture.count("editor-scene-switch-confirmed"), 0);
}

void TestStoryboardFlow::narrationRequestChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("voiceId");
    QTest::addColumn<bool>("gateway");
    QTest::addColumn<bool>("savable");
    QTest::addColumn<QString>("message");   // empty: queued
    // 150 + 2 + 149 + 1 = 302 characters as typed. The request must carry 300, which is 150 + 1 +
    // 149: the break in the middle counts as one character and the one at the end not at all.
    const QString crlf = QString(150, 'a') + "\r\n" + QString(149, 'b') + "\r";
    QTest::newRow("300 after line breaks are normalised") << crlf << "v1" << true << true << "";
    // A marker and not the message itself: this refusal is shown in a dialog, while the others
    // appear as the row's status.
    QTest::newRow("301") << QString(301, 'x') << "v1" << true << true << "too-long";
    QTest::newRow("blanks only") << "   \n " << "v1" << true << true << "Enter narration and select a voice first.";
    QTest::newRow("no voice") << "Hello" << "" << true << true << "Enter narration and select a voice first.";
    // openWithVoices() lists v1 and v2, so v9 is unknown.
    QTest::newRow("a voice not listed") << "Hello" << "v9" << true << true << "The selected voice is unavailable.";
    QTest::newRow("no gateway") << "Hello" << "v1" << false << true << "Narration service is not configured.";
    QTest::newRow("draft cannot be saved") << "Hello" << "v1" << true << false << "Unable to save narration changes.";
}

void TestStoryboardFlow::narrationRequestChecks()
{
    QFETCH(QString, text);
    QFETCH(QString, voiceId);
    QFETCH(bool, gateway);
    QFETCH(bool, savable);
    QFETCH(QString, message);
    openWithVoices();
    // A gateway destroyed elsewhere leaves the voice list as it was.
    if (!gateway)
        m_gateway.reset();
    const QString drafts = CurrentSceneStoryboardCoordinator::storyboardRootPath() + "/drafts";
    if (!savable) {
        QDir(drafts).removeRecursively();
        QFile blocker(drafts);
        // The file stays in place of the drafts folder until the end of the test, so the save that
        // belongs to the request fails.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // An edit waiting for its autosave stays waiting.
        m_coordinator->scheduleAutosave(m_coordinator->editorWindow()->document());
    }
    const QString rowId = firstRowId();
    MessageCapture capture;
    DialogAnswerer answerer(QStringLiteral("OK"));
    m_coordinator->requestNarrationGeneration(rowId, text, voiceId);
    // Requests are sent from the event loop and not inside the call above, so the loop has to turn
    // before the gateway's list can be checked.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    const QString status = m_coordinator->editorWindow()->rowNarrationStatus(rowId);
    if (message.isEmpty()) {
        QCOMPARE(StoryboardCoordinatorTestAccess::pendingNarrationRequestCount(*m_coordinator), 1);
        QCOMPARE(m_gateway->requests.size(), 1);
        QCOMPARE(m_gateway->requests.first().text.size(), 300);
        // The chosen voice is already in the stored draft although no audio has arrived: the
        // request saves its input first.
        QCOMPARE(store().loadDraft(m_sceneId).document.rows.first().narrationDraft.voiceId, voiceId);
        return;
    }
    QCOMPARE(StoryboardCoordinatorTestAccess::pendingNarrationRequestCount(*m_coordinator), 0);
    QCOMPARE(capture.count("tts-request-queued"), 0);
    // The dialog needs the event loop to appear and be answered, hence the polling here, while the
    // status of the other refusals can be compared directly.
    if (message == "too-long")
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, TestSuite::guardMs(3000));
    else
        QCOMPARE(status, message);
    if (!savable) {
        // The failed save must not clear the mark, or the waiting edit would count as stored and
        // be lost.
        QVERIFY(StoryboardCoordinatorTestAccess::isDraftDirty(*m_coordinator));
        QFile::remove(drafts);
    }
}

// Three rows: two requests run, the third starts when the first is answered.
void TestStoryboardFlow::twoRequestsAtATime()
{
    openWithVoices();
    CurrentSceneStoryboardWindow *window = m_coordinator->editorWindow();
    window->insertRowBelow(0);
    window->insertRowBelow(1);
    // Fetched after both insertions, since the ids of the new rows are needed for the requests.
    const CurrentSceneStoryboardDocument document = window->document();
    QCOMPARE(document.rows.size(), 3);
    MessageCapture capture;
    for (int r = 0; r < 3; ++r)
        m_coordinator->requestNarrationGeneration(document.rows.at(r).rowId, QString("Line %1").arg(r), "v1");
    QTRY_COMPARE_WITH_TIMEOUT(m_gateway->requests.size(), 2, TestSuite::guardMs(2000));
    // The wait above ends as soon as two requests are out. These 20 ms give a third one time to
    // show up, so that the limit is really tested.
    QTest::qWait(20);
    QCOMPARE(m_gateway->requests.size(), 2);
    m_gateway->answer(m_gateway->requests.first(), "v1", QByteArray());   // no audio: fails, frees its slot
    QTRY_COMPARE_WITH_TIMEOUT(m_gateway->requests.size(), 3, TestSuite::guardMs(2000));
    // The waiting row moves up even though the first answer was a failure.
    QCOMPARE(m_gateway->requests.last().text, QStringLiteral("Line 2"));
    QCOMPARE(capture.count("reason invalid-response"), 1);
    QCOMPARE(window->rowNarrationStatus(document.rows.at(0).rowId), QStringLiteral("Narration generation failed. Try again."));
}

// Asking again replaces; an edit cancels; an answer after a reopen finds nothing pending;
// a wrong voice is refused.
void TestStoryboardFlow::cancellationsAndStaleAnswers()
{
    openWithVoices();
    CurrentSceneStoryboardWindow *window = m_coordinator->editorWindow();
    const QString rowId = firstRowId();
    MessageCapture capture;
    m_coordinator->requestNarrationGeneration(rowId, "One", "v1");
    // Waits until the request has reached the gateway, so that replacing it cancels a request in
    // progress and brings on the gateway's report.
    QTRY_COMPARE_WITH_TIMEOUT(m_gateway->requests.size(), 1, TestSuite::guardMs(2000));
    m_coordinator->requestNarrationGeneration(rowId, "Two", "v1");
    QCOMPARE(capture.count("reason replaced"), 1);
    // The gateway's own report of the cancellation is not a failure of the row.
    QCOMPARE(capture.count("phase failure reason request-not-pending"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_gateway->requests.size(), 2, TestSuite::guardMs(2000));

    CurrentSceneStoryboardDocument edited = window->document();
    edited.rows.first().narrationDraft.text = "Three";
    // Called as the editor would after typing: the narration text differs from the one being
    // spoken, so the pending answer would no longer fit the row.
    m_coordinator->onDocumentChanged(edited);
    QCOMPARE(capture.count("reason narration-input-changed"), 1);
    QCOMPARE(StoryboardCoordinatorTestAccess::pendingNarrationRequestCount(*m_coordinator), 0);

    m_coordinator->requestNarrationGeneration(rowId, "Four", "v1");
    QTRY_COMPARE_WITH_TIMEOUT(m_gateway->requests.size(), 3, TestSuite::guardMs(2000));
    // This time there is audio, and the wrong voice alone makes the answer invalid: v1 was asked
    // for and v2 came back.
    m_gateway->answer(m_gateway->requests.last(), "v2", QByteArray("ID3audio"));
    QCOMPARE(capture.count("reason invalid-response"), 1);
    QCOMPARE(window->rowNarrationStatus(rowId), QStringLiteral("Narration generation failed. Try again."));

    m_coordinator->requestNarrationGeneration(rowId, "Five", "v1");
    QTRY_COMPARE_WITH_TIMEOUT(m_gateway->requests.size(), 4, TestSuite::guardMs(2000));
    // Closing gives up the pending request. The reopened editor shows the same row, so a late
    // answer has to be recognised by its request and not by the row.
    window->closeRequested();
    open();
    m_gateway->answer(m_gateway->requests.last(), "v1", QByteArray("ID3audio"));
    // The synthesis phase marks a late success; the line counted earlier was a late failure. Both
    // are dropped for the same reason.
    QCOMPARE(capture.count("phase synthesis reason request-not-pending"), 1);
}

// Two active, one waiting and a voice list: four cancelled, the voice list first.
void TestStoryboardFlow::cancelAllCountsVoiceListFirst()
{
    openWithVoices();
    CurrentSceneStoryboardWindow *window = m_coordinator->editorWindow();
    window->insertRowBelow(0);
    window->insertRowBelow(1);
    const CurrentSceneStoryboardDocument document = window->document();
    for (int r = 0; r < 3; ++r)
        m_coordinator->requestNarrationGeneration(document.rows.at(r).rowId, QString("Line %1").arg(r), "v1");
    QTRY_COMPARE_WITH_TIMEOUT(m_gateway->requests.size(), 2, TestSuite::guardMs(2000));
    // The first list was answered in openWithVoices(), so a new request is needed to have one
    // pending.
    m_coordinator->requestVoices();
    // Drops the notes on the voice and speech requests, leaving just the cancellations to be
    // counted.
    m_gateway->calls.clear();
    MessageCapture capture;
    m_coordinator->cancelPendingTtsRequests("probe");
    // One voice list, two requests in progress and one waiting make four. The gateway is told
    // about the waiting one too, though it was never sent there.
    QVERIFY2(capture.count("reason probe requestCount 4") == 1, qPrintable(capture.joined()));
    QCOMPARE(m_gateway->calls.size(), 4);
    QCOMPARE(m_gateway->calls.first(), "cancel:" + m_gateway->voicesId);
}

void TestStoryboardFlow::subtitleRounding_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<qint64>("ms");
    // 1234.5 ms goes up to 1235, so halves round up. Likewise 0.5 ms becomes 1, while 0.4 ms
    // becomes 0.
    QTest::newRow("1.2345 s") << 1.2345 << qint64(1235);
    QTest::newRow("0.0005 s") << 0.0005 << qint64(1);
    QTest::newRow("0.0004 s") << 0.0004 << qint64(0);
    QTest::newRow("2.5 s") << 2.5 << qint64(2500);
}

void TestStoryboardFlow::subtitleRounding()
{
    QFETCH(double, seconds);
    QFETCH(qint64, ms);
    QCOMPARE(secondsToRoundedMs(seconds), ms);
    // One unit with one word, both starting at the tested time, the word ending at 3.0 s. This
    // shows that units and their words are rounded the same way.
    const QList<CurrentSceneSubtitleUnit> units =
        subtitleUnitsFromSpeech({CurrentSceneTtsSubtitle{"a", seconds, seconds, {{"w", seconds, 3.0}}}});
    QCOMPARE(units.first().startMs, ms);
    QCOMPARE(units.first().words.first().startMs, ms);
    QCOMPARE(units.first().words.first().endMs, qint64(3000));
}

// The same voice turns its sample off, another replaces it; a foreign address
// or a run starts nothing.
void TestStoryboardFlow::voicePreviewToggleAndReplace()
{
    openWithVoices();
    CurrentSceneVoicePreviewPlayer *player = StoryboardCoordinatorTestAccess::voicePreviewPlayer(*m_coordinator);
    const CurrentSceneTtsVoice one = m_coordinator->voices().at(0);
    const CurrentSceneTtsVoice two = m_coordinator->voices().at(1);
    m_coordinator->previewVoice(one.voiceId, one.previewUrl);
    // Active straight after the call, so a sample that is still loading already counts.
    QVERIFY(player->isActive());
    QCOMPARE(player->currentVoiceId(), one.voiceId);
    m_coordinator->previewVoice(two.voiceId, two.previewUrl);
    QCOMPARE(player->currentVoiceId(), two.voiceId);
    // The third call repeats the voice now playing, which turns it off instead of starting it
    // again.
    m_coordinator->previewVoice(two.voiceId, two.previewUrl);
    QVERIFY(!player->isActive());

    MessageCapture capture;
    // A listed voice with an address that is not its own, then a voice that is not listed. Neither
    // may even begin to load.
    m_coordinator->previewVoice(one.voiceId, QUrl("http://127.0.0.1:9/elsewhere.mp3"));
    m_coordinator->previewVoice("v9", QUrl("http://127.0.0.1:9/v9.mp3"));
    QVERIFY(!player->isActive());
    QCOMPARE(capture.count("tts-voice-preview-started-loading"), 0);

    // Voice and address are valid again here, so it is the active run that refuses the sample.
    QVERIFY(!startRun().isEmpty());
    m_coordinator->previewVoice(one.voiceId, one.previewUrl);
    QVERIFY(!player->isActive());
    m_coordinator->releaseRecordingRun(StoryboardCoordinatorTestAccess::activeRunId(*m_coordinator), QString());
}

void TestStoryboardFlow::startRejectsASecondClick()
{
    openWithVoices();
    MessageCapture capture;
    QSignalSpy locks(m_coordinator.get(), &CurrentSceneStoryboardCoordinator::preparationLockChanged);
    const QString runId = startRun();
    QVERIFY(!runId.isEmpty());
    QVERIFY(StoryboardCoordinatorTestAccess::isRunActive(*m_coordinator));
    QVERIFY(StoryboardWindowTestAccess::isPreparationLocked(*m_coordinator->editorWindow()));
    // The lock is announced once when the run starts. The second click comes after this check and
    // must leave the run id unchanged.
    QCOMPARE(locks.count(), 1);
    startRun();
    QCOMPARE(StoryboardCoordinatorTestAccess::activeRunId(*m_coordinator), runId);
    QCOMPARE(capture.count("reason busy-or-no-window"), 1);
    // While busy the editor refuses to close and to open.
    m_coordinator->onEditorCloseRequested();
    QVERIFY(m_coordinator->editorWindow()->isVisible());
    m_coordinator->releaseRecordingRun(runId, QString());
    QVERIFY(!StoryboardWindowTestAccess::isPreparationLocked(*m_coordinator->editorWindow()));
}

// Progress now and then keeps a preparation alive; 30 silent ticks end it.
void TestStoryboardFlow::watchdogEndsOnlyASilentPreparation()
{
    openWithVoices();
    // The worker thread is held, so the job waits and only the ticks decide.
    const auto held = std::make_shared<QSemaphore>();
    // Queued before the run starts, so the job lines up behind it in the worker thread. The
    // semaphore is shared because both the queued call and the test use it.
    QMetaObject::invokeMethod(m_coordinator->preparationWorker(), [held] { held->acquire(); }, Qt::QueuedConnection);
    const QString runId = startRun();
    const std::shared_ptr<CurrentAutoRecordPreparationControl> control =
        StoryboardCoordinatorTestAccess::preparationControl(*m_coordinator);
    QVERIFY(control);
    // Progress is counted up at ticks 0, 20, 40, 60 and 80, so the silence stays below 30 ticks
    // although 100 pass in total.
    for (int tick = 0; tick < 100; ++tick) {
        if (tick % 20 == 0)
            control->progress.fetch_add(1);
        m_coordinator->onPreparationWatchdogTick();
    }
    QCOMPARE(StoryboardCoordinatorTestAccess::activeRunId(*m_coordinator), runId);
    // One more sign of progress, seen by the tick below, starts the count of silent ticks afresh.
    // 29 silent ticks then leave the run alive and the thirtieth ends it.
    control->progress.fetch_add(1);
    m_coordinator->onPreparationWatchdogTick();
    MessageCapture capture;
    for (int tick = 0; tick < 29; ++tick)
        m_coordinator->onPreparationWatchdogTick();
    QCOMPARE(StoryboardCoordinatorTestAccess::activeRunId(*m_coordinator), runId);
    DialogAnswerer answerer(QStringLiteral("Got it"));
    m_coordinator->onPreparationWatchdogTick();
    QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, TestSuite::guardMs(3000));
    QVERIFY2(answerer.seen.first().contains("Preparation timed out. Please try again."), qPrintable(answerer.seen.first()));
    QVERIFY(StoryboardCoordinatorTestAccess::activeRunId(*m_coordinator).isEmpty());
    // The job is told to stop through the shared control, as the worker is still held and has not
    // returned.
    QVERIFY(control->cancelled.load());
    QCOMPARE(capture.count("preparation-timeout"), 1);
    QCOMPARE(capture.count("result failed"), 1);
    // Lets the worker go on. The run is already over, but the preparation counts as running until
    // its job has come back.
    held->release();
    QTRY_VERIFY_WITH_TIMEOUT(!StoryboardCoordinatorTestAccess::isPreparationRunning(*m_coordinator),
                             TestSuite::guardMs(10000));
}

// A release while the job runs: cancel sent, locks open; the late result is
// ignored and the autosave of the clicked document resumes.
void TestStoryboardFlow::releaseDuringTheJobIgnoresItsResult()
{
    openWithVoices();
    QSignalSpy cancels(m_coordinator.get(), &CurrentSceneStoryboardCoordinator::requestCancelRecording);
    QSignalSpy starts(m_coordinator.get(), &CurrentSceneStoryboardCoordinator::requestStartRecording);
    const QString runId = startRun();
    // Waits for the preparation to be running, so that the release meets a job under way.
    QTRY_VERIFY_WITH_TIMEOUT(StoryboardCoordinatorTestAccess::isPreparationRunning(*m_coordinator),
                             TestSuite::guardMs(2000));
    m_coordinator->releaseRecordingRun(runId, QString());
    QCOMPARE(cancels.count(), 1);
    // Releasing does not wait for the worker: the run is gone while its job still counts as
    // running.
    QVERIFY(StoryboardCoordinatorTestAccess::isPreparationRunning(*m_coordinator));
    MessageCapture capture;
    QTRY_VERIFY_WITH_TIMEOUT(!StoryboardCoordinatorTestAccess::isPreparationRunning(*m_coordinator),
                             TestSuite::guardMs(10000));
    QCOMPARE(capture.count("preparation-result-ignored"), 1);
    // A finished preparation normally asks for the recording to start. For a released run this
    // must not happen.
    QCOMPARE(starts.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(capture.count("draft-save-succeeded"), 1, TestSuite::guardMs(3000));
}

void TestStoryboardFlow::teamChangeEndsARunInPreparation_data()
{
    QTest::addColumn<bool>("preparing");
    QTest::newRow("a run in preparation") << true;
    QTest::newRow("no run") << false;
}

// Another team: a run being prepared ends with its notice; either way the new
// identity is recorded.
void TestStoryboardFlow::teamChangeEndsARunInPreparation()
{
    QFETCH(bool, preparing);
    openWithVoices();
    QSignalSpy cancels(m_coordinator.get(), &CurrentSceneStoryboardCoordinator::requestCancelRecording);
    if (preparing)
        QVERIFY(!startRun().isEmpty());
    DialogAnswerer answerer(QStringLiteral("Got it"));
    // The setting changes before the signal, so that the coordinator reads the new team while it
    // handles the signal. The setting is put back right after, yet the recorded key must still end
    // in T9.
    SettingsDataManager::Instance()->setCurrentTeam("T9");
    emit BridgeConnector::getInstance()->signalCurrentTeamChanged("T9", 0);
    SettingsDataManager::Instance()->setCurrentTeam(QString());
    QVERIFY(StoryboardCoordinatorTestAccess::recordedIdentityKey(*m_coordinator).endsWith("|T9"));
    // Without a run there is nothing to cancel, so no cancel request may go out.
    QCOMPARE(cancels.count(), preparing ? 1 : 0);
    QVERIFY(StoryboardCoordinatorTestAccess::activeRunId(*m_coordinator).isEmpty());
    QVERIFY(!StoryboardCoordinatorTestAccess::isRunActive(*m_coordinator));
    QVERIFY(!StoryboardWindowTestAccess::isPreparationLocked(*m_coordinator->editorWindow()));
    if (preparing)
        QTRY_VERIFY_WITH_TIMEOUT(answerer.seen.join('\n').contains("Your account changed. Please try again."),
                                 TestSuite::guardMs(3000));
    // The run is over at once, but its job may still be at work in the thread, so the test waits
    // for it before it ends.
    QTRY_VERIFY_WITH_TIMEOUT(!StoryboardCoordinatorTestAccess::isPreparationRunning(*m_coordinator),
                             TestSuite::guardMs(10000));
}

// Destroyed while its run is prepared: the job is told to stop, the dialog is
// finished and what the speech client had pending goes as "coordinator-destroyed".
void TestStoryboardFlow::destroyedWhilePreparing()
{
    openWithVoices();
    QVERIFY(!startRun().isEmpty());
    // A shared pointer, so the control can still be read after the coordinator has been destroyed.
    const std::shared_ptr<CurrentAutoRecordPreparationControl> control =
        StoryboardCoordinatorTestAccess::preparationControl(*m_coordinator);
    // The dialog is a child of the host and not of the coordinator. It outlives the reset below
    // and can be checked for being closed.
    auto *dialog = m_host->findChild<CurrentAutoRecordPreparationDialog *>();
    QVERIFY(control && dialog && dialog->isVisible());
    const QPointer<QThread> worker = m_coordinator->findChild<QThread *>();
    MessageCapture capture;
    m_coordinator.reset();
    QVERIFY(control->cancelled.load());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(capture.count("reason coordinator-destroyed"), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!worker, TestSuite::guardMs(10000));
    // For cleanup(), which expects a coordinator. It needs no gateway, as nothing is asked of it
    // any more.
    m_coordinator = std::make_unique<CurrentSceneStoryboardCoordinator>(m_host.get(), nullptr);
}

void TestStoryboardFlow::changedOutputOrIdentityEndsTheRun_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("portrait view") << "portrait" << "Unable to prepare automatic recording. Please check the arrangement and try again.";
    QTest::newRow("another team") << "team" << "Your account changed. Please try again.";
    QTest::newRow("nothing") << "" << "";
}

// Checked when the worker's result arrives; a good preparation hands the script over.
void TestStoryboardFlow::changedOutputOrIdentityEndsTheRun()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // Kept because the setting is shared by the whole process and has to be restored for the
    // following tests.
    const bool portrait = settings->isViewPortrait();
    openWithVoices();
    CurrentSceneStoryboardDocument document = m_coordinator->editorWindow()->document();
    // A fixed length and hidden areas make the row compile, so that the run reaches the comparison
    // of output and identity and does not fail earlier.
    makeManual(document.rows.first());
    for (CurrentSceneStoryboardChannelState &state : document.rows.first().channelStates)
        state.visible = false;
    // startRun() takes its document from the window, so the changed row has to be loaded there.
    m_coordinator->editorWindow()->loadStoryboard(
        StoryboardCoordinatorTestAccess::editorSnapshot(*m_coordinator), document);
    QSignalSpy starts(m_coordinator.get(), &CurrentSceneStoryboardCoordinator::requestStartRecording);
    const QString runId = startRun();
    // Changed after the start and before the waiting below lets the worker's result in, so that
    // start and result see different settings.
    if (change == "portrait")
        settings->setViewPortrait(!portrait);
    else if (change == "team")
        settings->setCurrentTeam("T7");   // no hub signal: only the comparison notices
    DialogAnswerer answerer(QStringLiteral("Got it"));
    // Ends on either outcome: the start was requested once, or the run was given up and its id
    // cleared.
    QTRY_VERIFY_WITH_TIMEOUT(!StoryboardCoordinatorTestAccess::isPreparationRunning(*m_coordinator)
                                 && StoryboardCoordinatorTestAccess::preparationControl(*m_coordinator)
                                 && (starts.count() == 1
                                     || StoryboardCoordinatorTestAccess::activeRunId(*m_coordinator).isEmpty()),
                             TestSuite::guardMs(10000));
    QTRY_VERIFY_WITH_TIMEOUT(message.isEmpty() || answerer.seen.join('\n').contains(message), TestSuite::guardMs(3000));
    // Restored before the final checks, since a failed check leaves the function at once.
    settings->setViewPortrait(portrait);
    settings->setCurrentTeam(QString());
    if (message.isEmpty()) {
        QCOMPARE(starts.count(), 1);
        // The second argument of the signal is the run id, which ties the start request to this
        // run.
        QCOMPARE(starts.first().at(1).toString(), runId);
        QVERIFY(m_coordinator->isCurrentRun(runId));
        // Accepted because the id is that of the active run. The editor is then hidden, as the
        // check below shows.
        QVERIFY(m_coordinator->onPreparationDialogFinished(runId));
        QVERIFY(!m_coordinator->editorWindow()->isVisible());
        m_coordinator->releaseRecordingRun(runId, QString());
        return;
    }
    QCOMPARE(starts.count(), 0);
    QVERIFY(StoryboardCoordinatorTestAccess::activeRunId(*m_coordinator).isEmpty());
    QVERIFY2(answerer.seen.join('\n').contains(message), qPrintable(answerer.seen.join('\n')));
}

void TestStoryboardFlow::compileCodesToText_data()
{
    // The row counts from zero, so row 4 reads as segment 05 and row 11 as segment 12.
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("page") << "document-page-out-of-range" << 4 << "Segment 05 document page is unavailable";
    QTest::newRow("duration") << "duration-shorter-than-narration" << 0 << "Segment 01 cannot determine recording duration";
    QTest::newRow("narration") << "narration-asset-missing" << 11 << "Segment 12 narration audio has not been generated";
    QTest::newRow("material") << "visible-source-required" << 1 << "Segment 02 material is unavailable";
    // Concerns the scene as a whole, so the text names no segment although a row is given.
    QTest::newRow("areas") << "scene-channel-set-mismatch" << 3
                           << "Content area changes must be handled before automatic recording.";
    // An issue without a row has -1 here, and the text falls back to segment 01.
    QTest::newRow("no row") << "storyboard-empty" << -1 << "Check segment 01 and try again.";
}

void TestStoryboardFlow::compileCodesToText()
{
    QFETCH(QString, code);
    QFETCH(int, row);
    QFETCH(QString, text);
    CurrentSceneStoryboardCompileResult result;
    result.errorCode = code;
    result.errorRow = row;
    QCOMPARE(storyboardIssueMessage(result), text);
}

void TestStoryboardFlow::staleRunCallsChangeNothing()
{
    openWithVoices();
    // With no run the active id is empty as well, so an empty id must be refused explicitly and
    // not match by being equal.
    QVERIFY(!m_coordinator->isCurrentRun(QString()));
    QVERIFY(!m_coordinator->onPreparationDialogFinished(QString()));
    const QString runId = startRun();
    QVERIFY(!m_coordinator->onPreparationDialogFinished("an-old-run"));
    QVERIFY(!m_coordinator->isCurrentRun("an-old-run"));
    // An outdated id must not end the run in progress, which the next check confirms.
    m_coordinator->releaseRecordingRun("an-old-run", "x");
    QCOMPARE(StoryboardCoordinatorTestAccess::activeRunId(*m_coordinator), runId);
    m_coordinator->releaseRecordingRun(runId, QString());
    // After its release even the run's own id is outdated.
    QVERIFY(!m_coordinator->onPreparationDialogFinished(runId));
    MessageCapture capture;
    // The run never got as far as recording, so no successful start may be reported for it.
    m_coordinator->trackAutoRecordStart(runId);
    QCOMPARE(capture.count("start_success"), 0);
}

void TestStoryboardFlow::analyticsProperties()
{
    // Without a team the id is sent as 0, while a missing run id leaves the property out instead
    // of sending it empty.
    const QMap<QString, QVariant> click = makeAutoRecordAnalyticsProperties("start_click", QString(), QString());
    QCOMPARE(click.value("team_id").toString(), QStringLiteral("0"));
    QVERIFY(!click.contains("run_id"));
    QCOMPARE(click.value("operation_type").toString(), QStringLiteral("start_click"));
    // Three segments, 9000 ms planned and 1234 ms waited: three different numbers, so that swapped
    // arguments would show up in the checks below.
    const QMap<QString, QVariant> success = makeAutoRecordStartSuccessProperties("T1", "run", 3, 9000, 1234);
    QCOMPARE(success.value("run_id").toString(), QStringLiteral("run"));
    QCOMPARE(success.value("start_wait_ms").toLongLong(), 1234);
    QCOMPARE(success.value("segment_count").toInt(), 3);
    QCOMPARE(success.value("planned_duration_ms").toLongLong(), 9000);
}

OCUVI_TEST_CLASS(TestStoryboardFlow)
#include "tst_storyboardflow.moc"
