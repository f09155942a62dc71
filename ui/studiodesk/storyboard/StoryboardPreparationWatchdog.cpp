/*
 * Counts the one-second looks that find a run's progress unchanged: start takes the run and clears
 * the count, and tick compares each new reading with the last.
 */
#include "StoryboardPreparationWatchdog.h"

#include "studiodesk/storyboard/CurrentAutoRecordPreparationControl.h"

StoryboardPreparationWatchdog::StoryboardPreparationWatchdog(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &StoryboardPreparationWatchdog::tick);
}

void StoryboardPreparationWatchdog::start(std::shared_ptr<const CurrentAutoRecordPreparationControl> control)
{
    m_control = std::move(control);
    m_lastProgress = 0;
    m_stalledTicks = 0;
    m_timer.start();
}

void StoryboardPreparationWatchdog::tick()
{
    if (!m_control)
        return;
    const qint64 progress = m_control->progress.load();
    // Any change in the reading clears the count; a run still at 0 counts from its first look.
    m_stalledTicks = progress == m_lastProgress ? m_stalledTicks + 1 : 0;
    m_lastProgress = progress;
    if (m_stalledTicks >= kStalledTicks)
        emit stalled();
}
