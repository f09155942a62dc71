#pragma once

#include "VyoAVDeviceInfo.h"

#include <QList>
#include <QObject>

#include <atomic>

// The media engine's manager of outside media: the video device list and the
// engine's audio playback.
class VyoExternalMediaManager : public QObject
{
    Q_OBJECT

public:
    static VyoExternalMediaManager *instance();

    // Enumerates the V4L2 capture devices now, replacing `out`; returns how
    // many there are.
    int listVideoDevices(QList<VyoAVDeviceInfo> &out);
    // How many enumerations were asked for since start.
    int listCount() const;

    // Stops the sound of every audio player (their outputs close and queued
    // sound is dropped; the players stay usable). Returns 0.
    int stopPlayerAudio();

private:
    VyoExternalMediaManager() = default;

    std::atomic<int> m_listCount{0};
};
