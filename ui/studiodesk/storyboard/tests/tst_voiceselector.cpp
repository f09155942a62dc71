/*
 * Tests a dialog for choosing a voice by calling its public methods, sending it clicks and keys,
 * and reading the outcome from child widgets found by object name. The voice given to setVoices()
 * is the committed one; a click on a card makes another voice pending, and only confirming sends
 * it out through voiceSelected. Samples are not played here: the dialog emits requests to play or
 * stop, and setPreviewState() tells it what to show. The static helpers look cards up anew on each
 * call, so no test keeps a card pointer across a change of list or tab.
 */
#include "studiodesk/storyboard/CurrentSceneVoiceSelectorDialog.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QGraphicsEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// Takes the category as an int so that values outside the known ones can be made too, such as 7
// for "x1". Without a name the id in capitals is used, so "f1" is called "F1". The preview address
// is built from the id, and previewClicks() relies on that form.
CurrentSceneTtsVoice makeVoice(const QString &id, int category, const QString &name = QString())
{
    CurrentSceneTtsVoice voice;
    voice.voiceId = id;
    voice.name = name.isEmpty() ? id.toUpper() : name;
    voice.previewUrl = QUrl(QStringLiteral("https://cdn.example/%1.mp3").arg(id));
    voice.category = static_cast<CurrentSceneTtsVoiceCategory>(category);
    return voice;
}

// Five female voices, two male, one other and one of an unknown category.
QList<CurrentSceneTtsVoice> sampleVoices()
{
    // The order matters, since the tests expect the cards of a tab in list order. The five voices
    // of category 0 give an odd count, which leaves the last row of two half filled.
    return {makeVoice("f1", 0), makeVoice("f2", 0), makeVoice("f3", 0), makeVoice("f4", 0), makeVoice("f5", 0),
            makeVoice("m1", 1), makeVoice("m2", 1), makeVoice("o1", 2), makeVoice("x1", 7)};
}

// The widget inside the scroll area, which holds the cards of the open tab or else a message.
// Searching from here leaves out the title bar, tabs and footer buttons.
QWidget *choices(const CurrentSceneVoiceSelectorDialog &dialog)
{
    return dialog.findChild<QScrollArea *>(QStringLiteral("voiceSelectorScroll"))->widget();
}

} // namespace

class TestVoiceSelectorDialog : public QObject
{
    Q_OBJECT

private slots:
    void buildsItsLayoutAndTraceLine();
    void committedVoiceOpensItsTab();
    void pendingVoiceAcrossTabs();
    void confirmCommitsThePendingVoice();
    void messages_data();
    void messages();
    void retryAsksForTheList();
    void previewStates_data();
    void previewStates();
    void previewClicks();
    void closingStopsASampleOnce_data();
    void closingStopsASampleOnce();
    void cardsFillRowsOfTwo();
    void longNamesAreElided();
    void placedOverTheStoryboardPanel();

private:
    static QStringList shownVoiceIds(const CurrentSceneVoiceSelectorDialog &dialog);
    static QWidget *card(const CurrentSceneVoiceSelectorDialog &dialog, const QString &voiceId);
    static QPushButton *previewButton(const CurrentSceneVoiceSelectorDialog &dialog, const QString &voiceId);
    static QString checkedTab(const CurrentSceneVoiceSelectorDialog &dialog);
    static QPushButton *confirmButton(const CurrentSceneVoiceSelectorDialog &dialog);
    static QString message(const CurrentSceneVoiceSelectorDialog &dialog);
};

// Lists only what the open tab shows: with sampleVoices() and the Male tab open the result is
// "m1", "m2".
QStringList TestVoiceSelectorDialog::shownVoiceIds(const CurrentSceneVoiceSelectorDialog &dialog)
{
    QStringList ids;
    for (QWidget *row : choices(dialog)->findChildren<QWidget *>(QStringLiteral("voiceOptionRow")))
        ids << row->property("voiceId").toString();
    return ids;
}

// Returns null when the open tab has no card for the voice, for instance "m1" while Female is
// open. Switch the tab before asking for a voice of another category.
QWidget *TestVoiceSelectorDialog::card(const CurrentSceneVoiceSelectorDialog &dialog, const QString &voiceId)
{
    for (QWidget *row : choices(dialog)->findChildren<QWidget *>(QStringLiteral("voiceOptionRow"))) {
        if (row->property("voiceId").toString() == voiceId)
            return row;
    }
    return nullptr;
}

// Passes on the null of card() for a voice that is not shown.
QPushButton *TestVoiceSelectorDialog::previewButton(const CurrentSceneVoiceSelectorDialog &dialog, const QString &voiceId)
{
    QWidget *row = card(dialog, voiceId);
    return row ? row->findChild<QPushButton *>(QStringLiteral("voiceOptionPreviewButton")) : nullptr;
}

// Joins the categories of all checked tabs instead of stopping at the first. Two checked tabs
// would give "female,male" and none an empty string, so comparing with a single name also proves
// that exactly one is checked.
QString TestVoiceSelectorDialog::checkedTab(const CurrentSceneVoiceSelectorDialog &dialog)
{
    QStringList checked;
    for (QPushButton *tab : dialog.findChild<QWidget *>(QStringLiteral("voiceCategoryTabs"))->findChildren<QPushButton *>()) {
        if (tab->isChecked())
            checked << tab->property("category").toString();
    }
    return checked.join(',');
}

QPushButton *TestVoiceSelectorDialog::confirmButton(const CurrentSceneVoiceSelectorDialog &dialog)
{
    return dialog.findChild<QPushButton *>(QStringLiteral("voiceConfirmButton"));
}

// An empty string means that no message label exists, which is the case while cards are shown.
QString TestVoiceSelectorDialog::message(const CurrentSceneVoiceSelectorDialog &dialog)
{
    auto *label = choices(dialog)->findChild<QLabel *>(QStringLiteral("voicePopupMessage"));
    return label ? label->text() : QString();
}

void TestVoiceSelectorDialog::buildsItsLayoutAndTraceLine()
{
    // Must exist before the dialog, because the window-chrome line is logged while the dialog is
    // being constructed.
    MessageCapture capture;
    CurrentSceneVoiceSelectorDialog dialog;
    QCOMPARE(dialog.size(), QSize(1120, 640));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(dialog.isModal());
    // The visible panel is smaller than the dialog, whose 1120 × 640 matches the storyboard panel
    // it is laid over in placedOverTheStoryboardPanel(). The translucent background leaves the
    // rest see-through.
    QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("voiceSelectorPanel"))->size(), QSize(620, 520));
    QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("voiceSelectorTitleBar"))->height(), 72);
    // The name is passed on as the failure text, so a failed run tells which widget is missing.
    for (const char *name : {"voiceCategoryFemale", "voiceCategoryMale", "voiceCategoryOther", "voiceSelectorClose",
                             "voiceCancelButton", "voiceSelectorIndependentScrollBar"})
        QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name)), name);
    // The state before any setVoices() call: Female is open, the list counts as empty and there is
    // nothing to confirm.
    QCOMPARE(checkedTab(dialog), QStringLiteral("female"));
    QCOMPARE(message(dialog), QStringLiteral("No voices available."));
    QVERIFY(!confirmButton(dialog)->isEnabled());
    const QStringList chrome = capture.messages().filter(QStringLiteral("event window-chrome-configured"));
    QCOMPARE(chrome.size(), 1);
    QVERIFY(chrome.first().contains(QStringLiteral("mode custom")));
    QVERIFY(chrome.first().contains(QStringLiteral("titleHeight 72")));
}

void TestVoiceSelectorDialog::committedVoiceOpensItsTab()
{
    CurrentSceneVoiceSelectorDialog dialog;
    // The committed voice decides which tab opens: "m2" has category 1, so Male replaces the
    // default Female.
    dialog.setVoices(sampleVoices(), QStringLiteral("m2"));
    QCOMPARE(checkedTab(dialog), QStringLiteral("male"));
    QCOMPARE(shownVoiceIds(dialog), (QStringList{"m1", "m2"}));
    QVERIFY(card(dialog, QStringLiteral("m2"))->property("selected").toBool());
    // The selected card is the one without a graphics effect; the other cards carry one.
    QVERIFY(!card(dialog, QStringLiteral("m2"))->graphicsEffect());
    QVERIFY(card(dialog, QStringLiteral("m1"))->graphicsEffect());
    QVERIFY(confirmButton(dialog)->isEnabled());

    // A committed voice not in the list: nothing marked, the tab stays.
    dialog.setVoices(sampleVoices(), QStringLiteral("gone"));
    QCOMPARE(checkedTab(dialog), QStringLiteral("male"));
    QVERIFY(!card(dialog, QStringLiteral("m1"))->property("selected").toBool());
    QVERIFY(!card(dialog, QStringLiteral("m2"))->property("selected").toBool());
    // With no match in the list nothing is pending, so there is nothing that could be confirmed.
    QVERIFY(!confirmButton(dialog)->isEnabled());

    // Categories beyond the three known ones show under Other.
    dialog.findChild<QPushButton *>(QStringLiteral("voiceCategoryOther"))->click();
    QCOMPARE(shownVoiceIds(dialog), (QStringList{"o1", "x1"}));
}

void TestVoiceSelectorDialog::pendingVoiceAcrossTabs()
{
    CurrentSceneVoiceSelectorDialog dialog;
    dialog.resize(1120, 640);
    dialog.setVoices(sampleVoices(), QStringLiteral("f2"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A click changes just the pending voice. The mark moves from "f2" to "f4", and "f2" then
    // looks like any other unselected card although it is still the committed voice.
    QTest::mouseClick(card(dialog, QStringLiteral("f4")), Qt::LeftButton);
    QVERIFY(card(dialog, QStringLiteral("f4"))->property("selected").toBool());
    QVERIFY(!card(dialog, QStringLiteral("f2"))->property("selected").toBool());
    QVERIFY(card(dialog, QStringLiteral("f2"))->graphicsEffect());

    // Another tab drops the pick; the committed voice is pending again.
    dialog.findChild<QPushButton *>(QStringLiteral("voiceCategoryMale"))->click();
    QCOMPARE(checkedTab(dialog), QStringLiteral("male"));
    // No card on the Male tab is marked, yet confirming is possible because the committed "f2" is
    // pending again.
    QVERIFY(confirmButton(dialog)->isEnabled());
    dialog.findChild<QPushButton *>(QStringLiteral("voiceCategoryFemale"))->click();
    QVERIFY(card(dialog, QStringLiteral("f2"))->property("selected").toBool());
    QVERIFY(!card(dialog, QStringLiteral("f4"))->property("selected").toBool());

    // Clicking the shown tab keeps it checked.
    dialog.findChild<QPushButton *>(QStringLiteral("voiceCategoryFemale"))->click();
    QCOMPARE(checkedTab(dialog), QStringLiteral("female"));

    // Without a committed voice a tab change leaves nothing pending.
    dialog.setVoices(sampleVoices(), QString());
    // The new list has no committed voice, so the tab stays on Female and the card of "f1" is
    // there to be clicked.
    QTest::mouseClick(card(dialog, QStringLiteral("f1")), Qt::LeftButton);
    QVERIFY(confirmButton(dialog)->isEnabled());
    dialog.findChild<QPushButton *>(QStringLiteral("voiceCategoryOther"))->click();
    QVERIFY(!confirmButton(dialog)->isEnabled());
}

void TestVoiceSelectorDialog::confirmCommitsThePendingVoice()
{
    CurrentSceneVoiceSelectorDialog dialog;
    dialog.setVoices(sampleVoices(), QStringLiteral("f1"));
    dialog.open();
    // Attached before the click on the card, so the count of 1 also shows that picking a card
    // alone emits nothing.
    QSignalSpy selected(&dialog, &CurrentSceneVoiceSelectorDialog::voiceSelected);
    QTest::mouseClick(card(dialog, QStringLiteral("f3")), Qt::LeftButton);
    confirmButton(dialog)->click();
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), QStringLiteral("f3"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

// The text depends on three things: whether any voices are held, what the last step was, and
// whether a voice is committed. Voices already held win over both loading and failure, so those
// rows expect cards with neither message nor retry button.
void TestVoiceSelectorDialog::messages_data()
{
    QTest::addColumn<QString>("steps");   // "load", "empty", "failed:<code>" in order
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("retry");
    QTest::newRow("empty list") << "empty" << "" << "No voices available." << false;
    QTest::newRow("loading") << "empty,load" << "" << "Loading voices..." << false;
    QTest::newRow("empty voice list")
        << "empty,failed:TTS_CLIENT_EMPTY_VOICE_LIST" << "" << "No voices available. Try again." << true;
    QTest::newRow("failed without a voice") << "empty,failed:TTS_CLIENT_NETWORK_ERROR" << ""
                                            << "Unable to load voices." << true;
    // The same kind of failure as in the row before, but "f1" was committed, so the text tells the
    // user that the choice is kept.
    QTest::newRow("failed with a voice") << "empty,failed:TTS_CLIENT_TIMEOUT" << "f1"
                                         << "The selected voice is kept. Retry loading the list." << true;
    QTest::newRow("loading after a failure") << "empty,failed:TTS_CLIENT_TIMEOUT,load" << "" << "Loading voices..."
                                             << false;
    QTest::newRow("voices present while loading") << "voices,load" << "" << "" << false;
    QTest::newRow("voices present after a failure") << "voices,failed:TTS_CLIENT_TIMEOUT" << "" << "" << false;
    // The only voice is male and none is committed, so the dialog stays on Female, which has
    // nothing to show. This is a different case from an empty list and has its own text.
    QTest::newRow("category without voices") << "maleOnly" << "" << "No voices in this category." << false;
}

void TestVoiceSelectorDialog::messages()
{
    QFETCH(QString, steps);
    QFETCH(QString, selected);
    QFETCH(QString, text);
    QFETCH(bool, retry);
    CurrentSceneVoiceSelectorDialog dialog;
    // Replays the steps on one dialog, so each row tests a change of state and not only an end
    // state. "empty,failed:TTS_CLIENT_TIMEOUT" becomes setVoices() with an empty list, then
    // showLoadFailed("TTS_CLIENT_TIMEOUT"), as section(':', 1) returns what follows the colon.
    for (const QString &step : steps.split(',')) {
        if (step == QLatin1String("empty"))
            dialog.setVoices({}, selected);
        else if (step == QLatin1String("voices"))
            dialog.setVoices(sampleVoices(), selected);
        else if (step == QLatin1String("maleOnly"))
            dialog.setVoices({makeVoice("m1", 1)}, QString());
        else if (step == QLatin1String("load"))
            dialog.showLoading();
        else
            dialog.showLoadFailed(step.section(':', 1));
    }
    QCOMPARE(message(dialog), text);
    // findChild() gives null when there is no retry button, which the cast turns into false.
    QCOMPARE(bool(choices(dialog)->findChild<QPushButton *>(QStringLiteral("voiceRetryButton"))), retry);
    // Rows without a message must show cards instead: the five female voices of the default tab.
    if (text.isEmpty())
        QCOMPARE(shownVoiceIds(dialog).size(), 5);
}

void TestVoiceSelectorDialog::retryAsksForTheList()
{
    CurrentSceneVoiceSelectorDialog dialog;
    // No list was ever set, so the failure brings up the message with its retry button. The dialog
    // loads nothing itself; it only asks through retryRequested.
    dialog.showLoadFailed(QStringLiteral("TTS_CLIENT_NETWORK_ERROR"));
    QSignalSpy retried(&dialog, &CurrentSceneVoiceSelectorDialog::retryRequested);
    choices(dialog)->findChild<QPushButton *>(QStringLiteral("voiceRetryButton"))->click();
    QCOMPARE(retried.count(), 1);
}

void TestVoiceSelectorDialog::previewStates_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessibleName");
    // QChar(8230) is U+2026, the single ellipsis character and not three dots. The accessible name
    // spells the state out, since the button text alone says little to a screen reader.
    QTest::newRow("loading") << "loading" << QString(QChar(8230)) << "Loading preview...";
    QTest::newRow("playing") << "playing" << "Stop" << "Stop preview";
    QTest::newRow("error") << "error" << "Retry" << "Preview failed. Retry.";
    QTest::newRow("idle") << "idle" << "Preview" << "Preview voice";
    // A state name the dialog does not know is shown as idle.
    QTest::newRow("unknown") << "buffering" << "Preview" << "Preview voice";
}

void TestVoiceSelectorDialog::previewStates()
{
    QFETCH(QString, state);
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    CurrentSceneVoiceSelectorDialog dialog;
    dialog.setVoices(sampleVoices(), QString());
    dialog.setPreviewState(QStringLiteral("f2"), state);
    QCOMPARE(previewButton(dialog, QStringLiteral("f2"))->text(), text);
    QCOMPARE(previewButton(dialog, QStringLiteral("f2"))->accessibleName(), accessibleName);
    // The state belongs to a single voice, so the other buttons keep their idle text.
    QCOMPARE(previewButton(dialog, QStringLiteral("f1"))->text(), QStringLiteral("Preview"));

    // The state of a voice on another tab shows once its tab does.
    dialog.setPreviewState(QStringLiteral("m1"), state);
    QCOMPARE(previewButton(dialog, QStringLiteral("f2"))->text(), QStringLiteral("Preview"));
    dialog.findChild<QPushButton *>(QStringLiteral("voiceCategoryMale"))->click();
    QCOMPARE(previewButton(dialog, QStringLiteral("m1"))->text(), text);
}

void TestVoiceSelectorDialog::previewClicks()
{
    CurrentSceneVoiceSelectorDialog dialog;
    dialog.setVoices(sampleVoices(), QString());
    QSignalSpy requested(&dialog, &CurrentSceneVoiceSelectorDialog::previewRequested);
    QSignalSpy stopped(&dialog, &CurrentSceneVoiceSelectorDialog::previewStopRequested);
    previewButton(dialog, QStringLiteral("f1"))->click();
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.first().at(0).toString(), QStringLiteral("f1"));
    QCOMPARE(requested.first().at(1).toUrl(), QUrl(QStringLiteral("https://cdn.example/f1.mp3")));
    // The click alone does not alter the button. It changes once setPreviewState() reports that
    // the sample is loading or playing.
    QCOMPARE(previewButton(dialog, QStringLiteral("f1"))->text(), QStringLiteral("Preview"));

    dialog.setPreviewState(QStringLiteral("f1"), QStringLiteral("playing"));
    // Asking for another voice while "f1" plays sends a request and no stop. The player ends its
    // running session within play(), as tst_voicepreview.cpp checks, and "f1" shows Stop until a
    // new state is set.
    previewButton(dialog, QStringLiteral("f2"))->click();
    QCOMPARE(requested.count(), 2);
    QCOMPARE(stopped.count(), 0);
    QCOMPARE(previewButton(dialog, QStringLiteral("f1"))->text(), QStringLiteral("Stop"));

    // Clicking the voice that plays is the one case that emits a stop. The buttons return to
    // Preview at once, without waiting for setPreviewState().
    previewButton(dialog, QStringLiteral("f1"))->click();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(requested.count(), 2);
    for (QPushButton *button : dialog.findChildren<QPushButton *>(QStringLiteral("voiceOptionPreviewButton")))
        QCOMPARE(button->text(), QStringLiteral("Preview"));

    // A failed sample is asked for again.
    dialog.setPreviewState(QStringLiteral("f1"), QStringLiteral("error"));
    previewButton(dialog, QStringLiteral("f1"))->click();
    QCOMPARE(requested.count(), 3);
}

void TestVoiceSelectorDialog::closingStopsASampleOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("stops");
    // Five ways of closing times two active states give ten rows, each expecting exactly one stop
    // request. The idle row below expects none.
    for (const char *how : {"close button", "cancel", "escape", "confirm", "close"}) {
        QTest::addRow("%s while playing", how) << how << "playing" << 1;
        QTest::addRow("%s while loading", how) << how << "loading" << 1;
    }
    QTest::newRow("close while idle") << "close" << "idle" << 0;
}

void TestVoiceSelectorDialog::closingStopsASampleOnce()
{
    QFETCH(QString, how);
    QFETCH(QString, state);
    QFETCH(int, stops);
    CurrentSceneVoiceSelectorDialog dialog;
    // "f1" is committed so that the confirm button is enabled; otherwise the confirm rows could
    // not close the dialog with it.
    dialog.setVoices(sampleVoices(), QStringLiteral("f1"));
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The sample belongs to "f2", not to the selected voice: closing has to stop whatever is
    // active.
    dialog.setPreviewState(QStringLiteral("f2"), state);
    QSignalSpy stopped(&dialog, &CurrentSceneVoiceSelectorDialog::previewStopRequested);
    if (how == QLatin1String("close button"))
        dialog.findChild<QPushButton *>(QStringLiteral("voiceSelectorClose"))->click();
    else if (how == QLatin1String("cancel"))
        dialog.findChild<QPushButton *>(QStringLiteral("voiceCancelButton"))->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else if (how == QLatin1String("confirm"))
        confirmButton(dialog)->click();
    else
        dialog.close();
    QVERIFY(!dialog.isVisible());
    // QDialog handles a close event by calling reject(), so one way of closing may pass through
    // several handlers. The exact count shows that the stop request is not repeated on the way.
    QCOMPARE(stopped.count(), stops);
}

void TestVoiceSelectorDialog::cardsFillRowsOfTwo()
{
    CurrentSceneVoiceSelectorDialog dialog;
    dialog.setVoices(sampleVoices(), QString());
    auto *grid = qobject_cast<QGridLayout *>(choices(dialog)->layout());
    QVERIFY(grid);
    QStringList cells;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // Layout items without a widget, such as spacers, are passed over, so only real cards are
        // listed.
        if (QWidget *widget = grid->itemAt(i)->widget())
            cells << QStringLiteral("%1@%2,%3").arg(widget->property("voiceId").toString()).arg(row).arg(column);
    }
    // Card i sits at row i / 2, column i % 2: "f4" has index 3 and lands at 1,1, and "f5" has
    // index 4 and lands alone at 2,0.
    QCOMPARE(cells, (QStringList{"f1@0,0", "f2@0,1", "f3@1,0", "f4@1,1", "f5@2,0"}));
    // Row 3 is the first one below the cards. Giving it the stretch lets it take up spare height,
    // so a short list stays at the top.
    QCOMPARE(grid->rowStretch(3), 1);
}

void TestVoiceSelectorDialog::longNamesAreElided()
{
    const QString name = QStringLiteral("A remarkably long voice name that cannot fit its card");
    CurrentSceneVoiceSelectorDialog dialog;
    dialog.setVoices({makeVoice("f1", 0, name)}, QString());
    // Shown before measuring, because the style sheet's font must be in effect for the widths to
    // mean anything.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *label = card(dialog, QStringLiteral("f1"))->findChild<QLabel *>(QStringLiteral("voiceOptionName"));
    QVERIFY(label->text() != name);
    // 0x2026 is the ellipsis that QFontMetrics puts where it cuts a text.
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    // Measured in the font the style sheet gives the shown label.
    QCOMPARE(label->font().pixelSize(), 13);
    // The limit is in pixels. On failure the measured width is printed, which helps when the fonts
    // of a machine differ.
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= 150,
             qPrintable(QString::number(label->fontMetrics().horizontalAdvance(label->text()))));
    // The shortened text would hide part of the name, so the full one stays available as tool tip
    // and accessible name.
    QCOMPARE(label->toolTip(), name);
    QCOMPARE(label->accessibleName(), name);
}

void TestVoiceSelectorDialog::placedOverTheStoryboardPanel()
{
    QWidget window;
    window.resize(1400, 900);
    auto *panel = new QWidget(&window);
    // The dialog is given no pointer to the panel, only the window as its parent; the object name
    // is what marks the widget to cover.
    panel->setObjectName(QStringLiteral("storyboardPanel"));
    panel->setGeometry(120, 80, 1120, 640);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Owned by the window, which deletes its children when it goes out of scope, so it is created
    // with new and never deleted here.
    auto *dialog = new CurrentSceneVoiceSelectorDialog(&window);
    QList<CurrentSceneTtsVoice> many;
    // Fourteen voices in rows of two make seven rows, more than the panel has room for. "v13" has
    // index 13 and so ends in the last row, 6.
    for (int i = 0; i < 14; ++i)
        many << makeVoice(QStringLiteral("v%1").arg(i), 0);
    dialog->setVoices(many, QStringLiteral("v13"));
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The position of a top-level window is in screen coordinates, hence mapToGlobal(). The check
    // is retried because the window system may place the window a little later.
    QTRY_COMPARE(dialog->pos(), panel->mapToGlobal(QPoint(0, 0)));
    // The committed card, in the last row, is scrolled into view.
    auto *area = dialog->findChild<QScrollArea *>(QStringLiteral("voiceSelectorScroll"));
    QTRY_VERIFY(area->verticalScrollBar()->value() > 0);
    auto *bar = dialog->findChild<QScrollBar *>(QStringLiteral("voiceSelectorIndependentScrollBar"));
    // The separate scroll bar and the scroll area must follow each other both ways: first the bar
    // has taken over the area's position, then setting the bar moves the area.
    QCOMPARE(bar->value(), area->verticalScrollBar()->value());
    QVERIFY(bar->isEnabled());
    bar->setValue(0);
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    // Closes the modal dialog before the window that owns it is destroyed.
    dialog->reject();
}

OCUVI_TEST_CLASS(TestVoiceSelectorDialog)
#include "tst_voiceselector.moc"
