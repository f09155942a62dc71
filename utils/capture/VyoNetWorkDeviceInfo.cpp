#include "VyoNetWorkDeviceInfo.h"

#include "VyoUtils.h"

#include <QtDebug>

#include <atomic>

namespace {

std::atomic<int> &kindValue()
{
    static std::atomic<int> kind{VyoNetWorkDeviceInfo::NotDetermined};
    return kind;
}

} // namespace

QString VyoNetWorkDeviceInfo::getWifiName()
{
    VyoUtils::initNetWorkDeviceInfo();
    const QString name = VyoUtils::getWifiName();
    if (name.isEmpty())
        qInfo("network device: not connected");
    return name;
}

void VyoNetWorkDeviceInfo::initNetWorkDeviceInfo()
{
    VyoUtils::initNetWorkDeviceInfo();
    switch (VyoUtils::primaryConnection()) {
    case VyoUtils::NetworkConnection::Wireless:
        kindValue() = Wireless;
        break;
    case VyoUtils::NetworkConnection::Wired:
        kindValue() = Wired;
        break;
    case VyoUtils::NetworkConnection::Unknown:
    case VyoUtils::NetworkConnection::Other:
        break;
    }
}

int VyoNetWorkDeviceInfo::networkKind()
{
    return kindValue();
}
