#include "SpaceTreeWidget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const int kBranchWidth = 20;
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

QStandardItem *rowItem(const QString &name, const QString &spaceId, const QString &resourceId,
                       const QString &pathName)
{
    auto *item = new QStandardItem(name);
    item->setEditable(false);
    item->setData(spaceId, SpaceTreeWidget::SpaceIdRole);
    item->setData(resourceId, SpaceTreeWidget::ResourceIdRole);
    item->setData(pathName, SpaceTreeWidget::PathNameRole);
    return item;
}

} // namespace

SpaceTreeWidget::SpaceTreeWidget(const QString &backImage, int margin, QWidget *parent)
    : BaseMoveDialogWithBackImage(backImage, 2 * margin, 2 * margin, 2 * margin, 2 * margin, false, false, parent),
      m_iMargin(margin)
{
    setWindowFlags(windowFlags() | Qt::Tool);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2 * margin, 2 * margin, margin + 2, 2 * margin);
    layout->setSpacing(0);
    auto *row = new QHBoxLayout;
    m_pView = new QTreeView(this);
    m_pView->setFocusPolicy(Qt::NoFocus);
    m_pView->header()->hide();
    m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setStyleSheet(QString::fromLatin1(kViewStyle));
    m_pView->verticalScrollBar()->setStyleSheet(QString::fromLatin1(kSpaceTreeWidgetScrollBarStyle));
    m_pModel = new QStandardItemModel(this);
    m_pView->setModel(m_pModel);
    m_pView->viewport()->installEventFilter(this);
    row->addWidget(m_pView);
    layout->addLayout(row);
    updateSize();
}

void SpaceTreeWidget::setSpaceTreeData(const QVector<TeamSpaceInfo> &spaces)
{
    m_pModel->clear();
    m_iNodeCount = spaces.size();
    for (const TeamSpaceInfo &space : spaces) {
        QStandardItem *item = rowItem(space.name, space.spaceId, QString(), space.name);
        m_pModel->invisibleRootItem()->appendRow(item);
        for (const SpaceFolderInfo &folder : space.folders)
            addFolderItem(item, folder, space.spaceId, space.name);
    }
    if (m_pModel->rowCount() > 0) {
        const QModelIndex first = m_pModel->index(0, 0);
        m_pView->setCurrentIndex(first);
        slotItemClicked(first);
    }
    updateSize();
}

void SpaceTreeWidget::addFolderItem(QStandardItem *parent, const SpaceFolderInfo &folder, const QString &spaceId,
                                    const QString &parentPath)
{
    const QString pathName = parentPath + QLatin1Char('/') + folder.title;
    QStandardItem *item = rowItem(folder.title, spaceId, folder.resourceId, pathName);
    item->setIcon(QIcon(QString::fromLatin1(kFolderLogo)));
    parent->appendRow(item);
    ++m_iNodeCount;
    for (const SpaceFolderInfo &child : folder.folders)
        addFolderItem(item, child, spaceId, pathName);
}

void SpaceTreeWidget::updateSize()
{
    const int frame = 2 * m_iMargin;
    const int listHeight = m_iNodeCount > 0 ? qMin(kListSize.height(), kRowHeight * m_iNodeCount) : kListSize.height();
    setFixedSize(kListSize.width() + frame, listHeight + frame);
}

void SpaceTreeWidget::slotItemClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    m_pView->setCurrentIndex(index);
    emit signalCurrentItemChanged(index.data(PathNameRole).toString(), index.data(SpaceIdRole).toString(),
                                  index.data(ResourceIdRole).toString());
}

// A press on a row chooses it; one on the branch strip left of the row only
// opens or closes it. A double click does nothing.
bool SpaceTreeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_pView->viewport())
        return BaseMoveDialogWithBackImage::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto *press = static_cast<QMouseEvent *>(event);
    const QModelIndex index = m_pView->indexAt(press->pos());
    if (press->button() != Qt::LeftButton || !index.isValid())
        return false;
    const QRect row = m_pView->visualRect(index);
    const QRect branch(row.left() - kBranchWidth, row.top(), kBranchWidth, row.height());
    if (!branch.contains(press->pos()))
        slotItemClicked(index);
    return false;
}
