/*
 * Translates an action number and a snapshot of the window's state into the key and value pairs of
 * a usage event. The caller fills the whole State every time, and the switch picks out the few
 * fields that belong to the action. Nothing is remembered between calls. The numbers are shared
 * with the callers, which for many sliders compute them from the slider type, so renumbering a
 * case means changing both sides.
 */
#include "CameraSetUsage.h"

namespace {

// Gives the report an explicit word for an unset background, sticker or avatar in place of an
// empty text.
QString noneIfEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("None") : text;
}

} // namespace

QMap<QString, QVariant> CameraSetUsage::properties(int action, const State &state)
{
    QMap<QString, QVariant> properties;
    const auto put = [&properties](const char *key, const QVariant &value) {
        properties.insert(QLatin1String(key), value);
    };
    switch (action) {
    case 0:
        put("cam_panel_move", true);
        break;
    case 1:
        put("cam_bg", noneIfEmpty(state.backgroundName));
        break;
    // One combined slider drives three effects, so this action reports all three; actions 3 to 5
    // report them singly.
    case 2:
        // Levels are reported as used or unused, not by amount: 0 gives false, and 40 or -10 gives
        // true.
        put("cam_skin", state.grinding != 0);
        put("cam_white", state.whiten != 0);
        put("cam_face", state.thinFace != 0);
        break;
    case 3:
        put("cam_skin", state.grinding != 0);
        break;
    case 4:
        put("cam_white", state.whiten != 0);
        break;
    case 5:
        put("cam_face", state.thinFace != 0);
        break;
    case 6:
        put("cam_lipstick", state.lipstick != 0);
        break;
    case 7:
        put("cam_transparency", state.transparency != 0);
        break;
    case 8:
        put("cam_zoom", state.zoom != 0);
        break;
    case 9:
        put("cam_saturation", state.saturation != 0);
        break;
    case 10:
        put("cam_contrast", state.contrast != 0);
        break;
    case 11:
        put("cam_brightness", state.brightness != 0);
        break;
    case 12:
        put("cam_green_similarity", state.similarityChanged);
        break;
    case 13:
        put("cam_green_smoothness", state.smoothnessChanged);
        break;
    case 14:
        put("cam_green_keycolor", state.keyColorChanged);
        break;
    case 15:
        put("cam_sticker", noneIfEmpty(state.stickerName));
        break;
    case 16:
        put("cam_shape", state.round ? QStringLiteral("rect") : QStringLiteral("circle"));
        break;
    case 17:
        put("cam_greenscreen", state.greenScreen);
        break;
    case 18:
        put("cam_mirror", state.mirrored);
        break;
    case 19:
        put("cam_Avatars", noneIfEmpty(state.avatarName));
        break;
    case 20:
        put("is_main_camera", state.mainCamera);
        break;
    case 21:
        put("cam_rotate", true);
        break;
    // An unknown action leaves the map empty.
    default:
        break;
    }
    return properties;
}
