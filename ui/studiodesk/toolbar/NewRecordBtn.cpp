/*
 * Presents the recording state as an icon with a caption or, in full-screen mode, as a wide pill,
 * and turns clicks into requests. Icon, pill and caption all lead to slot_btnClicked, which picks
 * the signal from m_iState. Apart from an accepted start, the look changes only when the owner
 * calls setRecordBtnType. The time text is held in m_strTimeText and written to both faces, so
 * switching between normal and full-screen mode only has to show and hide widgets.
 */
#include "NewRecordBtn.h"

#include "studiodesk/StudioWidgetLook.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include "QCustomToolTip.h"
#include "SettingsDataManager.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kFolder = QStringLiteral(":/newtoolbar/resources/newui/newtoolbar/");
const QRect kTimeRect(51, 16, 62, 18);
const QRect kImageRect(5, 4, 42, 42);
const int kBlockMs = 1500;
const int kRecordNormalHeight = 82;
const QSize kFullScreenSize(125, 60);

// The strings are stored untranslated: QT_TRANSLATE_NOOP only marks them for extraction, and tr()
// looks them up when they are used, under the same NewRecordBtn context.
struct StateLook
{
    const char *caption;   // null: the time text
    const char *toolTip;
};

// Indexed by RecordBtnState - 1.
const StateLook kLooks[] = {
    {QT_TRANSLATE_NOOP("NewRecordBtn", "Record"), QT_TRANSLATE_NOOP("NewRecordBtn", "Start Recording")},
    {QT_TRANSLATE_NOOP("NewRecordBtn", "Cancel"), QT_TRANSLATE_NOOP("NewRecordBtn", "Cancel")},
    {nullptr, QT_TRANSLATE_NOOP("NewRecordBtn", "Resume")},
    {nullptr, QT_TRANSLATE_NOOP("NewRecordBtn", "Stop Recording")},
};

// Guards the access to kLooks: a state outside this range would index before or past the four
// entries.
bool isKnownRecordState(int state)
{
    return state >= RecordBtnIdle && state <= RecordBtnStop;
}

// Every state but RecordBtnContinue gets the stop picture, so callers use it for the two wide
// states. RecordBtnContinue with enabled false gives continuerecord_fullscreen_disabled.png in
// kFolder.
QString fullScreenImage(int state, bool enabled)
{
    const QString name = state == RecordBtnContinue ? QStringLiteral("continuerecord_fullscreen")
                                                    : QStringLiteral("stoprecord_fullscreen");
    return kFolder + name + (enabled ? QString() : QStringLiteral("_disabled")) + QStringLiteral(".png");
}

} // namespace

NewRecordBtn::NewRecordBtn(QWidget *parent)
    : QWidget(parent)
    , m_bChinese(StudioWidgetLook::isChineseInterface())
{
    // normalWidth() reads m_bChinese, which the initialiser list has already set.
    setFixedSize(normalWidth(), kRecordNormalHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(0);

    m_pIconBtn = new QPushButton(this);
    m_pIconBtn->setObjectName(QStringLiteral("newrecordbtn"));
    m_pIconBtn->setFixedSize(56, 56);
    m_pIconBtn->setCheckable(false);
    m_pIconBtn->setCursor(Qt::PointingHandCursor);
    m_pIconBtn->setFocusPolicy(Qt::NoFocus);
    m_pIconBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    // Enter and Leave of the icon and the pill arrive in eventFilter, which shows and hides the
    // tool tip.
    m_pIconBtn->installEventFilter(this);
    connect(m_pIconBtn, &QPushButton::clicked, this, &NewRecordBtn::slot_btnClicked);

    m_pFullScreenBtn = new CustomPictureBtn(this);
    m_pFullScreenBtn->setObjectName(QStringLiteral("newrecordbtnwhenfullscreen"));
    m_pFullScreenBtn->setFixedSize(125, 50);
    m_pFullScreenBtn->setCursor(Qt::PointingHandCursor);
    QFont font = m_pFullScreenBtn->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    m_pFullScreenBtn->setFont(font);
    const QColor black(QStringLiteral("#000000"));
    m_pFullScreenBtn->setFontColor(black, black, black, QColor(QStringLiteral("#DCDCDC")));
    m_pFullScreenBtn->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/newtoolbar/resources/newui/newtoolbar/recordbg_fullscreen.png);"
        " background:transparent;}"
        "QPushButton:hover{border-image:url(:/newtoolbar/resources/newui/newtoolbar/recordbg_hover_fullscreen.png);}"));
    m_pFullScreenBtn->setCustomText(QStringLiteral("00:00:00"), kTimeRect);
    m_strFullScreenImage = fullScreenImage(RecordBtnContinue, true);
    m_pFullScreenBtn->setCustomImg(m_strFullScreenImage, kImageRect);
    connect(m_pFullScreenBtn, &QPushButton::clicked, this, &NewRecordBtn::slot_btnClicked);
    m_pFullScreenBtn->installEventFilter(this);
    m_pFullScreenBtn->hide();

    row->addStretch();
    row->addWidget(m_pIconBtn);
    row->addWidget(m_pFullScreenBtn);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();

    m_pCaptionBtn = StudioWidgetLook::makeCaptionButton(tr("Record"), normalWidth(), this);
    connect(m_pCaptionBtn, &QPushButton::clicked, this, &NewRecordBtn::slot_btnClicked);
    layout->addWidget(m_pCaptionBtn);

    // Comes last because it touches the icon, the pill and the caption, which must all exist by
    // then.
    setRecordBtnType(RecordBtnIdle);
}

int NewRecordBtn::normalWidth() const
{
    return m_bChinese ? 64 : 80;
}

void NewRecordBtn::setRecordBtnType(int state)
{
    qInfo() << "AAAAA---setRecordBtnType:" << state;
    // An unknown state leaves look, size and m_iState as they were.
    if (!isKnownRecordState(state))
        return;
    // Only these two states show the time, and only they use the pill in full-screen mode. Idle
    // and cancel keep the round icon there.
    const bool wide = state == RecordBtnContinue || state == RecordBtnStop;
    if (m_bFullScreen) {
        setFixedSize(kFullScreenSize);
        m_pCaptionBtn->hide();
        m_pIconBtn->setVisible(!wide);
        m_pFullScreenBtn->setVisible(wide);
    } else {
        setFixedSize(normalWidth(), kRecordNormalHeight);
        m_pFullScreenBtn->hide();
        m_pCaptionBtn->show();
        m_pIconBtn->show();
    }

    // Set before showFullScreenImage below, which chooses the picture from m_iState.
    m_iState = state;
    m_pIconBtn->setProperty("btntype", QString::number(state));
    // Qt does not re-evaluate style-sheet selectors when a dynamic property changes. Without
    // unpolish and polish the icon would keep the picture of the previous btntype.
    m_pIconBtn->style()->unpolish(m_pIconBtn);
    m_pIconBtn->style()->polish(m_pIconBtn);
    update();

    // Idle shows a word, not the time, but the stored time is reset here so that the next
    // recording does not begin with the last one's.
    if (state == RecordBtnIdle)
        m_strTimeText = QStringLiteral("00:00:00");
    const StateLook &look = kLooks[state - 1];
    if (look.caption) {
        m_pCaptionBtn->setText(tr(look.caption));
        // Idle and cancel end here: the pill is hidden in these states, so its text and picture
        // can wait for the next wide state.
        return;
    }
    m_pCaptionBtn->setText(m_strTimeText);
    m_pFullScreenBtn->setCustomText(m_strTimeText, kTimeRect);
    showFullScreenImage(true);
}

void NewRecordBtn::showFullScreenImage(bool enabled)
{
    m_strFullScreenImage = fullScreenImage(m_iState, enabled);
    m_pFullScreenBtn->setCustomImg(m_strFullScreenImage, kImageRect);
}

void NewRecordBtn::setBtnEnableState(bool enable)
{
    qInfo() << "AAAAA--setBtnEnableState:" << enable;
    m_pIconBtn->setEnabled(enable);
    m_pCaptionBtn->setEnabled(enable);
    m_pFullScreenBtn->setEnabled(enable);
    // In the other states the pill is not in use, and setRecordBtnType gives it a picture when a
    // wide state comes.
    if (m_iState == RecordBtnContinue || m_iState == RecordBtnStop)
        showFullScreenImage(enable);
}

void NewRecordBtn::setBtnUpResponseForOneSecond()
{
    qInfo() << "RBTN---setBtnUpResponseForOneSecond--" << m_iState;
    // Only slot_btnClicked checks this flag, so the buttons keep their enabled look while clicks
    // are dropped. With this as the timer's context, the callback is not run once the widget is
    // destroyed.
    m_bClickable = false;
    QTimer::singleShot(kBlockMs, this, [this] { m_bClickable = true; });
}

void NewRecordBtn::setTimeText(const QString &text)
{
    // Kept as well as shown, so that setRecordBtnType can bring the time back after the caption
    // has read Cancel.
    m_strTimeText = text;
    m_pCaptionBtn->setText(text);
    m_pFullScreenBtn->setCustomText(text, kTimeRect);
    if (m_pFullScreenBtn->isVisible())
        m_pFullScreenBtn->update();
}

void NewRecordBtn::setFullScreenMode(bool on)
{
    if (on)
        setFixedSize(kFullScreenSize);
    else
        setFixedSize(normalWidth(), kRecordNormalHeight);
    m_bFullScreen = on;
    if (!on) {
        m_pCaptionBtn->show();
        m_pIconBtn->show();
        m_pFullScreenBtn->hide();
        return;
    }
    // The same choice as in setRecordBtnType: a mode switch during a recording shows the pill, one
    // while idle shows the icon. Caption, pill text and picture need no refresh, as they are kept
    // up to date in both modes.
    const bool wide = m_iState == RecordBtnContinue || m_iState == RecordBtnStop;
    m_pCaptionBtn->hide();
    m_pIconBtn->setVisible(!wide);
    m_pFullScreenBtn->setVisible(wide);
}

void NewRecordBtn::slot_btnClicked()
{
    if (!m_bClickable)
        return;
    qInfo() << "RBTN---slot_btnClicked--" << m_iState;
    switch (m_iState) {
    case RecordBtnIdle: {
        // Starts as false, so a request that nobody takes leaves the button idle. The answer is
        // read right after the emit, hence the need for direct connections.
        bool bRet = false;
        emit sig_toStartRecord(bRet);
        if (bRet)
            setRecordBtnType(RecordBtnCancel);
        break;
    }
    // From here on the button only reports; the new look is up to the owner.
    case RecordBtnCancel:
        emit sig_toCancelRecord();
        break;
    case RecordBtnContinue:
        emit sig_toContinueRecord();
        break;
    case RecordBtnStop:
        emit sig_toPauseRecord();
        break;
    default:
        break;
    }
}

bool NewRecordBtn::eventFilter(QObject *watched, QEvent *event)
{
    // The pill shows its tip whenever it is entered, the icon only in full-screen mode, where the
    // caption under it is hidden.
    const bool ours = watched == m_pIconBtn || watched == m_pFullScreenBtn;
    if (ours && event->type() == QEvent::Enter && (watched == m_pFullScreenBtn || m_bFullScreen))
        showToolTip(static_cast<QWidget *>(watched));
    else if (ours && event->type() == QEvent::Leave)
        QCustomToolTip::hideText();
    return QWidget::eventFilter(watched, event);
}

void NewRecordBtn::showToolTip(QWidget *hovered)
{
    QString text;
    if (isKnownRecordState(m_iState))
        text = tr(kLooks[m_iState - 1].toolTip) + QLatin1Char(' ') + SettingsDataManager::Instance()->getRecordHotKey();
    // 30 pixels above the middle of the hovered button; for the 125-pixel pill the local point is
    // (62, -30).
    const QPoint anchor = hovered->mapToGlobal(QPoint(hovered->width() / 2, -30));
    QCustomToolTip::showWidgetToolTip(anchor, text, this, 60000, QCustomToolTip::Top, true, 8, 4, 8, 4,
                                      QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")), 0.9,
                                      13, 6);
    QCustomToolTip *tip = QCustomToolTip::instance();
    // Centred only now, because the tip's width depends on the text just shown.
    tip->move(anchor.x() - tip->width() / 2, anchor.y());
}

void NewRecordBtn::paintEvent(QPaintEvent *event)
{
    StudioWidgetLook::drawStyledBackground(this);
    QWidget::paintEvent(event);
}
