#pragma once

#include <QMutex>
#include <QRect>
#include <QSharedPointer>
#include <QThread>
#include <QVariant>

#include <atomic>

class CFileBase;
class QPropertyAnimation;

// The clock of a channel source's transition: an animation on the creating
// thread runs the factor "animateFactor" from 0 to 101 over the duration, and
// every change of it starts one run of this thread, which hands the newest
// factor and the transition rectangle to the source the animation was started
// with. A change that arrives while a run is still going starts no second run.
// A transition ends either at its end (threadFinished), with the last step
// drawn, or, cut short, with sig_ForceStopAnimationFinished; never with both.
//
// The thread keeps the source it was started with, so it never reads its
// channel's item; the source is let go when the animation stops. Every
// member function runs on the creating thread except run.
class manageAnimateThread : public QThread
{
    Q_OBJECT

public:
    manageAnimateThread();
    // Stops the animation, then quits and waits for the thread.
    ~manageAnimateThread() override;

    // The source receives the steps, whatever kind of channel shows it.
    bool startAnimate(const int duration, const QSharedPointer<CFileBase> &source);
    void stopAnimate();
    // Cuts a running transition short and reports it; an idle clock only logs.
    void slot_forceStopAnimation();
    // Stops, waits for a running step and applies the last step (100) to the
    // started source on the calling thread unless a run drew it; always true.
    bool finishAnimate();
    bool isAnimating() const;
    void setAnimateRect(const QRect &rect);

signals:
    void threadFinished();
    void sig_ForceStopAnimationFinished();

public slots:
    void slotAnimateValueChanged(QVariant value);
    void slotAnimateFinished();

protected:
    void run() override;

private:
    QRect animateRect() const;
    QSharedPointer<CFileBase> source() const;

    QPropertyAnimation *m_pAnimateHandle = nullptr;
    // Guards the rectangle and the source that the thread body reads.
    mutable QMutex m_stateMutex;
    QRect m_animateRect;
    QSharedPointer<CFileBase> m_source;
    std::atomic<int> m_iEffectValue{0};
    // The step the last run handed to the source.
    std::atomic<int> m_iDrawnStep{-1};
    std::atomic<bool> m_bStopRequested{false};
    bool m_bAnimating = false;
};
