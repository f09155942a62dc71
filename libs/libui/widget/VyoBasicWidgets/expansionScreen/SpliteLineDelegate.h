#pragma once

#include "VyoBasicWidgets/expansionScreen/ListDelegate.h"

// Paints the separator row of the expansion screen list: a grey line
// across its middle.
class VYOBASICWIDGETS_EXPORT SpliteLineDelegate : public ListDelegate
{
    Q_OBJECT

public:
    explicit SpliteLineDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
