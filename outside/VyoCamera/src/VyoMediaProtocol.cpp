#include "VyoMediaProtocol.h"

#include <QDebug>

#include <atomic>

namespace {

std::atomic<VyoMediaProtocol::EncryptCallback> g_encrypt{nullptr};
std::atomic<VyoMediaProtocol::DecryptCallback> g_decrypt{nullptr};
std::atomic<VyoMediaProtocol::DecryptPartCallback> g_decryptPart{nullptr};
std::atomic<VyoMediaProtocol::GetDelayCallback> g_delay{nullptr};
std::atomic<VyoMediaProtocol::GetConfigCallback> g_getConfig{nullptr};
std::atomic<VyoMediaProtocol::SetConfigCallback> g_setConfig{nullptr};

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

void VyoMediaProtocol::setGetConfigCallback(GetConfigCallback callback)
{
    g_getConfig.store(callback);
}

void VyoMediaProtocol::setSetConfigCallback(SetConfigCallback callback)
{
    g_setConfig.store(callback);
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

VyoMediaProtocol::GetConfigCallback VyoMediaProtocol::getConfigCallback()
{
    return g_getConfig.load();
}

VyoMediaProtocol::SetConfigCallback VyoMediaProtocol::setConfigCallback()
{
    return g_setConfig.load();
}

QVariant VyoMediaProtocol::configValue(const std::string &key, const QVariant &defaultValue)
{
    const GetConfigCallback read = g_getConfig.load();
    if (!read) {
        qInfo() << "VyoMediaProtocol: no configuration hook, default for" << key.c_str();
        return defaultValue;
    }
    qInfo() << "VyoMediaProtocol: reads configuration" << key.c_str();
    return read(key, defaultValue);
}

void VyoMediaProtocol::storeConfigValue(const std::string &key, const std::string &value)
{
    const SetConfigCallback write = g_setConfig.load();
    if (!write) {
        qWarning() << "VyoMediaProtocol: no configuration hook, not stored:" << key.c_str();
        return;
    }
    qInfo() << "VyoMediaProtocol: writes configuration" << key.c_str();
    write(key, value);
}
