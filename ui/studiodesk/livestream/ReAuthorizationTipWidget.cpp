#include "ReAuthorizationTipWidget.h"

#include "vyocommonlib/totalcommon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kCancelStyle[] =
    "QPushButton{background:#FFFFFF; border:1px solid #D9D9D9; border-radius:4px; color:#222222; font-size:14px;}"
    "QPushButton:hover{background:#F4F4F4;} QPushButton:pressed{background:#E8E8E8;}"
    "QPushButton:disabled{background:#F4F4F4; color:#999999;}";
const char kReconnectStyle[] =
    "QPushButton{background:#4B66EB; border:none; border-radius:4px; color:#FFFFFF; font-size:14px;}"
    "QPushButton:hover{background:#7685FF;} QPushButton:pressed{background:#3E4FD3;}"
    "QPushButton:disabled{background:#F4F4F4; color:#999999;}";

QPushButton *textButton(const QString &text, const char *style, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    QFont font;
    button->setFixedSize(totalcommon::getFontWidth(14, text, font, 50) + 32, 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QLatin1String(style));
    return button;
}

} // namespace

ReAuthorizationTipWidget::ReAuthorizationTipWidget(const QString &channelId, qlonglong platId, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r8_bg.png"), 12, 12, 12, 12, true, true,
                                  parent),
      m_channelId(channelId),
      m_platId(platId),
      m_strIconPath(QStringLiteral(":/res/resources/newui/mainui"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(390, 170);
    initUI();
}

void ReAuthorizationTipWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->addStretch();
    auto *closeBtn = new QPushButton(this);
    closeBtn->setFixedSize(20, 20);
    closeBtn->setCursor(Qt::PointingHandCursor);
    closeBtn->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent; image:url(%1/close18.svg);}"
                                        "QPushButton:hover{image:url(%1/close18_hover.svg);}")
                             .arg(m_strIconPath));
    connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(closeBtn);
    layout->addLayout(top);
    layout->addSpacing(16);

    auto *message = new QLabel(this);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setWordWrap(true);
    message->setText(QStringLiteral("<p style=\"font-family:'Microsoft Yahei'; font-size:14px; color:rgba(0,0,0,0.6); "
                                    "line-height:22px;\">%1</p>")
                         .arg(tr("Your authorization has expired, please reconnect to authorize again.").toHtmlEscaped()));
    layout->addWidget(message);
    layout->addSpacing(24);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    QPushButton *cancel = textButton(tr("Cancel"), kCancelStyle, this);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(cancel);
    QPushButton *reconnect = textButton(tr("Reconnect"), kReconnectStyle, this);
    connect(reconnect, &QPushButton::clicked, this, [this] {
        const QString channelId = m_channelId;
        const qlonglong platId = m_platId;
        close();
        emit signalWillReauthorization(channelId, platId);
    });
    buttons->addWidget(reconnect);
    layout->addLayout(buttons);
}
