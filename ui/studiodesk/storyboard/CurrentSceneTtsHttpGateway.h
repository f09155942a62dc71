#pragma once

#include "studiodesk/storyboard/CurrentSceneTtsGateway.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

class QNetworkAccessManager;
class QNetworkRequest;
class TtsGatewayTestAccess;

// The speech service over HTTP: the voice list is one GET, a synthesis a task
// created by one POST and polled by more until it is finished, then the audio
// is downloaded from the address the task names. Owns every time-out, byte
// limit, retry and redirect of these exchanges and writes redacted trace lines;
// no line holds the token, the device, the text or an address.
//
// Addresses: the service base and every audio address or redirect target must
// pass ServiceAddress::isAllowed (https, or http to a loopback host); a
// redirect from https to http is refused. Service headers never go to the
// audio host.
class CurrentSceneTtsHttpGateway : public CurrentSceneTtsGateway
{
    Q_OBJECT

public:
    struct Configuration
    {
        // Called anew for every request; unset counts as empty.
        std::function<QString()> serviceBaseUrl;
        std::function<QByteArray()> accessToken;
        std::function<QByteArray()> device;
        std::function<QByteArray()> language;
        int voicesTimeoutMs = 10000;
        int createTimeoutMs = 10000;
        int loopTimeoutMs = 10000;
        int pollIntervalMs = 1000;       // wait before each poll; base of the retry back-off
        int synthesisTimeoutMs = 120000; // from the accepted create reply until the task is finished
        int downloadTimeoutMs = 60000;   // the whole download, redirects included
        int maximumRetries = 2;          // failing polls retried in a row
        int maximumRedirects = 3;
        qint64 maximumJsonResponseBytes = 1048576;
        qint64 maximumAudioResponseBytes = 20971520;
    };

    // A given network object is used, not owned; without one the gateway makes its own.
    explicit CurrentSceneTtsHttpGateway(const Configuration &configuration,
                                        QNetworkAccessManager *networkManager = nullptr, QObject *parent = nullptr);
    ~CurrentSceneTtsHttpGateway() override;


    void requestVoices(const QString &requestId) override;
    void synthesize(const CurrentSceneTtsSynthesisRequest &request) override;
    void cancel(const QString &requestId) override;

private:
    friend class ::TtsGatewayTestAccess;

    enum class Phase { Voices = 0, Creating = 1, WaitingToPoll = 2, Polling = 3, Downloading = 4 };

    struct PendingRequest
    {
        quint64 serial = 0;
        QString requestId;
        QString voiceId;
        QString text;
        QString taskId;
        Phase phase = Phase::Voices;
        QPointer<QNetworkReply> reply;
        QByteArray body;
        qint64 maximumResponseBytes = 0;
        QPointer<QTimer> phaseTimer;
        QPointer<QTimer> pollTimer;
        QPointer<QTimer> deadlineTimer;
        QElapsedTimer elapsed;
        QElapsedTimer phaseElapsed;
        QElapsedTimer downloadElapsed;
        int timeoutMs = 0;
        int pollCount = 0;
        int retryCount = 0;
        int redirectCount = 0;
        QList<CurrentSceneTtsSubtitle> subtitles;
    };

    PendingRequest *find(const QString &requestId) const;
    bool isCurrent(const QString &requestId, quint64 serial) const;
    bool registerRequest(std::unique_ptr<PendingRequest> record);
    std::unique_ptr<PendingRequest> take(const QString &requestId);
    QUrl buildServiceUrl(const QString &relativePath) const;
    bool applyRequestHeaders(QNetworkRequest *request, bool jsonBody) const;
    void attachReply(PendingRequest *record, QNetworkReply *reply, int timeoutMs, qint64 maximumBytes);
    void releaseReply(PendingRequest *record, bool abort);
    static void releaseTimer(QPointer<QTimer> *timer);
    QTimer *startTimer(int ms, std::function<void()> fired);
    bool prepareServiceRequest(PendingRequest *record, const QString &path, QNetworkRequest *request);
    void issueCreate(PendingRequest *record);
    void issueLoop(PendingRequest *record);
    void issueDownload(PendingRequest *record, const QUrl &address);
    void schedulePoll(PendingRequest *record, int delayMs);
    bool scheduleRetry(PendingRequest *record, const QString &reason);
    void handleReadyRead(const QString &requestId, QNetworkReply *reply);
    void handleMetaDataChanged(const QString &requestId, QNetworkReply *reply);
    void handleFinished(const QString &requestId, QNetworkReply *reply);
    void handleRedirect(PendingRequest *record, QNetworkReply *reply);
    void handleVoiceList(PendingRequest *record, const QJsonValue &data);
    void handleTaskReply(PendingRequest *record, const QJsonValue &data);
    void handlePhaseTimeout(const QString &requestId, QNetworkReply *reply);
    void handleSynthesisDeadline(const QString &requestId, quint64 serial);
    void handleNetworkManagerDestroyed();
    void completeSuccess(PendingRequest *record);
    void completeFailure(PendingRequest *record, const QString &errorCode, int serviceErrorCode = 0);
    void failImmediately(const QString &requestId, const QString &errorCode, int serviceErrorCode = 0);
    // Emits the stage; true when the same record is still pending afterwards.
    bool emitStage(PendingRequest *record, CurrentSceneTtsSynthesisStage stage);
    void traceFields(bool warning, const QString &event, const PendingRequest &record,
                     const QMap<QString, QVariant> &extra = {}) const;

    Configuration m_configuration;
    QPointer<QNetworkAccessManager> m_networkManager;
    std::map<QString, std::unique_ptr<PendingRequest>> m_pendingRequests;
    quint64 m_nextSerial = 0;
};
