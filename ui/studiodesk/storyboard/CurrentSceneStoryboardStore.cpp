#include "CurrentSceneStoryboardStore.h"

#include "CurrentSceneStoryboardJson.h"
#include "platform/UserJsonFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <algorithm>

namespace {

const QString kScriptIndexOpenFailed = QStringLiteral("script-index-open-failed");
const QString kScriptIndexCommitFailed = QStringLiteral("script-index-commit-failed");
const QString kPreparationCancelled = QStringLiteral("preparation-cancelled");

QJsonObject versionObject(const CurrentSceneStoryboardScriptEntry &entry)
{
    QJsonObject version;
    version.insert(QStringLiteral("assetIds"), QJsonArray::fromStringList(entry.script.assetRefs));
    version.insert(QStringLiteral("createdAt"), entry.script.createdAt.toString(Qt::ISODateWithMs));
    version.insert(QStringLiteral("fileName"), entry.fileName);
    version.insert(QStringLiteral("scriptVersion"), entry.script.scriptVersion);
    return version;
}

QStringList jsonFilesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

} // namespace

QString sanitizeStoryboardFileName(const QString &sceneId)
{
    QString stem = sceneId;
    for (const QChar refused : QStringLiteral("<>:\"/\\|?*"))
        stem.remove(refused);
    return stem.isEmpty() ? QStringLiteral("scene") : stem;
}

CurrentSceneStoryboardStore::CurrentSceneStoryboardStore(const QString &rootPath, ContinueCheck continueCheck)
    : m_rootPath(QDir::cleanPath(rootPath))
    , m_continueCheck(std::move(continueCheck))
{
}

bool CurrentSceneStoryboardStore::mayContinue() const
{
    return !m_continueCheck || m_continueCheck();
}

QString CurrentSceneStoryboardStore::scriptsPath() const
{
    return m_rootPath + QStringLiteral("/scripts");
}

QString CurrentSceneStoryboardStore::draftsPath() const
{
    return m_rootPath + QStringLiteral("/drafts");
}

bool CurrentSceneStoryboardStore::ensureDirectories(QString &errorCode) const
{
    if (m_rootPath.isEmpty() || !QDir().mkpath(scriptsPath()) || !QDir().mkpath(draftsPath())) {
        errorCode = QStringLiteral("script-directory-create-failed");
        return false;
    }
    return true;
}

QList<CurrentSceneStoryboardScriptEntry> CurrentSceneStoryboardStore::listScripts() const
{
    QList<CurrentSceneStoryboardScriptEntry> entries;
    for (const QString &name : jsonFilesIn(scriptsPath())) {
        if (!mayContinue())
            return {};
        QFile file(scriptsPath() + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        CurrentSceneStoryboardScriptEntry entry;
        if (!storyboardScriptFromJson(file.readAll(), entry.script))
            continue;
        entry.fileName = name;
        entries.append(entry);
    }
    return entries;
}

bool CurrentSceneStoryboardStore::updateScriptIndex(QString &errorCode) const
{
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
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    switch (UserJsonFile::write(m_rootPath + QStringLiteral("/index.json"), bytes.constData(), bytes.size(),
                                [this] { return mayContinue(); })) {
    case UserJsonFile::WriteStatus::Written:
        return true;
    case UserJsonFile::WriteStatus::OpenFailed:
        errorCode = kScriptIndexOpenFailed;
        return false;
    case UserJsonFile::WriteStatus::Stopped:
        errorCode = kPreparationCancelled;
        return false;
    case UserJsonFile::WriteStatus::CommitFailed:
        errorCode = kScriptIndexCommitFailed;
        return false;
    }
    return false;
}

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
        if (entry.script.sceneId != sceneId)
            continue;
        if (!QFile::remove(scriptsPath() + QLatin1Char('/') + entry.fileName)) {
            result.errorCode = QStringLiteral("scene-script-remove-failed");
            return result;
        }
        result.removedScriptFiles.append(entry.fileName);
    }
    const QString draft = draftsPath() + QLatin1Char('/') + sanitizeStoryboardFileName(sceneId)
        + QStringLiteral(".json");
    if (QFile::exists(draft)) {
        if (!QFile::remove(draft)) {
            result.errorCode = QStringLiteral("scene-draft-remove-failed");
            return result;
        }
        result.draftRemoved = true;
    }
    result.success = updateScriptIndex(result.errorCode);
    return result;
}

QSet<QString> CurrentSceneStoryboardStore::collectReferencedAssetIds() const
{
    QSet<QString> ids;
    for (const CurrentSceneStoryboardScriptEntry &entry : listScripts()) {
        for (const QString &assetId : entry.script.assetRefs) {
            if (!assetId.isEmpty())
                ids.insert(assetId);
        }
    }
    for (const QString &name : jsonFilesIn(draftsPath())) {
        QFile file(draftsPath() + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonDocument json = QJsonDocument::fromJson(file.readAll());
        if (!json.isObject())
            continue;
        const QString sceneId = json.object().value(QStringLiteral("sceneId")).toString();
        if (sceneId.isEmpty())
            continue;
        CurrentSceneStoryboardDocument document;
        if (!storyboardDocumentFromJson(json.object().value(QStringLiteral("storyboard")).toObject(), sceneId,
                                        document))
            continue;
        for (const CurrentSceneStoryboardRow &row : qAsConst(document.rows)) {
            if (!row.narrationDraft.assetId.isEmpty())
                ids.insert(row.narrationDraft.assetId);
        }
    }
    return ids;
}
