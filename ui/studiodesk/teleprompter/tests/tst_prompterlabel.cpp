// The label prompter window where it differs from the play window: its
// label, its two play buttons, its sliders with their values and release
// events, its keys and its bounded end.
#include "studiodesk/teleprompter/tests/PrompterFixture.h"

#include "studiodesk/teleprompter/teleprompterplayunderlabelwidget.h"

#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "capture/CSaTrack.h"
#include "studiodesk/channelmanager/CustomSliderWithText.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Opens a label prompter on a generated script with known settings. The speed and font size are
// stored before the window is made because its sliders take their first values from there.
struct LabelWindow
{
    // Eighty lines overflow the window and give room to scroll; a test passes 1 for a text that
    // fits.
    explicit LabelWindow(int lines = 80)
    {
        SettingsDataManager::Instance()->setPlaySpeed(30);
        SettingsDataManager::Instance()->setPlayFontSize(26);
        QString text;
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("Line %1 of the script\n").arg(i);
        PrompterFixture::write(script.filePath(QStringLiteral("script.txt")), text.toUtf8());
        window = new teleprompterplayunderlabelwidget;
        window->setLoadFilePath(script.filePath(QStringLiteral("script.txt")));
        window->show();
        // Kept as a flag for the tests to check, since a failed QVERIFY in here would leave only
        // the constructor.
        exposed = QTest::qWaitForWindowExposed(window);
    }
    // The QPointer turns null if the window has already been destroyed, and deleting null does
    // nothing.
    ~LabelWindow() { delete window.data(); }

    QScrollBar *bar() const { return window->findChild<QScrollArea *>()->verticalScrollBar(); }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(QLatin1String(name)); }
    CustomSliderWithText *slider(const char *name) const
    {
        return window->findChild<CustomSliderWithText *>(QLatin1String(name));
    }
    // The bar shows while the pointer is over the window.
    void hover() const
    {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(window, &enter);
    }

    QTemporaryDir script;
    QPointer<teleprompterplayunderlabelwidget> window;
    bool exposed = false;
};

// Gives one entry per event, in order, so comparing the list also proves that no further event was
// sent.
QStringList prompterValues(const QSignalSpy &events, const QString &key)
{
    QStringList values;
    for (const QList<QVariant> &event : events)
        values << event.at(1).value<EVENTPARAMS>().value(key).toString();
    return values;
}

} // namespace

class TestPrompterLabel : public QObject
{
    Q_OBJECT

private slots:
    void showsTheScriptInALabel()
    {
        LabelWindow shown;
        QVERIFY(shown.exposed);
        auto *label = shown.window->findChild<QLabel *>(QStringLiteral("teleprompterTextLabel"));
        QVERIFY(label->wordWrap());
        QVERIFY(label->text().startsWith(QStringLiteral("Line 0 of the script\n")));
        QCOMPARE(shown.window->size(), QSize(660, 186));
        QVERIFY(!(shown.window->windowFlags() & Qt::WindowStaysOnTopHint));
        // The other tests rely on this room to scroll.
        QVERIFY(shown.bar()->maximum() > 60);
    }

    // Exactly one of the two buttons shows: play while idle, pause while playing.
    void playAndPauseTakeTurns()
    {
        LabelWindow shown;
        // Without the hover the bar is hidden, and isVisible() would be false for both buttons
        // whichever one is on.
        shown.hover();
        QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
        QPushButton *play = shown.button("teleprompterPlayButton");
        QPushButton *pause = shown.button("teleprompterPauseButton");
        QVERIFY(play->isVisible());
        QVERIFY(!pause->isVisible());
        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(!play->isVisible());
        QVERIFY(pause->isVisible());
        // Waits for the running ticker to move the text, which shows that the button really starts
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(shown.bar()->value() > 0, TestSuite::guardMs(10000));
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(play->isVisible());
        QVERIFY(!shown.window->isPlaying());

        // The end stops the play and brings the play button back.
        shown.bar()->setValue(shown.bar()->maximum() - 3);
        QTest::mouseClick(play, Qt::LeftButton);
        // Calls the tick slot directly instead of waiting for time to pass. The cap of twenty
        // keeps a play that never stops from hanging the test; the checks below then fail.
        for (int tick = 0; tick < 20 && shown.window->isPlaying(); ++tick)
            shown.window->slot_timerout();
        QVERIFY(play->isVisible());
        QVERIFY(!pause->isVisible());
        // Stopping at the end reports nothing: the only pause here comes from the click.
        QCOMPARE(prompterValues(events, QStringLiteral("operation_type")),
                 (QStringList{QStringLiteral("play"), QStringLiteral("pause"), QStringLiteral("play")}));
    }

    void fittingTextNeverPlays()
    {
        LabelWindow shown(1);
        shown.hover();
        // One line leaves the scroll bar an empty range, and that is the case in which play must
        // be refused.
        QCOMPARE(shown.bar()->maximum(), shown.bar()->minimum());
        QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
        QTest::mouseClick(shown.button("teleprompterPlayButton"), Qt::LeftButton);
        QVERIFY(shown.button("teleprompterPlayButton")->isVisible());
        QVERIFY(!shown.window->isPlaying());
        // The refused click is not reported as a play either.
        QCOMPARE(events.count(), 0);
    }

    // The sliders start at the stored values, show them beside themselves,
    // store each change and report it when released.
    void slidersShowStoreAndReport()
    {
        LabelWindow shown;
        shown.hover();
        CustomSliderWithText *font = shown.slider("teleprompterFontSlider");
        CustomSliderWithText *speed = shown.slider("teleprompterSpeedSlider");
        QCOMPARE(font->value(), 26);
        QCOMPARE(speed->value(), 30);
        QCOMPARE(font->size(), QSize(100, 26));
        // Speed 30 gives a step of 0.5; the comparison allows for floating-point rounding.
        QVERIFY(qAbs(shown.window->step() - 0.5) < 1e-6);
        const QList<QLabel *> labels = shown.window->findChildren<QLabel *>();
        // Finds a value label by its size of 24 x 24 and its text. The text is read at each call,
        // so the same list of labels serves before and after a change.
        const auto shows = [&labels](const QString &text) {
            return std::any_of(labels.begin(), labels.end(), [&text](QLabel *label) {
                return label->size() == QSize(24, 24) && label->text() == text;
            });
        };
        QVERIFY(shows(QStringLiteral("26")));
        QVERIFY(shows(QStringLiteral("30")));

        QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
        // A drag of the handle, which stands about a third along the bar.
        QTest::mousePress(speed, Qt::LeftButton, Qt::NoModifier, QPoint(31, 13));
        // The moves are built by hand so that they carry the left button as held, which makes them
        // a drag and not a hover.
        for (const QPoint &at : {QPoint(60, 13), QPoint(80, 13)}) {
            QMouseEvent move(QEvent::MouseMove, at, speed->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(speed, &move);
        }
        QTest::mouseRelease(speed, Qt::LeftButton, Qt::NoModifier, QPoint(80, 13));
        // The exact value depends on the slider's geometry, so the test asks only for a rise and
        // then compares the setting, the label and the event with it.
        QVERIFY(speed->value() > 30);
        QCOMPARE(SettingsDataManager::Instance()->getPlaySpeed(), speed->value());
        QVERIFY(shows(QString::number(speed->value())));
        // The two moves yield a single event, sent on release with the final value.
        QCOMPARE(prompterValues(events, QStringLiteral("speed")), QStringList{QString::number(speed->value())});

        // A change made from code takes the same path as a drag: it is stored, shown and applied
        // to the text's style.
        font->setValue(29);
        QCOMPARE(SettingsDataManager::Instance()->getPlayFontSize(), 29);
        QVERIFY(shows(QStringLiteral("29")));
        QVERIFY(shown.window->findChild<QLabel *>(QStringLiteral("teleprompterTextLabel"))
                    ->styleSheet()
                    .contains(QStringLiteral("font-size:29px")));
    }

    // While the window exists Space reaches no window; Up and Down step the text.
    void keysOfEveryWindow()
    {
        LabelWindow shown;
        QLineEdit other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // The keys go to a different window on purpose: the prompter handles them for the whole
        // application. A and B must pass through while the Space between them is swallowed, which
        // leaves "ab".
        QTest::keyClick(&other, Qt::Key_A);
        QTest::keyClick(&other, Qt::Key_Space);
        QTest::keyClick(&other, Qt::Key_B);
        QCOMPARE(other.text(), QStringLiteral("ab"));
        // The swallowed Space does not move the prompter's text.
        QCOMPARE(shown.bar()->value(), 0);
        QTest::keyClick(&other, Qt::Key_Down);
        const int stepped = shown.bar()->value();
        QVERIFY(stepped > 0);
        QTest::keyClick(&other, Qt::Key_Up);
        // Up must undo at least part of the step that Down made.
        QVERIFY(shown.bar()->value() < stepped);
    }

    // Needs no LabelWindow: the window gets no script, and the raw pointer is handed to the
    // fixture's helper instead of an owner that would delete it again.
    void destructorWaitIsBounded() { PrompterFixture::deleteWithStuckTimer(new teleprompterplayunderlabelwidget); }
};

OCUVI_TEST_CLASS(TestPrompterLabel)
#include "tst_prompterlabel.moc"
