#pragma once

#include "LocalServiceProcess.h"
#include "TempHome.h"
#include "TestCertificates.h"

#include <QMap>
#include <QUrl>

#include <memory>

// The update host of a test: the local service with its https listener on
// 127.0.0.1 (a certificate of a test authority that the process trusts while
// this lives), files below its content folder, the updater's settings in a
// services file of the test's own, and the run arguments pointing at it.
class UpdateServer
{
public:
    UpdateServer();
    ~UpdateServer();

    bool start();
    QString failure() const;

    LocalServiceProcess &service() { return *m_service; }
    TestCertificates &certificates() { return m_certificates; }
    TempHome &home() { return m_home; }
    // https://127.0.0.1:<port>/content/<name>
    QString url(const QString &name) const;
    // Writes <data>/content/<name>.
    bool putContent(const QString &name, const QByteArray &data);
    // The [updater] keys of the services file, written at once.
    void setSettings(const QMap<QString, QString> &settings);
    // The requests that reached the service for a path, oldest first.
    QJsonArray requestsFor(const QString &path);

private:
    TempHome m_home;
    TestCertificates m_certificates;
    std::unique_ptr<TrustedAuthority> m_trusted;
    std::unique_ptr<LocalServiceProcess> m_service;
    QString m_servicesFile;
    QByteArray m_savedServicesFile;
};
