#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;
class VyoController;
class VyoGraphicsScene;
class VyoGraphicsViewBase;

// The selection of one board: which items are selected, whether their
// handles are hidden, and the leader flag for the item menu. The board view
// makes one and keeps it. The frame, handles and menu around the selection
// are not drawn yet. GUI thread only.
class VyoViewControl : public QObject
{
    Q_OBJECT

public:
    VyoViewControl(VyoGraphicsScene *scene, VyoGraphicsViewBase *view, VyoController *controller);
    VyoViewControl(const VyoViewControl &) = delete;
    VyoViewControl &operator=(const VyoViewControl &) = delete;

    // Items gone since they were selected are left out.
    QList<QPointer<BaseItemData>> getSelectedItems() const;
    // Null entries and repeats are dropped; the bool is for the frame.
    void setSelectedItems(const QList<QPointer<BaseItemData>> &items, bool update);
    void clearSelection();
    void removeItemsFromSelection(const QList<VyoXUuid> &ids);
    // Recomputes the frame for the listed items; without a frame only the
    // gone items leave the selection.
    void refreshSelection(const QList<QPointer<BaseItemData>> &items);
    // No item menu yet, so no pop-ups to close.
    void closeMenuPopups() {}

    // A selection made outside the select tool keeps its handles hidden.
    bool isSelectionHidden() const { return m_selectionHidden; }
    void setSelectionHidden(bool hidden) { m_selectionHidden = hidden; }
    void setIsLeader(bool leader) { m_leader = leader; }
    bool isLeader() const { return m_leader; }

    // Ends the running selection gesture; the selection stays.
    void clearOperation() { m_pressed = false; }
    // Drops the selection and the gesture, as after a board is cleared.
    void reset();
    // Selects every item of the board (groups for their members).
    void selectAll();
    // Deletes the unlocked selected items in one step; the selection empties.
    void deleteSelected();

private:
    QPointer<VyoGraphicsScene> m_scene;
    QPointer<VyoGraphicsViewBase> m_view;
    QPointer<VyoController> m_controller;
    QList<QPointer<BaseItemData>> m_selected;
    bool m_pressed = false;
    bool m_selectionHidden = false;
    bool m_leader = false;
};

} // namespace VyoPainterBase
