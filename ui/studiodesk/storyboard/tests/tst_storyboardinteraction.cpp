/*
 * Drives a shown CurrentSceneStoryboardWindow with synthetic mouse, key, wheel and enter/leave
 * events and checks its document, its child widgets and its change signals. Nearly every test
 * builds its document with rows(), hands it to ShownWindow, and finds widgets by object name
 * through the small lookup helpers. Edits are checked twice where it matters: in window.document()
 * and in the number of documentChanged signals. No window is shared between tests, so they don't
 * depend on each other's state. The card renderer is the exception and is called directly without
 * a window.
 */
#include "studiodesk/storyboard/CurrentSceneSourceSelectorDialog.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/storyboard/CurrentSceneVoiceSelectorDialog.h"
#include "studiodesk/storyboard/StoryboardDragHandle.h"
#include "studiodesk/storyboard/StoryboardSourcePreview.h"
#include "studiodesk/storyboard/tests/SourceSelectorTestAccess.h"

#include "TestSuite.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QtTest>

namespace {

// Areas "cam" (a 10 s video, a 5-page document) and "pic" (one picture).
CurrentSceneStoryboardSnapshot twoAreas()
{
    // The order built here is relied on elsewhere: previewTitle reaches the document as
    // channels[0].sources[1], and rows() lists its channel states in the same cam, pic order.
    CurrentSceneStoryboardSnapshot snapshot;
    snapshot.sceneId = "S1";
    snapshot.sceneName = "Lesson";
    CurrentSceneSourceOption video;
    video.sourceId = "video";
    video.name = "Clip";
    video.durationMs = 10000;
    CurrentSceneSourceOption doc;
    doc.sourceId = "doc";
    doc.name = "Slides";
    doc.pageCount = 5;
    doc.sourceType = 6;
    CurrentSceneStoryboardChannel cam;
    cam.channelId = "cam";
    cam.name = "Camera";
    cam.channelType = 1;
    cam.sources = {video, doc};
    CurrentSceneStoryboardChannel pic;
    pic.channelId = "pic";
    pic.name = "Picture";
    pic.channelType = 2;
    // "pic" gets no sources, which matches the empty source id that rows() gives its channel
    // state.
    snapshot.channels = {cam, pic};
    return snapshot;
}

// Row i shows the video, except rowDoc which shows page 3 of the document.
CurrentSceneStoryboardDocument rows(int count, int rowDoc = -1)
{
    // The scene id and the embedded snapshot match what ShownWindow passes to loadStoryboard, so
    // document and window describe the same scene.
    CurrentSceneStoryboardDocument document;
    document.sceneId = "S1";
    document.sceneSnapshot = twoAreas();
    for (int i = 0; i < count; ++i) {
        CurrentSceneStoryboardRow row;
        row.rowId = QString("r%1").arg(i + 1);
        // The default rowDoc of -1 equals no index, so every row then shows the video.
        const bool doc = i == rowDoc;
        // Only the document row carries a page number; a video row leaves it unset, which is how
        // the two cases differ in the title test.
        row.channelStates = {{"cam", 1, true, doc ? "doc" : "video", doc ? std::optional<int>(3) : std::nullopt},
                             {"pic", 2, false, QString(), std::nullopt}};
        row.narrationDraft.text = "one line";
        row.narrationDraft.voiceId = "v1";
        // Each row starts with finished audio, so a test can prove that editing the text or
        // changing the voice drops it by finding assetId empty afterwards.
        row.narrationDraft.assetId = "asset";
        row.narrationDraft.assetDurationMs = 800;
        row.narrationDraft.generationKey = "key";
        document.rows << row;
    }
    return document;
}

QTableWidget *tableOf(QWidget &window)
{
    return window.findChild<QTableWidget *>("storyboardTable");
}

// Finds a named widget inside one table cell. The search covers descendants of the cell widget,
// not the cell widget itself, and gives null when the cell holds no widget. Callers use the result
// unchecked, so a renamed object or a moved column crashes the test instead of failing a
// comparison.
template <typename T>
T *rowCellChild(QWidget &window, int row, int column, const QString &name)
{
    QWidget *cell = tableOf(window)->cellWidget(row, column);
    return cell ? cell->findChild<T *>(name) : nullptr;
}

// The camera column: areas are shown last to first.
const int kCam = 2;
// Column 0 holds the drag handle, and the pause editor is looked up at kNarration + 1, so these
// two constants must follow any change in the column order.
const int kNarration = 3;

// The expanded editor is found even while closed, so tests ask for isVisible() on it, not for
// null.
QPlainTextEdit *popupOf(QWidget &window)
{
    return window.findChild<QPlainTextEdit *>("narrationExpandedEditor");
}

// Unlike the expanded editor, the preview counts as closed when this returns null: the tests wait
// for the object to disappear, not for it to be hidden.
QWidget *sourcePreviewOf(QWidget &window)
{
    return window.findChild<QWidget *>("currentSceneSourcePreview");
}

// Delivers the event directly and synchronously, passing through the application's event filters
// first. The real pointer doesn't move, so code that asks for the cursor position still sees the
// old one; previewHidesAfterLeaving sets it separately for that reason.
void enter(QWidget *widget)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Loads the document before showing the window and waits until it is exposed, so geometry and
// visibility can be checked straight away. The window is a member and is destroyed at the end of
// the test's scope, also when a check returns early.
struct ShownWindow
{
    explicit ShownWindow(const CurrentSceneStoryboardDocument &document)
    {
        window.loadStoryboard(twoAreas(), document);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }
    CurrentSceneStoryboardWindow window;
};

// Counts the events of one object that reach an application filter installed before the window's.
class EventProbe : public QObject
{
public:
    QObject *target = nullptr;
    int seen = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == target && event->type() == QEvent::KeyPress)
            ++seen;
        // Returning false lets the event travel on, so the probe counts without changing what the
        // widget receives.
        return false;
    }
};

} // namespace

// QtTest runs the private slots as tests, and a slot named x_data supplies the table rows for x,
// which then runs once per row. Because this Q_OBJECT class is defined in a .cpp, the .moc include
// at the end of the file is what brings in its meta-object code.
class TestStoryboardInteraction : public QObject
{
    Q_OBJECT

private slots:
    void lockSwallowsInputButNotHover();
    void hiddenWindowFiltersNothing();
    void expandedEditorKeys();
    void expandedEditorHeight_data();
    void expandedEditorHeight();
    void pressElsewhereClosesExpandedEditor();
    void dragHandleMovesRows_data();
    void dragHandleMovesRows();
    void previewTitle_data();
    void previewTitle();
    void previewHidesAfterLeaving();
    void previewPixmap();
    void voiceSelectorPicksVoice();
    void pageChooserOpens();
    void tooLongNoticeRestoresSelection();
    void fitsTheScreen();
};

// While locked, presses, keys and wheel turns aimed at the window are
// swallowed; entering a thumbnail still opens its preview.
void TestStoryboardInteraction::lockSwallowsInputButNotHover()
{
    ShownWindow shown(rows(2));
    CurrentSceneStoryboardWindow &window = shown.window;
    window.setPreparationLocked(true);
    QSignalSpy changed(&window, &CurrentSceneStoryboardWindow::documentChanged);
    auto *pause = rowCellChild<QLineEdit>(window, 0, kNarration + 1, "postPauseEditor");
    // The text is remembered instead of assumed, so the checks hold whatever pause the row starts
    // with.
    const QString before = pause->text();
    pause->setFocus();
    QTest::keyClicks(pause, "9");
    QCOMPARE(pause->text(), before);
    auto *editor = rowCellChild<QPlainTextEdit>(window, 0, kNarration, "narrationEditor");
    QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    // Opening the expanded editor may be deferred past the click, so pending events are run before
    // concluding that it stayed closed.
    QApplication::processEvents();
    QVERIFY(!popupOf(window)->isVisible());
    QWheelEvent wheel(QPointF(5, 5), editor->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // This check fails only if the event is reported as handled yet left ignored; the scroll bar
    // still being at 0 afterwards is what shows that the table didn't move.
    QVERIFY(!QApplication::sendEvent(tableOf(window)->viewport(), &wheel) || wheel.isAccepted());
    QCOMPARE(tableOf(window)->verticalScrollBar()->value(), 0);
    auto *hover = rowCellChild<QPushButton>(window, 0, kCam, "sourcePreviewHoverArea");
    enter(hover);
    QVERIFY(sourcePreviewOf(window));
    // Counted before unlocking, because the key typed below is a real edit.
    QCOMPARE(changed.count(), 0);
    // The same key on the same editor now gets through, which shows that the lock, not a wrong
    // target, stopped it earlier.
    window.setPreparationLocked(false);
    QTest::keyClicks(pause, "9");
    QCOMPARE(pause->text(), before + "9");
}

// The filter is on the application only while the window is shown: a key of a
// locked, hidden window's widget reaches the filters installed before it.
void TestStoryboardInteraction::hiddenWindowFiltersNothing()
{
    EventProbe probe;
    // Qt runs the most recently installed filter first. Installed before the window exists, the
    // probe runs after the window's filter and sees just the keys that one lets pass.
    qApp->installEventFilter(&probe);
    {
        ShownWindow shown(rows(1));
        CurrentSceneStoryboardWindow &window = shown.window;
        window.setPreparationLocked(true);
        auto *pause = rowCellChild<QLineEdit>(window, 0, kNarration + 1, "postPauseEditor");
        probe.target = pause;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
        QApplication::sendEvent(pause, &key);
        // Still 0 while shown: the locked window's filter consumed the key before the probe's
        // turn.
        QCOMPARE(probe.seen, 0);
        window.hide();
        // The window is still locked here, so only hiding it can explain why the second key is
        // counted.
        QApplication::sendEvent(pause, &key);
        QCOMPARE(probe.seen, 1);
    }
    qApp->removeEventFilter(&probe);
}

// Return breaks the line; Control+Return, Control+Enter and Escape close the
// expanded editor keeping its text, each change reported once as typed.
void TestStoryboardInteraction::expandedEditorKeys()
{
    // A fresh window is used for each closing key, since the text typed in one round would
    // otherwise alter the starting text of the next.
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Return, Qt::ControlModifier},
                                         std::pair{Qt::Key_Enter, Qt::ControlModifier},
                                         std::pair{Qt::Key_Escape, Qt::NoModifier}}) {
        ShownWindow shown(rows(1));
        CurrentSceneStoryboardWindow &window = shown.window;
        auto *editor = rowCellChild<QPlainTextEdit>(window, 0, kNarration, "narrationEditor");
        window.openNarrationPopupEditor(editor);
        QPlainTextEdit *popup = popupOf(window);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->toPlainText(), QStringLiteral("one line"));
        QSignalSpy changed(&window, &CurrentSceneStoryboardWindow::documentChanged);
        popup->moveCursor(QTextCursor::End);
        QTest::keyClick(popup, Qt::Key_Return);
        QTest::keyClicks(popup, "ab");
        QVERIFY(popup->isVisible());
        // Return, "a" and "b" are three edits, so three reports. The count must still be 3 after
        // closing, which shows that closing doesn't commit the text a second time.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(editor->toPlainText(), QStringLiteral("one line\nab"));
        QTest::keyClick(popup, key, modifiers);
        QVERIFY(!popup->isVisible());
        QCOMPARE(changed.count(), 3);
        const CurrentSceneNarrationDraft narration = window.document().rows.at(0).narrationDraft;
        QCOMPARE(narration.text, QStringLiteral("one line\nab"));
        // The row began with assetId "asset"; changing the text has dropped the audio made for the
        // old wording.
        QVERIFY(narration.assetId.isEmpty());
    }
}

// One line gives 96 px, a long text never more than 200; the last row, right
// above the add-row button, opens upwards.
void TestStoryboardInteraction::expandedEditorHeight_data()
{
    // Row 4 is the last of the five rows that the test creates. It uses the same long text as row
    // 0, so the two cases differ only in the direction of growth.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("upwards");
    QTest::newRow("one line") << "short" << 0 << 96 << false;
    QTest::newRow("long text") << QString(2000, 'w') << 0 << 200 << false;
    QTest::newRow("last row") << QString(2000, 'w') << 4 << 200 << true;
}

void TestStoryboardInteraction::expandedEditorHeight()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, height);
    QFETCH(bool, upwards);
    ShownWindow shown(rows(5));
    CurrentSceneStoryboardWindow &window = shown.window;
    // Row ids count from 1 while table rows count from 0: row 4 is "r5".
    window.setRowNarrationText(QString("r%1").arg(row + 1), text);
    tableOf(window)->scrollToBottom();
    QApplication::processEvents();
    auto *editor = rowCellChild<QPlainTextEdit>(window, row, kNarration, "narrationEditor");
    // Puts the tested row at the bottom edge of the view, leaving the popup little room below it.
    // Events are processed afterwards so that the editor has its final position before the popup
    // is placed from it.
    if (row > 0)
        tableOf(window)->scrollTo(tableOf(window)->model()->index(row, 0), QAbstractItemView::PositionAtBottom);
    QApplication::processEvents();
    window.openNarrationPopupEditor(editor);
    QPlainTextEdit *popup = popupOf(window);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->height(), height);
    // An unset property reads as false, so the downward cases pass whether the window stores false
    // or nothing.
    QCOMPARE(popup->property("narrationExpandsUp").toBool(), upwards);
}

// A press on the row's own editor keeps the expanded editor; one on another
// row's editor moves it there; one on the footer closes it.
void TestStoryboardInteraction::pressElsewhereClosesExpandedEditor()
{
    ShownWindow shown(rows(2));
    CurrentSceneStoryboardWindow &window = shown.window;
    auto *first = rowCellChild<QPlainTextEdit>(window, 0, kNarration, "narrationEditor");
    auto *second = rowCellChild<QPlainTextEdit>(window, 1, kNarration, "narrationEditor");
    QTest::mousePress(first->viewport(), Qt::LeftButton);
    // The popup may open some time after the press, so the check polls up to the time limit
    // instead of testing once.
    QTRY_VERIFY_WITH_TIMEOUT(popupOf(window)->isVisible(), TestSuite::guardMs(5000));
    QTest::mousePress(first->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(popupOf(window)->isVisible());
    QTest::mousePress(second->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    QTRY_VERIFY_WITH_TIMEOUT(popupOf(window)->isVisible(), TestSuite::guardMs(5000));
    // The last row sits on the add-row button: the popup grows upwards from its bottom.
    QCOMPARE(popupOf(window)->geometry().bottom(), second->mapToGlobal(QPoint(0, second->height() - 1)).y());
    QTest::mousePress(window.findChild<QWidget *>("storyboardFooter"), Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(!popupOf(window)->isVisible());
}

// Releasing a row's grip over a row moves it there; over itself, the add-row
// row or outside the table nothing moves and nothing is reported.
void TestStoryboardInteraction::dragHandleMovesRows_data()
{
    QTest::addColumn<int>("from");
    // With three rows, table row 3 is the add-row row.
    QTest::addColumn<int>("over");  // table row, -1 outside the table
    QTest::addColumn<QStringList>("order");
    QTest::newRow("to the top") << 2 << 0 << QStringList{"r3", "r1", "r2"};
    // Dropping r1 on the row of r2 puts it at index 1, after r2, so a downward move takes the
    // target's place instead of landing before it.
    QTest::newRow("down") << 0 << 1 << QStringList{"r2", "r1", "r3"};
    QTest::newRow("same row") << 1 << 1 << QStringList{"r1", "r2", "r3"};
    QTest::newRow("add-row row") << 0 << 3 << QStringList{"r1", "r2", "r3"};
    QTest::newRow("outside") << 0 << -1 << QStringList{"r1", "r2", "r3"};
}

void TestStoryboardInteraction::dragHandleMovesRows()
{
    QFETCH(int, from);
    QFETCH(int, over);
    QFETCH(QStringList, order);
    ShownWindow shown(rows(3));
    CurrentSceneStoryboardWindow &window = shown.window;
    QTableWidget *table = tableOf(window);
    auto *handle = rowCellChild<StoryboardDragHandle>(window, from, 0, "storyboardDragIcon");
    // Outside means 40 px below the table's lower edge; otherwise the point lies 5 px below the
    // top of the target row, in viewport coordinates so that the header isn't counted.
    const QPoint global = over < 0 ? table->mapToGlobal(QPoint(10, table->height() + 40))
                                   : table->viewport()->mapToGlobal(QPoint(10, table->rowViewportPosition(over) + 5));
    QSignalSpy changed(&window, &CurrentSceneStoryboardWindow::documentChanged);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 2));
    // The release goes to the handle that took the press, with the drop point converted to the
    // handle's own coordinates. That position may lie far outside the handle, even negative when
    // dragging upwards.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(global));
    QStringList ids;
    for (const CurrentSceneStoryboardRow &row : window.document().rows)
        ids << row.rowId;
    QCOMPARE(ids, order);
    // An unchanged order must come with no report and a changed one with exactly one, so a move
    // can't be reported as separate remove and insert steps.
    QCOMPARE(changed.count(), order == QStringList({"r1", "r2", "r3"}) ? 0 : 1);
}

// A single-page source is titled by its name; a paged one with its page.
void TestStoryboardInteraction::previewTitle_data()
{
    QTest::addColumn<int>("rowDoc");
    QTest::addColumn<QString>("title");
    QTest::newRow("video") << -1 << "Clip";
    QTest::newRow("document page 3") << 0 << "Slides - Page 3";
}

void TestStoryboardInteraction::previewTitle()
{
    QFETCH(int, rowDoc);
    QFETCH(QString, title);
    // rowDoc -1 leaves row 0 on the video; 0 puts it on page 3 of the document.
    ShownWindow shown(rows(1, rowDoc));
    CurrentSceneStoryboardWindow &window = shown.window;
    enter(rowCellChild<QPushButton>(window, 0, kCam, "sourcePreviewHoverArea"));
    QWidget *preview = sourcePreviewOf(window);
    QVERIFY(preview);
    QCOMPARE(preview->size(), QSize(272, 160));
    // Without a picture the card says so, and is named by that text.
    QCOMPARE(preview->findChild<QLabel *>("sourcePreviewImage")->accessibleName(), QStringLiteral("Preview unavailable"));

    QTemporaryDir dir;
    QImage red(320, 180, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir.filePath("page3.png")));
    CurrentSceneStoryboardSnapshot snapshot = twoAreas();
    // The list is indexed from 0, so page 3 is the third entry. The first two paths stay empty,
    // and using the wrong index would therefore find no picture.
    snapshot.channels[0].sources[1].pageThumbnailPaths = QStringList{QString(), QString(), dir.filePath("page3.png")};
    // Both sources get a picture in both cases: the document through its page path, the video
    // through an image handed over directly. Each data row then needs only its own title.
    window.refreshSourceOptions(snapshot);
    window.updateSourceThumbnail("video", red);
    // Waits until the old preview is gone, so that the next lookup can't return the card without a
    // picture. The earlier pointer is stale from here on and is fetched again.
    QTRY_VERIFY_WITH_TIMEOUT(!sourcePreviewOf(window), TestSuite::guardMs(5000));
    enter(rowCellChild<QPushButton>(window, 0, kCam, "sourcePreviewHoverArea"));
    preview = sourcePreviewOf(window);
    QVERIFY(preview);
    QCOMPARE(preview->findChild<QLabel *>("sourcePreviewImage")->accessibleName(), title);
}

// Leaving the hover area closes the preview 120 ms later unless the pointer is
// back over it; entering a source control closes it at once.
void TestStoryboardInteraction::previewHidesAfterLeaving()
{
    ShownWindow shown(rows(1));
    CurrentSceneStoryboardWindow &window = shown.window;
    auto *hover = rowCellChild<QPushButton>(window, 0, kCam, "sourcePreviewHoverArea");
    // The real pointer is placed over the hover area, so the first leave event must be ignored
    // when the delay ends.
    QCursor::setPos(hover->mapToGlobal(hover->rect().center()));
    enter(hover);
    // QPointer becomes null when the widget is destroyed, so the later checks test for deletion
    // and never touch a dangling pointer.
    QPointer<QWidget> preview = sourcePreviewOf(window);
    QVERIFY(preview);
    leave(hover);
    // 300 ms is well past the 120 ms delay, so a preview that is still there has survived the
    // check and isn't merely waiting for it.
    QTest::qWait(300);
    QVERIFY(preview);
    // With the pointer truly elsewhere, the same leave event now has to close the preview.
    QCursor::setPos(window.mapToGlobal(QPoint(5, 5)));
    leave(hover);
    QTRY_VERIFY_WITH_TIMEOUT(!preview, TestSuite::guardMs(5000));
    enter(hover);
    preview = sourcePreviewOf(window);
    QVERIFY(preview);
    enter(rowCellChild<QPushButton>(window, 0, kCam, "sourceChangeButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!preview, TestSuite::guardMs(5000));
    // The comparison is on the exact style string, so changing the hover colour, the font size or
    // even the spacing means updating it here.
    QCOMPARE(rowCellChild<QLabel>(window, 0, kCam, "sourceChangeText")->styleSheet(),
             QStringLiteral("background:transparent;color:#3344E8;font-size:9px;"));
}

// The card: placeholder flagged for a null picture, a picture fitted inside
// the border at the given ratio.
void TestStoryboardInteraction::previewPixmap()
{
    // Starts as the opposite of the expected value, so the check passes only if the call writes
    // it. The second call relies on the same thing: the flag is true beforehand and must be reset
    // to false.
    bool placeholder = false;
    QPixmap card = renderSourcePreviewPixmap(QImage(), "none", &placeholder, 1.0);
    QVERIFY(placeholder);
    QCOMPARE(card.size(), QSize(256, 144));
    QImage red(1600, 900, QImage::Format_RGB32);
    red.fill(Qt::red);
    card = renderSourcePreviewPixmap(red, "none", &placeholder, 2.0);
    QVERIFY(!placeholder);
    // Ratio 2.0 doubles the 256 x 144 card to 512 x 288 device pixels while its logical size stays
    // the same.
    QCOMPARE(card.size(), QSize(512, 288));
    QCOMPARE(card.devicePixelRatio(), 2.0);
    const QImage image = card.toImage();
    // Pixel (256, 144) is the centre of the 512 x 288 image and must show the picture; the corner
    // pixel must be fully transparent.
    QCOMPARE(image.pixelColor(256, 144), QColor(Qt::red));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

// The voice button opens the selector on the row's voice; a pick there sets
// the voice and drops the audio made with the old one.
void TestStoryboardInteraction::voiceSelectorPicksVoice()
{
    ShownWindow shown(rows(2));
    CurrentSceneStoryboardWindow &window = shown.window;
    CurrentSceneTtsVoice v1;
    v1.voiceId = "v1";
    v1.name = "First";
    CurrentSceneTtsVoice v2 = v1;
    v2.voiceId = "v2";
    v2.name = "Second";
    window.setVoices({v1, v2});
    // Row 1 is used, not row 0, so that a pick applied to the wrong row would show up in the
    // checks below.
    rowCellChild<QPushButton>(window, 1, kNarration, "voiceSelector")->click();
    auto *selector = window.findChild<CurrentSceneVoiceSelectorDialog *>();
    QVERIFY(selector);
    QVERIFY(selector->isVisible());
    QSignalSpy reload(&window, &CurrentSceneStoryboardWindow::requestVoiceReload);
    // The selector's signals are emitted directly, standing in for clicks inside the dialog; what
    // is tested is how the window reacts to them.
    emit selector->retryRequested();
    QCOMPARE(reload.count(), 1);
    window.setVoices({v1, v2});
    // Created after the voices are set again, so it counts only what the pick itself causes.
    QSignalSpy changed(&window, &CurrentSceneStoryboardWindow::documentChanged);
    emit selector->voiceSelected("v2");
    QCOMPARE(changed.count(), 1);
    const CurrentSceneStoryboardDocument document = window.document();
    QCOMPARE(document.rows.at(1).narrationDraft.voiceId, QStringLiteral("v2"));
    QCOMPARE(document.rows.at(1).narrationDraft.lastKnownVoiceDisplayName, QStringLiteral("Second"));
    QVERIFY(document.rows.at(1).narrationDraft.assetId.isEmpty());
    QCOMPARE(document.rows.at(0).narrationDraft.voiceId, QStringLiteral("v1"));
}

// A paged source's page strip opens the page chooser; its pick sets the page.
void TestStoryboardInteraction::pageChooserOpens()
{
    ShownWindow shown(rows(1, 0));
    CurrentSceneStoryboardWindow &window = shown.window;
    // Row 0 shows page 3 of the document, so the chooser must open in page mode with 3 already
    // selected.
    rowCellChild<QPushButton>(window, 0, kCam, "pageChangeButton")->click();
    auto *chooser = window.findChild<CurrentSceneSourceSelectorDialog *>();
    QVERIFY(chooser);
    QCOMPARE(SourceSelectorTestAccess::selectionMode(*chooser), CurrentSceneSourceSelectorDialog::PageSelection);
    QCOMPARE(chooser->selectedPage(), 3);
    chooser->reject();
    // Rejecting the chooser leaves the page as it was. value_or(0) turns a lost page number into a
    // failed comparison instead of an exception.
    QCOMPARE(window.document().rows.at(0).channelStates.at(0).pageNum.value_or(0), 3);
}

// After the over-length notice the typed selection comes back, in the expanded editor.
void TestStoryboardInteraction::tooLongNoticeRestoresSelection()
{
    ShownWindow shown(rows(1));
    CurrentSceneStoryboardWindow &window = shown.window;
    auto *editor = rowCellChild<QPlainTextEdit>(window, 0, kNarration, "narrationEditor");
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(1);
    // Anchor 1 and position 4 select "ne " in "one line". Both ends are checked later, so a
    // selection restored in the reverse direction would fail too.
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection takes effect only once it is set back.
    editor->setTextCursor(cursor);
    // Queued before the notice is shown so that it can also fire inside an event loop run by the
    // notice itself. It rejects only visible dialogs whose parent is this window, and the window
    // as context cancels it if the window is destroyed first.
    QTimer::singleShot(0, &window, [&window] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *notice = qobject_cast<QDialog *>(top); notice && notice->isVisible() && notice->parent() == &window)
                notice->reject();
        }
    });
    window.showNarrationTooLong("r1");
    QTRY_VERIFY_WITH_TIMEOUT(popupOf(window)->isVisible(), TestSuite::guardMs(5000));
    QCOMPARE(popupOf(window)->textCursor().anchor(), 1);
    QCOMPARE(popupOf(window)->textCursor().position(), 4);
}

// Shown, the window lies inside its screen's available area at its fixed size.
void TestStoryboardInteraction::fitsTheScreen()
{
    ShownWindow shown(rows(1));
    CurrentSceneStoryboardWindow &window = shown.window;
    // Moves the window off its place first, so the check can't pass merely because it already
    // opened inside the area.
    window.move(-500, -500);
    fitWindowToScreen(&window);
    const QRect area = window.screen()->availableGeometry();
    QVERIFY(area.contains(window.frameGeometry().topLeft()));
    // The fixed size gives way on small screens, each side by itself: an available area of 1280 x
    // 1000 gives 1280 x 734, one of 1920 x 1040 gives 1342 x 734.
    QCOMPARE(window.size(), QSize(std::min(1342, area.width()), std::min(734, area.height())));
}

OCUVI_TEST_CLASS(TestStoryboardInteraction)

#include "tst_storyboardinteraction.moc"
