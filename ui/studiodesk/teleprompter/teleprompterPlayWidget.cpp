/*
 * Builds the floating play window and ties its controls to the stored settings and the scroll
 * timer. The script sits in a read-only text view whose hidden vertical scroll bar does the
 * moving. A click on the play button goes through onPlayToggled to the begin or pause slot, which
 * asks for the timer by signal; each tick comes back to slot_timerout, which stops the run once
 * advance() returns true. The play button's checked state is the record of playing, so code that
 * ends a run has to clear it too. Colour, size and transparency changes take effect at once.
 */
#include "teleprompterPlayWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/teleprompter/TeleprompterSetWid.h"

#include "SettingsDataManager.h"
#include "vyocommonlib/widgets/NewHorizontalSlider.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// styleText fills %1 with the colour and then %2 with the size in pixels.
const char kPlayTextStyle[] = "background:transparent;color:%1;font-size:%2px;font-weight:medium;";
const char kIconFolder[] = ":/teleprompter/resources/newui/teleprompter/";
const int kPlayBarHeight = 46;

QString icon(const char *name)
{
    return QLatin1String(kIconFolder) + QLatin1String(name);
}

QPushButton *iconButton(QWidget *parent, QSize size, const QString &style)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(size);
    button->setCursor(Qt::PointingHandCursor);
    // Without focus the button leaves the keyboard with the text, and Space cannot press it by
    // accident.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(style);
    return button;
}

QString plainButtonStyle(const QString &image)
{
    return QStringLiteral("QPushButton{background:transparent;border:none;image:url(%1);}").arg(image);
}

QLabel *imageLabel(QWidget *parent, QSize size, const QString &image)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size);
    label->setStyleSheet(QStringLiteral("background:transparent;border:none;image:url(%1);").arg(image));
    return label;
}

QLabel *valueLabel(QWidget *parent, int value)
{
    auto *label = new QLabel(QString::number(value), parent);
    // The fixed size keeps the bar from shifting when the number gains a digit, as from 99 to 100.
    label->setFixedSize(28, 20);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral(
        "background:transparent;border-image:url(:/surface/resources/surface/teleprompter/value_bkg.svg);"
        "color:#FFFFFF;font-size:12px;font-weight:normal;"));
    return label;
}

NewHorizontalSlider *barSlider(QWidget *parent, int minimum, int maximum, int value)
{
    auto *slider = new NewHorizontalSlider(QSize(80, 10), QSize(10, 10), false, parent);
    slider->setFixedSize(80, 10);
    // The range goes in before the value, so the value meets its final limits, such as 1 to 100
    // for the speed.
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    return slider;
}

} // namespace

// The children have to exist before finishBuilding() runs. The opacity is the stored transparency
// turned round: 40 percent transparent gives 0.6.
teleprompterPlayWidget::teleprompterPlayWidget(QWidget *parent)
    : PrompterWindowBase(parent,
                         Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowStaysOnTopHint,
                         kPlayBarHeight)
{
    setObjectName(QStringLiteral("teleprompterPlayWidget"));
    buildBody();
    finishBuilding();
    setEnableRightBottomResizeArea(true);
    m_dOpacity = 1.0 - SettingsDataManager::Instance()->getPlayBkTransparent() / 100.0;
}

void teleprompterPlayWidget::buildBody()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 26, 36, 26);
    layout->setSpacing(0);
    m_pContent = new QWidget(this);
    m_pContent->setStyleSheet(QStringLiteral("background-color: transparent;border:none;"));
    auto *contentLayout = new QVBoxLayout(m_pContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    m_pTextView = new QTextEdit(m_pContent);
    m_pTextView->setObjectName(QStringLiteral("teleprompterTextView"));
    m_pTextView->setReadOnly(true);
    m_pTextView->setTextInteractionFlags(Qt::NoTextInteraction);
    m_pTextView->viewport()->setCursor(Qt::ArrowCursor);
    // Hiding the bars does not disable them: the vertical bar keeps its range and value, and the
    // text is scrolled through it.
    m_pTextView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTextView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTextView->verticalScrollBar()->setPageStep(10);
    m_pTextView->verticalScrollBar()->setSingleStep(5);
    m_pTextView->setStyleSheet(QStringLiteral("background:transparent;color:#FFFFFF;font-size:26px;"
                                              "font-weight:medium;"));
    m_pTextView->installEventFilter(this);
    contentLayout->addWidget(m_pTextView);
    layout->addWidget(m_pContent);
    // Whatever moves the bar, its new value is copied to m_dPosition, so the stored position
    // follows moves that did not come from the timer.
    connect(m_pTextView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { m_dPosition = value; });

    makeCloseButton();

    // This has to follow the creation of the text view, because buildBottomBar() ends its settings
    // work by styling the text.
    buildBottomBar();
    m_pBottomBar->hide();

    // The flag is 12 high and starts at 66, so its middle is at 72; the line covers 71 and 72 and
    // has the same middle. resizeEvent repeats these numbers, so change both places together.
    m_pFlag = imageLabel(this, QSize(22, 12), icon("leftflag.svg"));
    m_pFlag->move(2, 66);
    m_pReadingLine = new QFrame(this);
    m_pReadingLine->setFrameShape(QFrame::NoFrame);
    m_pReadingLine->setStyleSheet(QStringLiteral("background-color:rgba(0,209,255,0.3);border:none;"));
    m_pReadingLine->setGeometry(5, 71, width() - 10, 2);
    m_pResizeMark = imageLabel(this, QSize(kCornerSize, kCornerSize),
                               QStringLiteral(":/surface/resources/surface/teleprompter/right_bottom_icon.png"));
    m_pResizeMark->move(width() - kCornerSize, height() - kCornerSize);
}

void teleprompterPlayWidget::buildBottomBar()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const int fontSize = settings->getPlayFontSize();
    const int speed = settings->getPlaySpeed();
    makeBottomBar();

    m_pJumpBtn = iconButton(m_pBottomBar, QSize(20, 20), plainButtonStyle(icon("editbtn.svg")));
    m_pJumpBtn->setObjectName(QStringLiteral("teleprompterEditButton"));
    connect(m_pJumpBtn, &QPushButton::clicked, this, &teleprompterPlayWidget::slot_jumpToEditorBtnClicked);
    m_pFontSlider = barSlider(m_pBottomBar, 22, 30, fontSize);
    m_pFontSlider->setObjectName(QStringLiteral("teleprompterFontSlider"));
    m_pFontValue = valueLabel(m_pBottomBar, fontSize);
    m_pSpeedSlider = barSlider(m_pBottomBar, 1, 100, speed);
    m_pSpeedSlider->setObjectName(QStringLiteral("teleprompterSpeedSlider"));
    m_pSpeedValue = valueLabel(m_pBottomBar, speed);
    // The speed slider is not connected yet, so no slot works out the first step; it is set here
    // from the stored speed.
    m_dStep = PrompterTicker::stepForSpeed(speed);
    m_pSetBtn = iconButton(m_pBottomBar, QSize(20, 20), plainButtonStyle(icon("setbtn.svg")));
    m_pSetBtn->setObjectName(QStringLiteral("teleprompterSetButton"));
    connect(m_pSetBtn, &QPushButton::clicked, this, &teleprompterPlayWidget::slot_setBtnClicked);
    // Unchecked shows the play picture and checked the pause picture. The checked state is named
    // with hover and pressed too, so the picture stays the same under the mouse.
    m_pPlayBtn = iconButton(m_pBottomBar, QSize(41, 24),
                            QStringLiteral("QPushButton{background:transparent;border:none;image:url(%1);}"
                                           "QPushButton:checked,QPushButton:checked:hover,"
                                           "QPushButton:checked:pressed{image:url(%2);}")
                                .arg(icon("play.svg"), icon("pause.svg")));
    m_pPlayBtn->setObjectName(QStringLiteral("teleprompterPlayButton"));
    m_pPlayBtn->setCheckable(true);
    // This listens to clicked, not toggled: a setChecked() from the code does not come back
    // through onPlayToggled.
    connect(m_pPlayBtn, &QPushButton::clicked, this, &teleprompterPlayWidget::onPlayToggled);
    // Replaces the white 26 pixel style from buildBody() with the stored colour and size.
    styleText(settings->getPlayFontColor(), fontSize);
    // Values are in place before the sliders report changes: building writes nothing.
    connect(m_pFontSlider, &NewHorizontalSlider::valueChanged, this, &teleprompterPlayWidget::slot_fontSizeChanged);
    connect(m_pSpeedSlider, &NewHorizontalSlider::valueChanged, this,
            &teleprompterPlayWidget::slot_playSpeedChanged);

    auto *layout = new QHBoxLayout(m_pBottomBar);
    layout->setContentsMargins(16, 10, 36, 10);
    layout->setSpacing(0);
    layout->addWidget(m_pJumpBtn);
    // The one stretch takes up the spare width, so the edit button stays at the left and the rest
    // gathers at the right.
    layout->addStretch();
    layout->addWidget(imageLabel(m_pBottomBar, QSize(20, 20), icon("textlabel.svg")));
    layout->addSpacing(3);
    layout->addWidget(m_pFontSlider);
    layout->addSpacing(3);
    layout->addWidget(m_pFontValue);
    layout->addSpacing(20);
    layout->addWidget(imageLabel(m_pBottomBar, QSize(20, 20), icon("speedlabel.svg")));
    layout->addSpacing(3);
    layout->addWidget(m_pSpeedSlider);
    layout->addSpacing(3);
    layout->addWidget(m_pSpeedValue);
    layout->addSpacing(20);
    layout->addWidget(m_pSetBtn);
    layout->addSpacing(40);
    layout->addWidget(m_pPlayBtn);
}

void teleprompterPlayWidget::showScript(const QString &text)
{
    // Plain text keeps tags in a script as typed characters instead of formatting.
    m_pTextView->setPlainText(text);
}

QScrollBar *teleprompterPlayWidget::scrollRange() const
{
    return m_pTextView->verticalScrollBar();
}

QString teleprompterPlayWidget::scriptText() const
{
    return m_pTextView->toPlainText();
}

bool teleprompterPlayWidget::isPlaying() const
{
    return m_pPlayBtn->isChecked();
}

// Sets colour and size together, because a new style sheet replaces the old one whole. A caller
// that changes one has to pass the current value of the other. For example, #FFFFFF and 26 give
// "color:#FFFFFF;font-size:26px".
void teleprompterPlayWidget::styleText(const QString &color, int size)
{
    m_pTextView->setStyleSheet(QString::fromLatin1(kPlayTextStyle).arg(color).arg(size));
}

void teleprompterPlayWidget::onPlayToggled(bool checked)
{
    const QScrollBar *bar = m_pTextView->verticalScrollBar();
    // Equal limits mean the whole script fits and there is nothing to scroll. The click has
    // already checked the button, so it is released again and neither slot runs.
    if (bar->maximum() == bar->minimum()) {
        m_pPlayBtn->setChecked(false);
        return;
    }
    if (checked)
        slot_beginPlayBtnClicked();
    else
        slot_pausePlayBtnClicked();
}

void teleprompterPlayWidget::slot_beginPlayBtnClicked()
{
    // When startPlaying() refuses, no timer is asked for and no play event is recorded.
    if (!startPlaying())
        return;
    emit sig_startTimer(kTickMs);
    PrompterTicker::track(QStringLiteral("operation_type"), QStringLiteral("play"));
}

void teleprompterPlayWidget::slot_pausePlayBtnClicked()
{
    emit sig_stopTimer();
    PrompterTicker::track(QStringLiteral("operation_type"), QStringLiteral("pause"));
}

void teleprompterPlayWidget::slot_timerout()
{
    // A true result from advance() ends the run. Clearing the button here sends no clicked signal,
    // so a run that ends by itself is not recorded as a pause.
    if (advance() && m_pPlayBtn->isChecked()) {
        emit sig_stopTimer();
        m_pPlayBtn->setChecked(false);
    }
}

void teleprompterPlayWidget::slot_playSpeedChanged(int iSpeed)
{
    storeSpeed(iSpeed, m_pSpeedValue);
}

void teleprompterPlayWidget::slot_fontSizeChanged(int iSize)
{
    SettingsDataManager::Instance()->setPlayFontSize(iSize);
    m_pFontValue->setText(QString::number(iSize));
    // handleKey takes Space from the text view alone, so the focus goes back there after the
    // slider was used.
    m_pTextView->setFocus();
    styleText(SettingsDataManager::Instance()->getPlayFontColor(), iSize);
}

void teleprompterPlayWidget::slot_textColorChanged(QString color)
{
    if (m_pTextView)
        styleText(color, SettingsDataManager::Instance()->getPlayFontSize());
}

void teleprompterPlayWidget::slot_transparencyChanged(int iValue)
{
    // Dividing by 100.0 keeps the fraction; with a whole-number 100, a value of 30 would give 1.0
    // instead of 0.7.
    m_dOpacity = 1.0 - iValue / 100.0;
    update();
}

void teleprompterPlayWidget::slot_setBtnClicked()
{
    // The panel is made on the first click and kept. The pointer turns null if the panel is
    // deleted, and the next click then makes another. Connecting inside this branch keeps each
    // signal from arriving twice.
    if (!m_pSetWid) {
        m_pSetWid = new TeleprompterSetWid(this);
        connect(m_pSetWid, &TeleprompterSetWid::sig_onColorButtonClicked, this,
                &teleprompterPlayWidget::slot_textColorChanged);
        connect(m_pSetWid, &TeleprompterSetWid::sig_transparencyChanged, this,
                &teleprompterPlayWidget::slot_transparencyChanged);
    }
    if (m_pSetWid->isVisible())
        return;
    // Shown first so that height() is the laid-out height when the place is worked out. With the
    // button at 500, 900 and a panel 120 high, the panel goes to 428, 770, leaving 10 pixels above
    // the button.
    m_pSetWid->show();
    const QPoint corner = m_pSetBtn->mapToGlobal(QPoint(0, 0));
    m_pSetWid->move(corner.x() - 72, corner.y() - m_pSetWid->height() - 10);
}

void teleprompterPlayWidget::slot_addFontSizeTrack()
{
    PrompterTicker::track(QStringLiteral("font_size"), QString::number(m_pFontSlider->value()));
}

void teleprompterPlayWidget::slot_addSpeedTrack()
{
    PrompterTicker::track(QStringLiteral("speed"), QString::number(m_pSpeedSlider->value()));
}

bool teleprompterPlayWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The type test comes first because the cast to QKeyEvent holds just for key events. A handled
    // key stops here; everything else goes on to the base filter.
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return PrompterWindowBase::eventFilter(watched, event);
}

bool teleprompterPlayWidget::handleKey(QObject *watched, QKeyEvent *event)
{
    qInfo() << "receive key press :" << event->key() << ", modifier is :" << event->modifiers();
    BridgeConnector *hub = BridgeConnector::getInstance();
    switch (event->key()) {
    case Qt::Key_Space:
        // Space from any other object is left alone, so it can still be typed or press a button
        // there. The arrow and page keys below have no such test.
        if (watched != m_pTextView)
            return false;
        emit hub->signalAcceptSpaceKeyPressEvent();
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        emit hub->signalUpKeyPressedOnMainUI();
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        emit hub->signalDownKeyPressedOnMainUI();
        return true;
    default:
        return false;
    }
}

void teleprompterPlayWidget::resizeEvent(QResizeEvent *event)
{
    // A resize that comes before buildBody() has made the content finds nothing to place.
    if (!m_pContent) {
        BaseMoveDialog::resizeEvent(event);
        return;
    }
    placeFrame();
    m_pContent->update();
    m_pFlag->move(2, 66);
    m_pReadingLine->setGeometry(5, 71, width() - 10, 2);
    m_pResizeMark->setGeometry(width() - kCornerSize, height() - kCornerSize, kCornerSize, kCornerSize);
    BaseMoveDialog::resizeEvent(event);
}

void teleprompterPlayWidget::hideEvent(QHideEvent *event)
{
    // Unchecking this way records no pause event. The stop signal goes out whether or not a run
    // was on, so no hidden window keeps asking for ticks.
    if (m_pPlayBtn->isChecked())
        m_pPlayBtn->setChecked(false);
    emit sig_stopTimer();
    BaseMoveDialog::hideEvent(event);
}
