/*
 * Builds the label-based prompter window and runs its scrolling. The script label lies in a scroll
 * area whose hidden vertical bar moves it. The begin slot swaps the play button for the pause
 * button and asks for the timer by signal; each tick reaches slot_timerout, which swaps them back
 * and stops the timer once advance() returns true. Which of the two buttons is hidden is the
 * record of playing, so every change of state goes through showPlayButton. Slider changes are
 * stored at once, while usage events wait for the slider's release.
 */
#include "teleprompterplayunderlabelwidget.h"

#include "studiodesk/channelmanager/CustomSliderWithText.h"

#include "SettingsDataManager.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char kLabelTextStyle[] = "background:transparent;color:#FFFFFF;font-size:%1px;font-weight:medium;";
const char kLabelIconFolder[] = ":/surface/resources/surface/teleprompter/";
const int kLabelBarHeight = 48;
// The triangles are 12 high, so from 66 their middle is at 72, the same as that of the reading
// line, which covers 71 and 72.
const int kMarkTop = 66;

QString labelIcon(const char *name)
{
    return QLatin1String(kLabelIconFolder) + QLatin1String(name);
}

QPushButton *pictureButton(QWidget *parent, QSize size, const char *normal, const char *hover)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(size);
    button->setCursor(Qt::PointingHandCursor);
    // Keeps a click from moving the keyboard focus to the button.
    button->setFocusPolicy(Qt::NoFocus);
    // Hover and pressed share one picture, so the button does not flick back to the normal one
    // while it is held down.
    button->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;image:url(%1);}"
                                         "QPushButton:hover,QPushButton:pressed{image:url(%2);}")
                              .arg(labelIcon(normal), labelIcon(hover)));
    return button;
}

QLabel *pictureLabel(QWidget *parent, QSize size, const QString &image)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size);
    label->setStyleSheet(QStringLiteral("background:transparent;border:none;image:url(%1);").arg(image));
    return label;
}

QLabel *sliderValueLabel(QWidget *parent, int value)
{
    auto *label = new QLabel(QString::number(value), parent);
    // A fixed size keeps the neighbours in place when the number of digits changes.
    label->setFixedSize(24, 24);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral(
        "background:transparent;border-image:url(:/surface/resources/surface/teleprompter/value_bkg.svg);"
        "color:#FFFFFF;font-size:14px;font-weight:normal;"));
    return label;
}

} // namespace

// The children have to exist before finishBuilding() runs. No transparency is read from the
// settings here.
teleprompterplayunderlabelwidget::teleprompterplayunderlabelwidget(QWidget *parent)
    : PrompterWindowBase(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint, kLabelBarHeight)
{
    setObjectName(QStringLiteral("teleprompterplayunderlabelwidget"));
    buildBody();
    finishBuilding();
}

void teleprompterplayunderlabelwidget::buildBody()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 26, 36, 26);
    layout->setSpacing(0);
    m_pScrollArea = new QScrollArea(this);
    // The content follows the width of the area, so the label wraps its lines to the window and
    // grows in height. That extra height is what gives the vertical bar its range.
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The hidden bar still holds the range and value that scrolling works with.
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea{border:none;background:transparent;}"
        "QScrollBar:vertical{width:6px;background:transparent;}"
        "QScrollBar::handle:vertical{background:#797979;border-radius:3px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"));
    auto *content = new QWidget(m_pScrollArea);
    content->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    m_pTextLabel = new QLabel(content);
    m_pTextLabel->setObjectName(QStringLiteral("teleprompterTextLabel"));
    m_pTextLabel->setWordWrap(true);
    m_pTextLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    // A label guesses the format by default and could render tags in a script; this shows them as
    // typed.
    m_pTextLabel->setTextFormat(Qt::PlainText);
    m_pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pTextLabel->setStyleSheet(QString::fromLatin1(kLabelTextStyle).arg(26));
    contentLayout->addWidget(m_pTextLabel);
    m_pScrollArea->setWidget(content);
    layout->addWidget(m_pScrollArea);
    // Keeps m_dPosition in step with the bar for every kind of move, such as the steps sent by the
    // arrow keys in eventFilter.
    connect(m_pScrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { m_dPosition = value; });

    makeCloseButton();

    // The label has to exist by now, because buildBottomBar() gives it the stored font size.
    buildBottomBar();
    m_pBottomBar->hide();

    // The triangles and the line get no place here; resizeEvent gives them one once the window's
    // size is known.
    m_pLeftTriangle = pictureLabel(this, QSize(14, 12), labelIcon("left_triangle.svg"));
    m_pRightTriangle = pictureLabel(this, QSize(14, 12), labelIcon("right_triangle.svg"));
    m_pReadingLine = new QFrame(this);
    m_pReadingLine->setFrameShape(QFrame::NoFrame);
    m_pReadingLine->setStyleSheet(QStringLiteral("background-color:rgba(88,215,255,0.3);border:none;"));
    m_pResizeMark = pictureLabel(this, QSize(kCornerSize, kCornerSize),
                                 QStringLiteral(":/surface/resources/surface/teleprompter/right_bottom_icon.png"));
}

// The slider is created with this window, and the bar's layout later makes it a child of the bar.
// The range is set before the value, so the value meets its final limits. Nothing is connected
// yet, so setting the value stores nothing.
CustomSliderWithText *teleprompterplayunderlabelwidget::barSlider(int minimum, int maximum, int value)
{
    auto *slider = new CustomSliderWithText(this, false, false, 3, QSize(4, 4));
    slider->setHandleSize(QSize(10, 26));
    slider->setBarHeight(26);
    slider->setFixedSize(100, 26);
    slider->setText(QString());
    slider->setRange(minimum, maximum);
    slider->setRadius(4);
    slider->setValue(value);
    return slider;
}

void teleprompterplayunderlabelwidget::buildBottomBar()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const int fontSize = settings->getPlayFontSize();
    const int speed = settings->getPlaySpeed();
    makeBottomBar();

    m_pPlayBtn = pictureButton(m_pBottomBar, QSize(54, 26), "play.svg", "play_hover.svg");
    m_pPlayBtn->setObjectName(QStringLiteral("teleprompterPlayButton"));
    connect(m_pPlayBtn, &QPushButton::clicked, this, &teleprompterplayunderlabelwidget::slot_beginPlayBtnClicked);
    m_pPauseBtn = pictureButton(m_pBottomBar, QSize(54, 26), "pause.svg", "pause_hover.svg");
    m_pPauseBtn->setObjectName(QStringLiteral("teleprompterPauseButton"));
    connect(m_pPauseBtn, &QPushButton::clicked, this, &teleprompterplayunderlabelwidget::slot_pausePlayBtnClicked);
    // The window starts with the play button alone, which isPlaying() reads as not playing.
    m_pPauseBtn->hide();
    auto *separator = new QFrame(m_pBottomBar);
    separator->setFrameShape(QFrame::VLine);
    separator->setFixedSize(1, 20);
    separator->setStyleSheet(QStringLiteral("border:none;border-left:1px solid #FFFFFF;"));

    m_pFontSlider = barSlider(22, 30, fontSize);
    m_pFontSlider->setObjectName(QStringLiteral("teleprompterFontSlider"));
    m_pFontValue = sliderValueLabel(m_pBottomBar, fontSize);
    m_pSpeedSlider = barSlider(1, 100, speed);
    m_pSpeedSlider->setObjectName(QStringLiteral("teleprompterSpeedSlider"));
    m_pSpeedValue = sliderValueLabel(m_pBottomBar, speed);
    // No slot runs for the first value, so the step for the stored speed is set here.
    m_dStep = PrompterTicker::stepForSpeed(speed);
    // Replaces the 26 pixels from buildBody() with the stored size.
    m_pTextLabel->setStyleSheet(QString::fromLatin1(kLabelTextStyle).arg(fontSize));
    m_pJumpBtn = pictureButton(m_pBottomBar, QSize(26, 26), "jumptoeditor.svg", "jumptoeditor_hover.svg");
    m_pJumpBtn->setObjectName(QStringLiteral("teleprompterEditButton"));
    connect(m_pJumpBtn, &QPushButton::clicked, this, &teleprompterplayunderlabelwidget::slot_jumpToEditorBtnClicked);
    // Values are in place before the sliders report changes: building writes nothing.
    connect(m_pFontSlider, &CustomSliderWithText::valueChanged, this,
            &teleprompterplayunderlabelwidget::slot_fontSizeChanged);
    // A drag reports many values but is released once, so it leaves one usage event, with the
    // final value. The speed slider works the same way.
    connect(m_pFontSlider, &CustomSliderWithText::sliderReleased, this,
            &teleprompterplayunderlabelwidget::slot_addFontSizeTrack);
    connect(m_pSpeedSlider, &CustomSliderWithText::valueChanged, this,
            &teleprompterplayunderlabelwidget::slot_playSpeedChanged);
    connect(m_pSpeedSlider, &CustomSliderWithText::sliderReleased, this,
            &teleprompterplayunderlabelwidget::slot_addSpeedTrack);

    auto *layout = new QHBoxLayout(m_pBottomBar);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(0);
    // Both buttons go into the layout side by side. A hidden widget takes no room there, so the
    // two appear in the same spot.
    layout->addWidget(m_pPlayBtn);
    layout->addWidget(m_pPauseBtn);
    layout->addSpacing(16);
    layout->addWidget(separator);
    layout->addSpacing(16);
    layout->addWidget(pictureLabel(m_pBottomBar, QSize(32, 32), labelIcon("font_icon.svg")));
    layout->addWidget(m_pFontSlider);
    layout->addSpacing(6);
    layout->addWidget(m_pFontValue);
    layout->addSpacing(16);
    layout->addWidget(pictureLabel(m_pBottomBar, QSize(32, 32), labelIcon("speed_icon.svg")));
    layout->addWidget(m_pSpeedSlider);
    layout->addSpacing(6);
    layout->addWidget(m_pSpeedValue);
    layout->addSpacing(32);
    layout->addWidget(m_pJumpBtn);
    layout->addStretch();
}

void teleprompterplayunderlabelwidget::showScript(const QString &text)
{
    m_pTextLabel->setText(text);
}

QScrollBar *teleprompterplayunderlabelwidget::scrollRange() const
{
    // The base class scrolls through this bar, so it has to be the one that moves the label.
    return m_pScrollArea->verticalScrollBar();
}

QString teleprompterplayunderlabelwidget::scriptText() const
{
    return m_pTextLabel->text();
}

bool teleprompterplayunderlabelwidget::isPlaying() const
{
    // isHidden() reads the button's own flag. isVisible() would also be false whenever the bar or
    // the window around it is hidden, and a running script would then look stopped.
    return !m_pPauseBtn->isHidden();
}

// Shows exactly one of the two buttons; isPlaying() and hideEvent rely on that.
void teleprompterplayunderlabelwidget::showPlayButton(bool play)
{
    m_pPlayBtn->setVisible(play);
    m_pPauseBtn->setVisible(!play);
}

void teleprompterplayunderlabelwidget::slot_beginPlayBtnClicked()
{
    // The buttons change after this test, so a refused start leaves the play button in place, with
    // no timer and no usage event.
    if (!startPlaying())
        return;
    showPlayButton(false);
    emit sig_startTimer(PrompterTicker::kTickMs);
    PrompterTicker::track(QStringLiteral("operation_type"), QStringLiteral("play"));
}

void teleprompterplayunderlabelwidget::slot_pausePlayBtnClicked()
{
    showPlayButton(true);
    emit sig_stopTimer();
    PrompterTicker::track(QStringLiteral("operation_type"), QStringLiteral("pause"));
}

void teleprompterplayunderlabelwidget::slot_timerout()
{
    // At the end of a run the timer stops and the play button returns without going through the
    // pause slot, so no pause event is recorded.
    if (advance() && isPlaying()) {
        emit sig_stopTimer();
        showPlayButton(true);
    }
}

void teleprompterplayunderlabelwidget::slot_playSpeedChanged(int iSpeed)
{
    storeSpeed(iSpeed, m_pSpeedValue);
}

void teleprompterplayunderlabelwidget::slot_fontSizeChanged(int iSize)
{
    // Stored first, then shown beside the slider and applied to the text. The focus leaves the
    // slider for the label in between.
    SettingsDataManager::Instance()->setPlayFontSize(iSize);
    m_pFontValue->setText(QString::number(iSize));
    m_pTextLabel->setFocus();
    m_pTextLabel->setStyleSheet(QString::fromLatin1(kLabelTextStyle).arg(iSize));
}

void teleprompterplayunderlabelwidget::slot_addFontSizeTrack()
{
    PrompterTicker::track(QStringLiteral("font_size"), QString::number(m_pFontSlider->value()));
}

void teleprompterplayunderlabelwidget::slot_addSpeedTrack()
{
    PrompterTicker::track(QStringLiteral("speed"), QString::number(m_pSpeedSlider->value()));
}

// Space is swallowed everywhere; Up and Down first step the text.
bool teleprompterplayunderlabelwidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space)
            return true;
        // The arrow key is handed to the bar, which moves the text by a single step. That delivery
        // can pass through this filter again with the bar as the watched object; without the test
        // for it, the event would be sent round without end.
        QScrollBar *bar = m_pScrollArea->verticalScrollBar();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && watched != bar)
            QApplication::sendEvent(bar, event);
    }
    // An arrow key goes on to the base filter even after it has stepped the text.
    return PrompterWindowBase::eventFilter(watched, event);
}

void teleprompterplayunderlabelwidget::resizeEvent(QResizeEvent *event)
{
    // Before buildBody() has made the scroll area there are no children to place.
    if (!m_pScrollArea) {
        BaseMoveDialog::resizeEvent(event);
        return;
    }
    placeFrame();
    m_pLeftTriangle->move(2, kMarkTop);
    // Leaves the same 2 pixels as on the left: in a window 600 wide, the 14 wide triangle starts
    // at 584.
    m_pRightTriangle->move(width() - m_pRightTriangle->width() - 2, kMarkTop);
    m_pReadingLine->setGeometry(5, 71, width() - 10, 2);
    m_pResizeMark->setGeometry(width() - kCornerSize, height() - kCornerSize, kCornerSize, kCornerSize);
    BaseMoveDialog::resizeEvent(event);
}

void teleprompterplayunderlabelwidget::hideEvent(QHideEvent *event)
{
    // A hidden play button means a run is on. Swapping the buttons directly records no pause
    // event, and the stop signal goes out in either case.
    if (m_pPlayBtn->isHidden())
        showPlayButton(true);
    emit sig_stopTimer();
    BaseMoveDialog::hideEvent(event);
}
