#pragma once

#include <QAnimationDriver>

// Drives every Qt animation of the process by hand while it lives, so a test
// sees an animation half way through however loaded the machine is.
class ManualAnimationClock : public QAnimationDriver
{
public:
    ManualAnimationClock();
    ~ManualAnimationClock() override;

    // Lets animations started meanwhile join, then moves their time on.
    void advanceBy(int ms);

protected:
    qint64 elapsed() const override;

private:
    qint64 m_elapsedMs = 0;
};
