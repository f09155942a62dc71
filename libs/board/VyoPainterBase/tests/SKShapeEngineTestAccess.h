#pragma once

#include "VyoPainterBase/shapekit/SKShapeEngine.h"

// The shape of the last item id the engine was given.
class SKShapeEngineTestAccess
{
public:
    static SKBaseShape *currentShape(const SKShapeEngine &owner) { return owner.m_shape.get(); }
};
