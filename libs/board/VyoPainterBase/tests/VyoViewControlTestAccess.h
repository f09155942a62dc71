/*
 * Lets tests observe the selection control's helper views without owning them. The two bands are
 * read from the control's m_bands member and the frame from the control itself; each guarded
 * pointer turns null when its object is destroyed.
 */
#pragma once

#include "VyoPainterBase/view/VyoHackamoreRubberBandItem.h"
#include "VyoPainterBase/view/VyoRubberBandItem.h"
#include "VyoPainterBase/view/VyoSelectedDataView.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QPointer>

// The selection control's bands and frame.
class VyoViewControlTestAccess
{
public:
    static QPointer<VyoPainterBase::VyoRubberBandItem> rectBand(const VyoPainterBase::VyoViewControl &owner)
    {
        return owner.m_bands.m_rectBand;
    }
    static QPointer<VyoPainterBase::VyoHackamoreRubberBandItem> lassoBand(const VyoPainterBase::VyoViewControl &owner)
    {
        return owner.m_bands.m_lassoBand;
    }
    static QPointer<VyoPainterBase::VyoSelectedDataView> selectionView(const VyoPainterBase::VyoViewControl &owner)
    {
        return owner.m_selectionView;
    }
};
