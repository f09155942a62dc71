#include "SecretStore.h"

#include "KeychainSecretStore.h"
#include "MemorySecretStore.h"

namespace {

SecretStore *createStore()
{
    if (qEnvironmentVariable("OCUVI_SECRET_STORE") == QLatin1String("memory"))
        return new MemorySecretStore;
    return new KeychainSecretStore;
}

} // namespace

SecretStore *SecretStore::instance()
{
    // Thread-safe first use; lives until the process ends.
    static SecretStore *const store = createStore();
    return store;
}
