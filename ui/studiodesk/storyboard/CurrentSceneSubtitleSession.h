#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/storyboard/CurrentNarrationPlaybackOwner.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleCue.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

// Which caption line of an automatic recording's narration is on screen: it
// picks among the narration's cues by the position the narration player
// reports, and announces the pick. Reports of previews, of other runs or
// segments and of other assets are ignored. Main thread.
class CurrentSceneSubtitleSession : public QObject
{
    Q_OBJECT

public:
    explicit CurrentSceneSubtitleSession(QObject *parent = nullptr);

    // Ends the session before, always; stays idle when not enabled, without
    // an asset or without cues.
    void start(const CurrentSceneAutoRecordToken &token, const QString &assetId,
               const QList<CurrentSceneSubtitleCue> &cues, bool enabled);
    void clear();
    // A stop, finish or failure of the narration: true when it was this
    // session's and the session ended.
    bool onNarrationState(CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &token,
                          const QString &assetId);
    void onNarrationPosition(CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &token,
                             const QString &assetId, qint64 positionMs);

signals:
    void subtitleChanged(const QString &text);
    void subtitleHidden();

private:
    bool belongs(CurrentNarrationPlaybackOwner owner, const CurrentSceneAutoRecordToken &token,
                 const QString &assetId) const;
    void showCue(int index);
    void trace(const QString &event, const QMap<QString, QVariant> &fields) const;

    CurrentSceneAutoRecordToken m_token;
    QString m_assetId;
    QList<CurrentSceneSubtitleCue> m_cues;
    int m_cueIndex = -1;
    bool m_active = false;
    bool m_visible = false;
};
