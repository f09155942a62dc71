#include "CurrentNarrationAssetStore.h"

#include "platform/UserJsonFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {

const QString kReadOnly = QStringLiteral("narration-asset-store-read-only");
const QString kManifestInvalid = QStringLiteral("narration-manifest-invalid");
const int kManifestCommitPoint = 4;

QMutex &narrationAssetStoreMutex()
{
    static QMutex mutex;
    return mutex;
}

QString readAssetText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

qint64 readNumber(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? qint64(value.toDouble()) : 0;
}

int readSchemaVersion(const QJsonObject &root)
{
    const QJsonValue value = root.value(QStringLiteral("schemaVersion"));
    const double number = value.toDouble(0);
    return (value.isDouble() && number == int(number)) ? int(number) : 0;
}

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

bool removeIfPresent(const QString &path)
{
    return !QFileInfo::exists(path) || QFile::remove(path);
}

} // namespace

bool isSha256FileStem(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(text).hasMatch();
}

CurrentNarrationAssetStore::CurrentNarrationAssetStore(const QString &rootDirectory, FailurePoint failurePoint)
    : m_rootDirectory(QDir::cleanPath(rootDirectory))
    , m_assetsDirectory(m_rootDirectory + QStringLiteral("/narration-assets"))
    , m_failurePoint(std::move(failurePoint))
{
}

QString CurrentNarrationAssetStore::audioFilePath(const QString &assetId) const
{
    return isSha256FileStem(assetId) ? m_assetsDirectory + QLatin1Char('/') + assetId + QStringLiteral(".mp3")
                                     : QString();
}

QString CurrentNarrationAssetStore::timingFilePath(const QString &assetId) const
{
    return isSha256FileStem(assetId)
        ? m_assetsDirectory + QLatin1Char('/') + assetId + QStringLiteral(".timing.json")
        : QString();
}

bool CurrentNarrationAssetStore::isFailurePoint(int point) const
{
    return m_failurePoint && m_failurePoint(point);
}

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
    if (!writeManifest(records, result.errorCode)) {
        result.removedAssetIds.clear();
        return result;
    }
    for (const QString &assetId : qAsConst(result.removedAssetIds)) {
        if (!removeIfPresent(audioFilePath(assetId)) || !removeIfPresent(timingFilePath(assetId))) {
            result.errorCode = QStringLiteral("narration-asset-remove-failed");
            return result;
        }
    }
    result.success = true;
    return result;
}

bool CurrentNarrationAssetStore::readManifest(QMap<QString, CurrentNarrationAssetRecord> &records,
                                              QString &errorCode)
{
    records.clear();
    m_rawManifestEntries.clear();
    if (!m_writable) {
        errorCode = kReadOnly;
        return false;
    }
    // A manifest that does not parse stays where it is: the store turns read-only instead.
    const UserJsonFile::ReadResult stored = UserJsonFile::read(m_assetsDirectory + QStringLiteral("/manifest.json"));
    if (stored.status == UserJsonFile::Status::Missing)
        return true;
    if (stored.status == UserJsonFile::Status::Unreadable) {
        errorCode = QStringLiteral("narration-manifest-open-failed");
        return false;
    }
    if (stored.status != UserJsonFile::Status::Ok || !stored.document.isObject()) {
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
    for (const QJsonValue &element : root.value(QStringLiteral("assets")).toArray()) {
        CurrentNarrationAssetRecord record;
        if (!element.isObject() || !readManifestEntry(element.toObject(), schemaVersion, record)
            || records.contains(record.assetId)) {
            records.clear();
            m_rawManifestEntries.clear();
            m_writable = false;
            errorCode = kManifestInvalid;
            return false;
        }
        records.insert(record.assetId, record);
        m_rawManifestEntries.insert(record.assetId, element.toObject());
    }
    return true;
}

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
    if (schemaVersion >= 2) {
        const QString mode = readAssetText(entry, QStringLiteral("subtitleMode"));
        if (mode == QLatin1String("required"))
            record.subtitleMode = CurrentSceneSubtitleMode::Required;
        else if (mode != QLatin1String("disabled"))
            return false;
        record.timingFileName = readAssetText(entry, QStringLiteral("timingFileName"));
    }
    const bool timingNamed = record.timingFileName == record.assetId + QStringLiteral(".timing.json");
    const bool required = record.subtitleMode == CurrentSceneSubtitleMode::Required;
    if (!isSha256FileStem(record.assetId) || record.generationKey.isEmpty() || record.voiceId.isEmpty()
        || record.parametersDigest.isEmpty() || record.fileName != record.assetId + QStringLiteral(".mp3")
        || !record.createdAt.isValid() || record.durationMs < 1 || !record.ready)
        return false;
    if (record.providerContractVersion.isEmpty())
        return !required || timingNamed;
    return schemaVersion == 3 && record.audioFormat == QLatin1String("mp3") && record.bitRate >= 0
        && record.byteSize >= 1 && required && timingNamed;
}

bool CurrentNarrationAssetStore::writeManifest(const QMap<QString, CurrentNarrationAssetRecord> &records,
                                               QString &errorCode) const
{
    if (!m_writable) {
        errorCode = kReadOnly;
        return false;
    }
    if (m_rootDirectory.isEmpty() || !QDir().mkpath(m_assetsDirectory)) {
        errorCode = QStringLiteral("narration-directory-create-failed");
        return false;
    }
    QJsonArray assets;
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        const bool legacy = it->providerContractVersion.isEmpty() && m_rawManifestEntries.contains(it.key());
        assets.append(legacy ? m_rawManifestEntries.value(it.key()) : currentEntry(*it));
    }
    QJsonObject root;
    root.insert(QStringLiteral("schemaVersion"), 3);
    root.insert(QStringLiteral("assets"), assets);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    const QString commitFailed = QStringLiteral("narration-manifest-commit-failed");
    if (isFailurePoint(kManifestCommitPoint)) {
        errorCode = commitFailed;
        return false;
    }
    const UserJsonFile::WriteStatus written =
        UserJsonFile::write(m_assetsDirectory + QStringLiteral("/manifest.json"), bytes.constData(), bytes.size());
    if (written == UserJsonFile::WriteStatus::OpenFailed) {
        errorCode = QStringLiteral("narration-manifest-write-open-failed");
        return false;
    }
    if (written != UserJsonFile::WriteStatus::Written) {
        errorCode = commitFailed;
        return false;
    }
    return true;
}
