#pragma once

#include <QMargins>
#include <QSize>

// Where the clip page's preview goes: a 16:9 (or 9:16) view as large as the
// page leaves above its bottom panel, centred by the top layout's margins.
// It remembers the last page size and orientation, so a repeated resize with
// the same values costs nothing.
class ClipPreviewFit
{
public:
    struct Layout
    {
        QSize view;
        QMargins margins;
        bool widthLimited = false;
    };

    // False when size and orientation equal the last ones handled; true (and
    // remembered) otherwise. It starts as 0 x 0 landscape.
    bool takeNew(const QSize &pageSize, bool portrait);

    // topHeight: the current height of the top part, for the vertical margins
    // of a width-limited fit.
    static Layout compute(const QSize &pageSize, bool portrait, int topHeight);

private:
    QSize m_lastSize{0, 0};
    bool m_bLastPortrait = false;
};
