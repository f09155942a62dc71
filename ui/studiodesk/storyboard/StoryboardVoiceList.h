#pragma once

#include "studiodesk/storyboard/CurrentSceneTtsVoice.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class CurrentSceneVoiceSelectorDialog;
class QWidget;

// The storyboard editor's voice list: the offered voices, how far loading got,
// the voice sample being previewed, and the voice selector that shows them.
// It knows no rows; a choice or a request leaves as one of its signals.
// Interface thread.
class StoryboardVoiceList : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        NotRequested,
        Loading,
        Loaded,
        Failed,
    };

    explicit StoryboardVoiceList(QObject *parent = nullptr);

    bool isLoaded() const { return m_state == State::Loaded; }
    // The one voice marked default, or null when none or several are.
    const CurrentSceneTtsVoice *setVoices(const QList<CurrentSceneTtsVoice> &voices);
    void setFailed(const QString &errorCode);
    // Loading already started and nothing arrived or plays since.
    bool isFreshlyLoading() const;
    // Back to loading; a playing sample is stopped first.
    void reset();
    bool isAvailable(const QString &voiceId) const;
    // The offered name of voiceId, else fallback.
    QString displayName(const QString &voiceId, const QString &fallback) const;

    void setPreviewIdle();
    void setPreviewLoading(const QString &voiceId);
    void setPreviewPlaying(const QString &voiceId);
    void setPreviewError(const QString &voiceId);
    // Stops the sample when one is loading, playing or failed.
    void stopActivePreview();

    // A new selector for row, on parent; an open one is closed.
    void openSelector(QWidget *parent, int row, const QString &selectedVoiceId);
    // The row of the shown selector, or -1.
    int selectorRow() const;
    void refreshSelector(const QString &selectedVoiceId);

signals:
    void voiceChosen(int row, const QString &voiceId);
    void reloadRequested();
    void previewRequested(const QString &voiceId, const QUrl &previewUrl);
    void previewStopRequested();

private:
    void setPreview(const QString &voiceId, const QString &state);
    void stopPreview();
    void showStateIn(CurrentSceneVoiceSelectorDialog *dialog, const QString &selectedVoiceId) const;

    QList<CurrentSceneTtsVoice> m_voices;
    State m_state = State::NotRequested;
    QString m_error;
    QString m_previewVoiceId;
    QString m_previewState;
    int m_selectorRow = -1;
    QPointer<CurrentSceneVoiceSelectorDialog> m_selector;
};
