#include "VyoSyntheticCamera.h"

#include "SyntheticCameraRegistry.h"
#include "VyoExternalMediaManager.h"

void VyoSyntheticCamera::setDelivering(const QByteArray &name, bool delivering)
{
    SyntheticCameraRegistry::instance().setDelivering(name, delivering);
}

int VyoSyntheticCamera::liveDevices(const QByteArray &name)
{
    return SyntheticCameraRegistry::instance().liveDevices(name);
}

int VyoSyntheticCamera::createdDevices(const QByteArray &name)
{
    return SyntheticCameraRegistry::instance().createdDevices(name);
}

int VyoSyntheticCamera::framesMade(const QByteArray &name)
{
    return SyntheticCameraRegistry::instance().framesMade(name);
}

void VyoSyntheticCamera::setFailOnOpen(const QByteArray &name, bool fail)
{
    SyntheticCameraRegistry::instance().setFailOnOpen(name, fail);
}

void VyoSyntheticCamera::reset()
{
    SyntheticCameraRegistry::instance().reset();
}

void VyoSyntheticCamera::announce(const QByteArray &name, const QString &card)
{
    if (SyntheticCameraRegistry::instance().announce(name, card))
        VyoExternalMediaManager::instance()->reportVideoDeviceChange(true);
}

void VyoSyntheticCamera::withdraw(const QByteArray &name)
{
    if (SyntheticCameraRegistry::instance().withdraw(name))
        VyoExternalMediaManager::instance()->reportVideoDeviceChange(false);
}
