#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The service's page for one authorised live channel, as the studio's
// editor shows it: the channel's title can be changed or the channel
// removed. The page makes the change on the service itself with the access
// token it was opened with, then tells the editor through Qt WebChannel
// ("widget".postMessage with {"type": "save" or "delete", "value":
// {"channelId", "title"}}).
class ClientLivePage
{
public:
    struct Params
    {
        QString accessToken;
        QString teamId;
        bool live = false;   // a channel in a push is not removed
    };

    // The HTML text.
    static QByteArray render(const QJsonObject &channel, const Params &params);

    // Qt WebChannel's own script, for the service's pages the studio shows.
    static QString bridgeScript();
    // A value for a script: JSON text that cannot close the script element.
    static QString scriptValue(const QString &text);
};
