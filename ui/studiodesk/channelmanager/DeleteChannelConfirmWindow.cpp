#include "DeleteChannelConfirmWindow.h"

#include "studiodesk/channelmanager/dialogparts/OlderDialogTitle.h"
#include "VyoSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

DeleteChannelConfirmWindow::DeleteChannelConfirmWindow(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/resources/channels/operatecamera_bg.png"), 43, 33, 43, 59, true,
                                  true, parent)
{
    setAttribute(Qt::WA_ShowModal);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(350, 277);
    setObjectName(QStringLiteral("DeleteChannelConfirmWindow"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(54, 41, 47, 71);
    layout->setSpacing(0);

    QPushButton *close = nullptr;
    layout->addLayout(olderDialogTitleRow(this, tr("Delete Channel"), QStringLiteral("#1F1F22"), QMargins(0, 0, 0, 8),
                                          16, close));
    connect(close, &QPushButton::clicked, this, &DeleteChannelConfirmWindow::slotCancel);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(0, 16, 0, 26);
    body->setSpacing(8);
    auto *message = new QLabel(tr("Delete the current channel?"), this);
    message->setStyleSheet(QStringLiteral("QLabel{color:#454A6C; font-size:14px;}"));
    body->addWidget(message);
    m_pDontShowAgain = new QCheckBox(tr("Don't show again"), this);
    m_pDontShowAgain->setStyleSheet(QStringLiteral(
        "QCheckBox{color:#454A6C; font-size:12px;} QCheckBox::indicator{width:18px; height:18px;}"
        " QCheckBox::indicator:unchecked{image:url(:/resources/common_icons/uncheck.png);}"
        " QCheckBox::indicator:checked{image:url(:/resources/common_icons/check.png);}"));
    body->addWidget(m_pDontShowAgain);
    layout->addLayout(body);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(16);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setFixedSize(112, 40);
    ok->setStyleSheet(QStringLiteral(
        "QPushButton{background:#FFFFFF; border:1px solid #4257FF; border-radius:12px; font-size:14px;"
        " color:#4257FF;} QPushButton:hover{background:#E3E6FF;}"));
    connect(ok, &QPushButton::clicked, this, &DeleteChannelConfirmWindow::slotConfirm);
    buttons->addWidget(ok);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFixedSize(112, 40);
    cancel->setStyleSheet(QStringLiteral("QPushButton{background:#4257FF; border-radius:12px; font-size:14px;"
                                         " color:#FFFFFF;} QPushButton:hover{background:#6778FF;}"));
    connect(cancel, &QPushButton::clicked, this, &DeleteChannelConfirmWindow::slotCancel);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

// The choice is stored only on a confirmation; the caller hears before the window goes.
void DeleteChannelConfirmWindow::slotConfirm()
{
    VyoSettings::instance()->setRemindDeleteChannel(!m_pDontShowAgain->isChecked());
    emit signalDeleteChannel(m_iChannelIndex);
    close();
}

void DeleteChannelConfirmWindow::slotCancel()
{
    close();
}

void DeleteChannelConfirmWindow::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    BaseMoveDialogWithBackImage::paintEvent(event);
}
