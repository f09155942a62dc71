#pragma once

#include "BoardEnums.h"

#include <memory>

class BoardToolPen;
class BoardToolText;
class BoardToolEraser;
class BoardToolHomework;

// A tool description: the paint mode and, in the subclasses, the tool's
// settings. Paint modes 2, 3, 4 and 6 belong to the pen, text, eraser and
// homework tools; a plain tool built with one of those modes is still a plain
// tool, never taken for the subclass.
class BoardToolBase
{
public:
    explicit BoardToolBase(Board::PaintMode mode = Board::PaintModeNone);
    BoardToolBase(const BoardToolBase &) = default;
    BoardToolBase &operator=(const BoardToolBase &) = default;
    virtual ~BoardToolBase();

    // Checked casts: null when the object is not of that class.
    virtual const BoardToolPen *toBoardToolPen() const;
    virtual const BoardToolText *toBoardToolText() const;
    virtual const BoardToolEraser *toBoardToolEraser() const;
    virtual const BoardToolHomework *toBoardToolTask() const;

    Board::PaintMode getPaintMode() const { return m_paintMode; }

    // A new tool of this one's class with the same settings.
    std::shared_ptr<BoardToolBase> make_copy() const;
    // False for null and for another paint mode; tools of one subclass compare
    // their settings; plain tools of one mode are equal.
    bool equal(const BoardToolBase *other) const;

private:
    Board::PaintMode m_paintMode;
};
