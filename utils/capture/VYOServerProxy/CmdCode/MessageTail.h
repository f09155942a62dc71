#pragma once

#include <QtGlobal>

// The one-byte tail that closes a mirroring message.
class MessageTail
{
public:
    static constexpr uchar kFlag = 14;

    bool IsValid() const;
    // 0 read (or already read), -2 no byte yet, -4 a byte other than the tail flag.
    int PopulateData(char *data, int len, int &consumed);

private:
    uchar m_flag = kFlag;
    bool m_populated = false;
};
