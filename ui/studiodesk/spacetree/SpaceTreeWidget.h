#pragma once

#include "publish/TeamSpaceInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QModelIndex>

class QStandardItem;
class QStandardItemModel;
class QTreeView;

// The pop-up of the space chooser: a tree with one row per space and its
// folders below it. A click on a row (not on its branch arrow) chooses it.
class SpaceTreeWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    enum Role { SpaceIdRole = Qt::UserRole + 1, ResourceIdRole, PathNameRole };

    SpaceTreeWidget(const QString &backImage, int margin, QWidget *parent);

    void setSpaceTreeData(const QVector<TeamSpaceInfo> &spaces);
    bool hasItems() const { return m_iNodeCount > 0; }
    int nodeCount() const { return m_iNodeCount; }
    QTreeView *view() const { return m_pView; }

signals:
    // name: the row's path of names joined by "/".
    void signalCurrentItemChanged(QString name, QString spaceId, QString resourceId);

public slots:
    void slotItemClicked(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addFolderItem(QStandardItem *parent, const SpaceFolderInfo &folder, const QString &spaceId,
                       const QString &parentPath);
    void updateSize();

    int m_iMargin = 0;
    QTreeView *m_pView = nullptr;
    QStandardItemModel *m_pModel = nullptr;
    int m_iNodeCount = 0;
};
