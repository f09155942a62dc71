/*
 * Opens the three pickers a content area can take files from and turns a library path into a small
 * record. The local dialog returns its path to the caller, while the cloud disk window and the
 * media library are only asked to show themselves.
 */
#include "ContentFilePickers.h"
#include "studiodesk/FileDialogFolder.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/contentmanager/FileFilterTable.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "studiodesk/UsingFileInfoManager.h"

#include <QFileDialog>
#include <QFileInfo>

ContentFilePickers::ContentFilePickers(const QString &sceneId, const QString &channelId)
    : m_strSceneId(sceneId)
    , m_strChannelId(channelId)
{
}

QString ContentFilePickers::chooseLocalFile(QWidget *area, const QString &caption, const QString &filter) const
{
    if (m_chooser)
        return m_chooser(area, caption, filter);
    const QString path = QFileDialog::getOpenFileName(
        area->window(), caption, FileDialogFolder::start(FileDialogFolder::Kind::Documents), filter);
    // Also runs after a cancelled dialog, when the path is a null string.
    FileDialogFolder::remember(path);
    return path;
}

void ContentFilePickers::openCloudDisk() const
{
    CloudDiskSington *cloudDisk = CloudDiskSington::getInstance();
    // The target is set before the window is shown, so it opens already aimed at this scene and
    // channel.
    cloudDisk->setTargetChannel(m_strSceneId, m_strChannelId);
    cloudDisk->setSelectFileType(0);
    cloudDisk->showCloudDiskWindow(false);
}

void ContentFilePickers::openMediaLibrary() const
{
    emit BridgeConnector::getInstance()->signalShowMediaLibWidget(false, m_strChannelId);
}

ContentFilePickers::LibraryFile ContentFilePickers::describeLibraryFile(const QString &path)
{
    const QFileInfo info(path);
    LibraryFile file;
    // Lower case makes the kind independent of spelling: "Trip.Day1.MP4" gives suffix "mp4" and
    // name "Trip.Day1".
    file.suffix = info.suffix().toLower();
    file.kind = FileFilterTable::mediaLibraryKindOf(file.suffix);
    file.key = UsingFileInfoManager::fileKey(path, info.size());
    file.name = info.completeBaseName();
    return file;
}
