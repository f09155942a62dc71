#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <memory>

class ProgramRunner;
class QNetworkAccessManager;

// The local web service (ocuvi-localservice) for a test: started with
// --test-control on a free loopback port over the given data folder, ended
// by the destructor. The helpers block on a local event loop.
class LocalServiceProcess
{
public:
    struct Reply
    {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0;          // HTTP status; 0 when none arrived
        QString errorText;
        QByteArray body;
        QJsonObject json() const; // the body as an object (empty when not JSON)
    };

    explicit LocalServiceProcess(const QString &dataDir);
    ~LocalServiceProcess();
    LocalServiceProcess(const LocalServiceProcess &) = delete;
    LocalServiceProcess &operator=(const LocalServiceProcess &) = delete;

    // Creates or resets an account (runs the program with --add-account). A
    // running service notices the changed file by itself.
    bool addAccount(const QString &email, const QString &password);

    // An https listener beside the plain one, with PEM files (before start).
    void setTls(const QString &certificateFile, const QString &keyFile);
    bool start();   // false when no port was announced in time (see output())
    void stop();
    quint16 port() const;
    QUrl baseUrl() const;   // http://127.0.0.1:<port>
    quint16 tlsPort() const;
    QUrl tlsBaseUrl() const;   // https://127.0.0.1:<tls port>
    QString dataDir() const;
    QString output() const;
    // Waits until the running service printed a line holding text.
    bool waitForOutput(const QString &text, int timeoutMs);
    qint64 processId() const;   // 0 when not running

    Reply get(const QString &pathAndQuery);
    Reply post(const QString &path, const QByteArray &body);
    // A request of a signed-in user: with the access token's header.
    Reply postSignedIn(const QString &accessToken, const QString &path, const QByteArray &body);

    // The next `times` requests to `path` get this answer (0: until reset).
    bool script(const QString &path, int status, const QByteArray &body = QByteArray(), int delayMs = 0,
                int times = 1, bool drop = false, const QByteArray &contentType = QByteArray());
    // A script order as the test control reads it, for the forms the call
    // above lacks: "headers", "bodyBase64", "noContentLength".
    bool script(const QJsonObject &order);
    // A page of the service's own origin: `html` at `path` until reset.
    bool servePage(const QString &path, const QByteArray &html);
    bool reset();   // clears the scripts and the request record
    QJsonArray requests();
    // For a failure message: the last request with its outcome, whether the
    // service still runs, and what it printed.
    QString lastRequestReport();

private:
    Reply send(const QByteArray &verb, const QString &pathAndQuery, const QByteArray &body,
               const QString &accessToken = QString());

    QString m_dataDir;
    std::unique_ptr<ProgramRunner> m_runner;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QString m_pastOutput;
    quint16 m_port = 0;
    QString m_tlsCertificate;
    QString m_tlsKey;
    quint16 m_tlsPort = 0;
    QString m_lastRequest;
};
