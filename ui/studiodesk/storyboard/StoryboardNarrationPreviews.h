#pragma once

#include "studiodesk/storyboard/CurrentNarrationPlaybackOwner.h"
#include "studiodesk/storyboard/CurrentSceneTtsVoice.h"
#include "studiodesk/storyboard/StoryboardEditorScope.h"

#include <QObject>
#include <QUrl>

class CurrentNarrationPlayer;
class CurrentSceneStoryboardWindow;
class CurrentSceneVoicePreviewPlayer;

// The editor's previews: one voice sample or one generated narration at a
// time, shown on the window the caller passes. It owns the voice sample
// player; the narration player is the coordinator's, shared with runs.
// Interface thread.
class StoryboardNarrationPreviews : public QObject
{
    Q_OBJECT

public:
    StoryboardNarrationPreviews(CurrentNarrationPlayer *narrationPlayer, QObject *parent);

    CurrentSceneVoicePreviewPlayer *voicePlayer() const { return m_voicePlayer; }
    // voice: the listed voice of voiceId, or null. The same voice again stops it.
    void previewVoice(const CurrentSceneTtsVoice *voice, const QString &voiceId, const QUrl &url,
                      const StoryboardEditorScope &scope);
    void stopVoice(CurrentSceneStoryboardWindow *window);
    // Only a file of the asset store below rootPath is ever opened.
    void previewNarration(const QString &rowId, const QString &assetId, const QString &rootPath,
                          const StoryboardEditorScope &scope);

    void onVoiceStarted(quint64 session, const QString &voiceId, const StoryboardEditorScope &scope);
    void onVoiceEnded(quint64 session, CurrentSceneStoryboardWindow *window);
    void onVoiceFailed(quint64 session, const QString &voiceId, const QString &errorCode,
                       CurrentSceneStoryboardWindow *window);
    void onNarrationStopped(CurrentNarrationPlaybackOwner owner, CurrentSceneStoryboardWindow *window);
    void onNarrationFailed(CurrentNarrationPlaybackOwner owner, const QString &assetId, const QString &errorCode,
                           CurrentSceneStoryboardWindow *window);

private:
    CurrentNarrationPlayer *m_narrationPlayer;
    CurrentSceneVoicePreviewPlayer *m_voicePlayer;
    quint64 m_voiceSession = 0;
    qint64 m_voiceGeneration = 0;
};
