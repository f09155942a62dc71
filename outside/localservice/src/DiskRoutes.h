#pragma once

#include "DiskStore.h"
#include "HttpResponse.h"

#include <QObject>

class AccountStore;
class RouteTable;
class TestControl;

// The cloud-disk routes of a signed-in user: the put of an object (streamed
// to disk), the registration of an object as a file, which starts its
// conversion, and the file's conversion state and information. A user
// reaches only objects and files of their own. Conversions follow the test
// control's plan when one is set; otherwise Word and e-book files are
// converted to PDF when LibreOffice is installed and anything else fails.
class DiskRoutes
{
public:
    DiskRoutes(const QString &dataDir, AccountStore *accounts, TestControl *control);

    void addRoutes(RouteTable *routes);
    // A sink for the put of an object; none for other requests.
    std::unique_ptr<BodySink> streamFor(const HttpRequest &head);

private:
    using Handler = HttpResponse (DiskRoutes::*)(const HttpRequest &, quint64 user);
    void addSignedIn(RouteTable *routes, const QByteArray &method, const QString &path, Handler handler);
    std::unique_ptr<BodySink> objectPut(const HttpRequest &head);
    HttpResponse registerFile(const HttpRequest &request, quint64 user);
    HttpResponse fileState(const HttpRequest &request, quint64 user);
    HttpResponse fileInfo(const HttpRequest &request, quint64 user);
    void startConversion(const QString &fileId, const QString &objectKey, DiskStore::File *file);
    void conversionEnded(const QString &fileId, bool converted);

    DiskStore m_store;
    AccountStore *m_accounts;
    TestControl *m_control;
    // The parent of running conversions, which end with it.
    QObject m_conversions;
};
