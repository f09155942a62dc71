#include "MessageTail.h"

#include <QDebug>

bool MessageTail::IsValid() const
{
    if (m_flag == kFlag)
        return true;
    qWarning() << "[Proxy]" << "Failed: Recv invalid tail flag:" << m_flag;
    return false;
}

int MessageTail::PopulateData(char *data, int len, int &consumed)
{
    if (m_populated)
        return 0;
    if (!data || len < 1) {
        qWarning() << "[Proxy]" << "Waiting for more data in tail.";
        return -2;
    }
    m_flag = uchar(data[0]);
    consumed += 1;
    m_populated = true;
    if (IsValid())
        return 0;
    qWarning() << "[Proxy]" << "A bad message tail is received.";
    return -4;
}
