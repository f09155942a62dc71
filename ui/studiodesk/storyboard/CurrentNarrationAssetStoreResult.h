#pragma once

#include "studiodesk/storyboard/CurrentNarrationAssetRecord.h"

#include <QMetaType>
#include <QString>

// The outcome of storing or looking up one narration asset.
struct CurrentNarrationAssetStoreResult
{
    bool success = false;
    QString errorCode;
    CurrentNarrationAssetRecord asset;
};

Q_DECLARE_METATYPE(CurrentNarrationAssetStoreResult)
