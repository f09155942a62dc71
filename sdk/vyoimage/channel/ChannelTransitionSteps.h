#pragma once

#include "vyoimage/VyoImageTypes.h"

#include <QImage>
#include <QList>
#include <QMutex>

#include <atomic>
#include <memory>

class OpenglAnimationWorker;

// A channel's picture changes: the newest step the studio queued (the queue
// holds one at most) and the GL worker that draws the steps. The queue is
// any thread's, under its own lock; the worker is the channel thread's, made
// at the first step drawn, whose context it then belongs to. A transition
// lasts under a second and comes seldom, while the worker's context,
// shaders and buffers hold 40 to 50 MB under the software renderer: it
// goes once no step came for kIdleWorkerMs, and the next transition builds
// it again, as the first one did.
class ChannelTransitionSteps
{
public:
    static constexpr qint64 kIdleWorkerMs = 10000;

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
    // pixels at nowMs; false when the worker could not.
    bool draw(const _merge_img_param &filtered, QImage &output, qint64 nowMs);
    void releaseBuffers();
    void releaseWorker();
    // Channel thread: lets the worker go once it drew nothing since
    // kIdleWorkerMs before nowMs.
    void releaseIdleWorker(qint64 nowMs);
    // Any thread: whether the worker is there.
    bool holdsWorker() const { return m_workerHeld; }

private:
    mutable QMutex m_mutex;
    QList<_merge_img_param> m_queue;
    std::unique_ptr<OpenglAnimationWorker> m_worker;
    std::atomic<bool> m_workerHeld{false};
    qint64 m_lastDrawnMs = 0;
};
