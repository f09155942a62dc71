#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The live streaming platforms and the teams' live channels of the local
// service. Platforms come from <data>/liveplatforms.json ({"platforms":
// [...]}, the service's own answer format) when that file exists, else from
// a small built-in list. Channels are kept in <data>/livechannels.json
// ({"channels": [...]}, each with its "teamId"), written atomically; a
// channel may carry "authExpired": true to stand for a platform account
// whose authorisation ran out (switching it on is then refused).
class LiveChannelStore
{
public:
    enum class Outcome { Done, NotFound, Duplicate, AuthExpired, BadRequest, StoreFailed };

    explicit LiveChannelStore(const QString &dataDir);

    QJsonArray platforms() const;
    // The team's channels in creation order, in the answer's form.
    QJsonArray channels(const QString &teamId) const;
    // The detail asks by channel alone: teamId empty matches any team.
    Outcome channel(const QString &teamId, const QString &channelId, QJsonObject *channel) const;
    // {"name", "platformKey", "roomLink", "rtmp", "rtmpKey"}
    Outcome create(const QString &teamId, const QJsonObject &body, QString *channelId);
    // {"status": 0|1}, {"deleted": true}, or {"name", "roomLink", "rtmp", "rtmpKey"}
    Outcome modify(const QString &teamId, const QString &channelId, const QJsonObject &body);
    // The platform account of a platform of style 1 was authorised: the
    // team's channel of it comes back to life, or is added.
    Outcome authorise(const QString &teamId, const QString &platformKey, const QString &accountName);

private:
    QJsonArray readChannels() const;
    bool writeChannels(const QJsonArray &channels) const;
    QJsonObject authorisedChannel(const QString &teamId, const QJsonObject &platform,
                                  const QString &accountName) const;
    QJsonObject platformByKey(const QString &key) const;
    QJsonObject platformById(qlonglong id) const;
    QJsonObject answerForm(const QJsonObject &stored) const;
    int indexOf(const QJsonArray &channels, const QString &teamId, const QString &channelId) const;

    QString m_dataDir;
};
