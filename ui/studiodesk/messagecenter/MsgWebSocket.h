#pragma once

#include <QAbstractSocket>
#include <QObject>
#include <QString>
#include <QUrl>

class QTimer;
class QWebSocket;
class QWidget;

// The client of the web service's message push channel "/co/": one
// websocket kept alive with a "ping" every 30 s (reopened after three
// unanswered ones or when found down), pushed unread counts and forced
// sign-outs turned into hub signals. It lives on a worker thread of the
// user menu: every slot runs there.
class MsgWebSocket : public QObject
{
    Q_OBJECT

public:
    static constexpr int HeartbeatMs = 30000;
    static constexpr int MaxUnansweredPings = 3;

    explicit MsgWebSocket(QWidget *ignored = nullptr);
    ~MsgWebSocket() override;

    // The push address for the web-service base: wss for https, ws for a
    // loopback http service; empty for any address the service rule refuses.
    static QUrl pushAddress(const QString &serviceBase);
    // Tests shorten the heartbeat; call before the thread starts.
    void setHeartbeatInterval(int ms) { m_iHeartbeatMs = ms; }

public slots:
    void slot_onStarted();

private slots:
    void onConnected();
    void onDisConnected();
    void onError(QAbstractSocket::SocketError error);
    void onTextMessageReceived(QString message);
    void slot_timeOut();

private:
    void connectSever();
    void sendPing();
    void startHeartbeat();

    QWebSocket *m_pWebSocket = nullptr;
    QTimer *m_pTimer = nullptr;
    int m_iHeartbeatMs = HeartbeatMs;
    int m_iPingCount = 0;
    bool m_bConnected = false;
    QString m_strConnectId;
    int m_iCurrentMsgNO = 0;
    bool m_bCanRefreshToken = true;
    bool m_bHasDisconnected = false;
};
