#pragma once

#include "HttpResponse.h"

#include <QFile>
#include <QObject>
#include <QTimer>

#include <memory>

class QTcpSocket;

// One client connection: reads a single request within the size limits,
// hands it to the handler and writes the answer, then closes
// ("Connection: close"). Deletes itself when the socket goes away. A request
// the stream handler takes a sink for has its body passed on as it arrives:
// the body cap is the sink's and the whole-request limit gives way to a
// limit on the time without any data.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxHeaderBytes = 64 * 1024;
    static constexpr qint64 MaxBodyBytes = 1024 * 1024;
    static constexpr int IdleTimeoutMs = 30000;
    static constexpr int LingerMs = 5000;
    static constexpr int StallTimeoutMs = 30000;
    static constexpr int PaceIntervalMs = 20;
    // A file body is read ahead of the socket by at most this much.
    static constexpr qint64 FileWindowBytes = 1024 * 1024;
    // How long a deferred answer is waited for.
    static constexpr int DeferredWaitMs = 120000;

    HttpConnection(QTcpSocket *socket, const HttpHandler &handler, const StreamHandler &streams,
                   QObject *parent = nullptr);
    ~HttpConnection() override;
    void setUpgradeHandler(const UpgradeHandler &upgrades) { m_upgrades = upgrades; }
    // True while no request has come whole: closing it loses no work.
    bool isIdle() const { return m_stage == Stage::Head && m_socket; }
    // Closes the connection at once to make room for another one.
    void dropIdle();

private:
    enum class Stage { Head, Body, Answered };

    void onReadyRead();
    bool takeHead();
    bool parseRequestLine(const QByteArray &line);
    bool parseHeaderLine(const QByteArray &line);
    bool applyContentLength();
    void finishRequest();
    void streamBody();
    void finishStream();
    void awaitDeferred(const std::shared_ptr<DeferredAnswer> &deferred);
    void deliver(const HttpResponse &response);
    bool openFileBody(const HttpResponse &response);
    void onBytesWritten();
    void pumpFile();
    qint64 pendingBytes() const;
    // The answer of a client that half-closed while it was being worked out.
    void deliverAfterClose(const HttpResponse &response);
    void closeWhenWritten();
    void closeWhenWrittenSoon();
    void reject(int status, int code, const QString &message);
    void log(const QString &outcome) const;

    QTcpSocket *m_socket;
    HttpHandler m_handler;
    StreamHandler m_streams;
    std::unique_ptr<BodySink> m_sink;
    UpgradeHandler m_upgrades;
    qint64 m_streamed = 0;
    qint64 m_readBudget = 0;
    QTimer m_paceTimer;
    QTimer m_idleTimer;
    QTimer m_lingerTimer;
    std::unique_ptr<QFile> m_file;
    qint64 m_fileRemaining = 0;
    QByteArray m_buffer;
    HttpRequest m_request;
    qint64 m_contentLength = 0;
    Stage m_stage = Stage::Head;
    bool m_halfClosed = false;
    // A copy of the socket's descriptor while a deferred answer is awaited:
    // Qt closes its own once it reads the end of a half-closed request.
    int m_answerDescriptor = -1;
};
