#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The outcome of repairing the narration assets folder after an interruption.
struct CurrentNarrationAssetRecoveryResult
{
    bool success = false;
    QString errorCode;
    QStringList repairedAssetIds;     // entries dropped because a file was missing
    QStringList removedOrphanFiles;   // asset files no entry or reference owned
};

Q_DECLARE_METATYPE(CurrentNarrationAssetRecoveryResult)
