#include "Session.h"

#include "VYOServerProxy/Common/MessageCipher.h"

#include <QDebug>

namespace {

constexpr int kCounterCount = 23;
constexpr int kSharedLiveCounter = 20;    // 0x04050444, 0x04050445, 0x04050448..0x0405044B
constexpr int kSharedRangeCounter = 21;   // 0x0405044C..0x0405044F
constexpr int kOtherCounter = 22;         // every other command
constexpr uint kUnsequencedCommand = 0x01040003;
constexpr uint kSequenceWrap = 0xFFFFFFFE;

// Commands with a counter of their own, in counter order.
constexpr uint kOwnCounterCommands[] = {
    0x04050440, 0x04050441, 0x04050442, 0x04050443, 0x04050446, 0x04050447, 0x040504A0,
    0x040504C3, 0x040504C4, 0x040504F0, 0x04050C30, 0x04050C31, 0x04050C32, 0x04050C33,
    0x04050C35, 0x04050C36, 0x04050C37, 0x04050C38, 0x04050CC1, 0x04050CC2,
};

// Commands outside the 0x0405 range that are sent under a built-in key.
constexpr uint kBuiltInKeyCommands[] = {
    0x01030004, 0x01030009, 0x0103000A, 0x0103000C, 0x0103000D, 0x0104000C, 0x0104000E,
    0x0104000F, 0x01040011, 0x01040012, 0x01040013, 0x0104040B, 0x0104040D,
};

quint64 g_sourceUid = 0;
std::array<uchar, 16> g_sessionKey {};
uchar g_defaultDataKeyIndex = Session::kSessionKeyIndex;
std::array<uint, kCounterCount> g_counters = [] {
    std::array<uint, kCounterCount> counters;
    counters.fill(1);
    return counters;
}();

bool usesBuiltInKey(uint command)
{
    if (command >= 0x04050001 && command <= 0x0405FFFE)
        return true;
    for (const uint listed : kBuiltInKeyCommands) {
        if (listed == command)
            return true;
    }
    return false;
}

} // namespace

void Session::SetSessionSourceUID(quint64 uid)
{
    qInfo() << "[Proxy]" << "Set Session UID " << uid;
    g_sourceUid = uid;
}

void Session::ClearSessionSourceUID()
{
    qInfo() << "[Proxy]" << "Clear Session UID " << g_sourceUid;
    g_sourceUid = 0;
}

quint64 Session::GetSessionSourceUID()
{
    return g_sourceUid;
}

void Session::ResetHeaderSequence()
{
    qInfo() << "[Proxy]" << "Reset Header Sequence...";
    g_counters.fill(1);
}

uchar Session::keyIndexForCommand(uint command)
{
    if (usesBuiltInKey(command))
        return uchar(MessageCipher::randomKeyIndex());
    return g_defaultDataKeyIndex;
}

int Session::counterFor(uint command)
{
    for (int i = 0; i < int(std::size(kOwnCounterCommands)); ++i) {
        if (kOwnCounterCommands[i] == command)
            return i;
    }
    if (command == 0x04050444 || command == 0x04050445 || (command >= 0x04050448 && command <= 0x0405044B))
        return kSharedLiveCounter;
    if (command >= 0x0405044C && command <= 0x0405044F)
        return kSharedRangeCounter;
    return kOtherCounter;
}

uint Session::nextSequence(uint command, uint given)
{
    if (given != 0)
        return given;
    if (command == kUnsequencedCommand)
        return 0;
    uint &counter = g_counters[std::size_t(counterFor(command))];
    const uint sequence = counter;
    if (++counter >= kSequenceWrap)
        counter = 1;
    return sequence;
}

std::array<uchar, 16> Session::getSessionKey()
{
    return g_sessionKey;
}
