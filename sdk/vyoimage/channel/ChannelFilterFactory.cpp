/*
 * Maps a kind number to a newly made filter or background operator, which the caller then owns.
 * The two switches share no kind, so a kind yields an object from one of them at most.
 */
#include "ChannelFilterFactory.h"

#include "background/EdgeColorBgOperator.h"
#include "background/HsvBgOperator.h"
#include "background/OpenglBgOperator.h"
#include "beauty/OpenglBasicImageFilter.h"
#include "beauty/OpenglFaceAreaFilter.h"
#include "beauty/OpenglSlimFaceFilter.h"
#include "beauty/OpenglSmoothAndWhiteningFilter.h"
#include "beauty/OpenglStickerFilter.h"
#include "beauty/OpenglWhiteningFilter.h"
#include "vyoimage/VyoFilterTypes.h"

// ChannelPassThrough looks up each of these kinds to see whether anything draws, and checks the
// sticker separately. The basic filter has to stay out of the list, because a chain with a basic
// pass alone may still be passed through.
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
    // Both kinds share a class, yet each call makes its own object, so the two can be installed
    // side by side.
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

std::unique_ptr<BgOperatorBase> ChannelFilterFactory::makeOperator(int kind)
{
    switch (kind) {
    case HSV_BACKGROUND_FILTER:
        return std::make_unique<HsvBgOperator>();
    case RGB_BACKGROUND_FILTER:
        return std::make_unique<OpenglBgOperator>();
    case EDGE_COLOR_BACKGROUND_FILTER:
        return std::make_unique<EdgeColorBgOperator>();
    default:
        return nullptr;
    }
}
