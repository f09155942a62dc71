#pragma once

#include <QMetaType>
#include <QString>

// How a narration audio was generated. The four texts are hashed in this
// order into the asset's generation key and parameters digest, so the field
// order is part of every stored asset's identity.
struct CurrentNarrationGenerationParameters
{
    QString providerContractVersion = QStringLiteral("company-ai-tts-v1");
    QString voiceId;
    QString audioFormat = QStringLiteral("mp3");   // the store takes only "mp3"
    QString timingContractVersion = QStringLiteral("company-ai-tts-sentence-v1");
};

Q_DECLARE_METATYPE(CurrentNarrationGenerationParameters)
