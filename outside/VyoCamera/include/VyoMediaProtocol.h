#pragma once

#include <QtGlobal>

// Process-wide hooks through which the phone-mirroring receiver seals and
// opens its messages. They are called on the receiver's threads; a hook that
// is not installed leaves messages as they are.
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

    static void setAirPlayEncryptCallback(EncryptCallback callback);
    static void setAirPlayDecryptCallback(DecryptCallback callback);
    static void setAirPlayDecryptPartCallback(DecryptPartCallback callback);
    static void setGetDelayCallback(GetDelayCallback callback);

    static EncryptCallback encryptCallback();
    static DecryptCallback decryptCallback();
    static DecryptPartCallback decryptPartCallback();
    static GetDelayCallback getDelayCallback();
};
