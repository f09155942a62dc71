/*
 * Runs the local service as an update host and points the updater's settings and run arguments at
 * it. The constructor redirects the services file through the environment, start() brings up
 * trust, service and arguments in that order, and the destructor undoes the redirection.
 * Addresses, stored content and request lists need the service object, so they are for use after
 * start().
 */
#include "UpdateServer.h"

#include "ExtractArguments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

UpdateServer::UpdateServer()
    : m_servicesFile(m_home.configDir() + QStringLiteral("/services.ini")),
      m_savedServicesFile(qgetenv("OCUVI_SERVICES_FILE"))
{
    qputenv("OCUVI_SERVICES_FILE", m_servicesFile.toUtf8());
    setSettings({});
}

UpdateServer::~UpdateServer()
{
    m_service.reset();
    // An empty saved value counts as not set, so the variable is removed rather than left empty.
    if (m_savedServicesFile.isEmpty())
        qunsetenv("OCUVI_SERVICES_FILE");
    else
        qputenv("OCUVI_SERVICES_FILE", m_savedServicesFile);
}

bool UpdateServer::start()
{
    if (!m_home.isValid() || !m_certificates.made())
        return false;
    m_trusted = std::make_unique<TrustedAuthority>(m_certificates.authority());
    m_service = std::make_unique<LocalServiceProcess>(m_home.dataDir() + QStringLiteral("/localservice"));
    m_service->setTls(m_certificates.certificateFile(), m_certificates.keyFile());
    if (!m_service->start())
        return false;
    ExtractArguments::instance()->updateJsonUrl = url(QStringLiteral("update.json"));
    ExtractArguments::instance()->mainAppVersion = QStringLiteral("4.2.0");
    return true;
}

QString UpdateServer::failure() const
{
    // Before start() creates the service there is only the certificate output to give.
    return m_certificates.output() + (m_service ? m_service->output() : QString());
}

QString UpdateServer::url(const QString &name) const
{
    return m_service->tlsBaseUrl().toString() + QStringLiteral("/content/") + name;
}

bool UpdateServer::putContent(const QString &name, const QByteArray &data)
{
    const QString path = m_service->dataDir() + QStringLiteral("/content/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

void UpdateServer::setSettings(const QMap<QString, QString> &settings)
{
    QDir().mkpath(QFileInfo(m_servicesFile).absolutePath());
    QFile file(m_servicesFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // WriteOnly truncates, so a call replaces all earlier keys and sections; an empty map leaves
    // just the section header.
    file.write("[updater]\n");
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        file.write(it.key().toUtf8() + '=' + it.value().toUtf8() + '\n');
}

QJsonArray UpdateServer::requestsFor(const QString &path)
{
    QJsonArray matching;
    for (const QJsonValue &request : m_service->requests()) {
        if (request.toObject().value(QStringLiteral("path")).toString() == path)
            matching.append(request);
    }
    return matching;
}
