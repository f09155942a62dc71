#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace VyoPainterBase {

// The JSON descriptions items, commands and board files keep as text.

// The object the text holds; an empty object for anything else (malformed
// text, an array, a scalar). Nothing is logged.
QJsonObject jsonObjectFromString(const QString &text);
// Compact UTF-8 text.
QByteArray jsonObjectToString(const QJsonObject &object);

} // namespace VyoPainterBase
