#pragma once

#include "HttpResponse.h"

#include <QHash>
#include <QJsonArray>

// The "/_local/" routes, for tests only: scripted answers for a path
// (status, body, delay or a dropped connection) and a record of the requests
// received, headers included.
class TestControl
{
public:
    static constexpr int MaxRecorded = 500;
    static constexpr int MaxDelayMs = 10 * 60 * 1000;

    void record(const HttpRequest &request);
    // The scripted answer for this path, when one is armed; counts it down.
    bool takeScripted(const QString &path, HttpResponse *response);

    HttpResponse addScript(const HttpRequest &request);
    HttpResponse reset(const HttpRequest &request);
    HttpResponse requests(const HttpRequest &request) const;
    // {"bytesPerSecond": N}: the storage reads put bodies at that pace (0: at once).
    HttpResponse setStorageReadRate(const HttpRequest &request);
    int storageReadRate() const;

private:
    struct Script
    {
        HttpResponse response;
        int remaining = 1;   // 0: until cleared
    };

    QHash<QString, Script> m_scripts;
    QJsonArray m_requests;
    int m_storageReadRate = 0;
};
