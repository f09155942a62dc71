#pragma once

#include <QtGlobal>

#include <array>

// Process-wide state of the mirroring link: our source UID, the session key
// and the sequence counters of the outgoing commands. Not locked: the
// receiver calls in from one thread at a time.
class Session
{
public:
    static constexpr uchar kSessionKeyIndex = 0xFF;

    static void SetSessionSourceUID(quint64 uid);
    static void ClearSessionSourceUID();
    static quint64 GetSessionSourceUID();

    static void ResetHeaderSequence();
    static uchar keyIndexForCommand(uint command);
    static uint nextSequence(uint command, uint given);
    static std::array<uchar, 16> getSessionKey();

private:
    static int counterFor(uint command);
};
