#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The teams of the local service, their spaces and the folder trees inside
// them, kept in <data>/teams.json ({"teams": [...]}; read for every request,
// so a test seeds it by writing the file). A team is {"teamId", "name",
// "members": [user ids], "spaces": [...]} and optionally "logo", "role" and
// "shipCard" as the team list reports them, and "inviteToken" and
// "endStamp" for the team's details; a space is {"spaceId", "logo",
// "name", "quotaBytes", "usedBytes", "folders"}; a folder is {"resourceId",
// "title", "folders"}, nested to any depth. Every account also has the
// personal team "0" with its space "0" unless the file gives it one.
class TeamStore
{
public:
    enum class Outcome { Done, NotMember, NoSpace };

    static constexpr qint64 PersonalQuotaBytes = 5LL * 1024 * 1024 * 1024;

    explicit TeamStore(const QString &dataDir);

    // The teams the user is a member of, in the file's order, the personal
    // team left out: at most pageSize of them in the answer's form
    // ({"teamId", "name", "logo", "role", "shipCard"}), and how many there are.
    QJsonArray teamsOf(quint64 userId, int pageSize, int *total) const;

    // The team's spaces in the answer's form (the stored keys without the
    // quota and usage).
    Outcome spaces(const QString &teamId, quint64 userId, QJsonArray *spaces) const;
    // The team's invitation token and the end of its term (ms since the
    // epoch; 0 for none).
    Outcome detail(const QString &teamId, quint64 userId, QString *inviteToken, qint64 *endStamp) const;
    // The file's "config" object ({"v", "betaUrl"}); v 1 (create a
    // workspace) and no address without one.
    QJsonObject config() const;

    // The bytes a space of the team holds (its stored usage and the objects
    // uploaded into it) and still takes.
    Outcome usage(const QString &teamId, const QString &spaceId, quint64 userId, qint64 storedBytes,
                  quint64 *usedBytes, qint64 *remainingBytes) const;

private:
    QJsonObject teamFor(const QString &teamId, quint64 userId) const;
    static QJsonObject personalTeam();

    QString m_dataDir;
};
