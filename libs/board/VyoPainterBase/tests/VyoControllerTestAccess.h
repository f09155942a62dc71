/*
 * Exposes the controller's collaborators to tests. The cache and snapshot come as guarded pointers
 * that turn null when the object is destroyed, but host() gives a plain pointer that the
 * controller still owns.
 */
#pragma once

#include "VyoPainterBase/controller/VyoCache.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoSnapshot.h"

#include <QPointer>

// The controller's command cache, undo history and host.
class VyoControllerTestAccess
{
public:
    static QPointer<VyoPainterBase::VyoCache> getCache(const VyoPainterBase::VyoController &owner)
    {
        return owner.m_cache;
    }
    static QPointer<VyoPainterBase::VyoSnapshot> getSnapshot(const VyoPainterBase::VyoController &owner)
    {
        return owner.m_snapshot;
    }
    static VyoPainterBase::BoardHost *host(const VyoPainterBase::VyoController &owner) { return owner.m_host.get(); }
};
