#pragma once

#include "EngineContext.h"
#include "VyoExternalMediaManager.h"

// The tests' way to the engine the media manager owns: its audio clock and
// what its players hand the recordings.
class VyoExternalMediaManagerTestAccess
{
public:
    static EngineContext &engine() { return VyoExternalMediaManager::instance()->engine(); }
};
