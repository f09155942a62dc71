#pragma once

class TipsDlgWithCheckbox;
class QWidget;

// The virtual backgrounds' performance tips: due at most once per window,
// never for the no-background tile, and only while the settings still ask
// for them ("Don't show again" stops them for good).
class CameraSetBackTips
{
public:
    // The tips dialog over window when due, not yet shown; the caller
    // connects its check box and runs it. Null when not due.
    TipsDlgWithCheckbox *takeIfDue(QWidget *window, int index, bool chinese);

private:
    bool m_bShowBackTips = true;
};
