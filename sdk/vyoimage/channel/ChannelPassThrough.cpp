#include "ChannelPassThrough.h"

#include "ChannelBackground.h"
#include "ChannelFilterFactory.h"
#include "ChannelFilterTable.h"
#include "beauty/BeautyFilterBase.h"

#include <QMutexLocker>

bool ChannelPassThrough::end()
{
    const bool held = holds();
    ++m_epoch;
    return held;
}

void ChannelPassThrough::grant(quint32 epoch, const PassThroughCrop &crop)
{
    {
        QMutexLocker lock(&m_cropMutex);
        m_crop = crop;
    }
    m_granted = epoch + 1;
}

PassThroughCrop ChannelPassThrough::crop() const
{
    QMutexLocker lock(&m_cropMutex);
    return m_crop;
}

// No background step, no 3D background and no beauty kind or sticker with a
// filter object. The 3D background has none: its table entry alone decides.
bool ChannelPassThrough::onlyBasicPass(const ChannelFilterTable &filters, const ChannelBackground &background)
{
    if (background.isInstalled() || filters.holds(AVATAR_3D_FILTER) || filters.filter(STICKER_FILTER))
        return false;
    for (int kind : ChannelFilterFactory::beautyKinds()) {
        if (filters.filter(kind))
            return false;
    }
    return true;
}

// A basic pass (if any) at parameters that change no pixel.
std::optional<PassThroughCrop> ChannelPassThrough::chainPassOf(const ChannelFilterTable &filters,
                                                               const ChannelBackground &background)
{
    if (!onlyBasicPass(filters, background))
        return std::nullopt;
    BeautyFilterBase *basic = filters.filter(BASIC_IMAGE_FILTER);
    if (!basic)
        return PassThroughCrop();
    return PassThroughCrop::fromBasicParameters(basic->getFilterParas());
}

std::optional<CpuBasicPass> ChannelPassThrough::cpuPassOf(const ChannelFilterTable &filters,
                                                          const ChannelBackground &background, bool inScene)
{
    BeautyFilterBase *basic = onlyBasicPass(filters, background) ? filters.filter(BASIC_IMAGE_FILTER) : nullptr;
    if (!basic)
        return std::nullopt;
    std::optional<CpuBasicPass> pass = CpuBasicPass::fromBasicParameters(basic->getFilterParas());
    // Out of scene the studio shows the picture at the GL pass's size; in a
    // scene the merge scales the part shown as it draws it.
    if (pass && pass->cutsItself() && !inScene)
        return std::nullopt;
    return pass;
}
