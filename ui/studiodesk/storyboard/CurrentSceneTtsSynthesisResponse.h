#pragma once

#include "studiodesk/storyboard/CurrentSceneTtsSubtitle.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// A finished synthesis: the audio exactly as downloaded (never empty) and its
// timed lines in time order.
struct CurrentSceneTtsSynthesisResponse
{
    QString requestId;
    QString taskId;
    QString voiceId;
    QByteArray audio;
    QList<CurrentSceneTtsSubtitle> subtitles;
};

Q_DECLARE_METATYPE(CurrentSceneTtsSynthesisResponse)
