#include "VyoMediaProtocol.h"

#include <atomic>

namespace {

std::atomic<VyoMediaProtocol::EncryptCallback> g_encrypt{nullptr};
std::atomic<VyoMediaProtocol::DecryptCallback> g_decrypt{nullptr};
std::atomic<VyoMediaProtocol::DecryptPartCallback> g_decryptPart{nullptr};
std::atomic<VyoMediaProtocol::GetDelayCallback> g_delay{nullptr};

} // namespace

void VyoMediaProtocol::setAirPlayEncryptCallback(EncryptCallback callback)
{
    g_encrypt.store(callback);
}

void VyoMediaProtocol::setAirPlayDecryptCallback(DecryptCallback callback)
{
    g_decrypt.store(callback);
}

void VyoMediaProtocol::setAirPlayDecryptPartCallback(DecryptPartCallback callback)
{
    g_decryptPart.store(callback);
}

void VyoMediaProtocol::setGetDelayCallback(GetDelayCallback callback)
{
    g_delay.store(callback);
}

VyoMediaProtocol::EncryptCallback VyoMediaProtocol::encryptCallback()
{
    return g_encrypt.load();
}

VyoMediaProtocol::DecryptCallback VyoMediaProtocol::decryptCallback()
{
    return g_decrypt.load();
}

VyoMediaProtocol::DecryptPartCallback VyoMediaProtocol::decryptPartCallback()
{
    return g_decryptPart.load();
}

VyoMediaProtocol::GetDelayCallback VyoMediaProtocol::getDelayCallback()
{
    return g_delay.load();
}
