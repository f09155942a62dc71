/*
 * Tests the whole storyboard window from outside: a scene snapshot and a document go in through
 * loadStoryboard, then child widgets found by object name are clicked or typed into, or public
 * methods are called. Results come out through document(), the window's signals and the state of
 * the children. Small builders supply a common scene of two areas and three rows, and tests alter
 * that data before loading it. Signal spies on edits are created after loading, so that they count
 * only what the tested step causes.
 */
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/storyboard/SourceThumbnailButton.h"
#include "studiodesk/storyboard/tests/SourceThumbnailButtonTestAccess.h"
#include "studiodesk/storyboard/StoryboardHeaderView.h"

#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "VyoSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

CurrentSceneSourceOption option(const QString &id, qint64 durationMs, int pages)
{
    CurrentSceneSourceOption source;
    source.sourceId = id;
    source.name = id;
    source.durationMs = durationMs;
    source.pageCount = pages;
    // The type follows from the page count: anything with pages is a 6, the rest a 3. The name
    // equals the id, and the speed keeps its default.
    source.sourceType = pages > 0 ? 6 : 3;
    return source;
}

// A camera area "cam" (a 10 s video and a 5-page document, the document
// current on page 7) and a picture area "pic" with one picture.
CurrentSceneStoryboardSnapshot scene()
{
    CurrentSceneStoryboardSnapshot snapshot;
    snapshot.sceneId = "S1";
    snapshot.sceneName = "Lesson";
    CurrentSceneStoryboardChannel cam;
    cam.channelId = "cam";
    cam.name = "Camera";
    cam.channelType = 1;
    cam.currentSourceId = "doc";
    // Page 7 lies beyond the document's 5 pages on purpose, so that taking over the current page
    // has to clamp it.
    cam.currentPageNum = 7;
    cam.sources = {option("video", 10000, 0), option("doc", 0, 5)};
    CurrentSceneStoryboardChannel pic;
    pic.channelId = "pic";
    pic.name = "Picture";
    pic.channelType = 2;
    // No current source is set although the area has one, so showing this area finds nothing to
    // take over.
    pic.sources = {option("p1", 0, 0)};
    snapshot.channels = {cam, pic};
    return snapshot;
}

// The states stand in the snapshot's order, "cam" at 0 and "pic" at 1, and the tests index them
// that way. A visible camera shows "video", not the area's current "doc", which lets a test tell a
// kept source from a newly taken one. The picture area starts hidden in each row.
CurrentSceneStoryboardRow row(const QString &id, bool camVisible, const QString &voice = QString())
{
    CurrentSceneStoryboardRow r;
    r.rowId = id;
    r.channelStates = {{"cam", 1, camVisible, camVisible ? "video" : QString(), std::nullopt},
                       {"pic", 2, false, QString(), std::nullopt}};
    r.narrationDraft.text = "text of " + id;
    r.narrationDraft.voiceId = voice;
    r.postPauseMs = 1500;
    return r;
}

CurrentSceneStoryboardDocument threeRows()
{
    CurrentSceneStoryboardDocument document;
    document.sceneId = "S1";
    document.sceneSnapshot = scene();
    // The camera is hidden only in r2, so a copy of r2 can be told from a copy of r1 or r3. All
    // three rows use voice "v1", so a test that needs them valid once voices are loaded has to
    // offer that id.
    document.rows = {row("r1", true, "v1"), row("r2", false, "v1"), row("r3", true, "v1")};
    return document;
}

CurrentSceneTtsVoice voice(const QString &id, bool isDefault)
{
    CurrentSceneTtsVoice v;
    v.voiceId = id;
    v.name = "Voice " + id;
    v.isDefault = isDefault;
    return v;
}

// Column of a content area: the table shows the areas from last to first.
int columnOf(const CurrentSceneStoryboardWindow &window, const QString &name)
{
    // Looks the column up by header text, so tests need not know the reversed order. The result -1
    // also serves as proof that an area's column is gone.
    auto *table = window.findChild<QTableWidget *>("storyboardTable");
    for (int c = 0; c < table->columnCount(); ++c) {
        if (table->horizontalHeaderItem(c)->text() == name)
            return c;
    }
    return -1;
}

// Returns null when the cell holds no widget or no descendant has this type and name. With T =
// QWidget a widget of any class matches by name alone.
template <typename T>
T *cellChild(const CurrentSceneStoryboardWindow &window, int row, int column, const QString &name)
{
    QWidget *cell = window.findChild<QTableWidget *>("storyboardTable")->cellWidget(row, column);
    return cell ? cell->findChild<T *>(name) : nullptr;
}

QPushButton *startButton(const CurrentSceneStoryboardWindow &window)
{
    return window.findChild<QPushButton *>("storyboardStartButton");
}

} // namespace

// Each test has its own window, but the captions setting lives outside it and outlasts a test. The
// captions test therefore sets its own starting value, and it leaves the setting off when it ends.
class TestStoryboardWindow : public QObject
{
    Q_OBJECT

private slots:
    void constructed();
    void summaryCountsAreas_data();
    void summaryCountsAreas();
    void captionsSwitchSavesEachToggle();
    void headerAsksForAreaSettings();
    void rowsShowTheDocument();
    void insertAndDelete_data();
    void insertAndDelete();
    void visibilityTakesCurrentSource();
    void startButtonConditions_data();
    void startButtonConditions();
    void startCarriesTheDocument();
    void defaultVoiceFillsRows();
    void narrationLimit();
    void thumbnailsReplaced();
    void contentAreasAddHiddenStates();
    void slowSpeedAddsNothing();
    void columnsShrinkEvenly();
    void closeRefusedWhileLocked();
    void rowsStayWhenAMessageComesAndGoes();
};

// The window is never shown here, so isVisible() would be false for each child. The checks use
// isHidden(), which tells children hidden on purpose from those merely waiting for their parent.
void TestStoryboardWindow::constructed()
{
    CurrentSceneStoryboardWindow window;
    QCOMPARE(window.size(), QSize(1342, 734));
    QCOMPARE(window.objectName(), QStringLiteral("currentSceneStoryboardWindow"));
    QVERIFY(window.findChild<QLabel *>("storyboardValidation")->isHidden());
    QVERIFY(window.findChild<QPushButton *>("addStoryboardRow")->isHidden());
    QVERIFY(!window.findChild<QWidget *>("storyboardTableFrameOverlay")->isHidden());
    QVERIFY(window.findChild<QCheckBox *>("storyboardGenerateCaptions")->isChecked());
    auto *table = window.findChild<QTableWidget *>("storyboardTable");
    // Before a storyboard is loaded there are no columns at all, not even the fixed ones.
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 0);
    QCOMPARE(table->geometry(), QRect(0, 0, 1216, 478));
    QCOMPARE(table->horizontalHeader()->height(), 40);
    QVERIFY(dynamic_cast<StoryboardHeaderView *>(table->horizontalHeader()));
    QVERIFY(table->verticalHeader()->isHidden());
    // The appended rule comes after the expanded editor's 8 px one.
    QVERIFY(window.styleSheet().endsWith("QPlainTextEdit#narrationExpandedEditor { border-radius: 5px; }"));
    QVERIFY(window.styleSheet().contains("#storyboardStartButton:disabled { background: #B8BFCE; }"));
    QVERIFY(window.findChild<QWidget *>("narrationExpandedEditor")->isHidden());
}

void TestStoryboardWindow::summaryCountsAreas_data()
{
    QTest::addColumn<int>("areas");
    QTest::addColumn<QString>("summary");
    QTest::newRow("none") << 0 << "Scene: Lesson (0 content areas)";
    QTest::newRow("one") << 1 << "Scene: Lesson (1 content area)";
    QTest::newRow("two") << 2 << "Scene: Lesson (2 content areas)";
}

void TestStoryboardWindow::summaryCountsAreas()
{
    QFETCH(int, areas);
    QFETCH(QString, summary);
    CurrentSceneStoryboardSnapshot snapshot = scene();
    // The area count is varied by cutting the list: 0 keeps none, 1 keeps the camera, 2 keeps
    // both. The document carries no snapshot and no rows, so the title line and the columns must
    // come from the snapshot argument.
    snapshot.channels = snapshot.channels.mid(0, areas);
    CurrentSceneStoryboardDocument document;
    document.sceneId = "S1";
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(snapshot, document);
    QCOMPARE(window.findChild<QLabel *>("storyboardSummary")->text(), summary);
    QCOMPARE(window.findChild<QLabel *>("storyboardTitle")->text(), QStringLiteral("Narration arrangement"));
    // Three columns are fixed: the segment number on the left, narration and pause on the right.
    // With two areas, narration is therefore column 3 and pause column 4, the numbers other tests
    // use directly.
    QCOMPARE(window.findChild<QTableWidget *>("storyboardTable")->columnCount(), areas + 3);
}

// Each toggle is written and saved at once; the file holds the last one.
void TestStoryboardWindow::captionsSwitchSavesEachToggle()
{
    // Turned on first so that unchecking below is a real change; a check box emits nothing when it
    // is set to the state it already has.
    SettingsDataManager::Instance()->setBurnSubtitleEnabled(true);
    CurrentSceneStoryboardWindow window;
    auto *captions = window.findChild<QCheckBox *>("storyboardGenerateCaptions");
    // Looks the value up through the ini file's path and not through the manager, so a change held
    // only by the manager would not pass.
    const auto stored = [] {
        return QSettings(VyoSettings::instance()->filePath(), QSettings::IniFormat).value("Preferences/burnSubtitle").toBool();
    };
    captions->setChecked(false);
    QVERIFY(!SettingsDataManager::Instance()->isBurnSubtitleEnabled());
    QVERIFY(!stored());
    captions->setChecked(true);
    QVERIFY(stored());
    // Showing follows the setting.
    SettingsDataManager::Instance()->setBurnSubtitleEnabled(false);
    // The setting was changed behind the open window's back, and showing it must bring the box
    // into line.
    window.show();
    QVERIFY(!captions->isChecked());
}

void TestStoryboardWindow::headerAsksForAreaSettings()
{
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), threeRows());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy asked(&window, &CurrentSceneStoryboardWindow::requestChannelSettings);
    auto *header = window.findChild<QTableWidget *>("storyboardTable")->horizontalHeader();
    const auto clickGear = [header](int section) {
        const QRect sectionRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, StoryboardHeaderView::settingsIconRect(sectionRect).center());
    };
    // The segment column has no settings, so a click at the gear's place asks for nothing. Column
    // 1 is the last area, "pic", and column 2 would be "cam". The signal carries the scene id
    // first, then the area id.
    clickGear(0);
    QCOMPARE(asked.count(), 0);
    clickGear(1); // the last area comes first
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("S1"));
    QCOMPARE(asked.at(0).at(1).toString(), QStringLiteral("pic"));
}

void TestStoryboardWindow::rowsShowTheDocument()
{
    CurrentSceneStoryboardDocument document = threeRows();
    // Adds r4 to r100 to the three rows, enough to reach a three-digit number. The table then has
    // 101 rows, one more than the document.
    for (int i = 3; i < 100; ++i)
        document.rows << row(QString("r%1").arg(i + 1), false);
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), document);
    auto *table = window.findChild<QTableWidget *>("storyboardTable");
    QCOMPARE(table->rowCount(), 101);
    // The number is the second label in the segment cell. It is padded to two digits, giving "01"
    // and "10", and grows to "100" without being cut.
    const auto number = [&](int r) { return table->cellWidget(r, 0)->findChildren<QLabel *>().at(1)->text(); };
    QCOMPARE(number(0), QStringLiteral("01"));
    QCOMPARE(number(9), QStringLiteral("10"));
    QCOMPARE(number(99), QStringLiteral("100"));
    const int cam = columnOf(window, "Camera");
    QVERIFY(cellChild<SourceThumbnailButton>(window, 0, cam, "sourcePreviewButton"));
    QCOMPARE(cellChild<QWidget>(window, 0, cam, "sourcePreviewHoverArea")->height(), 48);
    QCOMPARE(cellChild<QWidget>(window, 1, cam, "storyboardSourceHidden")->toolTip(), QStringLiteral("Hidden in this segment"));
    QCOMPARE(cellChild<QPlainTextEdit>(window, 0, 3, "narrationEditor")->toPlainText(), QStringLiteral("text of r1"));
    QCOMPARE(cellChild<QLineEdit>(window, 0, 4, "postPauseEditor")->text(), QStringLiteral("1.5"));
    // Typing into the pause: stored as tenths; what is no number marks it and keeps the value.
    QSignalSpy changed(&window, &CurrentSceneStoryboardWindow::documentChanged);
    auto *pause = cellChild<QLineEdit>(window, 0, 4, "postPauseEditor");
    // Selecting all makes the typed text replace "1.5" instead of adding to it. Keys arrive one by
    // one and each may change the document, so the spy asks for at least one change and not an
    // exact count. The final 1.26 s rounds to 1.3 s, stored as 1300 ms.
    pause->selectAll();
    QTest::keyClicks(pause, "1.26");
    QCOMPARE(window.document().rows.at(0).postPauseMs.value_or(-1), qint64(1300));
    QVERIFY(changed.count() >= 1);
    pause->selectAll();
    // The rejected text stays in the editor and blocks the start, while the document keeps the
    // last good 1300 ms.
    QTest::keyClicks(pause, "-1");
    QVERIFY(pause->property("invalid").toBool());
    QVERIFY(!startButton(window)->isEnabled());
    QCOMPARE(window.document().rows.at(0).postPauseMs.value_or(-1), qint64(1300));
}

void TestStoryboardWindow::insertAndDelete_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("action"); // above, below, add, delete
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("newAt");     // -1: deleted
    QTest::addColumn<QString>("copied"); // row whose areas the new one took, empty: all hidden
    // A new row takes its areas, voice and pause from the row above it. At the top there is none,
    // so the row it pushes down, r1, is used instead.
    QTest::newRow("above first") << 3 << "above" << 0 << 0 << "r1";
    // The new row lands between r2 and r3. Since r2 hides the camera and r3 shows it, copying from
    // the wrong neighbour would be noticed.
    QTest::newRow("above third") << 3 << "above" << 2 << 2 << "r2";
    QTest::newRow("below last") << 3 << "below" << 2 << 3 << "r3";
    // Adding appends after the last row; the index is not used by this action.
    QTest::newRow("add segment") << 3 << "add" << 0 << 3 << "r3";
    QTest::newRow("add to empty") << 0 << "add" << 0 << 0 << "";
    // The only row may be deleted, leaving an empty document. An index past the end changes
    // nothing and sends no signal.
    QTest::newRow("delete only") << 1 << "delete" << 0 << -1 << "";
    QTest::newRow("delete past end") << 1 << "delete" << 5 << -1 << "";
}

void TestStoryboardWindow::insertAndDelete()
{
    QFETCH(int, rows);
    QFETCH(QString, action);
    QFETCH(int, index);
    QFETCH(int, newAt);
    QFETCH(QString, copied);
    CurrentSceneStoryboardDocument document = threeRows();
    document.rows = document.rows.mid(0, rows);
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), document);
    window.show();
    // Created after loading, so the count holds only what the action itself reports: one signal
    // for a change, none for a refused delete.
    QSignalSpy changed(&window, &CurrentSceneStoryboardWindow::documentChanged);
    if (action == "above")
        window.insertRowAbove(index);
    else if (action == "below")
        window.insertRowBelow(index);
    else if (action == "add")
        window.findChild<QPushButton *>("addStoryboardRow")->click();
    else
        window.deleteRow(index);
    const QList<CurrentSceneStoryboardRow> result = window.document().rows;
    if (newAt < 0) {
        QCOMPARE(result.size(), index < rows ? rows - 1 : rows);
        QCOMPARE(changed.count(), index < rows ? 1 : 0);
        return;
    }
    QCOMPARE(changed.count(), 1);
    QCOMPARE(result.size(), rows + 1);
    const CurrentSceneStoryboardRow &added = result.at(newAt);
    // The id must be there and come without the braces that QUuid puts around its default text
    // form.
    QVERIFY(!added.rowId.isEmpty() && !added.rowId.startsWith('{'));
    // The text is never copied, only the voice, the pause and the areas' states.
    QVERIFY(added.narrationDraft.text.isEmpty());
    QCOMPARE(added.channelStates.size(), 2);
    if (copied.isEmpty()) {
        QVERIFY(!added.channelStates.at(0).visible && !added.channelStates.at(1).visible);
        QVERIFY(added.narrationDraft.voiceId.isEmpty());
        return;
    }
    // Found by id because inserting moves the rows: with "above first", r1 has gone from index 0
    // to 1.
    const CurrentSceneStoryboardRow source = *std::find_if(result.cbegin(), result.cend(),
                                                           [&](const auto &r) { return r.rowId == copied; });
    QCOMPARE(added.channelStates.at(0).visible, source.channelStates.at(0).visible);
    QCOMPARE(added.narrationDraft.voiceId, source.narrationDraft.voiceId);
    QCOMPARE(added.postPauseMs, source.postPauseMs);
}

// Hiding clears the source; showing takes the area's current source with its
// page clamped (page 7 of 5 gives 5).
void TestStoryboardWindow::visibilityTakesCurrentSource()
{
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), threeRows());
    const int cam = columnOf(window, "Camera");
    // The button is looked up again for each click instead of being kept, so the test holds even
    // if a click rebuilds the cell.
    cellChild<QPushButton>(window, 0, cam, "sourceVisibilityButton")->click();
    CurrentSceneStoryboardChannelState state = window.document().rows.at(0).channelStates.at(0);
    QVERIFY(!state.visible && state.sourceId.isEmpty() && !state.pageNum);
    // The row showed "video" before it was hidden, yet showing it again gives "doc": the old
    // choice is not remembered. With the page count below it, the preview area is 32 px high and
    // not 48.
    cellChild<QPushButton>(window, 0, cam, "sourceVisibilityButton")->click();
    state = window.document().rows.at(0).channelStates.at(0);
    QVERIFY(state.visible);
    QCOMPARE(state.sourceId, QStringLiteral("doc"));
    QCOMPARE(state.pageNum.value_or(0), 5);
    QCOMPARE(cellChild<QLabel>(window, 0, cam, "sourcePageCount")->text(), QStringLiteral("5 / 5"));
    QCOMPARE(cellChild<QWidget>(window, 0, cam, "sourcePreviewHoverArea")->height(), 32);
    // An area without a current source becomes visible empty, with the notice.
    const int pic = columnOf(window, "Picture");
    // The area has the picture "p1", but without a current source none is picked for it. The
    // notice does not block, since the click returns and the dialog is then found as a child of
    // the window.
    cellChild<QPushButton>(window, 0, pic, "sourceVisibilityButton")->click();
    QVERIFY(window.document().rows.at(0).channelStates.at(1).visible);
    QVERIFY(window.findChild<QDialog *>("noAvailableSourceNotice"));
    QCOMPARE(cellChild<QWidget>(window, 0, pic, "storyboardSourceHidden")->toolTip(), QStringLiteral("No material selected"));
}

void TestStoryboardWindow::startButtonConditions_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("ready") << "" << true;
    QTest::newRow("locked") << "lock" << false;
    QTest::newRow("error shown") << "error" << false;
    QTest::newRow("areas pending") << "pending" << false;
    QTest::newRow("no rows") << "empty" << false;
    QTest::newRow("source gone") << "unknown source" << false;
    QTest::newRow("page past count") << "page 6" << false;
    QTest::newRow("area gone") << "unknown area" << false;
    QTest::newRow("voice gone") << "voice gone" << false;
    // A voice no longer offered matters only while audio still has to be made. Once the row has
    // its audio, the start is allowed.
    QTest::newRow("voice gone, audio made") << "voice gone with audio" << true;
    // Before any voice list has arrived, a row's voice cannot be called missing, so it does not
    // hold up the start.
    QTest::newRow("voices loading") << "loading" << true;
}

void TestStoryboardWindow::startButtonConditions()
{
    QFETCH(QString, change);
    QFETCH(bool, enabled);
    CurrentSceneStoryboardDocument document = threeRows();
    // This refers into the first row, which the "empty" case destroys. That is fine only because
    // each case matches its own branches and none of the later ones then uses the reference.
    CurrentSceneStoryboardChannelState &state = document.rows[0].channelStates[0];
    if (change == "empty")
        document.rows.clear();
    if (change == "unknown source")
        state.sourceId = "nowhere";
    if (change == "page 6") {
        state.sourceId = "doc";
        state.pageNum = 6;
    }
    if (change == "unknown area")
        state.channelId = "gone";
    // The prefix matches both voice cases; the one with audio then also gets an asset id, a
    // duration and a generation key.
    if (change.startsWith("voice gone"))
        document.rows[1].narrationDraft.voiceId = "gone";
    if (change == "voice gone with audio") {
        document.rows[1].narrationDraft.assetId = "a";
        document.rows[1].narrationDraft.assetDurationMs = 900;
        document.rows[1].narrationDraft.generationKey = "k";
    }
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), document);
    // Voices are set for each case but "loading", so that a blocked start comes from the tested
    // change. The lock, the error and the pending areas are states of the window and not of the
    // document, so they are set after loading.
    if (change != "loading")
        window.setVoices({voice("v1", false)});
    if (change == "lock")
        window.setPreparationLocked(true);
    if (change == "error")
        window.setValidationMessage("Something failed", true, true);
    if (change == "pending")
        window.setContentAreaChangePending(true, "Areas changed");
    QCOMPARE(startButton(window)->isEnabled(), enabled);
}

void TestStoryboardWindow::startCarriesTheDocument()
{
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), threeRows());
    window.setVoices({voice("v1", false)});
    QSignalSpy started(&window, &CurrentSceneStoryboardWindow::startRecordingRequested);
    startButton(window)->click();
    QCOMPARE(started.count(), 1);
    // The signal carries the document itself, so a receiver need not ask the window for it.
    QCOMPARE(started.at(0).at(0).value<CurrentSceneStoryboardDocument>().rows.size(), 3);
    window.setPreparationLocked(true);
    // A disabled button ignores click(), so the count stays at 1.
    startButton(window)->click();
    QCOMPARE(started.count(), 1);
    QVERIFY(!window.findChild<QPushButton *>("storyboardSyncContentAreas")->isEnabled());
}

// One default voice fills rows without an offered voice and without audio.
void TestStoryboardWindow::defaultVoiceFillsRows()
{
    CurrentSceneStoryboardDocument document = threeRows();
    // The three rows cover the three cases: no voice, a voice that is not offered, and an offered
    // one that must be left alone even though it is not the default.
    document.rows[0].narrationDraft.voiceId.clear();
    document.rows[1].narrationDraft.voiceId = "gone";
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), document);
    QSignalSpy changed(&window, &CurrentSceneStoryboardWindow::documentChanged);
    window.setVoices({voice("v1", false), voice("v2", true)});
    // Two rows are filled but only one change is reported for the whole list.
    QCOMPARE(changed.count(), 1);
    const QList<CurrentSceneStoryboardRow> rows = window.document().rows;
    QCOMPARE(rows.at(0).narrationDraft.voiceId, QStringLiteral("v2"));
    QCOMPARE(rows.at(0).narrationDraft.lastKnownVoiceDisplayName, QStringLiteral("Voice v2"));
    QCOMPARE(rows.at(1).narrationDraft.voiceId, QStringLiteral("v2"));
    QCOMPARE(rows.at(2).narrationDraft.voiceId, QStringLiteral("v1"));
    // Two defaults change nothing.
    window.setVoices({voice("v3", true), voice("v4", true)});
    // Neither "v1" nor "v2" is offered any more, so all three rows would qualify for filling. With
    // two defaults there is no single one to choose, and the rows keep what they have.
    QCOMPARE(changed.count(), 1);
}

// 300 characters are sent; 301 show the notice and send nothing.
void TestStoryboardWindow::narrationLimit()
{
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), threeRows());
    window.setVoices({voice("v1", false)});
    QSignalSpy generate(&window, &CurrentSceneStoryboardWindow::requestNarrationGenerate);
    // Exactly 300 characters is still within the limit. The call returns true because the row
    // exists, not because of the length.
    QVERIFY(window.setRowNarrationText("r1", QString(300, 'a')));
    cellChild<QPushButton>(window, 0, 3, "narrationGenerate")->click();
    QCOMPARE(generate.count(), 1);
    QCOMPARE(generate.at(0).at(0).toString(), QStringLiteral("r1"));
    QCOMPARE(generate.at(0).at(2).toString(), QStringLiteral("v1"));
    // The longer text is accepted and stored; the limit is applied only when generating.
    QVERIFY(window.setRowNarrationText("r1", QString(301, 'a')));
    // The timer is armed before the click because the notice may hold the click in its own event
    // loop. The callback then runs inside that loop and closes the visible dialog that belongs to
    // this window, which lets the click return.
    QTimer::singleShot(0, &window, [&window] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *notice = qobject_cast<QDialog *>(top); notice && notice->isVisible() && notice->parent() == &window)
                notice->reject();
        }
    });
    cellChild<QPushButton>(window, 0, 3, "narrationGenerate")->click();
    QCOMPARE(generate.count(), 1);
    QCOMPARE(window.document().rows.at(0).narrationDraft.text.size(), 301);
    // An unknown row id is refused with false.
    QVERIFY(!window.setRowNarrationText("nobody", "x"));
}

void TestStoryboardWindow::thumbnailsReplaced()
{
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), threeRows());
    const int cam = columnOf(window, "Camera");
    // The same button pointer is used to the end, so the new picture has to reach the existing
    // button.
    auto *button = cellChild<SourceThumbnailButton>(window, 0, cam, "sourcePreviewButton");
    const QImage before = SourceThumbnailButtonTestAccess::thumbnail(*button).toImage();
    QImage red(160, 90, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Three calls that must leave the picture alone: an empty id, a null image, and an id no
    // source has.
    window.updateSourceThumbnail(QString(), red);
    window.updateSourceThumbnail("video", QImage());
    window.updateSourceThumbnail("unknown", red);
    QCOMPARE(SourceThumbnailButtonTestAccess::thumbnail(*button).toImage(), before);
    window.updateSourceThumbnail("video", red);
    const QImage after = SourceThumbnailButtonTestAccess::thumbnail(*button).toImage();
    QVERIFY(after != before);
    // The middle is compared because it lies well away from any edge drawing.
    QCOMPARE(after.pixelColor(after.width() / 2, after.height() / 2), QColor(Qt::red));
}

// Synced areas: each row gets a hidden state for a new area, drops a removed one.
void TestStoryboardWindow::contentAreasAddHiddenStates()
{
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), threeRows());
    CurrentSceneStoryboardSnapshot synced = scene();
    // Drops the picture area and puts a new one in its place, so the number of states stays 2 and
    // only their content can show that the sync worked.
    synced.channels.removeLast();
    CurrentSceneStoryboardChannel board;
    board.channelId = "board";
    board.name = "Board";
    board.channelType = 4;
    synced.channels << board;
    QSignalSpy changed(&window, &CurrentSceneStoryboardWindow::documentChanged);
    window.applyContentAreas(synced);
    // One signal covers the change to all the rows.
    QCOMPARE(changed.count(), 1);
    const CurrentSceneStoryboardDocument document = window.document();
    for (const CurrentSceneStoryboardRow &r : document.rows) {
        QCOMPARE(r.channelStates.size(), 2);
        // The camera keeps index 0, so the new area's state is at 1.
        QCOMPARE(r.channelStates.at(1).channelId, QStringLiteral("board"));
        QCOMPARE(r.channelStates.at(1).channelType, 4);
        QVERIFY(!r.channelStates.at(1).visible);
    }
    // The visible 10 s video alone sets this row's length; the hidden new area adds nothing.
    QCOMPARE(document.rows.at(0).durationMs.value_or(-1), qint64(10000));
    QCOMPARE(columnOf(window, "Picture"), -1);
    QCOMPARE(columnOf(window, "Board"), 1);
}

// A probed length at a speed far below 1 overflows 64 bits: it adds nothing.
void TestStoryboardWindow::slowSpeedAddsNothing()
{
    CurrentSceneStoryboardSnapshot snapshot = scene();
    // A length of 20000 ms divided by this speed is about 2e304. A double can hold that, but a
    // signed 64-bit integer ends near 9.2e18.
    snapshot.channels[0].sources[0].speed = 1e-300;
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(snapshot, threeRows());
    window.setSourceDuration("video", 20000);
    // Neither a zero length nor an empty source id may give the row a duration; it must have no
    // value at all, not a zero.
    window.setSourceDuration("video", 0);
    QVERIFY(!window.document().rows.at(0).durationMs.has_value());
    window.setSourceDuration("", 5);
    QVERIFY(!window.document().rows.at(0).durationMs.has_value());
}

// Three areas whose names need 150 px in a 600 px viewport shrink evenly to 96;
// the narration column keeps 192.
void TestStoryboardWindow::columnsShrinkEvenly()
{
    CurrentSceneStoryboardSnapshot snapshot;
    snapshot.sceneId = "S1";
    CurrentSceneStoryboardWindow window;
    auto *table = window.findChild<QTableWidget *>("storyboardTable");
    const QFontMetrics metrics(table->horizontalHeader()->font());
    QString name = "W";
    // Widens the name until it and the 46 px beside it need at least 150 px, so the test does not
    // depend on the font in use.
    while (metrics.horizontalAdvance(name) + 46 < 150)
        name += "W";
    for (int i = 0; i < 3; ++i) {
        CurrentSceneStoryboardChannel channel;
        channel.channelId = QString("a%1").arg(i);
        channel.name = name + QString::number(i);
        snapshot.channels << channel;
    }
    window.findChild<QWidget *>("storyboardTableArea")->resize(600, 300);
    table->resize(600, 300);
    // A hidden table lays its viewport out on this event only.
    QResizeEvent resized(QSize(600, 300), QSize(1216, 478));
    QApplication::sendEvent(table, &resized);
    // Checks the premise first: the widths are fitted to the viewport when the storyboard is
    // loaded, so a wrong width here would make the list below meaningless.
    QCOMPARE(table->viewport()->width(), 600);
    window.loadStoryboard(snapshot, CurrentSceneStoryboardDocument());
    QList<int> widths;
    for (int c = 0; c < table->columnCount(); ++c)
        widths << table->columnWidth(c);
    // An even share of what the other columns leave would be (600 - 72 - 192 - 90) / 3 = 82. The
    // areas stop at 96 instead, so the columns add up to 642 and are wider than the viewport.
    QCOMPARE(widths, (QList<int>{72, 96, 96, 96, 192, 90}));
}

// The rows keep their places on the screen while a message shows above them
// and after it is gone.
void TestStoryboardWindow::rowsStayWhenAMessageComesAndGoes()
{
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), threeRows());
    window.setVoices({voice("v1", false)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *table = window.findChild<QTableWidget *>("storyboardTable");
    auto *add = window.findChild<QPushButton *>("addStoryboardRow");
    // Lets pending layout work finish, then gives the top left corner of each table row and of the
    // add button in window coordinates. A moved table and a scrolled one would both change these
    // points.
    const auto places = [&] {
        QCoreApplication::processEvents();
        QList<QPoint> points;
        for (int row = 0; row < table->rowCount(); ++row)
            points << table->viewport()->mapTo(&window, table->visualRect(table->model()->index(row, 0)).topLeft());
        points << add->mapTo(&window, QPoint(0, 0));
        return points;
    };
    const QList<QPoint> before = places();
    window.setValidationMessage("Segment 2 narration audio has not been generated", true, true);
    // Makes sure the message really shows; otherwise equal places would prove nothing.
    QVERIFY(window.findChild<QLabel *>("storyboardValidation")->isVisible());
    QCOMPARE(places(), before);
    window.setValidationMessage(QString(), false, true);
    QCOMPARE(places(), before);
}

void TestStoryboardWindow::closeRefusedWhileLocked()
{
    CurrentSceneStoryboardWindow window;
    window.loadStoryboard(scene(), threeRows());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy closing(&window, &CurrentSceneStoryboardWindow::closeRequested);
    // While locked, the close is refused silently: no signal goes out.
    window.setPreparationLocked(true);
    window.close();
    QVERIFY(window.isVisible());
    QCOMPARE(closing.count(), 0);
    window.setPreparationLocked(false);
    window.close();
    // Even when unlocked the window does not close by itself. It only sends closeRequested and
    // stays open, which leaves the closing to whoever receives the signal.
    QVERIFY(window.isVisible());
    QCOMPARE(closing.count(), 1);
}

OCUVI_TEST_CLASS(TestStoryboardWindow)

#include "tst_storyboardwindow.moc"
