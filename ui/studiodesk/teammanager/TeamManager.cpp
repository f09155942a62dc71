#include "TeamManager.h"

#include "studiodesk/BridgeConnector.h"

#include "CommonWebProxy.h"
#include "CoreEngine.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "VyoServicesConfig.h"
#include "VyoUtils.h"
#include "WebProxyEngine.h"
#include "platform/ServiceAddress.h"
#include "vyocommonlib/vyocommonlib.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>

#include <mutex>

namespace {

const int kTeamListPageSize = 100;
const int kDefaultMaxPageSize = 1000;
const qint64 kDefaultMaxLogoPixels = 4096LL * 4096;
const char kTeamListPath[] = "/api/v1/team/list";
const char kTeamConfigPath[] = "/api/v1/team/config";
const QString kTokenPlaceholder = QStringLiteral("{ctoken}");

QJsonObject dataOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object().value(QStringLiteral("data")).toObject();
}

qint64 configNumber(const QString &key, qint64 fallback)
{
    bool ok = false;
    const qint64 value =
        SettingsDataManager::Instance()->getConfigValue(key, QString::number(fallback)).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

QString encodedTeamId()
{
    return QString::fromLatin1(QUrl::toPercentEncoding(SettingsDataManager::Instance()->getCurrentTeamId()));
}

} // namespace

const QString TeamManager::PersonalTeamId = QStringLiteral("0");
const QString TeamManager::MaxPageSizeKey = QStringLiteral("team/maxPageSize");
const QString TeamManager::MaxLogoPixelsKey = QStringLiteral("team/maxLogoPixels");

QPixmap TeamManager::decodeLogo(const QByteArray &bytes)
{
    return QPixmap::fromImage(
        vyocommonlib::readBoundedImage(bytes, configNumber(MaxLogoPixelsKey, kDefaultMaxLogoPixels)));
}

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
    initTeamListProxy();
    initLogoDownloader();
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalNeedSwitchToPersonalVersion, this,
            &TeamManager::slotSwitchToPersonalVersion);
}

void TeamManager::initTeamListProxy()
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
}

void TeamManager::initLogoDownloader()
{
    m_pLogoDownloader = VyoEngine::WebProxyEngine::createInstance(this);
    m_pLogoDownloader->setExecutedInThread(true);
    connect(m_pLogoDownloader, &VyoEngine::WebProxyEngine::signalDownloadFinished, this,
            &TeamManager::slotDownloadFinished);
    connect(m_pLogoDownloader, &VyoEngine::WebProxyEngine::signalDownloadFailed, this,
            &TeamManager::slotDownloadFailed);
}

void TeamManager::requestTeamList(int pageSize)
{
    qInfo() << "request team list :" << pageSize;
    if (m_bRequesting) {
        qInfo() << "it is requesting team list, please wait result";
        return;
    }
    m_bRequesting = true;
    m_bReRequested = false;
    sendTeamListRequest(pageSize > 0 ? pageSize : kTeamListPageSize);
}

// The page is always the first; a larger team count asks again for all.
void TeamManager::sendTeamListRequest(int pageSize)
{
    m_iRequestedPageSize = pageSize;
    const QString address = QStringLiteral("%1%2?page=%3&pagesize=%4")
                                .arg(VyoUtils::getDomainUrl(false), QLatin1String(kTeamListPath))
                                .arg(1)
                                .arg(pageSize);
    m_pListProxy->sendRequest(address, QString());
}

// Answer bodies are the web service's own data and are not logged: they
// name the user's teams.
void TeamManager::slotRequestTeamListSucess(QByteArray bytes)
{
    m_teamList.clear();
    m_iLogoIndex = -1;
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
    // Once per refresh and capped: a huge or changing total must not ask for
    // a giant page or loop.
    if (total > kTeamListPageSize && total != m_iRequestedPageSize && !m_bReRequested) {
        qInfo() << "oops, the team count is : " << total;
        m_bReRequested = true;
        sendTeamListRequest(int(qMin<qint64>(total, configNumber(MaxPageSizeKey, kDefaultMaxPageSize))));
        return;
    }
    parseTeamInfo(bytes);
    if (m_teamList.isEmpty()) {
        qInfo() << "TTTTT===team list count process over";
        finishRefresh(true);
        return;
    }
    downloadLogoAt(0);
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
    // An entry without an id could be picked and read as the personal account.
    int skipped = 0;
    QSet<QString> seen;
    for (const QJsonValue &entry : list) {
        const TeamInfo team = TeamInfo::fromJson(entry.toObject());
        if (team.teamId.isEmpty() || seen.contains(team.teamId)) {
            ++skipped;
            continue;
        }
        seen.insert(team.teamId);
        m_teamList.append(team);
    }
    if (skipped > 0)
        qInfo() << "team entries without an id or listed twice skipped:" << skipped;
}

void TeamManager::downloadLogoAt(int index)
{
    m_iLogoIndex = index;
    m_pLogoDownloader->downloadFile(m_teamList.at(index).logo, QString());
}

void TeamManager::slotDownloadFinished(QByteArray bytes)
{
    if (m_iLogoIndex < 0 || m_iLogoIndex >= m_teamList.size())
        return;
    TeamInfo &team = m_teamList[m_iLogoIndex];
    team.logoPixmap = decodeLogo(bytes);
    team.logoLoaded = !team.logoPixmap.isNull();
    nextLogoOrEnd("TTTTT===team list count process over3");
}

void TeamManager::slotDownloadFailed()
{
    if (m_iLogoIndex < 0 || m_iLogoIndex >= m_teamList.size())
        return;
    nextLogoOrEnd("TTTTT===team list count process over2");
}

void TeamManager::nextLogoOrEnd(const char *endLine)
{
    if (m_iLogoIndex < m_teamList.size() - 1) {
        downloadLogoAt(m_iLogoIndex + 1);
        return;
    }
    m_iLogoIndex = -1;
    qInfo() << endLine;
    finishRefresh(true);
}

void TeamManager::finishRefresh(bool listed)
{
    m_bRequesting = false;
    m_bLastListed = listed;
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

void TeamManager::resetToPersonalSpaceOnce()
{
    if (!m_bFirstResetPending)
        return;
    m_bFirstResetPending = false;
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setCurrentTeam(PersonalTeamId);
    settings->setCurrentTeamName(QString());
    announcePersonalTeam();
}

int TeamManager::getCurrentShipCard() const
{
    const QString current = SettingsDataManager::Instance()->getCurrentTeamId();
    if (current.isEmpty() || current == PersonalTeamId)
        return VyoEngine::CoreEngine::instance()->getShipCard();
    for (const TeamInfo &team : m_teamList) {
        if (team.teamId == current)
            return team.shipCard;
    }
    return 0;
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

void TeamManager::requestTeamConfig()
{
    auto *proxy = new CommonWebProxy(this);
    proxy->needRetryAfterTokenRefreshed();
    connect(proxy, &CommonWebProxy::signalCommonRequestFailed, this,
            [](bool) { qInfo() << "request team config failed"; });
    connect(proxy, &CommonWebProxy::signalServerReturnError, this,
            [](int code) { qInfo() << "request team config refused, code:" << code; });
    connect(proxy, &CommonWebProxy::signalCommonRequestSucced, this, &TeamManager::slotRequestTeamConfigSucc);
    connect(proxy, &CommonWebProxy::signalGetLanguage, this, [](QString &language) {
        const QString stored = SettingsDataManager::Instance()->getLanguage();
        language = stored == QLatin1String("zh") || stored == QLatin1String("zh-tw") ? QStringLiteral("zh")
                                                                                        : QStringLiteral("en");
    }, Qt::DirectConnection);
    proxy->sendGetRequest(VyoUtils::getDomainUrl(false) + QLatin1String(kTeamConfigPath));
}

void TeamManager::slotRequestTeamConfigSucc(QByteArray bytes)
{
    const QJsonObject data = dataOf(bytes);
    if (data.isEmpty() || !data.contains(QStringLiteral("v")))
        return;
    const int v = data.value(QStringLiteral("v")).toInt(-1);
    if (v != 0 && v != 1)
        return;
    const QString first =
        tr("Enhance your team's creative efficiency, precipitate and protect your team's video assets. "
           "Centralized permissions. ");
    const QString second =
        v == 0 ? tr("Apply to join the internal test, more benefits waiting for you!") : tr("Create a workspace and starting now!");
    VyoConfirmDialog dialog(VyoUtils::liveTopLevelWidget(SettingsDataManager::Instance()->getMainWndPtr()),
                            tr("Ocuvi For Team"), first + QLatin1Char('\n') + second,
                            VyoConfirmDialog::ConfirmAndCancel, true,
                            v == 0 ? tr("Apply Now") : tr("Create workspace"), VyoConfirmDialog::tr("cancel"), true,
                            QSize(420, 210));
    if (dialog.exec() != VyoConfirmDialog::ExecConfirm)
        return;
    if (v == 0)
        emit BridgeConnector::getInstance()->signalOpenUrlInBrowser(data.value(QStringLiteral("betaUrl")).toString());
    else
        openNewWorkspacePage();
}

void TeamManager::openTeamSettingPage()
{
    const QString page = QStringLiteral("%1/team/setting?teamid=%2&ctoken=")
                             .arg(VyoUtils::getOcuviOfficialDomain(), encodedTeamId());
    openWithToken([page](const QString &token) { return page + token; });
}

void TeamManager::openInvitePage()
{
    const QString page = QStringLiteral("%1/team/setting?teamid=%2&invite=1&ctoken=%3&tabid=1")
                             .arg(VyoUtils::getOcuviOfficialDomain(), encodedTeamId());
    openWithToken([page](const QString &token) { return page.arg(token); });
}

void TeamManager::openNewWorkspacePage()
{
    const QString page = QStringLiteral("%1/account/video?teamid=%2&ctoken=")
                             .arg(VyoUtils::getOcuviOfficialDomain(), encodedTeamId());
    openWithToken([page](const QString &token) { return page + token + QStringLiteral("&newteam=1"); });
}

void TeamManager::openWebPageWithCToken(const QString &url, const QString &logText)
{
    openWithToken([url](const QString &token) { return QString(url).replace(kTokenPlaceholder, token); }, logText);
}

// The token signs the user in on the page: it goes only to the configured
// web site and never into a log line. A failed answer opens nothing.
void TeamManager::openWithToken(std::function<QString(const QString &)> pageFor, const QString &logText)
{
    const QString probe = pageFor(QString());
    if (!isSiteAddress(probe)) {
        qInfo() << "team page refused: not on the web site:" << QUrl(probe).scheme() << QUrl(probe).host();
        return;
    }
    VyoEngine::WebProxyEngine *engine = VyoEngine::WebProxyEngine::createInstance(this);
    connect(engine, &VyoEngine::WebProxyEngine::signalFinishedGetCToken, this,
            [engine, pageFor, probe, logText](int networkError, int returnCode, const QString &errorText,
                                              const QString &token) {
                engine->deleteLater();
                if (networkError != 0 || returnCode != 0 || token.isEmpty()) {
                    qInfo() << "team page not opened: no client token:" << networkError << returnCode << errorText;
                    return;
                }
                qInfo().noquote() << (logText.isEmpty() ? QStringLiteral("web page opened:") : logText) << probe;
                const QString encoded = QString::fromLatin1(token.toUtf8().toPercentEncoding());
                emit BridgeConnector::getInstance()->signalOpenUrlInBrowser(pageFor(encoded));
            });
    engine->requsetGetCToken();
}

bool TeamManager::isSiteAddress(const QString &url)
{
    const QUrl page(url);
    const QUrl site = VyoServicesConfig::load().siteUrl();
    return page.isValid() && !site.isEmpty() && ServiceAddress::isAllowed(page)
           && page.scheme() == site.scheme() && page.host().compare(site.host(), Qt::CaseInsensitive) == 0
           && page.port() == site.port();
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
