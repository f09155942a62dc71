#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/storyboard/CurrentSceneMediaSessionRelease.h"

#include <QList>
#include <QString>

// What a failing or cancelled run releases: its media sessions, then its narration.
struct CurrentSceneRunReleasePlan
{
    QList<CurrentSceneMediaSessionRelease> sessions;
    CurrentSceneAutoRecordToken narrationToken;
    QString narrationAssetId;   // empty: no narration to stop
};
