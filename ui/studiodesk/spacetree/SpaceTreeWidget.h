#pragma once

#include "studiodesk/TeamSpaceInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QModelIndex>
#include <QVector>

class QHBoxLayout;
class QScrollBar;
class QStandardItem;
class QStandardItemModel;
class SpaceTreeItemWidget;
struct ShowSpaceInfo;
class SpaceTreeView;
class SpaceTreeTestAccess;

// The pop-up of the space chooser: a tree with one row per space and its
// folders below it, each row a SpaceTreeItemWidget with its logo.
class SpaceTreeWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    SpaceTreeWidget(const QString &backImage, int left, int top, int right, int bottom, int border,
                    QWidget *parent);

    void setSpaceTreeData(const QVector<TeamSpaceInfo> &spaces);
    bool hasItems() const { return m_iNodeCount > 0; }

signals:
    // name: the row's path of names joined by "/".
    void signalCurrentItemChanged(QString name, QString uid, QString resourceid);

public slots:
    void slotItemClicked(const QModelIndex &index);

private:
    friend class ::SpaceTreeTestAccess;

    void clearTree();
    SpaceTreeItemWidget *addRow(QStandardItem *parent, QStandardItem *item, const ShowSpaceInfo &info);
    void addFolderItem(QStandardItem *parent, const SpaceFolderInfo &folder, const QString &spaceId,
                       QString parentPath);
    void updateSize();

    int m_iLeft = 0;
    int m_iTop = 0;
    int m_iRight = 0;
    int m_iBottom = 0;
    QHBoxLayout *m_pViewLayout = nullptr;
    SpaceTreeView *m_pView = nullptr;
    QStandardItemModel *m_pModel = nullptr;
    QScrollBar *m_pScrollBar = nullptr;
    SpaceTreeItemWidget *m_pCurrentItem = nullptr;
    QModelIndex m_currentIndex;
    QVector<SpaceTreeItemWidget *> m_itemWidgets;
    int m_iNodeCount = 0;
};
