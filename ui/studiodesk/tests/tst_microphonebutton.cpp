/*
 * Checks the microphone controls of the studio's tool bar, from the single widgets up to the
 * button that joins them. What a widget shows is judged by rendering it into an image and counting
 * green pixels, or by reading a member through the access classes. The joined button is driven
 * both by clicks and by signals from shared singletons, the bridge and the record manager, and its
 * answers are caught on the bridge again. Since the settings are shared too, initTestCase first
 * checks that their store is isolated and sets the language that the tool tip texts rely on.
 */
#include "studiodesk/toolbar/MicrophoneToolBtn.h"
#include "studiodesk/recordmanager/VolumeSetPopDlg.h"
#include "studiodesk/toolbar/voiceDisplayBtn.h"
#include "studiodesk/toolbar/voiceProgressBar.h"
#include "studiodesk/toolbar/volumeAnimationButton.h"

#include "studiodesk/BridgeConnector.h"
#include "ManualAnimationClock.h"
#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "ToolTipProbe.h"
#include "studiodesk/recordmanager/recordVideoManager.h"

#include <QImage>
#include <algorithm>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtTest>

// How far down the settings arrow sits: 8 at rest, 4 raised.
class voiceDisplayBtnTestAccess
{
public:
    // The access classes stand outside the unnamed namespace below: a friend declaration in a
    // widget's header could not name a class in there.
    static int arrowOffset(const voiceDisplayBtn &arrow) { return arrow.m_iArrowOffset; }
};

// The picture file the microphone face shows now.
class volumeAnimationButtonTestAccess
{
public:
    static QString facePath(const volumeAnimationButton &button) { return button.m_strFacePath; }
};

namespace {

// Compared for an exact match by greenSegments, so a segment painted half transparent or in
// another shade does not count.
const QRgb kLevelGreen = qRgb(0, 204, 102);

// Works on a widget that was never shown. The fill is needed because a new QImage holds undefined
// pixels, which could otherwise be counted as green where the widget paints nothing.
QImage paintedImage(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}

// Segments of the level bar whose middle column is green.
int greenSegments(voiceProgressBar *bar)
{
    const QImage image = paintedImage(bar);
    int count = 0;
    // Samples one column for each segment, 8 pixels apart. On the 219 pixel wide bar x runs 1, 9,
    // ... 217, which makes 28 samples, the count expected for a full level.
    for (int x = 1; x < image.width(); x += 8)
        count += image.pixel(x, 5) == kLevelGreen ? 1 : 0;
    return count;
}

// Counts loosely, so that blended edge pixels are included: green must beat red by more than 60
// and also exceed blue. The level colour (0, 204, 102) passes; white and grey fail, as their
// channels are equal. The area must lie inside the image.
int greenPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qGreen(pixel) > qRed(pixel) + 60 && qGreen(pixel) > qBlue(pixel) ? 1 : 0;
        }
    }
    return count;
}

// Delivers the event directly, so the real pointer neither has to move nor can disturb the test.
void sendEnter(QWidget *widget)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
}

} // namespace

class TestMicrophoneControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void levelBarSegments_data();
    void levelBarSegments();
    void arrowLeavingWhileRisingSinksFromTop();
    void arrowHeldStaysUp();
    void facesBySizeTypeAndState_data();
    void facesBySizeTypeAndState();
    void glyphFillByLevel_data();
    void glyphFillByLevel();
    void volumePopupClosesAfterLeaving();
    void volumePopupDeactivation();
    void clickAndHotKeyFlipTheState();
    void levelShownOnlyWithVolumeOrGain();
    void toolTipWithEmptyHotKey();
};

void TestMicrophoneControls::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    QVERIFY(SettingsDataManager::Instance()->setLanguage(QStringLiteral("en")));
}

// Levels outside 0 to 1 are clamped: 1.7 fills the same 28 segments as 1.0, and -0.3 fills none.
// Half a level gives 14 of 28.
void TestMicrophoneControls::levelBarSegments_data()
{
    QTest::addColumn<float>("level");
    QTest::addColumn<int>("green");
    QTest::newRow("silence") << 0.0f << 0;
    QTest::newRow("half") << 0.5f << 14;
    QTest::newRow("full") << 1.0f << 28;
    QTest::newRow("above full") << 1.7f << 28;
    QTest::newRow("negative") << -0.3f << 0;
}

void TestMicrophoneControls::levelBarSegments()
{
    QFETCH(float, level);
    QFETCH(int, green);
    voiceProgressBar bar;
    QCOMPARE(bar.size(), QSize(219, 10));
    bar.slotSetCurValue(level);
    QCOMPARE(greenSegments(&bar), green);
}

void TestMicrophoneControls::arrowLeavingWhileRisingSinksFromTop()
{
    // Created before the hover starts the animation. Time then moves only through advanceBy, so
    // the pointer can leave at a known point of the rise.
    ManualAnimationClock clock;
    voiceDisplayBtn arrow;
    auto *animation = arrow.findChild<QPropertyAnimation *>();
    QList<int> offsets;
    connect(animation, &QPropertyAnimation::valueChanged, this, [&] { offsets << voiceDisplayBtnTestAccess::arrowOffset(arrow); });
    sendEnter(&arrow);
    // 60 ms in all: enough to leave the rest position 8, too little to finish, as the two checks
    // below make sure. Without them the test could pass without ever interrupting the rise.
    for (int step = 0; step < 3; ++step)
        clock.advanceBy(20);
    QVERIFY(!offsets.isEmpty() && offsets.last() < 8);
    QVERIFY(animation->state() == QAbstractAnimation::Running);
    // Drops the values of the rise, so that only the move down is judged below.
    offsets.clear();
    leave(&arrow);
    // The step limit ends the loop after 400 ms of animation time even if the animation never
    // stops; the next check then reports it.
    for (int step = 0; step < 20 && animation->state() != QAbstractAnimation::Stopped; ++step)
        clock.advanceBy(20);
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
    QVERIFY(!offsets.isEmpty());
    // The move down starts at the raised end, whatever height the rise had reached.
    QVERIFY(offsets.first() <= 5);
    QCOMPARE(voiceDisplayBtnTestAccess::arrowOffset(arrow), 8);
    // A larger offset is lower, so ascending values mean that the arrow sinks without moving up
    // again on the way.
    QVERIFY(std::is_sorted(offsets.begin(), offsets.end()));
}

// While held, the arrow ignores leaving and entering: no animation starts and the offset stays 4.
// Releasing it with the pointer already outside must sink it to 8 by itself, since no further
// leave event comes.
void TestMicrophoneControls::arrowHeldStaysUp()
{
    voiceDisplayBtn arrow;
    auto *animation = arrow.findChild<QPropertyAnimation *>();
    sendEnter(&arrow);
    QTRY_COMPARE(voiceDisplayBtnTestAccess::arrowOffset(arrow), 4);
    QTRY_COMPARE(animation->state(), QAbstractAnimation::Stopped);
    arrow.setHeld(true);
    leave(&arrow);
    sendEnter(&arrow);
    leave(&arrow);
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(voiceDisplayBtnTestAccess::arrowOffset(arrow), 4);
    arrow.setHeld(false);
    QTRY_COMPARE(voiceDisplayBtnTestAccess::arrowOffset(arrow), 8);
}

// State 2, no microphone, uses the same pictures as state 1, muted. Size type 2 has no hover
// picture of its own, so its face is the same in both columns.
void TestMicrophoneControls::facesBySizeTypeAndState_data()
{
    QTest::addColumn<int>("sizeType");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("hoverFace");
    QTest::newRow("normal, on") << 1 << 0 << "voicebtn.png" << "voicebtn_hover.png";
    QTest::newRow("normal, muted") << 1 << 1 << "voicebtn_mute.png" << "voicebtn_mute_hover.png";
    QTest::newRow("normal, none") << 1 << 2 << "voicebtn_mute.png" << "voicebtn_mute_hover.png";
    QTest::newRow("small, on") << 0 << 0 << "voicebtn-small.png" << "voicebtn-small_hover.png";
    QTest::newRow("small, none") << 0 << 2 << "voicebtn-small_mute.png" << "voicebtn-small_mute_hover.png";
    QTest::newRow("tool bar, on") << 2 << 0 << "voicebtn-norule.png" << "voicebtn-norule.png";
    QTest::newRow("tool bar, muted") << 2 << 1 << "voicebtn-norule_mute.png" << "voicebtn-norule_mute.png";
}

void TestMicrophoneControls::facesBySizeTypeAndState()
{
    QFETCH(int, sizeType);
    QFETCH(int, state);
    QFETCH(QString, face);
    QFETCH(QString, hoverFace);
    const QString folder = QStringLiteral(":res/images/mainwidget/");
    volumeAnimationButton button;
    button.setBtnSizeType(sizeType);
    button.slotChangeVoiceBtnStyle(static_cast<mic_state>(state));
    QCOMPARE(volumeAnimationButtonTestAccess::facePath(button), folder + face);
    sendEnter(&button);
    QCOMPARE(volumeAnimationButtonTestAccess::facePath(button), folder + hoverFace);
    leave(&button);
    QCOMPARE(volumeAnimationButtonTestAccess::facePath(button), folder + face);
    // 7 is none of the states the rows use. Such a value must be ignored as a whole, leaving both
    // the state and the face as they were.
    button.slotChangeVoiceBtnStyle(static_cast<mic_state>(7));
    QCOMPARE(button.getMicState(), static_cast<mic_state>(state));
    QCOMPARE(volumeAnimationButtonTestAccess::facePath(button), folder + face);
}

void TestMicrophoneControls::glyphFillByLevel_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<float>("level");
    QTest::addColumn<bool>("filled");
    // A level this small colours no pixel at all, whereas anything from 1 upwards fills the glyph.
    QTest::newRow("0.01, no fill") << 0 << 0.01f << false;
    QTest::newRow("1, full") << 0 << 1.0f << true;
    QTest::newRow("1.5, full") << 0 << 1.5f << true;
    QTest::newRow("muted, no glyph") << 1 << 1.0f << false;
    QTest::newRow("no microphone, no glyph") << 2 << 1.0f << false;
}

void TestMicrophoneControls::glyphFillByLevel()
{
    QFETCH(int, state);
    QFETCH(float, level);
    QFETCH(bool, filled);
    volumeAnimationButton button;
    // Fixes the size so that the glyph lies at a known place in the image; the rectangle below
    // covers columns 13 to 18 and rows 7 to 19.
    button.setFixedSize(32, 32);
    button.setBtnSizeType(2);
    button.slotChangeVoiceBtnStyle(static_cast<mic_state>(state));
    button.slotVolumeChanged(level);
    const QRect glyph(13, 7, 6, 13);
    const int green = greenPixels(paintedImage(&button), glyph);
    if (!filled) {
        QCOMPARE(green, 0);
        return;
    }
    // Every drawn pixel of the glyph takes the colour, the lowest row included.
    QVERIFY(green > 20);
    QVERIFY(greenPixels(paintedImage(&button), QRect(13, 7 + 11, 6, 2)) > 0);
    QVERIFY(greenPixels(paintedImage(&button), QRect(13, 7, 6, 2)) > 0);
}

void TestMicrophoneControls::volumePopupClosesAfterLeaving()
{
    VolumeSetPopDlg popup;
    QSignalSpy changed(&popup, &VolumeSetPopDlg::sig_volumeValueChanged);
    // Setting the same value again announces nothing, so two calls give one signal.
    popup.setValue(40);
    popup.setValue(40);
    QCOMPARE(changed.count(), 1);
    popup.show();
    // The pointer back before the close delay has run keeps it open, however
    // long past the delay.
    auto *closeDelay = popup.findChild<QTimer *>(QStringLiteral("volumeCloseDelay"));
    QVERIFY(closeDelay);
    leave(&popup);
    sendEnter(&popup);
    // Entering again does not stop the timer that leaving started. The popup stays open because
    // the pointer's state is looked at when the delay runs out, so the test waits for that moment
    // before it checks.
    QVERIFY(closeDelay->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!closeDelay->isActive(), TestSuite::guardMs(10000));
    QVERIFY(popup.isVisible());
    // This time the pointer stays out, and the popup closes.
    popup.setMouseIn(false);
    QTRY_VERIFY_WITH_TIMEOUT(!popup.isVisible(), TestSuite::guardMs(10000));
}

// Deactivation hides the popup at once, with no delay, unless the pointer is inside. sendEvent
// returns after the handler has run, so the result can be checked without waiting.
void TestMicrophoneControls::volumePopupDeactivation()
{
    VolumeSetPopDlg popup;
    popup.show();
    popup.setMouseIn(true);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&popup, &deactivate);
    QVERIFY(popup.isVisible());
    popup.setMouseIn(false);
    QApplication::sendEvent(&popup, &deactivate);
    QVERIFY(!popup.isVisible());
}

void TestMicrophoneControls::clickAndHotKeyFlipTheState()
{
    MicrophoneToolBtn microphone;
    auto *voice = microphone.findChild<volumeAnimationButton *>(QStringLiteral("voicebtn"));
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy notified(hub, &BridgeConnector::signalNotifyWidVoiceBtnState);
    // From 0 the click mutes; from 1 and from 2 it goes to normal. Three notifications for three
    // rounds also show that setMicState itself sends none.
    for (int state : {0, 1, 2}) {
        microphone.setMicState(state);
        voice->click();
    }
    QCOMPARE(notified.count(), 3);
    QCOMPARE(notified.at(0).at(0).value<mic_state>(), mic_muted);
    QCOMPARE(notified.at(1).at(0).value<mic_state>(), mic_normal);
    QCOMPARE(notified.at(2).at(0).value<mic_state>(), mic_normal);

    // The last click left the button at normal, so the hot key must mute it. It has to notify like
    // a click and change the button's own state as well.
    emit hub->signalMicrophoneSetByHotKey();
    QCOMPARE(notified.count(), 4);
    QCOMPARE(notified.at(3).at(0).value<mic_state>(), mic_muted);
    QCOMPARE(voice->getMicState(), mic_muted);

    QSignalSpy settings(&microphone, &MicrophoneToolBtn::sig_openSettings);
    microphone.findChild<voiceDisplayBtn *>(QStringLiteral("camerasetbtn"))->click();
    QCOMPARE(settings.count(), 1);
}

void TestMicrophoneControls::levelShownOnlyWithVolumeOrGain()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    MicrophoneToolBtn microphone;
    auto *voice = microphone.findChild<volumeAnimationButton *>(QStringLiteral("voicebtn"));
    const QRect glyph(13, 7, 6, 13);
    // No microphone is selected in the tests, so the stored volume is 0.
    settings->setEnableMicAgc(false);
    emit recordVideoManager::getInstance()->audioVolumeChanged(1.0f);
    QCOMPARE(greenPixels(paintedImage(voice), glyph), 0);
    // With the gain on, the same level shows although the stored volume is still 0.
    settings->setEnableMicAgc(true);
    emit recordVideoManager::getInstance()->audioVolumeChanged(1.0f);
    QVERIFY(greenPixels(paintedImage(voice), glyph) > 0);
    // Clears the drawn level without a new volume report and with the gain still on.
    emit BridgeConnector::getInstance()->signalRemoveVoiceSetBtnWaveForm();
    QCOMPARE(greenPixels(paintedImage(voice), glyph), 0);
    // The settings object outlives this test, so the gain is switched off again for those that
    // follow.
    settings->setEnableMicAgc(false);
}

void TestMicrophoneControls::toolTipWithEmptyHotKey()
{
    QWidget window;
    auto *microphone = new MicrophoneToolBtn(&window);
    window.show();
    auto *voice = microphone->findChild<volumeAnimationButton *>(QStringLiteral("voicebtn"));
    // A precondition of the texts below: they end in a space with nothing after it, which holds
    // only while no hot key is set.
    QVERIFY(SettingsDataManager::Instance()->getMicrophoneHotKey().isEmpty());
    QCOMPARE(toolTipAfterEnter(voice), QStringLiteral("Mute Mic "));
    // Takes the tool tip away, so the text read next belongs to the new state.
    leave(voice);
    QVERIFY(!QCustomToolTip::instance()->isVisible());
    // Without a microphone the tip offers to unmute, just as a click in that state leads to
    // normal.
    microphone->setMicState(2);
    QCOMPARE(toolTipAfterEnter(voice), QStringLiteral("Unmute Mic "));
    leave(voice);
}

OCUVI_TEST_CLASS(TestMicrophoneControls)
#include "tst_microphonebutton.moc"
