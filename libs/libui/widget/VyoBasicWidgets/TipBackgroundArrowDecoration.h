#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QObject>

class QWidget;

// A small tip box inset by 8 px whose 16 px arrow sits at a given offset along
// its side (the arrow's top or left edge), or centred when the offset is negative.
class VYOBASICWIDGETS_EXPORT TipBackgroundArrowDecoration : public QObject
{
    Q_OBJECT

public:
    TipBackgroundArrowDecoration(QWidget *widget, Qt::ArrowType arrow, int arrowOffset);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    Qt::ArrowType m_arrow;
    int m_arrowOffset;
};
