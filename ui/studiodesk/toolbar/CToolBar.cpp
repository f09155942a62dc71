#include "CToolBar.h"

#include "studiodesk/graffiti/SketchToolBarWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/CommonTooltipButton.h"
#include "studiodesk/toolbar/CameraToolBtn.h"
#include "studiodesk/toolbar/MicrophoneToolBtn.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "studiodesk/channelmanager/SourceOperationWidget.h"
#include "studiodesk/livestream/LiveEnterBtn.h"
#include "studiodesk/RecordingFormat.h"
#include "studiodesk/toolbar/microphonePropertyManager.h"
#include "studiodesk/toolbar/showIconButton.h"

#include <QDebug>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include <initializer_list>

namespace {

const char kRecordNormal[] =
    "border-image: url(:res/images/mainwidget/recordbtn.png);background-color: transparent;";
const char kRecordHover[] =
    "border-image: url(:res/images/mainwidget/recordbtn_hover.png);background-color: transparent;";
const char kRecordDisabled[] =
    "border-image: url(:res/images/mainwidget/recordbtn_disabled.png);background-color: transparent;";
const QString kCentreIconFolder = QStringLiteral(":res/images/mainwidget/");
const QString kRecordingIcon = QStringLiteral("recording.svg");
const QString kRecordingHoverIcon = QStringLiteral("recording_hover.svg");
const QString kContinueIcon = QStringLiteral("continue.svg");
const QString kContinueHoverIcon = QStringLiteral("continue_hover.svg");
const QString kUsherFolder = QStringLiteral(":/resources/surface/usher");
constexpr int kClassicBarHeight = 56;
constexpr int kButtonHeight = 40;
constexpr int kIconButtonWidth = 112;
constexpr int kPauseGuardMs = 1000;
constexpr int kTipLift = 36;

QString iconPath(const QString &name)
{
    return kCentreIconFolder + name;
}

} // namespace

CToolBar::CToolBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kClassicBarHeight);
    m_pLiveBtn = new LiveEnterBtn(this);
    m_pLiveBtn->setFixedSize(84, kButtonHeight);
    m_pLiveBtn->setObjectName(SettingsDataManager::Instance()->getLanguage() == QLatin1String("zh")
                                  ? QStringLiteral("liveenterbtn_zh")
                                  : QStringLiteral("liveenterbtn"));

    const QString viewTip = tr("Change view") + QLatin1Char(' ')
                            + QKeySequence(Qt::SHIFT + Qt::Key_B).toString(QKeySequence::NativeText);
    m_pViewPatternBtn = new CommonTooltipButton(viewTip, viewTip, viewTip, this);
    m_pViewPatternBtn->setObjectName(QStringLiteral("viewpatternbtn"));
    m_pViewPatternBtn->setFixedSize(kButtonHeight, kButtonHeight);
    m_pViewPatternBtn->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent; image:url(%1/layout.svg);} \n"
                       "QPushButton:hover{background:transparent; image:url(%1/layout_hover.svg);}")
            .arg(kUsherFolder));

    const QString prompterTip = tr("Prompter");
    m_pPrompterBtn = new CommonTooltipButton(prompterTip, prompterTip, prompterTip, this);
    m_pPrompterBtn->setObjectName(QStringLiteral("prompterbtn"));
    m_pPrompterBtn->setFixedSize(kButtonHeight, kButtonHeight);
    m_pPrompterBtn->setCheckable(true);
    m_pPrompterBtn->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent; image:url(%1/ticiqi.svg);} \n"
                       "QPushButton:hover{background:transparent; image:url(%1/ticiqi_hover.svg);} \n"
                       "QPushButton:checked{background:transparent; image:url(%2/ticiqi_checked.svg);}")
            .arg(kUsherFolder, kUsherFolder));

    m_pSourceOperation = new SourceOperationWidget(this);
    m_pSourceOperation->setObjectName(QStringLiteral("sourceoperation"));
    m_pSourceOperation->hide();

    m_pSketchToolBar = new SketchToolBarWidget(this);
    m_pSketchToolBar->setObjectName(QStringLiteral("sketchtoolbar"));
    m_pSketchToolBar->setFixedHeight(40);
    connect(m_pSketchToolBar, &SketchToolBarWidget::signalBindToolBarToPainter, this,
            &CToolBar::signal_bindToolbarToPainter);

    m_pCameraBtn = new CameraToolBtn(this);
    m_pCameraBtn->setObjectName(QStringLiteral("cameraControlWidget"));
    m_pCameraBtn->setFixedSize(62, kButtonHeight);
    m_pCameraBtn->setStyleSheet(QStringLiteral("QWidget#cameraControlWidget{background:transparent;}"
                                               "QWidget#cameraControlWidget:hover{background:#EBECED;"
                                               "border-radius: 20px;}"));
    m_pMicrophoneBtn = new MicrophoneToolBtn(this);
    m_pMicrophoneBtn->setFixedSize(62, kButtonHeight);
    m_pMicrophoneBtn->setObjectName(QStringLiteral("voiceControlWidget"));
    m_pMicrophoneBtn->setStyleSheet(QStringLiteral("QWidget#voiceControlWidget{background:transparent;}"
                                                   "QWidget#voiceControlWidget:hover{background:#EBECED;"
                                                   "border-radius: 20px;}"));
    createCentreButtons();
    slotChangeVoiceBtnStyle(microphonePropertyManager::getInstance()->getMicState());

    for (QWidget *button : {static_cast<QWidget *>(m_pLiveBtn), static_cast<QWidget *>(m_pViewPatternBtn),
                            static_cast<QWidget *>(m_pPrompterBtn), static_cast<QWidget *>(m_pRecordBtn),
                            static_cast<QWidget *>(m_pCancelBtn), static_cast<QWidget *>(m_pPauseBtn)}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
    }
    forgetWhenDestroyed();
    installEventFilter(this);
    m_pRecordBtn->installEventFilter(this);
    m_pCancelBtn->installEventFilter(this);
    m_pPauseBtn->installEventFilter(this);

    m_pauseGuard.setInterval(kPauseGuardMs);
    connect(&m_pauseGuard, &QTimer::timeout, this, [this] {
        m_pauseGuard.stop();
        m_pPauseBtn->setEnabled(true);
    });

    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(m_pLiveBtn, &QPushButton::clicked, this, &CToolBar::slot_liveBtnClicked);
    connect(m_pViewPatternBtn, &QPushButton::clicked, this, [this] {
        QCustomToolTip::hideText();
        emit signal_showViewPatternWidget();
    });
    connect(m_pPrompterBtn, &QPushButton::clicked, this, &CToolBar::slot_btnTeleprompterClicked);
    connect(m_pSourceOperation, &SourceOperationWidget::signalShowFloatSourceContainer, this,
            &CToolBar::signal_showFloatSourceContainer);
    connect(m_pMicrophoneBtn, &MicrophoneToolBtn::sig_openSettings, this, [this] {
        emit BridgeConnector::getInstance()->signalShowMicrophoneSettngsWid(m_pMicrophoneBtn->mapToGlobal(QPoint(0, 0)));
    });
    connect(m_pRecordBtn, &QPushButton::pressed, this, &CToolBar::slot_btnRecordClicked);
    connect(m_pCancelBtn, &QPushButton::pressed, this, &CToolBar::slot_cancelClicked);
    connect(m_pPauseBtn, &QPushButton::pressed, this, &CToolBar::slot_btnPauseClicked);
    connect(this, &CToolBar::signal_showNoMicDeviceTip, hub, &BridgeConnector::signal_showTipMsg);
    connect(hub, &BridgeConnector::signalChangeVoiceSetBtnStyle, this, &CToolBar::slotChangeVoiceBtnStyle);
}

// The layout skips controls that went away instead of touching them.
void CToolBar::hideSketchToolPopups()
{
    if (m_pSketchToolBar)
        m_pSketchToolBar->hideToolPopups();
}

// The buttons go with the bar's QWidget part, once this part has gone:
// their destroyed signals must not reach it then.
CToolBar::~CToolBar()
{
    for (QObject *button : std::initializer_list<QObject *>{m_pViewPatternBtn, m_pCameraBtn, m_pMicrophoneBtn,
                                                            m_pSourceOperation, m_pPrompterBtn, m_pLiveBtn}) {
        if (button)
            disconnect(button, &QObject::destroyed, this, nullptr);
    }
}

void CToolBar::forgetWhenDestroyed()
{
    connect(m_pViewPatternBtn, &QObject::destroyed, this, [this] { m_pViewPatternBtn = nullptr; });
    connect(m_pCameraBtn, &QObject::destroyed, this, [this] { m_pCameraBtn = nullptr; });
    connect(m_pMicrophoneBtn, &QObject::destroyed, this, [this] { m_pMicrophoneBtn = nullptr; });
    connect(m_pSourceOperation, &QObject::destroyed, this, [this] { m_pSourceOperation = nullptr; });
    connect(m_pPrompterBtn, &QObject::destroyed, this, [this] { m_pPrompterBtn = nullptr; });
    connect(m_pLiveBtn, &QObject::destroyed, this, [this] { m_pLiveBtn = nullptr; });
}

void CToolBar::createCentreButtons()
{
    m_pRecordBtn = new QPushButton(this);
    m_pRecordBtn->setFixedSize(kButtonHeight, kButtonHeight);
    m_pRecordBtn->setObjectName(QStringLiteral("recordbtn"));
    setRecordStyle(kRecordNormal);
    m_pCancelBtn = makeIconButton(QStringLiteral("cancelrecordbtn"), tr("Cancel "));
    m_pPauseBtn = makeIconButton(QStringLiteral("pausebtn"), QString());
}

showIconButton *CToolBar::makeIconButton(const QString &name, const QString &text)
{
    auto *button = new showIconButton(this);
    button->setFixedSize(kIconButtonWidth, kButtonHeight);
    button->setObjectName(name);
    button->setIconPath(iconPath(kRecordingIcon));
    button->setIconLabelSize(QSize(24, 24));
    button->setText(text);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->hide();
    return button;
}

QString CToolBar::iconOf(const showIconButton *button)
{
    const QString style = button->iconLabel()->styleSheet();
    const int start = style.indexOf(kCentreIconFolder);
    if (start < 0)
        return QString();
    const int from = start + kCentreIconFolder.size();
    return style.mid(from, style.indexOf(QLatin1Char(')'), from) - from);
}

void CToolBar::setRecordStyle(const char *style)
{
    m_pRecordBtn->setStyleSheet(QString::fromLatin1(style));
}

void CToolBar::setRecordingState()
{
    m_bPaused = false;
    if (m_pRecordBtn->isEnabled())
        setRecordStyle(kRecordNormal);
    m_pRecordBtn->hide();
    m_pCancelBtn->hide();
    m_pPauseBtn->setIconPath(iconPath(kRecordingIcon));
    m_pPauseBtn->show();
    m_pPauseBtn->setEnabled(false);
    m_pauseGuard.start();
}

void CToolBar::setPausedState()
{
    if (m_pRecordBtn->isEnabled())
        setRecordStyle(kRecordNormal);
    m_bPaused = true;
    m_pPauseBtn->setIconPath(iconPath(kContinueIcon));
    m_pPauseBtn->show();
    m_pRecordBtn->hide();
    m_pCancelBtn->hide();
}

void CToolBar::showCancelButton()
{
    m_pPauseBtn->hide();
    m_pRecordBtn->hide();
    m_pCancelBtn->show();
}

void CToolBar::triggerRecordAction()
{
    if (m_pPauseBtn->isVisible() && m_pPauseBtn->isEnabled())
        slot_btnPauseClicked();
    else if (m_pRecordBtn->isVisible())
        slot_btnRecordClicked();
    else if (m_pCancelBtn->isVisible())
        slot_cancelClicked();
    else
        return;
    QCustomToolTip::hideText();
}

void CToolBar::setRecordBtnDisabled(bool disabled)
{
    m_pRecordBtn->setEnabled(!disabled);
    setRecordStyle(disabled ? kRecordDisabled : kRecordNormal);
}

void CToolBar::setPauseBtnEnabled(bool enabled)
{
    m_pPauseBtn->setEnabled(enabled);
}

void CToolBar::setPauseBtnText(const QString &text)
{
    m_pPauseBtn->setText(text);
    update();
}

void CToolBar::setLiveState(int state)
{
    m_pLiveBtn->setLiveState(state);
}

void CToolBar::setSourcePlaying(bool playing)
{
    m_pSourceOperation->slotUpdateAvSourceState(m_pSourceOperation->sourceId(), playing);
}

void CToolBar::setSourceOperationVisible(bool visible)
{
    m_pSourceOperation->setVisible(visible);
}

void CToolBar::resetMicrophoneLevel()
{
    m_pMicrophoneBtn->clearWaveForm();
}

void CToolBar::setMicSettingsBtnHeld(bool held)
{
    m_pMicrophoneBtn->setSettingsBtnHeld(held);
}

QPoint CToolBar::getViewPatternBtnPos() const
{
    if (!m_pViewPatternBtn)
        return QPoint();
    return m_pViewPatternBtn->mapToGlobal(QPoint(m_pViewPatternBtn->width() / 2, 0));
}

void CToolBar::slot_btnRecordClicked()
{
    bool bRet = false;
    emit signal_recordStart(bRet);
    if (!bRet)
        return;
    m_pRecordBtn->hide();
    m_pPauseBtn->hide();
    m_pCancelBtn->show();
}

void CToolBar::slot_cancelClicked()
{
    emit signal_recordStop();
    m_pRecordBtn->hide();
    m_pCancelBtn->hide();
    if (m_bPaused) {
        m_pPauseBtn->show();
        return;
    }
    m_pPauseBtn->hide();
    m_pRecordBtn->show();
}

// The guard lets the pause button take at most one press a second.
void CToolBar::slot_btnPauseClicked()
{
    if (!m_pPauseBtn->isEnabled())
        return;
    if (!m_bPaused) {
        if (m_pauseGuard.isActive())
            return;
        emit signal_pauseRecord();
        m_bPaused = true;
    } else {
        m_bPaused = false;
        m_pPauseBtn->setIconPath(iconPath(kRecordingIcon));
        emit signal_continueRecord(
            RecordingFormat::fromSettings(*SettingsDataManager::Instance()).landscape().profileKey());
    }
    m_pPauseBtn->setEnabled(false);
    m_pauseGuard.start();
}

void CToolBar::slot_changeTelepromterBtnCheckedState(bool bChecked)
{
    m_pPrompterBtn->setChecked(bChecked);
}

void CToolBar::slotChangeVoiceBtnStyle(mic_state micState)
{
    m_pMicrophoneBtn->setMicState(micState);
}

void CToolBar::slot_recoverRecordBtnStyle()
{
    m_bPaused = false;
    m_pPauseBtn->setEnabled(true);
    m_pPauseBtn->setIconPath(iconPath(kRecordingIcon));
    if (m_pRecordBtn->isEnabled())
        setRecordStyle(kRecordNormal);
    m_pPauseBtn->hide();
    m_pCancelBtn->hide();
    m_pRecordBtn->show();
    m_pMicrophoneBtn->clearWaveForm();
}

void CToolBar::showRecordingTip(QWidget *button, const QString &label)
{
    const QPoint anchor = mapToGlobal(QPoint(width() / 2, -kTipLift));
    QCustomToolTip::showWidgetToolTip(anchor, label + QLatin1Char(' ') + SettingsDataManager::Instance()->getRecordHotKey(),
                                      button, 60000, 4, true, 17, 6, 16, 6, QColor(QStringLiteral("#FFFFFF")),
                                      QColor(QStringLiteral("#1F1F22")), 0.9, 13, 6);
    QCustomToolTip *tip = QCustomToolTip::instance();
    tip->move(anchor.x() - tip->width() / 2, tip->y());
}

bool CToolBar::filterRecordButton(QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        if (m_pRecordBtn->isEnabled()) {
            setRecordStyle(kRecordHover);
            showRecordingTip(m_pRecordBtn, tr("Start Recording"));
        }
        return true;
    }
    if (event->type() == QEvent::Leave) {
        if (m_pRecordBtn->isEnabled()) {
            setRecordStyle(kRecordNormal);
            QCustomToolTip::hideText();
        }
        return true;
    }
    return false;
}

bool CToolBar::filterCancelButton(QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        m_pCancelBtn->setIconPath(iconPath(kRecordingHoverIcon));
        showRecordingTip(m_pCancelBtn, tr("Stop Recording"));
    } else if (event->type() == QEvent::Leave) {
        m_pCancelBtn->setIconPath(iconPath(kRecordingIcon));
        QCustomToolTip::hideText();
    } else if (event->type() == QEvent::MouseButtonPress) {
        // The button's pressed signal performs the action; the press is only logged.
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            qInfo() << "Cancel button rect:" << m_pCancelBtn->rect() << ",mouse pos:" << press->pos();
            if (m_pCancelBtn->rect().contains(press->pos()))
                qInfo() << "Record cancel button clicked.";
        }
    }
    return false;
}

bool CToolBar::filterPauseButton(QEvent *event)
{
    const bool enabled = m_pPauseBtn->isEnabled();
    if (event->type() == QEvent::Enter) {
        showRecordingTip(m_pPauseBtn, m_bPaused ? tr("Resume") : tr("Stop Recording"));
        if (enabled)
            m_pPauseBtn->setIconPath(iconPath(m_bPaused ? kContinueHoverIcon : kRecordingHoverIcon));
    } else if (event->type() == QEvent::Leave) {
        if (enabled) {
            m_pPauseBtn->setIconPath(iconPath(m_bPaused ? kContinueIcon : kRecordingIcon));
            QCustomToolTip::hideText();
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            qInfo() << "Pause button rect:" << m_pPauseBtn->rect() << ",mouse pos:" << press->pos();
            if (m_pPauseBtn->rect().contains(press->pos()) && enabled)
                qInfo() << "Record pause button clicked.";
        }
    }
    return false;
}

bool CToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (watched == m_pRecordBtn || watched == m_pCancelBtn || watched == m_pPauseBtn) {
            m_iCentreButton = watched == m_pRecordBtn ? CentreRecord
                              : watched == m_pCancelBtn ? CentreCancel
                                                        : CentrePause;
        }
        if (watched == this || watched == m_pRecordBtn || watched == m_pCancelBtn || watched == m_pPauseBtn)
            updateButtonsLayout();
    } else if (watched == this && event->type() == QEvent::Resize) {
        updateButtonsLayout();
    }
    if (watched == m_pRecordBtn && filterRecordButton(event))
        return true;
    if (watched == m_pCancelBtn && filterCancelButton(event))
        return true;
    if (watched == m_pPauseBtn && filterPauseButton(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CToolBar::updateButtonsLayout()
{
    const int top = (height() - kButtonHeight) / 2;
    QRect centre;
    if (m_iCentreButton == CentreRecord) {
        centre = QRect(QPoint((width() - kButtonHeight) / 2, top), m_pRecordBtn->size());
        m_pRecordBtn->setGeometry(centre);
    } else {
        centre = QRect(QPoint((width() - kIconButtonWidth) / 2, top), m_pPauseBtn->size());
        (m_iCentreButton == CentreCancel ? m_pCancelBtn : m_pPauseBtn)->setGeometry(centre);
    }
    const int gap = qBound(0, rect().right() - centre.right() - 180, 16);
    if (m_pSketchToolBar)
        m_pSketchToolBar->move(centre.right() + gap, (height() - m_pSketchToolBar->height()) / 2);
    if (m_pPrompterBtn)
        m_pPrompterBtn->move(centre.left() - m_pPrompterBtn->width() - gap, centre.top());
    if (m_pLiveBtn)
        m_pLiveBtn->move(width() - m_pLiveBtn->width() - 12, (height() - m_pLiveBtn->height()) / 2);
    layoutLeftChain(centre.top());
}

// From the left, each control after the one before; a missing one ends the chain.
void CToolBar::layoutLeftChain(int top)
{
    if (!m_pViewPatternBtn)
        return;
    m_pViewPatternBtn->move(8, (height() - m_pViewPatternBtn->height()) / 2);
    if (!m_pCameraBtn)
        return;
    m_pCameraBtn->setGeometry(m_pViewPatternBtn->geometry().right() + 16, top, m_pCameraBtn->width(), kButtonHeight);
    if (!m_pMicrophoneBtn)
        return;
    m_pMicrophoneBtn->setGeometry(m_pCameraBtn->geometry().right(), top, m_pMicrophoneBtn->width(), kButtonHeight);
    if (!m_pSourceOperation)
        return;
    m_pSourceOperation->move(m_pMicrophoneBtn->geometry().right(), 0);
}

void CToolBar::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
