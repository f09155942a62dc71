#pragma once

#include <QByteArray>
#include <QString>

struct SwsContext;

// What every FFmpeg user of the library shares.
namespace FfmpegSupport {

// Registers libavdevice's inputs; once per process, from any thread.
void registerDevices();
QString errorText(int averror);
// The address with its scheme in lower case, as FFmpeg's protocol lookup
// wants it.
QByteArray withLowerScheme(const QByteArray &address);
// The plain pixel format (an AVPixelFormat) of a JPEG one, as an MJPEG
// camera's frames come; swscale wants it with the full range stated. Other
// formats come back as they are.
int plainPixelFormat(int format);
// Makes the scaler read its source at full range, or at limited range,
// keeping the rest of its colour set-up.
void setSourceRange(SwsContext *scaler, bool fullRange);

} // namespace FfmpegSupport
