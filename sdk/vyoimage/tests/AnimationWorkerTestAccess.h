#pragma once

#include "gl/OpenglAnimationWorker.h"

// The worker's tilt in degrees, the parameters' values negated.
class AnimationWorkerTestAccess
{
public:
    static float xAngle(const OpenglAnimationWorker &worker) { return worker.m_xAngle; }
    static float yAngle(const OpenglAnimationWorker &worker) { return worker.m_yAngle; }
};
