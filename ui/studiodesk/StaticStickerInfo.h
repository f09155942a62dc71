#pragma once

#include <QRectF>
#include <QString>

// One static sticker of a scene, in either scenario file.
struct StaticStickerInfo
{
    QString stickerId;
    QRectF geometry;
    QString rotate;    // degrees as text
    QString sticker;   // the picture shown

    bool operator==(const StaticStickerInfo &other) const
    {
        return stickerId == other.stickerId && geometry == other.geometry && rotate == other.rotate
               && sticker == other.sticker;
    }
    bool operator!=(const StaticStickerInfo &other) const { return !(*this == other); }
};
