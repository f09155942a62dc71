#pragma once

#include <QString>

// Where usage events go: the collector of the services file ([services]
// "analytics") and the project that "VYOServerProxy.ini" selects.
class SaCollector
{
public:
    // "VYOServerProxy.ini" of the application folder when it is there, else
    // the one of the application-data folder.
    static QString proxySettingsPath(const QString &appDir, const QString &dataDir);
    // "production" when "LB_SERVER" is missing or blank, "default" otherwise.
    static QString project(const QString &proxySettingsPath);
    // <collector>/sa?project=<project>; empty when no collector is configured.
    static QString collectorUrl(const QString &project);
};
