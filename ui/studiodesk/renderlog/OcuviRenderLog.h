#pragma once

#include "vyoimage/RenderTrace.h"

// The studio library's picture-path trace, its lines marked
// "[RenderDiag][Ocuvi]". The library reads the switch itself, once per process,
// from "Diagnostics/RenderTrace" of the app-data "settings.ini": 0 off, 1 each
// (owner, stage, scene, channel) at most once every 2000 ms per thread, 2 every
// scope. A switched-off scope reads the cached mode and writes nothing.
class OcuviRenderLog
{
public:
    enum Mode { Off = RenderTrace::Off, Sampled = RenderTrace::Sampled, Full = RenderTrace::Full };

    // Any thread; the first call reads the file.
    static int mode()
    {
        static const int value = RenderTrace::readMode(prefix());
        return value;
    }
    static bool enabled() { return mode() != Off; }
    static const char *prefix() { return "[RenderDiag][Ocuvi]"; }

    using Scope = RenderTraceScope<OcuviRenderLog>;
};
