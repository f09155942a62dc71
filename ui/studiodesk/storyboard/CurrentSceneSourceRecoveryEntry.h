#pragma once

#include <QString>

// A content area hidden in one segment because the source chosen for it
// there has left the area.
struct CurrentSceneSourceRecoveryEntry
{
    int segmentIndex = -1;   // zero-based row
    QString channelId;
};
