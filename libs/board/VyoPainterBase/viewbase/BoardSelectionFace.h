#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QRectF>

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <vector>

namespace VyoPainterBase {

class BaseItemData;

// The selection control as the view's selection helpers reach it, so they
// need not include it. Interface thread only.
class BoardSelectionFace
{
public:
    virtual ~BoardSelectionFace() = default;

    virtual QList<QPointer<BaseItemData>> getSelectedItems() const = 0;
    // The same items in selection order.
    virtual QList<QPointer<BaseItemData>> getSelectedItemsInOrder() const = 0;
    virtual void setSelectedItems(const QList<QPointer<BaseItemData>> &items, bool update) = 0;
    // Gone items leave the selection; a listed selected item's area is
    // repainted with the next change.
    virtual void refreshSelection(const QList<QPointer<BaseItemData>> &items) = 0;
    virtual void removeItemsFromSelection(const QList<VyoXUuid> &ids) = 0;
    virtual void clearSelection() = 0;
    virtual void selectAll() = 0;
    // The scene rectangle around the selected items.
    virtual QRectF selectionRect() const = 0;
    // Frames and handles off (or back on) with the items still selected.
    virtual void setSelectionHidden(bool hidden) = 0;
    virtual void clearOperation() = 0;
    virtual void deleteSelected() = 0;
    // The floating item menu's answers.
    virtual void closeMenuPopups() = 0;
    virtual std::vector<int> getVisibleMenuItems() const = 0;
    virtual bool isShowMenu() const = 0;
    virtual QRect menuItemsScreenRect() const = 0;
    virtual void enableMattingPicture(bool enable) = 0;
};

} // namespace VyoPainterBase
