// The settings dialog: its navigation follows the scroll position both ways,
// Tab steps through the sections as a shortcut of the window, and each
// change on a page is stored, reminded of and announced as the studio needs.
#include "SettingsDialogTestAccess.h"
#include "LiveServiceFixture.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "XInputFaker.h"
#include "studiodesk/userinfoandset/NewSettingsDialog.h"
#include "studiodesk/userinfoandset/SettingsDialogHost.h"

#include "CAboutSetWidget.h"
#include "CBaseSetWidget.h"
#include "CoreEngine.h"
#include "LoginObject.h"
#include "NewHotkeySetWidget.h"
#include "SettingLocalAccount.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "VyoSettings.h"
#include "feedbackTipWidget.h"
#include "feedbackTipWidgetTestAccess.h"
#include "newUserInfoWidgetTestAccess.h"
#include "newUserInfoWidget.h"
#include "platform/AutoStartEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Answers every confirmation that opens meanwhile and notes its message.
class SettingsPromptAnswerer : public QObject
{
public:
    // The timer belongs to this object and starts at once, so an answerer has to exist before the
    // call that opens the prompt. A modal prompt may block that call in a nested event loop, and
    // the timer still fires there.
    explicit SettingsPromptAnswerer(bool confirm)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, confirm] {
            // A tick with no modal widget, or with a modal widget of another type, gives null here
            // and is passed over; the next tick looks again.
            auto *dialog = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // The message label is not singled out. The texts of the prompt's labels are joined
            // with a bar into one entry, so shown.size() counts prompts, not labels.
            QStringList texts;
            for (QLabel *label : dialog->findChildren<QLabel *>())
                texts << label->text();
            shown << texts.join(QLatin1Char('|'));
            // The texts are noted before this answer, since accepting or rejecting ends the prompt
            // and its labels may be gone afterwards.
            confirm ? dialog->accept() : dialog->reject();
        });
        m_timer.start(20);
    }
    // True for exactly one prompt containing the text; the match is a case-sensitive substring. A
    // reminder that came up twice gives false, just like one that never came.
    bool showed(const QString &text) const { return shown.filter(text).size() == 1; }
    QStringList shown;

private:
    QTimer m_timer;
};

// Both reminders are compared as plain source text with what the labels show, so they match only
// while no translation replaces these strings.
const char kRecordingReminder[] = "Recording is ongoing, your change will take effect on next recording.";
const char kStreamingReminder[] = "Streaming is ongoing, your change will take effect on next streaming.";

// Finds the box by its translated caption, as no object name is used for it. The result is null if
// no caption matches, so the caller checks it; the page itself has to exist, because it is used
// without a check.
QCheckBox *autoStartBox(NewSettingsDialog &dialog)
{
    for (QCheckBox *box : dialog.findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->findChildren<QCheckBox *>()) {
        if (box->text() == CBaseSetWidget::tr("Start Ocuvi when the desktop starts"))
            return box;
    }
    return nullptr;
}

} // namespace

// The slots share process-wide objects such as SettingsDataManager, the login object and the
// toast. What one slot leaves there is visible to the next, which is why many of them put values
// back or hide the toast at their end.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void navigationFollowsTheScroll();
    void tabStepsThroughTheSectionsWhileAnotherClientHoldsTab();
    void failedHotkeyTipOnlyOnShortcuts();
    void closingSavesAndTheNextRequestBuildsAFreshDialog();
    void followsTheMainWindowUntilClosed();
    // QtTest calls the function with the _data suffix first and then runs the slot of the same
    // name once per row, so the two names must stay in step.
    void resolutionReminders_data();
    void resolutionReminders();
    void reminderFollowsARecordingStartedWhileOpen();
    void hotkeyChangeIsStoredAndReportedOnce();
    void restartPrompt();
    void startWithTheDesktop();
    void unbindAnsweredAsNotBound();
    void toastCentredOnItsAnchor();
    void checkForUpdatesAnswers_data();
    void checkForUpdatesAnswers();
    void pagesFillSilentlyAndRefuseAKeyInUse();
    void soundChoiceSaysWhichSoundGoesOut();
    void autoSignInShowsWhatTheNextStartDoes_data();
    void autoSignInShowsWhatTheNextStartDoes();

private:
    std::unique_ptr<NewSettingsDialog> shownDialog();
    // One folder for the whole run, emptied by init() and handed to each dialog that shownDialog()
    // builds. The tests that go through SettingsDialogHost do not set it.
    QTemporaryDir m_autostart;
};

void TestSettingsDialog::initTestCase()
{
    // A failure in initTestCase() keeps QtTest from running the test slots. This check therefore
    // stands between the many store writes below and a settings store that is not isolated.
    QVERIFY(settingsStoreIsIsolated());
    QVERIFY(m_autostart.isValid());
    // QSignalSpy keeps signal arguments as QVariant, which needs these types known to the
    // meta-type system. Without them the spies on the hotkey and resolution signals could not hand
    // the values back.
    qRegisterMetaType<SettingsDataManager::HOTKEY_TYPE>();
    qRegisterMetaType<RecordingFormat>();
}

void TestSettingsDialog::init()
{
    // This removes the folder itself, not just its contents. A test starts with no folder at the
    // path, so ticking the auto-start box has to create it as well.
    QDir(m_autostart.path()).removeRecursively();
}

std::unique_ptr<NewSettingsDialog> TestSettingsDialog::shownDialog()
{
    auto dialog = std::make_unique<NewSettingsDialog>();
    // The unique_ptr owns the dialog. If closing also deleted it, the pointer would delete it a
    // second time, and restartPrompt() could not look at it after it has gone from the screen.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // Points the auto-start entry at the test's folder, so clicks on the box write there and not
    // into the autostart folder of whoever runs the test.
    dialog->setAutoStartFolder(m_autostart.path());
    dialog->show();
    // QVERIFY returns without a value and so does not fit a function with a result. A window that
    // is not exposed in time gives null instead, and the caller's QVERIFY(dialog) reports it.
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    return dialog;
}

// A click scrolls the section's top to the view's top; About, below the end
// of the range, scrolls to the end and the position picks the tab. The
// 180-pixel lead is strict.
void TestSettingsDialog::navigationFollowsTheScroll()
{
    auto dialog = shownDialog();
    QVERIFY(dialog);
    QScrollBar *bar = dialog->verticalScrollBar();
    const int profileTop = dialog->sectionTop(NewSettingsDialog::NAVIGAT_PROFILE);
    // The checks at the end scroll to profileTop minus the lead. Were that zero or less, the bar
    // would clamp it to its minimum and the boundary could not be tested.
    QVERIFY(profileTop > NewSettingsDialog::SectionLead);
    QCOMPARE(SettingsDialogTestAccess::currentTab(*dialog), NewSettingsDialog::tr("General"));

    QTest::mouseClick(dialog->navigationButton(NewSettingsDialog::tr("Profile")), Qt::LeftButton);
    QCOMPARE(bar->value(), profileTop);
    QCOMPARE(SettingsDialogTestAccess::currentTab(*dialog), NewSettingsDialog::tr("Profile"));

    QTest::mouseClick(dialog->navigationButton(NewSettingsDialog::tr("About")), Qt::LeftButton);
    const int aboutTop = dialog->sectionTop(NewSettingsDialog::NAVIGAT_ABOUT);
    QCOMPARE(bar->value(), qMin(aboutTop, bar->maximum()));
    // Whether About can be reached depends on the window's height, so the tab is worked out from
    // the real position. With aboutTop 1000 and a maximum of 800, 800 is not above 820 and
    // Shortcuts stays current; with a maximum of 900 it would be About.
    const QString expected = bar->value() > aboutTop - NewSettingsDialog::SectionLead
                                 ? NewSettingsDialog::tr("About")
                                 : NewSettingsDialog::tr("Shortcuts");
    QCOMPARE(SettingsDialogTestAccess::currentTab(*dialog), expected);

    // Both sides of the boundary, one pixel apart. If Profile started at 600, position 420 would
    // still belong to General and 421 would be the first one of Profile.
    bar->setValue(profileTop - NewSettingsDialog::SectionLead);
    QCOMPARE(SettingsDialogTestAccess::currentTab(*dialog), NewSettingsDialog::tr("General"));
    bar->setValue(profileTop - NewSettingsDialog::SectionLead + 1);
    QCOMPARE(SettingsDialogTestAccess::currentTab(*dialog), NewSettingsDialog::tr("Profile"));

    // The bar shows only under the pointer.
    QVERIFY(bar->isHidden());
    // The events are sent straight to the bar's grandparent, so the real pointer plays no part.
    // sendEvent() delivers before it returns, which lets the result be checked without waiting.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(bar->parentWidget()->parentWidget(), &enter);
    QVERIFY(!bar->isHidden());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar->parentWidget()->parentWidget(), &leave);
    QVERIFY(bar->isHidden());
}

// Tab is the window's own shortcut: another program grabbing Tab on the
// root window neither breaks the stepping nor is disturbed by the dialog.
void TestSettingsDialog::tabStepsThroughTheSectionsWhileAnotherClientHoldsTab()
{
    XInputFaker otherProgram;
    // The key is held before the dialog is built, so the dialog sets up its shortcut with the
    // other client's grab already in place. The faker lives until the end of the test and so does
    // the grab.
    QVERIFY(otherProgram.holdKey(QStringLiteral("Tab"), 0));
    MessageCapture log;
    auto dialog = shownDialog();
    QVERIFY(dialog);
    // Tab is a shortcut of the active window: a key before the activation
    // lands would pass it by.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // The dialog starts on General, which is why the list begins with Profile. The fourth step
    // wraps from About to General, and the fifth shows that the round goes on after the wrap.
    const QStringList expected = {NewSettingsDialog::tr("Profile"), NewSettingsDialog::tr("Shortcuts"),
                                  NewSettingsDialog::tr("About"), NewSettingsDialog::tr("General"),
                                  NewSettingsDialog::tr("Profile")};
    for (const QString &tab : expected) {
        QTest::keyClick(dialog.get(), Qt::Key_Tab);
        QCOMPARE(SettingsDialogTestAccess::currentTab(*dialog), tab);
    }
    // The last step landed on Profile, so the view must have scrolled to that section's top and
    // not merely changed the marked tab.
    QCOMPARE(dialog->verticalScrollBar()->value(), dialog->sectionTop(NewSettingsDialog::NAVIGAT_PROFILE));
    // The capture began before the dialog was built, so a QHotkey message from its construction
    // would fail the test just as one from the key presses would.
    QVERIFY2(!log.joined().contains(QLatin1String("QHotkey")), qPrintable(log.joined()));
}

void TestSettingsDialog::failedHotkeyTipOnlyOnShortcuts()
{
    auto dialog = shownDialog();
    QVERIFY(dialog);
    const QString tip = QStringLiteral("Hot keys:Ctrl+F9 failed to set,please set other keys");
    // General is the current tab here, so the tip is dropped: the row's tip stays empty. The same
    // call takes effect further down, once Shortcuts has been clicked.
    dialog->showHotkeySetFailedTip(SettingsDataManager::HOTKEY_RECORD, tip);
    QVERIFY(dialog->findChild<NewHotkeySetWidget *>(QStringLiteral("hotkeyPage"))->failedTip(SettingsDataManager::HOTKEY_RECORD).isEmpty());
    QTest::mouseClick(dialog->navigationButton(NewSettingsDialog::tr("Shortcuts")), Qt::LeftButton);
    dialog->showHotkeySetFailedTip(SettingsDataManager::HOTKEY_RECORD, tip);
    QCOMPARE(dialog->findChild<NewHotkeySetWidget *>(QStringLiteral("hotkeyPage"))->failedTip(SettingsDataManager::HOTKEY_RECORD), tip);
    QVERIFY(dialog->findChild<NewHotkeySetWidget *>(QStringLiteral("hotkeyPage"))->isMarkedFailed(SettingsDataManager::HOTKEY_RECORD));
    // The failure mark belongs to a single row; the microphone row must stay unmarked when the
    // record key has failed.
    QVERIFY(!dialog->findChild<NewHotkeySetWidget *>(QStringLiteral("hotkeyPage"))->isMarkedFailed(SettingsDataManager::HOTKEY_MICROPHONE));
}

// The host fills from the store; the close button writes the store to disk
// and deletes the dialog, so the next request makes a new one.
void TestSettingsDialog::closingSavesAndTheNextRequestBuildsAFreshDialog()
{
    QWidget owner;
    SettingsDialogHost host(&owner);
    // Type 1 is 1080P and frame-rate type 0 is 15 fps, so the page has to show 1080P@15fps.
    // Reading that text back proves that the host filled the page from the store.
    SettingsDataManager::Instance()->setUserResolutionType(1);
    SettingsDataManager::Instance()->setUserFpsType(0);
    SettingsDialogHost::RunState state;
    // The host passes the failed keys on to the page, where the matching row is marked without any
    // call to showHotkeySetFailedTip() from here.
    state.failedHotkeys = {SettingsDataManager::HOTKEY_NEXT_PAGE};
    host.open(state);
    QPointer<NewSettingsDialog> first = host.dialog();
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->currentResolution(), QStringLiteral("1080P@15fps"));
    QVERIFY(first->findChild<NewHotkeySetWidget *>(QStringLiteral("hotkeyPage"))->isMarkedFailed(SettingsDataManager::HOTKEY_NEXT_PAGE));
    // A second request while the dialog is open must reuse it; the pointer comparison would catch
    // a second dialog.
    host.open(state);
    QCOMPARE(host.dialog(), first.data());

    // Changed while the dialog is already open, so the close has to write the store's present
    // state and not what was there when the dialog was filled.
    SettingsDataManager::Instance()->setAutoUpdateFlag(true);
    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("settingsCloseButton")), Qt::LeftButton);
    // Read directly after the click, before the event loop runs again. The saving must therefore
    // be part of handling the click and cannot be left to the later deletion.
    QSettings onDisk(VyoSettings::instance()->filePath(), QSettings::IniFormat);
    QCOMPARE(onDisk.value(QStringLiteral("Preferences/autoUpdate")).toString(), QStringLiteral("true"));
    // The deletion need not happen within the click, so this runs the event loop until the
    // QPointer turns null. Only then does the next open() show that a new dialog is built.
    QTRY_VERIFY(first.isNull());
    host.open(state);
    QVERIFY(host.dialog());
    QVERIFY(host.dialog()->isVisible());
    host.close();
    SettingsDataManager::Instance()->setAutoUpdateFlag(false);
}

// Minimising the studio hides the open dialog and showing it again brings
// the dialog back; a dialog the user closed stays gone.
void TestSettingsDialog::followsTheMainWindowUntilClosed()
{
    QWidget owner;
    SettingsDialogHost host(&owner);
    // Showing the main window before any request must not create a dialog; the host may only bring
    // back one that was open.
    host.setVisibleWithMainWindow(true);
    QVERIFY(!host.dialog());
    host.open(SettingsDialogHost::RunState());
    QPointer<NewSettingsDialog> dialog = host.dialog();
    QVERIFY(dialog && dialog->isVisible());
    host.setVisibleWithMainWindow(false);
    QVERIFY(!dialog->isVisible());
    host.setVisibleWithMainWindow(true);
    QVERIFY(dialog->isVisible());
    // Unlike the hiding above, a close ends the dialog for good. The pointer has to turn null
    // before the last call, which then must not bring anything back.
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
    host.setVisibleWithMainWindow(true);
    QVERIFY(!host.dialog());
}

void TestSettingsDialog::resolutionReminders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("streaming");
    QTest::addColumn<QString>("reminder");
    // The two lists pack several expected numbers into one column each, in the order given beside
    // them. An empty list for the signal stands for no signal at all.
    QTest::addColumn<QList<int>>("emitted");   // width, height, fps; empty: nothing
    QTest::addColumn<QList<int>>("stored");    // resolution type, frame-rate type

    // Traced: 1080P gives type 1 and the size 1920 by 1080, 30fps gives frame-rate type 1, and the
    // recording flag brings up the recording reminder.
    QTest::newRow("1080P@30fps while recording")
        << "1080P@30fps" << true << false << kRecordingReminder << QList<int>{1920, 1080, 30} << QList<int>{1, 1};
    QTest::newRow("streaming only") << "720P@30fps" << false << true << kStreamingReminder
                                    << QList<int>{1280, 720, 30} << QList<int>{0, 1};
    QTest::newRow("both: the recording reminder only")
        << "1080P@15fps" << true << true << kRecordingReminder << QList<int>{1920, 1080, 15} << QList<int>{1, 0};
    QTest::newRow("idle") << "720P@15fps" << false << false << QString() << QList<int>{1280, 720, 15}
                          << QList<int>{0, 0};
    // A text the dialog cannot resolve emits no format, yet the store does not keep its old
    // values: it goes from 1, 1 to 0, 0, the types of 720P and 15 fps.
    QTest::newRow("unknown text") << "4K@60fps" << false << false << QString() << QList<int>() << QList<int>{0, 0};
}

void TestSettingsDialog::resolutionReminders()
{
    QFETCH(QString, text);
    QFETCH(bool, recording);
    QFETCH(bool, streaming);
    QFETCH(QString, reminder);
    QFETCH(QList<int>, emitted);
    QFETCH(QList<int>, stored);
    // Starting from 1, 1 makes the rows that end on a 0 prove a real write. The 1080P@30fps row
    // ends where it began, so there the emitted format is the evidence.
    SettingsDataManager::Instance()->setUserResolutionType(1);
    SettingsDataManager::Instance()->setUserFpsType(1);
    auto dialog = shownDialog();
    QVERIFY(dialog);
    dialog->setIsRecording(recording);
    dialog->setIsStreaming(streaming);
    QSignalSpy changed(dialog.get(), &NewSettingsDialog::sig_resolutionChanged);
    QSignalSpy tracked(dialog.get(), &NewSettingsDialog::sig_trackSettings);
    // Created before the emit, because the reminder opens while the emit is still running and
    // would otherwise wait for a user.
    SettingsPromptAnswerer answerer(true);
    emit dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->sig_resolutionChange(text);
    // With recording and streaming both on, the count of one shows that the streaming reminder
    // does not follow the recording one.
    QCOMPARE(answerer.shown.size(), reminder.isEmpty() ? 0 : 1);
    if (!reminder.isEmpty())
        QVERIFY2(answerer.showed(reminder), qPrintable(answerer.shown.join('\n')));
    QCOMPARE(changed.size(), emitted.isEmpty() ? 0 : 1);
    if (!emitted.isEmpty()) {
        const RecordingFormat format = changed[0][0].value<RecordingFormat>();
        // The extra parentheses keep the commas inside the braces from being read as separate
        // arguments of the macro.
        QCOMPARE((QList<int>{format.size().width(), format.size().height(), format.fps()}), emitted);
    }
    QCOMPARE((QList<int>{SettingsDataManager::Instance()->getUserResolutionType(),
                         SettingsDataManager::Instance()->getUserFpsType()}),
             stored);
    // The choice is tracked once in every row, with the text as it came from the page, even where
    // it could not be resolved to a format.
    QCOMPARE(tracked.size(), 1);
    QCOMPARE(tracked[0][0].toString(), text);
}

// The controller's states are read when the change is made, not when the
// dialog was filled.
void TestSettingsDialog::reminderFollowsARecordingStartedWhileOpen()
{
    auto dialog = shownDialog();
    QVERIFY(dialog);
    NewSettingsDialog::RunState now;
    // The lambda holds a reference to now, so the assignments below change what the dialog gets
    // the next time it asks, without telling the dialog anything.
    dialog->setRunStateSource([&now] { return now; });
    now.recording = true;
    SettingsPromptAnswerer answerer(true);
    emit dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->sig_resolutionChange(QStringLiteral("720P@30fps"));
    QVERIFY(answerer.showed(kRecordingReminder));
    // The sound reminder asks the recorder itself.
    now = NewSettingsDialog::RunState();
    // Here recorderRunning alone is set and recording is back to its default. The sound reminder
    // still appears and raises the count from 1 to 2.
    now.recorderRunning = true;
    emit dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->sig_toShowSoundTips();
    QCOMPARE(answerer.shown.size(), 2);
    // The opposite case: recording is set but the recorder is not running. The count staying at 2
    // proves that the sound reminder does not look at the recording flag.
    now = NewSettingsDialog::RunState();
    now.recording = true;
    emit dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->sig_toShowSoundTips();
    QCOMPARE(answerer.shown.size(), 2);
}

void TestSettingsDialog::hotkeyChangeIsStoredAndReportedOnce()
{
    SettingsDataManager *store = SettingsDataManager::Instance();
    auto dialog = shownDialog();
    QVERIFY(dialog);
    QSignalSpy updated(dialog.get(), &NewSettingsDialog::sig_updateHotkey);
    QSignalSpy tracked(dialog.get(), &NewSettingsDialog::sig_trackSettings);
    emit dialog->findChild<NewHotkeySetWidget *>(QStringLiteral("hotkeyPage"))->sig_updateHotkey(SettingsDataManager::HOTKEY_RECORD, QStringLiteral("Ctrl+Alt+R"));
    QCOMPARE(store->getRecordHotKey(), QStringLiteral("Ctrl+Alt+R"));
    QCOMPARE(updated.size(), 1);
    // The fourth tracked argument joins the name of the key's type and the new key with two
    // hyphens. Changing its form changes what the listeners of sig_trackSettings receive.
    QCOMPARE(tracked.last().at(3).toString(), QStringLiteral("HotkeyType_Record--Ctrl+Alt+R"));
    // A change that is not about hotkeys must carry an empty fourth argument; the text of the
    // hotkey change just before must not stay behind in it.
    emit dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->sig_languagechanged(QStringLiteral("en"));
    QCOMPARE(tracked.last().at(3).toString(), QString());

    const QStringList before = {store->getMicrophoneHotKey(), store->getRecordHotKey(),
                                store->getChannelVisibleHotKey(), store->getLastPageHotKey(),
                                store->getNextPageHotKey()};
    // Type 3 belongs to none of the five keys collected above. The change is still passed on
    // through the signal, but the stored keys stay as they were and the tracked text is empty.
    dialog->slot_updateHotkey(SettingsDataManager::HOTKEY_TYPE(3), QStringLiteral("Ctrl+F3"));
    QCOMPARE(updated.size(), 2);
    QCOMPARE(int(updated.last().at(0).value<SettingsDataManager::HOTKEY_TYPE>()), 3);
    QCOMPARE(tracked.last().at(3).toString(), QString());
    QCOMPARE((QStringList{store->getMicrophoneHotKey(), store->getRecordHotKey(), store->getChannelVisibleHotKey(),
                          store->getLastPageHotKey(), store->getNextPageHotKey()}),
             before);
    store->setRecordHotkey(QString());
}

// "Later" keeps the dialog and the stored language; "Restart" hides the
// dialog at once and closes it with one restart request 200 ms later.
void TestSettingsDialog::restartPrompt()
{
    SettingsDataManager *store = SettingsDataManager::Instance();
    const QString before = store->getLanguage();
    auto dialog = shownDialog();
    QVERIFY(dialog);
    QSignalSpy restart(dialog.get(), &NewSettingsDialog::sig_toRestartApp);
    {
        // The braces end this answerer before the next one starts. Were both alive, either could
        // answer the second prompt, and the refusing one might win.
        SettingsPromptAnswerer later(false);
        emit dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->sig_languagechanged(QStringLiteral("de"));
        emit dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->sig_toShowRestartAppTips();
        QVERIFY(later.showed(QStringLiteral("Ocuvi needs to restart to change the language.")));
    }
    QVERIFY(dialog->isVisible());
    // The language is already stored when the question comes up, in the store and as the temporary
    // language. Answering "Later" puts off the restart and does not take the choice back.
    QCOMPARE(store->getLanguage(), QStringLiteral("de"));
    QCOMPARE(VyoSettings::instance()->getTempLang(), QStringLiteral("de"));
    QCOMPARE(restart.size(), 0);
    {
        SettingsPromptAnswerer confirm(true);
        dialog->slot_toRestartApp();
    }
    QVERIFY(!dialog->isVisible());
    // Directly after the slot the dialog is hidden but the request has not been made; it comes
    // from the event loop later on, which the next line waits for.
    QCOMPARE(restart.size(), 0);
    QVERIFY(restart.wait(TestSuite::guardMs(5000)));
    // wait() returns at the first request. The further 50 ms give a second one time to arrive, so
    // the count of one means something.
    QTest::qWait(50);
    QCOMPARE(restart.size(), 1);
    store->setLanguage(before);
    VyoSettings::instance()->setTempLang(before);
}

// The dialog's check box follows the entry's file; a foreign entry and a
// folder that cannot be made show off, with a log line.
void TestSettingsDialog::startWithTheDesktop()
{
    auto dialog = shownDialog();
    QVERIFY(dialog);
    QCheckBox *box = autoStartBox(*dialog);
    QVERIFY(box);
    // A separate view of the same folder. It reads what the check box wrote, so the file is
    // checked and not just the state of the dialog.
    const AutoStartEntry entry(QString(), m_autostart.path());
    box->click();
    QVERIFY(entry.isEnabled());
    QVERIFY(SettingsDataManager::Instance()->getAutoStartOnPoweronFlag());
    // The box is filled again from the file and must stay ticked, which shows that reading and
    // writing agree about what counts as enabled.
    dialog->refreshAutoStartState();
    QVERIFY(box->isChecked());
    box->click();
    // Unticking has to remove the file, not merely mark the entry as disabled. The folder stays,
    // and the foreign entry below is written into it under the same name.
    QVERIFY(!QFile::exists(entry.filePath()));
    dialog->refreshAutoStartState();
    QVERIFY(!box->isChecked());

    QFile foreign(entry.filePath());
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    // The file sits where the studio's own entry would be, but its Exec line starts another
    // program. The file being there is therefore not enough for the box to show on.
    foreign.write("[Desktop Entry]\nType=Application\nName=Mine\nExec=/usr/bin/true\n");
    foreign.close();
    MessageCapture log;
    dialog->refreshAutoStartState();
    QVERIFY(!box->isChecked());
    // The click tries to switch the entry on. That is refused, so the box falls back to off, and
    // the name read afterwards shows that the foreign file was not overwritten.
    box->click();
    QVERIFY(!box->isChecked());
    // At least one, because the refresh and the click may both report the foreign entry.
    QVERIFY(log.count(QStringLiteral("starts another program")) >= 1);
    QFile mine(entry.filePath());
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QVERIFY(mine.readAll().contains("Name=Mine"));

    // A plain file used as the parent folder makes creating the folder beneath it fail whatever
    // rights the test runs with, which taking away permissions would not do for root.
    QFile blocker(m_autostart.path() + QStringLiteral("/file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialog->setAutoStartFolder(blocker.fileName() + QStringLiteral("/autostart"));
    // Cleared after the folder was changed, so the exact count below covers the click alone.
    log.clear();
    box->click();
    QVERIFY(!box->isChecked());
    QVERIFY(log.count(QStringLiteral("cannot be made")) == 1);
    SettingsDataManager::Instance()->setAutoStartOnPoweronFlag(false);
}

// Return code 2231 means the service holds no binding: the profile and the
// session show the account unbound.
void TestSettingsDialog::unbindAnsweredAsNotBound()
{
    LiveServiceFixture service(studioTestHome().path() + QStringLiteral("/settings-service"));
    QVERIFY(service.isReady());
    VyoEngine::LoginObject *login = VyoEngine::CoreEngine::instance()->getLoginObject();
    // The constructor asks whether the account is bound; the service says it
    // is not. That answer must be in before the account is shown bound.
    login->slotUpdateBindStatus(true);
    auto dialog = shownDialog();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!login->getBindStatus(), TestSuite::guardMs(10000));
    login->slotUpdateBindStatus(true);
    dialog->findChild<newUserInfoWidget *>(QStringLiteral("userInfoPage"))->setThirdBindWidget(true);
    auto *unbind = dialog->findChild<newUserInfoWidget *>(QStringLiteral("userInfoPage"))->findChild<QPushButton *>(QStringLiteral("unbindButton"));
    QVERIFY(unbind && unbind->isVisible());
    unbind->click();
    QTRY_VERIFY_WITH_TIMEOUT(!newUserInfoWidgetTestAccess::isThirdBound(*dialog->findChild<newUserInfoWidget *>(QStringLiteral("userInfoPage"))), TestSuite::guardMs(10000));
    QVERIFY(!login->getBindStatus());
    QVERIFY(!unbind->isVisible());
    // One click must lead to one request; a repeated sending would show here even though the
    // account ended up unbound.
    QCOMPARE(service.requestsTo(QStringLiteral("/api/v1/account/unbind")).size(), 1);
}

void TestSettingsDialog::toastCentredOnItsAnchor()
{
    auto dialog = shownDialog();
    QVERIFY(dialog);
    MessageCapture log;
    // The second argument selects the kind of toast: 1 gives the error icon and the log line about
    // a failed change, both checked below.
    emit dialog->findChild<NewHotkeySetWidget *>(QStringLiteral("hotkeyPage"))->sig_showToastTips(QStringLiteral("In use"), 1);
    feedbackTipWidget *toast = feedbackTipWidget::getInstance();
    QVERIFY(toast->isVisible());
    // The anchor is 80 pixels right of the dialog's middle and 62 below its top. For a dialog 800
    // wide and a toast 200 wide that is 480 across, so the toast's left edge lies at 480 - 100 =
    // 380 from the dialog's left.
    const QPoint anchor = dialog->mapToGlobal(QPoint(dialog->width() / 2 + 80, 62));
    QCOMPARE(toast->pos(), QPoint(anchor.x() - toast->width() / 2, anchor.y()));
    QCOMPARE(feedbackTipWidgetTestAccess::iconType(*toast), feedbackTipWidget::ICON_ERROR);
    QCOMPARE(log.count(QStringLiteral("show change fail toast,point:")), 1);
    // The toast is one shared instance and would otherwise stay visible into the tests that
    // follow.
    feedbackTipWidget::hideText();
}

void TestSettingsDialog::checkForUpdatesAnswers_data()
{
    QTest::addColumn<QByteArray>("upgrade");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("offered");
    // An empty upgrade means that no upgrade file is written for the service, and the answer to
    // that is the toast. The other row expects the opposite: an offer and no toast.
    QTest::newRow("up to date") << QByteArray() << "You are using the latest version" << QString();
    QTest::newRow("a newer version")
        << QByteArray("{\"version\": \"9.9.9.9\", \"url\": \"ocuvi/update.json\", \"lowestVersion\": \"1.0.0.0\"}")
        << QString() << "9.9.9.9";
}

// The button's answer from the web service: the latest version is said, a
// newer one is offered to the studio at once.
void TestSettingsDialog::checkForUpdatesAnswers()
{
    QFETCH(QByteArray, upgrade);
    QFETCH(QString, toast);
    QFETCH(QString, offered);
    LiveServiceFixture service(studioTestHome().path() + QStringLiteral("/settings-service"));
    QVERIFY(service.isReady());
    if (!upgrade.isEmpty()) {
        // The file has to be in the service's data folder before the click, as it is what makes
        // the service announce a newer version.
        QFile file(service.service().dataDir() + QStringLiteral("/upgrade.json"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(upgrade) == upgrade.size());
    }
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("3.3.1.17"));
    auto dialog = shownDialog();
    QVERIFY(dialog);
    feedbackTipWidget::hideText();
    QSignalSpy offers(dialog.get(), &NewSettingsDialog::sig_updateOffered);
    auto *check = dialog->findChild<QPushButton *>(QStringLiteral("checkUpdateButton"));
    QVERIFY(check);
    check->click();
    // The button being enabled again is taken as the end of the check. This relies on the click
    // disabling it before click() returns; otherwise the wait would end at once.
    QTRY_VERIFY_WITH_TIMEOUT(check->isEnabled(), TestSuite::guardMs(10000));
    QCoreApplication::setApplicationVersion(version);

    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    // A hidden toast may still hold an earlier text, so it counts as empty here.
    QCOMPARE(tip->isVisible() ? tip->text() : QString(), toast);
    QCOMPARE(offers.count(), offered.isEmpty() ? 0 : 1);
    if (!offered.isEmpty()) {
        QCOMPARE(offers.first().at(0).toString(), offered);
        // Just the end of the address is compared, because the part in front of it depends on
        // where the test's service runs.
        QVERIFY(offers.first().at(1).toString().endsWith(QStringLiteral("ocuvi/update.json")));
        QCOMPARE(offers.first().at(2).toString(), QStringLiteral("1.0.0.0"));
    }
    feedbackTipWidget::hideText();
    // The unbind test and the other row use the same service folder, and a file left there would
    // announce an upgrade to them too.
    QFile::remove(service.service().dataDir() + QStringLiteral("/upgrade.json"));
}

// Filling announces nothing; a key another row holds is refused with a
// toast and the row keeps its key; a free key goes to the store.
void TestSettingsDialog::pagesFillSilentlyAndRefuseAKeyInUse()
{
    SettingsDataManager *store = SettingsDataManager::Instance();
    store->setMicrophoneHotkey(QStringLiteral("Ctrl+M"));
    store->setRecordHotkey(QStringLiteral("Ctrl+R"));
    auto dialog = shownDialog();
    QVERIFY(dialog);
    // The spies are attached before the setters run, so a signal set off by filling the page would
    // be counted. Sizes cannot be negative, so a sum of zero means that none of the three fired.
    QSignalSpy login(dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage")), &CBaseSetWidget::sig_autoLoginStateChange);
    QSignalSpy watermark(dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage")), &CBaseSetWidget::sig_addWatermark);
    QSignalSpy tracked(dialog.get(), &NewSettingsDialog::sig_trackSettings);
    dialog->setAutoLogin(true);
    dialog->setAddWatermark(true);
    dialog->setCurrentResolution(QStringLiteral("1080P@30fps"));
    dialog->initHotkeyList();
    QCOMPARE(login.size() + watermark.size() + tracked.size(), 0);
    QCOMPARE(dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->currentResolution(), QStringLiteral("1080P@30fps"));

    NewHotkeySetWidget *page = dialog->findChild<NewHotkeySetWidget *>(QStringLiteral("hotkeyPage"));
    QCOMPARE(page->hotkeyText(SettingsDataManager::HOTKEY_RECORD), QStringLiteral("Ctrl+R"));
    QSignalSpy toast(page, &NewHotkeySetWidget::sig_showToastTips);
    QSignalSpy updated(dialog.get(), &NewSettingsDialog::sig_updateHotkey);
    // This editor belongs to the record row: after the refusal it returns to Ctrl+R, the key
    // stored for recording above.
    auto *editor = page->findChild<QKeySequenceEdit *>(QStringLiteral("hotkeyEditor2"));
    QVERIFY(editor);
    editor->setKeySequence(QKeySequence(QStringLiteral("Ctrl+M")));
    // Setting the sequence in code does not finish an edit, so the signal is sent by hand in place
    // of a user leaving the field.
    emit editor->editingFinished();
    QCOMPARE(updated.size(), 0);
    QCOMPARE(toast.size(), 1);
    QCOMPARE(toast[0][1].toInt(), 1);
    QCOMPARE(editor->keySequence(), QKeySequence(QStringLiteral("Ctrl+R")));
    feedbackTipWidget::hideText();

    editor->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Shift+R")));
    emit editor->editingFinished();
    QCOMPARE(updated.size(), 1);
    // The key arrives in its native text form, so the expected value is built the same way instead
    // of being written out as a literal.
    const QString typed = QKeySequence(QStringLiteral("Ctrl+Shift+R")).toString(QKeySequence::NativeText);
    QCOMPARE(updated[0][1].toString(), typed);
    QCOMPARE(store->getRecordHotKey(), typed);
    store->setMicrophoneHotkey(QString());
    store->setRecordHotkey(QString());
}

// The sound setting says what goes out either way, from the stored choice
// and as the presenter switches it.
void TestSettingsDialog::autoSignInShowsWhatTheNextStartDoes_data()
{
    // Both rows store a tick that contradicts the expected answer, so a result taken from the old
    // tick fails in either one.
    QTest::addColumn<bool>("staysSignedIn");
    QTest::newRow("stayed signed in, never ticked here") << true;
    QTest::newRow("not remembered, ticked here once") << false;
}

// "Sign in automatically" shows what the next start does: whether the
// session's stored account stays signed in, whatever was ticked before.
void TestSettingsDialog::autoSignInShowsWhatTheNextStartDoes()
{
    QFETCH(bool, staysSignedIn);
    VyoEngine::CoreEngine *engine = VyoEngine::CoreEngine::instance();
    // Set up before anything is signed in, so it also runs when a failing check leaves the test
    // early. It clears the tokens, the session's user and the stored accounts, which later tests
    // would otherwise find.
    const auto signOut = qScopeGuard([engine] {
        engine->getLoginObject()->clearLoginInfo();
        engine->clearSignedInUser();
        SettingLocalAccount::saveLocalAccount({});
    });
    // The opposite of what is expected: for an account that stays signed in the flag is false, and
    // the answer must still be true.
    SettingsDataManager::Instance()->setAutoLoginFlag(!staysSignedIn);
    VyoEngine::SessionUser user;
    // The stored account below carries the same number as text, which ties it to the session's
    // user.
    user.userId = 4711;
    engine->setSignedInUser(user);
    engine->getLoginObject()->setLoginTokens(QStringLiteral("access-4711"), QStringLiteral("refresh-4711"),
                                             QStringLiteral("secret"), QDateTime());
    UserAccountInfo account;
    account.strAccount = QStringLiteral("presenter@localhost");
    account.strUserId = QStringLiteral("4711");
    account.bRememberLoginState = staysSignedIn;
    account.strAccessToken = QStringLiteral("access-4711");
    account.strRefreshToken = QStringLiteral("refresh-4711");
    QVERIFY(SettingLocalAccount::saveLocalAccount({account}));
    QCOMPARE(NewSettingsDialog::signsInAutomatically(), staysSignedIn);
}

void TestSettingsDialog::soundChoiceSaysWhichSoundGoesOut()
{
    SettingsDataManager *store = SettingsDataManager::Instance();
    store->setRecordBySystemAudio(false);
    auto dialog = shownDialog();
    QVERIFY(dialog);
    // Filling is a separate step: shownDialog() does not pass the stored choice on, so the test
    // does it before looking at the hint.
    dialog->setRecordSoundFlag(store->isRecordBySystemAudio());
    auto *hint = dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->findChild<QLabel *>(QStringLiteral("recordSoundHint"));
    QVERIFY(hint);
    QCOMPARE(hint->text(), SettingsDataManager::recordedSoundText(false));
    QCheckBox *box = nullptr;
    // The loop keeps the box whose caption matches, and box stays null if there is none; the check
    // after it covers that case.
    for (QCheckBox *candidate : dialog->findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->findChildren<QCheckBox *>())
        box = candidate->text() == CBaseSetWidget::tr("Record the whole desktop's sound") ? candidate : box;
    QVERIFY(box && !box->isChecked());
    box->click();
    QVERIFY(store->isRecordBySystemAudio());
    QCOMPARE(hint->text(), SettingsDataManager::recordedSoundText(true));
    // Makes sure that the two texts differ. If they were equal, the comparisons around it would
    // pass without the hint ever changing.
    QVERIFY(hint->text() != SettingsDataManager::recordedSoundText(false));
    box->click();
    QVERIFY(!store->isRecordBySystemAudio());
    QCOMPARE(hint->text(), SettingsDataManager::recordedSoundText(false));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code has to be included here at the end, after the declaration.
OCUVI_TEST_CLASS(TestSettingsDialog)
#include "tst_settingsdialog.moc"
