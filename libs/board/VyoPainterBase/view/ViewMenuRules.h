#pragma once

#include "VyoPainterBase/view/ViewMenuParts.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

namespace VyoPainterBase {

class BaseItemData;
class ItemDataShapeGroup;

// Which entries of the floating item menu a selection shows, and what they
// show: the colour, width and line style of one item or recognised shape,
// the shared colours of several, and the lock state. It sets the parts and
// never shows or hides the menu itself. GUI thread.
class ViewMenuRules
{
public:
    using Items = QList<QPointer<BaseItemData>>;
    // Colour name -> one item of that colour.
    using ColorTable = QHash<QString, QPointer<BaseItemData>>;

    ViewMenuRules(ViewMenuParts &parts, bool leader, bool mattingAllowed)
        : m_parts(parts), m_leader(leader), m_mattingAllowed(mattingAllowed)
    {
    }

    // False when the menu is to hide: a user who is not the leader with
    // every item locked.
    bool updateLockState(const Items &selected);
    void updateSingleItemEntries(BaseItemData &item);
    void updateShapeGroupEntries(const ItemDataShapeGroup &group);
    void updateLineColorEntries(const ColorTable &colors);
    void updateFillColorEntries(const ColorTable &colors);

    static bool isAllLocked(const Items &items);
    static bool isClosedShape(int itemType);
    // A recognised shape whose fill the menu offers.
    static bool isFilledShapeType(int shapeType);
    // The group an item stands for in the menu, or null.
    static ItemDataShapeGroup *groupOf(BaseItemData &item);

private:
    void showBorder(const QColor &color, bool dashed, int width);
    void showFill(const QColor &color);

    ViewMenuParts &m_parts;
    bool m_leader;
    bool m_mattingAllowed;
};

} // namespace VyoPainterBase
