#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QMap>
#include <QStyledItemDelegate>

// Paints an expansion screen row: the check mark when selected, the kind's
// picture, the name elided in the middle, and a red dot for new content.
class VYOBASICWIDGETS_EXPORT ListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static const int s_listitemHeight;
    static const int s_lineitemHeight;
    static const int s_typeImgHeight;
    static const int s_selectImgHeight;
    static const int s_radius;

    explicit ListDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The kind's picture; the separator has none.
    static QString typeImage(int type);

private:
    static const QMap<int, QString> s_typeImages;
};
