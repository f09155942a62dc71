/*
 * Sizes the preview in whole units of its aspect ratio, so that width and height keep it exactly,
 * and turns the space left over into margins.
 */
#include "ClipPreviewFit.h"

namespace {

// The page's left and right margins; the bottom panel and the page's bottom margin.
constexpr int kClipPreviewFitSideMargins = 40;
constexpr int kBelowPreview = 300;
constexpr int kWidthLimitedSlack = 10;

} // namespace

bool ClipPreviewFit::takeNew(const QSize &pageSize, bool portrait)
{
    if (pageSize == m_lastSize && portrait == m_bLastPortrait)
        return false;
    m_lastSize = pageSize;
    m_bLastPortrait = portrait;
    return true;
}

ClipPreviewFit::Layout ClipPreviewFit::compute(const QSize &pageSize, bool portrait, int topHeight)
{
    const int availW = pageSize.width() - kClipPreviewFitSideMargins;
    const int availH = pageSize.height() - kBelowPreview;
    Layout layout;
    if (portrait) {
        const int unit = availH / 16;
        layout.view = QSize(9 * unit, 16 * unit);
    } else {
        // A 1000 x 1020 page leaves 960 x 720: 80 units would be 1280 wide, so the width decides,
        // (960 - 10) / 16 = 59, and the view is 944 x 531.
        int unit = availH / 9;
        if (16 * unit > availW) {
            unit = (availW - kWidthLimitedSlack) / 16;
            layout.widthLimited = true;
        }
        layout.view = QSize(16 * unit, 9 * unit);
    }
    const int horizontal = (availW - layout.view.width()) / 2;
    // With topHeight 731 and a view 531 high, 100 goes above and 100 below.
    const int vertical = layout.widthLimited ? (topHeight - layout.view.height()) / 2 : 0;
    layout.margins = QMargins(horizontal, vertical, horizontal, vertical);
    return layout;
}
