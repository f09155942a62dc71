/*
 * Lays out the studio's tool bar and links its controls with the rest of the studio. Clicks leave
 * as signals of this class or of BridgeConnector, and results come back through the setters and
 * slots, which change the looks. initUI builds everything, while updateLayout places the groups by
 * hand for the normal or the full-screen form and runs on every show, resize and mode switch.
 * m_bPaused remembers whether a cancel returns to a paused recording or to idle; m_bFullScreen and
 * m_bPortrait start from the stored settings.
 */
#include "NewToolbar.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/SourceOperationWidget.h"
#include "studiodesk/graffiti/GraffitiToolbarWidget.h"
#include "studiodesk/livestream/NewLiveEnterBtn.h"
#include "studiodesk/RecordingFormat.h"
#include "studiodesk/StaticStickerWindow.h"
#include "studiodesk/StudioWidgetLook.h"
#include "studiodesk/teleprompter/TelePrompterBtn.h"
#include "studiodesk/toolbar/microphonePropertyManager.h"
#include "studiodesk/toolbar/MicrophoneToolBtn.h"
#include "studiodesk/toolbar/NewRecordBtn.h"
#include "studiodesk/toolbar/NewResolutionSelectWidget.h"

#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>

namespace {

const int kToolbarNormalHeight = 126;
const int kFullScreenHeight = 60;
const QSize kRightGroupSize(191, 36);
const QRect kResolutionTextRect(6, 3, 81, 18);
// From the right group's corner to the resolution button: 38 is the 36-pixel orientation button
// plus the spacing of 2, and 6 is half the difference between the heights 36 and 24.
const QPoint kResolutionPickerOffset(38, 6);

// %1 is the resource folder, filled in by makeSwitch. The picture shows where a click leads:
// checked means portrait, so the checked rules use the landscape images.
const char kPortraitStyle[] =
    "QPushButton{image:url(%1/portrait.svg); background:transparent; border:none; border-radius:0px;}"
    "QPushButton:hover{image:url(%1/portrait_hover.svg);}"
    "QPushButton:disabled{image:url(%1/portrait_disabled.svg);}"
    "QPushButton:checked{image:url(%1/landscape.svg);}"
    "QPushButton:checked:disabled{image:url(%1/landscape_disabled.svg);}"
    "QPushButton:checked:hover{image:url(%1/landscape_hover.svg);}";

const char kFullscreenStyle[] =
    "QPushButton{image:url(%1/fullscreen.svg); background:transparent; border:none; border-radius:0px;}"
    "QPushButton:hover{image:url(%1/fullscreen_hover.svg);}"
    "QPushButton:checked{image:url(%1/screenrestore.svg);}"
    "QPushButton:checked:hover{image:url(%1/screenrestore_hover.svg);}";

const char kResolutionStyle[] =
    "QPushButton#newttoolbarsetresolutionbtn{font-size:12px; color:#333333; background:transparent;"
    " border:none; border-radius:4px;}"
    "QPushButton#newttoolbarsetresolutionbtn:hover{color:#79797A; background:#F4F5F6;}";

// A tool tip of the right-hand buttons: the anchor is a point of one button,
// the first offset for a Chinese interface, the second otherwise.
struct ToolTipPlace
{
    QString text;
    // Not always the hovered button: the resolution button's tip is placed from the orientation
    // button.
    QWidget *anchorWidget = nullptr;
    QPoint chineseOffset;
    QPoint otherOffset;
};

} // namespace

NewToolbar::NewToolbar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kToolbarNormalHeight);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The three flags come before initUI, which uses them for the middle group's width and for the
    // checked states of the switches.
    m_bChinese = StudioWidgetLook::isChineseInterface();
    m_bPortrait = settings->isViewPortrait();
    m_bFullScreen = settings->isZoomView();
    initUI();

    // Connected after initUI because the slots reach into the child widgets it creates.
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalChangeVoiceSetBtnStyle, this, &NewToolbar::slotChangeVoiceBtnStyle);
    connect(hub, &BridgeConnector::signalRecordingStatusChanged, this, &NewToolbar::slot_recordingStateChanged);
    // A true value here means that the orientation switch is to be disabled, so it is locked while
    // a stream is being pushed.
    connect(hub, &BridgeConnector::signalPushStreamStatusChanged, this, &NewToolbar::slot_UpdateViewAdjustBtnState);
}

int NewToolbar::middleWidth() const
{
    return m_bChinese ? 244 : 314;
}

void NewToolbar::initUI()
{
    m_pGraffitiToolbar = new GraffitiToolbarWidget(this);
    connect(m_pGraffitiToolbar, &GraffitiToolbarWidget::signalBindToolBarToPainter, this,
            &NewToolbar::signal_bindToolbarToPainter);
    m_pStickerBtn = new QPushButton(this);
    m_pStickerBtn->setObjectName(QStringLiteral("stickerLibraryButton"));
    m_pStickerBtn->setFixedSize(36, 36);
    m_pStickerBtn->setCursor(Qt::PointingHandCursor);
    m_pStickerBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_pStickerBtn->setStyleSheet(QStringLiteral(
        "QPushButton{image:url(%1/sticker.svg); background:transparent; border:none; border-radius:0px;}"
        "QPushButton:hover{image:url(%1/sticker_hover.svg);}").arg(m_strResourceFolder));
    m_pStickerBtn->installEventFilter(this);
    connect(m_pStickerBtn, &QPushButton::clicked, this, &NewToolbar::slot_stickerBtnClicked);

    m_pMicrophoneBtn = new MicrophoneToolBtn(this);
    m_pMicrophoneBtn->setFixedSize(51, 32);
    m_pMicrophoneBtn->setObjectName(QStringLiteral("voiceControlWidget"));
    m_pMicrophoneBtn->setStyleSheet(QStringLiteral(
        "QWidget#voiceControlWidget{background:transparent;}"
        "QWidget#voiceControlWidget:hover{border-image: "
        "url(:/newtoolbar/resources/newui/newtoolbar/voicebtnbg_hover.png);}"));
    connect(m_pMicrophoneBtn, &MicrophoneToolBtn::sig_openSettings, this, [this] {
        // Sends the global position of the microphone control's top-left corner, from which a
        // receiver can place the panel.
        emit BridgeConnector::getInstance()->signalShowMicrophoneSettngsWid(m_pMicrophoneBtn->mapToGlobal(QPoint(0, 0)));
    });
    // The first state is fetched from the manager; later ones come through
    // signalChangeVoiceSetBtnStyle.
    slotChangeVoiceBtnStyle(microphonePropertyManager::getInstance()->getMicState());

    m_pSourceOperation = new SourceOperationWidget(this);
    connect(m_pSourceOperation, &SourceOperationWidget::signalShowFloatSourceContainer, this,
            &NewToolbar::signal_showFloatSourceContainer);
    // Stays hidden until updateLayout has given it a position in the normal form.
    m_pSourceOperation->hide();

    m_pRightGroup = new QWidget(this);
    // The group must exist before initRightGroup, since makeSwitch uses it as the parent of the
    // buttons.
    m_pRightGroup->setFixedSize(kRightGroupSize);
    initRightGroup();
    m_pMiddleGroup = new QWidget(this);
    m_pMiddleGroup->setFixedSize(middleWidth(), 82);
    initMiddleGroup();
}

QPushButton *NewToolbar::makeSwitch(const QString &styleSheet)
{
    // A checkable button toggles itself on a click, so the slots read the new state from
    // isChecked() and do not flip it.
    auto *button = new QPushButton(m_pRightGroup);
    button->setFixedSize(36, 36);
    button->setCheckable(true);
    button->setChecked(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setStyleSheet(styleSheet.arg(m_strResourceFolder));
    // Sends Enter and Leave to eventFilter for the tool tips.
    button->installEventFilter(this);
    return button;
}

void NewToolbar::initRightGroup()
{
    auto *layout = new QHBoxLayout(m_pRightGroup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addStretch();

    m_pViewAdjustBtn = makeSwitch(QLatin1String(kPortraitStyle));
    m_pViewAdjustBtn->setObjectName(QStringLiteral("viewOrientationButton"));
    connect(m_pViewAdjustBtn, &QPushButton::clicked, this, &NewToolbar::slot_viewAdjustBtnClicked);
    layout->addWidget(m_pViewAdjustBtn);

    m_pResolutionBtn = new CustomPictureBtn(m_pRightGroup);
    m_pResolutionBtn->setObjectName(QStringLiteral("newttoolbarsetresolutionbtn"));
    m_pResolutionBtn->setFixedSize(116, 24);
    QFont font = m_pResolutionBtn->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    m_pResolutionBtn->setFont(font);
    const QColor hover(QStringLiteral("#79797A"));
    m_pResolutionBtn->setFontColor(QColor(QStringLiteral("#333333")), hover, hover, QColor(QStringLiteral("#DCDCDC")));
    m_pResolutionBtn->setStyleSheet(QLatin1String(kResolutionStyle));
    // Only a first text; setResolutionText replaces it with the stored choice before
    // initRightGroup returns.
    m_pResolutionBtn->setCustomText(tr("720p*30FPS"), kResolutionTextRect);
    m_pResolutionBtn->setCustomImg(QStringLiteral(":/newtoolbar/resources/newui/newtoolbar/down.png"),
                                   QRect(92, 3, 18, 18));
    connect(m_pResolutionBtn, &QPushButton::clicked, this, &NewToolbar::slot_resolutionSetBtnClicked);
    m_pResolutionBtn->installEventFilter(this);
    layout->addWidget(m_pResolutionBtn);

    m_pFullscreenBtn = makeSwitch(QLatin1String(kFullscreenStyle));
    connect(m_pFullscreenBtn, &QPushButton::clicked, this, &NewToolbar::slot_fullscreenSetBtnClicked);
    layout->addWidget(m_pFullscreenBtn);

    // setChecked emits no clicked signal, so restoring the stored states here and for the
    // full-screen switch below does not run their slots.
    if (m_bPortrait)
        m_pViewAdjustBtn->setChecked(true);
    setResolutionText(NewResolutionSelectWidget::storedChoice());
    if (m_bFullScreen)
        m_pFullscreenBtn->setChecked(true);
}

void NewToolbar::initMiddleGroup()
{
    m_pMiddleLayout = new QHBoxLayout(m_pMiddleGroup);
    m_pMiddleLayout->setContentsMargins(0, 0, 0, 0);
    m_pMiddleLayout->setSpacing(0);
    m_pTelePrompterBtn = new TelePrompterBtn(m_pMiddleGroup);
    m_pRecordBtn = new NewRecordBtn(m_pMiddleGroup);
    m_pLiveEnterBtn = new NewLiveEnterBtn(m_pMiddleGroup);
    m_pMiddleLayout->addWidget(m_pTelePrompterBtn);
    // Equal stretches on both sides keep the record button apart from its neighbours when the
    // group's width changes.
    m_pMiddleLayout->addStretch();
    m_pMiddleLayout->addWidget(m_pRecordBtn);
    m_pMiddleLayout->addStretch();
    m_pMiddleLayout->addWidget(m_pLiveEnterBtn);

    connect(m_pTelePrompterBtn, &TelePrompterBtn::sig_clicked, this, &NewToolbar::sig_teleprompterClicked);
    // The start request's answer travels back through bRet: direct connections only.
    connect(m_pRecordBtn, &NewRecordBtn::sig_toStartRecord, this, &NewToolbar::slot_recordStart,
            Qt::DirectConnection);
    connect(m_pRecordBtn, &NewRecordBtn::sig_toCancelRecord, this, &NewToolbar::slot_toCancelRecord);
    // Goes through toContinueRecord rather than straight to a signal, because the look must change
    // and the format be added first.
    connect(m_pRecordBtn, &NewRecordBtn::sig_toContinueRecord, this, &NewToolbar::toContinueRecord);
    connect(m_pRecordBtn, &NewRecordBtn::sig_toPauseRecord, this, &NewToolbar::slot_toPauseRecord);
    connect(m_pLiveEnterBtn, &NewLiveEnterBtn::sig_clicked, this, &NewToolbar::sig_liveEnterBtnClicked);
}

// Sizes and positions are set without a layout, so this must run again whenever the width or the
// form changes. For a bar 1000 pixels wide with a non-Chinese interface, the normal form puts the
// middle group at x = (1000 - 314) / 2 = 343 and the right group at 1000 - 191 = 809. In
// full-screen form the middle group is 224 wide and starts at 388.
void NewToolbar::updateLayout(bool bFullScreen)
{
    if (bFullScreen) {
        setFixedHeight(kFullScreenHeight);
        m_pMicrophoneBtn->hide();
        m_pSourceOperation->hide();
        m_pMiddleGroup->setFixedSize(224, kFullScreenHeight);
        // The right group itself stays, with only the full-screen switch in it, so that the user
        // can leave this form.
        m_pViewAdjustBtn->hide();
        m_pResolutionBtn->hide();
    } else {
        setFixedHeight(kToolbarNormalHeight);
        // Bottom-aligned: the 32-pixel control ends up at y = 126 - 32 = 94.
        m_pMicrophoneBtn->move(0, kToolbarNormalHeight - m_pMicrophoneBtn->height());
        m_pMicrophoneBtn->show();
        m_pSourceOperation->move(m_pMicrophoneBtn->width() + 8, kToolbarNormalHeight - m_pSourceOperation->height() - 2);
        m_pSourceOperation->show();
        m_pViewAdjustBtn->show();
        m_pResolutionBtn->show();
        m_pMiddleGroup->setFixedSize(middleWidth(), 82);
    }
    // In the normal form the 82-pixel middle group starts at 44 and so ends exactly at the bar's
    // height of 126. In full-screen form it fills the 60 pixels from the top.
    const int middleTop = bFullScreen ? 0 : 44;
    const int sideTop = bFullScreen ? 14 : 10;
    m_pGraffitiToolbar->move(0, sideTop);
    m_pGraffitiToolbar->show();
    m_pStickerBtn->move(m_pGraffitiToolbar->width(), sideTop);
    m_pStickerBtn->show();
    m_pRightGroup->move(width() - m_pRightGroup->width(), sideTop);
    m_pRightGroup->show();
    // Must follow the setFixedSize calls above, as the centring uses the group's new width.
    m_pMiddleGroup->move((width() - m_pMiddleGroup->width()) / 2, middleTop);
    m_pMiddleGroup->show();

    // The three middle controls switch their own form; the record button keeps its state and only
    // swaps icon and pill.
    m_pTelePrompterBtn->setCompactMode(bFullScreen);
    m_pLiveEnterBtn->setCollapsed(bFullScreen);
    m_pRecordBtn->setFullScreenMode(bFullScreen);
}

void NewToolbar::setRecordBtnStarted()
{
    // A running recording is not paused, so the flag is cleared along with the look;
    // slot_toCancelRecord reads it.
    m_bPaused = false;
    m_pRecordBtn->setRecordBtnType(RecordBtnStop);
}

void NewToolbar::setRecordBtnPaused()
{
    m_bPaused = true;
    m_pRecordBtn->setRecordBtnType(RecordBtnContinue);
}

void NewToolbar::setRecordBtnIdle()
{
    m_pRecordBtn->setRecordBtnType(RecordBtnIdle);
}

void NewToolbar::setPausedFlag(bool paused)
{
    // Changes no look. It only decides what the next cancel returns to.
    m_bPaused = paused;
}

void NewToolbar::setRecordBtnEnableState(bool enable)
{
    m_pRecordBtn->setBtnEnableState(enable);
}

void NewToolbar::blockRecordBtnClicks()
{
    m_pRecordBtn->setBtnUpResponseForOneSecond();
}

void NewToolbar::updateRecordTime(const QString &text)
{
    m_pRecordBtn->setTimeText(text);
}

void NewToolbar::clickRecordBtn()
{
    // Takes the path of a real click: it is ignored while clicks are blocked, and otherwise acts
    // on the current state.
    m_pRecordBtn->slot_btnClicked();
}

void NewToolbar::toContinueRecord()
{
    // Set before the signal, so a receiver that calls setRecordBtnStarted at once has the last
    // word on the look. m_bPaused is left alone here: after a pause it is still true, and a cancel
    // then returns to the continue look.
    m_pRecordBtn->setRecordBtnType(RecordBtnCancel);
    // The key is built from the stored format in its landscape form, whatever the orientation of
    // the view.
    emit signal_continueRecord(RecordingFormat::fromSettings(*SettingsDataManager::Instance()).landscape().profileKey());
}

void NewToolbar::setResolutionText(const QString &text)
{
    m_pResolutionBtn->setCustomText(text, kResolutionTextRect);
}

void NewToolbar::setLiveState(int state)
{
    m_pLiveEnterBtn->setLiveState(state);
}

void NewToolbar::setViewAdjustBtnEnabled(bool enabled)
{
    m_pViewAdjustBtn->setEnabled(enabled);
}

void NewToolbar::toggleFullscreen()
{
    // setChecked does not emit clicked, so the slot is called by hand. It reads the new state from
    // the button, which is why the toggle comes first.
    m_pFullscreenBtn->setChecked(!m_pFullscreenBtn->isChecked());
    slot_fullscreenSetBtnClicked();
}

void NewToolbar::clearMicWaveForm()
{
    m_pMicrophoneBtn->clearWaveForm();
}

void NewToolbar::hideDrawingToolPopups()
{
    m_pGraffitiToolbar->hideToolPopups();
}

void NewToolbar::slotChangeVoiceBtnStyle(mic_state micState)
{
    m_pMicrophoneBtn->setMicState(micState);
}

void NewToolbar::slot_UpdateViewAdjustBtnState(bool bDisabled)
{
    // The signal says disabled while the setter takes enabled, hence the negation.
    setViewAdjustBtnEnabled(!bDisabled);
}

void NewToolbar::slot_recordingStateChanged(bool bRecording)
{
    // The orientation is locked for as long as recording is reported. The start also blocks the
    // record button for 1,500 ms, so a quick second click cannot pause at once.
    setViewAdjustBtnEnabled(!bRecording);
    if (bRecording)
        blockRecordBtnClicks();
}

void NewToolbar::slot_viewAdjustBtnClicked()
{
    // The button has already toggled when clicked arrives, so this is the wanted orientation, not
    // the old one.
    const bool portrait = m_pViewAdjustBtn->isChecked();
    emit sig_sceneLayoutTypeChanged(portrait);
    m_bPortrait = portrait;
}

void NewToolbar::slot_resolutionSetBtnClicked()
{
    // The position is global and comes from the group's corner plus the offset, which leads to the
    // resolution button's corner.
    emit BridgeConnector::getInstance()->signalShowResolutionSetWid(m_pRightGroup->mapToGlobal(QPoint(0, 0))
                                                                    + kResolutionPickerOffset);
}

void NewToolbar::slot_fullscreenSetBtnClicked()
{
    m_bFullScreen = m_pFullscreenBtn->isChecked();
    emit signal_zoomViewChanged(m_bFullScreen);
    // Comes after the signal, so a width that a receiver changes during the emit is already used
    // for the positions.
    updateLayout(m_bFullScreen);
}

void NewToolbar::slot_recordStart(bool &bRet)
{
    // bRet is the reference that NewRecordBtn passed in; it is handed on, and the button reads the
    // receivers' answer when this slot returns.
    emit signal_recordStart(bRet);
    // An accepted start locks the orientation right away, without waiting for
    // slot_recordingStateChanged. A refused one leaves the switch as it was.
    if (bRet)
        setViewAdjustBtnEnabled(false);
}

void NewToolbar::slot_toCancelRecord()
{
    emit signal_recordStop();
    // Two ways lead here. After pause and resume, m_bPaused is still true and the button offers to
    // continue again. In a first start, with the flag false, it returns to idle and the
    // orientation can be changed once more.
    if (m_bPaused) {
        m_pRecordBtn->setRecordBtnType(RecordBtnContinue);
        return;
    }
    m_pRecordBtn->setRecordBtnType(RecordBtnIdle);
    setViewAdjustBtnEnabled(true);
}

void NewToolbar::slot_toPauseRecord()
{
    emit signal_pauseRecord();
    // Kept until setRecordBtnStarted or setPausedFlag changes it, so it outlasts the cancel look
    // shown during a resume.
    m_bPaused = true;
    m_pRecordBtn->setRecordBtnType(RecordBtnContinue);
}

// The library is one window of the process; it hides itself when it loses
// the activation, so a second click opens it again.
void NewToolbar::slot_stickerBtnClicked()
{
    StaticStickerWindow *library = StaticStickerWindow::instance();
    const QPoint centre = m_pStickerBtn->mapToGlobal(QPoint(m_pStickerBtn->width() / 2, 0));
    // Puts the window directly above the button and centres it. With the button's top centre at
    // (500, 800) and a library of 300 by 400, its corner goes to (350, 400).
    library->move(centre.x() - library->width() / 2, centre.y() - library->height());
    library->show();
    library->raise();
    // Needed for the self-hiding: a window that never gets the activation cannot lose it.
    library->activateWindow();
}

bool NewToolbar::showToolTipFor(QObject *watched)
{
    // PortableText gives the same "Shift+F" on each platform, where native text would use symbols
    // on macOS.
    const QString shiftF = QKeySequence(Qt::SHIFT + Qt::Key_F).toString(QKeySequence::PortableText);
    ToolTipPlace place;
    if (watched == m_pViewAdjustBtn) {
        // A locked switch gets no tip, as a click would do nothing. Returning false lets the Enter
        // event go on to the button.
        if (!m_pViewAdjustBtn->isEnabled())
            return false;
        // The text names what a click will do, so the portrait view offers landscape.
        place = m_bPortrait ? ToolTipPlace{tr("Switch to Landscape 16:9"), m_pViewAdjustBtn, {-34, -45}, {-65, -45}}
                            : ToolTipPlace{tr("Switch to Portrait 9:16"), m_pViewAdjustBtn, {-37, -45}, {-56, -45}};
    } else if (watched == m_pStickerBtn) {
        place = ToolTipPlace{tr("Static Stickers"), m_pStickerBtn, {-18, -45}, {-30, -45}};
    } else if (watched == m_pResolutionBtn) {
        place = ToolTipPlace{tr("Video Quality"), m_pViewAdjustBtn, {55, -45}, {48, -45}};
    } else if (watched == m_pFullscreenBtn) {
        place = m_bFullScreen
            ? ToolTipPlace{QStringLiteral("%1 %2").arg(tr("Exit full screen"), shiftF), m_pFullscreenBtn,
                           {-39, -45}, {-55, -45}}
            : ToolTipPlace{QStringLiteral("%1 %2").arg(tr("Full screen"), shiftF), m_pFullscreenBtn, {-25, -45},
                           {-45, -45}};
    } else {
        return false;
    }
    // The offsets start at the anchor widget's top-left corner; -45 puts the tip above it, and the
    // x values differ because the texts differ in length by language.
    const QPoint anchor = place.anchorWidget->mapToGlobal(m_bChinese ? place.chineseOffset : place.otherOffset);
    QCustomToolTip::showText(anchor, place.text, this, 2000, QCustomToolTip::Top, true, 8, 4, 8, 4,
                             QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")));
    return true;
}

bool NewToolbar::eventFilter(QObject *watched, QEvent *event)
{
    const bool ours = watched == m_pViewAdjustBtn || watched == m_pResolutionBtn || watched == m_pFullscreenBtn
                      || watched == m_pStickerBtn;
    // An Enter that showed a tip and each Leave of these four buttons are consumed here; other
    // events take the normal path.
    if (ours && event->type() == QEvent::Enter && showToolTipFor(watched))
        return true;
    if (ours && event->type() == QEvent::Leave) {
        QCustomToolTip::hideText();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NewToolbar::paintEvent(QPaintEvent *event)
{
    StudioWidgetLook::drawStyledBackground(this);
    QWidget::paintEvent(event);
}

void NewToolbar::resizeEvent(QResizeEvent *event)
{
    // updateLayout may change the height and so cause another resize from within this one. It ends
    // there, since the second run asks for the height already set.
    updateLayout(m_bFullScreen);
    QWidget::resizeEvent(event);
}

void NewToolbar::showEvent(QShowEvent *event)
{
    // Places the groups for the stored form before the bar is first seen, and shows the source
    // controls that initUI hid if that form is the normal one.
    updateLayout(m_bFullScreen);
    QWidget::showEvent(event);
}
