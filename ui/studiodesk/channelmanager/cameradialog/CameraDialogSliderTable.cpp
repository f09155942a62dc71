/*
 * Constant tables tie each camera slider to its title, range, accepted input, usage key, change
 * signal and store setter. The functions search them by kind or item and answer an unknown one
 * with null, an empty string or no action. Announcing a value and storing it are separate calls,
 * so a caller that wants both must make both. A further slider needs a row in kSliderRows and one
 * in kRowWiring, since the two are searched independently.
 */
#include "CameraDialogSliderTable.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"

#include <QtGlobal>

namespace {

const char kPercentAccepted[] = "(0|[1-9]?\\d|100)$";
// Takes whole numbers from -50 to 50 without leading zeros; "-0" and "05" are refused.
const char kCentredAccepted[] = "^(?:-(?:[1-4]\\d|50|[1-9])|\\d|[1-4]\\d|50)$";
// Takes 1 to 1000, the range of the rows that use it; 0 and leading zeros are refused.
const char kKeyingAccepted[] = "^([1-9]|[1-9][0-9]|[1-9][0-9][0-9]|1000)$";

using K = CameraSliderKind;
using T = CameraSettingTrackItem;

// QT_TRANSLATE_NOOP only marks a title for the translation files, so whoever shows it must
// translate it in the same context. The numeric limits and the pattern in a row describe the same
// range and have to be changed together.
const CameraSliderRow kSliderRows[] = {
    {K::Beauty, "", 0, 100, kPercentAccepted, T::Beauty, ""},
    {K::Smooth, QT_TRANSLATE_NOOP("NewCameraSettingDialog", "Smooth"), 0, 100, kPercentAccepted, T::Skin, "cam_skin"},
    {K::Whitening, QT_TRANSLATE_NOOP("NewCameraSettingDialog", "Whitening"), 0, 100, kPercentAccepted, T::White,
     "cam_white"},
    {K::FaceSlimming, QT_TRANSLATE_NOOP("NewCameraSettingDialog", "Face Slimming"), 0, 100, kPercentAccepted, T::Face,
     "cam_face"},
    {K::Transparency, QT_TRANSLATE_NOOP("NewCameraSettingDialog", "Transparency"), 0, 100, kPercentAccepted,
     T::Transparency, "cam_transparency"},
    {K::Zoom, QT_TRANSLATE_NOOP("NewCameraSettingDialog", "Zoom"), 0, 100, kPercentAccepted, T::Zoom, "cam_zoom"},
    {K::Saturation, QT_TRANSLATE_NOOP("NewCameraSettingDialog", "Saturation"), -50, 50, kCentredAccepted,
     T::Saturation, "cam_saturation"},
    {K::Contrast, QT_TRANSLATE_NOOP("NewCameraSettingDialog", "Contrast"), -50, 50, kCentredAccepted, T::Contrast,
     "cam_contrast"},
    {K::Brightness, QT_TRANSLATE_NOOP("NewCameraSettingDialog", "Brightness"), 0, 100, kPercentAccepted,
     T::Brightness, "cam_brightness"},
    {K::Similarity, QT_TRANSLATE_NOOP("NewCameraSettingDialog", "Similarity"), 1, 1000, kKeyingAccepted,
     T::GreenSimilarity, "cam_green_similarity"},
    {K::Smoothness, QT_TRANSLATE_NOOP("NewCameraSettingDialog", "Smoothness"), 1, 1000, kKeyingAccepted,
     T::GreenSmoothness, "cam_green_smoothness"},
    {K::ColorReduce, QT_TRANSLATE_NOOP("NewCameraSettingDialog", "Key Color Spill Reduction"), 1, 1000,
     kKeyingAccepted, T::GreenKeyColor, "cam_green_keycolor"},
};

// Where each row's value goes: its own hub signal (none for the green-screen
// rows) and its store setter.
struct RowWiring
{
    CameraSliderKind kind;
    // Qt signals are member functions, so a table can hold pointers to them. A signal or setter
    // fits only with this signature: scene, channel and source ids, then the value.
    void (BridgeConnector::*announce)(QString, QString, QString, int);
    bool (EpisodeInfoManager::*store)(QString, QString, QString, int);
};

// The three rows with a null signal are the kinds isGreenScreen names; their values can be stored
// but announce does nothing for them.
const RowWiring kRowWiring[] = {
    {K::Beauty, &BridgeConnector::signalBeautyEnglishChangedByID, &EpisodeInfoManager::setSourceBeauty},
    {K::Smooth, &BridgeConnector::signalGridingValueChangedByID, &EpisodeInfoManager::setSourceGrinding},
    {K::Whitening, &BridgeConnector::signalWhitenValueChangedByID, &EpisodeInfoManager::setSourceWhiten},
    {K::FaceSlimming, &BridgeConnector::signalThinFaceValueChangedByID, &EpisodeInfoManager::setSourceThinFace},
    {K::Transparency, &BridgeConnector::signalAlphaChangedByID, &EpisodeInfoManager::setSourceAlpha},
    {K::Zoom, &BridgeConnector::signalZoomChangedByID, &EpisodeInfoManager::setSourceZoom},
    {K::Saturation, &BridgeConnector::signalSaturationChangedByID, &EpisodeInfoManager::setSourceSaturation},
    {K::Contrast, &BridgeConnector::signalContrastChangedByID, &EpisodeInfoManager::setSourceContrast},
    {K::Brightness, &BridgeConnector::signalBrightnessChangedByID, &EpisodeInfoManager::setSourceBrightness},
    {K::Similarity, nullptr, &EpisodeInfoManager::setSourceSimilarity},
    {K::Smoothness, nullptr, &EpisodeInfoManager::setSourceSmoothness},
    {K::ColorReduce, nullptr, &EpisodeInfoManager::setSourceColorReduce},
};

const RowWiring *wiringOf(CameraSliderKind kind)
{
    for (const RowWiring &wiring : kRowWiring) {
        if (wiring.kind == kind)
            return &wiring;
    }
    return nullptr;
}

struct ItemKey
{
    CameraSettingTrackItem item;
    const char *key;
};

// The items whose key no effect row carries.
const ItemKey kOtherKeys[] = {
    {T::PanelMove, "cam_panel_move"}, {T::Background, "cam_bg"}, {T::Sticker, "cam_sticker"},
    {T::Shape, "cam_shape"},          {T::GreenScreen, "cam_greenscreen"}, {T::Mirror, "cam_mirror"},
};

} // namespace

namespace CameraDialogSliderTable {

const CameraSliderRow *row(CameraSliderKind kind)
{
    for (const CameraSliderRow &row : kSliderRows) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

bool isGreenScreen(CameraSliderKind kind)
{
    return kind == K::Similarity || kind == K::Smoothness || kind == K::ColorReduce;
}

// Null means either an unknown kind or a green-screen row, so a caller has to test the result
// before connecting to it.
HubSignal hubSignal(CameraSliderKind kind)
{
    const RowWiring *wiring = wiringOf(kind);
    return wiring ? wiring->announce : nullptr;
}

void announce(CameraSliderKind kind, const QString &sceneId, const QString &channelId, const QString &sourceId,
              int value)
{
    const RowWiring *wiring = wiringOf(kind);
    // The second test matters for green-screen rows, because calling through a null member pointer
    // is undefined. The parentheses around the member access are required, as a call binds tighter
    // than ->*.
    if (wiring && wiring->announce)
        emit(BridgeConnector::getInstance()->*wiring->announce)(sceneId, channelId, sourceId, value);
}

void store(CameraSliderKind kind, const QString &sceneId, const QString &channelId, const QString &sourceId,
           int value)
{
    // The setter's bool result is dropped, so a caller does not learn whether storing worked. The
    // value is passed on as it is, without a check against the row's range.
    if (const RowWiring *wiring = wiringOf(kind))
        (EpisodeInfoManager::getInstance()->*wiring->store)(sceneId, channelId, sourceId, value);
}

QString usageKey(CameraSettingTrackItem item)
{
    // Effect rows are searched first, then the other items. The Beauty row matches with an empty
    // key, so its answer looks as empty as that for an unknown item.
    for (const CameraSliderRow &row : kSliderRows) {
        if (row.item == item)
            return QString::fromLatin1(row.usageKey);
    }
    for (const ItemKey &other : kOtherKeys) {
        if (other.item == item)
            return QString::fromLatin1(other.key);
    }
    return QString();
}

} // namespace CameraDialogSliderTable
