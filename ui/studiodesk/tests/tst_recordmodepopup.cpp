/*
 * Tests the small chooser that asks whether to record directly or automatically: its answers, its
 * place on the screen, its texts and its icons. execAt() blocks until the chooser is answered or
 * closed, so the tests go through runWhile(), which queues an action that runs while the chooser
 * is open. The system audio setting and the icon resource are shared by the whole process, and the
 * tests that change them put them back before their first check. The last test covers the log line
 * written when a window's chrome is configured.
 */
#include "studiodesk/recordmanager/RecordModePopup.h"
#include "studiodesk/storyboard/AutoRecordWindowChrome.h"

#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest>

namespace {

// Runs the chooser at anchor; then acts while it is open and returns its answer.
template <typename Act>
int runWhile(RecordModePopup *popup, QWidget *anchor, Act act)
{
    // Queued before execAt() because that call blocks; the timer fires once its event loop runs.
    // The action has to end the chooser with a click or close(), or execAt() would not return.
    QTimer::singleShot(0, popup, [popup, act] {
        QTRY_VERIFY(popup->isVisible());
        act();
    });
    return popup->execAt(anchor);
}

// The panel's rectangle on the screen: the chooser less its transparent margins.
QRect panelRect(const RecordModePopup &popup)
{
    // The window is 226 by 187 and the panel 190 by 149. That leaves 18 on the left and right, 8
    // above and 30 below.
    return QRect(popup.pos() + QPoint(18, 8), QSize(190, 149));
}

QImage paintedIcon(RecordModePopup *popup, const QString &card)
{
    // Relies on the icon being the first child widget of the card's button.
    QWidget *icon = popup->findChild<QAbstractButton *>(card)->findChildren<QWidget *>().first();
    QImage image(icon->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the icon is drawn over it.
    image.fill(Qt::transparent);
    icon->render(&image);
    return image;
}

} // namespace

class TestRecordModePopup : public QObject
{
    Q_OBJECT

private slots:
    void cardClickAnswersAndDismissClearsSelection();
    void titlesFitOrSayThemselvesInATip();
    void staysInsideAvailableArea_data();
    void staysInsideAvailableArea();
    void missingDirectSvgDrawsRecordMark();
    void chromeTraceOnlyReadsTheWindow();
    void saysWhichSoundGoesOut_data();
    void saysWhichSoundGoesOut();
};

// Each card's title shows within its room: whole, or shortened with the
// whole title in the card's tool tip.
void TestRecordModePopup::titlesFitOrSayThemselvesInATip()
{
    RecordModePopup popup;
    popup.show();
    // The widths and positions below mean something only once the window has been laid out and
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    const QStringList titles{QStringLiteral("Direct recording"), QStringLiteral("Automatic recording")};
    const char *const names[] = {"recordModeDirect", "recordModeAutomatic"};
    for (int card = 0; card < 2; ++card) {
        auto *button = popup.findChild<QAbstractButton *>(QLatin1String(names[card]) + QLatin1String("Button"));
        auto *title = popup.findChild<QLabel *>(QLatin1String(names[card]) + QLatin1String("Title"));
        QVERIFY(button && title);
        // Measures the text the label really holds, which may already be the shortened one.
        QVERIFY2(title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width(),
                 qPrintable(title->text()));
        // The title's geometry is relative to its parent, which need not be the button. Adding the
        // parent's origin in the button puts both rectangles in the same coordinates.
        QVERIFY(button->rect().contains(title->geometry().translated(title->parentWidget()->mapTo(button, QPoint()))));
        const bool whole = title->text() == titles.at(card);
        // A tip is wanted only for a shortened title; one that repeats a fully visible title
        // counts as a failure.
        QCOMPARE(button->toolTip(), whole ? QString() : titles.at(card));
    }
}

void TestRecordModePopup::cardClickAnswersAndDismissClearsSelection()
{
    QWidget anchor;
    anchor.setGeometry(400, 500, 56, 56);
    anchor.show();
    RecordModePopup popup;
    QCOMPARE(popup.size(), QSize(226, 187));
    QCOMPARE(popup.selection(), RecordModePopup::None);

    const int chose = runWhile(&popup, &anchor, [&popup] {
        popup.findChild<QAbstractButton *>(QStringLiteral("recordModeAutomaticButton"))->click();
    });
    // Either card answers 1, so the return value only says that something was chosen. Which card
    // it was has to be read from selection().
    QCOMPARE(chose, 1);
    QCOMPARE(popup.selection(), RecordModePopup::AutomaticRecord);

    // Uses the same popup again, so the AutomaticRecord left by the first run must be cleared when
    // the chooser is dismissed.
    const int dismissed = runWhile(&popup, &anchor, [&popup] { popup.close(); });
    QCOMPARE(dismissed, 0);
    QCOMPARE(popup.selection(), RecordModePopup::None);

    // A null anchor is allowed; the chooser then has no widget to place itself by but still
    // answers.
    const int direct = runWhile(&popup, nullptr, [&popup] {
        popup.findChild<QAbstractButton *>(QStringLiteral("recordModeDirectButton"))->click();
    });
    QCOMPARE(direct, 1);
    QCOMPARE(popup.selection(), RecordModePopup::DirectRecord);
}

void TestRecordModePopup::staysInsideAvailableArea_data()
{
    QTest::addColumn<QString>("edge");
    QTest::newRow("right") << "right";
    QTest::newRow("left") << "left";
    QTest::newRow("top") << "top";
    QTest::newRow("middle") << "middle";
}

void TestRecordModePopup::staysInsideAvailableArea()
{
    QFETCH(QString, edge);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Without a frame the window's position is also the position of its contents, so the anchor's
    // global origin can be compared with the point it was moved to.
    QWidget anchor(nullptr, Qt::FramelessWindowHint);
    anchor.resize(56, 56);
    // The "middle" row keeps this point, where the panel has room on all sides. The other rows
    // move the anchor so close to one edge that the panel would stick out.
    QPoint at = available.center();
    if (edge == "right")
        at.setX(available.right() - 56);
    else if (edge == "left")
        at.setX(available.left());
    else if (edge == "top")
        at.setY(available.top() + 20);
    anchor.move(at);
    anchor.show();
    // A window system may move the window some time after move(), and the chooser must not open
    // before the anchor is in place.
    QTRY_COMPARE(anchor.mapToGlobal(QPoint(0, 0)), at);

    RecordModePopup popup;
    runWhile(&popup, &anchor, [&popup] { popup.close(); });
    // The chooser is closed by now but keeps the position it was given.
    const QRect panel = panelRect(popup);
    const QRect anchorRect(at, anchor.size());
    // At an edge the visible panel, not its transparent margin, must touch the available area. In
    // the middle its top is 157 above the anchor's, which is its height of 149 plus a gap of 8.
    // Its left is 94 from the anchor's centre, the centre offset of a rectangle 190 wide.
    if (edge == "right")
        QCOMPARE(panel.right(), available.right());
    else if (edge == "left")
        QCOMPARE(panel.left(), available.left());
    else if (edge == "top")
        QCOMPARE(panel.top(), available.top());
    else
        QCOMPARE(panel.topLeft(), QPoint(anchorRect.center().x() - 94, anchorRect.top() - 157));
}

void TestRecordModePopup::missingDirectSvgDrawsRecordMark()
{
    RecordModePopup popup;
    const QRgb red = qRgb(0xFB, 0x2C, 0x36);
    // Unregisters the icon files so that the popup has to draw without them. They are registered
    // again before the first check, because a failing check returns at once and later tests would
    // be left without icons.
    Q_CLEANUP_RESOURCE(recordmode);
    const QImage fallback = paintedIcon(&popup, QStringLiteral("recordModeDirectButton"));
    const QImage automaticFrame = paintedIcon(&popup, QStringLiteral("recordModeAutomaticButton"));
    Q_INIT_RESOURCE(recordmode);
    // The red disc of radius 4 at the centre, white between it and the ring.
    QCOMPARE(fallback.pixel(12, 12), red);
    // Seven pixels above the centre, so outside the disc of radius 4 but still inside the ring.
    QCOMPARE(fallback.pixel(12, 5), qRgb(255, 255, 255));
    // The ring is tested by range, not by an exact colour, as a pixel at the very edge may be
    // blended.
    const QRgb ring = fallback.pixel(0, 12);
    QVERIFY(qRed(ring) > 240 && qGreen(ring) < 200);
    // Only the white rounded frame stays of the automatic icon.
    QCOMPARE(automaticFrame.pixel(12, 12), qRgb(255, 255, 255));

    // The same popup paints differently once the resource is back, so the icon is looked up when
    // it is painted, not when the popup is built.
    const QImage drawn = paintedIcon(&popup, QStringLiteral("recordModeDirectButton"));
    QVERIFY(drawn != fallback);
}

void TestRecordModePopup::saysWhichSoundGoesOut_data()
{
    QTest::addColumn<bool>("systemAudio");
    QTest::newRow("the studio's own sound") << false;
    QTest::newRow("the whole desktop's sound") << true;
}

// The chooser names the sound the recording will carry, as the setting is
// when it opens, whole within its line.
void TestRecordModePopup::saysWhichSoundGoesOut()
{
    QFETCH(bool, systemAudio);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // Kept so that the setting can be put back after the chooser closes.
    const bool stored = settings->isRecordBySystemAudio();
    RecordModePopup popup;
    // Changed after the popup was built, so a text fixed at construction would fail one of the two
    // rows.
    settings->setRecordBySystemAudio(systemAudio);
    QString shown;
    QString tip;
    bool fits = false;
    // The lambda only collects values. A failing check inside it would leave just the lambda, with
    // the chooser still open and the setting still changed.
    runWhile(&popup, nullptr, [&] {
        auto *line = popup.findChild<QLabel *>(QStringLiteral("recordModeSoundLabel"));
        if (line) {
            shown = line->text();
            tip = line->toolTip();
            fits = line->fontMetrics().horizontalAdvance(shown) <= line->contentsRect().width();
        }
        popup.close();
    });
    settings->setRecordBySystemAudio(stored);
    // The line itself shows the brief form, while its tool tip carries the default form of the
    // same text.
    QCOMPARE(shown, SettingsDataManager::recordedSoundText(systemAudio, SettingsDataManager::SoundTextForm::Brief));
    QCOMPARE(tip, SettingsDataManager::recordedSoundText(systemAudio));
    QVERIFY2(fits, qPrintable(shown));
}

void TestRecordModePopup::chromeTraceOnlyReadsTheWindow()
{
    QWidget window(nullptr, Qt::Tool);
    window.setObjectName(QStringLiteral("probe"));
    window.resize(300, 200);
    const Qt::WindowFlags flags = window.windowFlags();
    // Collects messages from here on, so the window's own set-up above is not part of the log.
    MessageCapture log;
    configureAutoRecordCustomWindowChrome(&window, 0);
    // Configuring the chrome must only report on the window: flags and size stay as they were.
    QCOMPARE(window.windowFlags(), flags);
    QCOMPARE(window.size(), QSize(300, 200));
    const QStringList lines = log.messages().filter(QStringLiteral("event window-chrome-configured"));
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains(QStringLiteral("mode custom")));
    QVERIFY(lines.first().contains(QStringLiteral("titleHeight 0")));
    QVERIFY(lines.first().contains(QStringLiteral("width 300")));
    QVERIFY(lines.first().contains(QStringLiteral("windowClass QWidget")));

    // Drops the probe window's line, so that the count below belongs to the popup alone. Building
    // the popup is enough to log it; it need not be shown.
    log.clear();
    RecordModePopup popup;
    QCOMPARE(log.count(QStringLiteral("window-chrome-configured")), 1);
    QVERIFY(log.joined().contains(QStringLiteral("windowClass RecordModePopup")));
}

OCUVI_TEST_CLASS(TestRecordModePopup)
#include "tst_recordmodepopup.moc"
