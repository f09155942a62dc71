#pragma once

#include <QObject>

// The media engine's manager of outside media (device lists, file splitting
// and merging, audio playback). Audio playback does not exist yet.
class VyoExternalMediaManager : public QObject
{
    Q_OBJECT

public:
    static VyoExternalMediaManager *instance();

    // Stops the engine's audio player. No audio can be playing yet, so this
    // logs that and returns 0.
    int stopPlayerAudio();

private:
    VyoExternalMediaManager() = default;
};
