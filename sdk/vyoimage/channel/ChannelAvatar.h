#pragma once

#include <QImage>
#include <QSize>

#include <memory>
#include <vector>

class ChannelBackground;
class FaceDetector;
class Image3DBgOperator;

// A channel's 3D background step (kind 13): the shared avatar operator draws
// the figure, following the last face this channel found, over the background
// or the camera picture at the render size. A paused avatar repeats its last
// picture. Owned by the channel; channel thread only, but for
// avatarOperator().
class ChannelAvatar
{
public:
    ChannelAvatar();

    // The process's avatar operator, of which the channel keeps a share for
    // as long as it lives. Any thread.
    Image3DBgOperator &avatarOperator() const { return *m_operator; }

    // 1280 along the longer side, the other side in proportion and snapped
    // to 720 within 3 pixels.
    static QSize renderSize(const QSize &source);

    // Draws into picture; false (and picture untouched) for an empty one.
    // The AI background runs first for a digital human.
    bool apply(QImage &picture, FaceDetector *faces, ChannelBackground &background, bool paused,
               bool digitalHuman);
    // The chain left the 3D path: true once, when it was on it last frame.
    bool leave();
    // Pause and close: the last picture goes.
    void clear() { m_lastResult = QImage(); }

private:
    const std::shared_ptr<Image3DBgOperator> m_operator;
    QImage m_lastResult;
    // The coefficients of the last face found in this channel's pictures.
    std::vector<float> m_face;
    bool m_active = false;
};
