/*
 * Keeps narration audio and its subtitle timing as files named by asset id, with a manifest that
 * lists them. Public operations that touch the manifest take one process-wide lock, read it
 * afresh, work on the map of records and, if they change it, write it back whole. A new asset is
 * staged and checked before its final files are written, and its manifest entry comes last. A
 * manifest that cannot be understood turns the store read-only, after which its reads and writes
 * are refused. Recovery and cleanup bring folder and manifest back into line, given the ids still
 * referenced.
 */
#include "CurrentNarrationAssetStore.h"

#include "studiodesk/storyboard/CurrentNarrationAssetFiles.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "platform/UserJsonFile.h"

#include "QtAV/AVError.h"
#include "QtAV/Demuxer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

const QString kReadOnly = QStringLiteral("narration-asset-store-read-only");
const QString kManifestInvalid = QStringLiteral("narration-manifest-invalid");
const QString kAssetNotFound = QStringLiteral("narration-asset-not-found");
const QString kStagingFolder = QStringLiteral(".staging");
// Counted in UTF-16 units, as QString::size does, after line breaks are normalized and the ends
// trimmed.
const int kMaxNarrationLength = 300;
const qint64 kMaxAudioBytes = 20971520;
const int kAudioCheckTimeoutMs = 3000;
// The most packets validateAudio reads while looking for one that carries audio data.
const int kAudioCheckFrames = 256;
const char kUnitSeparator = '\x1f';

// Numbers handed to the optional callback given to the constructor. A true answer makes the step
// report its failure, except for the last two: AudioPacketPoint makes audio packets go unnoticed,
// and BitRatePoint replaces the bit rate by 0, which still passes.
enum FailurePointNumber {
    StagedAudioPoint = 0,
    StagedTimingPoint = 1,
    AudioCommitPoint = 2,
    TimingCommitPoint = 3,
    ManifestCommitPoint = 4,
    AudioPacketPoint = 5,
    BitRatePoint = 6,
};

// Shared by all stores in the process, whatever their folder. The mutex is not recursive: the
// public operations lock it and the private helpers rely on that, so a helper that locked it again
// would deadlock.
QMutex &narrationAssetStoreMutex()
{
    static QMutex mutex;
    return mutex;
}

// The name of an asset's audio or timing file; group 1 is the asset id.
const QRegularExpression &assetFilePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9a-f]{64})\\.(mp3|timing\\.json)$"));
    return pattern;
}

// Whether name is the asset id followed by the suffix, without building it.
bool namesAssetFile(const QString &name, const QString &assetId, QLatin1String suffix)
{
    // With the length fixed first, prefix and suffix cover the whole name without overlapping, so
    // nothing can stand between them.
    return name.size() == assetId.size() + suffix.size() && name.startsWith(assetId) && name.endsWith(suffix);
}

// A value of another type reads like a missing one, so the emptiness checks in readManifestEntry
// catch both.
QString readAssetText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

// Missing or non-numeric values give 0, which readManifestEntry refuses as a duration but accepts
// as a bit rate.
qint64 readNumber(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? qint64(value.toDouble()) : 0;
}

// A fraction such as 2.5 or a text such as "3" gives 0, which readManifest reports as an
// unsupported version.
int readSchemaVersion(const QJsonObject &root)
{
    const QJsonValue value = root.value(QStringLiteral("schemaVersion"));
    const double number = value.toDouble(0);
    return (value.isDouble() && number == int(number)) ? int(number) : 0;
}

// Mode and status are written as constants because readManifestEntry admits entries with a
// provider contract only in that state, and store creates no others. Subtitle units are left out,
// as they live in the timing file.
QJsonObject currentEntry(const CurrentNarrationAssetRecord &record)
{
    QJsonObject entry;
    entry.insert(QStringLiteral("assetId"), record.assetId);
    entry.insert(QStringLiteral("generationKey"), record.generationKey);
    entry.insert(QStringLiteral("providerContractVersion"), record.providerContractVersion);
    entry.insert(QStringLiteral("voiceId"), record.voiceId);
    entry.insert(QStringLiteral("audioFormat"), record.audioFormat);
    entry.insert(QStringLiteral("parametersDigest"), record.parametersDigest);
    entry.insert(QStringLiteral("createdAt"), record.createdAt.toUTC().toString(Qt::ISODateWithMs));
    entry.insert(QStringLiteral("durationMs"), record.durationMs);
    entry.insert(QStringLiteral("bitRate"), record.bitRate);
    entry.insert(QStringLiteral("byteSize"), record.byteSize);
    entry.insert(QStringLiteral("fileName"), record.fileName);
    entry.insert(QStringLiteral("timingFileName"), record.timingFileName);
    entry.insert(QStringLiteral("subtitleMode"), QStringLiteral("required"));
    entry.insert(QStringLiteral("status"), QStringLiteral("ready"));
    return entry;
}

// A legacy entry goes back as it was read, every key kept. A version-1 entry
// has no "subtitleMode", which later versions require: it gets the mode it
// was read with, or the next read would refuse the whole manifest.
QJsonObject legacyEntry(QJsonObject raw, const CurrentNarrationAssetRecord &record)
{
    const QString mode = subtitleModeToString(record.subtitleMode);
    if (raw.value(QStringLiteral("subtitleMode")).toString() != mode)
        raw.insert(QStringLiteral("subtitleMode"), mode);
    return raw;
}

// A file that is already gone counts as removed, so a cleanup is not stopped by an asset that lost
// one of its files.
bool removeIfPresent(const QString &path)
{
    return !QFileInfo::exists(path) || QFile::remove(path);
}

// The path is empty when the asset id is malformed; such an asset, or a folder of that name,
// counts as having no file.
bool isRegularFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A plain write of a working copy: every byte, flushed.
bool writeStagedFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The audio check opens this copy by its path right afterwards, so the bytes must have left
    // the buffer. The flush is explicit because close() returns no result to test.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written;
}

// The separator keeps neighbouring fields apart: "ab" with "c" and "a" with "bc" would otherwise
// join to the same bytes. Both the parameters digest and the generation key hash this string, so
// changing the order or the fields changes the keys of everything generated afterwards.
QByteArray joinedParameters(const CurrentNarrationGenerationParameters &parameters)
{
    QByteArray joined = parameters.providerContractVersion.toUtf8();
    joined += kUnitSeparator;
    joined += parameters.voiceId.toUtf8();
    joined += kUnitSeparator;
    joined += parameters.audioFormat.toUtf8();
    joined += kUnitSeparator;
    joined += parameters.timingContractVersion.toUtf8();
    return joined;
}

// The request id becomes a folder name under the staging folder, so it must match the id pattern.
// The text arrives already normalized, which means that a text of blanks alone is empty here and
// refused.
bool validStoreArguments(const QString &requestId, const QString &text,
                         const CurrentNarrationGenerationParameters &parameters, const QByteArray &audioData)
{
    return isValidNarrationAssetId(requestId) && !text.isEmpty() && text.size() <= kMaxNarrationLength
        && !parameters.providerContractVersion.isEmpty() && !parameters.voiceId.isEmpty()
        && parameters.audioFormat == QLatin1String("mp3") && !parameters.timingContractVersion.isEmpty()
        && !audioData.isEmpty() && audioData.size() <= kMaxAudioBytes;
}

// The request's staging folder goes whenever the store returns.
struct StagingCleanup
{
    QString path;
    ~StagingCleanup() { removeStagingDirectory(path); }
};

} // namespace

QString normalizeNarrationLineBreaks(const QString &text)
{
    QString normalized = text;
    // Pairs are replaced before single carriage returns; in the other order "a\r\nb" would end up
    // with two line breaks. Texts that differ only in their line-break style or outer blanks thus
    // get the same generation key.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalized.trimmed();
}

// Hashes the joined parameters followed by the normalized text. Normalizing here lets callers pass
// raw text; for the text that store has already normalized it changes nothing.
QString narrationGenerationKey(const QString &text, const CurrentNarrationGenerationParameters &parameters)
{
    QByteArray joined = joinedParameters(parameters);
    joined += kUnitSeparator;
    joined += normalizeNarrationLineBreaks(text).toUtf8();
    return sha256Hex(joined);
}

// Gives 64 lower-case hex digits, the form isSha256FileStem accepts, so a hash can serve directly
// as an asset's file stem.
QString sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Upper-case digits are refused. The path builders return an empty path for anything that fails
// here, so an id from the manifest or a caller cannot bring a separator or ".." into a file path.
bool isSha256FileStem(const QString &text)
{
    // A loop rather than a pattern: every manifest read checks each entry's id.
    const auto hexDigit = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    };
    return text.size() == 64 && std::all_of(text.cbegin(), text.cend(), hexDigit);
}

// The first character must be a letter or digit and separators are not in the set, so neither ".."
// nor a nested path matches. Request ids are held to this, whereas stored asset ids must pass the
// stricter isSha256FileStem.
bool isValidNarrationAssetId(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]{0,127}$"));
    return pattern.match(text).hasMatch();
}

void removeStagingDirectory(const QString &path)
{
    const QFileInfo request(path);
    const QString stagingPath = request.path();
    // The removal below is recursive, so it goes ahead only for a path of the form
    // ".staging/<valid id>"; any other path is left alone.
    if (!isValidNarrationAssetId(request.fileName()) || QFileInfo(stagingPath).fileName() != kStagingFolder)
        return;
    // A link in the folder's place goes, not what it points at.
    if (request.isSymLink())
        QFile::remove(path);
    else
        QDir(path).removeRecursively();
    // The shared parent goes too once its last request folder is gone. It stays while it still
    // lists entries or when it is itself a link.
    QDir staging(stagingPath);
    if (!QFileInfo(stagingPath).isSymLink() && staging.exists()
        && staging.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty())
        staging.rmdir(stagingPath);
}

// The assets path is built from m_rootDirectory, so that member has to be initialized first, which
// the order of declaration in the class decides, not this list. An empty root leaves the assets
// path empty: lookups then find nothing and ensureDirectory fails.
CurrentNarrationAssetStore::CurrentNarrationAssetStore(const QString &rootDirectory, FailurePoint failurePoint)
    : m_rootDirectory(QDir::cleanPath(rootDirectory))
    , m_assetsDirectory(m_rootDirectory.isEmpty() ? QString() : m_rootDirectory + QStringLiteral("/narration-assets"))
    , m_failurePoint(std::move(failurePoint))
{
}

bool CurrentNarrationAssetStore::hasAssetsFolder() const
{
    return !m_assetsDirectory.isEmpty() && QFileInfo(m_assetsDirectory).isDir();
}

QString CurrentNarrationAssetStore::audioFilePath(const QString &assetId) const
{
    return isSha256FileStem(assetId) && !m_assetsDirectory.isEmpty()
        ? m_assetsDirectory + QLatin1Char('/') + assetId + QStringLiteral(".mp3")
        : QString();
}

QString CurrentNarrationAssetStore::timingFilePath(const QString &assetId) const
{
    return isSha256FileStem(assetId) && !m_assetsDirectory.isEmpty()
        ? m_assetsDirectory + QLatin1Char('/') + assetId + QStringLiteral(".timing.json")
        : QString();
}

// Hashes the same joined parameters as the generation key but without the text, so narrations made
// with equal settings share a digest.
QString CurrentNarrationAssetStore::parametersDigest(const CurrentNarrationGenerationParameters &parameters)
{
    return sha256Hex(joinedParameters(parameters));
}

// Without a callback no step is made to fail.
bool CurrentNarrationAssetStore::isFailurePoint(int point) const
{
    return m_failurePoint && m_failurePoint(point);
}

bool CurrentNarrationAssetStore::ensureDirectory(QString &errorCode) const
{
    if (m_assetsDirectory.isEmpty() || !QDir().mkpath(m_assetsDirectory)) {
        errorCode = QStringLiteral("narration-directory-create-failed");
        return false;
    }
    return true;
}

// Checks that the files exist, not what is in them. The timing file matters only when subtitles
// are required, so a legacy asset without subtitles needs its audio alone.
bool CurrentNarrationAssetStore::hasFiles(const CurrentNarrationAssetRecord &record) const
{
    return record.ready && isRegularFile(audioFilePath(record.assetId))
        && (record.subtitleMode != CurrentSceneSubtitleMode::Required
            || isRegularFile(timingFilePath(record.assetId)));
}

// Works in a fixed order: check the arguments, lock, read the manifest, derive the id, stage and
// check, write the audio, write the timing, and write the manifest last. The manifest therefore
// does not list an asset before its files are in place, and an interruption in between leaves at
// most files without an entry, which recover can delete.
CurrentNarrationAssetStoreResult CurrentNarrationAssetStore::store(
    const QString &requestId, const QString &submittedText, const CurrentNarrationGenerationParameters &parameters,
    const QByteArray &audioData, const QList<CurrentSceneSubtitleUnit> &subtitleUnits)
{
    CurrentNarrationAssetStoreResult result;
    const QString text = normalizeNarrationLineBreaks(submittedText);
    if (!m_writable) {
        result.errorCode = kReadOnly;
        return result;
    }
    if (!validStoreArguments(requestId, text, parameters, audioData)) {
        result.errorCode = QStringLiteral("narration-asset-arguments-invalid");
        return result;
    }
    QMutexLocker locker(&narrationAssetStoreMutex());
    QMap<QString, CurrentNarrationAssetRecord> records;
    if (!ensureDirectory(result.errorCode) || !readManifest(records, result.errorCode))
        return result;
    const QString generationKey = narrationGenerationKey(text, parameters);
    // The request id is part of the hash, so the same text and settings under two requests give
    // two assets, while repeating a request gives the same id and is refused below.
    const QString assetId = sha256Hex(generationKey.toUtf8() + kUnitSeparator + requestId.toUtf8());
    const QString audioPath = audioFilePath(assetId);
    const QString timingPath = timingFilePath(assetId);
    // The files are checked as well as the manifest, because an interrupted run may have left them
    // without an entry and the commit would replace them.
    if (records.contains(assetId) || QFileInfo::exists(audioPath) || QFileInfo::exists(timingPath)) {
        result.errorCode = QStringLiteral("narration-asset-already-exists");
        return result;
    }
    const QString stagingRoot = m_assetsDirectory + QLatin1Char('/') + kStagingFolder;
    const QString staging = stagingRoot + QLatin1Char('/') + requestId;
    // A link in place of the staging folder is refused because mkpath would follow it and create
    // the request's folder elsewhere. An existing folder for the same request is refused too,
    // rather than reused.
    if (QFileInfo(stagingRoot).isSymLink() || QFileInfo::exists(staging) || !QDir().mkpath(staging)) {
        result.errorCode = QStringLiteral("narration-staging-create-failed");
        return result;
    }
    // Declared only after the folder was created, so the early return above does not delete a
    // folder that was already there. It is destroyed before the locker, which was declared
    // earlier, so the removal still happens under the lock.
    const StagingCleanup cleanup{staging};
    qint64 durationMs = 0;
    int bitRate = 0;
    QByteArray timing;
    if (!stageAndCheck(staging, audioData, parameters, subtitleUnits, durationMs, bitRate, timing, result.errorCode)
        || !commitAssetFiles(audioPath, timingPath, audioData, timing, result.errorCode))
        return result;

    CurrentNarrationAssetRecord record;
    record.assetId = assetId;
    record.generationKey = generationKey;
    record.providerContractVersion = parameters.providerContractVersion;
    record.voiceId = parameters.voiceId;
    record.audioFormat = parameters.audioFormat;
    record.parametersDigest = parametersDigest(parameters);
    record.fileName = assetId + QStringLiteral(".mp3");
    record.createdAt = QDateTime::currentDateTimeUtc();
    record.durationMs = durationMs;
    record.bitRate = bitRate;
    record.byteSize = audioData.size();
    record.subtitleMode = CurrentSceneSubtitleMode::Required;
    record.timingFileName = assetId + QStringLiteral(".timing.json");
    record.subtitleUnits = subtitleUnits;
    record.ready = true;
    records.insert(assetId, record);
    // The old manifest stays in place when this write fails, so the new files have to go: they
    // would belong to no entry, and a repeat of the same request would be refused as already
    // existing.
    if (!writeManifest(records, result.errorCode)) {
        QFile::remove(audioPath);
        QFile::remove(timingPath);
        return result;
    }
    result.success = true;
    result.asset = record;
    return result;
}

// Audio comes first because the subtitle units are checked against the duration measured from it,
// not against a value from the caller. On success the duration, bit rate and timing bytes are
// handed back for the commit and the record.
bool CurrentNarrationAssetStore::stageAndCheck(const QString &staging, const QByteArray &audioData,
                                               const CurrentNarrationGenerationParameters &parameters,
                                               const QList<CurrentSceneSubtitleUnit> &subtitleUnits,
                                               qint64 &durationMs, int &bitRate, QByteArray &timing,
                                               QString &errorCode) const
{
    const QString stagedAudio = staging + QStringLiteral("/audio.mp3");
    if (isFailurePoint(StagedAudioPoint) || !writeStagedFile(stagedAudio, audioData)) {
        errorCode = QStringLiteral("narration-staging-audio-write-failed");
        return false;
    }
    if (!validateAudio(stagedAudio, durationMs, bitRate, errorCode))
        return false;
    if (!validateNarrationSubtitleUnits(subtitleUnits, durationMs)) {
        errorCode = QStringLiteral("narration-subtitle-invalid");
        return false;
    }
    timing = narrationTimingToJson(parameters.timingContractVersion, subtitleUnits);
    if (isFailurePoint(StagedTimingPoint) || !writeStagedFile(staging + QStringLiteral("/timing.json"), timing)) {
        errorCode = QStringLiteral("narration-staging-timing-write-failed");
        return false;
    }
    return true;
}

// The final files come from the bytes in memory, never from the staged
// copies; a failed timing commit takes the audio back.
bool CurrentNarrationAssetStore::commitAssetFiles(const QString &audioPath, const QString &timingPath,
                                                  const QByteArray &audioData, const QByteArray &timing,
                                                  QString &errorCode) const
{
    const QString audioCommitFailed = QStringLiteral("narration-audio-commit-failed");
    if (isFailurePoint(AudioCommitPoint)) {
        errorCode = audioCommitFailed;
        return false;
    }
    // Nothing needs undoing if this fails, since the atomic write leaves no new file at the final
    // path.
    if (!writeNarrationFileAtomically(audioPath, audioData, QStringLiteral("narration-audio-open-failed"),
                                      audioCommitFailed, errorCode))
        return false;
    const QString timingCommitFailed = QStringLiteral("narration-timing-commit-failed");
    if (isFailurePoint(TimingCommitPoint)) {
        errorCode = timingCommitFailed;
        QFile::remove(audioPath);
        return false;
    }
    if (!writeNarrationFileAtomically(timingPath, timing, QStringLiteral("narration-timing-open-failed"),
                                      timingCommitFailed, errorCode)) {
        QFile::remove(audioPath);
        return false;
    }
    return true;
}

// Accepts the file if it opens, is recognized as mp3 with an audio stream and a duration of at
// least 1 ms, and yields an audio packet with data among the first packets. The staged copy is
// checked, so bad bytes do not reach the final path.
bool CurrentNarrationAssetStore::validateAudio(const QString &path, qint64 &durationMs, int &bitRate,
                                               QString &errorCode) const
{
    QtAV::Demuxer demuxer;
    demuxer.setInterruptTimeout(kAudioCheckTimeoutMs);
    QtAV::AVError error;
    // The bytes come from the network: a file that probes as a playlist must
    // not make FFmpeg open other addresses.
    if (!demuxer.open(path, {{QStringLiteral("protocol_whitelist"), QStringLiteral("file")}}, &error)) {
        errorCode = QStringLiteral("narration-audio-demux-failed");
        return false;
    }
    const QList<int> audioStreams = demuxer.audioStreams();
    durationMs = demuxer.durationMs();
    const qint64 rate = isFailurePoint(BitRatePoint) ? 0 : demuxer.bitRate();
    // The rate is clamped before it is narrowed: 3,000,000,000 becomes 2,147,483,647, where a
    // plain cast could turn negative and get the file refused below. A rate of 0 is accepted; a
    // negative one is not.
    bitRate = int(qBound<qint64>(std::numeric_limits<int>::min(), rate, std::numeric_limits<int>::max()));
    if (!demuxer.formatName().contains(QLatin1String("mp3"), Qt::CaseInsensitive) || audioStreams.isEmpty()
        || durationMs < 1 || bitRate < 0) {
        errorCode = QStringLiteral("narration-audio-format-invalid");
        return false;
    }
    // A header alone can report a format and a duration, so real data is looked for too. Packets
    // of other streams and packets without data are passed over, and a negative stream number ends
    // the search.
    for (int frame = 0; frame < kAudioCheckFrames; ++frame) {
        bool carriesData = false;
        const int stream = demuxer.skipPacket(&carriesData);
        if (stream < 0)
            break;
        if (carriesData && audioStreams.contains(stream) && !isFailurePoint(AudioPacketPoint))
            return true;
    }
    errorCode = QStringLiteral("narration-audio-packet-missing");
    return false;
}

// Looks up one asset and traces the start and the outcome. A missing entry and a missing file give
// the same not-found code, while a timing file that cannot be read or fails its rules gives a code
// of its own.
CurrentNarrationAssetStoreResult CurrentNarrationAssetStore::findByAssetId(const QString &assetId)
{
    QElapsedTimer timer;
    timer.start();
    CurrentSceneAutoRecordTraceContext context;
    context.assetId = assetId;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("asset-lookup-start"), context);

    CurrentNarrationAssetStoreResult result;
    {
        QMutexLocker locker(&narrationAssetStoreMutex());
        QMap<QString, CurrentNarrationAssetRecord> records;
        // Passing the id keeps just that record in the map, yet each entry is still checked, so a
        // broken entry elsewhere in the manifest fails this lookup as well.
        if (readManifest(records, result.errorCode, &assetId)) {
            // For an unknown id this is a default record, which is why contains is asked before it
            // is used.
            CurrentNarrationAssetRecord record = records.value(assetId);
            if (!records.contains(assetId) || !hasFiles(record))
                result.errorCode = kAssetNotFound;
            else if (record.subtitleMode != CurrentSceneSubtitleMode::Required
                     || readTimingFile(record, result.errorCode))
                result.asset = record;
        }
    }
    // Success is read from the error code, so each failing path above has to set one.
    result.success = result.errorCode.isEmpty();

    const QMap<QString, QVariant> fields{{QStringLiteral("reason"), result.errorCode},
                                         {QStringLiteral("elapsedMs"), timer.elapsed()},
                                         {QStringLiteral("durationMs"), result.asset.durationMs}};
    if (result.success)
        CurrentSceneAutoRecordTrace::info(QStringLiteral("asset-lookup-succeeded"), context, fields);
    else
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("asset-lookup-failed"), context, fields);
    return result;
}

// Reads the manifest once for the whole set instead of once per id. Assets that are unknown, lack
// a file or have bad timing are left out without an error, and a stopped run returns what it has
// so far, so an absent id does not prove that the asset is gone.
QHash<QString, CurrentNarrationAssetRecord> CurrentNarrationAssetStore::findAssets(const QSet<QString> &assetIds,
                                                                                  const ContinueCheck &mayContinue)
{
    QHash<QString, CurrentNarrationAssetRecord> found;
    if (assetIds.isEmpty())
        return found;
    QMutexLocker locker(&narrationAssetStoreMutex());
    QMap<QString, CurrentNarrationAssetRecord> records;
    QString errorCode;
    if (!readManifest(records, errorCode))
        return found;
    for (const QString &assetId : assetIds) {
        // Asked before each asset, with the lock held: a callback that called a locking method of
        // a store would deadlock.
        if (mayContinue && !mayContinue())
            return found;
        auto entry = records.find(assetId);
        if (entry == records.end() || !hasFiles(*entry))
            continue;
        // Fills the units into the map's own record, which is then copied into the result. The
        // error code is dropped, so one bad timing file does not spoil the other assets.
        if (entry->subtitleMode == CurrentSceneSubtitleMode::Required && !readTimingFile(*entry, errorCode))
            continue;
        found.insert(assetId, *entry);
    }
    return found;
}

// Clears the staging folder, drops entries whose files are missing, deletes files nobody owns and
// then saves the manifest. The lock keeps this from running in the middle of a store call in the
// same process, whose staging folder would otherwise vanish.
CurrentNarrationAssetRecoveryResult CurrentNarrationAssetStore::recover(const QSet<QString> &referencedAssetIds)
{
    CurrentNarrationAssetRecoveryResult result;
    if (!m_writable) {
        result.errorCode = kReadOnly;
        return result;
    }
    QMutexLocker locker(&narrationAssetStoreMutex());
    if (!ensureDirectory(result.errorCode))
        return result;
    const QString staging = m_assetsDirectory + QLatin1Char('/') + kStagingFolder;
    const QFileInfo stagingInfo(staging);
    // A link in the folder's place goes, never what it points at.
    bool stagingGone = true;
    if (stagingInfo.isSymLink())
        stagingGone = QFile::remove(staging);
    else if (stagingInfo.exists())
        stagingGone = QDir(staging).removeRecursively();
    if (!stagingGone) {
        result.errorCode = QStringLiteral("narration-staging-cleanup-failed");
        return result;
    }
    QMap<QString, CurrentNarrationAssetRecord> records;
    // A manifest that cannot be read stops the run before any asset file is touched; with an empty
    // map every unreferenced asset file would look like an orphan.
    if (!readManifest(records, result.errorCode))
        return result;
    for (auto it = records.begin(); it != records.end();) {
        if (hasFiles(*it)) {
            ++it;
            continue;
        }
        result.repairedAssetIds.append(it.key());
        it = records.erase(it);
    }
    const QStringList files = QDir(m_assetsDirectory).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : files) {
        // Names outside the asset pattern, such as manifest.json, are left alone. Entries dropped
        // above no longer protect their files: if the timing file was missing, the remaining audio
        // is deleted here unless its id is referenced. A file that cannot be deleted is just not
        // listed and does not fail the run.
        const QRegularExpressionMatch match = assetFilePattern().match(name);
        if (!match.hasMatch() || records.contains(match.captured(1)) || referencedAssetIds.contains(match.captured(1)))
            continue;
        if (QFile::remove(m_assetsDirectory + QLatin1Char('/') + name))
            result.removedOrphanFiles.append(name);
    }
    // The manifest is rewritten only when an entry was dropped, so a run that finds nothing to
    // repair keeps the file as it is, older schema version included.
    if (!result.repairedAssetIds.isEmpty() && !writeManifest(records, result.errorCode))
        return result;
    result.success = true;
    return result;
}

// Takes the entries out of the manifest first and deletes files second. An interruption then
// leaves files without an entry, which recover can delete; the other order could leave entries
// that point at missing files.
CurrentNarrationAssetCleanupResult CurrentNarrationAssetStore::removeUnreferenced(
    const QSet<QString> &referencedAssetIds)
{
    CurrentNarrationAssetCleanupResult result;
    if (!m_writable) {
        result.errorCode = kReadOnly;
        return result;
    }
    QMutexLocker locker(&narrationAssetStoreMutex());
    QMap<QString, CurrentNarrationAssetRecord> records;
    if (!readManifest(records, result.errorCode))
        return result;
    for (auto it = records.begin(); it != records.end();) {
        if (referencedAssetIds.contains(it.key())) {
            ++it;
            continue;
        }
        result.removedAssetIds.append(it.key());
        it = records.erase(it);
    }
    // No file has been deleted yet at this point, so after a failed write the list is emptied and
    // the assets remain complete.
    if (!writeManifest(records, result.errorCode)) {
        result.removedAssetIds.clear();
        return result;
    }
    for (const QString &assetId : qAsConst(result.removedAssetIds)) {
        // The first file that cannot be deleted ends the run. The ids stay in the result because
        // their entries are already gone from the manifest, even where files are still on disk.
        if (!removeIfPresent(audioFilePath(assetId)) || !removeIfPresent(timingFilePath(assetId))) {
            result.errorCode = QStringLiteral("narration-asset-remove-failed");
            return result;
        }
    }
    result.success = true;
    return result;
}

// Tells a file that cannot be opened from one whose content breaks a rule. The units are checked
// against the duration in the manifest entry. After a failure the record may already hold a
// version-1 timestamp text, so callers must not hand it out.
bool CurrentNarrationAssetStore::readTimingFile(CurrentNarrationAssetRecord &record, QString &errorCode) const
{
    const QString path = timingFilePath(record.assetId);
    const UserJsonFile::ReadResult stored = path.isEmpty() ? UserJsonFile::ReadResult() : UserJsonFile::read(path);
    if (stored.status == UserJsonFile::Status::Missing || stored.status == UserJsonFile::Status::Unreadable) {
        errorCode = QStringLiteral("narration-timing-open-failed");
        return false;
    }
    if (stored.status != UserJsonFile::Status::Ok || !stored.document.isObject()
        || !narrationTimingFromJson(stored.document.object(), record.durationMs, record.timestampText,
                                    record.subtitleUnits)) {
        errorCode = QStringLiteral("narration-timing-invalid");
        return false;
    }
    return true;
}

// Refills the records and the raw legacy entries together, so writeManifest must work from the
// latest call, made under the same lock. It must also have been a call without onlyAssetId:
// writing a map reduced to one record would drop the other assets.
bool CurrentNarrationAssetStore::readManifest(QMap<QString, CurrentNarrationAssetRecord> &records,
                                              QString &errorCode, const QString *onlyAssetId)
{
    records.clear();
    m_rawManifestEntries.clear();
    if (!m_writable) {
        errorCode = kReadOnly;
        return false;
    }
    // A manifest that does not parse stays where it is: the store turns read-only instead.
    if (m_assetsDirectory.isEmpty())
        return true;
    const UserJsonFile::ReadResult stored = UserJsonFile::read(m_assetsDirectory + QStringLiteral("/manifest.json"));
    // No manifest yet means an empty store, not an error, so the first asset can be saved.
    if (stored.status == UserJsonFile::Status::Missing)
        return true;
    // A read failure leaves the store writable, so a later call can try again, unlike the content
    // errors below.
    if (stored.status == UserJsonFile::Status::Unreadable) {
        errorCode = QStringLiteral("narration-manifest-open-failed");
        return false;
    }
    if (stored.status != UserJsonFile::Status::Ok || !stored.document.isObject()) {
        // Cleared so that no later write can replace a manifest whose content was not understood.
        m_writable = false;
        errorCode = kManifestInvalid;
        return false;
    }
    const QJsonObject root = stored.document.object();
    const int schemaVersion = readSchemaVersion(root);
    if (schemaVersion < 1 || schemaVersion > 3 || !root.value(QStringLiteral("assets")).isArray()) {
        m_writable = false;
        errorCode = QStringLiteral("narration-manifest-version-unsupported");
        return false;
    }
    const QJsonArray assets = root.value(QStringLiteral("assets")).toArray();
    // Every id, sorted afterwards: one id twice makes the manifest invalid.
    std::vector<QString> assetIds;
    assetIds.reserve(size_t(assets.size()));
    // One bad entry refuses the whole manifest. Skipping it instead would lose it at the next
    // write, which saves only the records in the map.
    const auto refuse = [&] {
        records.clear();
        m_rawManifestEntries.clear();
        m_writable = false;
        errorCode = kManifestInvalid;
        return false;
    };
    for (const QJsonValue &element : assets) {
        CurrentNarrationAssetRecord record;
        if (!element.isObject() || !readManifestEntry(element.toObject(), schemaVersion, record))
            return refuse();
        // Only an entry without a provider contract is ever written back as read.
        if (record.providerContractVersion.isEmpty())
            m_rawManifestEntries.insert(record.assetId, element.toObject());
        // Collected before the record is moved from below, and for filtered-out entries too, so
        // the duplicate check sees all ids.
        assetIds.push_back(record.assetId);
        if (!onlyAssetId || record.assetId == *onlyAssetId) {
            const QString assetId = record.assetId;
            records.insert(assetId, std::move(record));
        }
    }
    // Sorting puts equal ids side by side: a, b, a becomes a, a, b. The map could not reveal them,
    // since a second insert replaces the first and a filtered read holds one id at most.
    std::sort(assetIds.begin(), assetIds.end());
    if (std::adjacent_find(assetIds.cbegin(), assetIds.cend()) != assetIds.cend())
        return refuse();
    return true;
}

// Fills the record first and judges it afterwards. An empty provider contract marks a legacy
// entry, held to fewer rules; with one, the entry must meet the full rules of version 3.
bool CurrentNarrationAssetStore::readManifestEntry(const QJsonObject &entry, int schemaVersion,
                                                   CurrentNarrationAssetRecord &record) const
{
    record.assetId = readAssetText(entry, QStringLiteral("assetId"));
    record.generationKey = readAssetText(entry, QStringLiteral("generationKey"));
    record.providerContractVersion = readAssetText(entry, QStringLiteral("providerContractVersion"));
    record.voiceId = readAssetText(entry, QStringLiteral("voiceId"));
    record.audioFormat = readAssetText(entry, QStringLiteral("audioFormat"));
    record.parametersDigest = readAssetText(entry, QStringLiteral("parametersDigest"));
    record.fileName = readAssetText(entry, QStringLiteral("fileName"));
    record.createdAt = QDateTime::fromString(readAssetText(entry, QStringLiteral("createdAt")), Qt::ISODateWithMs);
    record.durationMs = readNumber(entry, QStringLiteral("durationMs"));
    record.byteSize = readNumber(entry, QStringLiteral("byteSize"));
    record.bitRate = int(readNumber(entry, QStringLiteral("bitRate")));
    record.ready = readAssetText(entry, QStringLiteral("status")) == QLatin1String("ready");
    // Version 1 has no mode, so the record keeps its default, Disabled, and an empty timing name.
    // From version 2 on, a missing or unknown mode refuses the entry.
    if (schemaVersion >= 2) {
        const QString mode = readAssetText(entry, QStringLiteral("subtitleMode"));
        if (mode == QLatin1String("required"))
            record.subtitleMode = CurrentSceneSubtitleMode::Required;
        else if (mode != QLatin1String("disabled"))
            return false;
        record.timingFileName = readAssetText(entry, QStringLiteral("timingFileName"));
    }
    const bool timingNamed = namesAssetFile(record.timingFileName, record.assetId, QLatin1String(".timing.json"));
    const bool required = record.subtitleMode == CurrentSceneSubtitleMode::Required;
    // Both file names must be the asset id plus a fixed suffix, so an entry cannot name a file of
    // another asset or outside the folder.
    if (!isSha256FileStem(record.assetId) || record.generationKey.isEmpty() || record.voiceId.isEmpty()
        || record.parametersDigest.isEmpty() || !namesAssetFile(record.fileName, record.assetId, QLatin1String(".mp3"))
        || !record.createdAt.isValid() || record.durationMs < 1 || !record.ready)
        return false;
    // Legacy entries may appear under any supported version, because writeManifest carries them
    // into version 3. They need a timing file name only when subtitles are required.
    if (record.providerContractVersion.isEmpty())
        return !required || timingNamed;
    return schemaVersion == 3 && record.audioFormat == QLatin1String("mp3") && record.bitRate >= 0
        && record.byteSize >= 1 && required && timingNamed;
}

// Saves the complete set of records; whatever is not in the map disappears from the manifest. The
// folder is created if needed, and a failed write keeps the previous manifest.
bool CurrentNarrationAssetStore::writeManifest(const QMap<QString, CurrentNarrationAssetRecord> &records,
                                               QString &errorCode) const
{
    if (!m_writable) {
        errorCode = kReadOnly;
        return false;
    }
    if (!ensureDirectory(errorCode))
        return false;
    QJsonArray assets;
    // The map iterates in order of id, so the same assets are listed in the same order however
    // they were added.
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        const bool legacy = it->providerContractVersion.isEmpty() && m_rawManifestEntries.contains(it.key());
        assets.append(legacy ? legacyEntry(m_rawManifestEntries.value(it.key()), *it) : currentEntry(*it));
    }
    QJsonObject root;
    // Written as version 3 whatever was read. Legacy entries stay readable under it because
    // readManifestEntry recognizes them by their empty provider contract, not by the version.
    root.insert(QStringLiteral("schemaVersion"), 3);
    root.insert(QStringLiteral("assets"), assets);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    const QString commitFailed = QStringLiteral("narration-manifest-commit-failed");
    if (isFailurePoint(ManifestCommitPoint)) {
        errorCode = commitFailed;
        return false;
    }
    return writeNarrationFileAtomically(m_assetsDirectory + QStringLiteral("/manifest.json"), bytes,
                                        QStringLiteral("narration-manifest-write-open-failed"), commitFailed,
                                        errorCode);
}
