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
