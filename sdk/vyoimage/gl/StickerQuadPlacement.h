#pragma once

#include "beauty/StickerLayout.h"

#include <QMatrix4x4>

#include <vector>

// Where a face sticker's quad goes on one face of a width x height picture:
// moved onto the layout's anchor landmark (shifted in eye distances), sized
// with the eye distance, turned with the head, with the picture's anchor
// point on the landmark. The model matrix is built by these steps, each
// multiplying on the right, in the order of the fields.
class StickerQuadPlacement
{
public:
    struct Steps
    {
        float anchorX = 0.0f;   // the anchor landmark in clip coordinates
        float anchorY = 0.0f;
        float ratio = 1.0f;     // width / height, undone and redone around the turn
        float sizeX = 1.0f;
        float sizeY = 1.0f;
        float angleX = 0.0f;    // degrees, after the layout's limit
        float angleY = 0.0f;
        float angleZ = 0.0f;
        float aspectY = 1.0f;   // 1 when the layout asks for no correction
        float pictureX = 0.0f;  // the picture's anchor point moved to the origin
        float pictureY = 0.0f;
        double eyeDistance = 0.0;
    };

    // False for fewer than 98 landmarks or an anchor outside them; previous
    // is the face drawn last, whose eye distance steadies this one's.
    static bool place(const StickerLayout &layout, const std::vector<int> &landmarks, const std::vector<float> &pose,
                      int width, int height, const std::vector<int> &previous, Steps &out);
    // The layout's limit of the turn about the vertical axis, for faces turned
    // far aside and tilted down: a (x), b (y), c (z) in degrees.
    static void limitAngles(const StickerLayout &layout, float &a, float &b, float &c);
    static double eyeDistance(const std::vector<int> &landmarks);
    // Small changes of the eye distance keep the last one, large ones are
    // taken at once.
    static double steadiedEyeDistance(double current, const std::vector<int> &previous);
    static QMatrix4x4 modelMatrix(const Steps &steps);

    static constexpr int kLandmarkValues = 196;
};
