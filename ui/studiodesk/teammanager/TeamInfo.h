#pragma once

#include <QJsonObject>
#include <QPixmap>
#include <QString>

// One team of the signed-in user as the team list reports it. The team id
// "0" stands for the personal account.
struct TeamInfo
{
    QString teamId;
    QString name;
    int shipCard = 0;   // passed on unchanged with the team to listeners of team changes
    int role = 0;
    QString logo;       // address of the team's logo picture
    QPixmap logoPixmap; // null until a download succeeds
    bool logoLoaded = false;

    // A missing key reads as an empty text or 0.
    static TeamInfo fromJson(const QJsonObject &entry)
    {
        TeamInfo team;
        team.teamId = entry.value(QStringLiteral("teamId")).toString();
        team.name = entry.value(QStringLiteral("name")).toString();
        team.shipCard = entry.value(QStringLiteral("shipCard")).toInt();
        team.role = entry.value(QStringLiteral("role")).toInt();
        team.logo = entry.value(QStringLiteral("logo")).toString();
        return team;
    }
};
