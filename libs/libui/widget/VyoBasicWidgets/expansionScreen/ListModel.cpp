/*
 * Keeps the shared rows in a list and presents them to views through custom roles. Changes to the
 * list are wrapped in the matching begin and end calls, which views need to keep their indexes and
 * selection right. Single removals go through removeRows and single insertions through insertItem.
 * A value changed through setData is announced with dataChanged; one changed directly on a
 * ListData taken from getItem is not, because the model does not listen to its rows.
 */
#include "ListModel.h"

#include "ListData.h"

#include <QDebug>

ListModel::ListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

ListModel::~ListModel()
{
    qInfo() << "333333: " << "ListModel::~ListModel";
}

// An empty pointer stands for a row out of range; data and setData rely on this instead of
// checking the range themselves.
std::shared_ptr<ListData> ListModel::getItem(int row) const
{
    if (row < 0 || row >= m_items.size())
        return nullptr;
    return m_items.at(row);
}

// The row must lie between 0 and the row count, where the count itself appends.
void ListModel::insertItem(int row, const std::shared_ptr<ListData> &item)
{
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, item);
    endInsertRows();
}

void ListModel::appendItem(const std::shared_ptr<ListData> &item)
{
    insertItem(m_items.size(), item);
}

void ListModel::appendItem(const std::vector<std::shared_ptr<ListData>> &items)
{
    // An empty range would announce a last row before the first, which beginInsertRows does not
    // allow.
    if (items.empty())
        return;
    // Both ends are inclusive: three items added to two rows are announced as rows 2 to 4.
    beginInsertRows(QModelIndex(), m_items.size(), m_items.size() + int(items.size()) - 1);
    for (const auto &item : items)
        m_items.append(item);
    endInsertRows();
}

void ListModel::removeItem(int row)
{
    removeRows(row, 1, QModelIndex());
}

// An invalid index has row -1, which removeRows refuses.
void ListModel::removeItem(const QModelIndex &index)
{
    removeRows(index.row(), 1, QModelIndex());
}

void ListModel::clear()
{
    // With no rows the last row announced would be -1.
    if (m_items.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_items.size() - 1);
    m_items.clear();
    endRemoveRows();
}

int ListModel::rowCount(const QModelIndex &) const
{
    return m_items.size();
}

bool ListModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

// Roles other than these four, the display role among them, give an invalid QVariant, so a view
// needs a delegate that reads the custom roles.
QVariant ListModel::data(const QModelIndex &index, int role) const
{
    const std::shared_ptr<ListData> item = getItem(index.row());
    if (!item)
        return QVariant();
    switch (role) {
    case FileIdRole: return item->fileId();
    case TypeRole: return int(item->type());
    case ShowNameRole: return item->showName();
    case DataEnableRole: return item->dataEnable();
    default: return QVariant();
    }
}

bool ListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const std::shared_ptr<ListData> item = index.isValid() ? getItem(index.row()) : nullptr;
    if (!item)
        return false;
    bool changed = false;
    switch (role) {
    case FileIdRole:
        changed = item->fileId() != value.toString();
        if (changed)
            item->setFileId(value.toString());
        break;
    case TypeRole:
        changed = int(item->type()) != value.toInt();
        if (changed)
            item->setType(ListData::Type(value.toInt()));
        break;
    case ShowNameRole:
        changed = item->showName() != value.toString();
        if (changed)
            item->setShowName(value.toString());
        break;
    case DataEnableRole:
        changed = item->dataEnable() != value.toBool();
        if (changed)
            item->setDataEnable(value.toBool());
        break;
    default:
        return false;
    }
    // The empty role list tells views that any role may have changed. Setting an equal value still
    // returns true but emits nothing, which spares a repaint.
    if (changed)
        emit dataChanged(index, index, {});
    return true;
}

bool ListModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (count <= 0 || row < 0 || row > m_items.size())
        return false;
    beginInsertRows(parent, row, row + count - 1);
    // Inserting at the same position is enough, since the new rows are alike; each gets its own
    // ListData.
    for (int i = 0; i < count; ++i)
        m_items.insert(row, std::make_shared<ListData>());
    endInsertRows();
    return true;
}

bool ListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (count <= 0 || row < 0 || row >= m_items.size())
        return false;
    // A count reaching past the end is cut: with 5 rows, row 3 and count 10 give last 4, so two
    // rows go.
    const int last = qMin(row + count, m_items.size()) - 1;
    beginRemoveRows(parent, row, last);
    // The later rows move up after each removal, so the next one to remove is again at row.
    for (int i = row; i <= last; ++i)
        m_items.removeAt(row);
    endRemoveRows();
    return true;
}

QHash<int, QByteArray> ListModel::roleNames() const
{
    return {{FileIdRole, "fileId"}, {TypeRole, "type"}, {ShowNameRole, "showName"}};
}
