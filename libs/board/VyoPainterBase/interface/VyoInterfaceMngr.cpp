/*
 * Creates the host's hook object on demand and deletes it with the manager.
 */
#include "VyoInterfaceMngr.h"

#include "VyoPainterBase/interface/VyoMixFile.h"

namespace VyoPainterBase {

VyoInterfaceMngr::VyoInterfaceMngr(QObject *parent)
    : QObject(parent)
{
}

VyoInterfaceMngr::~VyoInterfaceMngr()
{
    delete m_mix.data();
}

VyoMix *VyoInterfaceMngr::getMixMngr()
{
    // QPointer turns null if the object is destroyed elsewhere, so the next call makes a fresh
    // one.
    if (!m_mix)
        m_mix = createMixMngr();
    return m_mix.data();
}

VyoMix *VyoInterfaceMngr::createMixMngr()
{
    return new VyoMix;
}

} // namespace VyoPainterBase
