#pragma once

// Companion-app (Android) phone mirroring. All companion-app mirror sources
// share one receiver and its audio player, which live until releaseServer.
class CMirrorAndroid
{
public:
    // Stops the shared receiver and its audio; nothing when none runs.
    static void releaseServer();
};
