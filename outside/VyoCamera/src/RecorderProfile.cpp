/*
 * Looks up recorder profiles and video engines in constant tables, scanning from the top until an
 * entry matches. Profiles are returned as pointers into the table, so they stay valid for the
 * whole run and are not the caller's to free.
 */
#include "RecorderProfile.h"

#include <iterator>

namespace {

// Bit rates: what a live platform takes for that size and rate, also kept for files.
constexpr RecorderProfile kProfiles[] = {
    {"hd720_30", 1280, 720, 30, 2500},    {"hd720_15", 1280, 720, 15, 1500},
    {"hd720pv_30", 720, 1280, 30, 2500},  {"hd720pv_15", 720, 1280, 15, 1500},
    {"hd1080_30", 1920, 1080, 30, 4500},  {"hd1080_15", 1920, 1080, 15, 3000},
    {"hd1080pv_30", 1080, 1920, 30, 4500}, {"hd1080pv_15", 1080, 1920, 15, 3000},
};

struct EngineName
{
    const char *name;
    VideoEngine engine;
};

constexpr EngineName kEngines[] = {
    {"LumetraCam", VideoEngine::Software},
    {"LumetraCamHW", VideoEngine::Hardware},
    {"LumetraCamOBSHW", VideoEngine::Hardware},
};

} // namespace

// The comparison is case-sensitive and takes the whole key.
const RecorderProfile *RecorderProfile::find(const QString &key)
{
    for (const RecorderProfile &profile : kProfiles) {
        if (key == QLatin1String(profile.key))
            return &profile;
    }
    return nullptr;
}

// All three values must match exactly: 720, 1280, 15 finds hd720pv_15, while 1280, 720, 25 finds
// nothing.
const RecorderProfile *RecorderProfile::find(int width, int height, int fps)
{
    for (const RecorderProfile &profile : kProfiles) {
        if (profile.width == width && profile.height == height && profile.fps == fps)
            return &profile;
    }
    return nullptr;
}

bool videoEngineByName(const QString &name, VideoEngine *engine)
{
    for (const EngineName &entry : kEngines) {
        if (name == QLatin1String(entry.name)) {
            *engine = entry.engine;
            return true;
        }
    }
    // *engine keeps the caller's value here.
    return false;
}
