#pragma once

#include "background/BgOperatorBase.h"

// The size of the picture file a background operator last read.
class BgOperatorBaseTestAccess
{
public:
    static int bgWidth(const BgOperatorBase &op) { return op.m_bgWidth; }
    static int bgHeight(const BgOperatorBase &op) { return op.m_bgHeight; }
};
