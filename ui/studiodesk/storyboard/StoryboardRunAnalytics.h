#pragma once

#include <QElapsedTimer>
#include <QString>

// The usage events of one automatic run: the start click, with the team the
// run belongs to ("0" for none), and the start, with the planned segments and
// length and the wait since the click. Interface thread.
class StoryboardRunAnalytics
{
public:
    // A new run from now on: sends "start_click".
    void begin(const QString &runId);
    // The prepared script's plan, for the start event.
    void setPlan(int segmentCount, qint64 plannedDurationMs);
    // Sends "start_success"; returns the wait since the click in ms.
    qint64 trackStart(const QString &runId) const;
    QString teamId() const { return m_teamId; }
    int segmentCount() const { return m_segmentCount; }
    qint64 plannedDurationMs() const { return m_plannedDurationMs; }

private:
    QString m_teamId;
    QElapsedTimer m_elapsed;
    int m_segmentCount = 0;
    qint64 m_plannedDurationMs = 0;
};
