#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// Values several parts of the studio must agree on. They exist from library
// load to unload and never change.
namespace StudioConstants {

// Slider identifiers of the camera settings: the sliders' object names, and
// the stem of the slider-with-text widget's icon names.
inline const QString kAlphaSlider = QStringLiteral("AlphaSlider");
inline const QString kBeautySlider = QStringLiteral("BeautySlider");
inline const QString kBrightnessSlider = QStringLiteral("BrightnessSlider");
inline const QString kContrastSlider = QStringLiteral("ContrastSlider");
inline const QString kGrindingSlider = QStringLiteral("GrindingSlider");
inline const QString kLipstick = QStringLiteral("Lipstick");
inline const QString kSaturationSlider = QStringLiteral("SaturationSlider");
inline const QString kSimilaritySlider = QStringLiteral("SimilaritySlider");
inline const QString kSmoothnessSlider = QStringLiteral("SmoothnessSlider");
inline const QString kSpillSlider = QStringLiteral("SpillSlider");
inline const QString kThinfaceSlider = QStringLiteral("ThinfaceSlider");
inline const QString kWhitenSlider = QStringLiteral("WhitenSlider");
inline const QString kZoomSlider = QStringLiteral("ZoomSlider");

// Folders below the folder of the built-in pictures.
inline const QString kVirtualBackgroundFolder = QStringLiteral("/defaultimages/virtualbackground");
inline const QString kVirtualBackgroundThumbFolder = QStringLiteral("/defaultimages/vbthumb");

// Background picture of the message centre dialog.
inline const QString kMsgCenterBackground = QStringLiteral(":/surface/resources/surface/common/msgcenterbg.png");

// Output presets of the settings dialog: resolution and frame rate in one text.
inline const QString kResolution1080P15 = QStringLiteral("1080P@15fps");
inline const QString kResolution1080P30 = QStringLiteral("1080P@30fps");
inline const QString kResolution720P15 = QStringLiteral("720P@15fps");
inline const QString kResolution720P30 = QStringLiteral("720P@30fps");
inline const QStringList kResolutionPresets{kResolution1080P15, kResolution1080P30,
                                            kResolution720P15, kResolution720P30};

// Text style box of the drawing tools; both lists are offered by index.
inline const QVector<QColor> kTextStyleColors{
    QColor(QStringLiteral("#ffffff")), QColor(QStringLiteral("#9b9b9b")),
    QColor(QStringLiteral("#2e3037")), QColor(QStringLiteral("#000000")),
    QColor(QStringLiteral("#FF0000")), QColor(QStringLiteral("#FF6E00")),
    QColor(QStringLiteral("#FFD400")), QColor(QStringLiteral("#98CD46")),
    QColor(QStringLiteral("#00D7D1")), QColor(QStringLiteral("#0097F0")),
    QColor(QStringLiteral("#8B6DC2")), QColor(QStringLiteral("#FF9B9E"))};
inline constexpr std::array<int, 6> kTextStyleSizes{18, 24, 48, 64, 96, 128};

} // namespace StudioConstants
