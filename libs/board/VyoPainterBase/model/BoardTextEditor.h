#pragma once

class QPointF;
class QString;

namespace VyoPainterBase {

// The box a text is being typed in, as commands reach it when another
// change meets the text. The editor implements it. Interface thread only.
class BoardTextEditor
{
public:
    // Ends the typing and commits; an emptied text is deleted.
    virtual void terminateEdit() = 0;
    // Ends the typing without committing or deleting anything.
    virtual void stopEditing() = 0;
    // A change from elsewhere: what was typed so far is committed first.
    virtual void setText(const QString &text) = 0;
    virtual void moveTo(const QPointF &scenePoint) = 0;

protected:
    ~BoardTextEditor() = default;
};

} // namespace VyoPainterBase
