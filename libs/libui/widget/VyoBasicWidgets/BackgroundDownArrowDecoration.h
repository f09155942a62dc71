#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QObject>

class QWidget;

// A dark box with an arrow hanging below the middle of its bottom edge.
class VYOBASICWIDGETS_EXPORT BackgroundDownArrowDecoration : public QObject
{
    Q_OBJECT

public:
    explicit BackgroundDownArrowDecoration(QWidget *widget);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
