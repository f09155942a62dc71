#pragma once

// How a face sticker sits on a face, from its entry in the sticker layout
// table: the landmark it is anchored to and the shift from there in eye
// distances, its size in eye distances, the point of the picture that lands
// on the anchor, whether one more aspect correction follows the head's turn,
// and whether that turn is limited about the vertical axis.
struct StickerLayout
{
    float baseXScale = 0.0f;
    float baseYScale = 0.0f;
    float centerIndex = 0.0f;
    float offsetXScaleFactor = 0.0f;
    float offsetYScaleFactor = 0.0f;
    float stickerAnchorX = 0.0f;
    float stickerAnchorY = 0.0f;
    float stickerScaled = 0.0f;
    float angleLimit = 0.0f;
};
