#pragma once

#include <QTreeView>

// The tree inside the space pop-up: a press on a row chooses it, one on the
// branch strip left of the row only opens or closes it, a double click does
// nothing.
class SpaceTreeView : public QTreeView
{
    Q_OBJECT

public:
    static constexpr int BranchWidth = 20;

    using QTreeView::QTreeView;

signals:
    void signalItemClicked(const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
