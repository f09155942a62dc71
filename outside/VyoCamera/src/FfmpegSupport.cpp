#include "FfmpegSupport.h"

#include <mutex>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavutil/error.h>
}

namespace FfmpegSupport {

void registerDevices()
{
    static std::once_flag once;
    std::call_once(once, [] { avdevice_register_all(); });
}

QString errorText(int averror)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(averror, text, sizeof text);
    return QString::fromUtf8(text);
}

QByteArray withLowerScheme(const QByteArray &address)
{
    const int colon = address.indexOf(':');
    if (colon < 0)
        return address;
    return address.left(colon).toLower() + address.mid(colon);
}

} // namespace FfmpegSupport
