/*
 * Asks what to do with one upload that the user wants to stop, and passes the choice on as a
 * signal. The three buttons made by addButton differ in text, look and signal but send the same
 * pair of values, the task id and state stored by setTaskInfo. The buttons leave the window open,
 * so whoever receives the signal has to close it.
 */
#include "UnpublishWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const char kPrimaryLook[] =
    "QPushButton{background:#4257FF; color:#FFFFFF; border:none; border-radius:8px; font-size:14px;}"
    "QPushButton:hover{background:#6778FF;} QPushButton:pressed{background:#3B4EE5;}";
const char kSecondaryLook[] =
    "QPushButton{background:#FFFFFF; color:#1F1F22; border:1px solid #EBECED; border-radius:8px; font-size:14px;}"
    "QPushButton:hover{background:#F5F5F5;} QPushButton:pressed{background:#EBECED;}";

} // namespace

UnpublishWindow::UnpublishWindow(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/surface/resources/surface/publish/publishbg.png"), 27, 20, 29, 36,
                                  true, true, parent)
{
    // Qt::Tool is added to the flags the base class set, which keeps the window above its parent.
    setWindowFlags(windowFlags() | Qt::Tool);
    // Closing frees the window, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("UnpublishWindow"));
    setFixedSize(440, 230);
    auto *layout = new QVBoxLayout(this);
    // Of the 440 pixels of width 352 remain inside these margins; three buttons of 104 and two
    // gaps of 12 need 336. A longer translation or a fourth button would not fit without changing
    // the sizes.
    layout->setContentsMargins(43, 36, 45, 52);
    layout->setSpacing(12);
    layout->addWidget(buildTitleRow());
    auto *message = new QLabel(tr("The video will be deleted, are you sure you want to stop?"), this);
    message->setObjectName(QStringLiteral("messageLabel"));
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("QLabel{font-size:14px; color:#78797B;}"));
    layout->addWidget(message, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    buttons->addWidget(addButton(tr("Continue"), "continueButton", true, &UnpublishWindow::signalContinue));
    buttons->addWidget(addButton(tr("Stop"), "stopButton", false, &UnpublishWindow::signalStopPublish));
    // The doubled ampersand shows as a single one; a lone ampersand would mark a keyboard shortcut
    // instead.
    buttons->addWidget(addButton(tr("Stop && Save"), "stopSaveButton", false, &UnpublishWindow::signalSaveToLocal));
    layout->addLayout(buttons);
}

QWidget *UnpublishWindow::buildTitleRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *title = new QLabel(tr("Stop uploading"), row);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(QStringLiteral("QLabel{font-size:16px; font-weight:500; color:#1F1F22;}"));
    layout->addWidget(title);
    layout->addSpacerItem(new QSpacerItem(20, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *closeButton = new QPushButton(row);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFixedSize(16, 16);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setFocusPolicy(Qt::NoFocus);
    closeButton->setStyleSheet(
        QStringLiteral("QPushButton{border:none; border-image:url(:/surface/resources/surface/publish/close16.svg);}"
                       "QPushButton:hover{border-image:url(:/surface/resources/surface/publish/close16_hover.svg);}"));
    // Connected straight to close(), so none of the three answers is sent and the upload is left
    // as it is.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(closeButton);
    return row;
}

QPushButton *UnpublishWindow::addButton(const QString &text, const char *objectName, bool primary,
                                        void (UnpublishWindow::*signal)(QString, int))
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(104, 36);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QLatin1String(primary ? kPrimaryLook : kSecondaryLook));
    // The id and state are read at the moment of the click, not when the button is made, so
    // setTaskInfo may follow the constructor.
    connect(button, &QPushButton::clicked, this, [this, signal] { emit(this->*signal)(m_strTaskId, m_iState); });
    return button;
}

// Has to be called before the window is shown: until then the answers would carry an empty id and
// state 0.
void UnpublishWindow::setTaskInfo(const QString &taskId, int state)
{
    m_strTaskId = taskId;
    m_iState = state;
}
