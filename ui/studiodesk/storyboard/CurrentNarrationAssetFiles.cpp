/*
 * Converts subtitle units to timing JSON and back, and holds them to the limits set below. The
 * reader fills a local list, runs the same validator the store runs on new units, and hands the
 * list over once it passes. The writer checks nothing, so units must be validated first or the
 * file may not read back. Files are replaced through UserJsonFile, whose status becomes one of the
 * caller's error codes.
 */
#include "CurrentNarrationAssetFiles.h"

#include "platform/UserJsonFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

namespace {

const int kMaxUnits = 4096;
const int kMaxWords = 4096;
const int kMaxUnitTextBytes = 4096;
const int kMaxWordTextBytes = 1024;
// Unit text and word text share this total: a 10-byte unit whose words repeat the same 10 bytes
// uses 20.
const qint64 kMaxTotalTextBytes = 262144;
const int kMaxTimestampTextBytes = 65536;
const qint64 kEndAllowanceMs = 250;

QJsonObject timedObject(const QString &text, qint64 startMs, qint64 endMs)
{
    QJsonObject object;
    object.insert(QStringLiteral("text"), text);
    object.insert(QStringLiteral("startMs"), startMs);
    object.insert(QStringLiteral("endMs"), endMs);
    return object;
}

// Only a whole JSON number counts: null, text and fractions do not.
bool readMilliseconds(const QJsonObject &object, const QString &key, qint64 &out)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // The bound lies just under 2^53, so an accepted number is exact as a double and its cast to
    // qint64 cannot overflow.
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) >= 9.0e15)
        return false;
    out = qint64(number);
    return true;
}

// A missing or non-string text becomes empty here and is refused later as blank by the validator;
// a bad time fails at once.
bool readTimed(const QJsonObject &object, QString &text, qint64 &startMs, qint64 &endMs)
{
    const QJsonValue textValue = object.value(QStringLiteral("text"));
    text = textValue.isString() ? textValue.toString() : QString();
    return readMilliseconds(object, QStringLiteral("startMs"), startMs)
        && readMilliseconds(object, QStringLiteral("endMs"), endMs);
}

bool readWords(const QJsonObject &unitObject, CurrentSceneSubtitleUnit &unit)
{
    const QJsonValue words = unitObject.value(QStringLiteral("words"));
    if (!words.isArray() || words.toArray().size() > kMaxWords)
        return false;
    for (const QJsonValue &element : words.toArray()) {
        if (!element.isObject())
            return false;
        CurrentSceneSubtitleWord word;
        if (!readTimed(element.toObject(), word.text, word.startMs, word.endMs))
            return false;
        unit.words.append(word);
    }
    return true;
}

// Adds a text's UTF-8 size to the running total; false once past its own limit or the total's.
bool countText(const QString &text, int limit, qint64 &total)
{
    // Limits count UTF-8 bytes, not characters: a 1024-byte word holds at most 341 characters of
    // three bytes each.
    const int bytes = text.toUtf8().size();
    total += bytes;
    return !text.trimmed().isEmpty() && bytes <= limit && total <= kMaxTotalTextBytes;
}

// Starts and ends may each stay equal or grow, so words may overlap. In a unit of 0 to 400, the
// words 0-300 and 200-400 pass, while 0-300 and 100-250 fail because 250 is before 300.
bool validWords(const CurrentSceneSubtitleUnit &unit, qint64 &total)
{
    qint64 previousStart = unit.startMs;
    qint64 previousEnd = unit.startMs;
    for (const CurrentSceneSubtitleWord &word : unit.words) {
        if (!countText(word.text, kMaxWordTextBytes, total) || word.startMs < previousStart
            || word.endMs < previousEnd || word.endMs <= word.startMs || word.endMs > unit.endMs)
            return false;
        previousStart = word.startMs;
        previousEnd = word.endMs;
    }
    return true;
}

} // namespace

QByteArray narrationTimingToJson(const QString &contractVersion, const QList<CurrentSceneSubtitleUnit> &subtitleUnits)
{
    QJsonArray units;
    for (const CurrentSceneSubtitleUnit &unit : subtitleUnits) {
        QJsonArray words;
        for (const CurrentSceneSubtitleWord &word : unit.words)
            words.append(timedObject(word.text, word.startMs, word.endMs));
        QJsonObject unitObject = timedObject(unit.text, unit.startMs, unit.endMs);
        unitObject.insert(QStringLiteral("words"), words);
        units.append(unitObject);
    }
    QJsonObject root;
    root.insert(QStringLiteral("schemaVersion"), 3);
    root.insert(QStringLiteral("contractVersion"), contractVersion);
    root.insert(QStringLiteral("subtitleUnits"), units);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool narrationTimingFromJson(const QJsonObject &root, qint64 durationMs, QString &timestampText,
                             QList<CurrentSceneSubtitleUnit> &subtitleUnits)
{
    const QJsonValue versionValue = root.value(QStringLiteral("schemaVersion"));
    // A version that is absent, not a number or fractional becomes 0, which the range check below
    // refuses.
    const int version = versionValue.isDouble() && versionValue.toDouble() == std::floor(versionValue.toDouble())
        ? int(versionValue.toDouble())
        : 0;
    const QJsonValue unitsValue = root.value(QStringLiteral("subtitleUnits"));
    if (version < 1 || version > 3 || !unitsValue.isArray())
        return false;
    if (version == 1) {
        timestampText = root.value(QStringLiteral("timestampText")).toString();
        const int bytes = timestampText.toUtf8().size();
        if (bytes == 0 || bytes > kMaxTimestampTextBytes)
            return false;
    } else if (root.value(QStringLiteral("contractVersion")).toString() != QLatin1String(kNarrationTimingContract)) {
        return false;
    }
    QList<CurrentSceneSubtitleUnit> units;
    for (const QJsonValue &element : unitsValue.toArray()) {
        if (!element.isObject())
            return false;
        CurrentSceneSubtitleUnit unit;
        if (!readTimed(element.toObject(), unit.text, unit.startMs, unit.endMs))
            return false;
        // Words are read from version 3 alone; units of versions 1 and 2 keep an empty word list.
        if (version == 3 && !readWords(element.toObject(), unit))
            return false;
        units.append(unit);
    }
    // Validation runs on the local list, so the caller's units stay untouched when a rule fails.
    if (!validateNarrationSubtitleUnits(units, durationMs))
        return false;
    subtitleUnits = units;
    return true;
}

bool validateNarrationSubtitleUnits(const QList<CurrentSceneSubtitleUnit> &subtitleUnits, qint64 durationMs)
{
    if (subtitleUnits.isEmpty() || subtitleUnits.size() > kMaxUnits || durationMs < 1)
        return false;
    qint64 total = 0;
    // Starting at -1 lets the first unit begin at 0; later units are compared with the one before
    // and may overlap it.
    qint64 previousStart = -1;
    qint64 previousEnd = -1;
    for (const CurrentSceneSubtitleUnit &unit : subtitleUnits) {
        if (!countText(unit.text, kMaxUnitTextBytes, total) || unit.startMs < 0 || unit.endMs <= unit.startMs
            || unit.startMs < previousStart || unit.endMs < previousEnd || unit.words.size() > kMaxWords)
            return false;
        previousStart = unit.startMs;
        previousEnd = unit.endMs;
        if (!validWords(unit, total))
            return false;
    }
    // Ends do not decrease from unit to unit, so the last is the largest and one comparison covers
    // them all. With 5000 ms of audio, 5250 passes and 5251 fails.
    return subtitleUnits.constLast().endMs <= durationMs + kEndAllowanceMs;
}

bool writeNarrationFileAtomically(const QString &path, const QByteArray &bytes, const QString &openFailedCode,
                                  const QString &commitFailedCode, QString &errorCode)
{
    switch (UserJsonFile::write(path, bytes.constData(), bytes.size())) {
    case UserJsonFile::WriteStatus::Written:
        return true;
    case UserJsonFile::WriteStatus::OpenFailed:
        errorCode = openFailedCode;
        return false;
    // Any status besides Written and OpenFailed is reported as a failed commit.
    default:
        errorCode = commitFailedCode;
        return false;
    }
}
