#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

class QString;

namespace VyoPainterBase {

class BoardTextEditor;

// The input manager's text side as the view's selection answers reach it,
// so they need not include it. Interface thread only.
class BoardTextInputFace
{
public:
    virtual ~BoardTextInputFace() = default;

    // Ends what runs: the erase, every stroke still pressed, the text press.
    virtual void focusOut() = 0;
    virtual bool isEditingText() const = 0;
    // The editor while it edits that item, else null.
    virtual BoardTextEditor *editorOf(const VyoXUuid &itemId) const = 0;
    // The placeholder of the editor, made if need be.
    virtual void setTextPrompt(const QString &prompt) = 0;
};

} // namespace VyoPainterBase
