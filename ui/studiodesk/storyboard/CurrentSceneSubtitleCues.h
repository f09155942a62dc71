#pragma once

#include "studiodesk/storyboard/CurrentSceneSubtitleCue.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleUnit.h"

#include <QList>
#include <QSize>
#include <QString>

// The captions of a narration: its timed subtitle units cut into cues of at
// most two lines for an output size. A cue never runs across the end of a
// sentence; within one, cue ends are chosen by a least-cost search over break
// quality, fit, cue count and reading speed. Pure functions, any thread.

// A stretch of a unit's text with its time; the unit's own words where their
// timings can be trusted.
struct CurrentSceneSubtitlePiece
{
    QString text;
    qint64 startMs = 0;
    qint64 endMs = 0;
};

// Empty when the size has no area, the units are empty, or a unit is blank,
// starts below 0, lasts no time, or goes back in time against the one before.
QList<CurrentSceneSubtitleCue> buildSubtitleCues(const QList<CurrentSceneSubtitleUnit> &units,
                                                 const QSize &outputSize);

// The unit as pieces, one per timed word (a piece carries the spaces and
// marks up to the next word); one piece when the words do not match the text.
QList<CurrentSceneSubtitlePiece> splitSubtitleUnit(const CurrentSceneSubtitleUnit &unit);

// Whether a caption must end after this piece. moreInUnit: the piece is not
// its unit's last, so abbreviations, initials and dotted names do not end it.
bool isSubtitleSentenceEnd(const QString &text, const QString &next, bool moreInUnit);

// The cost of a cue's length: too short, or faster to read than people can.
double subtitleDurationPenalty(const QString &text, qint64 durationMs);
