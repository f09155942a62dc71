#pragma once

#include <QString>

#include <utility>

// A saved IP camera. The address may carry user and password; with the
// account and password it stays in the camera store and is never logged.
struct WebCamInfo
{
    WebCamInfo() = default;
    WebCamInfo(QString cameraId, QString title, QString address = QString(), QString user = QString(),
               QString secret = QString())
        : id(std::move(cameraId))
        , name(std::move(title))
        , url(std::move(address))
        , account(std::move(user))
        , password(std::move(secret))
    {
    }

    QString id;
    QString name;
    QString url;
    QString account;
    QString password;
};
