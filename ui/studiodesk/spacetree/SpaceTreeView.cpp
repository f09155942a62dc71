/*
 * Separates choosing a row from folding it: a press outside the branch strip emits
 * signalItemClicked, and the base class then handles each press as usual.
 */
#include "SpaceTreeView.h"

#include <QMouseEvent>

void SpaceTreeView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        const QRect row = visualRect(index);
        const QRect branch(row.left() - BranchWidth, row.top(), BranchWidth, row.height());
        if (!branch.contains(event->pos()))
            emit signalItemClicked(index);
    }
    QTreeView::mousePressEvent(event);
}

void SpaceTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Skipping the base class keeps a double click from folding the row.
    event->ignore();
}
