#pragma once

#include <QMutex>
#include <QRect>
#include <QThread>
#include <QVariant>

#include <atomic>

class QPropertyAnimation;
class vyoGraphicsRectItem;

// Steps a channel source's transition: an animation on the creating thread
// runs the factor "animateFactor" from 0 to 101 over the duration, and every
// change of it starts one run of this thread, which hands the newest factor
// and the transition rectangle to the channel's current source. A change that
// arrives while a run is still going starts no second run.
class manageAnimateThread : public QThread
{
    Q_OBJECT

public:
    explicit manageAnimateThread(vyoGraphicsRectItem *item);
    // Stops the animation, then quits and waits for the thread.
    ~manageAnimateThread() override;

    bool startAnimate(const int duration);
    void stopAnimate();
    // Applies the last step (100) on the calling thread; always true.
    bool finishAnimate();
    bool isAnimating() const;
    void setAnimateRect(const QRect &rect);

signals:
    void threadFinished();

public slots:
    void slotAnimateValueChanged(QVariant value);
    void slotAnimateFinished();

protected:
    void run() override;

private:
    void applyStep(int step);
    QRect animateRect() const;

    QPropertyAnimation *m_pAnimateHandle = nullptr;
    mutable QMutex m_rectMutex;
    QRect m_animateRect;
    std::atomic<int> m_iEffectValue{0};
    std::atomic<bool> m_bStopRequested{false};
    bool m_bAnimating = false;
    vyoGraphicsRectItem *m_pChannelItem = nullptr;
};
