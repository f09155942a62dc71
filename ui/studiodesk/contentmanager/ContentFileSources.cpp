#include "ContentFileSources.h"

#include "studiodesk/contentmanager/FileSourceRecords.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/scenario/PendingFileResults.h"
#include "studiodesk/SupportedFileType.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "vyocommonlib/totalcommon.h"

#include <QDebug>
#include <QUrl>

ContentFileSources::ContentFileSources(EpisodeInfoManager *store, Area &area)
    : m_pStore(store)
    , m_area(area)
{
}

void ContentFileSources::add(int fileType, const QString &path, const QString &md5, const QString &name,
                             const QString &suffix)
{
    switch (fileType) {
    case SupportedFileType::SlideShow:
    case SupportedFileType::WordDocument:
    case SupportedFileType::EBook:
    case SupportedFileType::Pdf:
        addDocument(fileType, path, md5, name, suffix);
        return;
    case SupportedFileType::Picture:
    case SupportedFileType::WebpPicture:
        addPicture(fileType, path, md5, suffix);
        return;
    case SupportedFileType::Audio:
    case SupportedFileType::Video:
        addMedia(fileType, path, md5, name, suffix);
        return;
    default:
        qInfo() << "do not process, because the file type is :" << fileType;
        return;
    }
}

void ContentFileSources::addMedia(int fileType, const QString &description, const QString &md5, const QString &name,
                                  const QString &suffix)
{
    if (m_area.selectSourceByKey(md5))
        return;
    if (!m_area.storeAndSelectSource(FileSourceRecords::mediaFile(fileType, description, md5, name, suffix)))
        qInfo() << "add source failed";
}

void ContentFileSources::addPicture(int fileType, const QString &path, const QString &md5, const QString &suffix)
{
    if (m_area.selectSourceByKey(md5))
        return;
    UsingFileInfoManager *files = m_pStore->usingFiles();
    if (!files->addImageFile(fileType, path, md5, suffix)) {
        qInfo() << "back up image failed";
        return;
    }
    UsingFileInfo info;
    if (!files->getUsingFileInfo(md5, info)) {
        qInfo() << "can not get image info";
        return;
    }
    if (!m_area.storeAndSelectSource(FileSourceRecords::picture(fileType, info, md5)))
        qInfo() << "add source failed";
}

void ContentFileSources::addCloudFile(int fileType, const QString &name, const QString &description,
                                      const QString &suffix, const QString &uniqueUrl)
{
    qInfo() << "cloud file unique url is : "
            << QUrl(uniqueUrl).adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                   .toString();
    const QString key = totalcommon::generateMd5(uniqueUrl);
    if (fileType == SupportedFileType::CloudAudio || fileType == SupportedFileType::CloudVideo)
        addMedia(fileType, description, key, name, suffix);
    else
        addDocument(fileType, description, key, name, suffix);
}

void ContentFileSources::addDocument(int fileType, const QString &path, const QString &md5, const QString &name,
                                     const QString &suffix)
{
    if (m_area.isTransferPending(md5))
        return;
    UsingFileInfoManager *files = m_pStore->usingFiles();
    // A record that can be no source (a conversion that gave no pages) is made anew.
    UsingFileInfo prepared;
    if (files->getUsingFileInfo(md5, prepared) && !PendingFileResults::hasSourceKind(prepared.fileType, prepared.pageCount))
        files->removeUsingFile(md5);
    const bool inUse = files->containsFile(md5);
    if (m_area.selectSourceByKey(md5))
        return;
    if (inUse) {
        const QString added = m_area.addPreparedFile(md5);
        if (!added.isEmpty())
            m_area.showExistingSource(added);
        return;
    }
    m_area.startTransfer(fileType, path, md5, name, suffix);
}
