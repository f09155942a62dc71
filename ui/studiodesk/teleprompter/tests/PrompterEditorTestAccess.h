#pragma once

#include "studiodesk/teleprompter/ContextEditWidget.h"

// The row the editor has selected and the scripts it holds.
class PrompterEditorTestAccess
{
public:
    static PrompterItem *currentItem(const ContextEditWidget &editor) { return editor.m_pCurItem; }
    static PrompterList prompterList(const ContextEditWidget &editor) { return editor.m_list; }
};
