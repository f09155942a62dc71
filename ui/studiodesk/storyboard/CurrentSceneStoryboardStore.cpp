/*
 * Keeps drafts and scripts as JSON files in two folders under one root, with an index of the
 * scripts beside them. Saves go through writeStoreFile, which turns the outcome of a write into an
 * error code; a draft save first moves aside a file that does not read as a whole draft. The index
 * is rebuilt from the script files after a script save or a scene removal, and loading reads the
 * files, not the index. The optional continue check is asked between steps, so a long run can be
 * stopped. Scene ids inside the files, not file names, decide what belongs to a scene.
 */
#include "CurrentSceneStoryboardStore.h"

#include "studiodesk/storyboard/CurrentSceneStoryboardJson.h"
#include "platform/FileQuarantine.h"
#include "platform/UserJsonFile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QMap>
#include <QUuid>

#include <algorithm>

namespace {

const QString kScriptIndexOpenFailed = QStringLiteral("script-index-open-failed");
const QString kScriptIndexCommitFailed = QStringLiteral("script-index-commit-failed");
const QString kPreparationCancelled = QStringLiteral("preparation-cancelled");
const QString kDraftOpenFailed = QStringLiteral("draft-file-open-failed");
const QString kDraftCorrupted = QStringLiteral("draft-corrupted");

// The open and commit codes of one kind of file, and what a stop noticed
// after the bytes were written is reported as.
struct StoreFileCodes
{
    QString openFailed;
    QString commitFailed;
    QString stoppedAfterWrite;
};

// Indented JSON replaced whole; a stop before the write never touches the
// old file and is "preparation-cancelled".
bool writeStoreFile(const QString &path, const QJsonObject &root, const StoreFileCodes &codes,
                    const UserJsonFile::ContinueCheck &mayContinue, QString &errorCode)
{
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    switch (UserJsonFile::write(path, bytes.constData(), bytes.size(), mayContinue)) {
    case UserJsonFile::WriteStatus::Written:
        return true;
    case UserJsonFile::WriteStatus::OpenFailed:
        errorCode = codes.openFailed;
        return false;
    case UserJsonFile::WriteStatus::Stopped:
        errorCode = kPreparationCancelled;
        return false;
    // The caller picks this code: drafts and scripts report a cancelled preparation, the index a
    // failed commit.
    case UserJsonFile::WriteStatus::StoppedAfterWrite:
        errorCode = codes.stoppedAfterWrite;
        return false;
    case UserJsonFile::WriteStatus::CommitFailed:
        errorCode = codes.commitFailed;
        return false;
    }
    // Reached only for a status outside the cases above; errorCode is then left as it was.
    return false;
}

QJsonObject versionObject(const CurrentSceneStoryboardScriptEntry &entry)
{
    QJsonObject version;
    version.insert(QStringLiteral("assetIds"), QJsonArray::fromStringList(entry.script.assetRefs));
    version.insert(QStringLiteral("createdAt"), entry.script.createdAt.toString(Qt::ISODateWithMs));
    version.insert(QStringLiteral("fileName"), entry.fileName);
    version.insert(QStringLiteral("scriptVersion"), entry.script.scriptVersion);
    return version;
}

// An empty folder path is no folder (QDir would list the working directory).
// FIFOs, devices and links to them are listed too: the readers refuse them
// as unreadable instead of passing them by.
QStringList jsonFilesIn(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

// Files a save or a removal moved aside because they did not read whole.
QStringList keptAsideIn(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.json.broken-*")},
                                  QDir::Files | QDir::System | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A draft file read as every reader of the store reads it.
struct DraftFile
{
    UserJsonFile::Status status = UserJsonFile::Status::Missing;
    QJsonObject root;
    // The storyboard parsed under the file's own non-empty scene id.
    bool storyboardRead = false;
    CurrentSceneStoryboardDocument document;
};

// Fills in what it can and leaves the judgement to the callers. An empty path stays Missing, and
// JSON that is not an object keeps status Ok with an empty root, so Ok alone does not mean a draft
// was read.
DraftFile readDraftFile(const QString &path)
{
    DraftFile draft;
    if (path.isEmpty())
        return draft;
    const UserJsonFile::ReadResult stored = UserJsonFile::read(path);
    draft.status = stored.status;
    if (stored.status != UserJsonFile::Status::Ok || !stored.document.isObject())
        return draft;
    draft.root = stored.document.object();
    // Parsing under the file's own id lets collectReferencedAssetIds read drafts without knowing
    // their scenes. A missing or non-text id comes out empty and fails the test below.
    const QString sceneId = draft.root.value(QStringLiteral("sceneId")).toString();
    const QJsonValue storyboard = draft.root.value(QStringLiteral("storyboard"));
    draft.storyboardRead = !sceneId.isEmpty() && storyboard.isObject()
        && storyboardDocumentFromJson(storyboard.toObject(), sceneId, draft.document);
    return draft;
}

// A missing or malformed time gives an invalid QDateTime, which isWholeDraft counts as damage.
QDateTime draftUpdatedAt(const DraftFile &draft)
{
    return QDateTime::fromString(draft.root.value(QStringLiteral("updatedAt")).toString(), Qt::ISODateWithMs);
}

// A draft this store wrote and could open again, for whichever scene: only
// such a file may be replaced; any other is kept aside.
bool isWholeDraft(const DraftFile &draft)
{
    // The version must be the number 1: a missing version, the text "1" or the number 2 each fail.
    const QJsonValue version = draft.root.value(QStringLiteral("schemaVersion"));
    return draft.storyboardRead && version.isDouble() && version.toDouble() == 1 && draftUpdatedAt(draft).isValid();
}

// What a file in a draft's place becomes before a save replaces it. False:
// it is there, unreadable, and could not be moved.
bool keepDamagedDraftAside(const QString &path)
{
    // Nothing there, a link to nothing or a folder is no draft to keep.
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return true;
    // A whole draft needs no copy, since replacing it is what the save is for.
    if (isWholeDraft(readDraftFile(path)))
        return true;
    // An empty name back means the file could not be moved; saveDraft then stops instead of
    // writing over it.
    return !FileQuarantine::keepAsideStamped(path).isEmpty();
}

// Creation time decides, and the version text breaks a tie. For equal scripts it answers false
// both ways round, which loadScript relies on.
bool olderScript(const CurrentSceneStoryboardScriptEntry &a, const CurrentSceneStoryboardScriptEntry &b)
{
    if (a.script.createdAt != b.script.createdAt)
        return a.script.createdAt < b.script.createdAt;
    return a.script.scriptVersion < b.script.scriptVersion;
}

} // namespace

QString sanitizeStoryboardFileName(const QString &sceneId)
{
    QString stem = sceneId;
    for (const QChar refused : QStringLiteral("<>:\"/\\|?*"))
        stem.remove(refused);
    return stem.isEmpty() ? QStringLiteral("scene") : stem;
}

// Cleaning drops a trailing slash, so the folder names can be appended with one of their own. An
// empty root stays empty, which the path methods take as no folder.
CurrentSceneStoryboardStore::CurrentSceneStoryboardStore(const QString &rootPath, ContinueCheck continueCheck)
    : m_rootPath(QDir::cleanPath(rootPath))
    , m_continueCheck(std::move(continueCheck))
{
}

bool CurrentSceneStoryboardStore::mayContinue() const
{
    // Without a check the answer is yes.
    return !m_continueCheck || m_continueCheck();
}

QString CurrentSceneStoryboardStore::scriptsPath() const
{
    // An empty root gives an empty path; appending to it would name a folder at the top of the
    // file system.
    return m_rootPath.isEmpty() ? QString() : m_rootPath + QStringLiteral("/scripts");
}

QString CurrentSceneStoryboardStore::draftsPath() const
{
    return m_rootPath.isEmpty() ? QString() : m_rootPath + QStringLiteral("/drafts");
}

QString CurrentSceneStoryboardStore::draftPath(const QString &sceneId) const
{
    return m_rootPath.isEmpty() ? QString()
                                : draftsPath() + QLatin1Char('/') + sanitizeStoryboardFileName(sceneId)
            + QStringLiteral(".json");
}

// Makes both folders whichever one is needed; a folder that already exists is no failure. An empty
// root fails here, before a writer forms a path from it.
bool CurrentSceneStoryboardStore::ensureDirectories(QString &errorCode) const
{
    if (m_rootPath.isEmpty() || !QDir().mkpath(scriptsPath()) || !QDir().mkpath(draftsPath())) {
        errorCode = QStringLiteral("script-directory-create-failed");
        return false;
    }
    return true;
}

// Entries come in file-name order. Files that are there but do not read as scripts are left out
// and, when a list is given, named in it relative to the root.
QList<CurrentSceneStoryboardScriptEntry> CurrentSceneStoryboardStore::listScripts(QStringList *unreadable) const
{
    QList<CurrentSceneStoryboardScriptEntry> entries;
    for (const QString &name : jsonFilesIn(scriptsPath())) {
        // A stop gives an empty list, not the part read so far, and looks the same as an empty
        // folder; a caller that must tell them apart has to ask the check itself.
        if (!mayContinue())
            return {};
        const UserJsonFile::ReadResult stored = UserJsonFile::read(scriptsPath() + QLatin1Char('/') + name);
        CurrentSceneStoryboardScriptEntry entry;
        if (stored.status != UserJsonFile::Status::Ok || !storyboardScriptFromJson(stored.bytes, entry.script)) {
            // A file that vanished between listing and reading is not reported, since nothing is
            // left of it to protect.
            if (unreadable && stored.status != UserJsonFile::Status::Missing)
                unreadable->append(QStringLiteral("scripts/") + name);
            continue;
        }
        entry.fileName = name;
        entries.append(entry);
    }
    return entries;
}

// Rebuilds the whole index from the files instead of editing the old one, so it does not depend on
// what the last index said. The map keeps scenes ordered by id.
bool CurrentSceneStoryboardStore::updateScriptIndex(QString &errorCode) const
{
    // A listing stopped midway arrives here as empty, so the loops do nothing; the check handed to
    // writeStoreFile then keeps an empty index from replacing the old one.
    QMap<QString, QList<CurrentSceneStoryboardScriptEntry>> byScene;
    for (const CurrentSceneStoryboardScriptEntry &entry : listScripts()) {
        if (!mayContinue()) {
            errorCode = kPreparationCancelled;
            return false;
        }
        byScene[entry.script.sceneId].append(entry);
    }
    QJsonArray scenes;
    for (auto it = byScene.begin(); it != byScene.end(); ++it) {
        if (!mayContinue()) {
            errorCode = kPreparationCancelled;
            return false;
        }
        QList<CurrentSceneStoryboardScriptEntry> &versions = it.value();
        // Oldest first; scripts with the same time stay in file-name order, because the sort is
        // stable.
        std::stable_sort(versions.begin(), versions.end(),
                         [](const CurrentSceneStoryboardScriptEntry &a, const CurrentSceneStoryboardScriptEntry &b) {
                             return a.script.createdAt < b.script.createdAt;
                         });
        QJsonArray versionArray;
        for (const CurrentSceneStoryboardScriptEntry &entry : qAsConst(versions)) {
            if (!mayContinue()) {
                errorCode = kPreparationCancelled;
                return false;
            }
            versionArray.append(versionObject(entry));
        }
        QJsonObject scene;
        scene.insert(QStringLiteral("sceneId"), it.key());
        scene.insert(QStringLiteral("versions"), versionArray);
        scenes.append(scene);
    }
    QJsonObject root;
    root.insert(QStringLiteral("scenes"), scenes);
    root.insert(QStringLiteral("schemaVersion"), 1);
    root.insert(QStringLiteral("updatedAt"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));

    // A stop noticed after the write is a commit that did not happen.
    const QString indexPath = m_rootPath.isEmpty() ? QString() : m_rootPath + QStringLiteral("/index.json");
    return writeStoreFile(indexPath, root,
                          {kScriptIndexOpenFailed, kScriptIndexCommitFailed, kScriptIndexCommitFailed},
                          [this] { return mayContinue(); }, errorCode);
}

bool CurrentSceneStoryboardStore::writeScriptFile(const QString &path, const CurrentSceneStoryboardScript &script,
                                                  QString &errorCode) const
{
    // One check serves both the building of the JSON and the write. Once it has said no it must
    // keep saying no: a stopped build gives an empty object, and the write's own check is what
    // keeps that from being stored.
    const auto goOn = [this] { return mayContinue(); };
    return writeStoreFile(path, storyboardScriptToJson(script, goOn),
                          {QStringLiteral("script-file-open-failed"), QStringLiteral("script-file-commit-failed"),
                           kPreparationCancelled},
                          goOn, errorCode);
}

CurrentSceneStoryboardDraftSaveResult CurrentSceneStoryboardStore::saveDraft(
    const CurrentSceneStoryboardDocument &document, const QDateTime &savedAt) const
{
    CurrentSceneStoryboardDraftSaveResult result;
    // A document without rows is refused, so an empty storyboard does not replace a stored draft.
    if (document.sceneId.isEmpty() || !savedAt.isValid() || document.rows.isEmpty()) {
        result.errorCode = QStringLiteral("draft-save-arguments-invalid");
        return result;
    }
    if (!ensureDirectories(result.errorCode))
        return result;
    // Has to come before the write, which replaces whatever stands at this path.
    if (!keepDamagedDraftAside(draftPath(document.sceneId))) {
        result.errorCode = kDraftOpenFailed;
        return result;
    }
    const auto goOn = [this] { return mayContinue(); };
    if (!writeStoreFile(draftPath(document.sceneId), storyboardDraftToJson(document, savedAt, goOn),
                        {kDraftOpenFailed, QStringLiteral("draft-file-commit-failed"), kPreparationCancelled}, goOn,
                        result.errorCode))
        return result;
    result.success = true;
    result.updatedAt = savedAt;
    return result;
}

CurrentSceneStoryboardDraftLoadResult CurrentSceneStoryboardStore::loadDraft(const QString &sceneId) const
{
    CurrentSceneStoryboardDraftLoadResult result;
    if (sceneId.isEmpty()) {
        result.errorCode = QStringLiteral("scene-id-empty");
        return result;
    }
    const DraftFile draft = readDraftFile(draftPath(sceneId));
    // Tested before damage is judged, so a scene without a draft is not reported as damaged.
    if (draft.status == UserJsonFile::Status::Missing) {
        result.errorCode = QStringLiteral("draft-not-found");
        return result;
    }
    // Set ahead of the early return below: an unreadable file has an empty root, so it counts as
    // damaged as well.
    result.damaged = !isWholeDraft(draft);
    if (draft.status == UserJsonFile::Status::Unreadable) {
        result.errorCode = kDraftOpenFailed;
        return result;
    }
    result.updatedAt = draftUpdatedAt(draft);
    // A whole draft of another scene under the same file name is refused with this code too, but
    // damaged stays false, as there is nothing wrong with the file.
    if (result.damaged || draft.root.value(QStringLiteral("sceneId")).toString() != sceneId) {
        result.errorCode = kDraftCorrupted;
        return result;
    }
    result.document = draft.document;
    result.success = true;
    return result;
}

// Takes the script by value, stamps that copy and returns it, so the caller gets the version and
// time that went into the file.
CurrentSceneStoryboardScriptSaveResult CurrentSceneStoryboardStore::saveScript(CurrentSceneStoryboardScript script,
                                                                               const QDateTime &createdAt) const
{
    CurrentSceneStoryboardScriptSaveResult result;
    if (!createdAt.isValid() || script.sceneId.isEmpty()) {
        result.errorCode = QStringLiteral("script-save-arguments-invalid");
        return result;
    }
    if (!ensureDirectories(result.errorCode))
        return result;
    // A run that can be cancelled may save twice in one millisecond.
    const QString suffix = m_continueCheck
        ? QLatin1Char('_') + QUuid::createUuid().toString(QUuid::WithoutBraces)
        : QString();
    script.schemaVersion = 2;
    // Scene "a:b" saved at 09:05:07.042 gets a name that starts with "ab_" and has "090507_042"
    // after the day. The parts are zero-padded and run from year to millisecond, so one scene's
    // names sort by time.
    script.scriptVersion = sanitizeStoryboardFileName(script.sceneId) + QLatin1Char('_')
        + createdAt.toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) + suffix;
    script.createdAt = createdAt;
    // The storyboard inside takes the script's id, so both levels of the file agree.
    script.storyboard.sceneId = script.sceneId;
    const QString fileName = script.scriptVersion + QStringLiteral(".json");
    const QString path = scriptsPath() + QLatin1Char('/') + fileName;
    if (!writeScriptFile(path, script, result.errorCode))
        return result;
    result.success = true;
    result.fileName = fileName;
    result.script = script;
    // Kept apart from the result's code, because the script is already written and a failed index
    // does not undo that.
    QString indexError;
    result.indexUpdated = updateScriptIndex(indexError);
    // Asked once more after the index, so a stop noticed this late still counts as a cancel. The
    // script file is removed again to keep loadScript from picking up the script of a cancelled
    // run.
    if (!mayContinue()) {
        QFile::remove(path);
        result.success = false;
        result.errorCode = kPreparationCancelled;
    } else if (!result.indexUpdated) {
        result.errorCode = indexError;
    }
    return result;
}

CurrentSceneStoryboardScriptLoadResult CurrentSceneStoryboardStore::loadScript(const QString &sceneId) const
{
    CurrentSceneStoryboardScriptLoadResult result;
    if (sceneId.isEmpty()) {
        result.errorCode = QStringLiteral("scene-id-empty");
        return result;
    }
    const CurrentSceneStoryboardScriptEntry *newest = nullptr;
    // newest points into this list, so it must be a named value that outlives the loop, and being
    // const it does not move its entries.
    const QList<CurrentSceneStoryboardScriptEntry> entries = listScripts();
    for (const CurrentSceneStoryboardScriptEntry &entry : entries) {
        // Among equals the later listed wins, as the last of a stable sort.
        if (entry.script.sceneId == sceneId && (!newest || !olderScript(entry, *newest)))
            newest = &entry;
    }
    if (!newest) {
        result.errorCode = QStringLiteral("script-not-found");
        return result;
    }
    result.success = true;
    result.fileName = newest->fileName;
    result.script = newest->script;
    return result;
}

// Removes the scene's scripts, then its draft, then rebuilds the index. The result is filled in
// step by step, so after an early return it still tells which files have gone.
CurrentSceneStoryboardStoreResult CurrentSceneStoryboardStore::removeScene(const QString &sceneId) const
{
    CurrentSceneStoryboardStoreResult result;
    if (sceneId.isEmpty()) {
        result.errorCode = QStringLiteral("scene-id-empty");
        return result;
    }
    if (!ensureDirectories(result.errorCode))
        return result;
    for (const CurrentSceneStoryboardScriptEntry &entry : listScripts()) {
        // Goes by the id inside the file. A script that does not read is not in the listing and
        // stays, as its scene is unknown.
        if (entry.script.sceneId != sceneId)
            continue;
        if (!QFile::remove(scriptsPath() + QLatin1Char('/') + entry.fileName)) {
            result.errorCode = QStringLiteral("scene-script-remove-failed");
            return result;
        }
        result.removedScriptFiles.append(entry.fileName);
    }
    const QString draft = draftPath(sceneId);
    if (QFileInfo::exists(draft)) {
        if (!QFile::remove(draft)) {
            result.errorCode = QStringLiteral("scene-draft-remove-failed");
            return result;
        }
        result.draftRemoved = true;
    }
    // Comes last so that the index no longer lists the removed scripts. If it fails, success is
    // false although the files are gone.
    result.success = updateScriptIndex(result.errorCode);
    return result;
}

// An empty set means that no asset is named; no value means that the answer is unknown and nothing
// may be dropped on its strength.
std::optional<QSet<QString>> CurrentSceneStoryboardStore::collectReferencedAssetIds() const
{
    QSet<QString> ids;
    const auto add = [&ids](const CurrentSceneStoryboardDocument &document) {
        for (const CurrentSceneStoryboardRow &row : document.rows) {
            if (!row.narrationDraft.assetId.isEmpty())
                ids.insert(row.narrationDraft.assetId);
        }
    };
    QStringList unreadable;
    for (const CurrentSceneStoryboardScriptEntry &entry : listScripts(&unreadable)) {
        // Both the script's own list and its rows count, so an id found in just one of them is
        // still kept.
        for (const QString &assetId : entry.script.assetRefs) {
            if (!assetId.isEmpty())
                ids.insert(assetId);
        }
        add(entry.script.storyboard);
    }
    for (const QString &name : jsonFilesIn(draftsPath())) {
        const DraftFile draft = readDraftFile(draftsPath() + QLatin1Char('/') + name);
        // Asks less than isWholeDraft: a draft with an odd version or time still names its assets,
        // and those count.
        if (draft.storyboardRead)
            add(draft.document);
        else if (draft.status != UserJsonFile::Status::Missing)
            unreadable.append(QStringLiteral("drafts/") + name);
    }
    // A file kept aside may still name assets, so its presence alone makes the answer unknown.
    for (const QString &name : keptAsideIn(draftsPath()))
        unreadable.append(QStringLiteral("drafts/") + name);
    for (const QString &name : keptAsideIn(scriptsPath()))
        unreadable.append(QStringLiteral("scripts/") + name);
    if (unreadable.isEmpty())
        return ids;
    // What the file named is unknown, so every asset stays.
    qWarning().noquote() << "storyboard-assets-kept" << "reason=unreadable-storyboard-file" << "file="
                         << unreadable.first() << "unreadableCount=" << unreadable.size();
    return std::nullopt;
}
