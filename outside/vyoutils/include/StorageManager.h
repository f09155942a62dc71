#pragma once

#include "PageKeyValueStore.h"

// The local storage web pages keep through the client, per account.
class StorageManager : public PageKeyValueStore
{
public:
    static StorageManager *instance();

    bool storageSet(const std::string &key, const std::string &value) { return set(key, value); }
    std::string storageGet(const std::string &key) { return get(key); }
    bool storageRemove(const std::string &key) { return remove(key); }

private:
    StorageManager();
};
