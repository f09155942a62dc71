/*
 * Drives the teleprompter's play window, settings panel and toolbar button as real widgets, with
 * clicks, keys and timer ticks called by hand, and checks scroll position, stored settings,
 * tracked events and log lines. PlayWindow gives a play test a shown window on an 80-line script,
 * which the test then alters. The settings, the event tracker and the key hub are shared by the
 * whole process, so init() stores known values before each test. That has to happen before a
 * window or panel is built, because both take their starting values from the store.
 */
#include "studiodesk/teleprompter/tests/PrompterFixture.h"
#include "studiodesk/teleprompter/tests/PrompterWindowBaseTestAccess.h"

#include "studiodesk/teleprompter/TelePrompterBtn.h"
#include "studiodesk/teleprompter/teleprompterPlayWidget.h"
#include "studiodesk/teleprompter/TeleprompterSetWid.h"

#include "studiodesk/BridgeConnector.h"
#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "ToolTipProbe.h"
#include "VyoSettings.h"
#include "capture/CSaTrack.h"
#include "vyocommonlib/widgets/NewHorizontalSlider.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

#include <sys/stat.h>

// Which of the six colours the settings panel holds as chosen.
class TeleprompterSetWidTestAccess
{
public:
    // The index counts from 0 in button order: the stored #CC0314 gives 3 in the tests below, and
    // the fourth button is the checked one.
    static int currentColorIndex(const TeleprompterSetWid &panel) { return panel.m_iCurColorIndex; }
};

namespace {

// One instance serves the whole process, so a value set through it outlasts the test that set it,
// and the window too.
SettingsDataManager *settings()
{
    return SettingsDataManager::Instance();
}

// A play window on a script far longer than the window.
struct PlayWindow
{
    // Loads the script, then shows the window and waits, so that the text is laid out before a
    // test reads the scroll bar. The result of the wait is kept in a member because a QVERIFY in
    // here would only leave the constructor and let the test run on.
    PlayWindow()
    {
        QString text;
        for (int i = 0; i < 80; ++i)
            text += QStringLiteral("Line %1 of the script\n").arg(i);
        PrompterFixture::write(script.filePath(QStringLiteral("long.txt")), text.toUtf8());
        window = new teleprompterPlayWidget;
        window->setLoadFilePath(script.filePath(QStringLiteral("long.txt")));
        window->show();
        exposed = QTest::qWaitForWindowExposed(window);
    }
    // The pointer turns null when the window deletes itself, as it does after a click on its close
    // button. The delete then does nothing; otherwise the holder still owns the window and removes
    // it here.
    ~PlayWindow() { delete window.data(); }

    // The text edit is used without a null check, so this must not be called once the window has
    // gone.
    QScrollBar *bar() const { return window->findChild<QTextEdit *>()->verticalScrollBar(); }
    // Children are looked up by object name, so a name changed in the widget gives null here and
    // not a build error.
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(QLatin1String(name)); }
    QPushButton *play() const { return button("teleprompterPlayButton"); }
    NewHorizontalSlider *slider(const char *name) const
    {
        return window->findChild<NewHorizontalSlider *>(QLatin1String(name));
    }

    // The destructor's body deletes the window before the members go, so the script folder lasts
    // as long as the window.
    QTemporaryDir script;
    QPointer<teleprompterPlayWidget> window;
    bool exposed = false;
};

// Takes operation_type from the second argument of each recorded signal, in order of emission. An
// event without that key adds an empty string, so comparing the whole list also catches events
// that should not be there.
QStringList operations(const QSignalSpy &events)
{
    QStringList names;
    for (const QList<QVariant> &event : events)
        names << event.at(1).value<EVENTPARAMS>().value(QStringLiteral("operation_type")).toString();
    return names;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls init() before every data row. A
// slot ending in _data supplies the rows for the slot of the same name.
class TestPrompterPlay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void paceFollowsSpeed_data();
    void paceFollowsSpeed();
    void playAtEndRestarts();
    void fittingTextNeverPlays();
    void endStopsWithoutPause();
    void wheelMovesReadingPlace();
    void secondScriptKeepsPlaying();
    void refusedFilesLeaveTheText_data();
    void refusedFilesLeaveTheText();
    void longFileShownCut();
    void closeWhilePlayingStopsTimer();
    void keysGoToMainWindow_data();
    void keysGoToMainWindow();
    void storedValuesShown();
    void destructorWaitIsBounded();
};

// Speed 30, size 26, white text and transparency 30 are what a test may count on. Tests that store
// other values need no clean-up because of this.
void TestPrompterPlay::init()
{
    settings()->setPlaySpeed(30);
    settings()->setPlayFontSize(26);
    settings()->setPlayFontColor(QStringLiteral("#FFFFFF"));
    settings()->setPlayBkTransparent(30);
}

// Ticks are driven by hand: 40 ticks make one second of play.
void TestPrompterPlay::paceFollowsSpeed_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("pixelsPerSecond");
    // Over 40 ticks, 8 pixels is 0.2 of a pixel a tick, 20 is half a pixel and 40 a whole one, so
    // progress below one pixel has to add up between ticks. The rows 79 and 80 sit on either side
    // of a jump from 20 to 40.
    QTest::newRow("1") << 1 << 8;
    QTest::newRow("14") << 14 << 13;
    QTest::newRow("30") << 30 << 20;
    QTest::newRow("79") << 79 << 20;
    QTest::newRow("80") << 80 << 40;
    QTest::newRow("100") << 100 << 40;
}

// Play is never started here, so no running timer can add to the 40 ticks and the bar's value can
// be compared exactly.
void TestPrompterPlay::paceFollowsSpeed()
{
    QFETCH(int, speed);
    QFETCH(int, pixelsPerSecond);
    PlayWindow play;
    QVERIFY(play.exposed);
    play.slider("teleprompterSpeedSlider")->setValue(speed);
    QCOMPARE(settings()->getPlaySpeed(), speed);
    // The range must exceed the 40 pixels of the fastest rows, or the bar would stop at its
    // maximum and the last comparison would measure the length of the text.
    QVERIFY(play.bar()->maximum() > 60);
    for (int tick = 0; tick < 40; ++tick)
        play.window->slot_timerout();
    QCOMPARE(play.bar()->value(), pixelsPerSecond);
}

void TestPrompterPlay::playAtEndRestarts()
{
    PlayWindow play;
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    // Nothing is left to scroll at the maximum, so a play that did not go back to the top would
    // end at once.
    play.bar()->setValue(play.bar()->maximum());
    QTest::mouseClick(play.play(), Qt::LeftButton);
    QVERIFY(play.window->isPlaying());
    QCOMPARE(play.bar()->value(), 0);
    // Here the window's own timer does the moving: the macro runs the event loop until the text
    // has shifted or the wait times out.
    QTRY_VERIFY(play.bar()->value() > 0);
    QTest::mouseClick(play.play(), Qt::LeftButton);
    QVERIFY(!play.window->isPlaying());
    // Each click gives one event, and the jump to the top adds none.
    QCOMPARE(operations(events), (QStringList{QStringLiteral("play"), QStringLiteral("pause")}));
}

void TestPrompterPlay::fittingTextNeverPlays()
{
    PlayWindow play;
    QTemporaryDir folder;
    PrompterFixture::write(folder.filePath(QStringLiteral("short.txt")), "Hi");
    play.window->setLoadFilePath(folder.filePath(QStringLiteral("short.txt")));
    // Equal ends mean there is no scroll range: the two letters fit in the window, which is the
    // condition for refusing play.
    QCOMPARE(play.bar()->maximum(), play.bar()->minimum());
    // The spy starts after the load, so the count of 0 below speaks of the click alone.
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    QTest::mouseClick(play.play(), Qt::LeftButton);
    QVERIFY(!play.window->isPlaying());
    QCOMPARE(events.count(), 0);
}

void TestPrompterPlay::endStopsWithoutPause()
{
    PlayWindow play;
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    // Speed 30 moves half a pixel a tick, so the last three pixels take about six ticks. The limit
    // of 20 leaves room for that and still ends the loop if play does not stop.
    play.bar()->setValue(play.bar()->maximum() - 3);
    QTest::mouseClick(play.play(), Qt::LeftButton);
    for (int tick = 0; tick < 20 && play.window->isPlaying(); ++tick)
        play.window->slot_timerout();
    QVERIFY(!play.window->isPlaying());
    QCOMPARE(play.bar()->value(), play.bar()->maximum());
    // The click on play is the one event; running into the end is not reported as a pause.
    QCOMPARE(operations(events), QStringList{QStringLiteral("play")});
}

void TestPrompterPlay::wheelMovesReadingPlace()
{
    PlayWindow play;
    // Speed 80 moves a whole pixel a tick, so the single tick after the wheel must show in the
    // bar's value.
    play.slider("teleprompterSpeedSlider")->setValue(80);
    QTest::mouseClick(play.play(), Qt::LeftButton);
    QWidget *viewport = play.window->findChild<QTextEdit *>()->viewport();
    const QPoint centre = viewport->rect().center();
    // An angle delta of -120 is one notch of an ordinary wheel turned towards the user, which
    // scrolls the text forward.
    QWheelEvent wheel(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    const int before = play.bar()->value();
    QApplication::sendEvent(viewport, &wheel);
    const int moved = play.bar()->value();
    // A margin of three pixels keeps a stray tick or two of the running timer from passing for the
    // wheel's movement.
    QVERIFY(moved > before + 3);
    // The tick must go on from where the wheel left the text. A reading position kept apart from
    // the scroll bar would pull it back to about before + 1.
    play.window->slot_timerout();
    QVERIFY(play.bar()->value() >= moved + 1);
    QVERIFY(play.window->isPlaying());
}

void TestPrompterPlay::secondScriptKeepsPlaying()
{
    PlayWindow play;
    QTest::mouseClick(play.play(), Qt::LeftButton);
    QString other;
    for (int i = 0; i < 60; ++i)
        other += QStringLiteral("Another line %1\n").arg(i);
    PrompterFixture::write(play.script.filePath(QStringLiteral("other.txt")), other.toUtf8());
    play.window->setLoadFilePath(play.script.filePath(QStringLiteral("other.txt")));
    // The window's text holds one newline more than the file, so the expected value adds it.
    QCOMPARE(play.window->scriptText(), other + QLatin1Char('\n'));
    QVERIFY(play.window->isPlaying());
    MessageCapture log;
    // A missing file is logged once and leaves the script already loaded in place.
    play.window->setLoadFilePath(play.script.filePath(QStringLiteral("gone.txt")));
    QCOMPARE(log.count(QStringLiteral("HHHHH ----- The file is not exist. path = ")), 1);
    QCOMPARE(play.window->scriptText(), other + QLatin1Char('\n'));
}

void TestPrompterPlay::refusedFilesLeaveTheText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
    QTest::newRow("a link to a file") << QStringLiteral("link");
    QTest::newRow("a link to /dev/zero") << QStringLiteral("zero");
    QTest::newRow("a folder") << QStringLiteral("folder");
}

// What the editor would not open never reaches the play window either, and
// nothing waits on a FIFO or reads a device without end.
void TestPrompterPlay::refusedFilesLeaveTheText()
{
    QFETCH(QString, kind);
    PlayWindow play;
    const QString shown = play.window->scriptText();
    const QString path = play.script.filePath(QStringLiteral("hostile.txt"));
    const QString secret = play.script.filePath(QStringLiteral("secret.txt"));
    // The link row points at this ordinary, readable file, so its refusal can only come from the
    // path being a link.
    PrompterFixture::write(secret, "private words");
    // This FIFO has no writer, so a plain blocking open for reading would hang the test instead of
    // failing it.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(secret, path));
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        QVERIFY(QDir().mkpath(path));
    // Capture starts after the first script was loaded, so the one line counted below belongs to
    // this load.
    MessageCapture log;
    play.window->setLoadFilePath(path);
    QCOMPARE(play.window->scriptText(), shown);
    QCOMPARE(log.count(QStringLiteral("HHHHH ----- the script is not read:")), 1);
}

void TestPrompterPlay::longFileShownCut()
{
    PlayWindow play;
    const QString path = play.script.filePath(QStringLiteral("huge.txt"));
    PrompterFixture::write(path, QByteArray(8 * 1024 * 1024, 'w'));
    play.window->setLoadFilePath(path);
    // The letter takes one byte in UTF-8, so the limit in bytes is also the number of characters
    // kept. The extra one is the newline that the window adds.
    QCOMPARE(play.window->scriptText().size(), int(PrompterManager::kScriptReadBytes) + 1);
}

void TestPrompterPlay::closeWhilePlayingStopsTimer()
{
    // Held by pointer so that a second window can replace the first within the test and show what
    // was stored.
    auto play = std::make_unique<PlayWindow>();
    play->slider("teleprompterSpeedSlider")->setValue(55);
    play->slider("teleprompterFontSlider")->setValue(24);
    QTest::mouseClick(play->play(), Qt::LeftButton);
    MessageCapture log;
    QSignalSpy closed(play->window.data(), &teleprompterPlayWidget::sig_closeWidget);
    QTest::mouseClick(play->button("teleprompterCloseButton"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(log.count(QStringLiteral("Work thread stop refresh timer")), 1);
    // The window may still exist when the click returns, so this waits for it to delete itself.
    QTRY_VERIFY(play->window.isNull());
    // The new holder is built before the old one is destroyed. The old window is already gone by
    // then, so the two never exist together.
    play = std::make_unique<PlayWindow>();
    // 55 and 24 differ from the 30 and 26 set by init(), so they can only come from the first
    // window's sliders.
    QCOMPARE(play->slider("teleprompterSpeedSlider")->value(), 55);
    QCOMPARE(play->slider("teleprompterFontSlider")->value(), 24);
    QVERIFY(!play->window->isPlaying());
}

void TestPrompterPlay::keysGoToMainWindow_data()
{
    // The last three columns say how often each hub signal must fire. The arrow and page keys
    // count even when another window gets them, while Space counts only on the play window's text.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("onText");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("spaces");
    QTest::newRow("Down elsewhere") << int(Qt::Key_Down) << false << 0 << 1 << 0;
    QTest::newRow("Page Down elsewhere") << int(Qt::Key_PageDown) << false << 0 << 1 << 0;
    QTest::newRow("Up elsewhere") << int(Qt::Key_Up) << false << 1 << 0 << 0;
    QTest::newRow("Page Up on the text") << int(Qt::Key_PageUp) << true << 1 << 0 << 0;
    QTest::newRow("Space on the text") << int(Qt::Key_Space) << true << 0 << 0 << 1;
    QTest::newRow("Space elsewhere") << int(Qt::Key_Space) << false << 0 << 0 << 0;
}

void TestPrompterPlay::keysGoToMainWindow()
{
    QFETCH(int, key);
    QFETCH(bool, onText);
    QFETCH(int, ups);
    QFETCH(int, downs);
    QFETCH(int, spaces);
    PlayWindow play;
    QWidget other;
    auto *notes = new QPlainTextEdit(QStringLiteral("one\ntwo\nthree"), &other);
    (new QVBoxLayout(&other))->addWidget(notes);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // The cursor starts in block 0, so a Down key that got through to the editor would show as
    // block 1.
    notes->moveCursor(QTextCursor::Start);
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy up(hub, &BridgeConnector::signalUpKeyPressedOnMainUI);
    QSignalSpy down(hub, &BridgeConnector::signalDownKeyPressedOnMainUI);
    QSignalSpy space(hub, &BridgeConnector::signalAcceptSpaceKeyPressEvent);
    // The cast gives both branches one type, since pointers to QTextEdit and QPlainTextEdit do not
    // convert to each other.
    QWidget *target = onText ? static_cast<QWidget *>(play.window->findChild<QTextEdit *>()) : notes;
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(up.count(), ups);
    QCOMPARE(down.count(), downs);
    QCOMPARE(space.count(), spaces);
    // The other window's cursor never moved; a Space not on the text reaches it.
    QCOMPARE(notes->textCursor().blockNumber(), 0);
    QCOMPARE(notes->toPlainText().startsWith(QLatin1Char(' ')), !onText && key == Qt::Key_Space);
}

void TestPrompterPlay::storedValuesShown()
{
    // The size goes into the store under its key and not through the setter, so the test also
    // holds the window to that key.
    VyoSettings::instance()->setSettings(QStringLiteral("Prompter/playFontSize"), 40);
    settings()->setPlayFontColor(QStringLiteral("#CC0314"));
    settings()->setPlayBkTransparent(60);
    PlayWindow play;
    // Opacity is one minus the transparency: 60 gives 0.4 here, and the 10 entered in the panel
    // further down gives 0.9.
    QVERIFY(qFuzzyCompare(PrompterWindowBaseTestAccess::opacity(*play.window), 0.4));
    QLabel *fontValue = nullptr;
    // The label is found by its text. The speed is 30 and the transparency 60, so neither of those
    // values reads 40.
    for (QLabel *label : play.window->findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("40"))
            fontValue = label;
    }
    QVERIFY(fontValue);
    const QString style = play.window->findChild<QTextEdit *>()->styleSheet();
    QVERIFY(style.contains(QStringLiteral("font-size:40px")));
    QVERIFY(style.contains(QStringLiteral("color:#CC0314")));

    // The settings panel opens above its button, shows the stored red and
    // tells the window each change.
    QTest::mouseClick(play.button("teleprompterSetButton"), Qt::LeftButton);
    auto *panel = play.window->findChild<TeleprompterSetWid *>();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(TeleprompterSetWidTestAccess::currentColorIndex(*panel), 3);
    panel->findChild<QLineEdit *>()->setText(QStringLiteral("10"));
    // setText() does not emit editingFinished(), so the test emits it in place of the Return key.
    emit panel->findChild<QLineEdit *>()->editingFinished();
    QVERIFY(qFuzzyCompare(PrompterWindowBaseTestAccess::opacity(*play.window), 0.9));
}

void TestPrompterPlay::destructorWaitIsBounded()
{
    PrompterFixture::deleteWithStuckTimer(new teleprompterPlayWidget);
}

// Tests the settings panel without a play window, so what it stores and signals is seen at the
// panel itself.
class TestPrompterSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fillingWritesNothing();
    void colourChoices();
    void transparencyFromSliderAndBox();
    void boxRefusesOutOfRange_data();
    void boxRefusesOutOfRange();
};

// A start at 30 matters to the slider test, whose first step to 31 has to be a change.
void TestPrompterSettings::init()
{
    settings()->setPlayFontColor(QStringLiteral("#CC0314"));
    settings()->setPlayBkTransparent(30);
}

void TestPrompterSettings::fillingWritesNothing()
{
    VyoSettings *store = VyoSettings::instance();
    // Neither value fits the panel: 250 is above what the box shows, and the lower-case colour
    // differs from #CC0314 in case alone.
    store->setSettings(QStringLiteral("Prompter/playBkTransparent"), 250);
    store->setSettings(QStringLiteral("Prompter/playFontColor"), QStringLiteral("#cc0314"));
    TeleprompterSetWid panel;
    // The match is case-sensitive, so #cc0314 is not taken for the fourth colour and the index is
    // 0.
    QCOMPARE(TeleprompterSetWidTestAccess::currentColorIndex(panel), 0);
    QCOMPARE(panel.findChild<QLineEdit *>()->text(), QStringLiteral("99"));
    // The box shows 99 for 250, but that limit is for display: opening the panel must leave the
    // stored values as they were.
    QCOMPARE(store->getSettings(QStringLiteral("Prompter/playBkTransparent")).toInt(), 250);
    QCOMPARE(store->getSettings(QStringLiteral("Prompter/playFontColor")).toString(), QStringLiteral("#cc0314"));
}

void TestPrompterSettings::colourChoices()
{
    TeleprompterSetWid panel;
    QCOMPARE(TeleprompterSetWidTestAccess::currentColorIndex(panel), 3);
    // A button's position in this list serves as its colour index, so the panel may hold no other
    // kind of button.
    const QList<QAbstractButton *> buttons = panel.findChildren<QAbstractButton *>();
    QCOMPARE(buttons.size(), 6);
    QVERIFY(buttons.at(3)->isChecked());
    QSignalSpy colours(&panel, &TeleprompterSetWid::sig_onColorButtonClicked);
    QTest::mouseClick(buttons.at(4), Qt::LeftButton);
    // A second click on the colour already chosen still emits, hence two signals.
    QTest::mouseClick(buttons.at(4), Qt::LeftButton);
    QCOMPARE(colours.count(), 2);
    QCOMPARE(colours.last().at(0).toString(), QStringLiteral("#F7CF42"));
    QCOMPARE(settings()->getPlayFontColor(), QStringLiteral("#F7CF42"));
}

void TestPrompterSettings::transparencyFromSliderAndBox()
{
    TeleprompterSetWid panel;
    auto *slider = panel.findChild<NewHorizontalSlider *>();
    auto *box = panel.findChild<QLineEdit *>();
    QSignalSpy changes(&panel, &TeleprompterSetWid::sig_transparencyChanged);
    // From 30, each of the five steps is a change and gives one signal, with the store and the box
    // following.
    for (int value = 31; value <= 35; ++value)
        slider->setValue(value);
    QCOMPARE(changes.count(), 5);
    QCOMPARE(settings()->getPlayBkTransparent(), 35);
    QCOMPARE(box->text(), QStringLiteral("35"));
    box->clear();
    QTest::keyClicks(box, QStringLiteral("55"));
    // Return applies the typed number once to slider, store and signal. The count of 6 at the end
    // shows that the single 5 on the way to 55 sent nothing.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(slider->value(), 55);
    QCOMPARE(settings()->getPlayBkTransparent(), 55);
    QCOMPARE(changes.last().at(0).toInt(), 55);
    // Entering 55 again changes nothing and sends nothing, so the total is five from the slider
    // and one from the first entry.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("55"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(changes.count(), 6);
}

void TestPrompterSettings::boxRefusesOutOfRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The second column is what remains when the refused key is dropped: typing 1, 0, 0 leaves 10.
    QTest::newRow("leading zero") << QStringLiteral("05") << QStringLiteral("0");
    QTest::newRow("hundred") << QStringLiteral("100") << QStringLiteral("10");
    QTest::newRow("letters") << QStringLiteral("4a") << QStringLiteral("4");
}

void TestPrompterSettings::boxRefusesOutOfRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    TeleprompterSetWid panel;
    auto *box = panel.findChild<QLineEdit *>();
    box->clear();
    // The text is typed key by key because setText() is not held to a validator.
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), kept);
}

class TestPrompterButton : public QObject
{
    Q_OBJECT

private slots:
    void compactToolTip();
};

// Goes into compact mode and back, since the size, the top margin and the absence of a tool tip
// must all return.
void TestPrompterButton::compactToolTip()
{
    TelePrompterBtn button;
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    auto *icon = button.findChild<QPushButton *>(QStringLiteral("teleprompterbtn"));
    QVERIFY(toolTipAfterEnter(icon).isNull());
    button.setCompactMode(true);
    QCOMPARE(button.size(), QSize(50, 50));
    QCOMPARE(toolTipAfterEnter(icon), QStringLiteral("Prompter"));
    leave(icon);
    QVERIFY(!QCustomToolTip::instance()->isVisible());
    button.setCompactMode(false);
    QCOMPARE(button.size(), QSize(110, 82));
    QCOMPARE(button.layout()->contentsMargins().top(), 10);
    QVERIFY(!button.findChild<QPushButton *>(QStringLiteral("newtoolbarbtntext"))->isHidden());
    QVERIFY(toolTipAfterEnter(icon).isNull());
}

OCUVI_TEST_CLASS(TestPrompterPlay)
OCUVI_TEST_CLASS(TestPrompterSettings)
OCUVI_TEST_CLASS(TestPrompterButton)
#include "tst_prompterplay.moc"
