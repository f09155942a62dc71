/*
 * Loads a signed JSON description, then copies its members into public fields that other code
 * reads. loadFile comes first: it fills jsonData only once the signature holds, and every parse
 * reads the platform's object out of jsonData again through platformObject. After a refused load
 * jsonData is empty, so the package parses return false, while parseSettings still returns true
 * with nothing to change. refusal keeps the first reason, be it from the load or from a parse.
 */
#include "UpdateConfig.h"

#include "DescriptionSignature.h"
#include "ExtractArguments.h"
#include "RelativePath.h"
#include "UpdaterSettings.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QReadWriteLock>

#include <atomic>

namespace {

constexpr int kMd5HexLength = 32;
constexpr int kSha256HexLength = 64;

// A digest member in lower case; empty when missing, not text, or not hex of
// the length. *malformed tells a given but unusable value from a missing one.
QByteArray digest(const QJsonValue &value, int hexLength, bool *malformed = nullptr)
{
    // A member that is not a string reads as empty text, so it fails the length test like a digest
    // that is too short.
    const QByteArray text = value.toString().toLatin1().toLower();
    bool hex = text.size() == hexLength;
    for (const char c : text)
        hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    // A JSON null or number counts as given and thus malformed; only an absent member is
    // undefined. Callers pass malformed for the optional SHA-256, where a missing value is
    // accepted but a broken one is not.
    if (malformed)
        *malformed = !value.isUndefined() && !hex;
    return hex ? text : QByteArray();
}

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

bool isSettingKey(const QString &key)
{
    // Length is counted in UTF-16 units: 256 pass, 257 are refused. The loop below also refuses
    // control characters such as a line break.
    if (key.isEmpty() || key.size() > UpdateConfig::MaxSettingKeyLength)
        return false;
    for (const QChar c : key) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

// The array's texts that are safe relative paths; false when any entry is not one.
bool safePaths(const QJsonArray &array, QJsonArray *kept)
{
    // Entries are appended as they pass, so after false kept may hold the first few; the caller
    // must drop it.
    for (const QJsonValue &entry : array) {
        QString why;
        if (!entry.isString() || !RelativePath::isSafe(entry.toString(), &why)) {
            qDebug() << "update config: refused path" << entry.toString() << why;
            return false;
        }
        kept->append(entry);
    }
    return true;
}

} // namespace

UpdateConfig *UpdateConfig::instance()
{
    static std::atomic<UpdateConfig *> made{nullptr};
    static QReadWriteLock lock;
    // The quick path takes no lock; the acquire pairs with the release store below, so another
    // thread sees a fully built object.
    if (UpdateConfig *existing = made.load(std::memory_order_acquire))
        return existing;
    QWriteLocker locker(&lock);
    // Tested again under the lock, since another thread may have made the instance while this one
    // waited.
    if (!made.load(std::memory_order_relaxed))
        made.store(new UpdateConfig, std::memory_order_release);
    return made.load(std::memory_order_relaxed);
}

void UpdateConfig::loadFile(const QString &path)
{
    // Emptied before anything can fail, so an early return leaves no older description for the
    // parses to use.
    jsonData.clear();
    refusal.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Open update config failed";
        refusal = tr("The downloaded update description cannot be read");
        return;
    }
    const UpdaterSettings settings = UpdaterSettings::load();
    const QString signaturePath = path + QStringLiteral(".sig");
    QFile signatureFile(signaturePath);
    // A file of exactly maxDescriptionBytes is accepted; one that is a byte longer is not read at
    // all.
    const bool small = file.size() <= settings.maxDescriptionBytes;
    const QByteArray data = small ? file.read(settings.maxDescriptionBytes) : QByteArray();
    const QByteArray signature =
        signatureFile.open(QIODevice::ReadOnly) ? signatureFile.read(4 * DescriptionSignature::SignatureBytes) : QByteArray();
    file.close();
    signatureFile.close();
    QFile::remove(path);
    QFile::remove(signaturePath);
    if (!small) {
        qDebug() << "update config refused: larger than" << settings.maxDescriptionBytes << "bytes";
        refusal = tr("The update description is too large");
        return;
    }
    QString why;
    const QString keyFile = settings.publicKeyPath(ExtractArguments::instance()->installPath);
    if (!DescriptionSignature::verify(data, signature, keyFile, &why)) {
        qDebug() << "update config refused: signature not valid:" << why;
        refusal = QFileInfo::exists(keyFile)
                      ? tr("The update description is not signed by the release key")
                      : tr("This installation has no release key to check the update description with (%1)")
                            .arg(keyFile);
        return;
    }
    jsonData = data;
}

// Parses jsonData afresh on each call. A platform the document does not name gives true with an
// empty object, since toObject turns an undefined value into one; the parses then see every member
// as missing. On false, object is left untouched.
bool UpdateConfig::platformObject(const QString &platform, QJsonObject *object) const
{
    if (jsonData.isEmpty())
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(jsonData, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *object = document.object().value(platform).toObject();
    return true;
}

bool UpdateConfig::parseInstaller(const QString &platform)
{
    installerMd5.clear();
    installerUrl.clear();
    installerSha256.clear();
    QJsonObject object;
    bool badSha = false;
    if (platformObject(platform, &object)) {
        installerMd5 = digest(object.value(QStringLiteral("installerMd5")), kMd5HexLength);
        installerUrl = text(object, "installerUrl");
        newestVersion = text(object, "newestVersion");
        installerSha256 = digest(object.value(QStringLiteral("installerSha256")), kSha256HexLength, &badSha);
    }
    qDebug() << "installerMd5:" << installerMd5;
    qDebug() << "installerUrl:" << installerUrl;
    qDebug() << "newestVersion:" << newestVersion;
    // The MD5 is required and the SHA-256 optional: without installerSha256 the package is still
    // complete, but one with 63 digits sets badSha and refuses it.
    const bool complete = !badSha && !installerMd5.isEmpty() && !installerUrl.isEmpty() && !newestVersion.isEmpty();
    // Set only when no earlier reason stands, so the more exact cause from loadFile is not
    // overwritten.
    if (!complete && refusal.isEmpty())
        refusal = jsonData.isEmpty() ? tr("No update description was accepted")
                                     : tr("The update description names no complete package: its address, MD5, "
                                          "SHA-256 or version is missing or malformed");
    return complete;
}

bool UpdateConfig::parseFixUpdatePacket(const QString &platform)
{
    fixUpdatePacketMd5.clear();
    fixUpdatePacketUrl.clear();
    fixUpdatePacketSha256.clear();
    QJsonObject object;
    bool badSha = false;
    if (platformObject(platform, &object)) {
        const QJsonValue member = object.value(QStringLiteral("fixUpdatePacket"));
        // An absent member is a success and leaves the digests and the address empty, as cleared
        // above.
        if (member.isUndefined()) {
            qDebug() << "the update description offers no new updater";
            fixUpdateUesedVersion = QJsonArray();
            return true;
        }
        // A member that is not an object becomes an empty one here, so it ends as incomplete
        // instead of as "nothing offered".
        const QJsonObject packet = member.toObject();
        fixUpdatePacketMd5 = digest(packet.value(QStringLiteral("fixUpdatePacketMd5")), kMd5HexLength);
        fixUpdatePacketUrl = text(packet, "fixUpdatePacketUrl");
        fixUpdatePacketSha256 = digest(packet.value(QStringLiteral("fixUpdatePacketSha256")), kSha256HexLength, &badSha);
        fixUpdateUesedVersion = packet.value(QStringLiteral("fixUpdateUesedVersion")).toArray();
    }
    qDebug() << "fixUpdatePacketMd5" << fixUpdatePacketMd5;
    qDebug() << "fixUpdatePacketUrl" << fixUpdatePacketUrl;
    const bool complete = !badSha && !fixUpdatePacketMd5.isEmpty() && !fixUpdatePacketUrl.isEmpty();
    if (!complete && refusal.isEmpty())
        refusal = tr("The update description's new updater (fixUpdatePacket) lacks its address or MD5, or has a "
                     "malformed digest");
    return complete;
}

// Starts from nothing on every call, so a later description never inherits
// keys of an earlier one.
bool UpdateConfig::parseSettings(const QString &platform)
{
    settingsAdd.clear();
    settingsDelete = QJsonArray();
    QJsonObject object;
    if (!platformObject(platform, &object))
        return true;
    const QJsonObject settings = object.value(QStringLiteral("settings")).toObject();
    for (const QJsonValue &key : settings.value(QStringLiteral("delete")).toArray()) {
        if (key.isString() && isSettingKey(key.toString()))
            settingsDelete.append(key);
        else
            qDebug() << "update config: settings key refused" << key;
    }
    const QJsonObject add = settings.value(QStringLiteral("add")).toObject();
    for (auto it = add.begin(); it != add.end(); ++it) {
        const QString value = it.value().toString();
        // A refused entry is skipped and the others still apply. The log line below cuts the key
        // to 256 characters, so an oversized one cannot flood the log.
        if (isSettingKey(it.key()) && value.size() <= MaxSettingValueLength)
            settingsAdd.insert(it.key(), value);
        else
            qDebug() << "update config: settings key refused" << it.key().left(MaxSettingKeyLength);
    }
    return true;
}

// Brings back the state of "no incremental package". parsePartialPacket calls it at the start, and
// again when the package's paths are refused, which also drops the digests and entries already
// read.
void UpdateConfig::clearPartialPacket()
{
    partialPacketMd5.clear();
    partialPacketUrl.clear();
    replacePacketMd5.clear();
    replacePacketUrl.clear();
    partialPacketSha256.clear();
    replacePacketSha256.clear();
    patchFiles.clear();
    modifyDelete = QJsonArray();
    hasPartialPacket = false;
}

bool UpdateConfig::readPatchEntries(const QJsonObject &modify)
{
    // Collected aside and stored only at the end, so modifyDelete is never set from a description
    // whose patch entries are refused.
    QJsonArray deletions;
    if (!safePaths(modify.value(QStringLiteral("delete")).toArray(), &deletions))
        return false;
    const QJsonObject patch = modify.value(QStringLiteral("patch")).toObject();
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        PatchFileInfo info;
        info.filePatch = text(entry, "filePatch");
        info.newFileMd5 = digest(entry.value(QStringLiteral("newFileMd5")), kMd5HexLength);
        info.oldFileMd5 = digest(entry.value(QStringLiteral("oldFileMd5")), kMd5HexLength);
        // The variant conversion accepts more than a JSON true: 1 and "true" also read as true,
        // while 0, "0" and "false" read as false.
        info.exec = entry.contains(QStringLiteral("exec")) && entry.value(QStringLiteral("exec")).toVariant().toBool();
        QString why;
        // One bad entry refuses the whole package, not just itself; entries already inserted into
        // patchFiles are removed by the caller through clearPartialPacket.
        if (!RelativePath::isSafe(it.key(), &why) || !RelativePath::isSafe(info.filePatch, &why)) {
            qDebug() << "update config: refused patch entry" << it.key() << info.filePatch << why;
            return false;
        }
        patchFiles.insert(it.key(), info);
    }
    modifyDelete = deletions;
    return true;
}

// Reads the two incremental packages meant for one installed version; true needs both the partial
// and the replace one with address and MD5. It leaves refusal alone, because analyzeConfig answers
// false by taking the installer, not by failing.
bool UpdateConfig::parsePartialPacket(const QString &platform, const QString &version)
{
    clearPartialPacket();
    QJsonObject object;
    bool badSha = false;
    if (platformObject(platform, &object)) {
        const QJsonObject packets = object.value(QStringLiteral("partialPacket")).toObject();
        if (packets.contains(version)) {
            hasPartialPacket = true;
            const QJsonObject packet = packets.value(version).toObject();
            bool badPartial = false;
            bool badReplace = false;
            partialPacketMd5 = digest(packet.value(QStringLiteral("partialPacketMd5")), kMd5HexLength);
            partialPacketUrl = text(packet, "partialPacketUrl");
            replacePacketMd5 = digest(packet.value(QStringLiteral("replacePacketMd5")), kMd5HexLength);
            replacePacketUrl = text(packet, "replacePacketUrl");
            partialPacketSha256 = digest(packet.value(QStringLiteral("partialPacketSha256")), kSha256HexLength, &badPartial);
            replacePacketSha256 = digest(packet.value(QStringLiteral("replacePacketSha256")), kSha256HexLength, &badReplace);
            badSha = badPartial || badReplace;
            if (!readPatchEntries(packet.value(QStringLiteral("modify")).toObject()))
                clearPartialPacket();
        }
    }
    qDebug() << "partialPacketMd5:" << partialPacketMd5;
    qDebug() << "partialPacketUrl:" << partialPacketUrl;
    qDebug() << "replacePacketMd5:" << replacePacketMd5;
    qDebug() << "replacePacketUrl:" << replacePacketUrl;
    return !badSha && hasPartialPacket && !partialPacketMd5.isEmpty() && !partialPacketUrl.isEmpty()
           && !replacePacketMd5.isEmpty() && !replacePacketUrl.isEmpty();
}
