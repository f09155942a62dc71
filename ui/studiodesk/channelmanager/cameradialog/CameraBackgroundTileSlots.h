#pragma once

// Where a camera channel's background tiles stand in the lists of both
// camera dialogs: none, upload, blur, transparent, then the pictures.
struct CameraBackgroundTileSlots
{
    static constexpr int kNoneTile = 0;
    static constexpr int kUploadTile = 1;
    static constexpr int kBlurTile = 2;
    static constexpr int kTransparentTile = 3;
    static constexpr int kFirstPictureTile = 4;
};
