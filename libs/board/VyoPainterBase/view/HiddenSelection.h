#pragma once

#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;
class BoardSelectionFace;

// The selection hidden while an export renders, so that frames and handles
// stay out of the picture; given back on every way out. Interface thread
// only.
class HiddenSelection
{
public:
    // Not owned.
    explicit HiddenSelection(BoardSelectionFace *control);
    ~HiddenSelection();
    HiddenSelection(const HiddenSelection &) = delete;
    HiddenSelection &operator=(const HiddenSelection &) = delete;

private:
    BoardFaceLink<BoardSelectionFace> m_control;
    QList<QPointer<BaseItemData>> m_items;
};

} // namespace VyoPainterBase
