#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// Bodies of the avatar catalogue's two answers, as the web service sends them.
inline QByteArray avatarListAnswer(const QJsonArray &list)
{
    const QJsonObject data{{"pagination", QJsonObject{{"page", 1}, {"pagesize", 100}, {"total", list.size()}}},
                           {"list", list}};
    return QJsonDocument(QJsonObject{{"code", 0}, {"data", data}}).toJson();
}

inline QByteArray avatarInfoAnswer(const QString &id, const QString &model)
{
    const QJsonObject info{{"virtualId", id}, {"model", model}};
    return QJsonDocument(QJsonObject{{"code", 0}, {"data", QJsonObject{{"info", info}}}}).toJson();
}
