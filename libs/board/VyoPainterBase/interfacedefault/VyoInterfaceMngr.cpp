/*
 * Hands out the host's services, making each one the first time its getter is called. The getters
 * share one helper, which looks at the held pointer and runs the matching virtual factory when
 * that is null. The factories run from the getters and not from the constructor, so an override in
 * a subclass takes effect.
 */
#include "VyoInterfaceMngr.h"

#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoStrokeAccelerate.h"
#include "VyoPainterBase/interface/VyoWebProxy.h"
#include "VyoPainterBase/interfacedefault/VyoMenuMngrDefault.h"
#include "VyoPainterBase/interfacedefault/VyoWebProxyDefault.h"

namespace VyoPainterBase {

namespace {

template <typename Service, typename Factory>
Service *heldOrMade(QPointer<Service> &held, Factory make)
{
    if (!held)
        held = make();
    return held.data();
}

} // namespace

VyoInterfaceMngr::VyoInterfaceMngr(QObject *parent)
    : QObject(parent)
{
}

VyoInterfaceMngr::~VyoInterfaceMngr()
{
    // Only this call needs a null test: the deletes below do nothing for a service that was not
    // made.
    if (m_webProxy)
        m_webProxy->deleteLater();
    delete m_mix.data();
    delete m_menuMngr.data();
    delete m_strokeAccelerate.data();
}

VyoWebProxy *VyoInterfaceMngr::getWebProxy()
{
    return heldOrMade(m_webProxy, [this] { return createWebProxy(); });
}

VyoMix *VyoInterfaceMngr::getMixMngr()
{
    return heldOrMade(m_mix, [this] { return createMixMngr(); });
}

VyoMenuMngr *VyoInterfaceMngr::getMenuMngr()
{
    return heldOrMade(m_menuMngr, [this] { return createMenuMngr(); });
}

VyoStrokeAccelerate *VyoInterfaceMngr::getStrokeAccelerate()
{
    return heldOrMade(m_strokeAccelerate, [this] { return createStrokeAccelerate(); });
}

VyoMenuMngr *VyoInterfaceMngr::createMenuMngr()
{
    return new VyoMenuMngrDefault;
}

VyoWebProxy *VyoInterfaceMngr::createWebProxy()
{
    return new VyoWebProxyDefault;
}

VyoMix *VyoInterfaceMngr::createMixMngr()
{
    return new VyoMix;
}

} // namespace VyoPainterBase
