/*
 * Makes identifiers and checks text against their exact forms. What the two create methods return
 * passes isStoreForm, and isContentKey and acceptInPath build on that same check. Nothing here
 * keeps state.
 */
#include "ScenarioIds.h"

#include <QDebug>
#include <QUuid>

#include <algorithm>

namespace {

const int kUuidLength = 36;
const int kMd5Length = 32;

bool isLowerHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// 8-4-4-4-12 lower-case hexadecimal digits starting at offset.
bool isUuidAt(const QString &text, int offset)
{
    for (int i = 0; i < kUuidLength; ++i) {
        const QChar c = text.at(offset + i);
        const bool dashPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (dashPlace ? c != QLatin1Char('-') : !isLowerHex(c))
            return false;
    }
    return true;
}

} // namespace

QString ScenarioIds::create()
{
    return QUuid::createUuid().toString(QUuid::WithBraces);
}

QString ScenarioIds::createUnbraced()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool ScenarioIds::isStoreForm(const QString &id)
{
    // The size is settled first, since isUuidAt reads 36 characters from offset without a bounds
    // check.
    if (id.size() == kUuidLength)
        return isUuidAt(id, 0);
    // With braces the digits start at 1: in 38 characters the UUID takes 1 to 36 and the closing
    // brace is at 37.
    if (id.size() == kUuidLength + 2)
        return id.front() == QLatin1Char('{') && id.back() == QLatin1Char('}') && isUuidAt(id, 1);
    return false;
}

bool ScenarioIds::isContentKey(const QString &key)
{
    if (key.size() != kMd5Length)
        return isStoreForm(key);
    // Upper-case digits pass here too, unlike in a UUID.
    return std::all_of(key.cbegin(), key.cend(), [](QChar c) { return isLowerHex(c.toLower()); });
}

bool ScenarioIds::acceptInPath(const QString &id, const char *use)
{
    if (isStoreForm(id))
        return true;
    qInfo() << "identifier refused for" << use << ": not a scenario identifier," << id;
    return false;
}
