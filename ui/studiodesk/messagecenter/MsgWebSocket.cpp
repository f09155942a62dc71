/*
 * Keeps a web socket open to the service's push channel and turns pushed messages into
 * BridgeConnector signals. slot_onStarted starts the heartbeat timer and makes the first
 * connection; each tick then either sends a ping or, when the link is down or too many pings went
 * unanswered, closes the socket and connects again. m_bConnected and m_iPingCount carry the link's
 * state between the socket's slots and the timer. A refused connection asks for a new access
 * token, which the next attempt picks up.
 */
#include "MsgWebSocket.h"

#include "studiodesk/BridgeConnector.h"

#include "CoreEngine.h"
#include "LoginObject.h"
#include "VyoUtils.h"
#include "WebProxyHelper.h"
#include "msgTransManager.h"
#include "platform/ServiceAddress.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QTimer>
#include <QVariant>
#include <QWebSocket>

namespace {

// These numbers are compared with the "t", "s" and "a" fields of pushed messages, so they must
// match what the service sends.
enum PushType { NotificationChannel = 1 };
enum PushSubType { ConnectionInfo = 1, UnreadCount = 2, AccountEvent = 100 };
enum AccountAction { PasswordChanged = 1, DeviceSignedOut = 2 };

int intOf(const QJsonObject &object, const QString &key)
{
    // Going through QVariant also accepts a number sent as text, so "5" reads as 5; a missing or
    // unreadable value gives 0.
    return object.value(key).toVariant().toInt();
}

} // namespace

// The widget argument is not made the parent. A QObject without a parent can be moved to another
// thread, and the timer, being a child, would move along.
MsgWebSocket::MsgWebSocket(QWidget *)
    : QObject(nullptr)
{
    m_pTimer = new QTimer(this);
    m_pTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pTimer, &QTimer::timeout, this, &MsgWebSocket::slot_timeOut);
}

MsgWebSocket::~MsgWebSocket()
{
    m_pTimer->stop();
    // The socket is created without a parent, so nothing else deletes it.
    delete m_pWebSocket;
}

// Derives the push address from the service's base address, or returns an empty one that
// connectSever takes as "do not connect". Scheme, host and port carry over and the path is
// replaced: https on port 8443 becomes wss on port 8443 with the path "/co/".
QUrl MsgWebSocket::pushAddress(const QString &serviceBase)
{
    const QUrl base(serviceBase);
    QString why;
    if (!base.isValid() || base.host().isEmpty() || !ServiceAddress::isAllowed(base, &why))
        return QUrl();
    QUrl address;
    address.setScheme(base.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    address.setHost(base.host());
    // Without an explicit port this passes -1, which QUrl takes as the scheme's default.
    address.setPort(base.port());
    address.setPath(QStringLiteral("/co/"));
    return address;
}

void MsgWebSocket::slot_onStarted()
{
    qInfo() << "AAAAA---slot_onStarted";
    // Started here, not on the first success: a failed first attempt is
    // retried at the next tick.
    startHeartbeat();
    connectSever();
}

void MsgWebSocket::startHeartbeat()
{
    m_pTimer->stop();
    m_pTimer->start(m_iHeartbeatMs);
}

void MsgWebSocket::connectSever()
{
    // One socket serves all attempts, so these connections are made once; repeating them at each
    // reconnect would run the slots several times per event.
    if (!m_pWebSocket) {
        m_pWebSocket = new QWebSocket(QString(), QWebSocketProtocol::Version13, nullptr);
        connect(m_pWebSocket, &QWebSocket::connected, this, &MsgWebSocket::onConnected);
        connect(m_pWebSocket, &QWebSocket::disconnected, this, &MsgWebSocket::onDisConnected);
        connect(m_pWebSocket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
                &MsgWebSocket::onError);
    }
    const QUrl address = pushAddress(VyoUtils::getDomainUrl(false));
    qInfo() << "AAAAA--urlString:" << address.toString();
    // Pings left unanswered on the old link must not count against the new one.
    m_iPingCount = 0;
    if (address.isEmpty())
        return;
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Read at each attempt, so a token refreshed after a refusal is used at the next tick.
    request.setRawHeader("x-ocuvi-access-token",
                         VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken().toUtf8());
    request.setRawHeader("x-ocuvi-device", WebProxyHelper::getXVyoDeviceMapInfo().toUtf8());
    m_pWebSocket->open(request);
}

void MsgWebSocket::onConnected()
{
    qInfo() << "AAAAA---MsgWebSocket::onConnected";
    m_bConnected = true;
    m_bCanRefreshToken = true;
    // Connected here and removed in onDisConnected, so text is handled only while the link is up;
    // the unique connection keeps a message from being handled twice.
    connect(m_pWebSocket, &QWebSocket::textMessageReceived, this, &MsgWebSocket::onTextMessageReceived,
            Qt::UniqueConnection);
    // Restarted so that the first ping is a full interval away from the connection.
    startHeartbeat();
    // Only a link that had been lost before is announced as reconnected.
    if (m_bHasDisconnected)
        emit BridgeConnector::getInstance()->signalMsgWebSocketReconnected();
}

void MsgWebSocket::onDisConnected()
{
    qInfo() << "AAAAA---MsgWebSocket::onDisConnected";
    m_bConnected = false;
    m_bHasDisconnected = true;
    disconnect(m_pWebSocket, &QWebSocket::textMessageReceived, this, &MsgWebSocket::onTextMessageReceived);
}

void MsgWebSocket::onError(QAbstractSocket::SocketError error)
{
    qInfo() << "AAAAA---MsgWebSocket::onError:" << int(error);
    // A refusal is answered by renewing the access token, but once per successful connection: if
    // three ticks in a row are refused, only the first one asks.
    if (error != QAbstractSocket::ConnectionRefusedError || !m_bCanRefreshToken)
        return;
    m_bCanRefreshToken = false;
    emit msgTransManager::getInstance()->signal_startRefreshAccessTokenLogic();
}

// The heartbeat's answers are not logged: one line a message pushed, not
// one every half minute.
void MsgWebSocket::onTextMessageReceived(QString message)
{
    if (message != QLatin1String("pong"))
        qInfo() << "AAAAA--message:" << message.left(512);
    if (message == QLatin1String("pong")) {
        // A second answer to one ping must not buy the link extra silence.
        m_iPingCount = qMax(0, m_iPingCount - 1);
        return;
    }
    const QJsonObject pushed = QJsonDocument::fromJson(message.toUtf8()).object();
    const int type = intOf(pushed, QStringLiteral("t"));
    const int subType = intOf(pushed, QStringLiteral("s"));
    const int action = intOf(pushed, QStringLiteral("a"));
    const int number = intOf(pushed, QStringLiteral("no"));
    // Messages older than the last one seen are dropped, while an equal number passes: after 7, a
    // 6 is ignored and 7 or 8 is handled. The number is recorded before the type is checked, so
    // messages of other types advance it too.
    if (number < m_iCurrentMsgNO) {
        qInfo() << "AAAAA--m_iCurrentMsgNO:" << m_iCurrentMsgNO << "--this NO.:" << number;
        return;
    }
    m_iCurrentMsgNO = number;
    if (type != NotificationChannel)
        return;
    const QJsonObject content = pushed.value(QStringLiteral("c")).toObject();
    BridgeConnector *hub = BridgeConnector::getInstance();
    switch (subType) {
    case ConnectionInfo:
        if (content.contains(QStringLiteral("connectId")))
            m_strConnectId = content.value(QStringLiteral("connectId")).toString();
        break;
    case UnreadCount:
        // Without "total" the last count stays; reading it anyway would report 0 unread.
        if (content.contains(QStringLiteral("total")))
            emit hub->signalUpdateUnreadMsgCount(intOf(content, QStringLiteral("total")));
        break;
    case AccountEvent:
        if (action == PasswordChanged)
            emit hub->signalLoginInvalidForModifyPassword();
        else if (action == DeviceSignedOut)
            emit hub->signalLoginInvalidForDeleteDevice();
        break;
    default:
        break;
    }
}

// Logged when the link is made again, not at every heartbeat.
void MsgWebSocket::slot_timeOut()
{
    // An attempt still under way at the next tick also counts as not connected: it is closed and
    // begun again.
    if (!m_bConnected || m_iPingCount >= MaxUnansweredPings) {
        qInfo() << "AAAAA--slot_timeOut:--m_bConnected:" << m_bConnected << "--m_iPingCount:" << m_iPingCount;
        if (m_pWebSocket)
            m_pWebSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        connectSever();
        return;
    }
    sendPing();
}

void MsgWebSocket::sendPing()
{
    if (m_pWebSocket)
        m_pWebSocket->sendTextMessage(QStringLiteral("ping"));
    // Raised with each ping and lowered by each "pong", so on a healthy link it moves between 0
    // and 1, and silence makes it grow until slot_timeOut reconnects.
    ++m_iPingCount;
}
