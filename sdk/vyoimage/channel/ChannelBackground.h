#pragma once

#include <memory>

class BgOperatorBase;
class DnnBgOperator;
class OpenglBgPreProcess;
class QImage;

// A channel's background step (kind 12): the operator that segments the
// person and its GPU worker that blurs the background and keys a green
// screen. The step replaces the background by a picture, blurs it, makes it
// transparent or keys it. Owned by the channel; channel thread only.
class ChannelBackground
{
public:
    ChannelBackground();
    ~ChannelBackground();
    ChannelBackground(const ChannelBackground &) = delete;
    ChannelBackground &operator=(const ChannelBackground &) = delete;

    // Takes the operator unless there is one already; returns the one held.
    BgOperatorBase *install(std::unique_ptr<DnnBgOperator> op);
    // Deletes the operator; the first output of a later one is not taken.
    void remove();
    // Null while the kind is not installed.
    BgOperatorBase *op() const;
    bool isInstalled() const { return op() != nullptr; }
    // The background is made transparent around the person.
    bool isTransparent() const;

    // Replaces, blurs, clears or keys the picture's background. False when
    // the picture was left as it was (no background picture, no output of
    // the segmentation yet).
    bool apply(QImage &picture);

    // Pause: the worker's GL buffers go, the objects stay.
    void releaseBuffers();
    // The channel closes: the operator and the worker go.
    void clear();

private:
    void blurBackground(const QImage &source);
    bool keyGreenScreen(QImage &picture);
    bool takeSegmentation(QImage &picture);
    OpenglBgPreProcess *worker();

    std::unique_ptr<DnnBgOperator> m_operator;
    std::unique_ptr<OpenglBgPreProcess> m_worker;
    // The first output after the channel starts or the kind is removed
    // still shows the frame.
    bool m_skipNextOutput = true;
};
