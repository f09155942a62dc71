/*
 * Shows a short prompt that an authorization has expired, with the choices to cancel or to
 * reconnect. The channel and platform ids given to the constructor are not shown; they are kept to
 * be sent back with signalWillReauthorization when "Reconnect" is clicked. The close button and
 * "Cancel" just close the prompt, which then deletes itself, so a dismissal reaches no listener
 * through that signal.
 */
#include "ReAuthorizationTipWidget.h"

#include "studiodesk/livestream/LiveWidgetLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ReAuthorizationTipWidget::ReAuthorizationTipWidget(const QString &channelId, qlonglong platId, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r8_bg.png"), 12, 12, 12, 12, true, true,
                                  parent),
      m_channelId(channelId),
      m_platId(platId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(390, 170);
    initUI();
}

// Lays out three rows from top to bottom: close button, message, choices. The stretch at the start
// of the first and last row pushes their buttons to the right edge.
void ReAuthorizationTipWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->addStretch();
    QPushButton *closeBtn = LiveWidgetLook::closeButton(20, this);
    connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(closeBtn);
    layout->addLayout(top);
    layout->addSpacing(16);

    auto *message = new QLabel(this);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setWordWrap(true);
    // The translated sentence is escaped before it enters the markup, so special characters in a
    // translation appear as plain text.
    message->setText(QStringLiteral("<p style=\"font-family:'Microsoft Yahei'; font-size:14px; color:rgba(0,0,0,0.6); "
                                    "line-height:22px;\">%1</p>")
                         .arg(tr("Your authorization has expired, please reconnect to authorize again.").toHtmlEscaped()));
    layout->addWidget(message);
    layout->addSpacing(24);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    QPushButton *cancel = LiveWidgetLook::textButton(tr("Cancel"), LiveWidgetLook::lightButtonStyle(), this);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(cancel);
    QPushButton *reconnect = LiveWidgetLook::textButton(tr("Reconnect"), LiveWidgetLook::blueButtonStyle(), this);
    // The ids are copied before close(), so the signal carries references to locals and not to
    // members of a dialog that is already due for deletion. The prompt is off the screen by the
    // time a receiver reacts.
    connect(reconnect, &QPushButton::clicked, this, [this] {
        const QString channelId = m_channelId;
        const qlonglong platId = m_platId;
        close();
        emit signalWillReauthorization(channelId, platId);
    });
    buttons->addWidget(reconnect);
    layout->addLayout(buttons);
}
