#pragma once

#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPointer>

// The clip the data manager's playback holds.
class VyoDataMngrTestAccess
{
public:
    static QPointer<VyoPainterBase::BaseItemData> getCurrentMediaItem(const VyoPainterBase::VyoDataMngr &owner)
    {
        return owner.m_playback.current();
    }
};
