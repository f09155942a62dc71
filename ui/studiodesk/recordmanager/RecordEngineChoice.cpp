/*
 * Looks the user's encoding setting up in a table of engine names, one table for recordings and
 * one for pushes, and falls back to the software engine.
 */
#include "RecordEngineChoice.h"

#include <cstddef>

namespace {

struct EncodeWayEngine
{
    int encodeWay;
    const char *engine;
};

// Setting 2 picks LumetraCamOBSHW for a recording, but has no push row, so a push gets LumetraCam.
const EncodeWayEngine kRecordEngines[] = {{0, "LumetraCamHW"}, {2, "LumetraCamOBSHW"}};
const EncodeWayEngine kPushEngines[] = {{0, "LumetraCamHW"}};
const char kSoftwareEngine[] = "LumetraCam";

template <size_t N>
QString engineFor(const EncodeWayEngine (&table)[N], int encodeWay)
{
    for (const EncodeWayEngine &row : table) {
        if (row.encodeWay == encodeWay)
            return QString::fromLatin1(row.engine);
    }
    return QString::fromLatin1(kSoftwareEngine);
}

} // namespace

QString RecordEngineChoice::forRecording(int encodeWay)
{
    return engineFor(kRecordEngines, encodeWay);
}

QString RecordEngineChoice::forPush(int encodeWay)
{
    return engineFor(kPushEngines, encodeWay);
}
