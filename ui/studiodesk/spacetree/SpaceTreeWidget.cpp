/*
 * Holds the pop-up's tree of spaces and folders, with a widget laid over each model item. A fill
 * clears the old rows, adds spaces and their folders recursively while counting them, chooses the
 * first space and sizes the window by the count. User clicks and that first choice both go through
 * slotItemClicked, which moves the selection and reports the name and ids. The model items carry
 * no text; names and ids live in the row widgets.
 */
#include "SpaceTreeWidget.h"

#include "studiodesk/spacetree/SpaceTreeItemWidget.h"
#include "studiodesk/spacetree/SpaceTreeView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

const int kRowHeight = 48;
const QSize kListSize(370, 350);
const char kFolderLogo[] = ":/surface/resources/surface/spacetree/folder.png";
const char kViewStyle[] =
    "QTreeView{background:#FFFFFF; border:none; color:#1F1F22; font-size:14px; outline:0px;"
    " show-decoration-selected:0;}"
    "QTreeView::item{height:26px; background:#FFFFFF;}"
    "QTreeView::item:hover{border-radius:8px; background:#EBECED; color:#1F1F22;}"
    "QTreeView::item:selected{border-radius:8px; background:#F2F3FF; color:#4257FF;}"
    "QTreeView::branch:has-children:closed{image:url(:/surface/resources/surface/spacetree/treeclose.svg);}"
    "QTreeView::branch:has-children:open{image:url(:/surface/resources/surface/spacetree/treeopen.svg);}";
const char kSpaceTreeWidgetScrollBarStyle[] =
    "QScrollBar:vertical{width:6px; background:#FFFFFF; border:none;}"
    "QScrollBar::handle:vertical{background:#E3E5E7; border-radius:3px;}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:none;}";

} // namespace

SpaceTreeWidget::SpaceTreeWidget(const QString &backImage, int left, int top, int right, int bottom, int border,
                                 QWidget *parent)
    : BaseMoveDialogWithBackImage(backImage, left + border, top + border, right + border, bottom + border, false,
                                  true, parent),
      m_iLeft(left), m_iTop(top), m_iRight(right), m_iBottom(bottom)
{
    // Qt::Tool makes this a window of its own although it has a parent, so it can reach beyond the
    // chooser, and its geometry is in screen coordinates, as the chooser's filter expects.
    setWindowFlags(windowFlags() | Qt::Tool);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(left + 8, top + 8, right + 2, bottom + 8);
    layout->setSpacing(0);
    m_pViewLayout = new QHBoxLayout;
    m_pView = new SpaceTreeView(this);
    m_pView->setObjectName(QStringLiteral("spaceTreeView"));
    // A click on the tree does not give it the keyboard focus.
    m_pView->setFocusPolicy(Qt::NoFocus);
    m_pView->header()->hide();
    m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setStyleSheet(QString::fromLatin1(kViewStyle));
    m_pScrollBar = m_pView->verticalScrollBar();
    m_pScrollBar->setStyleSheet(QString::fromLatin1(kSpaceTreeWidgetScrollBarStyle));
    m_pModel = new QStandardItemModel(this);
    m_pView->setModel(m_pModel);
    m_pViewLayout->addWidget(m_pView);
    layout->addLayout(m_pViewLayout);
    connect(m_pView, &SpaceTreeView::signalItemClicked, this, &SpaceTreeWidget::slotItemClicked);
    updateSize();
}

void SpaceTreeWidget::clearTree()
{
    m_pModel->clear();
    // The rows are deleted only when control returns to the event loop, but pointers to them are
    // dropped at once so that the next choice does not touch an old row.
    m_pCurrentItem = nullptr;
    m_currentIndex = QModelIndex();
    for (SpaceTreeItemWidget *row : qAsConst(m_itemWidgets))
        row->deleteLater();
    m_itemWidgets.clear();
}

SpaceTreeItemWidget *SpaceTreeWidget::addRow(QStandardItem *parent, QStandardItem *item, const ShowSpaceInfo &info)
{
    item->setEditable(false);
    // The item has a valid index only once it is in the model, and setIndexWidget needs one. The
    // model then owns the item and the view owns the row.
    parent->appendRow(item);
    auto *row = new SpaceTreeItemWidget(info);
    m_pView->setIndexWidget(item->index(), row);
    m_itemWidgets.append(row);
    return row;
}

void SpaceTreeWidget::setSpaceTreeData(const QVector<TeamSpaceInfo> &spaces)
{
    if (!m_pView || !m_pModel)
        return;
    clearTree();
    // Starts with the spaces; their top folders are added below and deeper ones in addFolderItem.
    // Two spaces, three folders in one of them and two subfolders make 7.
    m_iNodeCount = spaces.size();
    QModelIndex first;
    for (const TeamSpaceInfo &space : spaces) {
        auto *item = new QStandardItem;
        SpaceTreeItemWidget *row = addRow(m_pModel->invisibleRootItem(), item, {space.logo, space.name, space.spaceId, QString(), QString()});
        if (!first.isValid()) {
            first = item->index();
            // Set ahead of the slotItemClicked call below, which then finds no other row to
            // deselect.
            m_pCurrentItem = row;
            m_currentIndex = first;
        }
        m_iNodeCount += space.folders.size();
        for (const SpaceFolderInfo &folder : space.folders)
            addFolderItem(item, folder, space.spaceId, space.name);
    }
    if (first.isValid()) {
        m_pView->setCurrentIndex(first);
        // Reports the first space as if it had been clicked. An empty list reports nothing.
        slotItemClicked(first);
    }
    updateSize();
}

// parentPath: the names above this folder, starting with the team's.
void SpaceTreeWidget::addFolderItem(QStandardItem *parent, const SpaceFolderInfo &folder, const QString &spaceId,
                                    QString parentPath)
{
    auto *item = new QStandardItem;
    addRow(parent, item, {QString::fromLatin1(kFolderLogo), folder.title, spaceId, folder.resourceId, parentPath});
    m_iNodeCount += folder.folders.size();
    if (folder.folders.isEmpty())
        return;
    // parentPath is this call's own copy, so the slash does not reach the caller. Under "Team",
    // the children of "Docs" get "Team/Docs".
    if (!parentPath.endsWith(QLatin1Char('/')))
        parentPath += QLatin1Char('/');
    for (const SpaceFolderInfo &child : folder.folders)
        addFolderItem(item, child, spaceId, parentPath + folder.title);
}

// The node count includes collapsed rows, so the size does not follow expanding.
void SpaceTreeWidget::updateSize()
{
    const int width = m_iLeft + m_iRight + kListSize.width();
    const int full = m_iTop + m_iBottom + kListSize.height();
    // Grows by 48 per node up to the full list height. With margins of 8, 7 nodes need 16 + 336 =
    // 352, while 8 would need 400 and are held at 366, where the view scrolls. An empty tree takes
    // the full height.
    const int height = m_iNodeCount > 0 ? qMin(full, m_iTop + m_iBottom + kRowHeight * m_iNodeCount) : full;
    setFixedSize(width, height);
}

void SpaceTreeWidget::slotItemClicked(const QModelIndex &index)
{
    if (!m_pView || !index.isValid())
        return;
    // A null result means that the index has no row widget, so there is nothing to report.
    auto *row = qobject_cast<SpaceTreeItemWidget *>(m_pView->indexWidget(index));
    if (!row)
        return;
    // A click on the row already chosen skips this but is still reported, which lets the chooser
    // close its pop-up.
    if (m_pCurrentItem && m_pCurrentItem != row)
        m_pCurrentItem->setSelected(false);
    QString name;
    QString spaceId;
    QString resourceId;
    row->getItemInfo(name, spaceId, resourceId);
    // Receivers run before the new row is recorded and marked, so isSelected is not yet up to date
    // for them.
    emit signalCurrentItemChanged(name, spaceId, resourceId);
    m_pCurrentItem = row;
    m_currentIndex = index;
    m_pView->setCurrentIndex(index);
    row->setSelected(true);
}
