#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

struct CurrentAutoRecordPreparationControl;

// Watches one preparation run's progress count: a look every second, and
// stalled once the count stood still for kStalledTicks looks in a row. It
// only watches; ending the run is its owner's.
class StoryboardPreparationWatchdog : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStalledTicks = 30;

    explicit StoryboardPreparationWatchdog(QObject *parent = nullptr);

    // Watches this run from now on, from a count of 0.
    void start(std::shared_ptr<const CurrentAutoRecordPreparationControl> control);
    void stop() { m_timer.stop(); }
    // One look at the count; the timer takes one every second.
    void tick();

signals:
    // Sent at every look from the kStalledTicks-th silent one on, until stopped.
    void stalled();

private:
    QTimer m_timer;
    std::shared_ptr<const CurrentAutoRecordPreparationControl> m_control;
    qint64 m_lastProgress = 0;
    int m_stalledTicks = 0;
};
