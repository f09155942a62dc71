#pragma once

#include "VyoBasicWidgets/FontBoxInRoom.h"

// How many size positions a box has and which button write-pad input marks.
class FontBoxInRoomTestAccess
{
public:
    static int sizeCount(const FontBoxInRoom &box) { return box.m_sizeCount; }
    static int writePadMark(const FontBoxInRoom &box) { return box.m_writePadMark; }
};
