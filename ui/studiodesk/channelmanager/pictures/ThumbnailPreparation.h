#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// The preparation of a thumbnail for a node of a fixed size, shared by the
// picture tiles and the source cards: cover the node, cut the overflow equally
// at both ends and clip to rounded corners, or fit a sticker into it. Only the
// part of the picture that survives the cut is scaled, so a picture of any
// shape costs no more than the node.
class ThumbnailPreparation
{
public:
    struct CoverCut
    {
        QSize scaled;   // the whole picture scaled to cover the target
        QRect cut;      // the target's part of it, in scaled pixels
    };

    // Null sizes give an empty cut. A tall picture loses its bottom alone
    // when fromTop (a page reads from its top), else both ends.
    static CoverCut coverCut(const QSize &source, const QSize &target, bool fromTop = false);
    // RGBA8888 of the target size, transparent outside the rounded corners;
    // null when the picture or the target is empty.
    static QImage coverRounded(const QImage &source, const QSize &target, int cornerRadius, bool fromTop = false);
    // Scaled by the larger of the two ratios, so it fits; small pictures grow.
    // Null when the picture or the target is empty.
    static QImage fitted(const QImage &source, const QSize &target);
};
