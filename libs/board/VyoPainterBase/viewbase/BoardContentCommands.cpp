/*
 * Passes a host's commands on to the scene, the scene's controller or the selection control. Undo,
 * redo and the copy path go to the controller, copy and paste to the scene, and deletion, the
 * selection and its menu to the selection control. Only the two links are kept, so each answer is
 * fetched at the time of the call.
 */
#include "BoardContentCommands.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/viewbase/BoardSceneFace.h"
#include "VyoPainterBase/viewbase/BoardSelectionFace.h"

namespace VyoPainterBase {

BoardContentCommands::BoardContentCommands(BoardSceneFace *scene, BoardSelectionFace *control)
    : m_scene(scene)
    , m_control(control)
{
}

QPointer<VyoController> BoardContentCommands::controller() const
{
    // Asked of the scene on each call, so a controller that is replaced later is picked up without
    // any update here.
    return m_scene ? m_scene->getController() : nullptr;
}

void BoardContentCommands::undo() const
{
    if (const QPointer<VyoController> target = controller())
        target->undo();
}

void BoardContentCommands::redo() const
{
    if (const QPointer<VyoController> target = controller())
        target->redo();
}

void BoardContentCommands::finishCopyCommandData() const
{
    if (const QPointer<VyoController> target = controller())
        target->onFinshCopyCommandData();
}

void BoardContentCommands::startCopyPath() const
{
    if (const QPointer<VyoController> target = controller())
        target->onStartCopyPath();
}

void BoardContentCommands::deleteSelected() const
{
    if (m_control)
        m_control->deleteSelected();
}

void BoardContentCommands::copySelection() const
{
    if (m_scene)
        m_scene->copySelection();
}

void BoardContentCommands::paste() const
{
    if (m_scene)
        m_scene->paste();
}

bool BoardContentCommands::renderBoardFile(const QString &edbPath, const QString &picturePath) const
{
    // The chain ends at the first missing link, be it scene, controller or store, and the answer
    // is then false.
    const QPointer<VyoController> board = controller();
    const QPointer<VyoDataMngr> store = board ? board->getDataMngr() : nullptr;
    return store && store->TransEdb2Picture(edbPath, picturePath);
}

void BoardContentCommands::clearSelection() const
{
    if (m_control)
        m_control->clearSelection();
}

int BoardContentCommands::selectedCount() const
{
    // Without a control the count is 0, which a caller cannot tell from an empty selection.
    return m_control ? m_control->getSelectedItems().size() : 0;
}

std::vector<int> BoardContentCommands::visibleMenuItems() const
{
    // An empty list likewise means either no control or no visible entries.
    return m_control ? m_control->getVisibleMenuItems() : std::vector<int>();
}

bool BoardContentCommands::isShowMenu() const
{
    return m_control && m_control->isShowMenu();
}

QRect BoardContentCommands::menuItemsScreenRect() const
{
    // The fallback is a null rectangle, with width and height 0.
    return m_control ? m_control->menuItemsScreenRect() : QRect();
}

void BoardContentCommands::enableMattingPicture(bool enable) const
{
    if (m_control)
        m_control->enableMattingPicture(enable);
}

} // namespace VyoPainterBase
