/*
 * Computes the numbers for drawing a sticker on a face and turns them into a model matrix. place()
 * checks the input, steadies the eye distance against the previous face, limits the head angles
 * and fills Steps; modelMatrix() then multiplies those steps together. No state is kept between
 * calls, so the caller passes the previous landmarks in each time.
 */
#include "StickerQuadPlacement.h"

#include <QVector3D>

#include <cmath>

// Landmarks are flat x, y pairs, so values 192 to 195 are points 96 and 97. A list that is too
// short gives 0.
double StickerQuadPlacement::eyeDistance(const std::vector<int> &landmarks)
{
    if (landmarks.size() < size_t(kLandmarkValues))
        return 0.0;
    const double dx = double(landmarks[192]) - double(landmarks[194]);
    const double dy = double(landmarks[193]) - double(landmarks[195]);
    return std::sqrt(dx * dx + dy * dy);
}

double StickerQuadPlacement::steadiedEyeDistance(double current, const std::vector<int> &previous)
{
    if (previous.size() < size_t(kLandmarkValues))
        return current;
    const double last = eyeDistance(previous);
    const double change = last - current;
    // The weight of the last distance falls with the squared change: from 105 to 100 it is
    // exp(-0.5), about 0.61, giving about 103; a change of 20 leaves about 0.0003, so the new
    // value wins.
    const double keep = std::exp(-change * change / 50.0);
    return (1.0 - keep) * current + keep * last;
}

void StickerQuadPlacement::limitAngles(const StickerLayout &layout, float &a, float &b, float &c)
{
    if (layout.angleLimit != 1.0f)
        return;
    if (b > 20.0f && a < -2.0f && -10.0f < c && c < 10.0f) {
        b = 20.0f;
        c *= 0.5f;
    }
    if (b < -20.0f && a < -2.0f && -10.0f < c && c < 10.0f) {
        b = -20.0f;
        a *= 0.5f;
    }
}

bool StickerQuadPlacement::place(const StickerLayout &layout, const std::vector<int> &landmarks,
                                 const std::vector<float> &pose, int width, int height,
                                 const std::vector<int> &previous, Steps &out)
{
    const int anchor = int(layout.centerIndex);
    // Anchors 0 to 97 pass. A side below 2 would make its integer half zero, and that half is a
    // divisor below.
    if (landmarks.size() < size_t(kLandmarkValues) || anchor < 0 || 2 * anchor + 1 >= kLandmarkValues || width < 2
        || height < 2)
        return false;
    const double e = steadiedEyeDistance(eyeDistance(landmarks), previous);
    const float delivered = pose.size() > 2 ? pose[2] : 0.0f;
    float a = pose.size() > 0 ? pose[0] : 0.0f;
    float b = pose.size() > 1 ? pose[1] : 0.0f;
    float c = delivered;
    limitAngles(layout, a, b, c);

    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    const float ratio = float(width) / float(height);
    QMatrix4x4 turn;
    turn.rotate(a, 1.0f, 0.0f, 0.0f);
    turn.rotate(b, 0.0f, 1.0f, 0.0f);
    turn.rotate(c, 0.0f, 0.0f, 1.0f);
    // The scale is multiplied in last, so it acts on the points first, before the rotations.
    turn.scale(1.0f, 1.0f / ratio);
    const QVector3D centre = turn.map(QVector3D(float(halfWidth), float(halfHeight), 0.0f));
    const QVector3D left = turn.map(QVector3D(float(width / 4), float(halfHeight), 0.0f));
    const QVector3D right = turn.map(QVector3D(float(3 * width / 4), float(halfHeight), 0.0f));
    const double g = std::hypot(double(centre.x()), double(centre.y()));
    const double h = std::hypot(double(left.x() - right.x()), double(left.y() - right.y()));
    // h is zero when the turn shows the quarter points edge-on, as with b at 90 and the others 0.
    // The negated tests also reject NaN, and out is still untouched here.
    if (!(g > 0.0) || !(h > 0.0))
        return false;

    out.eyeDistance = e;
    // Pixel 960 of a width of 1280 becomes 960 / 640 - 1 = 0.5, before the offset is taken off.
    out.anchorX = float(double(landmarks[size_t(2 * anchor)]) / halfWidth - 1.0 - e / g * layout.offsetXScaleFactor);
    out.anchorY =
        float(double(landmarks[size_t(2 * anchor + 1)]) / halfHeight - 1.0 - e / g * layout.offsetYScaleFactor);
    out.ratio = ratio;
    // Uses the delivered angle, not the one limitAngles() may have halved; at 60 degrees q is
    // about 0.5, which doubles the size.
    const double q = std::fabs(std::cos(double(delivered) * 3.14 / 180.0));
    out.sizeX = float(e / h * layout.baseXScale / q);
    out.sizeY = float(e / h * layout.baseYScale / q);
    out.angleX = a;
    out.angleY = b;
    out.angleZ = c;
    // Without stickerScaled the factor is the shorter side over the longer: 0.5625 for both
    // 1280x720 and 720x1280.
    out.aspectY = layout.stickerScaled != 0.0f ? 1.0f : ratio > 1.0f ? 1.0f / ratio : ratio;
    out.pictureX = layout.stickerAnchorX * float(width) / float(halfWidth) - 1.0f;
    out.pictureY = (1.0f - layout.stickerAnchorY) * float(height) / float(halfHeight) - 1.0f;
    return true;
}

// A vertex meets these calls from the last to the first: picture shift, aspect, turn, size, ratio,
// anchor. Swapping a rotation with an uneven scale would skew the sticker.
QMatrix4x4 StickerQuadPlacement::modelMatrix(const Steps &steps)
{
    QMatrix4x4 model;
    model.translate(steps.anchorX, steps.anchorY, 0.0f);
    model.scale(1.0f, steps.ratio);
    model.scale(steps.sizeX, steps.sizeY);
    model.rotate(steps.angleX, 1.0f, 0.0f, 0.0f);
    model.rotate(steps.angleY, 0.0f, 1.0f, 0.0f);
    model.rotate(steps.angleZ, 0.0f, 0.0f, 1.0f);
    model.scale(1.0f, steps.aspectY);
    model.translate(steps.pictureX, steps.pictureY, 0.0f);
    return model;
}
