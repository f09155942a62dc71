/*
 * Small helpers around the FFmpeg C API for device registration, error text, address schemes and
 * swscale's colour set-up. The pixel format and range helpers belong together. Swapping a JPEG
 * format for its plain twin loses the full range it implied, so the scaler has to be told the
 * range separately.
 */
#include "FfmpegSupport.h"

#include <mutex>
#include <utility>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavutil/error.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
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

int plainPixelFormat(int format)
{
    static constexpr std::pair<AVPixelFormat, AVPixelFormat> kJpegToPlain[] = {
        {AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P}, {AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUV422P},
        {AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUV444P}, {AV_PIX_FMT_YUVJ440P, AV_PIX_FMT_YUV440P},
        {AV_PIX_FMT_YUVJ411P, AV_PIX_FMT_YUV411P},
    };
    for (const auto &pair : kJpegToPlain) {
        if (pair.first == format)
            return pair.second;
    }
    return format;
}

void setSourceRange(SwsContext *scaler, bool fullRange)
{
    int *inverse = nullptr;
    int *table = nullptr;
    int ranges[2] = {};
    int picture[3] = {};
    // The set call replaces all the details at once, so the current ones are read first and handed
    // back with a new source range. If they cannot be read, the scaler is left alone.
    if (sws_getColorspaceDetails(scaler, &inverse, &ranges[0], &table, &ranges[1], &picture[0], &picture[1],
                                 &picture[2]) >= 0)
        sws_setColorspaceDetails(scaler, inverse, fullRange ? 1 : 0, table, ranges[1], picture[0], picture[1],
                                 picture[2]);
}

} // namespace FfmpegSupport
