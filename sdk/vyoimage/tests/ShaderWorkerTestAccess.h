#pragma once

#include "gl/ShaderWorker.h"

// The model-view-projection product the worker last built.
class ShaderWorkerTestAccess
{
public:
    static const QMatrix4x4 &mvp(const ShaderWorker &worker) { return worker.m_mvp; }
};
