/*
 * Checks the speech service's JSON replies and turns them into typed values, answering false for a
 * reply that breaks a limit. parseServiceEnvelope takes the raw body and yields the data value in
 * the type that the status and subtitle readers accept. Voices are read leniently, a bad item
 * being skipped, while one bad subtitle line or word refuses the whole reply. Subtitle times pass
 * isUsableSpan before they are converted; order is then compared in whole milliseconds, though the
 * seconds are what is stored. No state is kept between calls: the set of known voice ids belongs
 * to the caller.
 */
#include "CurrentSceneTtsServiceReplies.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cmath>
#include <limits>

namespace CurrentSceneTtsServiceReplies {

namespace {

// The largest time in seconds whose milliseconds still fit a 64-bit integer.
const double kLargestSeconds = double(std::numeric_limits<qint64>::max()) / 1000.0;

// Only the end is held against the limit, since start < end bounds the start as well. A negative
// start passes here; the line reader refuses it, and a word cannot start before its line.
bool isUsableSpan(double start, double end)
{
    return std::isfinite(start) && std::isfinite(end) && start < end && end <= kLargestSeconds;
}

// A word of a line spanning [lineStart, lineEnd] s; previous holds the last
// word's milliseconds.
bool readWord(const QJsonValue &value, double lineStart, double lineEnd, qint64 *previousStart,
              qint64 *previousEnd, CurrentSceneTtsSubtitleWord *word)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    const QString text = object.value(QLatin1String("word")).toString();
    const QJsonValue startValue = object.value(QLatin1String("startTime"));
    const QJsonValue endValue = object.value(QLatin1String("endTime"));
    // toString gives an empty string for a missing or non-text value, so the emptiness test covers
    // those too. The size is counted in UTF-8 bytes, not characters.
    if (text.trimmed().isEmpty() || text.toUtf8().size() > MaximumWordTextBytes || !startValue.isDouble()
        || !endValue.isDouble())
        return false;
    const double start = startValue.toDouble();
    const double end = endValue.toDouble();
    if (!isUsableSpan(start, end) || start < lineStart || end > lineEnd)
        return false;
    // A word must last at least one millisecond after rounding: 1.0001 to 1.0004 s gives 1000 and
    // 1000 and is refused. Words may overlap, as long as neither starts nor ends go back.
    const qint64 startMs = secondsToMilliseconds(start);
    const qint64 endMs = secondsToMilliseconds(end);
    if (startMs >= endMs || startMs < *previousStart || endMs < *previousEnd)
        return false;
    *previousStart = startMs;
    *previousEnd = endMs;
    *word = {text, start, end};
    return true;
}

} // namespace

qint64 secondsToMilliseconds(double seconds)
{
    // The largest time the replies allow, INT64_MAX / 1000 s, rounds to 2^63
    // ms in a double: saturated, as converting it would be undefined.
    const double ms = std::floor(seconds * 1000.0 + 0.5);
    // The negated comparison also catches NaN, which would otherwise reach the cast below.
    if (!(ms < 9223372036854775808.0))
        return std::numeric_limits<qint64>::max();
    if (ms < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(ms);
}

QString normalizedMediaType(const QVariant &contentTypeHeader)
{
    if (!contentTypeHeader.isValid())
        return QString();
    const QString text = contentTypeHeader.toString();
    // Without a semicolon indexOf gives -1, and left(-1) returns the whole text.
    return text.left(text.indexOf(QLatin1Char(';'))).trimmed().toLower();
}

bool parseServiceEnvelope(const QByteArray &body, QJsonValue *data, int *code)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    const QJsonValue codeValue = root.value(QLatin1String("code"));
    if (!codeValue.isDouble())
        return false;
    const double number = codeValue.toDouble();
    // The range is checked before the cast to int: 3.0 is accepted, 3.5 and 2147483648 are
    // refused. A non-zero code still counts as a readable envelope.
    if (!std::isfinite(number) || number != std::floor(number)
        || number < double(std::numeric_limits<qint32>::min()) || number > double(std::numeric_limits<qint32>::max()))
        return false;
    *code = int(number);
    *data = root.value(QLatin1String("data"));
    return true;
}

bool parseTaskStatus(const QJsonValue &value, int *status)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    for (const int known : {-1, 0, 1, 2}) {
        if (number == known) {
            *status = known;
            return true;
        }
    }
    return false;
}

bool parseVoiceGroup(const QJsonArray &group, CurrentSceneTtsVoiceCategory category, QSet<QString> *seenIds,
                     QList<CurrentSceneTtsVoice> *voices)
{
    for (const QJsonValue &item : group) {
        if (!item.isObject()) {
            qWarning() << "company-tts voices invalid-item";
            continue;
        }
        const QJsonObject object = item.toObject();
        CurrentSceneTtsVoice voice;
        // Trimmed before the tests below, so " a " and "a" are the same id.
        voice.voiceId = object.value(QLatin1String("voiceId")).toString().trimmed();
        voice.name = object.value(QLatin1String("name")).toString().trimmed();
        voice.isDefault = object.value(QLatin1String("isDefault")).toBool(false);
        voice.previewUrl = QUrl(object.value(QLatin1String("cosUrl")).toString(), QUrl::TolerantMode);
        voice.category = category;
        if (voice.voiceId.isEmpty() || voice.name.isEmpty() || !voice.previewUrl.isValid()
            || voice.previewUrl.isEmpty()) {
            qWarning() << "company-tts voices invalid-item" << "voiceId" << voice.voiceId;
            continue;
        }
        // The set outlives one call, so with several groups the first one read keeps a repeated
        // id.
        if (seenIds->contains(voice.voiceId)) {
            qWarning() << "company-tts voices duplicate" << "voiceId" << voice.voiceId;
            continue;
        }
        // Only an accepted voice claims its id; an item refused above does not block a later
        // complete one.
        seenIds->insert(voice.voiceId);
        voices->append(voice);
    }
    return true;
}

bool parseTtsSubtitles(const QJsonValue &value, QList<CurrentSceneTtsSubtitle> *subtitles)
{
    // Lines are appended as they pass, so after a false the list may hold the lines before the bad
    // one.
    subtitles->clear();
    const QJsonArray lines = value.toArray();
    if (!value.isArray() || lines.isEmpty() || lines.size() > MaximumSubtitleLines)
        return false;
    qint64 textBytes = 0;
    // Below every accepted time, so the first line has nothing to go back from.
    qint64 previousStart = -1;
    qint64 previousEnd = -1;
    for (const QJsonValue &lineValue : lines) {
        if (!lineValue.isObject())
            return false;
        const QJsonObject object = lineValue.toObject();
        const QString text = object.value(QLatin1String("text")).toString();
        const int utf8Bytes = text.toUtf8().size();
        const QJsonValue startValue = object.value(QLatin1String("startTime"));
        const QJsonValue endValue = object.value(QLatin1String("endTime"));
        if (text.trimmed().isEmpty() || utf8Bytes > MaximumLineTextBytes || !startValue.isDouble()
            || !endValue.isDouble())
            return false;
        CurrentSceneTtsSubtitle line;
        line.text = text;
        line.startTime = startValue.toDouble();
        line.endTime = endValue.toDouble();
        if (!isUsableSpan(line.startTime, line.endTime) || line.startTime < 0)
            return false;
        const qint64 startMs = secondsToMilliseconds(line.startTime);
        const qint64 endMs = secondsToMilliseconds(line.endTime);
        if (startMs >= endMs || startMs < previousStart || endMs < previousEnd)
            return false;
        const QJsonValue wordsValue = object.value(QLatin1String("words"));
        // A line without "words" is accepted with an empty list, but an explicit null is not
        // undefined and refuses the reply.
        if (!wordsValue.isUndefined()) {
            const QJsonArray words = wordsValue.toArray();
            if (!wordsValue.isArray() || words.size() > MaximumSubtitleWords)
                return false;
            // Word order starts afresh in each line.
            qint64 previousWordStart = -1;
            qint64 previousWordEnd = -1;
            for (const QJsonValue &wordValue : words) {
                CurrentSceneTtsSubtitleWord word;
                if (!readWord(wordValue, line.startTime, line.endTime, &previousWordStart, &previousWordEnd, &word))
                    return false;
                line.words.append(word);
            }
        }
        // Only line texts count towards the total: 64 lines of 4096 bytes reach 262144 and pass,
        // one byte more fails.
        textBytes += utf8Bytes;
        if (textBytes > MaximumSubtitleTextBytes)
            return false;
        subtitles->append(line);
        previousStart = startMs;
        previousEnd = endMs;
    }
    return true;
}

} // namespace CurrentSceneTtsServiceReplies
