#pragma once

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/viewbase/BoardFaceLink.h"

class QString;

namespace VyoPainterBase {

class BoardTextEditor;
class BoardSelectionFace;
class BoardTextInputFace;

// What the board view's selection control and input manager answer for
// the selection and the text being typed; without them nothing happens.
// Interface thread only.
class BoardViewSelection
{
public:
    // Not owned.
    BoardViewSelection(BoardSelectionFace *control = nullptr, BoardTextInputFace *input = nullptr);

    // Ends the text being typed and the selection's running operation.
    void clearOperation() const;
    // Everything selected when the user may; outside the select tools the
    // handles stay hidden, and the eraser's operation ends.
    void selectAll(PaintMode mode, bool authority) const;
    void setTextPrompt(const QString &prompt) const;
    void closeMenus() const;
    BoardTextEditor *editorOf(const VyoXUuid &itemId) const;
    bool isEditingText() const;

private:
    BoardFaceLink<BoardSelectionFace> m_control;
    BoardFaceLink<BoardTextInputFace> m_input;
};

} // namespace VyoPainterBase
