#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// One parsed HTTP request. Header names are stored in lower case.
struct HttpRequest
{
    QByteArray method;
    QString path;    // percent-decoded, without the query
    QString query;   // as sent, still encoded
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray header(const QByteArray &lowerName) const { return headers.value(lowerName); }
};
