/*
 * Looks up the local address and the network name on request and answers by signal, keeping the
 * latest result of each.
 */
#include "workForCheckNetwork.h"

#include "VyoUtils.h"

workForCheckNetwork::workForCheckNetwork(QObject *parent)
    : QObject(parent)
{
}

void workForCheckNetwork::getLocalIPStr()
{
    m_strLocalIP = VyoUtils::getAccessLocalAddress();
    emit signal_getIP(m_strLocalIP);
}

void workForCheckNetwork::getWifiName()
{
    VyoUtils::initNetWorkDeviceInfo();
    // Without wifi, a translated label takes the name's place.
    if (VyoUtils::isUsedWifi())
        m_strWifiName = VyoUtils::getWifiName();
    else
        m_strWifiName = tr("Wired network");
    emit signal_getWifiName(m_strWifiName);
}
