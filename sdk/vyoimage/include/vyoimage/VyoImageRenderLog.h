#pragma once

#include "RenderTrace.h"

// The engine's picture-path trace, its lines marked "[RenderDiag][VyoImage]".
// Off unless "Diagnostics/RenderTrace" in the process's settings.ini asks for
// it: 1 samples each (owner, stage, scene, channel) at most once every 2000 ms
// per thread, 2 writes every scope.
class VyoImageRenderLog
{
public:
    enum Mode { Off = RenderTrace::Off, Sampled = RenderTrace::Sampled, Full = RenderTrace::Full };

    // Read once per process, on the first call from any thread.
    static int mode();
    static const char *prefix() { return "[RenderDiag][VyoImage]"; }

    using Scope = RenderTraceScope<VyoImageRenderLog>;
};
