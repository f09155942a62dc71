#pragma once

#include "LocalServiceProcess.h"
#include "StudioTestHome.h"

#include "CoreEngine.h"
#include "LoginObject.h"
#include "SettingsDataManager.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <memory>

// The local web service for the live streaming tests: started on a loopback
// port over its own folder, an account signed in (its access token in the
// session), the studio pointed at it and a team of the account chosen.
// Everything is undone by the destructor.
class LiveServiceFixture
{
public:
    static constexpr const char *Team = "team-live";

    explicit LiveServiceFixture(const QString &folder)
        : m_service(std::make_unique<LocalServiceProcess>(folder))
    {
        QDir(folder).removeRecursively();
        if (!m_service->addAccount(QStringLiteral("presenter@localhost"), QStringLiteral("live pass 1"))
            || !m_service->start())
            return;
        const LocalServiceProcess::Reply reply = m_service->post(
            QStringLiteral("/api/v1/account/login"),
            "{\"account\":\"presenter@localhost\",\"password\":\"live pass 1\"}");
        const QJsonObject data = reply.json().value(QStringLiteral("data")).toObject();
        m_accessToken = data.value(QStringLiteral("accessToken")).toString();
        m_userId = data.value(QStringLiteral("userId")).toVariant().toULongLong();
        VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(
            m_accessToken, data.value(QStringLiteral("refreshToken")).toString(), QString(), QDateTime());
        writeTeams(QJsonArray{QJsonObject{{QStringLiteral("teamId"), QLatin1String(Team)},
                                          {QStringLiteral("name"), QStringLiteral("Live team")},
                                          {QStringLiteral("members"), QJsonArray{double(m_userId)}}}});
        m_savedBase = qgetenv("OCUVI_SERVICE_BASE_URL");
        qputenv("OCUVI_SERVICE_BASE_URL", m_service->baseUrl().toString().toUtf8());
        SettingsDataManager::Instance()->setCurrentTeam(QLatin1String(Team));
    }

    ~LiveServiceFixture()
    {
        VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
        if (m_savedBase.isEmpty())
            qunsetenv("OCUVI_SERVICE_BASE_URL");
        else
            qputenv("OCUVI_SERVICE_BASE_URL", m_savedBase);
        m_service->stop();
    }

    // A custom channel of the team as the service stores it.
    static QJsonObject storedChannel(const QString &id, const QString &rtmp, const QString &rtmpKey, bool on)
    {
        return {{QStringLiteral("channelId"), id},
                {QStringLiteral("name"), QStringLiteral("Channel ") + id},
                {QStringLiteral("rtmp"), rtmp},
                {QStringLiteral("rtmpKey"), rtmpKey},
                {QStringLiteral("status"), on ? 1 : 0},
                {QStringLiteral("platformId"), 1.0}};
    }

    bool isReady() const { return !m_accessToken.isEmpty(); }
    QString accessToken() const { return m_accessToken; }
    quint64 userId() const { return m_userId; }
    LocalServiceProcess &service() { return *m_service; }

    // The team's channels as the service keeps them.
    bool writeChannels(const QJsonArray &channels, const QString &teamId = QLatin1String(Team))
    {
        QJsonArray stored;
        for (const QJsonValue &value : channels) {
            QJsonObject channel = value.toObject();
            channel.insert(QStringLiteral("teamId"), teamId);
            stored.append(channel);
        }
        QSaveFile file(m_service->dataDir() + QStringLiteral("/livechannels.json"));
        return file.open(QIODevice::WriteOnly)
               && file.write(QJsonDocument(QJsonObject{{QStringLiteral("channels"), stored}}).toJson()) > 0
               && file.commit();
    }

    // The teams of the service, as teams.json holds them.
    bool writeTeams(const QJsonArray &teams)
    {
        QSaveFile file(m_service->dataDir() + QStringLiteral("/teams.json"));
        return file.open(QIODevice::WriteOnly)
               && file.write(QJsonDocument(QJsonObject{{QStringLiteral("teams"), teams}}).toJson()) > 0
               && file.commit();
    }

    QJsonArray storedChannels()
    {
        QFile file(m_service->dataDir() + QStringLiteral("/livechannels.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonArray();
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("channels")).toArray();
    }

    // The requests the service saw on path (the query left out).
    QJsonArray requestsTo(const QString &pathPrefix)
    {
        QJsonArray matching;
        for (const QJsonValue &request : m_service->requests()) {
            if (request.toObject().value(QStringLiteral("path")).toString().startsWith(pathPrefix))
                matching.append(request);
        }
        return matching;
    }

private:
    std::unique_ptr<LocalServiceProcess> m_service;
    QString m_accessToken;
    quint64 m_userId = 0;
    QByteArray m_savedBase;
};
