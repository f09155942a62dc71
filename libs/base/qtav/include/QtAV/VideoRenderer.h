#pragma once

class QWidget;

namespace QtAV {

class VideoFrame;

// An optional picture output of the player. receive() is called on the video thread and
// must not wait for the player's thread (stopping the player joins the video thread).
class VideoRenderer
{
public:
    virtual ~VideoRenderer() = default;
    virtual void receive(const VideoFrame &frame) = 0;
    virtual QWidget *widget() { return nullptr; }
};

} // namespace QtAV
