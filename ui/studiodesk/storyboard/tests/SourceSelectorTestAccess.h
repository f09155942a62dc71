#pragma once

#include "studiodesk/storyboard/CurrentSceneSourceSelectorDialog.h"

// Whether the chooser offers sources or the pages of one.
class SourceSelectorTestAccess
{
public:
    static CurrentSceneSourceSelectorDialog::SelectionMode selectionMode(const CurrentSceneSourceSelectorDialog &chooser)
    {
        return chooser.m_selectionMode;
    }
};
