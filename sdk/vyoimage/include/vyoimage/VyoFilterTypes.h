#pragma once

#include <string>

// Effect kinds a channel can carry in the engine; the channel holds at most
// one filter per kind. Kinds 10 and 11 carry a background picture only and
// never enter a channel's filter table.
enum ImageFilterType {
    NO_IMAGE_FILTER = 0,
    SLIM_FACE_FILTER = 1,
    SKIN_SMOOTHING_FILTER = 2,
    RED_LIPS_FILTER = 3,
    WHITENING_FILTER = 4,
    STICKER_FILTER = 5,
    BASIC_IMAGE_FILTER = 6,
    HSV_BACKGROUND_FILTER = 7,
    RGB_BACKGROUND_FILTER = 8,
    EDGE_COLOR_BACKGROUND_FILTER = 9,
    BACKGROUND_PICTURE_FILTER = 10,
    BACKGROUND_ONLY_FILTER = 11,
    VIRTUAL_BACKGROUND_FILTER = 12,
    AVATAR_3D_FILTER = 13,
    SMOOTH_WHITENING_FILTER = 14
};

// Which record a parameter call carries; with the kind it selects how the
// record is read. Each kind accepts one code (kind 12 two).
enum FilterParaType {
    BASIC_IMAGE_PARAS = 0,
    SMOOTH_STRENGTH_PARAS = 1,
    RED_LIPS_STRENGTH_PARAS = 2,
    WHITENING_STRENGTH_PARAS = 3,
    SLIM_FACE_STRENGTH_PARAS = 4,
    SMOOTH_WHITENING_STRENGTH_PARAS = 5,
    STICKER_PATH_PARAS = 6,
    BACKGROUND_PICTURE_PARAS = 50,
    VIRTUAL_BACKGROUND_PICTURE_PARAS = 52,
    AVATAR_3D_PARAS = 54,
    EDGE_COLOR_BACKGROUND_PARAS = 59,
    VIRTUAL_BACKGROUND_KEY_PARAS = 66,
    HSV_KEY_PARAS = 100,
    RGB_KEY_PARAS = 101
};

// The parameter names every filter of the library shares; values travel as
// doubles under these names.
namespace FilterKey {
inline constexpr char kAlphaStrength[] = "alpha_strength";
inline constexpr char kBrightnessStrength[] = "brightness_strength";
inline constexpr char kCenterXOffset[] = "center_x_offset";
inline constexpr char kCenterYOffset[] = "center_y_offset";
inline constexpr char kChannelHeight[] = "channel_height";
inline constexpr char kChannelWidth[] = "channel_width";
inline constexpr char kContrastStrength[] = "contrast_strength";
inline constexpr char kCornerRadius[] = "corner_radius";
inline constexpr char kDetectFaceAreaHeight[] = "detect_face_area_height";
inline constexpr char kDetectFaceAreaWidth[] = "detect_face_area_width";
inline constexpr char kDetectFaceAreaX[] = "detect_face_area_x";
inline constexpr char kDetectFaceAreaY[] = "detect_face_area_y";
inline constexpr char kFaceAreaHeight[] = "face_area_height";
inline constexpr char kFaceAreaWidth[] = "face_area_width";
inline constexpr char kFaceAreaX[] = "face_area_x";
inline constexpr char kFaceAreaY[] = "face_area_y";
inline constexpr char kFileType[] = "file_type";
inline constexpr char kFirstPageHeight[] = "first_page_height";
inline constexpr char kFirstPageWidth[] = "first_page_width";
inline constexpr char kSimilarity[] = "similarity";
inline constexpr char kSmoothness[] = "smoothness";
inline constexpr char kSpill[] = "spill";
inline constexpr char kHsvH[] = "hsv_h";
inline constexpr char kHsvS[] = "hsv_s";
inline constexpr char kHsvV[] = "hsv_v";
inline constexpr char kIsClip[] = "is_clip";
inline constexpr char kIsMirrored[] = "is_mirrored";
inline constexpr char kIsRoundCamera[] = "is_round_camera";
inline constexpr char kRedlipsStrength[] = "redlips_strength";
inline constexpr char kResHeight[] = "res_height";
inline constexpr char kResWidth[] = "res_width";
inline constexpr char kRotationX[] = "rotation_x";
inline constexpr char kRotationY[] = "rotation_y";
inline constexpr char kRotationZ[] = "rotation_z";
inline constexpr char kSaturationStrength[] = "saturation_strength";
inline constexpr char kScaleStrength[] = "scale_strength";
inline constexpr char kSlimFaceStrength[] = "slim_face_strength";
inline constexpr char kSmoothStrength[] = "smooth_strength";
inline constexpr char kSmoothWhiteningStrength[] = "smooth_whitening_strength";
inline constexpr char kStickerType[] = "sticker_type";
inline constexpr char kWhiteningStrength[] = "whitening_strength";
} // namespace FilterKey

// Records the studio fills and passes by pointer; the engine reads them
// during the call only. Texts are UTF-8 unless said otherwise.

// Face slimming, kind 1.
struct _filter1_param
{
    double strength = 0.0;
    std::string text;
};

// Skin smoothing, kind 2; also the record of kind 14.
struct _filter2_param
{
    double strength = 0.0;
    bool isFaceDetect = false;
    std::string text;
};

// Lip reddening, kind 3.
struct _filter3_param
{
    double strength = 0.0;
    bool isFaceDetect = false;
    std::string text;
};

// Skin whitening, kind 4.
struct _filter4_param
{
    double strength = 0.0;
    bool isFaceDetect = false;
    std::string text;
};

// Dynamic sticker, kind 5: the last path component names the sticker.
struct _filter5_param
{
    std::string path;
    int count = 1;
    std::string text;
};

// Basic picture parameters of kind 6: size, position, clip, round camera,
// mirror, rotation, colour and document pages. The defaults are a neutral
// 1280 x 720 channel.
struct _filter6_param
{
    double scale = 0.0;
    double brightness = 0.0;
    double contrast = 0.0;
    double saturation = 0.0;
    double alpha = 1.0;
    double rotationX = 0.0;
    double rotationY = 0.0;
    double rotationZ = 0.0;
    int isMirrored = 0;
    int cornerRadius = 0;
    int isRoundCamera = 0;
    int isClip = 0;
    double channelWidth = 1280.0;
    double channelHeight = 720.0;
    double resWidth = 1280.0;
    double resHeight = 720.0;
    double centerXOffset = 0.5;
    double centerYOffset = 0.5;
    double firstPageWidth = 0.0;
    double firstPageHeight = 0.0;
    int fileType = 0;
};

// HSV key, kind 7.
struct _filter7_param
{
    int hsvH = 0;
    int hsvS = 0;
    int hsvV = 0;
    std::string bgImgPath;
};

// Colour key, kind 8.
struct _filter8_param
{
    int rgbR = 0;
    int rgbG = 0;
    int rgbB = 0;
    int similarity = 0;
    int smoothness = 0;
    int spill = 0;
    std::string bgImgPath;
};

// Edge-colour key, kind 9.
struct _filter9_param
{
    std::string bgImgPath;
    bool isBgBlured = false;
};

// Background picture only, kind 10.
struct _filter10_param
{
    std::string bgImgPath;
};

// AI virtual background of kind 12, with the green-screen key.
struct _virtual_background_param
{
    std::string bgImgPath;
    bool isBgBlured = false;
    bool isBgTransparent = false;
    bool isGreenScreen = false;
    int similarity = 400;
    int smoothness = 80;
    int spill = 100;
};

// 3D avatar background of kind 13; the model path is in the code page the
// avatar runtime reads.
struct _virtual_avatar_param
{
    std::string modelPath;
    std::string bgImgPath;
    std::string loadingImgPath;
    bool isPaused = false;
    bool isBgBlured = false;
    bool isBgTransparent = false;
};

// The library's data folder: the user's application-data folder followed by
// "/Ocuvi/", in the file system's encoding. Fixed when the library loads.
extern const std::string g_appdata_dir;
