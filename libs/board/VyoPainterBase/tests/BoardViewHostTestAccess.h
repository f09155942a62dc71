/*
 * Reaches the cursor manager through the host interface; the result is null when the host is null
 * or not a BoardViewHost.
 */
#pragma once

#include "VyoPainterBase/view/UtilsDrawCursorMngr.h"
#include "VyoPainterBase/viewbase/BoardViewHost.h"

#include <QPointer>

// The remote authors' pencils the board's host holds.
class BoardViewHostTestAccess
{
public:
    static QPointer<VyoPainterBase::UtilsDrawCursorMngr> cursors(VyoPainterBase::BoardHost *host)
    {
        auto *viewHost = dynamic_cast<VyoPainterBase::BoardViewHost *>(host);
        return viewHost ? viewHost->m_cursorMngr : nullptr;
    }
};
