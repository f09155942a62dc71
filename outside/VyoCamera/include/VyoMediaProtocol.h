#pragma once

#include <QVariant>
#include <QtGlobal>

#include <string>

// Process-wide hooks through which the phone-mirroring receiver seals and
// opens its messages, and reads and writes configuration values by key. They
// are called on the receiver's threads; a hook that is not installed leaves
// messages as they are, answers the default and stores nothing.
class VyoMediaProtocol
{
public:
    // (buffer, capacity, body length, command, uid, sequence): the body lies
    // at offset 40; answers the sealed length or 0 when it does not fit.
    using EncryptCallback = int (*)(char *, uint, uint, uint, quint64, uint);
    // (message, length): opens a whole received message in place.
    using DecryptCallback = bool (*)(char *, uint);
    // (bytes, length, key index): opens one enciphered part in place.
    using DecryptPartCallback = bool (*)(char *, uint, short);
    // The delay in ms the receiver announces to senders.
    using GetDelayCallback = int (*)();
    // (key, default): the stored value of a key, the default when none.
    using GetConfigCallback = QVariant (*)(std::string, const QVariant &);
    // (key, value): stores a value under a key.
    using SetConfigCallback = void (*)(std::string, std::string);

    static void setAirPlayEncryptCallback(EncryptCallback callback);
    static void setAirPlayDecryptCallback(DecryptCallback callback);
    static void setAirPlayDecryptPartCallback(DecryptPartCallback callback);
    static void setGetDelayCallback(GetDelayCallback callback);
    static void setGetConfigCallback(GetConfigCallback callback);
    static void setSetConfigCallback(SetConfigCallback callback);

    static EncryptCallback encryptCallback();
    static DecryptCallback decryptCallback();
    static DecryptPartCallback decryptPartCallback();
    static GetDelayCallback getDelayCallback();
    static GetConfigCallback getConfigCallback();
    static SetConfigCallback setConfigCallback();

    // How the protocol reads and writes configuration through the hooks.
    // Values may be keys or codes: the log names the key only.
    static QVariant configValue(const std::string &key, const QVariant &defaultValue);
    static void storeConfigValue(const std::string &key, const std::string &value);
};
