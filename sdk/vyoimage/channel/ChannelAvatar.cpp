/*
 * Replaces a channel's frame with the avatar operator's drawing at the render size. The last face
 * coefficients and the last drawing are kept from frame to frame, so the figure can go on without
 * a new face and a pause can repeat its picture.
 */
#include "ChannelAvatar.h"

#include "ChannelBackground.h"
#include "background/Image3DBgOperator.h"
#include "faces/FaceDetectResult.h"
#include "faces/FaceDetector.h"

#include <cmath>

namespace {

constexpr int kAvatarLongSide = 1280;
constexpr int kAvatarSnapSide = 720;
constexpr int kAvatarSnapWithin = 3;
// Wider pictures are searched for the face at half size.
constexpr int kAvatarDetectWidth = 640;

int snappedToAvatarSide(int side)
{
    // The limit is exclusive: 718 to 722 become 720, while 717 and 723 stay.
    return std::abs(side - kAvatarSnapSide) < kAvatarSnapWithin ? kAvatarSnapSide : side;
}

} // namespace

ChannelAvatar::ChannelAvatar()
    : m_operator(Image3DBgOperator::shared())
{
}

QSize ChannelAvatar::renderSize(const QSize &source)
{
    // 1366 by 768 gives 719.6, cut to 719 and snapped to 720. A square source takes the other
    // branch and becomes 1280 by 1280.
    if (source.width() > source.height())
        return QSize(kAvatarLongSide, snappedToAvatarSide(int(float(kAvatarLongSide) * source.height() / source.width())));
    return QSize(snappedToAvatarSide(int(float(kAvatarLongSide) * source.width() / source.height())), kAvatarLongSide);
}

bool ChannelAvatar::apply(QImage &picture, FaceDetector *faces, ChannelBackground &background, bool paused,
                          bool digitalHuman)
{
    if (picture.width() == 0 || picture.height() == 0)
        return false;
    m_active = true;
    if (digitalHuman)
        background.apply(picture);
    picture = picture.scaled(renderSize(picture.size()), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // A pause with no stored drawing, as after clear(), still renders one frame, which the
    // following paused frames repeat.
    if (paused && !m_lastResult.isNull()) {
        picture = m_lastResult;
        return true;
    }
    if (faces) {
        // The figure takes only angles and openings from the face, which a
        // picture of half the size gives as well, in a quarter of the time.
        const QImage half = picture.width() > kAvatarDetectWidth
            ? picture.scaled(picture.width() / 2, picture.height() / 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            : picture;
        FaceDetectResult found;
        faces->detectFaces(half, found, true);
        // With no face found the former coefficients stay, and the figure is drawn with those.
        if (!found.avatarCoefficients.empty())
            m_face = found.avatarCoefficients.front();
    }
    m_operator->renderBackground(picture.width(), picture.height(), picture, digitalHuman, m_face);
    m_lastResult = picture;
    return true;
}

bool ChannelAvatar::leave()
{
    const bool was = m_active;
    m_active = false;
    return was;
}
