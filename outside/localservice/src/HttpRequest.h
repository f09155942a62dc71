#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

// One parsed HTTP request. Header names are stored in lower case.
struct HttpRequest
{
    QByteArray method;
    QString path;    // percent-decoded, without the query
    QString query;   // as sent, still encoded
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray header(const QByteArray &lowerName) const { return headers.value(lowerName); }
    // One query item, decoded.
    QString queryValue(const QString &key) const { return QUrlQuery(query).queryItemValue(key, QUrl::FullyDecoded); }
};
