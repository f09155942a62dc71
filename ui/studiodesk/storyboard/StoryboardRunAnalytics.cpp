/*
 * Reports an automatic run's click and start, with begin() coming first because it takes the team,
 * starts the clock and clears the plan that setPlan() then fills for trackStart().
 */
#include "StoryboardRunAnalytics.h"

#include "SettingsDataManager.h"
#include "capture/CSaTrack.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardMessages.h"

namespace {

const char kRunAnalyticsEvent[] = "AutoRecord";

} // namespace

void StoryboardRunAnalytics::begin(const QString &runId)
{
    m_teamId = SettingsDataManager::Instance()->getCurrentTeamId();
    if (m_teamId.isEmpty())
        m_teamId = QStringLiteral("0");
    m_elapsed.start();
    // Without this, a start sent before setPlan() would report the previous run's figures.
    m_segmentCount = 0;
    m_plannedDurationMs = 0;
    CSaTrack::CreateInstance()->track(QLatin1String(kRunAnalyticsEvent),
                                      makeAutoRecordAnalyticsProperties(QStringLiteral("start_click"), m_teamId, runId));
}

void StoryboardRunAnalytics::setPlan(int segmentCount, qint64 plannedDurationMs)
{
    m_segmentCount = segmentCount;
    m_plannedDurationMs = plannedDurationMs;
}

qint64 StoryboardRunAnalytics::trackStart(const QString &runId) const
{
    // The wait is 0 if begin() never ran. The clock is not stopped, so a later call returns a
    // longer wait.
    const qint64 startWait = m_elapsed.isValid() ? m_elapsed.elapsed() : 0;
    CSaTrack::CreateInstance()->track(QLatin1String(kRunAnalyticsEvent),
                                      makeAutoRecordStartSuccessProperties(m_teamId, runId, m_segmentCount,
                                                                           m_plannedDurationMs, startWait));
    return startWait;
}
