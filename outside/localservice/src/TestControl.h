#pragma once

#include "HttpResponse.h"

#include <QHash>
#include <QJsonArray>

#include <optional>

// The "/_local/" routes, for tests only: scripted answers for a path
// (status, body, delay or a dropped connection), a record of the requests
// received, headers included, and the outcome of cloud-disk conversions.
class TestControl
{
public:
    static constexpr int MaxRecorded = 500;
    static constexpr int MaxDelayMs = 10 * 60 * 1000;

    void record(const HttpRequest &request);
    // The scripted answer for this path and method, when one is armed;
    // counts it down.
    bool takeScripted(const QString &path, const QByteArray &method, HttpResponse *response);

    HttpResponse addScript(const HttpRequest &request);
    HttpResponse reset(const HttpRequest &request);
    HttpResponse requests(const HttpRequest &request) const;
    // {"bytesPerSecond": N}: the storage reads put bodies at that pace (0: at once).
    HttpResponse setStorageReadRate(const HttpRequest &request);
    int storageReadRate() const;

    // How the next files registered on the cloud disk convert: the first
    // pendingPolls state queries answer "converting", then state (2 or 3);
    // the information route then answers path and file.
    struct DiskPlan
    {
        int pendingPolls = 0;
        int state = 2;
        QString path;
        QString file;
    };
    HttpResponse setDiskPlan(const HttpRequest &request);
    std::optional<DiskPlan> diskPlan() const;

private:
    struct Script
    {
        HttpResponse response;
        int remaining = 1;   // 0: until cleared
        QByteArray method;   // empty: any method
    };

    // Per path, served front first; a script of "times" 0 stays at the front.
    QHash<QString, QList<Script>> m_scripts;
    QJsonArray m_requests;
    int m_storageReadRate = 0;
    std::optional<DiskPlan> m_diskPlan;
};
