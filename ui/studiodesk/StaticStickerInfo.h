#pragma once

#include <QRectF>
#include <QString>

// One static sticker of an earlier-interface scene.
struct StaticStickerInfo
{
    QString stickerId;
    QRectF geometry;
    QString rotate;    // degrees as text
    QString sticker;   // the picture shown
};
