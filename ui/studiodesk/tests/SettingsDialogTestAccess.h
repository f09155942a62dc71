#pragma once

#include "studiodesk/userinfoandset/NewSettingsDialog.h"

// The settings page the dialog shows now, by its title.
class SettingsDialogTestAccess
{
public:
    static QString currentTab(const NewSettingsDialog &dialog) { return dialog.m_strCurrentTab; }
};
