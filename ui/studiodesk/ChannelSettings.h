#pragma once

#include <QString>

// Transition and perspective of a channel ("settings"); numbers are texts as
// the file keeps them.
struct ChannelSettings
{
    int animationType = 0;   // a ChannelAnimationType code
    QString animationSpan = QStringLiteral("0.5");   // seconds
    QString rotate;
    QString lateralPerspective = QStringLiteral("0");
    QString verticalPerspective = QStringLiteral("0");
};
