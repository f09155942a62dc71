/*
 * Converts between text and JSON objects through QJsonDocument; a caller cannot tell malformed
 * text from the text {}, since both give an empty object.
 */
#include "JsonUtils.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace VyoPainterBase {

QJsonObject jsonObjectFromString(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    return document.object();
}

QByteArray jsonObjectToString(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace VyoPainterBase
