/*
 * Gives tests the rotate view as a guarded pointer, which reads null after the view is destroyed.
 */
#pragma once

#include "VyoPainterBase/view/VyoViewAnchor.h"
#include "VyoPainterBase/view/VyoViewRotateView.h"

#include <QPointer>

// The handles' rotate button.
class VyoViewAnchorTestAccess
{
public:
    static QPointer<VyoPainterBase::VyoViewRotateView> rotateView(const VyoPainterBase::VyoViewAnchor &owner)
    {
        return owner.m_rotateView;
    }
};
