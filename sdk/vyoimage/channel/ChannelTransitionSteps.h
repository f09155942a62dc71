#pragma once

#include "vyoimage/VyoImageTypes.h"

#include <QImage>
#include <QList>
#include <QMutex>

#include <memory>

class OpenglAnimationWorker;

// A channel's picture changes: the newest step the studio queued (the queue
// holds one at most) and the GL worker that draws the steps. The queue is
// any thread's, under its own lock; the worker is the channel thread's, made
// at the first step drawn, whose context it then belongs to.
class ChannelTransitionSteps
{
public:
    ChannelTransitionSteps();
    ~ChannelTransitionSteps();
    Q_DISABLE_COPY(ChannelTransitionSteps)

    // A step missing either picture is no step.
    static bool isStep(const _merge_img_param &param) { return !param.first.isNull() && !param.second.isNull(); }

    // Any thread: keeps only the newest step.
    void queue(const _merge_img_param &param);
    bool isEmpty() const;
    bool take(_merge_img_param &param);
    void clear();

    // Channel thread. The incoming picture at the step's size, for a step
    // without a merge.
    static QImage sizedIncoming(const _merge_img_param &param);
    // Draws a step whose pictures went through the chain into the output's
    // pixels; false when the worker could not.
    bool draw(const _merge_img_param &filtered, QImage &output);
    void releaseBuffers();
    void releaseWorker();

private:
    mutable QMutex m_mutex;
    QList<_merge_img_param> m_queue;
    std::unique_ptr<OpenglAnimationWorker> m_worker;
};
