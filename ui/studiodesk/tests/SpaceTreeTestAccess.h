#pragma once

#include "studiodesk/spacetree/SpaceTreeWidget.h"

// The space chooser's rows: the one held as current, how many the tree
// counts and the row widgets it made.
class SpaceTreeTestAccess
{
public:
    static SpaceTreeItemWidget *currentItemWidget(const SpaceTreeWidget &popup) { return popup.m_pCurrentItem; }
    static int nodeCount(const SpaceTreeWidget &popup) { return popup.m_iNodeCount; }
    static const QVector<SpaceTreeItemWidget *> &itemWidgets(const SpaceTreeWidget &popup) { return popup.m_itemWidgets; }
};
