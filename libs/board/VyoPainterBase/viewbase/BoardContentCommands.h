#pragma once

#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <vector>

namespace VyoPainterBase {

class VyoController;
class BoardSceneFace;
class BoardSelectionFace;

// The content commands a host gives the board (undo, redo, the copy path,
// deleting the selection) and the selection's answers: its count and its
// floating menu. The view checks its authority first. Without a controller
// or selection control nothing happens. Interface thread only.
class BoardContentCommands
{
public:
    // Neither is owned.
    BoardContentCommands(BoardSceneFace *scene = nullptr, BoardSelectionFace *control = nullptr);

    void undo() const;
    void redo() const;
    void finishCopyCommandData() const;
    void startCopyPath() const;
    void deleteSelected() const;
    void copySelection() const;
    void paste() const;
    bool renderBoardFile(const QString &edbPath, const QString &picturePath) const;
    void clearSelection() const;
    int selectedCount() const;
    std::vector<int> visibleMenuItems() const;
    bool isShowMenu() const;
    QRect menuItemsScreenRect() const;
    void enableMattingPicture(bool enable) const;

private:
    QPointer<VyoController> controller() const;

    BoardFaceLink<BoardSceneFace> m_scene;
    BoardFaceLink<BoardSelectionFace> m_control;
};

} // namespace VyoPainterBase
