#include "newUserInfoWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kUserInfoCaptionStyle[] = "QLabel{color:#454A6C; font-size:12px;}";
const char kUserInfoValueStyle[] = "QLabel{color:#1F1F22; font-size:12px;}";
const char kUserInfoButtonStyle[] = "QPushButton{border:none; background:transparent; color:#4257FF; font-size:12px;}"
                                    "QPushButton:hover{text-decoration:underline;}";

} // namespace

newUserInfoWidget::newUserInfoWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("newUserInfoWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(12);
    auto *title = new QLabel(tr("Profile"), this);
    title->setStyleSheet(QStringLiteral("QLabel{color:#1F1F22; font-size:14px; font-weight:600;}"));
    column->addWidget(title);

    auto *head = new QHBoxLayout;
    m_pAvatar = new QLabel(this);
    m_pAvatar->setFixedSize(48, 48);
    m_pAvatar->setStyleSheet(QStringLiteral("QLabel{background:#DCE3F5; border-radius:24px;}"));
    m_pNickName = new QLabel(this);
    m_pNickName->setStyleSheet(QStringLiteral("QLabel{color:#1F1F22; font-size:16px; font-weight:500;}"));
    head->addWidget(m_pAvatar);
    head->addSpacing(12);
    head->addWidget(m_pNickName, 1);
    column->addLayout(head);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    m_pPhoneButton = addEntryRow(grid, tr("Phone number"), m_pPhone, tr("Change"));
    connect(m_pPhoneButton, &QPushButton::clicked, this, &newUserInfoWidget::signal_toOpenSetPhoneNumberWidget);
    m_pEmailButton = addEntryRow(grid, tr("E-mail"), m_pEmail, tr("Change"));
    connect(m_pEmailButton, &QPushButton::clicked, this, &newUserInfoWidget::signal_toOpenSetEmailWidget);
    m_pUnbindButton = addEntryRow(grid, tr("WeChat"), m_pBindState, tr("Unbind"));
    m_pUnbindButton->setObjectName(QStringLiteral("unbindButton"));
    connect(m_pUnbindButton, &QPushButton::clicked, this, &newUserInfoWidget::signal_unboundWechat);
    column->addStretch();
    setUserInfo(QString(), QString(), QString());
    setThirdBindWidget(false);
    setChangeEntriesShown(false);
}

void newUserInfoWidget::setChangeEntriesShown(bool shown)
{
    m_pPhoneButton->setVisible(shown);
    m_pEmailButton->setVisible(shown);
}

QPushButton *newUserInfoWidget::addEntryRow(QGridLayout *grid, const QString &caption, QLabel *&value,
                                            const QString &buttonText)
{
    const int line = grid->rowCount();
    auto *label = new QLabel(caption, this);
    label->setStyleSheet(QString::fromLatin1(kUserInfoCaptionStyle));
    label->setFixedWidth(100);
    value = new QLabel(this);
    value->setStyleSheet(QString::fromLatin1(kUserInfoValueStyle));
    auto *button = new QPushButton(buttonText, this);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString::fromLatin1(kUserInfoButtonStyle));
    grid->addWidget(label, line, 0);
    grid->addWidget(value, line, 1);
    grid->addWidget(button, line, 2);
    return button;
}

void newUserInfoWidget::setUserInfo(const QString &nickName, const QString &phone, const QString &email)
{
    m_pNickName->setText(nickName);
    m_pPhone->setText(phone.isEmpty() ? tr("Not set") : phone);
    m_pEmail->setText(email.isEmpty() ? tr("Not set") : email);
}

void newUserInfoWidget::setAvatar(const QPixmap &avatar)
{
    if (avatar.isNull())
        return;
    m_pAvatar->setPixmap(avatar.scaled(m_pAvatar->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}

void newUserInfoWidget::setThirdBindWidget(bool bound)
{
    m_bBound = bound;
    m_pBindState->setText(bound ? tr("Bound") : tr("Not bound"));
    m_pUnbindButton->setVisible(bound);
}
