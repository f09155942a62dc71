#pragma once

#include "studiodesk/teammanager/TeamInfo.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class CommonWebProxy;
class TeamManagerTestAccess;

namespace VyoEngine {
class WebProxyEngine;
}

// The signed-in user's teams: one object for the process, made on first use
// and kept to its end. It asks the web service for the team list, keeps it
// as TeamInfo records with their logos (fetched one at a time) and tells its
// listeners once a refresh has ended. The current team itself lives in the
// settings (prefpanel); this manager sees that the user has one from sign-in
// on, switches to the personal account when the user is no longer a member
// of it, asks for the team configuration and opens the team's web pages
// with a one-time client token. Main thread only.
class TeamManager : public QObject
{
    Q_OBJECT

public:
    static const QString PersonalTeamId;   // "0"
    // Settings (SettingsDataManager::getConfigValue) with their defaults.
    static const QString MaxPageSizeKey;   // "team/maxPageSize", 1000
    static const QString MaxLogoPixelsKey; // "team/maxLogoPixels", 4096 x 4096

    static TeamManager *instance();
    // A logo picture, refused (null) when its header is unreadable or names
    // more pixels than MaxLogoPixelsKey allows.
    static QPixmap decodeLogo(const QByteArray &bytes);

    // Starts a refresh; pageSize 0 or less means 100. Refused while one runs.
    void requestTeamList(int pageSize);
    const QList<TeamInfo> &teamList() const { return m_teamList; }
    // The last refresh ended with a list from the service (not a failure).
    bool lastRefreshListed() const { return m_bLastListed; }
    // At sign-in: without a current team the user works in the personal
    // account at once; a stored team is checked against the team list when
    // it arrives. A failed list changes nothing.
    void adoptCurrentTeam();
    // The service says the user is not in the selected team: the personal
    // account becomes current. Only the first report of a run counts.
    void resetToPersonalSpaceOnce();
    // The membership value that goes with the current team: the account's
    // own for the personal account, the listed team's otherwise (0 while the
    // team is not in the list).
    int getCurrentShipCard() const;

    // Asks for the team configuration; v 0 offers the beta, v 1 a new workspace.
    void requestTeamConfig();
    void openTeamSettingPage();
    void openInvitePage();
    void openNewWorkspacePage();
    // Opens url with every "{ctoken}" replaced by a fresh client token; only
    // an address on the configured web site gets one. The opened address is
    // logged after logText with the token left out.
    void openWebPageWithCToken(const QString &url, const QString &logText = QString());
    // On the configured web site (same scheme, host and port) and allowed as
    // a service address: https, plain http only to loopback.
    static bool isSiteAddress(const QString &url);

signals:
    // A refresh has ended: the list is complete with its logos, or the
    // refresh failed and the list is as the failure left it.
    void signalCanUpdateTeamList();

public slots:
    // The user is no longer a member of teamId: when it is the current team,
    // a notice says so and the personal account becomes current.
    void slotSwitchToPersonalVersion(QString teamId);
    void slotRequestTeamListSucess(QByteArray bytes);
    void slotDownloadFinished(QByteArray bytes);
    void slotDownloadFailed();
    void slotRequestTeamConfigSucc(QByteArray bytes);

private:
    friend class ::TeamManagerTestAccess;

    TeamManager();
    void initTeamListProxy();
    void initLogoDownloader();
    void sendTeamListRequest(int pageSize);
    void parseTeamInfo(const QByteArray &bytes);
    void downloadLogoAt(int index);
    void nextLogoOrEnd(const char *endLine);
    void finishRefresh(bool listed);
    void checkCurrentTeam();
    // Fetches a client token and opens what pageFor makes of the encoded token.
    void openWithToken(std::function<QString(const QString &encodedToken)> pageFor,
                       const QString &logText = QString());
    static void announcePersonalTeam();

    CommonWebProxy *m_pListProxy = nullptr;
    VyoEngine::WebProxyEngine *m_pLogoDownloader = nullptr;
    QList<TeamInfo> m_teamList;
    bool m_bRequesting = false;
    bool m_bLastListed = false;
    bool m_bReRequested = false;
    int m_iRequestedPageSize = 0;
    int m_iLogoIndex = -1;
    bool m_bCheckCurrentTeam = false;
    bool m_bFirstResetPending = true;
};
