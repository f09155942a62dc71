#pragma once

#include "studiodesk/spacetree/SpaceTreeComboBox.h"

// The chooser's header line, its arrow and the chosen space.
class SpaceTreeComboBoxTestAccess
{
public:
    static QString headerText(const SpaceTreeComboBox &chooser) { return chooser.m_pHeader->m_strText; }
    static bool headerArrowUp(const SpaceTreeComboBox &chooser) { return chooser.m_pHeader->m_bArrowUp; }
    static QString currentSpaceId(const SpaceTreeComboBox &chooser) { return chooser.m_strCurrentSpaceId; }
};
