#pragma once

#include <QString>

// The picture properties of an earlier-interface channel. The numbers are
// kept as decimal texts, as the file keeps them.
struct PropertySettings
{
    QString rotate;   // degrees; empty counts as 0 when turned
    bool isMirror = false;
    QString alpha = QStringLiteral("0");
    QString zoom = QStringLiteral("0");
    QString saturation = QStringLiteral("0");
    QString contrast = QStringLiteral("0");
    QString brightness = QStringLiteral("0");
    QString backgroundPic;
    QString radius = QStringLiteral("0");
    bool isCircle = false;
    bool isClip = true;
    QString lateralPerspective = QStringLiteral("0");
    QString verticalPerspective = QStringLiteral("0");
};
