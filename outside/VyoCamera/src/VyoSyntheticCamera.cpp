#include "VyoSyntheticCamera.h"

#include "SyntheticCameraRegistry.h"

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

void VyoSyntheticCamera::setFailOnOpen(const QByteArray &name, bool fail)
{
    SyntheticCameraRegistry::instance().setFailOnOpen(name, fail);
}

void VyoSyntheticCamera::reset()
{
    SyntheticCameraRegistry::instance().reset();
}
