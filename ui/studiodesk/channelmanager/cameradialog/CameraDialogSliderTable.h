#pragma once

#include <QString>

class BridgeConnector;

// The effect rows of the camera source dialog, by the number a section asks for.
enum class CameraSliderKind {
    Beauty = 1,
    Smooth = 2,
    Whitening = 3,
    FaceSlimming = 4,
    Transparency = 6,
    Zoom = 7,
    Saturation = 8,
    Contrast = 9,
    Brightness = 10,
    Similarity = 11,
    Smoothness = 12,
    ColorReduce = 13,
};

// The items of the dialog's "CameraSetting" usage event.
enum class CameraSettingTrackItem {
    PanelMove = 0,
    Background = 1,
    Beauty = 2,
    Skin = 3,
    White = 4,
    Face = 5,
    Transparency = 7,
    Zoom = 8,
    Saturation = 9,
    Contrast = 10,
    Brightness = 11,
    GreenSimilarity = 12,
    GreenSmoothness = 13,
    GreenKeyColor = 14,
    Sticker = 15,
    Shape = 16,
    GreenScreen = 17,
    Mirror = 18,
};

// One effect row: what it shows, what its box accepts and which usage item
// reports it.
struct CameraSliderRow
{
    CameraSliderKind kind;
    const char *caption;   // untranslated, in the dialog's context; empty for the beauty row
    int minimum;
    int maximum;
    const char *accepted;   // the value box's whole-text expression
    CameraSettingTrackItem item;
    const char *usageKey;
};

namespace CameraDialogSliderTable {

using HubSignal = void (BridgeConnector::*)(QString, QString, QString, int);

// Null for a number that names no row.
const CameraSliderRow *row(CameraSliderKind kind);
bool isGreenScreen(CameraSliderKind kind);
// The row's own hub signal; null for the green-screen rows, which announce
// the whole green-screen state.
HubSignal hubSignal(CameraSliderKind kind);
// Announces a row's value on its hub signal (not for the green-screen rows).
void announce(CameraSliderKind kind, const QString &sceneId, const QString &channelId, const QString &sourceId,
              int value);
// Keeps a row's value in the source's camera settings.
void store(CameraSliderKind kind, const QString &sceneId, const QString &channelId, const QString &sourceId,
           int value);
// The usage key of an item that carries one key ("cam_bg", "cam_zoom" ...);
// empty for the single beauty slider, which reports three.
QString usageKey(CameraSettingTrackItem item);

} // namespace CameraDialogSliderTable
