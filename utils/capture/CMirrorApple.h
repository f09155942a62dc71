#pragma once

// AirPlay phone mirroring. All AirPlay mirror sources share one receiver,
// which lives until releaseServer.
class CMirrorApple
{
public:
    // Stops the shared receiver; nothing when none runs.
    static void releaseServer();
};
