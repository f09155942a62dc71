#pragma once

#include "background/BgOperatorBase.h"

// What a background operator keeps of its requests: the changed mark and the
// spare flag.
class BgOperatorBaseTestAccess
{
public:
    static bool isBgChanged(const BgOperatorBase &op) { return op.m_bgChanged; }
    static bool getAuxFlag(const BgOperatorBase &op) { return op.m_auxFlag; }
};
