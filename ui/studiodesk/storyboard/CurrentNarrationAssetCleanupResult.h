#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The outcome of deleting the narration assets nothing references.
struct CurrentNarrationAssetCleanupResult
{
    bool success = false;
    QString errorCode;
    QStringList removedAssetIds;
};

Q_DECLARE_METATYPE(CurrentNarrationAssetCleanupResult)
