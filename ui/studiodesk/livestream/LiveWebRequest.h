#pragma once

#include <QByteArray>
#include <QString>

class CommonWebProxy;
class QObject;

// What every live streaming request shares: the address under the web
// service, the team, the language answer and the success test.
class LiveWebRequest
{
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
    // Asks the hub to open address in the system browser; anything but
    // http(s) is only logged.
    static void openInBrowser(const QString &address);
    // The answer's "data" holds "isSuccess": true.
    static bool isRequestSucceeded(const QByteArray &reply);
};
