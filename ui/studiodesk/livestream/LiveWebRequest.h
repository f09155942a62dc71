#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class CommonWebProxy;
class QObject;
class QWidget;

// What every live streaming request shares: the address under the web
// service, the team, the language answer and the success test.
class LiveWebRequest
{
    Q_DECLARE_TR_FUNCTIONS(LiveWebRequest)

public:
    // A request object owned by parent that answers the language question.
    static CommonWebProxy *create(QObject *parent);
    // The web service's base address followed by path.
    static QString address(const QString &path);
    // The current team, percent-encoded for a query.
    static QString teamId();
    // A path segment (a channel id) percent-encoded, so it stays one segment.
    static QString segment(const QString &text);
    // "zh" for the interface languages "zh" and "zh-tw", else "en".
    static QString requestLanguage();
    // Only http(s) addresses are fetched or opened.
    static bool isWebAddress(const QString &address);
    // Opens address in the system browser (without one, a notice over parent
    // shows it); anything but http(s) is not opened, and a notice over parent
    // says the page is missing.
    static void openInBrowser(const QString &address, QWidget *parent);
    // The answer's "data" holds "isSuccess": true.
    static bool isRequestSucceeded(const QByteArray &reply);
};
