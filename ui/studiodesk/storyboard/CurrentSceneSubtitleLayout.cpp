#include "CurrentSceneSubtitleLayout.h"

#include <atomic>

namespace {

std::atomic<int> &baseFontSize()
{
    static std::atomic<int> size{CurrentSceneSubtitleLayout::kDefaultBaseFontSize};
    return size;
}

} // namespace

void CurrentSceneSubtitleLayout::setSubtitleBaseFontSize(int px)
{
    const bool usable = px >= 1 && px <= kMaxBaseFontSize;
    baseFontSize().store(usable ? px : kDefaultBaseFontSize);
}

int CurrentSceneSubtitleLayout::subtitleBaseFontSize()
{
    return baseFontSize().load();
}
