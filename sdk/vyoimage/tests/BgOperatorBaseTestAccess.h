#pragma once

#include "background/BgOperatorBase.h"

// What a background operator keeps of its requests: the changed mark, the
// spare flag and the size of the picture file it last read.
class BgOperatorBaseTestAccess
{
public:
    static bool isBgChanged(const BgOperatorBase &op) { return op.m_bgChanged; }
    static bool getAuxFlag(const BgOperatorBase &op) { return op.m_auxFlag; }
    static int bgWidth(const BgOperatorBase &op) { return op.m_bgWidth; }
    static int bgHeight(const BgOperatorBase &op) { return op.m_bgHeight; }
};
