/*
 * Asks the user to confirm leaving the application and turns the click into one of two signals.
 * The constructor lays out a title row, a message and two buttons on a fixed surface, and
 * setTipText can swap the message afterwards. All three clickable controls go through answer(), so
 * hiding, signalling and closing happen in one order. The caller gets no return value and has to
 * connect to the signals before the user can click.
 */
#include "PublishingTipDlgWhenExit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kExitTitleStyle[] = "QLabel{background:transparent; color:#1F1F22; font-size:16px; font-weight:Medium;}";
const char kExitMessageStyle[] = "QLabel{background:transparent; color:#78797B; font-size:14px; line-height:26px;}";
const char kExitCloseStyle[] =
    "QPushButton{border:none; border-image:url(:/surface/resources/surface/publish/close16.svg);}"
    "QPushButton:hover{border-image:url(:/surface/resources/surface/publish/close16_hover.svg);}";
const char kExitCancelStyle[] =
    "QPushButton{background:#FFFFFF; border:1px solid #EBECED; border-radius:8px; font-size:14px; color:#1F1F22;}"
    "QPushButton:hover{background:#F5F5F5;}QPushButton:pressed{background:#EBECED;}";
const char kExitQuitStyle[] = "QPushButton{background:#D93535; border:none; border-radius:8px; font-size:14px; "
                              "color:#FFFFFF;}QPushButton:hover,QPushButton:pressed{background:#BF3030;}";

} // namespace

PublishingTipDlgWhenExit::PublishingTipDlgWhenExit(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/surface/resources/surface/publish/publishbg.png"), 27, 20, 29, 36,
                                  true, true, parent)
{
    setObjectName(QStringLiteral("publishingtipdlg"));
    // close() in answer() frees the dialog through this attribute, so a pointer kept by the owner
    // dangles after an answer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(440, 230);

    m_pMessageLabel = new QLabel(tr("It will stop uploading your video, are you sure you want to quit Ocuvi?"), this);
    m_pMessageLabel->setObjectName(QStringLiteral("publishingTipMessage"));
    m_pMessageLabel->setStyleSheet(QLatin1String(kExitMessageStyle));
    m_pMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pMessageLabel->setWordWrap(true);

    m_pCancelButton = createButton(tr("Cancel"), "publishingTipCancelButton", QSize(88, 36), kExitCancelStyle);
    m_pQuitButton = createButton(tr("Quit Ocuvi"), "publishingTipQuitButton", QSize(134, 36), kExitQuitStyle);
    connect(m_pCancelButton, &QPushButton::clicked, this, [this] { answer(&PublishingTipDlgWhenExit::sig_cancleExit); });
    connect(m_pQuitButton, &QPushButton::clicked, this, [this] { answer(&PublishingTipDlgWhenExit::sig_exitApp); });

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    buttons->addStretch();
    buttons->addWidget(m_pCancelButton);
    buttons->addWidget(m_pQuitButton);

    // The margins leave 440 - 43 - 45 = 352 pixels of width; the two buttons and their gap take 88
    // + 12 + 134 = 234, and the stretch in front pushes them to the right edge.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(43, 36, 45, 52);
    layout->setSpacing(12);
    layout->addWidget(createTitleRow());
    layout->addWidget(m_pMessageLabel, 1);
    layout->addLayout(buttons);
}

QWidget *PublishingTipDlgWhenExit::createTitleRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *title = new QLabel(tr("Reminder"), row);
    title->setStyleSheet(QLatin1String(kExitTitleStyle));
    layout->addWidget(title, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The expanding spacer takes the free width, which keeps the title at the left and the close
    // button at the right.
    layout->addSpacerItem(new QSpacerItem(20, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *close = new QPushButton(row);
    close->setObjectName(QStringLiteral("publishingTipCloseButton"));
    close->setFixedSize(16, 16);
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(QLatin1String(kExitCloseStyle));
    // Closing the prompt counts as declining, so it sends the same signal as Cancel and the owner
    // needs no third case.
    connect(close, &QPushButton::clicked, this, [this] { answer(&PublishingTipDlgWhenExit::sig_cancleExit); });
    layout->addWidget(close);
    return row;
}

QPushButton *PublishingTipDlgWhenExit::createButton(const QString &text, const char *objectName, const QSize &size,
                                                    const char *style)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(size);
    button->setStyleSheet(QLatin1String(style));
    return button;
}

void PublishingTipDlgWhenExit::setTipText(const QString &text, bool wrap)
{
    // Alignment and wrapping change together: wrapped text starts at the top of the label, a
    // single line sits in its vertical middle.
    m_pMessageLabel->setAlignment(wrap ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
    m_pMessageLabel->setWordWrap(wrap);
    m_pMessageLabel->setText(text);
}

// Takes the signal as a member pointer, so the order below is written once for all buttons.
void PublishingTipDlgWhenExit::answer(void (PublishingTipDlgWhenExit::*signal)())
{
    // Hidden first, so the prompt is off the screen while the connected slots run, however long
    // they take.
    hide();
    emit(this->*signal)();
    // Runs on this object after the slots have returned, so a directly connected slot must not
    // delete the dialog itself.
    close();
}
