#include "TeamManager.h"

#include "studiodesk/BridgeConnector.h"

#include "CommonWebProxy.h"
#include "CoreEngine.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "VyoUtils.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

namespace {

const int kTeamListPageSize = 100;
const char kTeamListPath[] = "/api/v1/team/list";

QJsonObject dataOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object().value(QStringLiteral("data")).toObject();
}

} // namespace

const QString TeamManager::PersonalTeamId = QStringLiteral("0");

TeamManager *TeamManager::instance()
{
    // Never deleted: teams are asked for until the process ends.
    static TeamManager *manager = nullptr;
    static std::once_flag once;
    std::call_once(once, [] { manager = new TeamManager; });
    return manager;
}

TeamManager::TeamManager()
{
    m_pListProxy = new CommonWebProxy(this);
    m_pListProxy->needRetryAfterTokenRefreshed();
    connect(m_pListProxy, &CommonWebProxy::signalCommonRequestFailed, this, [this](bool) {
        qInfo() << "request team list failed";
        finishRefresh(false);
    });
    // A refusal by the service ends the refresh like a failure, or no later
    // refresh would ever start.
    connect(m_pListProxy, &CommonWebProxy::signalServerReturnError, this, [this](int code) {
        qInfo() << "request team list refused, code:" << code;
        finishRefresh(false);
    });
    connect(m_pListProxy, &CommonWebProxy::signalCommonRequestSucced, this, &TeamManager::slotRequestTeamListSucess);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalNeedSwitchToPersonalVersion, this,
            &TeamManager::slotSwitchToPersonalVersion);
}

void TeamManager::requestTeamList(int pageSize)
{
    qInfo() << "request team list :" << pageSize;
    if (m_bRequesting) {
        qInfo() << "it is requesting team list, please wait result";
        return;
    }
    m_bRequesting = true;
    sendTeamListRequest(pageSize > 0 ? pageSize : kTeamListPageSize);
}

// The page is always the first; a larger team count asks again for all.
void TeamManager::sendTeamListRequest(int pageSize)
{
    m_iRequestedPageSize = pageSize;
    const QString address = QStringLiteral("%1%2?page=%3&pagesize=%4")
                                .arg(VyoUtils::getOcuviOfficialDomain(), QLatin1String(kTeamListPath))
                                .arg(1)
                                .arg(pageSize);
    m_pListProxy->sendRequest(address, QString());
}

// Answer bodies are the web service's own data and are not logged: they
// name the user's teams.
void TeamManager::slotRequestTeamListSucess(QByteArray bytes)
{
    m_teamList.clear();
    const QJsonObject data = dataOf(bytes);
    if (data.isEmpty()) {
        qInfo() << "the json has no data node";
        finishRefresh(false);
        return;
    }
    if (!data.contains(QStringLiteral("pagination"))) {
        qInfo() << "the json has no pagination node";
        finishRefresh(false);
        return;
    }
    const int total = data.value(QStringLiteral("pagination")).toObject().value(QStringLiteral("total")).toInt();
    if (total > kTeamListPageSize && total != m_iRequestedPageSize) {
        qInfo() << "oops, the team count is : " << total;
        sendTeamListRequest(total);
        return;
    }
    parseTeamInfo(bytes);
    qInfo() << "TTTTT===team list count process over";
    finishRefresh(true);
}

void TeamManager::parseTeamInfo(const QByteArray &bytes)
{
    const QJsonObject data = dataOf(bytes);
    if (data.isEmpty() || !data.contains(QStringLiteral("list"))) {
        qInfo() << "the json has no data node or list node";
        return;
    }
    const QJsonArray list = data.value(QStringLiteral("list")).toArray();
    if (list.isEmpty())
        qInfo() << "the user has no team";
    for (const QJsonValue &entry : list)
        m_teamList.append(TeamInfo::fromJson(entry.toObject()));
}

void TeamManager::finishRefresh(bool listed)
{
    m_bRequesting = false;
    emit signalCanUpdateTeamList();
    if (listed && m_bCheckCurrentTeam)
        checkCurrentTeam();
}

void TeamManager::adoptCurrentTeam()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    if (settings->getCurrentTeamId().isEmpty()) {
        settings->setCurrentTeam(PersonalTeamId);
        settings->setCurrentTeamName(QString());
        announcePersonalTeam();
    }
    m_bCheckCurrentTeam = true;
    requestTeamList(0);
}

void TeamManager::checkCurrentTeam()
{
    m_bCheckCurrentTeam = false;
    const QString current = SettingsDataManager::Instance()->getCurrentTeamId();
    if (current == PersonalTeamId)
        return;
    for (const TeamInfo &team : qAsConst(m_teamList)) {
        if (team.teamId == current)
            return;
    }
    emit BridgeConnector::getInstance()->signalNeedSwitchToPersonalVersion(current);
}

void TeamManager::slotSwitchToPersonalVersion(QString teamId)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    if (teamId.isEmpty() || teamId == PersonalTeamId || teamId != settings->getCurrentTeamId())
        return;
    VyoConfirmDialog notice(VyoUtils::liveTopLevelWidget(settings->getMainWndPtr()), tr("Notice"),
                            tr("You're no longer a member of %1, Ocuvi will switch to personal account.")
                                .arg(settings->getCurrentTeamName()),
                            VyoConfirmDialog::ConfirmAndCancel, true, VyoConfirmDialog::tr("OK"),
                            VyoConfirmDialog::tr("cancel"), true, QSize(420, 210));
    notice.exec();
    settings->setCurrentTeam(PersonalTeamId);
    announcePersonalTeam();
}

void TeamManager::announcePersonalTeam()
{
    emit BridgeConnector::getInstance()->signalCurrentTeamInfoChanged(
        PersonalTeamId, QString(), VyoEngine::CoreEngine::instance()->getShipCard());
}
