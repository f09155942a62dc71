#pragma once

#include "studiodesk/teammanager/ThumbButton.h"

// What the button's last successful cut made and for which pixel ratio, and
// its team flag.
class ThumbButtonTestAccess
{
public:
    static QPixmap processedPixmap(const ThumbButton &button) { return button.m_processedPixmap; }
    static double processedRatio(const ThumbButton &button) { return button.m_dProcessedRatio; }
    static QString teamFlagPicture(const ThumbButton &button) { return button.m_strFlagPicture; }
    static bool showsTeamFlag(const ThumbButton &button) { return button.m_bShowTeamFlag; }
};
