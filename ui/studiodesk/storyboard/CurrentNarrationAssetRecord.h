/*
 * Carries one asset between the manifest, its timing file and the callers; reading the manifest
 * leaves the subtitle units empty until the timing file is read.
 */
#pragma once

#include "studiodesk/storyboard/CurrentSceneSubtitleMode.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleUnit.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One stored narration asset as the manifest lists it.
struct CurrentNarrationAssetRecord
{
    QString assetId;
    QString generationKey;
    QString providerContractVersion;
    QString voiceId;
    QString audioFormat;
    QString parametersDigest;
    QString fileName;
    QDateTime createdAt;
    qint64 durationMs = 0;
    int bitRate = 0;
    qint64 byteSize = 0;
    CurrentSceneSubtitleMode subtitleMode = CurrentSceneSubtitleMode::Disabled;
    QString timingFileName;
    // Filled from a version-1 timing file, not from the manifest.
    QString timestampText;
    QList<CurrentSceneSubtitleUnit> subtitleUnits;
    bool ready = false;
};
