#pragma once

#include <QString>

// One microphone of the stored list.
struct MicrophoneInfo
{
    QString deviceName;
    QString deviceGuid;   // the key entries are found by
    bool mutestate = false;
    int volume = 100;     // 0 to 100
};
