#include "QsvProbe.h"

extern "C" {
#include <libavutil/log.h>
}

// The probes ask for one session of a given API version, which is what the
// dispatcher's version-1 session call does.
#define MFX_DEPRECATED_OFF
#include <vpl/mfxsession.h>
#include <vpl/mfxvideo.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned kIntelVendor = 0x8086;
// The first display adapter: the first DRM render node.
constexpr const char *kFirstAdapterVendor = "/sys/class/drm/renderD128/device/vendor";

// On Linux the session call succeeds without touching the device (the
// runtime is installed with FFmpeg even where there is no Intel adapter);
// asking the session for its platform reaches the device, so a session
// counts only when that answers.
mfxStatus openSession(mfxIMPL implementation, mfxU16 major, mfxU16 minor, mfxSession *session)
{
    mfxVersion version = {};
    version.Major = major;
    version.Minor = minor;
    const mfxStatus status = MFXInit(implementation, &version, session);
    if (status < MFX_ERR_NONE)
        return status;
    mfxPlatform platform = {};
    const mfxStatus reached = MFXVideoCORE_QueryPlatform(*session, &platform);
    if (reached == MFX_ERR_NONE)
        return status;
    MFXClose(*session);
    *session = nullptr;
    return reached;
}

} // namespace

int QsvProbe::encoderHardware()
{
    mfxSession session = nullptr;
    mfxStatus status = openSession(MFX_IMPL_HARDWARE | MFX_IMPL_VIA_VAAPI, 1, 9, &session);
    if (status >= MFX_ERR_NONE) {
        MFXClose(session);
        av_log(nullptr, AV_LOG_WARNING, "Check internal hardware MFX OK\n");
        return 1;
    }
    status = openSession(MFX_IMPL_HARDWARE_ANY | MFX_IMPL_VIA_VAAPI, 1, 9, &session);
    if (status == MFX_ERR_NONE) {
        av_log(nullptr, AV_LOG_WARNING, "Check internal hardware any MFX OK\n");
        MFXClose(session);
        return 1;
    }
    av_log(nullptr, AV_LOG_ERROR, "Check internal MFX failed %d\n", int(status));
    return 0;
}

bool QsvProbe::firstAdapterIsIntel()
{
    FILE *file = std::fopen(kFirstAdapterVendor, "r");
    if (!file)
        return false;
    unsigned vendor = 0;
    const bool read = std::fscanf(file, "%x", &vendor) == 1;
    std::fclose(file);
    return read && vendor == kIntelVendor;
}

int QsvProbe::quickSyncDecoder()
{
    const int intel = firstAdapterIsIntel() ? 1 : 0;
    av_log(nullptr, AV_LOG_WARNING, "intel cpu: %d\n", intel);
    if (!intel)
        return 0;
    int result = 0;
    for (int attempt = 0; attempt < 2 && !result; ++attempt) {
        mfxSession session = nullptr;
        if (openSession(MFX_IMPL_HARDWARE, 1, 0, &session) == MFX_ERR_NONE) {
            MFXClose(session);
            result = 1;
        }
    }
    av_log(nullptr, AV_LOG_WARNING, "hw qsv support: %d\n", result);
    return result;
}
