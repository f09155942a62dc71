/*
 * Plain value that says which narration asset plays, when, how loud and with which subtitle cues,
 * made known to the meta-type system so it fits in a QVariant.
 */
#pragma once

#include "studiodesk/storyboard/CurrentSceneSubtitleCue.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleMode.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The narration played during one runtime segment.
struct CurrentSceneRuntimeNarration
{
    QString assetId;
    qint64 durationMs = 0;
    qint64 startOffsetMs = 0;
    double volume = 1.0;
    CurrentSceneSubtitleMode subtitleMode = CurrentSceneSubtitleMode::Disabled;
    QList<CurrentSceneSubtitleCue> subtitleCues;
};

Q_DECLARE_METATYPE(CurrentSceneRuntimeNarration)
