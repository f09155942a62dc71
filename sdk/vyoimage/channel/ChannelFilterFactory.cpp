#include "ChannelFilterFactory.h"

#include "beauty/OpenglBasicImageFilter.h"
#include "beauty/OpenglFaceAreaFilter.h"
#include "beauty/OpenglSlimFaceFilter.h"
#include "beauty/OpenglSmoothAndWhiteningFilter.h"
#include "beauty/OpenglStickerFilter.h"
#include "beauty/OpenglWhiteningFilter.h"
#include "vyoimage/VyoFilterTypes.h"

const std::array<int, 5> &ChannelFilterFactory::beautyKinds()
{
    static const std::array<int, 5> kinds = {SLIM_FACE_FILTER, SKIN_SMOOTHING_FILTER, RED_LIPS_FILTER,
                                             WHITENING_FILTER, SMOOTH_WHITENING_FILTER};
    return kinds;
}

std::unique_ptr<BeautyFilterBase> ChannelFilterFactory::make(int kind)
{
    switch (kind) {
    case SLIM_FACE_FILTER:
        return std::make_unique<OpenglSlimFaceFilter>();
    case SKIN_SMOOTHING_FILTER:
    case RED_LIPS_FILTER:
        return std::make_unique<OpenglFaceAreaFilter>();
    case WHITENING_FILTER:
        return std::make_unique<OpenglWhiteningFilter>();
    case SMOOTH_WHITENING_FILTER:
        return std::make_unique<OpenglSmoothAndWhiteningFilter>();
    case BASIC_IMAGE_FILTER:
        return std::make_unique<OpenglBasicImageFilter>();
    case STICKER_FILTER:
        return std::make_unique<OpenglStickerFilter>();
    default:
        return nullptr;
    }
}
