#pragma once

#include <string>

// Effect kinds a channel can carry in the engine; the channel holds at most
// one filter per kind.
enum ImageFilterType {
    SLIM_FACE_FILTER = 1,
    SKIN_SMOOTHING_FILTER = 2,
    RED_LIPS_FILTER = 3,
    WHITENING_FILTER = 4,
    STICKER_FILTER = 5,
    BASIC_IMAGE_FILTER = 6,
    HSV_BACKGROUND_FILTER = 7,
    RGB_BACKGROUND_FILTER = 8,
    EDGE_COLOR_BACKGROUND_FILTER = 9,
    VIRTUAL_BACKGROUND_FILTER = 12,
    AVATAR_3D_FILTER = 13,
    SMOOTH_WHITENING_FILTER = 14
};

// Which record a parameter call carries; with the kind it selects how the
// record is read.
enum FilterParaType {
    BASIC_IMAGE_PARAS = 0,
    SMOOTH_STRENGTH_PARAS = 1,
    RED_LIPS_STRENGTH_PARAS = 2,
    WHITENING_STRENGTH_PARAS = 3,
    SLIM_FACE_STRENGTH_PARAS = 4,
    SMOOTH_WHITENING_STRENGTH_PARAS = 5,
    STICKER_PATH_PARAS = 6,
    VIRTUAL_BACKGROUND_PICTURE_PARAS = 52,
    AVATAR_3D_PARAS = 54,
    VIRTUAL_BACKGROUND_KEY_PARAS = 66
};

// Strength of a face effect (kinds 1 to 4 and 14).
struct _filter_strength_param
{
    double strength = 0.0;
    bool faceDetect = true;
};

// Sticker picture of kind 5.
struct _filter5_param
{
    std::string path;
    int reserved = 0;
    std::string name;
};

// Basic picture parameters of kind 6: size, position, clip, round camera,
// mirror, rotation, colour and document pages.
struct _filter6_param
{
    double scale_strength = 0.0;
    double brightness_strength = 0.0;
    double contrast_strength = 0.0;
    double saturation_strength = 0.0;
    double alpha_strength = 1.0;
    double rotation_x = 0.0;
    double rotation_y = 0.0;
    double rotation_z = 0.0;
    int is_mirrored = 0;
    int corner_radius = 0;
    int is_round_camera = 0;
    int is_clip = 0;
    double channel_width = 1280.0;
    double channel_height = 720.0;
    double res_width = 1280.0;
    double res_height = 720.0;
    double center_x_offset = 0.5;
    double center_y_offset = 0.5;
    double first_page_width = 0.0;
    double first_page_height = 0.0;
    int file_type = 0;
};

// AI virtual background of kind 12, with the green-screen key.
struct _virtual_background_param
{
    std::string path;
    bool blur = false;
    bool transparent = false;
    bool greenScreen = false;
    int similarity = 400;
    int smoothness = 80;
    int spill = 100;
};

// 3D avatar of kind 13.
struct _virtual_avatar_param
{
    std::string modelPath;
    std::string backgroundPath;
    std::string loadingPath;
    bool paused = false;
    bool blur = false;
    bool transparent = false;
};
