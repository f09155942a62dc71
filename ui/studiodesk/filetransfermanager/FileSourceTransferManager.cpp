#include "FileSourceTransferManager.h"

#include <mutex>

FileSourceTransferManager *FileSourceTransferManager::getInstance()
{
    static std::once_flag once;
    static FileSourceTransferManager *manager = nullptr;
    std::call_once(once, [] { manager = new FileSourceTransferManager; });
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
