#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class DraggableListItemDelegateTestAccess;

// Draws only the drop indicator of a DraggableListWidget2 (the rows are item
// widgets): a #4257FF strip, or the indicator picture stretched over it.
// On any other view it draws nothing.
class DraggableListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DraggableListItemDelegate(QObject *parent = nullptr);
    ~DraggableListItemDelegate() override;

    // An empty path keeps the picture there was.
    void setItemPixmap(const QString &path);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    friend class ::DraggableListItemDelegateTestAccess;

    QPixmap m_pixmap;
};
