#pragma once

#include "HttpRequest.h"
#include "HttpResponse.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <functional>

class QTcpSocket;

// The message push channel "/co/": websocket links of signed-in users. A
// link answers "ping" with "pong" and gets the frames test control pushes,
// numbered in one sequence for the whole service.
class PushLinks : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxLinks = 16;
    static constexpr int MaxFrameBytes = 64 * 1024;
    using UserOf = std::function<quint64(const QByteArray &accessToken)>;

    explicit PushLinks(const UserOf &userOf, QObject *parent = nullptr);

    // Takes a "/co/" upgrade request: a 101 answer for a known access token,
    // 401 (and the socket closed) otherwise. False for other paths.
    bool accept(const HttpRequest &head, QTcpSocket *socket);
    int linkCount() const { return m_links.size(); }

    // Test control: {"frame": text} pushes the text as it is; {"unread": n}
    // pushes an unread count, {"account": 1|2} a forced sign-out, both
    // numbered; {"silent": bool} stops or resumes the heartbeat answers;
    // {"close": true} drops every link.
    HttpResponse control(const HttpRequest &request);

private:
    struct Link
    {
        QByteArray buffer;
    };
    void onReadyRead(QTcpSocket *socket);
    void drop(QTcpSocket *socket);
    void pushText(const QByteArray &text);
    static void sendFrame(QTcpSocket *socket, int opcode, const QByteArray &payload);
    QByteArray numbered(int subType, const QJsonObject &content, int action);

    UserOf m_userOf;
    QHash<QTcpSocket *, Link> m_links;
    int m_lastNumber = 0;
    bool m_silent = false;
};
