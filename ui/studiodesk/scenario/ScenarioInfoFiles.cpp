/*
 * Deletes the files that a channel or scene has in the cache folder, one guarded step at a time.
 * Paths built from an id or digest need isPlainName to agree, and each deletion comes after
 * mayRemove has agreed too. The methods return nothing, so a caller learns of a refusal from the
 * log at most.
 */
#include "ScenarioInfoFiles.h"

#include "studiodesk/ChannelType.h"
#include "studiodesk/SourceType.h"
#include "platform/ContainedPath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void ScenarioInfoFiles::removeChannelFiles(ChannelInfo &channel, const UsedElsewhere &usedElsewhere) const
{
    if (channel.type != ChannelType::Camera) {
        // Going from the end keeps the lower indexes valid after each takeAt. The source is
        // already out of the list when usedElsewhere is asked, and a source whose file is kept
        // leaves the list all the same.
        for (int i = channel.sources.size() - 1; i >= 0; --i) {
            const SourceInfo source = channel.sources.takeAt(i);
            const bool mediaFile = source.type == SourceType::Video || source.type == SourceType::Audio;
            if (mediaFile || usedElsewhere(source.sourceMd5, source.sourceId))
                continue;
            removeFile(source.fullName);
            if (!source.contentFolder.isEmpty())
                removeOwnContentFolder(source);
        }
    }
    if (!isPlainName(channel.channelId)) {
        qInfo() << "channel content folder of" << channel.channelId << "left: the id is no plain name";
        return;
    }
    const QString folder = m_cacheDir + QStringLiteral("/channelcontent/") + channel.channelId;
    if (QFileInfo(folder).isDir() && mayRemove(folder))
        QDir().rmdir(folder);
}

void ScenarioInfoFiles::removeSceneDrawing(const QString &sceneId) const
{
    if (!isPlainName(sceneId)) {
        qInfo() << "drawing layer of scene" << sceneId << "left: the id is no plain name";
        return;
    }
    const QString path = QStringLiteral("%1/edb/%2.edb").arg(m_cacheDir, sceneId);
    if (QFileInfo(path).isFile() && mayRemove(path))
        QFile::remove(path);
}

bool ScenarioInfoFiles::isPlainName(const QString &name)
{
    // An empty name would turn "channelcontent/<name>" into the folder of all content, and ".."
    // would turn it into the cache folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool ScenarioInfoFiles::mayRemove(const QString &path) const
{
    if (path.isEmpty() || m_cacheDir.isEmpty())
        return false;
    const QFileInfo entry(path);
    // exists() follows links, so a link with no target needs isSymLink to reach the logged
    // refusals below.
    if (!entry.exists() && !entry.isSymLink())
        return false;
    QString why;
    if (!ContainedPath::isStrictlyInside(m_cacheDir, path, &why)) {
        qInfo() << "left on disk:" << path << "(" << why << ")";
        return false;
    }
    if (!entry.isFile() && !entry.isDir()) {
        qInfo() << "left on disk:" << path << "(neither a file nor a folder)";
        return false;
    }
    return true;
}

void ScenarioInfoFiles::removeFile(const QString &path) const
{
    if (!mayRemove(path))
        return;
    // mayRemove lets folders through as well.
    if (!QFileInfo(path).isFile()) {
        qInfo() << "left on disk:" << path << "(a folder, not a file of the source)";
        return;
    }
    QFile::remove(path);
}

void ScenarioInfoFiles::removeOwnContentFolder(const SourceInfo &source) const
{
    const QString own = m_cacheDir + QStringLiteral("/channelcontent/") + source.sourceMd5;
    // Only the spelling is compared, cleaned of doubled slashes and dots; the removal then uses
    // own, not the stored path.
    if (!isPlainName(source.sourceMd5) || QDir::cleanPath(source.contentFolder) != QDir::cleanPath(own)) {
        qInfo() << "left on disk:" << source.contentFolder << "(not the folder made for the source's file)";
        return;
    }
    if (QFileInfo(own).isDir() && mayRemove(own))
        QDir(own).removeRecursively();
}
