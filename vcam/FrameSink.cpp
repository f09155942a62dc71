/*
 * Picks the sink by its kind, with anything but Device going to FrameFile, which takes the bytes
 * as they come and needs no size, format or interval.
 */
#include "FrameSink.h"

#include "BridgeOptions.h"
#include "FrameFile.h"
#include "LoopbackDevice.h"

std::unique_ptr<FrameSink> FrameSink::open(const BridgeOptions &options, const QSize &size, qint64 frameInterval,
                                           QString *error)
{
    if (options.sink == BridgeOptions::Sink::Device)
        return LoopbackDevice::open(options.path, options.format, size, frameInterval, error);
    return FrameFile::open(options.path, error);
}

FrameSink::Written FrameSink::fail(const QString &error)
{
    m_error = error;
    return Written::Failed;
}
