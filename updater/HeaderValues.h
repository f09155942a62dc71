#pragma once

#include <QByteArray>

// Readers of the HTTP header values the downloader trusts only when they
// are exact: a length, and a byte range of a 206 answer.
class HeaderValues
{
public:
    struct ContentRange
    {
        qint64 first = -1;
        qint64 last = -1;
        qint64 total = -1;   // -1 for "*"
    };

    // A whole decimal number of at most 18 digits (blanks around allowed); -1 otherwise.
    static qint64 decimal(const QByteArray &text);
    // "bytes first-last/total" (total may be "*"); false for anything else.
    static bool contentRange(const QByteArray &header, ContentRange *range);
};
