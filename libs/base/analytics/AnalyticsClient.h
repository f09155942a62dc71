#pragma once

#include "StagingFile.h"

#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The usage-analytics client: events are queued, kept in a staging file until
// the collector has accepted them, and sent in one JSON array per flush.
//
// Every public operation may be called from any thread. Sending happens on the
// thread the client lives on, which must run an event loop; flush() only
// starts it there and never waits for the network. Before a successful
// initialise() every operation does nothing.
class AnalyticsClient : public QObject
{
    Q_OBJECT

public:
    explicit AnalyticsClient(QObject *parent = nullptr);
    ~AnalyticsClient() override;

    // collectorUrl: https, or http to a loopback host; empty or refused means
    // events are staged but never sent. False (and nothing changes) for an
    // empty staging path or distinct id, a distinct id over 255 characters, a
    // maxStaged below 1, or a second call.
    bool initialise(const QString &stagingPath, const QString &collectorUrl, const QString &distinctId,
                    bool isLoginId, int maxStaged);
    void setConsoleLog(bool enabled);
    void setStaging(bool enabled);
    // Merged into the properties every later event carries; the event's own
    // properties win over them.
    void registerSuperProperties(const QJsonObject &properties);
    // Event names are identifiers of at most 100 characters ([A-Za-z_$] first,
    // then also digits); others are dropped with a warning.
    void track(const QString &event, const QJsonObject &properties);
    void login(const QString &userId);
    // Starts sending the oldest staged events; true when a send was started.
    // False when not initialised, without a usable collector, with nothing
    // staged or while a send is still open.
    bool flush();

    int stagedCount() const;

signals:
    // After each send started by flush(): whether the collector accepted it.
    void flushFinished(bool accepted);

private:
    QByteArray recordLine(const QString &event, const QJsonObject &properties) const;
    void send(const QByteArray &body, int count, qint64 lastSerial);
    void sendFinished(QNetworkReply *reply, int count, qint64 lastSerial);

    mutable QMutex m_mutex;
    bool m_initialised = false;
    bool m_consoleLog = false;
    bool m_sending = false;
    QUrl m_collector;
    QString m_distinctId;
    QString m_loginId;
    QJsonObject m_superProperties;
    StagingFile m_staging;
    QNetworkAccessManager *m_network = nullptr;
};
