#pragma once

#include "studiodesk/storyboard/CurrentSceneSubtitleUnit.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The files of a narration asset besides its audio: the timing file's
// compact version-3 form, its reader of versions 1 to 3, the content rules
// every list of subtitle units keeps, and the atomic write of every asset
// file. Pure functions; the store calls them under its lock.

// The timing contract of versions 2 and 3, the only one readers accept.
constexpr char kNarrationTimingContract[] = "company-ai-tts-sentence-v1";

// Compact JSON, "schemaVersion" 3, every unit with its "words" (empty array
// when none), times as integers. No validation.
QByteArray narrationTimingToJson(const QString &contractVersion, const QList<CurrentSceneSubtitleUnit> &subtitleUnits);

// Reads a timing file's root object against the audio's duration. A version-1
// file's "timestampText" is stored first, also when a later rule fails; the
// units are filled only when every rule holds.
bool narrationTimingFromJson(const QJsonObject &root, qint64 durationMs, QString &timestampText,
                             QList<CurrentSceneSubtitleUnit> &subtitleUnits);

// At least 1 and at most 4096 units within 262,144 bytes of text in all,
// none blank, none going back in time, words inside their units, the last
// end at most durationMs + 250.
bool validateNarrationSubtitleUnits(const QList<CurrentSceneSubtitleUnit> &subtitleUnits, qint64 durationMs);

// Replaces the file whole; on failure errorCode is openFailedCode (the
// temporary file could not be made) or commitFailedCode, and the old file stays.
bool writeNarrationFileAtomically(const QString &path, const QByteArray &bytes, const QString &openFailedCode,
                                  const QString &commitFailedCode, QString &errorCode);
