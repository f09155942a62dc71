/*
 * Provides the one process-wide PageKeyValueStore named "storage", created on first use.
 */
#include "StorageManager.h"

StorageManager::StorageManager() : PageKeyValueStore(QStringLiteral("storage"))
{
}

StorageManager *StorageManager::instance()
{
    static StorageManager manager;
    return &manager;
}
