#pragma once

#include "EventDsn.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// Posts event files to the store address and removes each one the server
// accepted (2xx). Anything else leaves the file for the next start. Requests
// are asynchronous; the object's thread needs a running event loop.
class EventSender : public QObject
{
    Q_OBJECT
public:
    explicit EventSender(const EventDsn &dsn);
    ~EventSender() override;

    void send(const QString &path);
    // Gives the requests in flight up to timeoutMs, then abandons the rest; their
    // files stay. Ends the sender's use of the network.
    void drain(int timeoutMs);

private:
    void onFinished(QNetworkReply *reply);

    EventDsn m_dsn;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QHash<QNetworkReply *, QString> m_inFlight;
    bool m_drained = false;
};
