#pragma once

#include <QString>

// The look of a camera source ("camerasettings"). The five adjustments are
// decimal texts of ints, as the file keeps them.
struct CameraSettings
{
    bool isCircle = false;
    bool isMirror = false;
    QString alpha = QStringLiteral("0");
    QString zoom = QStringLiteral("0");
    QString saturation = QStringLiteral("0");
    QString contrast = QStringLiteral("0");
    QString brightness = QStringLiteral("0");
    QString backgroundPic;   // a picture path, "blur", "transparent" or empty
    bool bOpenGreenScreen = false;
    int similarity = 400;
    int smoothness = 80;
    int colorreduce = 100;
    int whiten = 0;
    int thinface = 0;
    int grinding = 0;
    int beauty = 0;   // used instead of the three above outside Chinese
    int lipstick = 0;
    QString dynamicStickerSel;
    QString virtual3dID;
};
