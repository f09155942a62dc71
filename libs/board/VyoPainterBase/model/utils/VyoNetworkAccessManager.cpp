/*
 * Gives the board's downloads a composed User-Agent, a disk cache and a log of certificate errors.
 * Each request passes through createRequest, which builds the agent from the request's own header
 * and from text parts cached on first use. Certificate errors come in through the signal connected
 * in the constructor and go on as plain codes.
 */
#include "VyoNetworkAccessManager.h"

#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QVersionNumber>
#include <QtDebug>

namespace VyoPainterBase {

namespace {

QString stackPart()
{
    // Minor and patch take one byte each below the major number: version 1.2.3 gives 65536 + 512 +
    // 3 = 66051, so the part reads "QT/66051".
    static const QString part = [] {
        const QVersionNumber version = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
        const int packed = (version.majorVersion() << 16) | (version.minorVersion() << 8) | version.microVersion();
        return QStringLiteral("%1%2%3").arg(QStringLiteral("QT"), QStringLiteral("/")).arg(packed);
    }();
    return part;
}

QString applicationPart()
{
    // Built on the first call and then kept, so the application's name and version must be set
    // before the first request.
    static const QString part =
        QStringLiteral("%1/%2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    return part;
}

} // namespace

VyoNetworkAccessManager::VyoNetworkAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
    , m_cache(new QNetworkDiskCache(this))
{
    m_cache->setCacheDirectory(cacheFolder());
    m_cache->setMaximumCacheSize(kCacheBytes);
    setCache(m_cache);
    // Redirect replies reach the caller unfollowed, which lets it check each target and count the
    // hops. The default policy differs between Qt 5 and Qt 6.
    setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    connect(this, &QNetworkAccessManager::sslErrors, this, &VyoNetworkAccessManager::copeSslErrors);
}

QString VyoNetworkAccessManager::cacheFolder()
{
    return UserFolders::cacheDir() + QStringLiteral("/board-network");
}

QString VyoNetworkAccessManager::defaultAgent()
{
    static const QString agent = QStringLiteral("%1 %2").arg(stackPart(), applicationPart());
    return agent;
}

QString VyoNetworkAccessManager::composeUserAgent(const QString &agent)
{
    if (agent.isEmpty())
        return defaultAgent();
    // An agent that already names the application gets the Qt part in front of that name instead
    // of the name twice: "Foo App/1" becomes "Foo QT/66051 App/1", while plain "Foo" becomes "Foo
    // App/1".
    if (agent.contains(applicationPart())) {
        QString replaced = agent;
        return replaced.replace(applicationPart(), defaultAgent());
    }
    return agent + QLatin1Char(' ') + applicationPart();
}

QNetworkReply *VyoNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                      QIODevice *outgoingData)
{
    const QString agent = composeUserAgent(request.header(QNetworkRequest::UserAgentHeader).toString())
        + QStringLiteral(" QNAM/%1").arg(QString::fromLatin1(qVersion()));
    // The request is const, so the agent is set on a copy, which keeps the other headers and the
    // cache attributes.
    QNetworkRequest copy(request);
    copy.setHeader(QNetworkRequest::UserAgentHeader, agent);
    qInfo() << "requst url: " << request.url().toString();
    return QNetworkAccessManager::createRequest(op, copy, outgoingData);
}

// Only reports: the reply is not told to ignore the errors, so Qt ends it with a failed handshake.
void VyoNetworkAccessManager::copeSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    Q_UNUSED(reply)
    QSet<int> codes;
    // Several certificates of a chain can raise the same error; the set keeps each code once, in
    // no fixed order.
    for (const QSslError &error : errors)
        codes.insert(int(error.error()));
    qWarning() << "contains unexpected ssl errors";
    QString text = QStringLiteral("SslError: ");
    for (int code : qAsConst(codes))
        text += QStringLiteral("%1  %2").arg(code).arg(QSslError(QSslError::SslError(code)).errorString());
    qInfo().noquote() << text;
    emit signalSslErrors(codes.values());
    qInfo() << "VyoNetworkAccessManager::copeSslErrors" << "end";
}

} // namespace VyoPainterBase
