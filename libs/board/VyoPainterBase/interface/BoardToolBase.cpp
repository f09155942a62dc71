/*
 * Copies and compares tool descriptions held through the base class. The paint mode selects which
 * subclass to try, and a checked cast then tells a real subclass object from a plain tool of that
 * mode. A new subclass with settings needs a case in both make_copy and equal.
 */
#include "BoardToolBase.h"

#include "BoardToolEraser.h"
#include "BoardToolHomework.h"
#include "BoardToolPen.h"
#include "BoardToolText.h"

namespace {

// Both tools of the subclass compare their settings; two plain tools of that
// mode are equal; a plain tool never equals a subclass one.
template <typename Tool>
bool sameTool(const Tool *mine, const Tool *theirs)
{
    // Dereferencing both picks the subclass's own comparison, not the base class's.
    if (mine && theirs)
        return *mine == *theirs;
    return !mine && !theirs;
}

template <typename Tool>
std::shared_ptr<BoardToolBase> copyTool(const Tool *tool, const BoardToolBase &plain)
{
    // The cast result decides the class of the copy: a plain tool in pen mode arrives with a null
    // pointer and is copied as a plain tool.
    if (tool)
        return std::make_shared<Tool>(*tool);
    return std::make_shared<BoardToolBase>(plain);
}

} // namespace

BoardToolBase::BoardToolBase(Board::PaintMode mode)
    : m_paintMode(mode)
{
}

BoardToolBase::~BoardToolBase() = default;

// dynamic_cast needs the complete subclass, which the header only forward-declares; hence the
// subclass includes above.
const BoardToolPen *BoardToolBase::toBoardToolPen() const
{
    return dynamic_cast<const BoardToolPen *>(this);
}

const BoardToolText *BoardToolBase::toBoardToolText() const
{
    return dynamic_cast<const BoardToolText *>(this);
}

const BoardToolEraser *BoardToolBase::toBoardToolEraser() const
{
    return dynamic_cast<const BoardToolEraser *>(this);
}

const BoardToolHomework *BoardToolBase::toBoardToolTask() const
{
    return dynamic_cast<const BoardToolHomework *>(this);
}

std::shared_ptr<BoardToolBase> BoardToolBase::make_copy() const
{
    switch (m_paintMode) {
    case Board::PaintModePen:
        return copyTool(toBoardToolPen(), *this);
    case Board::PaintModeText:
        return copyTool(toBoardToolText(), *this);
    case Board::PaintModeEraser:
        return copyTool(toBoardToolEraser(), *this);
    case Board::PaintModeHomework:
        return copyTool(toBoardToolTask(), *this);
    // Copies the base part alone, so a subclass object carrying such a mode would lose its
    // settings.
    default:
        return std::make_shared<BoardToolBase>(*this);
    }
}

bool BoardToolBase::equal(const BoardToolBase *other) const
{
    // Once the modes match, one switch can cast both sides to the same subclass.
    if (!other || other->m_paintMode != m_paintMode)
        return false;
    switch (m_paintMode) {
    case Board::PaintModePen:
        return sameTool(toBoardToolPen(), other->toBoardToolPen());
    case Board::PaintModeText:
        return sameTool(toBoardToolText(), other->toBoardToolText());
    case Board::PaintModeEraser:
        return sameTool(toBoardToolEraser(), other->toBoardToolEraser());
    case Board::PaintModeHomework:
        return sameTool(toBoardToolTask(), other->toBoardToolTask());
    default:
        return true;
    }
}
