/*
 * Keeps the voice list and preview state and passes them to the selector dialog while there is
 * one. Preview changes reach an open dialog at once, but setVoices, setFailed and reset change
 * just the stored list, which the dialog shows after refreshSelector. The dialog's signals come
 * back through this object; a stop request goes through stopPreview, so the state is idle before
 * previewStopRequested leaves.
 */
#include "StoryboardVoiceList.h"

#include "studiodesk/storyboard/CurrentSceneVoiceSelectorDialog.h"

#include <algorithm>

StoryboardVoiceList::StoryboardVoiceList(QObject *parent)
    : QObject(parent)
{
}

// The returned pointer leads into m_voices, so it is valid only until the next setVoices or reset.
// An empty list counts as a failed load.
const CurrentSceneTtsVoice *StoryboardVoiceList::setVoices(const QList<CurrentSceneTtsVoice> &voices)
{
    m_voices = voices;
    m_state = voices.isEmpty() ? State::Failed : State::Loaded;
    m_error = voices.isEmpty() ? QStringLiteral("TTS_CLIENT_EMPTY_VOICE_LIST") : QString();
    const CurrentSceneTtsVoice *defaultVoice = nullptr;
    int defaults = 0;
    for (const CurrentSceneTtsVoice &voice : m_voices) {
        if (voice.isDefault) {
            defaultVoice = &voice;
            ++defaults;
        }
    }
    return defaults == 1 ? defaultVoice : nullptr;
}

// Voices from an earlier load stay, so displayName still finds their names while isAvailable
// already returns false.
void StoryboardVoiceList::setFailed(const QString &errorCode)
{
    m_state = State::Failed;
    m_error = errorCode;
}

bool StoryboardVoiceList::isFreshlyLoading() const
{
    return m_state == State::Loading && m_voices.isEmpty() && m_error.isEmpty() && m_previewVoiceId.isEmpty();
}

void StoryboardVoiceList::reset()
{
    stopActivePreview();
    m_state = State::Loading;
    m_voices.clear();
    m_error.clear();
}

bool StoryboardVoiceList::isAvailable(const QString &voiceId) const
{
    if (m_state != State::Loaded || voiceId.isEmpty())
        return false;
    return std::any_of(m_voices.cbegin(), m_voices.cend(),
                       [&voiceId](const CurrentSceneTtsVoice &voice) { return voice.voiceId == voiceId; });
}

// With duplicate ids the last entry gives the name.
QString StoryboardVoiceList::displayName(const QString &voiceId, const QString &fallback) const
{
    QString name = fallback;
    for (const CurrentSceneTtsVoice &voice : m_voices) {
        if (voice.voiceId == voiceId)
            name = voice.name;
    }
    return name;
}

// ---- the voice sample

void StoryboardVoiceList::setPreviewIdle()
{
    setPreview(QString(), QStringLiteral("idle"));
}

void StoryboardVoiceList::setPreviewLoading(const QString &voiceId)
{
    setPreview(voiceId, QStringLiteral("loading"));
}

void StoryboardVoiceList::setPreviewPlaying(const QString &voiceId)
{
    setPreview(voiceId, QStringLiteral("playing"));
}

void StoryboardVoiceList::setPreviewError(const QString &voiceId)
{
    setPreview(voiceId, QStringLiteral("error"));
}

void StoryboardVoiceList::setPreview(const QString &voiceId, const QString &state)
{
    m_previewVoiceId = voiceId;
    m_previewState = state;
    if (m_selector)
        m_selector->setPreviewState(m_previewVoiceId, m_previewState);
}

void StoryboardVoiceList::stopActivePreview()
{
    // An empty id means idle, and then no stop request is sent.
    if (!m_previewVoiceId.isEmpty())
        stopPreview();
}

void StoryboardVoiceList::stopPreview()
{
    setPreviewIdle();
    emit previewStopRequested();
}

// ---- the selector

void StoryboardVoiceList::openSelector(QWidget *parent, int row, const QString &selectedVoiceId)
{
    // Closing a shown dialog runs its finished handler at once, which sets m_selectorRow to -1, so
    // the new row must be stored after this.
    if (m_selector) {
        m_selector->close();
        m_selector->deleteLater();
    }
    m_selectorRow = row;
    auto *dialog = new CurrentSceneVoiceSelectorDialog(parent);
    m_selector = dialog;
    showStateIn(dialog, selectedVoiceId);
    dialog->setPreviewState(m_previewVoiceId, m_previewState);
    // The row is captured by value: a choice goes to the row this dialog was opened for.
    connect(dialog, &CurrentSceneVoiceSelectorDialog::voiceSelected, this,
            [this, row](const QString &voiceId) { emit voiceChosen(row, voiceId); });
    connect(dialog, &CurrentSceneVoiceSelectorDialog::retryRequested, this, &StoryboardVoiceList::reloadRequested);
    connect(dialog, &CurrentSceneVoiceSelectorDialog::previewRequested, this, &StoryboardVoiceList::previewRequested);
    connect(dialog, &CurrentSceneVoiceSelectorDialog::previewStopRequested, this, &StoryboardVoiceList::stopPreview);
    // A closed selector is never shown again: each opening makes a new one.
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        // An older dialog that finishes after a new one has opened must not clear the new one's
        // row.
        if (m_selector == dialog)
            m_selectorRow = -1;
        dialog->deleteLater();
    });
    dialog->open();
}

int StoryboardVoiceList::selectorRow() const
{
    // A closed dialog exists until its deferred deletion runs, so the pointer alone does not show
    // that it is open.
    return m_selector && m_selector->isVisible() ? m_selectorRow : -1;
}

void StoryboardVoiceList::refreshSelector(const QString &selectedVoiceId)
{
    if (m_selector)
        showStateIn(m_selector, selectedVoiceId);
}

void StoryboardVoiceList::showStateIn(CurrentSceneVoiceSelectorDialog *dialog, const QString &selectedVoiceId) const
{
    dialog->setVoices(m_voices, selectedVoiceId);
    if (m_state == State::Loading)
        dialog->showLoading();
    else if (m_state == State::Failed)
        dialog->showLoadFailed(m_error);
}
