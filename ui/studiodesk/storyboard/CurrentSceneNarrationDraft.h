#pragma once

#include <QString>

#include <optional>

// The narration of one storyboard row as edited, with the generated asset
// once there is one.
struct CurrentSceneNarrationDraft
{
    QString text;
    QString voiceId;
    QString lastKnownVoiceDisplayName;
    QString assetId;
    std::optional<qint64> assetDurationMs;
    QString generationKey;
};

// True when the text holds more than white space.
inline bool isNonBlank(const QString &text)
{
    return !text.trimmed().isEmpty();
}

// The three generated fields count (and are written) only all together.
inline bool hasGeneratedNarration(const CurrentSceneNarrationDraft &draft)
{
    return !draft.assetId.isEmpty() && draft.assetDurationMs.has_value() && *draft.assetDurationMs > 0
        && !draft.generationKey.isEmpty();
}

// Forgets the generated asset; the text and the voice stay.
inline void clearGeneratedNarration(CurrentSceneNarrationDraft &draft)
{
    draft.assetId.clear();
    draft.assetDurationMs.reset();
    draft.generationKey.clear();
}
