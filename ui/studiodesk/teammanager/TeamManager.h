#pragma once

#include "TeamInfo.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class CommonWebProxy;

// The signed-in user's teams: one object for the process, made on first use
// and kept to its end. It asks the web service for the team list, keeps it
// as TeamInfo records and tells its listeners when a refresh has ended. The
// current team itself lives in the settings (prefpanel); this manager sees
// that the user has one from sign-in on and switches to the personal
// account when the user is no longer a member of it. Main thread only.
class TeamManager : public QObject
{
    Q_OBJECT

public:
    static const QString PersonalTeamId;   // "0"

    static TeamManager *instance();

    // Starts a refresh; pageSize 0 or less means 100. Refused while one runs.
    void requestTeamList(int pageSize);
    const QList<TeamInfo> &teamList() const { return m_teamList; }
    bool isRequesting() const { return m_bRequesting; }
    // At sign-in: without a current team the user works in the personal
    // account at once; a stored team is checked against the team list when
    // it arrives. A failed list changes nothing.
    void adoptCurrentTeam();

signals:
    // A refresh has ended: the list is complete, or the refresh failed and
    // the list is as the failure left it.
    void signalCanUpdateTeamList();

public slots:
    // The user is no longer a member of teamId: when it is the current team,
    // a notice says so and the personal account becomes current.
    void slotSwitchToPersonalVersion(QString teamId);
    void slotRequestTeamListSucess(QByteArray bytes);

private:
    TeamManager();
    void sendTeamListRequest(int pageSize);
    void parseTeamInfo(const QByteArray &bytes);
    void finishRefresh(bool listed);
    void checkCurrentTeam();
    static void announcePersonalTeam();

    CommonWebProxy *m_pListProxy = nullptr;
    QList<TeamInfo> m_teamList;
    bool m_bRequesting = false;
    int m_iRequestedPageSize = 0;
    bool m_bCheckCurrentTeam = false;
};
