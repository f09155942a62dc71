#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/storyboard/CurrentSceneChannelMediaProfile.h"

#include <QString>

// One media session a run started in one content area. It keeps the token
// of the segment that started it while it plays on through later segments.
struct CurrentSceneChannelMediaRecord
{
    QString channelId;
    QString sourceId;
    CurrentSceneAutoRecordToken token;
    CurrentSceneChannelMediaProfile profile;
    bool playing = false;
    bool finished = false;   // reached its end
    qint64 playedMs = 0;     // planned time of the segments it played in
};
