/*
 * Answers questions about teams by reading the teams file anew on each call, so nothing is cached
 * and a changed file shows in the next request. Most lookups go through teamFor, which finds the
 * team and checks membership in one step and falls back to a built-in personal team. An empty
 * object from it means no access, which the public methods report as NotMember. Output parameters
 * are filled only when the outcome is Done.
 */
#include "TeamStore.h"

#include <QFile>
#include <QJsonDocument>

namespace {

const QString kTeamsFile = QStringLiteral("teams.json");
const qint64 kTeamStoreMaxFileBytes = 4 * 1024 * 1024;
const QString kPersonalTeam = QStringLiteral("0");

QJsonObject storedFile(const QString &dataDir)
{
    QFile file(dataDir + QLatin1Char('/') + kTeamsFile);
    // A file that is missing, larger than 4 MiB or not a JSON object counts as empty. Users then
    // have no listed teams, but the personal team and the default configuration still work.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kTeamStoreMaxFileBytes)
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonArray storedTeams(const QString &dataDir)
{
    return storedFile(dataDir).value(QStringLiteral("teams")).toArray();
}

bool hasMember(const QJsonObject &team, quint64 userId)
{
    for (const QJsonValue &member : team.value(QStringLiteral("members")).toArray()) {
        // The conversion through a variant accepts an id written as a number or as a string of
        // digits. Any other entry reads as 0, so callers must not ask for user 0.
        if (member.toVariant().toULongLong() == userId)
            return true;
    }
    return false;
}

} // namespace

TeamStore::TeamStore(const QString &dataDir) : m_dataDir(dataDir)
{
}

QJsonArray TeamStore::teamsOf(quint64 userId, int pageSize, int *total) const
{
    QJsonArray list;
    *total = 0;
    for (const QJsonValue &value : storedTeams(m_dataDir)) {
        const QJsonObject team = value.toObject();
        const QString teamId = team.value(QStringLiteral("teamId")).toString();
        // The personal team is left out even when the file seeds it. Entries without an id are
        // skipped because a client could not ask for them.
        if (teamId.isEmpty() || teamId == kPersonalTeam || !hasMember(team, userId))
            continue;
        // Counted before the page limit is tested, and the loop goes on after the page is full, so
        // the total covers the teams that were cut off.
        ++*total;
        if (list.size() >= pageSize)
            continue;
        list.append(QJsonObject{{QStringLiteral("teamId"), teamId},
                                {QStringLiteral("name"), team.value(QStringLiteral("name")).toString()},
                                {QStringLiteral("logo"), team.value(QStringLiteral("logo")).toString()},
                                {QStringLiteral("role"), team.value(QStringLiteral("role")).toInt()},
                                {QStringLiteral("shipCard"), team.value(QStringLiteral("shipCard")).toInt()}});
    }
    return list;
}

// Has the same form as a team in the file, so spaces and usage treat it alike. It has no
// invitation token or end stamp, which detail reports as an empty string and 0.
QJsonObject TeamStore::personalTeam()
{
    // The studio names the personal space "0" before it has seen the tree.
    const QJsonObject space{{QStringLiteral("spaceId"), kPersonalTeam},
                            {QStringLiteral("logo"), QString()},
                            {QStringLiteral("name"), QStringLiteral("My space")},
                            {QStringLiteral("quotaBytes"), double(PersonalQuotaBytes)},
                            {QStringLiteral("usedBytes"), 0},
                            {QStringLiteral("folders"), QJsonArray()}};
    return {{QStringLiteral("teamId"), kPersonalTeam},
            {QStringLiteral("name"), QString()},
            {QStringLiteral("spaces"), QJsonArray{space}}};
}

// The personal team of a user may be seeded like any other team; without
// one the built-in personal space answers.
QJsonObject TeamStore::teamFor(const QString &teamId, quint64 userId) const
{
    for (const QJsonValue &value : storedTeams(m_dataDir)) {
        const QJsonObject team = value.toObject();
        // Both conditions are tested together, so the search goes on past a team with the right id
        // that lacks the user. The file can therefore hold several teams "0" for different users,
        // and a user in none of them still gets the built-in one.
        if (team.value(QStringLiteral("teamId")).toString() == teamId && hasMember(team, userId))
            return team;
    }
    return teamId == kPersonalTeam ? personalTeam() : QJsonObject();
}

TeamStore::Outcome TeamStore::spaces(const QString &teamId, quint64 userId, QJsonArray *spaces) const
{
    const QJsonObject team = teamFor(teamId, userId);
    if (team.isEmpty())
        return Outcome::NotMember;
    for (const QJsonValue &value : team.value(QStringLiteral("spaces")).toArray()) {
        // Works on a copy and removes just the two storage figures; any other stored key, the
        // folder tree included, reaches the client as written.
        QJsonObject space = value.toObject();
        space.remove(QStringLiteral("quotaBytes"));
        space.remove(QStringLiteral("usedBytes"));
        spaces->append(space);
    }
    return Outcome::Done;
}

TeamStore::Outcome TeamStore::detail(const QString &teamId, quint64 userId, QString *inviteToken,
                                     qint64 *endStamp) const
{
    const QJsonObject team = teamFor(teamId, userId);
    if (team.isEmpty())
        return Outcome::NotMember;
    *inviteToken = team.value(QStringLiteral("inviteToken")).toString();
    *endStamp = team.value(QStringLiteral("endStamp")).toVariant().toLongLong();
    return Outcome::Done;
}

QJsonObject TeamStore::config() const
{
    // The stored object replaces the default as a whole, with no merging: {"v": 2} in the file is
    // answered without "betaUrl".
    const QJsonValue stored = storedFile(m_dataDir).value(QStringLiteral("config"));
    if (stored.isObject())
        return stored.toObject();
    return {{QStringLiteral("v"), 1}, {QStringLiteral("betaUrl"), QString()}};
}

TeamStore::Outcome TeamStore::usage(const QString &teamId, const QString &spaceId, quint64 userId,
                                    qint64 storedBytes, quint64 *usedBytes, qint64 *remainingBytes) const
{
    const QJsonObject team = teamFor(teamId, userId);
    if (team.isEmpty())
        return Outcome::NotMember;
    for (const QJsonValue &value : team.value(QStringLiteral("spaces")).toArray()) {
        const QJsonObject space = value.toObject();
        if (space.value(QStringLiteral("spaceId")).toString() != spaceId)
            continue;
        // A space without a quota in the file has a quota of 0.
        const qint64 quota = space.value(QStringLiteral("quotaBytes")).toVariant().toLongLong();
        // Negative figures count as 0 on either side, so neither can lower the other. With a quota
        // of 1000, a stored usage of 300 and 200 uploaded bytes, used is 500 and 500 remain. The
        // remainder is signed and falls below zero once the space is over its quota.
        const qint64 used =
            qMax<qint64>(0, space.value(QStringLiteral("usedBytes")).toVariant().toLongLong()) + qMax<qint64>(0, storedBytes);
        *usedBytes = quint64(used);
        *remainingBytes = quota - used;
        return Outcome::Done;
    }
    // Reached only for a team the user is in, so the caller can tell a wrong space from a refused
    // team.
    return Outcome::NoSpace;
}
