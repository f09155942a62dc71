#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Which pieces of the recording session the clip page still has to put on
// its timeline, in recording order, whatever paused them (the presenter, a
// failure of the recorder, the end of an automatic run), and the waveform
// picture made for each piece. Plain bookkeeping of the interface thread.
class ClipPieceQueue
{
public:
    // The session's piece files now, in recording order: those not yet on
    // the timeline nor queued are queued.
    void offer(const QStringList &pieces);
    bool isEmpty() const { return m_queued.isEmpty(); }
    // The first queued piece, now loading; empty when none.
    QString startNext();
    bool isLoading() const { return m_loading; }
    // The next piece is the session's newest: its waveform may still come.
    bool nextIsNewest() const;
    // The loading piece is on the timeline now.
    void takeNext();
    // The session's folder: the one its first piece was recorded into.
    QString sessionFolder() const { return m_folder; }

    void setWave(const QString &piece, const QString &picture);
    QString waveOf(const QString &piece) const;
    // A new session: nothing is on the timeline.
    void clear();

private:
    QStringList m_onTimeline;
    QStringList m_queued;
    QString m_newest;
    QString m_folder;
    bool m_loading = false;
    QHash<QString, QString> m_waves;
};
