#pragma once

#include "HttpResponse.h"
#include "StorageStore.h"

class AccountStore;
class FileBodySink;
class RouteTable;
class TestControl;

// The routes of recording uploads: the bucket, temporary credentials, the
// video's start and outcome reports, its cover, and the put of the object
// itself (streamed to disk; checked against the credentials issued for its
// key). Every route but the put needs the access token of a signed-in user.
class StorageRoutes
{
public:
    static constexpr qint64 MaxCoverBytes = 8 * 1024 * 1024;

    StorageRoutes(const QString &dataDir, AccountStore *accounts, TestControl *control);

    void addRoutes(RouteTable *routes);
    // A sink for the put of an object or a cover; none for other requests.
    std::unique_ptr<BodySink> streamFor(const HttpRequest &head);
    const StorageStore &store() const { return m_store; }
    // {"key", "size"} of the stored objects (test control).
    QJsonArray objects() const;

private:
    using Handler = HttpResponse (StorageRoutes::*)(const HttpRequest &);
    void addSignedIn(RouteTable *routes, const QByteArray &method, const QString &path, Handler handler);
    bool signedIn(const HttpRequest &request) const;
    HttpResponse bucket(const HttpRequest &request);
    HttpResponse credentials(const HttpRequest &request);
    HttpResponse uploadStart(const HttpRequest &request);
    HttpResponse uploadFinish(const HttpRequest &request);
    std::unique_ptr<FileBodySink> objectPut(const HttpRequest &head);
    std::unique_ptr<FileBodySink> coverPut(const HttpRequest &head);
    // The grant the put is signed with, or the reason it is refused.
    bool checkPut(const HttpRequest &head, const QString &objectKey, QString *why) const;
    int readRate() const;

    StorageStore m_store;
    AccountStore *m_accounts;
    TestControl *m_control;
};
