#pragma once

#include "studiodesk/storyboard/CurrentSceneSubtitleWord.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One timed sentence of synthesised narration with its timed words, as the
// narration timing file keeps it.
struct CurrentSceneSubtitleUnit
{
    QString text;
    qint64 startMs = 0;
    qint64 endMs = 0;
    QList<CurrentSceneSubtitleWord> words;
};

Q_DECLARE_METATYPE(CurrentSceneSubtitleUnit)
