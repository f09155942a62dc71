#pragma once

#include "studiodesk/storyboard/CurrentSceneTtsSubtitle.h"
#include "studiodesk/storyboard/CurrentSceneTtsVoice.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

// Readers of the speech service's JSON replies, for the HTTP gateway (and its
// tests): they only answer whether a reply is usable; the gateway picks the
// error code. Each is bounded, whatever the reply holds.
namespace CurrentSceneTtsServiceReplies {

constexpr int MaximumSubtitleLines = 4096;
constexpr int MaximumSubtitleWords = 4096;
constexpr int MaximumLineTextBytes = 4096;
constexpr int MaximumWordTextBytes = 1024;
constexpr int MaximumSubtitleTextBytes = 262144;

// The Content-Type header lower-cased without its parameters; empty when absent.
QString normalizedMediaType(const QVariant &contentTypeHeader);
// An object with an integral 32-bit "code"; data is "data" (undefined when absent).
bool parseServiceEnvelope(const QByteArray &body, QJsonValue *data, int *code);
// Exactly -1, 0, 1 or 2 as a JSON number.
bool parseTaskStatus(const QJsonValue &value, int *status);
// Appends the group's usable voices whose ids are not in seenIds yet; skips
// the others with a warning line. Always true.
bool parseVoiceGroup(const QJsonArray &group, CurrentSceneTtsVoiceCategory category, QSet<QString> *seenIds,
                     QList<CurrentSceneTtsVoice> *voices);
// 1 to 4096 lines that never go back in time, with their words inside them.
bool parseTtsSubtitles(const QJsonValue &value, QList<CurrentSceneTtsSubtitle> *subtitles);
// Seconds to whole milliseconds, halves up; saturated at the 64-bit limits.
qint64 secondsToMilliseconds(double seconds);

} // namespace CurrentSceneTtsServiceReplies
