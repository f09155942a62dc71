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
// Each file as it came stays downloadable below the content route. The
// cloud-drive page the studio's picker shows lists the user's files.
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
    HttpResponse fileList(const HttpRequest &request, quint64 user);
    HttpResponse fileDownload(const HttpRequest &request, quint64 user);
    void startConversion(const QString &fileId, const QString &objectKey, const QString &suffix,
                         DiskStore::File *file);
    bool servesAsItCame(const QString &suffix, DiskStore::File *file);
    void convertNext();
    void conversionEnded(const QString &fileId, const QString &objectKey, bool converted);

    // LibreOffice runs one conversion at a time; a few more may wait, the
    // rest fail.
    static constexpr int MaxWaitingConversions = 8;
    struct Conversion
    {
        QString fileId;
        QString objectKey;
        QString suffix;
    };

    DiskStore m_store;
    AccountStore *m_accounts;
    TestControl *m_control;
    QList<Conversion> m_waiting;
    bool m_converting = false;
    // The parent of the running conversion, which ends with it.
    QObject m_conversions;
};
