#pragma once

#include "CurrentNarrationAssetCleanupResult.h"
#include "CurrentNarrationAssetRecord.h"

#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

// True when the text is 64 lower-case hexadecimal digits, the form of an
// asset id and so of the asset's file names.
bool isSha256FileStem(const QString &text);

// The synthesised narration assets in "<root>/narration-assets": the audio
// and timing files and "manifest.json" listing them. Instances are cheap;
// every one serialises its file work on one process-wide mutex. An instance
// that met a manifest it does not understand never writes again.
class CurrentNarrationAssetStore
{
public:
    // Answers true for a numbered step that must behave as if it failed.
    using FailurePoint = std::function<bool(int point)>;

    explicit CurrentNarrationAssetStore(const QString &rootDirectory, FailurePoint failurePoint = FailurePoint());

    // Drops every manifest entry not in referencedAssetIds, rewrites the
    // manifest, then deletes the dropped assets' files.
    CurrentNarrationAssetCleanupResult removeUnreferenced(const QSet<QString> &referencedAssetIds);

    // Empty when the id is not an asset id.
    QString audioFilePath(const QString &assetId) const;
    QString timingFilePath(const QString &assetId) const;

private:
    bool readManifest(QMap<QString, CurrentNarrationAssetRecord> &records, QString &errorCode);
    bool writeManifest(const QMap<QString, CurrentNarrationAssetRecord> &records, QString &errorCode) const;
    bool readManifestEntry(const QJsonObject &entry, int schemaVersion, CurrentNarrationAssetRecord &record) const;
    bool isFailurePoint(int point) const;

    QString m_rootDirectory;
    QString m_assetsDirectory;
    QMap<QString, QJsonObject> m_rawManifestEntries;
    bool m_writable = true;
    FailurePoint m_failurePoint;
};
