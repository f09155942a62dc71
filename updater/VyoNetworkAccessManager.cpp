/*
 * Network manager that checks and decorates requests before Qt sends them. Construction takes the
 * origin from the program's arguments and the optional extra authority from the settings, so the
 * arguments have to be in place first. Each request then passes through createRequest(), which
 * either hands it to the base class or answers it with a RefusedReply. Callers get a reply object
 * in both cases.
 */
#include "VyoNetworkAccessManager.h"

#include "ExtractArguments.h"
#include "RefusedReply.h"
#include "UpdateAddress.h"
#include "UpdaterSettings.h"
#include "UpdaterVersion.h"

#include <QDebug>
#include <QFile>

namespace {

// Checked against the file's size before reading, so an oversized file is never loaded; exactly
// 65536 bytes still pass.
constexpr qint64 kMaxAuthorityFileBytes = 64 * 1024;

QList<QSslCertificate> authoritiesOf(const QString &path)
{
    // No setting is the normal case and is not logged, unlike a file that cannot be used.
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxAuthorityFileBytes) {
        qDebug() << "trusted authority file unreadable:" << path;
        return {};
    }
    return QSslCertificate::fromData(file.readAll(), QSsl::Pem);
}

} // namespace

VyoNetworkAccessManager::VyoNetworkAccessManager(QObject *parent)
    : QNetworkAccessManager(parent),
      m_origin(UpdateAddress::originOf(QUrl(ExtractArguments::instance()->updateJsonUrl))),
      m_extraAuthorities(authoritiesOf(UpdaterSettings::load().trustedAuthorityFile))
{
    connect(this, &QNetworkAccessManager::sslErrors, this, &VyoNetworkAccessManager::copeSslErrors);
    if (!m_extraAuthorities.isEmpty()) {
        m_tls = QSslConfiguration::defaultConfiguration();
        // setCaCertificates() replaces the whole list, so the system's authorities have to be put
        // back beside the extra ones.
        m_tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + m_extraAuthorities);
    }
}

void VyoNetworkAccessManager::setAllowedOrigin(const QUrl &origin)
{
    m_origin = UpdateAddress::originOf(origin);
}

QUrl VyoNetworkAccessManager::allowedOrigin() const
{
    return m_origin;
}

QByteArray VyoNetworkAccessManager::userAgent(const QByteArray &own)
{
    // The suffix starts with a space that separates it from the caller's own agent. All three
    // values are filled in by one arg() call, so a '%' sequence inside the version argument is not
    // taken for a placeholder.
    return own + QStringLiteral(" QNAM/%1 Lumetra/%2 VyoUpdater/%3")
                     .arg(QLatin1String(UpdaterVersion::networkLayer), ExtractArguments::instance()->mainAppVersion,
                          QLatin1String(UpdaterVersion::program))
                     .toUtf8();
}

QNetworkReply *VyoNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest &request,
                                                      QIODevice *outgoingData)
{
    QNetworkRequest decorated(request);
    decorated.setHeader(QNetworkRequest::UserAgentHeader,
                        userAgent(request.header(QNetworkRequest::UserAgentHeader).toByteArray()));
    // Redirects are the callers' to judge, one by one.
    decorated.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // m_tls is filled only when there are extra authorities; otherwise the request keeps the
    // configuration it came with.
    if (!m_extraAuthorities.isEmpty())
        decorated.setSslConfiguration(m_tls);
    qDebug() << "request url: " << UpdateAddress::forLog(request.url());
    QString why;
    if (!UpdateAddress::isAllowed(request.url(), m_origin, &why)) {
        qDebug() << "request refused:" << why;
        return new RefusedReply(operation, decorated, QNetworkReply::ContentAccessDenied, why, this);
    }
    return QNetworkAccessManager::createRequest(operation, decorated, outgoingData);
}

// The errors stay in force: the handshake fails and the reply ends with the
// SSL error, which its user handles like any other network error.
void VyoNetworkAccessManager::copeSslErrors(QNetworkReply *, const QList<QSslError> &errors)
{
    // Only logs. Calling ignoreSslErrors() here would let the connection go on despite the errors.
    QString line = QStringLiteral("SslError: ");
    for (const QSslError &error : errors)
        line += QString::number(int(error.error())) + QStringLiteral("  ") + error.errorString();
    qDebug().noquote() << line;
}
