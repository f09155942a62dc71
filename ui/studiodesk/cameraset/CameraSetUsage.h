#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// The properties of the camera settings window's usage event "CameraSetting"
// by action (0 to 21): what the window shows at the moment of the action.
// Any other action sends no property.
class CameraSetUsage
{
public:
    struct State
    {
        QString backgroundName;
        QString stickerName;
        QString avatarName;
        int grinding = 0;
        int whiten = 0;
        int thinFace = 0;
        int lipstick = 0;
        int transparency = 0;
        int zoom = 0;
        int saturation = 0;
        int contrast = 0;
        int brightness = 0;
        bool similarityChanged = false;
        bool smoothnessChanged = false;
        bool keyColorChanged = false;
        bool round = false;
        bool greenScreen = false;
        bool mirrored = false;
        bool mainCamera = false;
    };

    static QMap<QString, QVariant> properties(int action, const State &state);
};
