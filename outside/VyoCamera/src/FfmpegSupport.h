#pragma once

#include <QByteArray>
#include <QString>

// What every FFmpeg user of the library shares.
namespace FfmpegSupport {

// Registers libavdevice's inputs; once per process, from any thread.
void registerDevices();
QString errorText(int averror);
// The address with its scheme in lower case, as FFmpeg's protocol lookup
// wants it.
QByteArray withLowerScheme(const QByteArray &address);

} // namespace FfmpegSupport
