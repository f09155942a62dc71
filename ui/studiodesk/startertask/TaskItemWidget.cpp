#include "TaskItemWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ColorfulTextWidget.h"
#include "studiodesk/startertask/StarterTaskManager.h"
#include "capture/CSaTrack.h"
#include "studiodesk/teammanager/TeamManager.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace {

const QSize kRowButtonSize(68, 24);

const struct
{
    const char *key;
    const char *operation;
} kTaskOperations[] = {
    {"ConnectMeeting", "how_to_connect"}, {"RecordVideo", "how_to_record"}, {"ShareVideo", "share"},
    {"UpdateProfile", "fulfill"},         {"Invite", "refer"},
};

QPushButton *taskRowButton(const QString &caption, const QString &sheet, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setFixedSize(kRowButtonSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(sheet);
    return button;
}

QString pillSheet(const char *background, const char *hover, const char *text)
{
    QString sheet = QStringLiteral("QPushButton{border:none; border-radius:12px; background:%1; color:%2; font-size:12px;}")
                        .arg(QLatin1String(background), QLatin1String(text));
    if (hover)
        sheet += QStringLiteral(" \nQPushButton:hover{border:none; border-radius:12px; background:%1; color:%2; font-size:12px;}")
                     .arg(QLatin1String(hover), QLatin1String(text));
    return sheet;
}

} // namespace

TaskItemWidget::TaskItemWidget(const NewcomerTaskInfo &info, QWidget *parent)
    : QWidget(parent), m_info(info)
{
    setFixedHeight(48);
    setObjectName(QStringLiteral("TaskItemWidget"));
    setStyleSheet(QStringLiteral("QWidget#%1{border:none; background:#FFFFFF;} \nQWidget#%1:hover{border:none; background:#F5F6F7;} ")
                      .arg(objectName()));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(16);
    // A long name takes a second line rather than losing its end.
    auto *title = new QLabel(m_info.name, this);
    title->setObjectName(QStringLiteral("taskTitle"));
    title->setWordWrap(true);
    title->setMaximumHeight(44);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(QStringLiteral("QLabel{border:none; background:transparent; color:#1F1F22; font-size:14px;}"));
    layout->addWidget(title, 1);
    QFont font(QStringLiteral("Microsoft Yahei UI"));
    font.setWeight(75);
    font.setPixelSize(12);
    auto *reward = new ColorfulTextWidget(rewardText(), font, this);
    reward->setObjectName(QStringLiteral("rewardText"));
    layout->addWidget(reward, 0, Qt::AlignVCenter);

    m_pActionBtn = taskRowButton(m_info.doneButton, pillSheet("#4257FF", "#6778FF", "#FFFFFF"), this);
    m_pActionBtn->setObjectName(QStringLiteral("actionBtn"));
    m_pClaimBtn = taskRowButton(tr("Claim"), pillSheet("#AC59FF", "#B973FF", "#FFFFFF"), this);
    m_pClaimBtn->setObjectName(QStringLiteral("claimBtn"));
    m_pClaimedBtn = taskRowButton(tr("Claimed"), pillSheet("#DBDDDF", nullptr, "#8F8F91"), this);
    m_pClaimedBtn->setObjectName(QStringLiteral("claimedBtn"));
    m_pClaimedBtn->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    for (QPushButton *button : {m_pActionBtn, m_pClaimBtn, m_pClaimedBtn}) {
        buttons->addWidget(button, 0, Qt::AlignVCenter);
        button->hide();
    }
    layout->addLayout(buttons);
    connect(m_pActionBtn, &QPushButton::clicked, this, &TaskItemWidget::slotShowStrategy);
    connect(m_pClaimBtn, &QPushButton::clicked, this, &TaskItemWidget::slotGetButtonClicked);
    if (m_info.isAccept)
        m_pClaimBtn->show();
    else if (m_info.doneStatus == 1)
        m_pClaimedBtn->show();
    else
        m_pActionBtn->show();
}

QString TaskItemWidget::rewardText() const
{
    return QStringLiteral(" + %1 %2").arg(m_info.donationCount).arg(translateUnit());
}

QString TaskItemWidget::translateUnit() const
{
    const bool plural = m_info.donationCount > 1;
    switch (m_info.donationInterval) {
    case NewcomerTaskInfo::Minute:
        return plural ? tr("Minutes") : tr("Minute");
    case NewcomerTaskInfo::Hour:
        return plural ? tr("Hours") : tr("Hour");
    case NewcomerTaskInfo::Day:
        return plural ? tr("Days") : tr("Day");
    case NewcomerTaskInfo::Week:
        return plural ? tr("Weeks") : tr("Week");
    case NewcomerTaskInfo::Month:
        return plural ? tr("Months") : tr("Month");
    case NewcomerTaskInfo::Year:
        return plural ? tr("Years") : tr("Year");
    default:
        break;
    }
    qInfo() << "Interval unexpected : " << m_info.donationInterval;
    return QString();
}

// A page that wants a client token gets it only through the team manager,
// which hands one to the configured web site alone.
void TaskItemWidget::slotShowStrategy()
{
    trackStarterTask();
    switch (m_info.doneMethod) {
    case NewcomerTaskInfo::OpenStudioWindow:
        if (m_info.doneContent.compare(QLatin1String("UpdateProfile"), Qt::CaseInsensitive) == 0)
            emit BridgeConnector::getInstance()->signalShowImproveInfoWidget();
        return;
    case NewcomerTaskInfo::OpenWebPage:
        if (m_info.doneParams.isEmpty()) {
            emit signalOpenUrl(m_info.doneContent);
            return;
        }
        m_paramList = m_info.doneParams.split(QLatin1Char(','));
        if (m_paramList.contains(QStringLiteral("ctoken")))
            TeamManager::instance()->openWebPageWithCToken(
                QString(m_info.doneContent).replace(QStringLiteral("{{ctoken}}"), QStringLiteral("{ctoken}")));
        return;
    default:
        break;
    }
    qInfo() << "doneMethod returned error :" << m_info.doneMethod;
}

void TaskItemWidget::slotGetButtonClicked()
{
    StarterTaskManager::instance()->claimRewards(m_info.taskId, 1);
    emit signalClose();
}

void TaskItemWidget::trackStarterTask()
{
    for (const auto &entry : kTaskOperations) {
        if (m_info.key.compare(QLatin1String(entry.key), Qt::CaseInsensitive) != 0)
            continue;
        EVENTPARAMS properties;
        properties.insert(QStringLiteral("operation_type"), QLatin1String(entry.operation));
        CSaTrack::CreateInstance()->track(QStringLiteral("Onboarding"), properties);
        return;
    }
    qInfo().noquote() << "the key is not include in the track point : " << m_info.key.left(64);
}

void TaskItemWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
