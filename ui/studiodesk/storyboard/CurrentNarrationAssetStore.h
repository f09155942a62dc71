#pragma once

#include "studiodesk/storyboard/CurrentNarrationAssetCleanupResult.h"
#include "studiodesk/storyboard/CurrentNarrationAssetRecord.h"
#include "studiodesk/storyboard/CurrentNarrationAssetRecoveryResult.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStoreResult.h"
#include "studiodesk/storyboard/CurrentNarrationGenerationParameters.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleUnit.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

// CR LF and lone CR become LF, then the ends are trimmed.
QString normalizeNarrationLineBreaks(const QString &text);
// SHA-256 of the four parameters and the normalised text, joined by 0x1F.
QString narrationGenerationKey(const QString &text, const CurrentNarrationGenerationParameters &parameters);
// 64 lower-case hexadecimal digits.
QString sha256Hex(const QByteArray &bytes);
// True when the text is 64 lower-case hexadecimal digits, the form of an
// asset id and so of the asset's file names.
bool isSha256FileStem(const QString &text);
// The request-id pattern: 1 to 128 letters, digits, "_" or "-", the first a
// letter or digit. A request id names a staging folder.
bool isValidNarrationAssetId(const QString &text);
// Deletes a request's staging folder ".staging/<request id>", then ".staging"
// once nothing visible is left in it. Any other path is left alone; errors are ignored.
void removeStagingDirectory(const QString &path);

// The synthesised narration assets in "<root>/narration-assets": the audio
// and timing files and "manifest.json" listing them. Instances are cheap and
// used by one thread at a time; every operation that touches the folder holds
// one process-wide mutex and reads the manifest afresh. An instance that met a
// manifest it does not understand never writes again. An empty root (no user
// cache folder) is no store: nothing is found, writes fail. Nothing is logged
// but the lookup's trace lines, which never carry the narration text.
class CurrentNarrationAssetStore
{
public:
    // Answers true for a numbered step that must behave as if it failed:
    // 0 staged audio, 1 staged timing, 2 audio commit, 3 timing commit,
    // 4 manifest commit, 5 an audio packet ignored, 6 the bit rate read as 0.
    using FailurePoint = std::function<bool(int point)>;
    using ContinueCheck = std::function<bool()>;

    explicit CurrentNarrationAssetStore(const QString &rootDirectory, FailurePoint failurePoint = FailurePoint());

    // Checks the MP3 and the units, commits the audio and timing files under
    // the asset id (from the generation key and the request id) and lists the
    // asset. Nothing is left behind on any failure.
    CurrentNarrationAssetStoreResult store(const QString &requestId, const QString &submittedText,
                                           const CurrentNarrationGenerationParameters &parameters,
                                           const QByteArray &audioData,
                                           const QList<CurrentSceneSubtitleUnit> &subtitleUnits);
    // A ready asset with its files, and its units when subtitles are required.
    CurrentNarrationAssetStoreResult findByAssetId(const QString &assetId);
    // The usable assets among the ids; the others are left out without a
    // word. mayContinue, asked before each id, stops with what was found.
    QHash<QString, CurrentNarrationAssetRecord> findAssets(const QSet<QString> &assetIds,
                                                           const ContinueCheck &mayContinue = ContinueCheck());
    // After an interruption: the staging folder goes, entries whose files are
    // missing are dropped, and asset files nothing owns or references are deleted.
    CurrentNarrationAssetRecoveryResult recover(const QSet<QString> &referencedAssetIds);
    // Drops every manifest entry not in referencedAssetIds, rewrites the
    // manifest, then deletes the dropped assets' files.
    CurrentNarrationAssetCleanupResult removeUnreferenced(const QSet<QString> &referencedAssetIds);

    // Whether the assets folder exists; nothing is made.
    bool hasAssetsFolder() const;
    // Empty when the id is not an asset id or the store has no root. No file access.
    QString audioFilePath(const QString &assetId) const;
    QString timingFilePath(const QString &assetId) const;

    // SHA-256 of the four parameters joined by 0x1F.
    static QString parametersDigest(const CurrentNarrationGenerationParameters &parameters);

private:
    // Everything below runs with the process-wide mutex held.
    bool ensureDirectory(QString &errorCode) const;
    // Every entry is checked; with onlyAssetId, records holds that one alone.
    bool readManifest(QMap<QString, CurrentNarrationAssetRecord> &records, QString &errorCode,
                      const QString *onlyAssetId = nullptr);
    bool readManifestEntry(const QJsonObject &entry, int schemaVersion, CurrentNarrationAssetRecord &record) const;
    bool readTimingFile(CurrentNarrationAssetRecord &record, QString &errorCode) const;
    bool writeManifest(const QMap<QString, CurrentNarrationAssetRecord> &records, QString &errorCode) const;
    // Writes the staged audio and timing copies, checking the MP3 and the units between.
    bool stageAndCheck(const QString &staging, const QByteArray &audioData,
                       const CurrentNarrationGenerationParameters &parameters,
                       const QList<CurrentSceneSubtitleUnit> &subtitleUnits, qint64 &durationMs, int &bitRate,
                       QByteArray &timing, QString &errorCode) const;
    bool commitAssetFiles(const QString &audioPath, const QString &timingPath, const QByteArray &audioData,
                          const QByteArray &timing, QString &errorCode) const;
    bool validateAudio(const QString &path, qint64 &durationMs, int &bitRate, QString &errorCode) const;
    // A ready entry whose audio (and, when required, timing) file is a regular file.
    bool hasFiles(const CurrentNarrationAssetRecord &record) const;
    bool isFailurePoint(int point) const;

    QString m_rootDirectory;
    QString m_assetsDirectory;
    QMap<QString, QJsonObject> m_rawManifestEntries;
    bool m_writable = true;
    FailurePoint m_failurePoint;
};
