#include "TeamListWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/teammanager/TeamInfoWidget.h"
#include "studiodesk/teammanager/TeamManager.h"
#include "vyocommonlib/widgets/CustomizeIconButton.h"

#include "AvatarManager.h"
#include "CoreEngine.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "VyoUtils.h"
#include "WebProxyEngine.h"

#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

const char kTeamListResources[] = ":/team/resources/surface/team";
const int kTeamRowSpacing = 4;
const int kTeamRowsMaxHeight = 135;

} // namespace

TeamListWidget::TeamListWidget(QWidget *parent)
    : QWidget(parent)
{
    initUI();
    initDefaultData();
    adjustWindowSize();
}

TeamListWidget::~TeamListWidget()
{
    qInfo() << "DDDDD===destruct the team list";
    if (m_pDetailProxy)
        disconnect(m_pDetailProxy, nullptr, this, nullptr);
}

void TeamListWidget::initUI()
{
    setObjectName(QStringLiteral("TeamListWidget"));
    setStyleSheet(QStringLiteral("QWidget#%1{background:#FFFFFF; border:none; border-radius:8px;}").arg(objectName()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 5, 8, 8);
    column->setSpacing(4);
    initHeader(column);
    initRows(column);
}

void TeamListWidget::initHeader(QVBoxLayout *column)
{
    m_pHeader = new QWidget(this);
    m_pHeader->setFixedHeight(32);
    auto *row = new QHBoxLayout(m_pHeader);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    auto *icon = new QLabel(m_pHeader);
    icon->setFixedSize(18, 18);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent; image:url(%1/switch.svg);}").arg(kTeamListResources));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addSpacing(2);
    auto *title = new QLabel(tr("Switch account"), m_pHeader);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(
        QStringLiteral("QLabel{background:transparent; color:#1F1F22; font-size:14px; font-weight:400;}"));
    row->addWidget(title);
    row->addStretch();

    m_pNewButton = new CustomizeIconButton(QSize(18, 18), tr("New workspace"), 4, m_pHeader, false);
    m_pNewButton->setObjectName(QStringLiteral("NewButton"));
    const QString overall = QStringLiteral("QWidget#%1{background:transparent;}").arg(m_pNewButton->objectName());
    const QString addIcon = QStringLiteral("%1/add.svg").arg(kTeamListResources);
    const QString text = QStringLiteral(
        "QLabel{ background:transparent; border:none; color:#4257FF; font-size:14px; font-weight:400;}");
    m_pNewButton->setOveralStyle(overall, overall, overall, overall);
    m_pNewButton->setIconImage(addIcon, addIcon, addIcon, addIcon);
    m_pNewButton->setTextStyle(text, text, text, text);
    m_pNewButton->setCursor(Qt::PointingHandCursor);
    connect(m_pNewButton, &CustomizeIconButton::clicked, this, &TeamListWidget::signalToCreateTeam);
    row->addWidget(m_pNewButton);
    column->addWidget(m_pHeader);
}

void TeamListWidget::initRows(QVBoxLayout *column)
{
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setObjectName(QStringLiteral("teamListScroll"));
    m_pScrollArea->setStyleSheet(QStringLiteral("QScrollArea{ border:none; background:transparent;}"));
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setEnabled(false);
    m_pOverlayBar = new OverlayScrollBar(
        m_pScrollArea, this,
        QStringLiteral("QScrollBar:vertical{width:6px; border:none; background:transparent; margin:0px;}"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px; border:none;}"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:transparent;}"
                       "QScrollBar::handle:vertical{border-radius:3px; background:#E3E5E7;}"),
        [](const QRect &area) { return QRect(area.x() + 318, area.y(), 6, area.height() - 8); });
    m_pOverlayBar->setObjectName(QStringLiteral("teamListScrollBar"));

    m_pContent = new QWidget;
    m_pContent->setObjectName(QString());
    m_pContent->setStyleSheet(QStringLiteral("border:none; background: transparent;"));
    m_pRowLayout = new QVBoxLayout(m_pContent);
    m_pRowLayout->setContentsMargins(0, 0, 0, 8);
    m_pRowLayout->setSpacing(kTeamRowSpacing);
    m_pScrollArea->setWidget(m_pContent);
    column->addWidget(m_pScrollArea);

}

void TeamListWidget::initDefaultData()
{
    VyoEngine::CoreEngine *core = VyoEngine::CoreEngine::instance();
    TeamInfo personal;
    personal.teamId = TeamManager::PersonalTeamId;
    personal.name = tr("Personal edition");
    personal.role = 0;
    personal.shipCard = core->getShipCard();
    personal.logoPixmap = AvatarManager::getUserAvatar(core->getUserId());
    personal.logoLoaded = true;
    addTeamItem(personal, false, true);
    adjustWindowSize();
    qInfo() << "ZZZZZZZ===begin request user info";
}

int TeamListWidget::rowCount() const
{
    return m_pRowLayout ? m_pRowLayout->count() : 0;
}

TeamInfoWidget *TeamListWidget::row(int index) const
{
    QLayoutItem *item = m_pRowLayout ? m_pRowLayout->itemAt(index) : nullptr;
    return item ? qobject_cast<TeamInfoWidget *>(item->widget()) : nullptr;
}

TeamInfoWidget *TeamListWidget::rowForTeam(const QString &teamId) const
{
    for (int i = 0; i < rowCount(); ++i) {
        TeamInfoWidget *shown = row(i);
        if (shown && shown != m_pPersonalRow && shown->teamInfo().teamId == teamId)
            return shown;
    }
    return nullptr;
}

void TeamListWidget::addTeamItem(const TeamInfo &info, bool select, bool isPersonal)
{
    if (!m_pRowLayout)
        return;
    auto *row = new TeamInfoWidget(m_pContent);
    connect(row, &TeamInfoWidget::signalClicked, this, &TeamListWidget::slotTeamClicked);
    row->setTeamInfo(info);
    m_pRowLayout->addWidget(row);
    if (select) {
        selectRow(row);
        emitSwitch(row);
    }
    if (isPersonal)
        m_pPersonalRow = row;
}

void TeamListWidget::selectRow(TeamInfoWidget *row)
{
    if (m_pSelectedRow && m_pSelectedRow != row)
        m_pSelectedRow->setSelected(false);
    row->setSelected(true);
    m_pSelectedRow = row;
}

void TeamListWidget::emitSwitch(TeamInfoWidget *row)
{
    const TeamInfo &info = row->teamInfo();
    emit signalSwitchTeam(info.teamId, info.name, info.shipCard);
}

void TeamListWidget::updateTeamList()
{
    const QString current = SettingsDataManager::Instance()->getCurrentTeamId();
    const QList<TeamInfo> &teams = TeamManager::instance()->teamList();
    qInfo() << "TTTTT===update team list : " << teams.size() << ", layout count is : " << rowCount();
    bool found = false;
    for (const TeamInfo &team : teams) {
        const bool isCurrent = team.teamId == current;
        // A second answer refreshes the rows it already has instead of doubling them.
        if (TeamInfoWidget *shown = rowForTeam(team.teamId)) {
            shown->setTeamInfo(team);
            if (isCurrent) {
                selectRow(shown);
                emitSwitch(shown);
            }
        } else {
            addTeamItem(team, isCurrent, false);
        }
        if (isCurrent) {
            requestTeamDetail(team.teamId);
            found = true;
        }
    }
    adjustWindowSize();
    if ((current.isEmpty() || current == TeamManager::PersonalTeamId) && m_pPersonalRow) {
        selectRow(m_pPersonalRow);
        emitSwitch(m_pPersonalRow);
    } else if (!found && m_pPersonalRow && TeamManager::instance()->lastRefreshListed()) {
        // A failed refresh proves nothing about the membership: the team stays.
        emit signalNeedSwitchToPersonVersion(current);
    }
}

bool TeamListWidget::refuseWhileBusy()
{
    recordVideoManager *recorder = recordVideoManager::getInstance();
    if (!recorder->getIsInRecordingLogic() && !recorder->getIsInPushStreamingLogic())
        return false;
    emit signalPopConfirmDialog(true);
    QWidget *mainWindow = VyoUtils::liveTopLevelWidget(SettingsDataManager::Instance()->getMainWndPtr());
    VyoConfirmDialog dialog(mainWindow, tr("Notice"), tr("You can not switch account while recording or live streaming."),
                            1, true, QCoreApplication::translate("VyoConfirmDialog", "OK"),
                            QCoreApplication::translate("VyoConfirmDialog", "cancel"), true, QSize(420, 210));
    dialog.exec();
    return true;
}

void TeamListWidget::slotTeamClicked()
{
    if (refuseWhileBusy())
        return;
    auto *row = qobject_cast<TeamInfoWidget *>(sender());
    if (!row || row == m_pSelectedRow)
        return;
    selectRow(row);
    QString teamId;
    QString teamName;
    int shipCard = 0;
    row->getTeamInfo(teamId, shipCard, teamName);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setCurrentTeam(teamId);
    settings->setCurrentTeamName(teamName);
    emit signalSwitchTeam(teamId, teamName, shipCard);
    emit BridgeConnector::getInstance()->signalCurrentTeamChanged(teamId, shipCard);
    requestTeamDetail(teamId);
}

void TeamListWidget::requestTeamDetail(const QString &teamId)
{
    if (!m_pDetailProxy) {
        m_pDetailProxy = VyoEngine::WebProxyEngine::createInstance(this);
        connect(m_pDetailProxy, &VyoEngine::WebProxyEngine::signalRequestTeamDetailSucc, this,
                &TeamListWidget::onTeamDetail);
        connect(m_pDetailProxy, &VyoEngine::WebProxyEngine::signalUserIsNotInTheTeam, this,
                &TeamListWidget::signalUserIsNotInTheTeam);
        connect(m_pDetailProxy, &VyoEngine::WebProxyEngine::signalRequestTeamInfoError, this,
                [] { qWarning() << "request team detail failed"; });
    }
    m_pDetailProxy->requestTeamInfo(teamId);
}

void TeamListWidget::onTeamDetail(const QString &teamId, const QString &inviteToken, qint64 endStamp)
{
    qInfo() << "DDDDD===requestTeamDetail over";
    if (m_pSelectedRow && m_pSelectedRow->teamInfo().teamId == teamId)
        emit signalUpdateCurrentTeamDetail(inviteToken, endStamp);
}

void TeamListWidget::adjustWindowSize()
{
    int height = 45;
    const int rows = rowCount();
    if (rows <= 0) {
        m_pScrollArea->hide();
    } else {
        m_pScrollArea->show();
        const int contentHeight = rows * TeamInfoWidget::itemHeight() + kTeamRowSpacing * rows - kTeamRowSpacing;
        const int areaHeight = qMin(contentHeight, kTeamRowsMaxHeight);
        m_pScrollArea->setFixedHeight(areaHeight + 8);
        qInfo() << "content widget height is : " << contentHeight << ", scroll area height is: " << areaHeight;
        height += areaHeight;
    }
    setFixedSize(334, height);
}

void TeamListWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
