#include "FileSourceTransferManager.h"

FileSourceTransferManager *FileSourceTransferManager::getInstance()
{
    static FileSourceTransferManager *const manager = new FileSourceTransferManager;
    return manager;
}

FileSourceTransferManager::FileSourceTransferManager(QObject *parent)
    : QObject(parent)
{
}

bool FileSourceTransferManager::containsProcessor(const QString &md5) const
{
    return m_processors.contains(md5);
}
