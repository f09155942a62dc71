#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QAbstractListModel>
#include <QList>

#include <memory>
#include <vector>

class ListData;

// The rows of the expansion screen list, shared with whoever made them. Rows
// are read through roles 257 fileId, 258 type, 259 showName and 260 the new
// content flag; they cannot be edited, dragged or dropped from the view.
class VYOBASICWIDGETS_EXPORT ListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        FileIdRole = 257,
        TypeRole = 258,
        ShowNameRole = 259,
        DataEnableRole = 260,
    };

    explicit ListModel(QObject *parent = nullptr);
    ~ListModel() override;

    std::shared_ptr<ListData> getItem(int row) const;
    void insertItem(int row, const std::shared_ptr<ListData> &item);
    void appendItem(const std::shared_ptr<ListData> &item);
    void appendItem(const std::vector<std::shared_ptr<ListData>> &items);
    void removeItem(int row);
    void removeItem(const QModelIndex &index);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<std::shared_ptr<ListData>> m_items;
};
